// The port through which documents reach the host that runs their macro projects.
#pragma once

#include "platform/base/com/variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CChart;
class CDiagramClass;
class CDiagramObject;
class CDocComponent;
class CGrovDoc;
class COleObject;
class CShapeClass;

/// The name under which a shape class's code knows the shape of the class that fired: the procedures of the class's
/// own module are `Shape_Event`, and while one runs "Shape" stands for that shape.
inline constexpr std::string_view kShapeClassControl = "Shape";

/// One project as the macro editor lists it.
struct MacroProjectInfo {
    std::string name;
    /// The names of its modules, in order.
    std::vector<std::string> modules;
    /// A project of another host, carried unchanged, is shown but cannot be edited or run.
    bool runnable = true;
    /// A project that comes with an installed extension's library runs but is not changed in the editor: nothing
    /// would keep the change once the extension is off.
    bool editable = true;
};

/// A module of one of the projects that `ListProjects` answered, by its place in that list.
struct MacroModuleRef {
    int project = 0;
    std::string module;
};

/// An event procedure that a module can hold: "AnyShape_OnMove" with its parameters "Cancel".
struct MacroEventProcedure {
    std::string name;
    std::vector<std::string> parameters;
};

/// One property of an object as the macro properties list shows it: its category ("Fill", "Position"...), its name
/// as the object's code knows it, and its value as text.
struct MacroProperty {
    std::string category;
    std::string name;
    std::string value;
};

/// Where a text does not parse, counted from 1, and why.
struct MacroSyntaxError {
    /// Where the engine stopped, counted from 1; 0 for no place in the text.
    std::uint32_t line = 0;
    std::int32_t column = 0;
    /// What the engine says is wrong, in words.
    std::string description;
};

/// With no host installed no project is ever live. The stored projects then simply lie in the document's root
/// storage, and every save carries them into the new file unchanged.
class MacroPort {
public:
    virtual ~MacroPort() = default;

    /// Whether stored projects survive a save. Where they would not, documents open read-only.
    virtual bool IsAvailable() { return true; }
    /// Whether a host is there to edit and run the projects' code. Without one nothing offers to edit it.
    virtual bool HasHost() { return false; }

    // The document's own project

    virtual HRESULT LoadDocumentProject(CGrovDoc&, IStorage& /*root*/) { return S_OK; }
    virtual HRESULT CreateDocumentProject(CGrovDoc&, IStorage& /*root*/) { return S_OK; }
    virtual void AddChartItem(CChart&) {}
    /// A failure keeps the chart in its document.
    virtual HRESULT RemoveChartItem(CChart&) { return S_OK; }
    virtual void RenameChartItem(CChart&) {}
    /// The chart's item takes the new type's icon, and the extensions of the two types are switched.
    virtual void OnDiagramTypeChanged(CChart&, const GUID& /*previousType*/) {}
    /// The object is about to be selected: a running project connects and activates its code item.
    virtual void ActivateObjectItem(CDiagramObject&) {}
    /// Whether the object's code item is connected, so that its own procedures hear its events.
    virtual bool IsObjectItemConnected(const CDiagramObject&) { return false; }
    /// Connects the code item of an object that can have code (a shape, a connector, a lane, a control) whose
    /// chart has its module; any other object stays as it is.
    virtual void ConnectObjectItem(CDiagramObject&) {}
    /// Closes the object's code item: S_FALSE when it was not connected.
    virtual HRESULT CloseObjectItem(CDiagramObject&) { return S_FALSE; }
    virtual void AddComponentItem(CDocComponent&) {}
    virtual void RemoveComponentItem(CDocComponent&) {}
    /// The component has a new name: its module is found by it from now on, also after a reload.
    virtual void RenameComponentItem(CDocComponent&) {}
    virtual void SetDocumentItemPath(CGrovDoc&, const std::string& /*path*/) {}
    virtual void SetDesignMode(CGrovDoc&, bool /*designMode*/) {}
    /// Opens the code of an ActiveX control for editing.
    virtual void EditControlCode(COleObject&) {}
    /// The name under which the object's code item lists it, made first when the object can have one and has none;
    /// empty for an object that cannot have code.
    virtual std::string EnsureObjectItem(CDiagramObject&) { return {}; }
    /// A chart of the document gained or lost an ActiveX control: the controls' events reach their charts' code.
    virtual void RefreshControlItems(CGrovDoc&) {}
    /// The value of a field's expression, which may refer to the object. Nothing when no project answers.
    virtual std::optional<Variant> EvaluateFieldExpression(CGrovDoc&, std::string_view /*expression*/,
                                                           CDiagramObject*) {
        return std::nullopt;
    }

    // The projects of diagram classes and shape classes, each a storage in the document's root

