// The host of macro projects behind the core's macro port: the project of each document with a module for the
// document and for each of its charts, the projects of diagram classes and shape classes, and those of installed
// extensions. Projects are loaded with their owner, saved with it and closed with it.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "automation/macros/extension_project.h"
#include "automation/macros/macro_project.h"
#include "core/ports/macro_port.h"

namespace ledgrove {

struct ScriptHoldings;

/// The project storage of a document inside its root storage.
inline constexpr std::string_view kDocumentProjectStorage = "apc";
inline constexpr std::string_view kDocumentProjectName = "DocumentProject";
/// The name by which a document's code reaches the Application, whose own `Application` is itself.
inline constexpr std::string_view kApplicationItemName = "Orvane";

/// How a failure of a macro project reaches the person; by default it is shown once the operation is over.
using MacroErrorReporter = std::function<void(const CMacroProject& project, const ScriptError& error)>;

class CMacroHost final : public MacroPort {
public:
    CMacroHost();
    ~CMacroHost() override;
    CMacroHost(const CMacroHost&) = delete;
    CMacroHost& operator=(const CMacroHost&) = delete;

    /// The host that is installed, or null.
    [[nodiscard]] static CMacroHost* Get();

    bool HasHost() override { return true; }

    HRESULT LoadDocumentProject(CGrovDoc& document, IStorage& root) override;
    HRESULT CreateDocumentProject(CGrovDoc& document, IStorage& root) override;
    void AddChartItem(CChart& chart) override;
    HRESULT RemoveChartItem(CChart& chart) override;
    void RenameChartItem(CChart& chart) override;
    /// A component that offers a definition becomes a module of its document's project, named after it, whose
    /// object is the component's own wrapper: its procedures `Module_Event` hear the component's events.
    void AddComponentItem(CDocComponent& component) override;
    /// The component's module goes with it.
    void RemoveComponentItem(CDocComponent& component) override;
    /// The module keeps its name, and with it the names of its procedures; it is bound to the new name.
    void RenameComponentItem(CDocComponent& component) override;
    void SetDocumentItemPath(CGrovDoc& document, const std::string& path) override;
    /// In design mode the document's own code and its classes' code hear no events; the extensions' still do.
    void SetDesignMode(CGrovDoc& document, bool designMode) override;
    std::optional<Variant> EvaluateFieldExpression(CGrovDoc& document, std::string_view expression,
                                                   CDiagramObject* object) override;

    // The code items of the objects in their charts' modules (object_items.cpp)

    /// Connects the object's code item again when its document's project may run.
    void ActivateObjectItem(CDiagramObject& object) override;
    /// An object that can have code is connected while its chart has its module, until its item is closed.
    bool IsObjectItemConnected(const CDiagramObject& object) override;
    void ConnectObjectItem(CDiagramObject& object) override;
    HRESULT CloseObjectItem(CDiagramObject& object) override;
    /// The macro editor at the control's chart module, its object list at the control.
    void EditControlCode(COleObject& control) override;
    std::string EnsureObjectItem(CDiagramObject& object) override;
    void EditShapeProject(CShapeClass& shapeClass, CGrovDoc& document, bool ofDocument) override;
    /// Each connected control's events call `Name_Event` in its chart's module while the document's code may run.
    void RefreshControlItems(CGrovDoc& document) override;

    void LoadTemplateProject(CDiagramClass& diagramClass, IStorage& root) override;
    void CreateTemplateProject(CDiagramClass& diagramClass, IStorage& root) override;
    void CloseTemplateProject(CDiagramClass& diagramClass) override;
    void LoadShapeProject(CShapeClass& shapeClass, IStorage& root) override;
    void CloseShapeProject(CShapeClass& shapeClass) override;
    /// "ShapeProject_" and the class's name, with the class's name as the project's path text.
    void RenameShapeProject(CShapeClass& shapeClass) override;
    std::optional<std::string> GetShapeProjectCode(const CShapeClass& shapeClass) override;
    bool SaveShapeProject(const CShapeClass& shapeClass, IStorage& storage) override;

    bool IsAnyProjectChanged(const CGrovDoc& document) override;
    void SaveProjects(CGrovDoc& document, IStorage& root, bool sameAsLoad) override;
    void SaveProjectsCompleted(CGrovDoc& document, IStorage* newRoot) override;
    void CloseProjects(CGrovDoc& document) override;

