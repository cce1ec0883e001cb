// The served document: its data and picture for the container, its windows, its zoom in place and the resize bar.
#include "ui/server/grov_server_doc.h"

#include "core/data/links/launching.h"

#include "core/document/grov_doc.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/frame.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/document_ids.h"
#include "resources/shell_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/palettes/palette_host.h"
#include "ui/server/in_place_frame.h"
#include "ui/server/server_registration.h"
#include "ui/tools/tool_manager.h"
#include "ui/view/document_print.h"
#include "ui/view/grov_view.h"

#include <algorithm>

namespace ledgrove {
namespace {

// A CGrovServerDoc wraps one CGrovDoc and answers the container's OLE calls with it: loading and
// saving, extent, data and verbs. The document is shown either in a COpenFrame of its own or in a
// CInPlaceFrame inside the container, both with a CGrovView made through MakeViewContext. Each
// server enters itself in a shared list on construction and leaves it on destruction, which serves
// the window lookup and the handler for the last document. In place, OnSetItemRects records the
// starting rectangle and extent that OnResizeFrame scales by, and OnDeactivateUI clears them.
constexpr int kPixelsPerInch = 96;
/// The class's second verb, which opens the diagram in a window of its own as OLEIVERB_OPEN does.
constexpr LONG kOpenVerb = 1;

// The pointers do not own: the constructor adds each server and the destructor removes it, so an
// entry is valid as long as it is listed.
std::vector<CGrovServerDoc*>& ServerDocuments() {
    static std::vector<CGrovServerDoc*> documents;
    return documents;
}

std::function<void()>& LastDocumentHandler() {
    static std::function<void()> handler;
    return handler;
}

/// The document's window of its own while it is open from the container: a frame with one view, whose closing
/// hands the edit back.
class COpenFrame final : public CFrameWnd {
public:
    // The frame holds a plain pointer to the server, so a server that goes first or hides the
    // document must call Detach before destroying the window.
    explicit COpenFrame(CGrovServerDoc& server) : m_server{&server} {}
    void Detach() { m_server = nullptr; }

    bool OnWndMsg(Message& message) override {
        if (message.id == WM_CLOSE && m_server) {
            // The pointer is cleared before the call, so a second WM_CLOSE arriving meanwhile goes
            // to the base class instead of reporting the close again. The window is destroyed only
            // after the server has dropped its own pointer to it.
            std::exchange(m_server, nullptr)->OnOpenFrameClosed();
            DestroyWindow();
            return true;
        }
        return CFrameWnd::OnWndMsg(message);
    }

private:
    CGrovServerDoc* m_server;
};

CCreateContext MakeViewContext(CGrovDoc& document) {
    return {.currentDocument = &document, .newView = [] { return std::make_unique<CGrovView>(); }};
}

/// The window that becomes active keeps the in-place tools up when it is the container's own tool window.
bool IsContainerToolWindow(HWND active, HWND containerFrame) {
    if (!active || !containerFrame)
        return false;
    // A full frame window is ruled out first, even if the container owns it; a mini frame, the
    // usual floating tool window, passes on to the test of root and owner.
    CWnd* window = CWnd::FromHandle(active);
    const bool isFrame = dynamic_cast<CFrameWnd*>(window) != nullptr;
    const bool isMiniFrame = dynamic_cast<CMiniFrameWnd*>(window) != nullptr;
    if (isFrame && !isMiniFrame)
        return false;
    const HWND owner = ::GetWindow(active, GW_OWNER);
    return ::GetAncestor(active, GA_ROOT) == containerFrame || owner == containerFrame;
}

/// The active document's server, which prints the document for its container through the print server.
class CGrovDocObjectServer final : public CDocObjectServer, public IPrint {
public:
    CGrovDocObjectServer(COleServerDoc& owner, IOleDocumentSite& site, CGrovDoc& document)
        : CDocObjectServer{owner, site}, m_printer{MakeRef<CDocObjectPrintServer>(document)} {}

    // The cast picks the IPrint part of the object, whose address differs from that of the other
    // base; returning `this` uncast would give the caller the wrong function table.
    void* FindInterface(const GUID& id) override {
        return id == IID_IPrint ? static_cast<IPrint*>(this) : CDocObjectServer::FindInterface(id);
    }

    // Both bases bring in the IUnknown methods. These three forward to the one implementation, so
    // a pointer to IPrint shares the reference count and identity of the document server.
    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        return CDocObjectServer::QueryInterface(id, result);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return CDocObjectServer::AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return CDocObjectServer::Release(); }

