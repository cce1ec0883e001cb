// The custom view: making the extension's view object and its window, and what the view passes to it.
#include "ui/extensions/custom_view.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/app/grov_app.h"
#include "core/app/messages.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/named_classes.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/commands/command_kinds.h"
#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/ports/wrapper_port.h"
#include "filters/print/component_print.h"
#include "filters/print/print_job.h"
#include "ledgrove/components.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/frame.h"
#include "resources/shell_ids.h"
#include "resources/view_ids.h"
#include "ui/common/resource_dialogs.h"
#include "ui/dialogs/page_setup.h"
#include "ui/extensions/extension_commands.h"
#include "ui/extensions/ui_services.h"
#include "ui/view/grov_view.h"
#include "ui/view/print_preview.h"

namespace ledgrove {
namespace {

// The slot that carries a view's parameters from OpenComponentView to OnCreate. The template's
// factory makes the view without arguments, so the class, the object and the frame rectangle wait
// here until WM_CREATE arrives. There is one slot for the whole program, so only one custom view
// can be in the making at a time.
CCustomView::Creation& Pending() {
    static CCustomView::Creation pending;
    return pending;
}

}  // namespace

void CCustomView::SetPendingCreation(Creation creation) {
    Pending() = std::move(creation);
}

CCustomView::CCustomView() = default;

CCustomView::~CCustomView() = default;

CGrovDoc* CCustomView::GetGrovDocument() const {
    return dynamic_cast<CGrovDoc*>(GetDocument());
}

// The component is looked up afresh at each call and not kept. The result is null without a
// document, when the hosted object has no IDocComponent interface, and when the document's
// components do not include it.
CDocComponent* CCustomView::GetComponent() const {
    const CGrovDoc* document = GetGrovDocument();
    const auto component = m_hosted.As<IDocComponent>();
    return document && component ? document->GetComponents().FindByObject(*component) : nullptr;
}

CActiveViewInfo CCustomView::Describe() const {
    CActiveViewInfo shown{
        .kind = CActiveViewInfo::Kind::EmptyCustomView, .document = GetGrovDocument(), .viewClass = m_viewClass};
    // A hosted object that is no component of the document names no page that the program can find, and is
    // described as a view that shows nothing of the document.
    if (CDocComponent* component = GetComponent())
        shown = CActiveViewInfo::OfComponent(*component, m_viewClass);
    // Set last, because OfComponent replaces the whole description and a pointer stored earlier
    // would be lost with it.
    shown.view = this;
    return shown;
}

// The object writes into a stream in global memory, from which the bytes are copied. The stream
// owns that block (the TRUE argument) and frees it on release, so the copy has to be complete
// before the function returns. Any failure gives an empty result, the same as an object that saves
// nothing.
Bytes CCustomView::SaveViewState() const {
    ComPtr<IStream> stream;
    if (!m_object || FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, stream.Put())) ||
        FAILED(m_object->SaveViewState(stream.Get())))
        return {};
    HGLOBAL block = nullptr;
    if (FAILED(::GetHGlobalFromStream(stream.Get(), &block)))
        return {};
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    const LockedGlobal locked{block};
    const auto bytes = locked.GetBytes();
    // A global block can be larger than what was written, as the allocator rounds sizes up. The
    // stream's own size cuts the excess: 10 bytes written into a block of 16 give 10 bytes.
    const std::size_t size = std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(stat.cbSize.QuadPart));
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