    void AddExtensionProject(std::string_view name, std::string_view title, std::string_view code) override;
    void RemoveExtensionProject(std::string_view name) override;

    std::vector<MacroProjectInfo> ListProjects(CGrovDoc& document) override;
    std::optional<std::string> GetModuleText(CGrovDoc& document, const MacroModuleRef& module) override;
    bool SetModuleText(CGrovDoc& document, const MacroModuleRef& module, std::string text) override;
    std::optional<std::string> AddModule(CGrovDoc& document, int project) override;
    std::vector<std::string> ListEventObjects(CGrovDoc& document, const MacroModuleRef& module) override;
    std::vector<MacroEventProcedure> ListEventProcedures(CGrovDoc& document, const MacroModuleRef& module,
                                                         std::string_view object) override;
    /// The object's code item is told to select its object (object_items.cpp).
    void SelectEventObject(CGrovDoc& document, const MacroModuleRef& module, std::string_view object) override;
    /// The icon that a host item of the object is given (object_windows.cpp).
    HICON GetModuleIcon(CGrovDoc& document, const MacroModuleRef& module) override;
    /// What a host item of the object asks when it is to be viewed (object_windows.cpp).
    HRESULT ShowModuleObject(CGrovDoc& document, const MacroModuleRef& module, bool activate) override;
    /// What a project asks when it is to be saved (object_windows.cpp).
    bool SaveProjectOwner(CGrovDoc& document, int project) override;
    std::optional<MacroSyntaxError> CheckSyntax(std::string_view text) override;
    /// By the categories of each kind: those that the object's wrappers answer.
    std::vector<MacroProperty> ListObjectProperties(CDiagramObject& object) override;
    bool SetObjectProperty(CDiagramObject& object, std::string_view name, std::string_view value) override;
    std::string GetChartModule(CChart& chart) override;
    std::optional<MacroModuleRef> AddEventProcedure(CChart& chart, int level, const MacroEventProcedure& procedure,
                                                    CShapeClass* shapeClass) override;

    // What the passes and the editor read

    /// The document's project, loaded or made first when `create` is set; null when it has none.
    CMacroProject* GetDocumentProject(CGrovDoc& document, bool create = false);
    /// The module that stands for the chart in its document's project; empty when it has none.
    [[nodiscard]] std::string FindChartModule(const CChart& chart) const;
    /// The module that stands for the component in its document's project; empty when it has none.
    [[nodiscard]] std::string FindComponentModule(const CDocComponent& component) const;
    /// Renames the module that stands for the document, and answers the name that it has then: the document's code
    /// name.
    std::string SetDocumentCodeName(CGrovDoc& document, std::string_view name);
    /// Renames the module that stands for the chart, and answers the name that it has then: the chart's code name.
    std::string SetChartCodeName(CChart& chart, std::string_view name);
    [[nodiscard]] CMacroProject* FindTemplateProject(const CDiagramClass& diagramClass) const;
    [[nodiscard]] CMacroProject* FindShapeProject(const CShapeClass& shapeClass) const;
    /// The project of a class of the document, made first from the code text that the class keeps when it has none.
    CMacroProject* EnsureShapeProject(CShapeClass& shapeClass, CGrovDoc& document);
    /// The project changed: when it is a class's of the document, the class takes the time of the change as its script
    /// time and tells whoever edits it.
    void NoteShapeProjectChange(CGrovDoc& document, const CMacroProject& project);

    /// An installed extension's project, trusted as the person installed it. Replaces one of the same name.
    /// Answers the project, or null when the storage holds none that can be read (reported).
    CMacroProject* LoadExtensionProject(std::string_view name, IStorage& storage);
    /// Puts a project that was read into the extensions' place in the walk, under a name (an extension file's path),
    /// replacing one of the same name.
    CMacroProject* AttachExtensionProject(std::string_view name, Ref<CMacroProject> project);
    /// Saves the project into its storage when it changed, and unloads it. A project that could not be saved stays
    /// loaded, and the failure is answered.
    HRESULT UnloadExtensionProject(std::string_view name, IStorage* saveTo = nullptr);
    struct ExtensionProject {
        std::string name;
        Ref<CMacroProject> project;
        bool active = true;
    };
    [[nodiscard]] const std::vector<ExtensionProject>& GetExtensionProjects() const { return m_extensions; }
    void SetExtensionActive(std::string_view name, bool active);
    /// The extension projects kept in files of their own, loaded or not.
    [[nodiscard]] CExtensionProjectList& GetExtensionFiles() { return m_extensionFiles; }