    STDMETHODIMP SetInitialPageNum(LONG firstPage) override { return m_printer->SetInitialPageNum(firstPage); }
    STDMETHODIMP GetPageInfo(LONG* firstPage, LONG* pageCount) override {
        return m_printer->GetPageInfo(firstPage, pageCount);
    }
    STDMETHODIMP Print(DWORD flags, DVTARGETDEVICE** device, PAGESET** pages, STGMEDIUM* options,
                       IContinueCallback* callback, LONG firstPage, LONG* pagesPrinted, LONG* lastPage) override {
        return m_printer->Print(flags, device, pages, options, callback, firstPage, pagesPrinted, lastPage);
    }

private:
    Ref<CDocObjectPrintServer> m_printer;
};

/// The view state's form: its version, the index of the page shown, the origin in logical units and the zoom.
constexpr std::uint32_t kViewStateVersion = 1;

}  // namespace

// The local reference keeps the object alive through Initialise and releases it if that throws.
ComPtr<IUnknown> CGrovServerDoc::Create(const CLSID& classId) {
    const Ref<CGrovServerDoc> made{new CGrovServerDoc{classId}};
    made->Initialise(classId);
    return ComPtr<IUnknown>{made->GetUnknown()};
}

CGrovServerDoc::CGrovServerDoc(const CLSID& classId) : m_classId{classId}, m_document{std::make_unique<CGrovDoc>()} {
    ServerDocuments().push_back(this);
}

// The server leaves the list first, so that window lookups during the teardown no longer find it.
// The open frame is detached before its window is destroyed, or its messages could reach a server
// that is half gone. The handler runs last, when the count is already 0, and does so each time the
// list empties, not just once.
CGrovServerDoc::~CGrovServerDoc() {
    std::erase(ServerDocuments(), this);
    DeactivateInPlace();
    if (auto* frame = dynamic_cast<COpenFrame*>(std::exchange(m_openFrame, nullptr))) {
        frame->Detach();
        frame->DestroyWindow();
    }
    if (ServerDocuments().empty() && LastDocumentHandler())
        LastDocumentHandler()();
}

std::size_t CountServedDocuments() {
    return ServerDocuments().size();
}

// Replaces the earlier handler; an empty function means that nothing is called.
void SetLastServedDocumentHandler(std::function<void()> handler) {
    LastDocumentHandler() = std::move(handler);
}

// Matches the frame itself or a window at any depth inside it. Windows that a frame merely owns,
// such as floating ones, are not its children and give null.
CGrovServerDoc* FindServerDocument(HWND window) {
    for (CGrovServerDoc* document : ServerDocuments()) {
        const CFrameWnd* open = document->GetOpenFrame();
        const CInPlaceFrame* inPlace = document->GetInPlaceFrameWnd();
        for (const CFrameWnd* frame : {open, static_cast<const CFrameWnd*>(inPlace)}) {
            const HWND own = frame ? frame->GetSafeHwnd() : nullptr;
            if (own && (own == window || ::IsChild(own, window)))
                return document;
        }
    }
    return nullptr;
}

STDMETHODIMP CGrovServerDoc::DoVerb(LONG verb, MSG* message, IOleClientSite* site, LONG index, HWND parent,
                                    LPCRECT position) {
    return GuardComMethod([&] {
        // Opening the diagram in a window of its own interrupts whatever the editor's own tool was doing there.
        if (verb == OLEIVERB_OPEN || verb == kOpenVerb) {
            // Only the two opening verbs reset the tool; activation in place leaves it as it is.
            if (CToolManager* tools = MainWindowTools())
                tools->ResetTool(SelectorMode::Shape, false);
        }
        return COleServerDoc::DoVerb(verb, message, site, index, parent, position);
    });
}

// Null until a frame has made its view, so callers must allow for a document that is loaded but
// not shown.
CGrovView* CGrovServerDoc::GetFirstView() const {
    for (CView* view : m_document->GetViews()) {
        if (auto* diagram = dynamic_cast<CGrovView*>(view))
            return diagram;
    }
    return nullptr;
}

CInPlaceFrame* CGrovServerDoc::GetInPlaceFrameWnd() const {
    return dynamic_cast<CInPlaceFrame*>(GetInPlaceFrame());
}

