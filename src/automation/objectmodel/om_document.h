// The document object of the dual model: one open document, the root of its part of the model.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/model_events.h"
#include "core/ports/wrapper_port.h"

namespace ledgrove {

class CGrovDoc;

/// `COmDocument`, linked to its `CGrovDoc` with the document's wrapper cache: one wrapper a document while any client
/// holds it. It sends the document's events to the sinks of its two connection points.
class COmDocument final
    : public OmClass<COmDocument, IOmDocumentGlue<COmDocument>, COmLinkBase, IOmDocumentEventsSender<COmDocument>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDocument); }
    static const GUID& GetDefaultSourceId() { return __uuidof(IOmDocumentEventsDisp); }

    /// The chart of the application's active view, of whichever document; null when no view is active.
    ComPtr<IOmDiagram> GetActiveDiagram() const;
    ComPtr<IOmDiagrams> GetDiagrams() const;
    ComPtr<IOmDepartmentNames> GetDepartmentNames() const;
    /// The path, or the title of a document that has none.
    std::string GetFullName() const;
    std::string GetCodeName() const;
    /// While a container shows the document in place.
    bool GetInPlaceActive() const;
    /// The name of the document's module in its macro project, which is renamed; a name that is no name of code
    /// keeps the one it had.
    void SetCodeName(const std::string& name);
    /// The path up to its last backslash; a path without one whole.
    std::string GetPath() const;
    bool GetProtected() const;
    bool GetReadOnly() const;
    bool GetSaved() const { return !GetModified(); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
    ComPtr<IOmUndoTransaction> BeginTransaction(const std::string& description);
    /// Brings the document's first window to the front, or the container's window while the document is active in
    /// place there; nothing for a document without one.
    void DoActivate();
    /// Closes any modal dialog of the application first. The document's own handlers may refuse.
    void DoClose();
    /// Protects a document that is not protected; a protected one keeps its password.
    void Protect(const std::string& password);
    /// A cancel by a handler answers S_OK; a save that failed, E_FAIL.
    void DoSave();
    /// The path becomes the document's only after the save succeeded.
    void SaveAs(const std::string& path);
    void DoSendMail();
    /// IDE_OM_WRONG_PASSWORD unless the text matches exactly; nothing for a document that is not protected.
    void Unprotect(const std::string& password);
    std::string GetName() const;
    void SetName(const std::string& name);
    /// The main window's bars, for commands of the document's own group.
    ComPtr<IOmCommandBars> GetCommandBars() const;
    bool GetHasDiskFile() const;
    ComPtr<IOmFieldTemplates> GetFieldTemplates() const;
    /// All the entities of the document's simulation.
    ComPtr<IOmEntities> GetEntities() const;
    /// The document's components that show views.
    ComPtr<IOmDocComponents> GetComponents() const;
    /// The application's document windows, not only this document's.
    ComPtr<IOmWindows> GetWindows() const;
    /// The scopes of the document's macro project, which is made first when it has none.
    ComPtr<IOmVbaProject> GetVBProject() const;
    std::string GetNoDepartmentName() const;
    /// What a handler of OnQueryObject supplies; IDE_OM_NO_OBJECT_FROM_HANDLER when none does.
    ComPtr<IDispatch> QueryObject(const std::string& name);
    /// The document's own lists, neither a diagram's nor an object's.
    ComPtr<IOmPropertyLists> GetPropertyLists() const;
    bool GetModified() const;
    /// Clearing it also forgets every undo and redo step.
    void SetModified(bool modified);
    void DoRun();
    void DoStop();
    /// The registered type of the document, standing for no class of it; IDE_OM_NO_SUCH_DIAGRAM_TYPE when its type
    /// is not registered here.
    ComPtr<IOmDiagramClass> GetDiagramType() const;
    /// The document's diagram classes, in the order of its list.
    ComPtr<IOmDiagramClasses> GetDiagramClasses() const;
    /// Brings the shapes of each of the document's diagram classes up to date from the catalogue without asking;
    /// answers how many were newer there.
    std::int16_t UpdateShapeClasses();
    /// The defaults that new objects take, a new format object on every read. A write takes the given format's
    /// attributes of the kind; IDE_OM_FORMAT_FAILED for what is no format of the model.
    ComPtr<IOmFillFormat> GetFill() const;
    void SetFill(IUnknown* format);
    ComPtr<IOmLineFormat> GetLine() const;
    void SetLine(IUnknown* format);
    ComPtr<IOmShadowFormat> GetShadow() const;
    void SetShadow(IUnknown* format);
    ComPtr<IOmThreeDFormat> GetThreeD() const;
    void SetThreeD(IUnknown* format);
    /// The ends of new lines; either write takes both ends of the given format.
    ComPtr<IOmArrowheadFormat> GetBeginArrowhead() const;
    void SetBeginArrowhead(IUnknown* format);
    ComPtr<IOmArrowheadFormat> GetEndArrowhead() const;
    void SetEndArrowhead(IUnknown* format);
    /// The main window's active view when it shows this document; IDE_OM_NO_CURRENT_DOCUMENT otherwise.
    ComPtr<IOmView> GetActiveView() const;
    void UserEvent(const std::string& name, const VARIANT& value);
    /// A new, empty list of the document's diagrams on every call.
    ComPtr<IOmObjectList> CreateObjectList();
    /// A new, empty list of the document's components on every call.
    ComPtr<IOmItemList> CreateItemList();
    /// Writes web pages of the listed diagrams and components into the folder and answers the page to open first;
    /// IDE_OM_NOTHING_FOR_WEB_PAGE when the lists hold none of this document, IDE_OM_WEB_ITEM_OTHER_DOCUMENT when
    /// one belongs to another, and nothing is written then. A scale of 0 or less is the whole size.
    std::string SaveAsWebPage(IOmObjectList* diagrams, IOmItemList* components, const std::string& folder, bool applet,
                              bool notes, bool linkedDocuments, std::int16_t scale);
    ComPtr<IOmDocument> GetDocument();
    void DoAddTransactionListener(IUnknown* listener);
    void DoAddOuterTransactionListener(IUnknown* listener);
    /// Every view of the document.
    ComPtr<IOmViews> GetViews() const;

    std::optional<NativeObject> DescribeNative() const override;

    /// Sends one of the core's document events to this wrapper's sinks; a Cancel clears `told.proceed`.
    void SendEvent(DocumentMacroEvent event, WrapperEvent& told);

private:
    CGrovDoc& Native() const { return *static_cast<CGrovDoc*>(GetOwnerObject()); }
    void AddListener(IUnknown* listener, bool outermost);

    /// A handler of this wrapper cancelled the save in progress.
    bool m_saveVetoed = false;
};

/// The document's wrapper: the one in its cache, or a new one; E_FAIL for a model version other than 8.
HRESULT GetOmDocument(CGrovDoc* document, int version, IOmDocument** result);

/// Hands a document event of the core to the document's wrapper, when it has one; a document without a wrapper has
/// no sinks to hear it.
void SendOmDocumentEvent(CGrovDoc& document, DocumentMacroEvent event, WrapperEvent& told);

}  // namespace ledgrove