    /// Called when the class's storage has been read or replaced.
    virtual void LoadTemplateProject(CDiagramClass&, IStorage& /*root*/) {}
    virtual void CreateTemplateProject(CDiagramClass&, IStorage& /*root*/) {}
    virtual void CloseTemplateProject(CDiagramClass&) {}
    /// The class's project from its storage in `root`, with the class's code text as its own module's text when the
    /// class has one; without either the class has no project.
    virtual void LoadShapeProject(CShapeClass&, IStorage& /*root*/) {}
    virtual void CloseShapeProject(CShapeClass&) {}
    /// The class was renamed: its live project takes the new name.
    virtual void RenameShapeProject(CShapeClass&) {}
    /// Opens the shape class's project in the host's editor over the document's projects, made first when the class
    /// has none. The project of a class of the document is kept with the document's; that of a class outside every
    /// document (`ofDocument` false) lives while the editor is open and goes back into the class's code text.
    virtual void EditShapeProject(CShapeClass&, CGrovDoc& /*document*/, bool /*ofDocument*/) {}
    /// The code of the class's live project, or nothing when it has none.
    virtual std::optional<std::string> GetShapeProjectCode(const CShapeClass&) { return std::nullopt; }
    /// Writes the class's live project into the storage and commits it; false when the class has none. Failures are
    /// exceptions.
    virtual bool SaveShapeProject(const CShapeClass&, IStorage& /*storage*/) { return false; }

    // All live projects of a document

    virtual bool IsAnyProjectChanged(const CGrovDoc&) { return false; }
    /// Writes the live projects into `root`. Failures are exceptions.
    virtual void SaveProjects(CGrovDoc&, IStorage& /*root*/, bool /*sameAsLoad*/) {}
    /// Ends every SaveProjects. `newRoot` is the storage that the document goes on with, or null for the old one.
    virtual void SaveProjectsCompleted(CGrovDoc&, IStorage* /*newRoot*/) {}
    virtual void CloseProjects(CGrovDoc&) {}

    // The projects that installed extensions bring along, trusted as the person installed them

    /// The extension came on with a project of its own: the code of its "ThisApplication" module. `name` keys the
    /// project; the macro editor lists it under `title`, the extension's own name.
    virtual void AddExtensionProject(std::string_view /*name*/, std::string_view /*title*/, std::string_view /*code*/) {
    }
    virtual void RemoveExtensionProject(std::string_view /*name*/) {}

    // What the macro editor shows and changes

    /// The projects in which the document's code lies: its own (made first when it has none), its classes', the
    /// extensions'.
    virtual std::vector<MacroProjectInfo> ListProjects(CGrovDoc&) { return {}; }
    virtual std::optional<std::string> GetModuleText(CGrovDoc&, const MacroModuleRef&) { return std::nullopt; }
    /// False when the module is not there or cannot be changed.
    virtual bool SetModuleText(CGrovDoc&, const MacroModuleRef&, std::string /*text*/) { return false; }
    /// A new empty module of the project; nothing when none can be added.
    virtual std::optional<std::string> AddModule(CGrovDoc&, int /*project*/) { return std::nullopt; }
    /// The objects whose events a module's procedures handle: the module's own object, then the scopes.
    virtual std::vector<std::string> ListEventObjects(CGrovDoc&, const MacroModuleRef&) { return {}; }
    /// The procedures that handle the object's events, as `ListEventObjects` names it.
    virtual std::vector<MacroEventProcedure> ListEventProcedures(CGrovDoc&, const MacroModuleRef&,
                                                                 std::string_view /*object*/) {
        return {};
    }
    /// The person picked one of `ListEventObjects`' objects: when it is an object of the module's chart, the chart
    /// selects it alone, as a click does.
    virtual void SelectEventObject(CGrovDoc&, const MacroModuleRef&, std::string_view /*object*/) {}
    /// The icon of the object that the module stands for, 16 pixels square: a chart's that of its registered diagram
    /// type, a component's the one that its definition gives, a document's or a diagram class's own module a
    /// document's, an extension's the program's. A new icon, which the caller destroys; null for none.
    virtual HICON GetModuleIcon(CGrovDoc&, const MacroModuleRef&) { return nullptr; }
    /// Shows the object that the module stands for: the window of its document (a document's or a diagram class's own
    /// module), or its chart in a view, a new window when none shows it. With `activate` the main window comes to the
    /// front as well. Fails when no window could be made; modules of other objects, and of none, show nothing.
    virtual HRESULT ShowModuleObject(CGrovDoc&, const MacroModuleRef&, bool /*activate*/) { return S_OK; }
    /// Saves what keeps the project: the document through its Save command for its own project and its diagram
    /// classes', an extension's project into its file. A shape class is told that its project changed. False when
    /// the save failed or was not made.
    virtual bool SaveProjectOwner(CGrovDoc&, int /*project*/) { return false; }
    /// Where the text does not parse; nothing when it does.
    virtual std::optional<MacroSyntaxError> CheckSyntax(std::string_view /*text*/) { return std::nullopt; }
    /// The properties of a shape, a connector or a department by their categories; nothing for the other kinds.
    virtual std::vector<MacroProperty> ListObjectProperties(CDiagramObject&) { return {}; }
    /// Gives the property the value that the text stands for, as the object's code would; false when the object
    /// refuses it.
    virtual bool SetObjectProperty(CDiagramObject&, std::string_view /*name*/, std::string_view /*value*/) {
        return false;
    }
    /// The module of the chart in its document's project, made first when there is none; empty when it cannot be.
    virtual std::string GetChartModule(CChart&) { return {}; }
    /// Writes an empty event procedure at the end of a module: level 0 the chart's module, 1 its document's own, 2 the
    /// own module of `shapeClass`'s project (made first when the class of the chart's document has none). A module
    /// that has the procedure keeps it as it is. Answers the module; nothing when it could not be written.
    virtual std::optional<MacroModuleRef> AddEventProcedure(CChart&, int /*level*/, const MacroEventProcedure&,
                                                            CShapeClass* /*shapeClass*/) {
        return std::nullopt;
    }
};

}  // namespace ledgrove