std::string CGrovServerDoc::GetUserTypeName(DWORD form) const {
    const std::string name = LoadResString(form == USERCLASSTYPE_APPNAME ? IDR_MAINFRAME : IDS_TYPE_CURRENT);
    // Keeps the part before the first line break: \"A\nB\" gives \"A\". Without a break, find
    // returns npos and the whole string stays.
    return name.substr(0, name.find('\n'));
}

DWORD CGrovServerDoc::GetDefaultMiscStatus() const {
    return kDocumentMiscStatus;
}

void CGrovServerDoc::OnInitNew() {
    if (!m_document->OnNewDocument())
        throw COleException{E_FAIL};
    // A new diagram starts with one page, as in the editor.
    m_document->AddChart(m_document->GetDefaultComponentName() + "1");
    // Cleared after the page is added, so that a fresh diagram does not count as changed.
    m_document->SetModifiedFlag(false);
}

void CGrovServerDoc::OnLoadEmbedding(IStorage& storage) {
    m_document->OnLoadEmbedding(storage);
}

void CGrovServerDoc::OnSaveEmbedding(IStorage& storage) {
    m_document->OnSaveEmbedding(storage);
}

void CGrovServerDoc::OnLoadFile(const std::string& path) {
    if (!m_document->OnOpenDocument(path))
        throw COleException{STG_E_FILENOTFOUND};
    m_document->SetPathName(path);
}

void CGrovServerDoc::OnSaveFile(const std::string& path) {
    if (!m_document->OnSaveDocument(path, SaveName::Replace))
        throw COleException{STG_E_CANTSAVE};
}

bool CGrovServerDoc::IsDocumentModified() const {
    return m_document->IsModified();
}

void CGrovServerDoc::SetDocumentModified(bool modified) {
    m_document->SetModifiedFlag(modified);
}

// The size is that of the first page; a document without pages answers an empty size.
Size CGrovServerDoc::OnGetExtent() {
    if (m_document->GetCharts().empty())
        return {};
    return CGrovSrvrItem{m_document->GetChart(0)}.OnGetExtent();
}

ComPtr<IDataObject> CGrovServerDoc::OnGetItemData(const std::string& linkName) {
    CChart* chart = m_document->GetCurrentChart();
    if (!chart)
        return nullptr;
    // A link stands for the rectangle that its name tells; the embedded item for the whole document.
    const CGrovSrvrItem item = linkName.empty() ? CGrovSrvrItem{*chart} : CGrovSrvrItem{*chart, linkName};
    // Only the embedded item is prepared with OnShow; a link keeps the rectangle from its name.
    if (linkName.empty())
        item.OnShow();
    return ComPtr<IDataObject>{item.OnGetClipboardData().Get()};
}

void CGrovServerDoc::OnShowDocument(bool show) {
    if (!show) {
        // The pointer is cleared and the frame detached before the window goes, so this way of
        // closing does not come back through OnOpenFrameClosed.
        if (auto* frame = dynamic_cast<COpenFrame*>(std::exchange(m_openFrame, nullptr))) {
            frame->Detach();
            frame->DestroyWindow();
        }
        return;
    }
    if (!m_openFrame) {
        auto frame = std::make_unique<COpenFrame>(*this);
        CCreateContext context = MakeViewContext(*m_document);
        // On failure the unique_ptr still owns the frame and m_openFrame is still null, so a later
        // call starts afresh.
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context))
            throw COleException{E_OUTOFMEMORY};
        m_openFrame = frame.get();
        // The window owns the frame from here on; m_openFrame is just a pointer to it and must be
        // cleared whenever the window goes.
        CWnd::HandOverToWindow(std::move(frame));
        const std::string container = GetContainerName().empty() ? std::string{} : " in " + GetContainerName();
        m_openFrame->SetWindowText(LoadResString(IDS_TYPE_CURRENT) + container);
        if (CView* view = GetFirstView()) {
            m_openFrame->SetActiveView(view);
            view->OnInitialUpdate();
        }
        OnShowViews(true);
    }
    m_openFrame->ActivateFrame(SW_SHOW);
}

// The pointer is dropped before the container is told, since that may lead back into
// OnShowDocument, which would otherwise use a closing frame.
void CGrovServerDoc::OnOpenFrameClosed() {
    m_openFrame = nullptr;
    NotifyClosed();
}