    /// Whether any project could run: the passes do nothing while this is false.
    [[nodiscard]] bool HasProjects() const { return !m_documents.empty() || !m_extensions.empty(); }

    /// Whether the project may run now: an extension's always, a document's and its classes' only once the person
    /// allowed the document's code, or when the class's template came from the template folder.
    [[nodiscard]] bool MayRun(CGrovDoc& document, const CMacroProject& project);
    /// Starts the engines of the document's projects that may run, so that their modules hear the events of their
    /// objects from now on.
    void StartDocumentProjects(CGrovDoc& document);

    /// Adds the modules with code of the document's projects that need the person's consent.
    void CountHoldings(const CGrovDoc& document, ScriptHoldings& holdings);

    /// Reports a failure of a project's code once, after the operation in progress.
    void Report(CMacroProject& project);
    static void SetErrorReporter(MacroErrorReporter reporter);
    /// Tells a failure at a place in a module of a document's projects and offers the macro editor at that line,
    /// which it opens when the person agrees; false when the place is in no module that a document lists.
    bool OfferToEditAtError(const CMacroProject& project, const ScriptError& error);

private:
    struct DocumentProjects {
        Ref<CMacroProject> project;
        std::map<const CChart*, std::string> chartModules;
        std::map<const CDocComponent*, std::string> componentModules;
        /// The classes of the document whose projects this host keeps.
        std::map<const CDiagramClass*, Ref<CMacroProject>> templates;
        /// Whether a class's project holds what its template file in the template folder holds, for the path that
        /// was looked at: such code runs unasked. Forgotten when the project is read, made or closed.
        struct TemplateTrust {
            std::string path;
            bool trusted = false;
        };
        std::map<const CDiagramClass*, TemplateTrust> templateTrust;
        std::map<const CShapeClass*, Ref<CMacroProject>> shapes;
        /// The project of a class outside every document, while the editor shows it beside the document's.
        std::pair<CShapeClass*, Ref<CMacroProject>> outsideShape;
        /// The objects whose code items were closed, by chart and id: their own procedures hear nothing.
        std::set<std::pair<const CChart*, std::int32_t>> closedItems;
        /// The document's stored project could not be read: the person was told once, and it is not read again.
        bool unreadable = false;
    };

    /// The projects of the object's document when its chart has a module there.
    DocumentProjects* FindChartItem(const CDiagramObject& object);
    /// The chart whose module the listed module is, or null.
    CChart* FindModuleChart(CGrovDoc& document, const MacroModuleRef& module);
    /// The objects of the module's chart whose code items are connected, in the chart's order.
    std::vector<CDiagramObject*> ListModuleObjects(CGrovDoc& document, const MacroModuleRef& module);
    /// One of them by the name that its procedures start with, or null.
    CDiagramObject* FindModuleObject(CGrovDoc& document, const MacroModuleRef& module, std::string_view name);

    /// The projects of `ListProjects`, in its order.
    std::vector<CMacroProject*> ListedProjects(CGrovDoc& document);
    CMacroProject* ListedProject(CGrovDoc& document, int index);
    /// Whether the project came with an installed extension's library, not from a file of its own.
    [[nodiscard]] bool IsInstalledExtensionProject(const CMacroProject& project) const;
    DocumentProjects* Find(const CGrovDoc& document);
    DocumentProjects& Ensure(CGrovDoc& document);
    void BindDocument(CGrovDoc& document, DocumentProjects& projects);
    void BindChart(CChart& chart, DocumentProjects& projects);
    void BindComponent(CDocComponent& component, DocumentProjects& projects);
    /// The module that stands for an object, found again by the binding that it was made with, else by the name it
    /// would have, else made with that name (or another, when the name is taken).
    static std::string BoundModule(CMacroProject& project, std::string_view bound, const std::string& name,
                                   const DocumentProjects& projects);
    HRESULT ReportLoadFailure(CGrovDoc& document, std::string_view what);
    /// Whether the class's project may run unasked, as its template file in the template folder holds its code.
    static bool IsTrustedTemplate(DocumentProjects& projects, const CDiagramClass& diagramClass,
                                  const CMacroProject& project);

    std::map<const CGrovDoc*, DocumentProjects> m_documents;
    std::set<const CGrovDoc*> m_designing;
    std::vector<ExtensionProject> m_extensions;
    CExtensionProjectList m_extensionFiles{*this};
};

}  // namespace ledgrove
