// The document object: its state, saving, closing, protection, transactions and events.
#include "automation/objectmodel/om_document.h"

#include <algorithm>

#include "automation/macros/macro_host.h"
#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_arrowhead_format.h"
#include "automation/objectmodel/om_closing.h"
#include "automation/objectmodel/om_command_bars.h"
#include "automation/objectmodel/om_component.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_class.h"
#include "automation/objectmodel/om_diagrams.h"
#include "automation/objectmodel/om_entity.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_template.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_format.h"
#include "automation/objectmodel/om_item_list.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_object_list.h"
#include "automation/objectmodel/om_property_list.h"
#include "automation/objectmodel/om_shadow_format.h"
#include "automation/objectmodel/om_template.h"
#include "automation/objectmodel/om_undo_transaction.h"
#include "automation/objectmodel/om_vba_project.h"
#include "automation/objectmodel/om_view.h"
#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/components/component_item.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/properties/property_lists.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "filters/web/web_exporter.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "platform/framework/ole_in_place_frame.h"
#include "platform/framework/view.h"
#include "resources/extensions_ids.h"
#include "ui/palettes/catalogue_update.h"

namespace ledgrove {
namespace {

/// What a listener is called through when it is no dispatch object: its first method after IUnknown's.
struct ITransactionListener : IUnknown {
    // CallListener reaches this method by its slot, the fourth after QueryInterface, AddRef and
    // Release. Declaring another virtual method ahead of it would make the call land on the wrong
    // function.
    virtual HRESULT STDMETHODCALLTYPE Notify() = 0;
};

/// A dispatch object (a script's function or object) is called through its default member; any other object through
/// its first own method, which takes no arguments.
void CallListener(IUnknown& listener) {
    // IDispatch is asked for first, so an object that offers it is never called through the raw
    // slot. The results of both kinds of call are dropped: a listener that returns an error does
    // not fail the caller.
    if (const ComPtr<IDispatch> dispatch = QueryAs<IDispatch>(&listener)) {
        DISPPARAMS none{};
        dispatch->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &none, nullptr, nullptr,
                         nullptr);
        return;
    }
    // The cast makes no interface query. A listener without IDispatch must therefore really have a
    // method without arguments in that slot.
    static_cast<ITransactionListener&>(listener).Notify();
}

/// Closes the application's modal dialog, as if Cancel were pressed, so that the document can close.
void CancelModalDialog() {
    CWinApp* application = CWinApp::Get();
    CWnd* main = application ? application->GetMainWnd() : nullptr;
    // A modal dialog disables the main window while it runs, so an enabled main window means there
    // is nothing to cancel.
    if (!main || main->IsWindowEnabled())
        return;
    // GetActiveWindow knows only the windows of the calling thread. When it gives nothing, or the
    // main window itself, the dialog is searched for in the z-order instead.
    HWND dialog = ::GetActiveWindow();
    if (!dialog || dialog == main->GetSafeHwnd()) {
        dialog = nullptr;
        // Walks upward from the main window through the windows above it. The loop does not stop
        // at a match, so of several visible, enabled windows owned by the main window the topmost
        // is kept.
        for (HWND above = ::GetWindow(main->GetSafeHwnd(), GW_HWNDPREV); above;
             above = ::GetWindow(above, GW_HWNDPREV)) {
            if (::IsWindowVisible(above) && ::IsWindowEnabled(above) &&
                ::GetWindow(above, GW_OWNER) == main->GetSafeHwnd())
                dialog = above;
        }
    }
    // A dialog that is itself disabled, for instance by a message box on top of it, is left alone.
    // The cancel is sent, not posted, so the dialog has handled it before the close goes on.
    if (dialog && ::IsWindowEnabled(dialog)) {
        ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ::Sleep(0);
        ::Sleep(0);
    }
}

void PostToFirstView(CGrovDoc& document, CommandId command) {
    // The command is posted, so the caller gets control back before it runs. A document without a
    // view, or whose first view has no window yet, ignores the request.
    const std::vector<CView*>& views = document.GetViews();
    if (!views.empty() && views.front()->GetSafeHwnd())
        ::PostMessageA(views.front()->GetSafeHwnd(), WM_COMMAND, command, 0);
}

}  // namespace