void CGrovServerDoc::OnShowViews(bool visible) {
    // The order of the tests matters: hiding leaves the flag set for the next showing, while the
    // first showing clears it, so the links are updated once per request.
    if (!visible || !std::exchange(m_linksNeedUpdate, false))
        return;
    // The links of the document, not its embeddings, take their sources' present data; one whose source lies on
    // another computer keeps its stored picture, since nobody asked to reach that computer.
    for (COleClientItem* item : m_document->GetItems()) {
        if (item->GetKind() != COleClientItem::Kind::Link || !item->GetOleObject())
            continue;
        // An unknown source counts as not to be skipped for being remote, and the update is tried.
        if (const std::optional<std::string> source = item->GetStoredLinkSource();
            !source || !FindRemoteComputer(*source))
            item->GetOleObject()->Update();
    }
}

COleIPFrameWnd* CGrovServerDoc::OnCreateInPlaceFrame(HWND parent) {
    auto frame = std::make_unique<CInPlaceFrame>(*this);
    CCreateContext context = MakeViewContext(*m_document);
    // A frame that could not be created is freed here, and null tells the caller so.
    if (!frame->Create(parent, context))
        return nullptr;
    CInPlaceFrame& made = *frame;
    CWnd::HandOverToWindow(std::move(frame));
    if (CView* view = GetFirstView()) {
        made.SetActiveView(view);
        view->OnInitialUpdate();
    }
    // A state that came before there was a view is applied now, after the view's first update,
    // which could otherwise override it. The exchanged value lives until the call returns, so the
    // bytes stay valid while they are read.
    if (m_pendingViewState)
        OnApplyViewState(*std::exchange(m_pendingViewState, std::nullopt));
    OnShowViews(true);
    return &made;
}

std::unique_ptr<CDocObjectServer> CGrovServerDoc::GetDocObjectServer(IOleDocumentSite& site) {
    return std::make_unique<CGrovDocObjectServer>(*this, site, *m_document);
}

// Without a view, the current chart is recorded with origin 0, 0 and zoom 1.0. A chart that is not
// found in the document leaves page 0.
Bytes CGrovServerDoc::OnSaveViewState() {
    const CGrovView* view = GetFirstView();
    const CChart* shown = view ? view->GetChart() : m_document->GetCurrentChart();
    int page = 0;
    for (int index = 0; index < m_document->GetChartCount(); ++index) {
        if (&m_document->GetChart(index) == shown)
            page = index;
    }
    const ZoomState zoom = view ? view->GetZoomState() : ZoomState{0, 0, 1.0};
    ByteWriter state;
    // OnApplyViewState reads these fields in the same order and widths; any change of layout needs
    // a new version number.
    state.Write<std::uint32_t>(kViewStateVersion);
    state.Write<std::int32_t>(page);
    state.Write<std::int32_t>(zoom.x);
    state.Write<std::int32_t>(zoom.y);
    state.Write<double>(zoom.zoom);
    return state.TakeBytes();
}

void CGrovServerDoc::OnApplyViewState(ByteSpan state) {
    ByteReader reader{state};
    // The version is checked before anything is stored or applied, so a state of another form is
    // refused even while there is no view.
    if (reader.Read<std::uint32_t>() != kViewStateVersion)
        throw COleException{E_INVALIDARG};
    const auto page = reader.Read<std::int32_t>();
    ZoomState zoom{};
    zoom.x = reader.Read<std::int32_t>();
    zoom.y = reader.Read<std::int32_t>();
    zoom.zoom = reader.Read<double>();
    CGrovView* view = GetFirstView();
    if (!view) {
        // Copied, because the span refers to the caller's bytes, which need not outlast this call.
        m_pendingViewState = Bytes{state.begin(), state.end()};
        return;
    }
    // A page that the document does not have leaves the chart shown now.
    if (page >= 0 && page < m_document->GetChartCount())
        view->SetChart(&m_document->GetChart(page));
    // A zoom outside the view's range, from a damaged state, keeps the view's own.
    const double percent = zoom.zoom * 100;
    // The state holds a factor and the limits are percentages: 1.5 is tested as 150. A zoom that
    // fails the test also drops the stored origin, since both are set together.
    if (percent >= CGrovView::kMinZoomPercent && percent <= CGrovView::kMaxZoomPercent)
        view->SetZoomState(zoom);
    view->UpdateLayout();
    view->Invalidate();
}

void CGrovServerDoc::OnCreateControlBars(HWND containerFrame) {
    if (CInPlaceFrame* frame = GetInPlaceFrameWnd())
        frame->OnCreateControlBars(containerFrame);
}

