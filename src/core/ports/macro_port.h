// The port through which documents reach the host that runs their macro projects.
#pragma once

#include "platform/base/com/variant.h"

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

class CChart;
class CDiagramClass;
class CDiagramObject;
class CDocComponent;
class CGrovDoc;
class COleObject;
class CShapeClass;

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
    virtual void AddComponentItem(CDocComponent&) {}
    virtual void RemoveComponentItem(CDocComponent&) {}
    virtual void SetDocumentItemPath(CGrovDoc&, const std::string& /*path*/) {}
    virtual void SetDesignMode(CGrovDoc&, bool /*designMode*/) {}
    /// Opens the code of an ActiveX control for editing.
    virtual void EditControlCode(COleObject&) {}
    /// The value of a field's expression, which may refer to the object. Nothing when no project answers.
    virtual std::optional<Variant> EvaluateFieldExpression(CGrovDoc&, std::string_view /*expression*/,
                                                           CDiagramObject*) {
        return std::nullopt;
    }

    // The projects of diagram classes and shape classes, each a storage in the document's root

    /// Called when the class's storage has been read or replaced. Loads the projects of its shape classes too.
    virtual void LoadTemplateProject(CDiagramClass&, IStorage& /*root*/) {}
    virtual void CreateTemplateProject(CDiagramClass&, IStorage& /*root*/) {}
    virtual void CloseTemplateProject(CDiagramClass&) {}
    virtual void LoadShapeProject(CShapeClass&, IStorage& /*root*/) {}
    virtual void CloseShapeProject(CShapeClass&) {}
    /// Opens the shape class's project in the host's editor, made first when the class has none: in the document's
    /// storage, or for a class outside any document (a null document) in a temporary storage of its own.
    virtual void EditShapeProject(CShapeClass&, CGrovDoc* /*document*/) {}
    /// The code of the class's live project, or nothing when it has none.
    virtual std::optional<std::string> GetShapeProjectCode(const CShapeClass&) { return std::nullopt; }

    // All live projects of a document

    virtual bool IsAnyProjectChanged(const CGrovDoc&) { return false; }
    /// Writes the live projects into `root`. Failures are exceptions.
    virtual void SaveProjects(CGrovDoc&, IStorage& /*root*/, bool /*sameAsLoad*/) {}
    /// Ends every SaveProjects. `newRoot` is the storage that the document goes on with, or null for the old one.
    virtual void SaveProjectsCompleted(CGrovDoc&, IStorage* /*newRoot*/) {}
    virtual void CloseProjects(CGrovDoc&) {}
};

}  // namespace ledgrove