ComPtr<IOmDiagram> COmDocument::GetActiveDiagram() const {
    CChart* chart = GetActiveChart();
    // No active diagram is an ordinary state: the script gets an empty object, not an error.
    if (!chart)
        return nullptr;
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(chart, kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmDiagrams> COmDocument::GetDiagrams() const {
    ComPtr<IOmDiagrams> diagrams;
    ThrowIfFailed(GetOmDiagrams(&Native(), kOmModelVersion, diagrams.Put()));
    return diagrams;
}

ComPtr<IOmDepartmentNames> COmDocument::GetDepartmentNames() const {
    ComPtr<IOmDepartmentNames> names;
    ThrowIfFailed(GetOmDepartmentNames(&Native(), kOmModelVersion, names.Put()));
    return names;
}

std::string COmDocument::GetFullName() const {
    const CGrovDoc& document = Native();
    // A document that was never saved has no path, and its title stands in for the full name.
    return document.GetPathName().empty() ? document.GetTitle() : document.GetPathName();
}

std::string COmDocument::GetCodeName() const {
    return Native().GetOptions().vbaCodeName;
}

void COmDocument::SetCodeName(const std::string& name) {
    // Without a macro host the new name is dropped silently.
    if (CMacroHost* host = CMacroHost::Get())
        host->SetDocumentCodeName(Native(), name);
}

ComPtr<IOmVbaProject> COmDocument::GetVBProject() const {
    CMacroHost* host = CMacroHost::Get();
    CMacroProject* project = host ? host->GetDocumentProject(Native(), true) : nullptr;
    ComPtr<IOmVbaProject> made;
    ThrowIfFailed(GetOmVbaProject(GetProjectScopes(project), &Native(), &Native().GetWrapperCache(), made.Put()));
    return made;
}

ComPtr<IOmDiagramClass> COmDocument::GetDiagramType() const {
    const CDiagramType* type = Native().GetDiagramType();
    // Unlike a missing active diagram, a document without a diagram type is reported as an error.
    if (!type)
        ThrowOmError(IDE_OM_NO_SUCH_DIAGRAM_TYPE);
    ComPtr<IOmDiagramClass> made;
    ThrowIfFailed(GetOmDiagramClass(nullptr, type, kOmModelVersion, made.Put()));
    return made;
}

ComPtr<IOmDiagramClasses> COmDocument::GetDiagramClasses() const {
    ComPtr<IOmDiagramClasses> classes;
    ThrowIfFailed(GetOmDiagramClasses(&Native(), kOmModelVersion, classes.Put()));
    return classes;
}

bool COmDocument::GetInPlaceActive() const {
    // The document counts as active in place as soon as one of its views sits in an in-place
    // frame; the cast gives null for other frames.
    return std::ranges::any_of(Native().GetViews(),
                               [](CView* view) { return dynamic_cast<COleIPFrameWnd*>(view->GetParentFrame()); });
}

std::string COmDocument::GetPath() const {
    const std::string& path = Native().GetPathName();
    // Cuts the file name and the backslash before it: C:\Work\plan.dat gives C:\Work, and
    // C:\plan.dat gives C: without a trailing backslash. A path without a backslash comes back
    // whole, and an unsaved document gives an empty string.
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? path : path.substr(0, slash);
}

bool COmDocument::GetProtected() const {
    return Native().IsProtected();
}

bool COmDocument::GetReadOnly() const {
    return Native().IsReadOnly();
}

ComPtr<IOmApplication> COmDocument::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmUndoTransaction> COmDocument::BeginTransaction(const std::string& description) {
    ComPtr<IOmUndoTransaction> transaction;
    ThrowIfFailed(GetOmUndoTransaction(&Native(), description, kOmModelVersion, transaction.Put()));
    return transaction;
}

void COmDocument::DoClose() {
    // When the close is put off, nothing more is done here. This has to come before the modal
    // dialog is cancelled, or a postponed close would already have taken the dialog down.
    if (PutOffCloseDuringEvent<IOmDocument>(this))
        return;
    CancelModalDialog();
    // A handler may close the document under this call: the wrapper is held, and the document not touched after.
    const ComPtr<IOmDocument> keepAlive{this};
    CGrovDoc& document = Native();
    // A document that belongs to a template is closed through it; one without a template closes
    // itself. The result of the second way is dropped, so the script is not told from here whether
    // the document agreed to close.
    if (CDocTemplate* owner = document.GetDocTemplate())
        owner->CloseDocument(document);
    else
        (void)document.OnCloseDocument();
}

void COmDocument::DoActivate() {
    const std::vector<CView*>& views = Native().GetViews();
    CFrameWnd* frame = views.empty() ? nullptr : views.front()->GetParentFrame();
    // The first view's frame decides what comes to the front. An MDI child is activated within the
    // main window before the main window itself is raised; an in-place frame raises its container.
    // A document with no views, or in another kind of frame, is left as it is. Maximised windows
    // stay maximised, because the show command is chosen by IsZoomed.
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) {
        child->MDIActivate();
        CWinApp* application = CWinApp::Get();
        if (CWnd* main = application ? application->GetMainWnd() : nullptr) {
            ::ShowWindow(main->GetSafeHwnd(), ::IsZoomed(main->GetSafeHwnd()) ? SW_SHOWMAXIMIZED : SW_SHOW);
            ::SetForegroundWindow(main->GetSafeHwnd());
        }
    } else if (dynamic_cast<COleIPFrameWnd*>(frame)) {
        // Active in place: the container's window, above the frame, comes to the front as it was.
        const HWND container = ::GetAncestor(frame->GetSafeHwnd(), GA_ROOTOWNER);
        ::ShowWindow(container, ::IsZoomed(container) ? SW_SHOWMAXIMIZED : SW_RESTORE);
        ::SetForegroundWindow(container);
    }
}

void COmDocument::Protect(const std::string& password) {
    CGrovDoc& document = Native();
    // A document that is already protected keeps its old password, and no error is raised. To
    // change the password a script has to call Unprotect first.
    if (!document.IsProtected())
        document.SetProtectionPassword(password);
}

void COmDocument::DoSave() {
    // A copy: a handler may rename the document.
    const std::string path = Native().GetPathName();
    // Shares the veto handling and field updates of SaveAs. A document without a file passes its
    // empty path on as it is.
    SaveAs(path);
}

void COmDocument::SaveAs(const std::string& path) {
    CGrovDoc& document = Native();
    // SendEvent sets this flag when a handler of OnSave cancels while OnSaveDocument runs. It is
    // cleared first, because a veto left over from an earlier save would hide a real failure of
    // this one.
    m_saveVetoed = false;
    if (document.OnSaveDocument(path)) {
        // The fields that show when the document was saved and under what name.
        document.BroadcastToCharts(TextFieldKind::SaveDate);
        document.BroadcastToCharts(TextFieldKind::FileName);
        return;
    }
    // A handler's cancel is no failure of the method.
    if (!m_saveVetoed)
        ThrowOmError(E_FAIL);
}

void COmDocument::DoSendMail() {
    CWinApp* application = CWinApp::Get();
    // Sent, not posted, so the method returns after the main window has handled the command.
    // Without a main window it does nothing.
    if (CWnd* main = application ? application->GetMainWnd() : nullptr)
        ::SendMessageA(main->GetSafeHwnd(), WM_COMMAND, cmd::kSendMail, 0);
}

void COmDocument::Unprotect(const std::string& password) {
    CGrovDoc& document = Native();
    // Returns before the password is looked at: on an unprotected document the call succeeds with
    // whatever text it is given.
    if (!document.IsProtected())
        return;
    if (!document.CheckProtectionPassword(password))
        ThrowOmError(IDE_OM_WRONG_PASSWORD);
    // The empty optional takes the protection away, whereas Protect passes a string to the same
    // setter.
    document.SetProtectionPassword(std::nullopt);
}

std::string COmDocument::GetName() const {
    return Native().GetTitle();
}

void COmDocument::SetName(const std::string& name) {
    Native().SetTitle(name);
}

bool COmDocument::GetHasDiskFile() const {
    // Looks only at whether a path is set. The disk is not asked, so a file deleted in the
    // meantime still counts.
    return !Native().GetPathName().empty();
}

ComPtr<IOmCommandBars> COmDocument::GetCommandBars() const {
    CGrovDoc& document = Native();
    ComPtr<IOmCommandBars> bars;
    ThrowIfFailed(GetOmCommandBars({&document, &document.GetWrapperCache(), &document.GetCommandGroup()},
                                   kOmModelVersion, bars.Put()));
    return bars;
}

namespace {

// Makes a format object over the document's defaults in two steps: the first callback attaches an
// attribute holder to the document under the given kind, the second wraps that holder in the
// wanted interface. The getters for fill, line, shadow, 3D and arrowheads differ only in the kind
// and the wrapping function they pass.
template <class Interface, class Wrap>
ComPtr<Interface> DefaultFormat(CGrovDoc& document, FormatKind kind, Wrap&& wrap) {
    ComPtr<Interface> format;
    ThrowIfFailed(
        MakeOmFormat([&](COmAttributeHolder& holder) { holder.AttachToDocument(document, kind); },
                     [&](COmAttributeHolder* holder) { return wrap(holder, kOmModelVersion, format.Put()); }));
    return format;
}

/// One end's arrowhead of the source becomes the defaults' arrowhead at that end, and nothing else of it.
void CopyDefaultArrowhead(IUnknown* source, CGrovDoc& document, bool sourceEnd) {
    AssignOmFormat(
        [&](COmAttributeHolder& holder) { holder.AttachToDocument(document, FormatKind::DefaultArrowheads); },
        [&](COmAttributeHolder& holder) { ApplyArrowheadFormat(source, holder, sourceEnd); });
}

}  // namespace

ComPtr<IOmFillFormat> COmDocument::GetFill() const {
    return DefaultFormat<IOmFillFormat>(Native(), FormatKind::DefaultFill, GetOmFillFormat);
}

void COmDocument::SetFill(IUnknown* format) {
    // The setters for fill, line, shadow and 3D name both a target and a part: the kind says which
    // defaults are written, the part which side of the given format is read. The two must be
    // changed together.
    CopyOmFormatToDocument(format, Native(), FormatKind::DefaultFill, FormatPart::Fill);
}

ComPtr<IOmLineFormat> COmDocument::GetLine() const {
    return DefaultFormat<IOmLineFormat>(Native(), FormatKind::DefaultLine, GetOmLineFormat);
}

void COmDocument::SetLine(IUnknown* format) {
    CopyOmFormatToDocument(format, Native(), FormatKind::DefaultLine, FormatPart::Line);
}

ComPtr<IOmShadowFormat> COmDocument::GetShadow() const {
    return DefaultFormat<IOmShadowFormat>(Native(), FormatKind::DefaultShadow, GetOmShadowFormat);
}

void COmDocument::SetShadow(IUnknown* format) {
    CopyOmFormatToDocument(format, Native(), FormatKind::DefaultShadow, FormatPart::Shadow);
}

ComPtr<IOmThreeDFormat> COmDocument::GetThreeD() const {
    return DefaultFormat<IOmThreeDFormat>(Native(), FormatKind::DefaultThreeD, GetOmThreeDFormat);
}

void COmDocument::SetThreeD(IUnknown* format) {
    CopyOmFormatToDocument(format, Native(), FormatKind::DefaultThreeD, FormatPart::ThreeD);
}

ComPtr<IOmArrowheadFormat> COmDocument::GetBeginArrowhead() const {
    return DefaultFormat<IOmArrowheadFormat>(Native(), FormatKind::DefaultArrowheads,
                                             [](COmAttributeHolder* holder, int version, IOmArrowheadFormat** result) {
                                                 // Both arrowheads are kept under the single kind
                                                 // DefaultArrowheads, so a flag picks the end: true
                                                 // for the begin arrowhead, false for the end one.
                                                 // The setters pass the same values.
                                                 return GetOmArrowheadFormat(holder, true, version, result);
                                             });
}

void COmDocument::SetBeginArrowhead(IUnknown* format) {
    CopyDefaultArrowhead(format, Native(), true);
}

ComPtr<IOmArrowheadFormat> COmDocument::GetEndArrowhead() const {
    return DefaultFormat<IOmArrowheadFormat>(Native(), FormatKind::DefaultArrowheads,
                                             [](COmAttributeHolder* holder, int version, IOmArrowheadFormat** result) {
                                                 return GetOmArrowheadFormat(holder, false, version, result);
                                             });
}

void COmDocument::SetEndArrowhead(IUnknown* format) {
    CopyDefaultArrowhead(format, Native(), false);
}

ComPtr<IOmView> COmDocument::GetActiveView() const {
    return GetActiveOmView(&Native());
}

ComPtr<IOmViews> COmDocument::GetViews() const {
    ComPtr<IOmViews> views;
    ThrowIfFailed(GetOmViews(&Native(), nullptr, kOmModelVersion, views.Put()));
    return views;
}

ComPtr<IOmWindows> COmDocument::GetWindows() const {
    ComPtr<IOmWindows> windows;
    // No document is passed, unlike in GetViews, so the collection is not narrowed to this
    // document here.
    ThrowIfFailed(GetOmWindows(kOmModelVersion, windows.Put()));
    return windows;
}

std::string COmDocument::GetNoDepartmentName() const {
    return LoadResString(IDS_NO_DEPARTMENT);
}

ComPtr<IOmDocComponents> COmDocument::GetComponents() const {
    ComPtr<IOmDocComponents> components;
    ThrowIfFailed(GetOmDocComponents(&Native(), kOmModelVersion, components.Put()));
    return components;
}

ComPtr<IDispatch> COmDocument::QueryObject(const std::string& name) {
    const ComPtr<IOmDocument> keepAlive{this};
    // The wrapper's sinks, then the macro projects; while events are switched off nobody is asked.
    ComPtr<IDispatch> object;
    FireDocumentOnQueryObject(Native(), name, object.Put());
    // An object still empty after the event means that no handler supplied one, and also covers
    // the case where events are switched off. Both give the script the same error.
    if (!object)
        ThrowOmError(IDE_OM_NO_OBJECT_FROM_HANDLER);
    return object;
}

ComPtr<IOmPropertyLists> COmDocument::GetPropertyLists() const {
    CPropertyLists& lists = Native().GetPropertyLists();
    // The lists are bound to this document on each call, before the wrapper that exposes them is
    // made.
    lists.Bind(&Native(), nullptr, nullptr);
    ComPtr<IOmPropertyLists> wrapper;
    ThrowIfFailed(GetOmPropertyLists(&lists, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

bool COmDocument::GetModified() const {
    return Native().IsModified();
}

void COmDocument::SetModified(bool modified) {
    CGrovDoc& document = Native();
    // Marking the document as unmodified also empties its undo history, so a script that sets this
    // to false takes the user's undo steps away. The flag is written last and has the final word
    // over anything the clearing did to it.
    if (!modified)
        document.GetUndoManager().RemoveAll();
    document.SetModifiedFlag(modified);
}

void COmDocument::DoRun() {
    // The command is only posted, so a script cannot count on the run having started when this
    // method returns.
    PostToFirstView(Native(), cmd::kRunRunplan);
}

void COmDocument::DoStop() {
    PostToFirstView(Native(), cmd::kStopRunplan);
}

std::int16_t COmDocument::UpdateShapeClasses() {
    int updated = 0;
    // A copy: an update may load a class's project, which could add classes.
    const std::vector<Ref<CDiagramClass>> classes = Native().GetDiagramClassList().GetClasses();
    // The counts of the single classes are added up: 3 updated in one class and 2 in another
    // return 5.
    for (const Ref<CDiagramClass>& diagramClass : classes)
        updated += UpdateShapeClassesFromCatalogue(diagramClass->GetShapeClassList(), false);
    return static_cast<std::int16_t>(updated);
}

void COmDocument::UserEvent(const std::string& name, const VARIANT& value) {
    // A handler may release the script's last reference while the event is being fired; this one
    // keeps the wrapper alive until the call is over.
    const ComPtr<IOmDocument> keepAlive{this};
    FireDocumentOnUserEvent(Native(), Variant::FromText(name), value);
}

ComPtr<IOmItemList> COmDocument::CreateItemList() {
    ComPtr<IOmItemList> list;
    ThrowIfFailed(GetOmItemList(&Native(), kOmModelVersion, list.Put()));
    return list;
}

namespace {

/// Each item of a list, read through its Count and Item, as the native object behind the list's item interface;
/// an item that has none is passed over.
template <class List>
std::vector<void*> NativesOf(List* list, const GUID& itemInterface) {
    std::vector<void*> natives;
    LONG count = 0;
    // A null list is allowed and gives no items, so a caller may leave out either of its lists. A
    // list whose count cannot be read is treated the same way.
    if (!list || FAILED(list->get_Count(&count)))
        return natives;
    // Positions in the script lists start at 1, so the loop includes the count itself: a list of
    // three reads 1, 2 and 3.
    for (LONG position = 1; position <= count; ++position) {
        ComPtr<IDispatch> item;
        void* native = nullptr;
        // Three things must hold: the item can be fetched, it wraps the wanted interface, and
        // there is a native object behind it. The pointer is untyped, so the caller's cast has to
        // match the interface asked for. The pointers carry no ownership; the item's own reference
        // ends with each turn of the loop.
        if (SUCCEEDED(list->get_Item(Variant::FromInt(position), item.Put())) &&
            SUCCEEDED(GetNativeFromWrapper(item.Get(), itemInterface, &native)) && native)
            natives.push_back(native);
    }
    return natives;
}

}  // namespace

std::string COmDocument::SaveAsWebPage(IOmObjectList* diagrams, IOmItemList* components, const std::string& folder,
                                       bool applet, bool notes, bool linkedDocuments, std::int16_t scale) {
    CGrovDoc& document = Native();
    std::vector<CComponentItem> items;
    bool foreign = false;
    // Collects one item, keeping the order of first appearance and skipping repeats: A, B, A
    // becomes A, B. Along the way it notes whether any item belongs to a document other than this
    // one, compared by address.
    const auto enter = [&](const CComponentItem& item, const CGrovDoc& of) {
        foreign = foreign || &of != &document;
        if (std::ranges::find(items, item) == items.end())
            items.push_back(item);
    };
    // Asking for IOmDiagram is what makes the cast to CChart right, as IOmDocComponent does for
    // CDocComponent below. Diagrams are entered first, so they come before the components in the
    // export.
    for (void* chart : NativesOf(diagrams, __uuidof(IOmDiagram)))
        enter(CComponentItem{*static_cast<CChart*>(chart)}, static_cast<CChart*>(chart)->GetDocument());
    for (void* component : NativesOf(components, __uuidof(IOmDocComponent)))
        enter(CComponentItem{*static_cast<CDocComponent*>(component)},
              static_cast<CDocComponent*>(component)->GetDocument());
    // Reached also when the lists held entries but none had a usable native object behind it.
    if (items.empty())
        ThrowOmError(IDE_OM_NOTHING_FOR_WEB_PAGE);
    // Tested after everything is collected but before the export starts, so a single foreign item
    // stops the whole call without a page being written.
    if (foreign)
        ThrowOmError(IDE_OM_WEB_ITEM_OTHER_DOCUMENT);
    // A scale of zero or below becomes 100, while a positive one is used as given: 50 stays 50.
    const WebExportOptions options{
        .scale = scale > 0 ? scale : 100, .applet = applet, .notes = notes, .saveLinkedDocuments = linkedDocuments};
    const WebExportResult result = ExportWebPages(document, items, folder, options);
    // The exporter's own failure code is passed on to the script rather than a general one.
    if (FAILED(result.status))
        ThrowOmError(result.status);
    return result.startPage;
}

ComPtr<IOmObjectList> COmDocument::CreateObjectList() {
    ComPtr<IOmObjectList> list;
    ThrowIfFailed(GetOmObjectList(&Native(), kOmModelVersion, list.Put()));
    return list;
}

ComPtr<IOmDocument> COmDocument::GetDocument() {
    return ComPtr<IOmDocument>{this};
}

void COmDocument::DoAddTransactionListener(IUnknown* listener) {
    AddListener(listener, false);
}

void COmDocument::DoAddOuterTransactionListener(IUnknown* listener) {
    AddListener(listener, true);
}

void COmDocument::AddListener(IUnknown* listener, bool outermost) {
    // Refused before anything else, since both the immediate and the delayed call would
    // dereference the pointer.
    if (!listener)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    CUndoTransaction* open = Native().GetOpenTransaction();
    // With no transaction open there is nothing to wait for, so the listener is called at once,
    // whichever of the two methods it came through.
    if (!open) {
        CallListener(*listener);
        return;
    }
    // The stored call owns a counted reference, because the script may let go of its listener long
    // before the transaction calls it.
    auto call = [held = ComPtr<IUnknown>{listener}] { CallListener(*held.Get()); };
    // Matters only when transactions are nested: the listener is attached either to the outermost
    // one or to the one open now.
    if (outermost)
        open->AddListenerToOutermost(std::move(call));
    else
        open->AddListener(std::move(call));
}

ComPtr<IOmFieldTemplates> COmDocument::GetFieldTemplates() const {
    ComPtr<IOmFieldTemplates> templates;
    ThrowIfFailed(GetOmFieldTemplates(&Native(), kOmModelVersion, templates.Put()));
    return templates;
}

ComPtr<IOmEntities> COmDocument::GetEntities() const {
    ComPtr<IOmEntities> entities;
    ThrowIfFailed(GetOmEntities(&Native(), kOmModelVersion, entities.Put()));
    return entities;
}

std::optional<NativeObject> COmDocument::DescribeNative() const {
    return NativeObject{.document = &Native()};
}

// Hands one event to the wrapper's own sinks and reports a refusal through told.proceed. That
// field is only ever set to false here, never back to true, so a refusal already recorded by
// someone else stands.
void COmDocument::SendEvent(DocumentMacroEvent event, WrapperEvent& told) {
    // A handler may release the last reference to the wrapper.
    const ComPtr<IOmDocument> keepAlive{this};
    // A script that cannot write its Cancel back cancels through the event's argument object.
    const ScopedOmEvent firing;
    // Only OnQueryClose and OnSave receive this by address. For the other events it stays false,
    // and a cancel can come only through the event's argument object.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    switch (event) {
    case DocumentMacroEvent::OnPrintFinished:
        OnPrintFinished();
        break;
    case DocumentMacroEvent::OnQueryClose:
        OnQueryClose(&cancel);
        break;
    case DocumentMacroEvent::OnPrint:
        OnPrint();
        break;
    case DocumentMacroEvent::OnSave:
        OnSave(&cancel);
        // Remembered so that SaveAs can tell a cancelled save from a failed one. Both ways of
        // cancelling count, and each OnSave event overwrites the answer of the one before.
        m_saveVetoed = cancel != VARIANT_FALSE || firing.IsCancelled();
        break;
    case DocumentMacroEvent::OnClose:
        OnClose();
        break;
    case DocumentMacroEvent::OnChange:
        OnChange();
        break;
    case DocumentMacroEvent::OnOpen:
        OnOpen();
        break;
    case DocumentMacroEvent::OnSaveFinished:
        OnSaveFinished();
        break;
    case DocumentMacroEvent::OnPropertyChange:
        // The sinks are told only if the event carries a property and a wrapper can be made for
        // it; otherwise the event passes without a call.
        if (ComPtr<IOmProperty> property;
            told.property &&
            SUCCEEDED(GetOmProperty(told.property, &told.property->GetList(), kOmModelVersion, property.Put())))
            OnPropertyChange(property.Get());
        break;
    case DocumentMacroEvent::OnRequestObject:
        // Without a place to put the object the question is pointless, so the sinks are not asked.
        // The name's BSTR lives until the handlers have returned.
        if (told.object) {
            const UniqueBstr name = MakeBstr(told.text);
            OnQueryObject(name.get(), told.object);
        }
        break;
    case DocumentMacroEvent::OnUserEvent:
        // Both arguments, the name first and the value second, have to be present before either is
        // dereferenced.
        if (const UserEventArguments* user = told.user; user && user->values[0] && user->values[1]) {
            // The sinks get a copy: what a handler writes into it does not reach the caller.
            Variant copy{*user->values[1]};
            // The string member of a VARIANT is valid only for VT_BSTR, so a name of another type
            // is passed as null instead of being read.
            OnUserEvent(user->values[0]->vt == VT_BSTR ? user->values[0]->bstrVal : nullptr, &copy);
        }
        break;
    }
    // Runs after the switch for all events alike, so a cancel through the argument object also
    // counts for events that have no Cancel parameter.
    if (cancel != VARIANT_FALSE || firing.IsCancelled())
        told.proceed = false;
}

HRESULT GetOmDocument(CGrovDoc* document, int version, IOmDocument** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The wrapper is obtained through the document's own cache, the same one SendOmDocumentEvent
    // searches, so that events reach the object scripts hold. The cache is taken only from a
    // document that is not null.
    return GetCachedOm<COmDocument>(result, {document, document ? &document->GetWrapperCache() : nullptr});
}

void SendOmDocumentEvent(CGrovDoc& document, DocumentMacroEvent event, WrapperEvent& told) {
    ComPtr<IOmDocument> wrapper;
    // Only looks for an existing wrapper and makes none. If none is found there are no sinks to
    // tell, and told stays unchanged, which leaves the action allowed as far as this step goes.
    if (FAILED(FindOmWrapper(document.GetWrapperCache(), __uuidof(IOmDocument), reinterpret_cast<void**>(wrapper.Put()),
                             &document)))
        return;
    // The cast relies on COmDocument being the class that GetOmDocument puts in the cache for this
    // interface. The local pointer keeps the wrapper referenced during the call.
    static_cast<COmDocument&>(*wrapper.Get()).SendEvent(event, told);
}

}  // namespace ledgrove