void CGrovServerDoc::OnSetItemRects(const Rect& position, const Rect&) {
    CGrovView* view = GetFirstView();
    if (!view)
        return;
    // The first rectangle of an activation fixes the zoom; the view shows the extent from its top left corner.
    const double zoom = m_document->OnSetItemRects(position);
    // Recorded after the document has taken the rectangle, and only once per activation; an empty
    // rectangle waits for the next call.
    if (!m_activation && !position.IsEmpty())
        m_activation = Activation{position, m_document->GetOptions().serverExtent};
    view->SetZoom(zoom, false);
    view->SetOrigin(m_document->GetServerExtent().TopLeft());
    view->UpdateLayout();
    view->Invalidate();
}

void CGrovServerDoc::OnResizeFrame(const Rect& position) {
    // Without a starting rectangle of positive size there is no scale, and MulDiv would have a
    // zero divisor.
    if (!m_activation || m_activation->position.Width() <= 0 || m_activation->position.Height() <= 0)
        return;
    // Edges are scaled by the ratio of the activation's start. With a start of 100 to 300 and an
    // extent of 0 to 400, a new right edge of 350 gives (350 - 100) * 400 / 200 = 500.
    const Activation& start = *m_activation;
    const auto scaleX = [&](int x) {
        return ::MulDiv(x - start.position.left, start.extent.Width(), start.position.Width()) + start.extent.left;
    };
    const auto scaleY = [&](int y) {
        return ::MulDiv(y - start.position.top, start.extent.Height(), start.position.Height()) + start.extent.top;
    };
    Rect& extent = m_document->GetOptions().serverExtent;
    // Only the right and bottom move; dragging the left or top edge therefore changes the extent's
    // size but not its corner.
    extent.right = extent.left + (scaleX(position.right) - scaleX(position.left));
    extent.bottom = extent.top + (scaleY(position.bottom) - scaleY(position.top));
    m_document->SetModifiedFlag();
    NotifyChanged();
    RequestPositionChange(position);
}

void CGrovServerDoc::OnDeactivateUI(bool) {
    m_document->OnDeactivateUI();
    // Lets the next activation record its own starting rectangle and extent.
    m_activation.reset();
    NotifyChanged();
}

// The diagram is activated again only when the document agrees; without a client site the answer
// is false.
bool CGrovServerDoc::OnReactivateAndUndo() {
    if (!m_document->OnReactivateAndUndo())
        return false;
    IOleClientSite* site = GetClientSite();
    return site && DoVerb(OLEIVERB_UIACTIVATE, nullptr, site, 0, nullptr, nullptr) == S_OK;
}

// False only when the frame loses activation to one of the container's tool windows; with no
// in-place frame the answer is true.
bool CGrovServerDoc::OnFrameWindowActivate(bool activate) {
    CInPlaceFrame* frame = GetInPlaceFrameWnd();
    return activate || !frame || !IsContainerToolWindow(::GetActiveWindow(), frame->GetContainerFrameWindow());
}

void CGrovServerDoc::OnShowControlBars(HWND frame, bool show) {
    CInPlaceFrame* inPlace = GetInPlaceFrameWnd();
    if (!inPlace || frame != inPlace->GetContainerFrameWindow())
        return;
    // Palettes are hidden here but not brought back when `show` is true.
    if (!show)
        inPlace->GetShapePaletteHost().ShowPalettes(false);
    // The windows that the in-place frame owns float beside the container's frame.
    const DWORD process = ::GetCurrentProcessId();
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        // The process test keeps other programs' windows out, and the owner test leaves just those
        // of this in-place frame. For an active document they stay hidden even when `show` is
        // true.
        if (owner == process && ::GetWindow(window, GW_OWNER) == inPlace->GetSafeHwnd())
            ::ShowWindow(window, show && !IsDocObject() ? SW_SHOWNA : SW_HIDE);
    }
    if (CFrameCommandBars* bars = inPlace->GetCommandBars()) {
        // A bar that is not marked as shown stays hidden when the others return. SW_SHOWNA shows a
        // window without activating it, so the container keeps the focus.
        for (const auto& bar : bars->GetBars())
            ::ShowWindow(bar->GetHwnd(), show && bar->IsMarkedShown() ? SW_SHOWNA : SW_HIDE);
    }
}

bool CGrovServerDoc::OnTranslateAccelerator(MSG& message) {
    CInPlaceFrame* frame = GetInPlaceFrameWnd();
    return frame && frame->PreTranslateMessage(message);
}

void CGrovServerDoc::OnCloseDocument() {
    OnShowDocument(false);
}

void CGrovServerDoc::OnDocumentChanged() {
    NotifyChanged();
}

}  // namespace ledgrove