LRESULT CCustomView::OnCreate(WPARAM, LPARAM lParam) {
    // The slot is emptied before any check, so a creation that fails below leaves nothing behind
    // for the next view.
    const Creation creation = std::exchange(Pending(), {});
    const auto& create = *reinterpret_cast<const CREATESTRUCTA*>(lParam);
    CGrovDoc* document = GetGrovDocument();
    // An empty class means that nothing was pending. Answering -1 to WM_CREATE makes Windows give
    // up the window, which OpenComponentView then sees as a missing frame.
    if (creation.viewClass == CLSID{} || !document)
        return -1;
    // The class comes from the document or an extension: the document's answer decides whether it may run.
    m_object = CreateNamedObject<IComponentView>(document, creation.viewClass);
    if (!m_object)
        return -1;
    // The services go in before Init, so that the object can already use them while it
    // initializes. The interface is optional.
    if (const auto services = m_object.As<IComponentViewServices>())
        services->SetUIServices(&GetUIServicesInterface());
    const ComPtr<IDispatch> model = Port<WrapperPort>::Get().GetOmDocument(*document);
    // For a child window the hMenu field carries the window's id. The object's window takes the
    // same id as the view around it.
    const UINT id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(create.hMenu));
    HWND window = nullptr;
    // The steps run in this order and stop at the first failure, so no window is asked of an
    // object that was not initialized. A call that succeeds but hands back no window counts as a
    // failure too.
    if (FAILED(m_object->Init(model.Get(), creation.hosted.Get())) ||
        FAILED(m_object->CreateViewWindow(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, m_hWnd, id, &window)) || !window) {
        m_object.Reset();
        return -1;
    }
    m_objectWindow = window;
    ::SetWindowLongPtrA(window, GWLP_ID, static_cast<LONG_PTR>(id));
    // Stays null for an object without commands of its own, and OnCmdMsg then skips that stage.
    m_commands = m_object.As<IComponentCommands>();
    // The class and the hosted object are kept only once the object's window exists.
    // OpenComponentView compares both to find a view that is already open.
    m_viewClass = creation.viewClass;
    m_hosted = creation.hosted;
    if (CWnd* frame = CWnd::FromHandle(::GetParent(m_hWnd)); frame && !creation.frameRect.IsEmpty()) {
        const Rect& place = creation.frameRect;
        ::SetWindowPos(frame->GetSafeHwnd(), nullptr, place.left, place.top, place.Width(), place.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // m_counted remembers that AddView was called, so that OnDestroy calls RemoveView only for a
    // view that was counted. A creation that stopped earlier was not.
    if (CActiveViewTracker* tracker = ActiveViewsOf(nullptr)) {
        tracker->AddView();
        m_counted = true;
    }
    UpdateFrameIcon();
    return 0;
}

// Goes from the hosted component to its definition and from there to a 16-pixel icon. If any step
// yields nothing, the frame keeps the icon it has.
void CCustomView::UpdateFrameIcon() {
    const auto component = m_hosted.As<IDocComponent>();
    ComPtr<IUnknown> definition;
    if (!component || FAILED(component->GetDefinition(definition.Put())))
        return;
    const auto describe = definition.As<IComponentDefinition>();
    HICON icon = nullptr;
    if (!describe || FAILED(describe->GetIcon(16, &icon)) || !icon)
        return;
    // WM_SETICON does not pass ownership to the window, so the view holds the handle for as long
    // as the frame may draw it.
    m_icon.reset(icon);
    if (const HWND frame = ::GetParent(m_hWnd))
        ::SendMessageA(frame, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // A maximized MDI child shows its icon in the main window's menu bar, which does not repaint
    // by itself when the icon changes.
    if (::IsWindowVisible(m_hWnd))
        if (const HWND main = GetMainWindowHandle())
            ::DrawMenuBar(main);
}

// The tracker hears of the removal first, while GetViewObject still answers with the object. Only
// then do the object's window and the object itself go.
bool CCustomView::OnDestroy(Message&) {
    if (CActiveViewTracker* tracker = ActiveViewsOf(nullptr); tracker && m_counted)
        tracker->RemoveView(*this);
    // Called for uncounted views as well, so that no reference to this view stays behind in the
    // tracker.
    CActiveViewTracker::ForgetView(*this);
    m_counted = false;
    // The object may have destroyed its window already, hence the IsWindow test. The window goes
    // before the references are released, because its window procedure may still need the object.
    if (m_objectWindow && ::IsWindow(m_objectWindow))
        ::DestroyWindow(m_objectWindow);
    m_objectWindow = nullptr;
    m_commands.Reset();
    m_object.Reset();
    // The view's own clean-up follows.
    return false;
}

void CCustomView::OnInitialUpdate() {
    // The object's window fills the view.
    if (m_objectWindow) {
        // OnSize does nothing until m_objectWindow is set, so sizes that arrived during creation
        // were passed over. This call brings the object's window to the view's present size.
        const Rect client = GetClientRect();
        ::MoveWindow(m_objectWindow, 0, 0, client.Width(), client.Height(), TRUE);
    }
}

void CCustomView::OnActivateView(bool activate, CView* activated, CView* deactivated) {
    CView::OnActivateView(activate, activated, deactivated);
    // The object hears of both gaining and losing activation, whereas the commands and the tracker
    // below are touched only on gaining it.
    if (m_object)
        m_object->Activate(activate);
    if (activate) {
        RefreshCommandUI();
        if (CActiveViewTracker* tracker = ActiveViewsOf(nullptr))
            tracker->SetActiveView(this);
    }
}

// The framework has the first try, so the program's own accelerators win over those of the object.
bool CCustomView::PreTranslateMessage(MSG& message) {
    if (CView::PreTranslateMessage(message))
        return true;
    // Only keyboard messages are offered to the object, and only S_OK counts as handled. S_FALSE,
    // like an error, lets the message go on to normal dispatch.
    return m_object && message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST &&
           m_object->TranslateAccelerator(&message) == S_OK;
}

// Keeps two cases apart: no value when the object has no print interface or the call fails, and 0
// when it answers but reports no flags. OnUpdatePrinting disables the commands in both.
std::optional<DWORD> CCustomView::GetPrintFlags() const {
    const auto print = m_object.As<IComponentPrint>();
    DWORD flags = 0;
    if (!print || FAILED(print->GetPrintFlags(&flags)))
        return std::nullopt;
    return flags;
}

void CCustomView::OnUpdatePrinting(CCmdUI& ui) {
    const std::optional<DWORD> flags = GetPrintFlags();
    ui.Enable(flags && *flags != 0);
}

namespace {

/// The pages of an extension's view, on the paper of the layout that it prints with.
class ViewPages final : public PreviewPages {
public:
    ViewPages(ComPtr<IComponentPrint> print, const CPageLayout& layout) : m_print{std::move(print)}, m_layout{layout} {}

    const CPageLayout* GetLayout() const override { return &m_layout; }
    // At least one page is reported, so a view that counts 0 pages still previews as one.
    int GetPageCount() const override { return std::max(1, CountViewPages(*m_print, m_layout)); }
    void Render(const PageRenderer& renderer, int index) const override {
        RenderViewPage(renderer, *m_print, index, m_layout);
    }

private:
    // The preview holds its own reference to the object and its own copy of the layout, so it does
    // not depend on the layout it was started from.
    ComPtr<IComponentPrint> m_print;
    CPageLayout m_layout;
};

}  // namespace

CPageLayout* CCustomView::GetPrintLayout() const {
    if (CDocComponent* component = GetComponent())
        return &component->GetPageLayout(m_viewClass);
    // An object that is no component of the document prints on the active chart's layout for the view's class.
    CChart* chart = Port<ViewPort>::Get().GetActiveChart();
    return chart ? &chart->GetPrintLayout(m_viewClass) : nullptr;
}

void CCustomView::OnPrintPreview() {
    const auto print = m_object.As<IComponentPrint>();
    const CPageLayout* layout = GetPrintLayout();
    if (!print || !layout || !CGrovPrintPreviewView::Start(*this, std::make_unique<ViewPages>(print, *layout)))
        ShowMessageById(IDS_PREVIEW_FAILED);
}

// activateExisting keeps its default of false, so a second frame opens over the same object
// instead of the present one coming forward.
void CCustomView::OnWindowNew() {
    if (CGrovDoc* document = GetGrovDocument())
        OpenComponentView(*document, m_viewClass, m_hosted);
}

// Serves both to update a command's state, when GetUpdate returns an object, and to run the
// command, when it returns null. The stages are tried in order, and the first that returns true
// ends the search.
bool CCustomView::OnCmdMsg(const CommandMessage& message) {
    const CommandId id = message.GetId();
    // The extension's view takes its extension's commands, and the editor's by their public numbers, first.
    if (const std::optional<ExtensionCommandName> name = MapCommandToExtension(id)) {
        if (const ComPtr<IGrovViewCommands> handler = m_object.As<IGrovViewCommands>()) {
            // A null extension tells the handler that the number is one of the program's public
            // numbers and not an extension's own.
            const GUID* extension = name->extension ? &*name->extension : nullptr;
            if (DispatchExtensionViewCommand(name->number, extension, message.GetUpdate(), *handler))
                return true;
        }
    }
    // The object's own commands come next.
    if (m_commands) {
        BOOL enabled = FALSE;
        // S_OK means that the object knows the command, even if it is disabled now. Such a command
        // ends here in either case, so one that the object disables does not fall through to the
        // program. Any other result passes it on.
        if (m_commands->QueryCommand(id, &enabled) == S_OK) {
            if (CCmdUI* ui = message.GetUpdate())
                ui->Enable(enabled != FALSE);
            else if (enabled)
                m_commands->ExecuteCommand(id);
            return true;
        }
    }
    if (CCmdUI* ui = message.GetUpdate()) {
        const CGrovDoc* document = GetGrovDocument();
        // This check comes after the extension and the object have had their turn, so protection
        // does not grey the commands that they answered themselves.
        if (document && document->IsProtected() && IsEditingCommand(id)) {
            ui->Enable(false);
            return true;
        }
    }
    switch (id) {
    case cmd::kNewWindow:
        // Without this test, merely updating the menu would open a new window.
        if (!message.GetUpdate())
            OnWindowNew();
        return true;
    case cmd::kPageSetup:
    case cmd::kPrintPreview:
        if (CCmdUI* ui = message.GetUpdate()) {
            OnUpdatePrinting(*ui);
        } else if (id == cmd::kPageSetup) {
            if (CDocComponent* component = GetComponent())
                DoPageSetupForLayout(component->GetPageLayout(m_viewClass));
        } else {
            OnPrintPreview();
        }
        return true;
    default:
        return CView::OnCmdMsg(message);
    }
}

bool CCustomView::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CCustomView> kMessages[] = {
        On<WM_CREATE, &CCustomView::OnCreate>(),
        On<WM_DESTROY, &CCustomView::OnDestroy>(),
        On<WM_SIZE, &CCustomView::OnSize>(),
        On<WM_SETFOCUS, &CCustomView::OnSetFocus>(),
    };
    // A handler that returns false, as OnSize and OnDestroy do, lets CView process the message
    // too.
    return Dispatch(*this, kMessages, message) || CView::OnWndMsg(message);
}

bool CCustomView::OnSize(Message& message) {
    if (m_objectWindow)
        ::MoveWindow(m_objectWindow, 0, 0, LOWORD(message.lParam), HIWORD(message.lParam), TRUE);
    return false;
}

// Hands the focus on to the object's window, so that typing reaches the object. Returning true
// keeps CView from handling the message as well.
bool CCustomView::OnSetFocus(Message&) {
    if (!m_objectWindow)
        return false;
    ::SetFocus(m_objectWindow);
    return true;
}

// --- The template and opening ---

CDocTemplate& RegisterCustomViewTemplate(std::function<std::unique_ptr<CFrameWnd>()> makeFrame) {
    CWinApp& application = GetGrovApp();
    // The application's own list shows whether the template is registered. Since makeFrame counts
    // only in the first call, a caller with special frames has to come before the first
    // OpenComponentView, which would otherwise register plain child frames.
    for (CDocTemplate* docTemplate : application.GetDocTemplates()) {
        if (docTemplate->GetResourceId() == IDR_CUSTOM_VIEW)
            return *docTemplate;
    }
    if (!makeFrame)
        makeFrame = [] { return std::make_unique<CMDIChildWnd>(); };
    return application.AddDocTemplate(std::make_unique<CDocTemplate>(
        IDR_CUSTOM_VIEW, CDocTemplate::Factories{
                             // The documents belong to the diagram template: this one opens no file.
                             nullptr,
                             std::move(makeFrame),
                             [] { return std::make_unique<CCustomView>(); },
                         }));
}

CCustomView* OpenComponentView(CGrovDoc& document, const CLSID& viewClass, ComPtr<IUnknown> hosted,
                               bool activateExisting, const Rect& frameRect) {
    if (activateExisting) {
        for (CView* view : document.GetViews()) {
            auto* custom = dynamic_cast<CCustomView*>(view);
            // The hosted object is compared by pointer. COM may give different pointers for
            // different interfaces of one object, so callers need to pass the same one each time.
            // Another view class over the same object does not match.
            if (custom && custom->GetViewClass() == viewClass && custom->GetHostedObject() == hosted.Get()) {
                if (auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(::GetParent(custom->GetSafeHwnd()))))
                    frame->MDIActivate();
                return custom;
            }
        }
    }
    CDocTemplate& docTemplate = RegisterCustomViewTemplate();
    // Has to come before CreateNewFrame, since the view receives WM_CREATE and empties the slot
    // during that call.
    CCustomView::SetPendingCreation({viewClass, std::move(hosted), frameRect});
    CFrameWnd* frame = docTemplate.CreateNewFrame(document, nullptr);
    // OnCreate normally has emptied the slot by now. If the frame failed before the view got that
    // far, this keeps the hosted object from being held and shown by the next view.
    CCustomView::SetPendingCreation({});
    if (!frame)
        return nullptr;
    docTemplate.InitialUpdateFrame(*frame, document, true);
    // CreateNewFrame returns the frame and not the view, so the new view is the one among the
    // document's views whose parent is that frame.
    for (CView* view : document.GetViews()) {
        if (view->GetParentFrame() == frame)
            return dynamic_cast<CCustomView*>(view);
    }
    return nullptr;
}

}  // namespace ledgrove
