// The in-place frame: its tools and bars on the container's frame, its command route and the host-frame messages.
#include "ui/server/in_place_frame.h"

#include "core/data/links/launching.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/commands/command_kinds.h"
#include "core/ports/help_port.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/controls/bars/docking_window.h"
#include "platform/framework/application.h"
#include "ui/bars/command_bars.h"
#include "ui/palettes/gallery_bar.h"
#include "ui/palettes/palette_host.h"
#include "ui/server/grov_server_doc.h"
#include "ui/shell/output_window.h"
#include "ui/tools/renumber_tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/tools/zoom_tool.h"
#include "ui/view/drawing_view.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"
#include "ui/view/zoom_window.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace ledgrove {
namespace {

/// The commands of the in-place frame that have no name elsewhere.
namespace in_place_commands {
using cmd::kHelpTopics;
using cmd::kZoomWindow;
constexpr CommandId kHelpIndexCommand = 57667;
using cmd::kDefaultHelp;
constexpr CommandId kHelpOnTopic = 33305;
using cmd::kUsingHelp;
constexpr CommandId kHomePageNotice = 33307;
constexpr CommandId kHomePage = 33072;
constexpr CommandId kTechSupport = 33073;
using cmd::kHelpContents;
using cmd::kHelpIndex;
using cmd::kRenumberTool;
using cmd::kZoomTool;
constexpr CommandId kDrawing = 32854;
using cmd::kDrawTool;
constexpr CommandId kZoomBar = cmd::kZoomBar;
using cmd::kRenumberToolbar;
constexpr CommandId kGalleryBar = 33313;
using cmd::kHelp;
using cmd::kOpenShapePalette;
/// The help topics of 33305 and 33306.
constexpr DWORD kHelpTopicContext = 98841;
constexpr DWORD kUsingHelpContext = 98842;
/// The help context that shows nothing.
constexpr DWORD kSilentHelpContext = 0x3F107;
}  // namespace in_place_commands

/// The commands of the documents' files and windows, which the container answers while a diagram is edited in it.
constexpr CommandId kDisabledInPlace[] = {
    cmd::kNew,
    cmd::kNewFromTemplate,
    cmd::kOpen,
    cmd::kCloseDocument,
    cmd::kCloseAll,
    cmd::kSave,
    cmd::kSaveAs,
    cmd::kSaveAll,
    cmd::kSaveWorkspace,
    cmd::kSaveTemplate,
    cmd::kPrintPreview,
    cmd::kPrintSetup,
    cmd::kSendMail,
    cmd::kNewWindow,
    cmd::kTileHorizontally,
    view_commands::kZoomToFitUnsplit,
    cmd::kStatusBar,
};
/// The timer by which the bars on the container's frame follow the state of the frame's commands, and its period in
/// milliseconds.
constexpr UINT_PTR kCommandUiTimer = 1;
constexpr UINT kCommandUiInterval = 250;

/// The commands of an active document's window, which an embedded diagram does not have.
constexpr CommandId kDocObjectOnly[] = {
    cmd::kZoom,
    cmd::kPageSetup,
    cmd::kPrint,
    view_commands::kZoomIn,
    view_commands::kZoomOut,
    cmd::kTileHorizontallyToo,
    cmd::kZoomWindow,
    view_commands::kZoomToFitUnsplit,
    cmd::kZoomControl,
    view_commands::kZoomToFit,
    view_commands::kZoomToFitToo,
    view_commands::kFullScreen,
};

/// The values that this process put into the host-frame messages: functions, and window class names.
struct IssuedValues {
    std::set<WPARAM> actions;
    std::vector<std::string> classNames;
};
IssuedValues& Issued() {
    static IssuedValues issued;
    return issued;
}

}  // namespace

UINT host_frame_messages::GetDelayedActionMessage() {
    static const UINT message = ::RegisterWindowMessageA("Delayed Action");
    return message;
}

bool PostDelayedAction(HWND frame, DelayedAction action, LPARAM argument) {
    const auto value = reinterpret_cast<WPARAM>(action);
    Issued().actions.insert(value);
    return ::PostMessageA(frame, host_frame_messages::GetDelayedActionMessage(), value, argument) != FALSE;
}

WPARAM IssueWindowClass(const std::string& className) {
    auto& names = Issued().classNames;
    const auto found = std::ranges::find(names, className);
    if (found != names.end())
        return static_cast<WPARAM>(found - names.begin()) + 1;
    names.push_back(className);
    return names.size();
}

// The drop target

STDMETHODIMP CFrameDropTarget::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) {
    return DragOver(0, {}, effect);
}

STDMETHODIMP CFrameDropTarget::DragOver(DWORD, POINTL, DWORD* effect) {
    if (!effect)
        return E_INVALIDARG;
    *effect = DROPEFFECT_NONE;
    return S_OK;
}

STDMETHODIMP CFrameDropTarget::Drop(IDataObject*, DWORD, POINTL, DWORD* effect) {
    return DragOver(0, {}, effect);
}

// The command target

CToolManager* CInPlaceCommandTarget::GetToolManager() const {
    return &m_frame.GetToolManager();
}

HWND CInPlaceCommandTarget::GetHostFrame() const {
    return m_frame.GetContainerFrameWindow();
}

bool CInPlaceCommandTarget::HasDocument() const {
    return m_frame.GetActiveDocument() != nullptr;
}

bool CInPlaceCommandTarget::OnCmdMsg(const CommandMessage& message) {
    using Self = CInPlaceCommandTarget;
    namespace ids = in_place_commands;
    static constexpr CommandEntry<Self> kCommands[] = {
        {ids::kZoomWindow, &Self::OnZoomWindow, &Self::OnUpdateZoomWindow},
        {ids::kHelpTopics, &Self::OnHelpContents},
        {ids::kHelpIndexCommand, &Self::OnHelpContents},
        {ids::kDefaultHelp, &Self::OnHelpContents},
        {tool_commands::kSelectorTool, &Self::OnSelectorTool, &Self::OnUpdateSelectorTool},
        {ids::kRenumberTool, &Self::OnRenumberTool, &Self::OnUpdateToolKind},
        {ids::kZoomTool, &Self::OnZoomTool, &Self::OnUpdateToolKind},
        {tool_commands::kPreviousTool, &Self::OnPreviousTool},
        {tool_commands::kFinished, &Self::OnPostSelector},
        {tool_commands::kReset, &Self::OnPostSelector},
        {tool_commands::kCancel, &Self::OnPostSelector},
        {cmd::kOutputWindow, &Self::OnOutputWindow, &Self::OnUpdateOutputWindow},
        {ids::kGalleryBar, &Self::OnGalleryBar, &Self::OnUpdateGalleryBar},
    };
    static constexpr CommandRangeEntry<Self> kRanges[] = {
        {ids::kHelpOnTopic, ids::kUsingHelp, &Self::OnHelpTopic},
        {ids::kHomePageNotice, ids::kHomePageNotice, &Self::OnWebLink},
        {ids::kHomePage, ids::kTechSupport, &Self::OnWebLink},
        {ids::kHelpContents, ids::kHelpContents, &Self::OnHelpIndex},
        {ids::kHelpIndex, ids::kHelpIndex, &Self::OnHelpIndex},
        {tool_commands::kShapeTool, tool_commands::kShapeTool, &Self::OnResetTool, &Self::OnUpdateResetTool},
        {tool_commands::kTextTool, tool_commands::kTextTool, &Self::OnResetTool, &Self::OnUpdateResetTool},
    };
    const CommandId id = message.GetId();
    // The drawing commands of this table answer only their state here; the view's tools carry them out.
    if (id == ids::kDrawing || id == ids::kDrawTool || id == ids::kZoomBar || id == ids::kRenumberToolbar) {
        if (CCmdUI* ui = message.GetUpdate())
            OnUpdateNeedsDiagramView(*ui);
        return message.GetUpdate() != nullptr;
    }
    return Dispatch(*this, std::span{kCommands}, message) || Dispatch(*this, std::span{kRanges}, message);
}

void CInPlaceCommandTarget::OnZoomWindow() {
    ToggleZoomWindow();
}

void CInPlaceCommandTarget::OnUpdateZoomWindow(CCmdUI& ui) {
    ui.Enable(true);
    ui.SetCheck(IsZoomWindowVisible());
}

void CInPlaceCommandTarget::OnHelpContents() {
    m_frame.WinHelp(0, HELP_FINDER);
}

void CInPlaceCommandTarget::OnHelpTopic(CommandId id) {
    namespace ids = in_place_commands;
    m_frame.WinHelp(id == ids::kHelpOnTopic ? ids::kHelpTopicContext : ids::kUsingHelpContext, HELP_CONTEXT);
}

void CInPlaceCommandTarget::OnWebLink(CommandId id) {
    // The addresses behind the links' names are registered with the installation.
    const char* name = id == in_place_commands::kTechSupport ? "Tech Support"
                       : id == in_place_commands::kHomePage  ? "Home Page"
                                                             : "Orvane Home Page";
    if (id == in_place_commands::kHomePageNotice)
        ::MessageBoxA(m_frame.GetSafeHwnd(), "The home page opens in the web browser.", "", MB_OK | MB_ICONINFORMATION);
    OpenRegisteredUrl(name);
}

void CInPlaceCommandTarget::OnHelpIndex(CommandId) {
    m_frame.WinHelp(0, HELP_INDEX);
}

void CInPlaceCommandTarget::OnSelectorTool() {
    m_frame.SelectNoTool();
}

void CInPlaceCommandTarget::OnUpdateSelectorTool(CCmdUI& ui) {
    ui.Enable(HasDocument());
    ui.SetCheck(IsToolOfKind(m_frame.GetToolManager().GetCurrentTool(), ToolKind::Selector));
}

void CInPlaceCommandTarget::OnResetTool(CommandId id) {
    m_frame.GetToolManager().ResetTool(id == tool_commands::kShapeTool ? SelectorMode::Shape : SelectorMode::Text,
                                       CBarWnd::IsDoubleClickRun());
}

void CInPlaceCommandTarget::OnUpdateResetTool(CCmdUI& ui) {
    ui.Enable(HasDocument());
    const ToolKind wanted = ui.GetId() == tool_commands::kShapeTool ? ToolKind::SelectorShape : ToolKind::SelectorText;
    ui.SetCheck(IsToolOfKind(m_frame.GetToolManager().GetCurrentTool(), wanted));
}

void CInPlaceCommandTarget::OnRenumberTool() {
    m_frame.GetToolManager().UseTool<CRenumberTool>();
}

void CInPlaceCommandTarget::OnZoomTool() {
    m_frame.GetToolManager().UseTool<CZoomTool>();
}

void CInPlaceCommandTarget::OnUpdateToolKind(CCmdUI& ui) {
    ui.Enable(HasDocument());
    const ToolKind kind = ui.GetId() == in_place_commands::kZoomTool ? ToolKind::Zoom : ToolKind::Renumber;
    ui.SetCheck(IsToolOfKind(m_frame.GetToolManager().GetCurrentTool(), kind));
}

void CInPlaceCommandTarget::OnPreviousTool() {
    m_frame.GetToolManager().OnCmdMsg(CommandMessage::Execute(tool_commands::kPreviousTool));
}

void CInPlaceCommandTarget::OnPostSelector() {
    // Not at once: the tool that sent it is still on the stack.
    ::PostMessageA(m_frame.GetSafeHwnd(), WM_COMMAND, tool_commands::kSelectorTool, 0);
}

void CInPlaceCommandTarget::OnUpdateNeedsDiagramView(CCmdUI& ui) {
    ui.Enable(HasDocument() && dynamic_cast<CGrovView*>(m_frame.GetActiveView()) != nullptr);
}

void CInPlaceCommandTarget::OnOutputWindow() {
    COutputWindow* output = m_frame.GetOutputWindow();
    if (output && output->IsVisible())
        output->SetVisibleState(false);
    else if ((output = m_frame.EnsureOutputWindow()))
        output->SetVisibleState(true);
}

void CInPlaceCommandTarget::OnUpdateOutputWindow(CCmdUI& ui) {
    const COutputWindow* output = m_frame.GetOutputWindow();
    ui.Enable(m_frame.GetGalleryBar() != nullptr || output != nullptr);
    ui.SetCheck(output && output->IsVisible());
}

void CInPlaceCommandTarget::OnGalleryBar() {
    if (CGalleryBar* bar = m_frame.GetGalleryBar())
        bar->SetVisibleState(!bar->GetVisibleState());
}

void CInPlaceCommandTarget::OnUpdateGalleryBar(CCmdUI& ui) {
    const CGalleryBar* bar = m_frame.GetGalleryBar();
    ui.Enable(bar != nullptr);
    ui.SetCheck(bar && bar->GetVisibleState());
}

// The frame

CInPlaceFrame::CInPlaceFrame(CGrovServerDoc& server)
    : m_serverDoc{server}, m_commandTarget{std::make_unique<CInPlaceCommandTarget>(*this)} {}

CInPlaceFrame::~CInPlaceFrame() {
    DestroyControlBars();
    // The stack finishes what it still holds, the tool among it, before the tool manager deletes the tool.
    m_trackers.reset();
    m_paletteHost.reset();
    m_tools.reset();
    m_commandTarget.reset();
    m_activeViews.reset();
}

CShapePaletteHost& CInPlaceFrame::GetShapePaletteHost() {
    if (!m_paletteHost)
        m_paletteHost = std::make_unique<CShapePaletteHost>(GetSafeHwnd());
    return *m_paletteHost;
}

void CInPlaceFrame::SelectNoTool() {
    if (m_tools) {
        m_tools->SetTool(nullptr);
        m_tools->ClearPreviousKind();
    }
}

COutputWindow* CInPlaceFrame::EnsureOutputWindow() {
    auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(GetContainerFrameWindow()));
    if (!m_outputWindow && frame)
        m_outputWindow = std::make_unique<COutputWindow>(*frame);
    if (m_outputWindow)
        m_outputWindow->MaybeCreate();
    return m_outputWindow.get();
}

bool CInPlaceFrame::OnCreateControlBars(HWND frame) {
    // The tools serve the view of this frame; the command bars live on the container's frame and send their
    // commands here.
    if (!m_trackers) {
        m_trackers = std::make_unique<CTrackerStack>();
        m_tools = std::make_unique<CToolManager>(*m_trackers, GetSafeHwnd(), true);
        m_activeViews = std::make_unique<CActiveViewTracker>(GetSafeHwnd());
        if (CView* view = GetActiveView())
            if (auto* tracked = dynamic_cast<TrackedView*>(view))
                m_activeViews->SetActiveView(tracked);
    }
    // A frame of the editor's own keeps its bars, which already send their commands to its active view.
    if (!CommandBarsOf(frame)) {
        m_commandBars = std::make_unique<CFrameCommandBars>(frame);
        m_commandBars->BindToWindow(GetSafeHwnd());
        m_commandBars->GetManager().SetLayoutHandler([this] { NegotiateBorderSpace(); });
        m_commandBars->RestoreBarState();
    }
    // The gestures in the frame's view are tracked on its own stack, not on the main window's.
    CTrackerStack::SetInPlaceStack(m_trackers.get());
    m_tools->ResetTool(SelectorMode::Plain, false);
    // The docking windows dock only in a frame of this program.
    if (auto* ownFrame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(frame))) {
        CDockingWindow::EnableWindowDocking(*ownFrame);
        m_galleryBar = std::make_unique<CGalleryBar>(*ownFrame);
        if (!m_galleryBar->RestoreVisibleState())
            m_galleryBar->SetVisibleState(true);
        m_galleryBar->MaybeCreate();
        if (auto output = std::make_unique<COutputWindow>(*ownFrame);
            output->RestoreVisibleState() && output->GetVisibleState()) {
            m_outputWindow = std::move(output);
            m_outputWindow->MaybeCreate();
        }
    }
    GetShapePaletteHost();
    // No message loop of this program runs the idle update of these bars: the container's loop, or the main
    // window's, knows nothing of them. They follow the frame's commands on a timer of its own instead.
    if (m_commandBars) {
        m_commandBars->GetManager().UpdateCommands(*this);
        ::SetTimer(m_hWnd, kCommandUiTimer, kCommandUiInterval, nullptr);
    }
    return true;
}

void CInPlaceFrame::DestroyControlBars() {
    ::KillTimer(m_hWnd, kCommandUiTimer);
    if (m_trackers && CTrackerStack::GetInPlaceStack() == m_trackers.get())
        CTrackerStack::SetInPlaceStack(nullptr);
    if (m_outputWindow) {
        m_outputWindow->SaveVisibleState();
        m_outputWindow.reset();
    }
    if (m_galleryBar) {
        m_galleryBar->SaveVisibleState();
        m_galleryBar.reset();
    }
    if (m_commandBars) {
        m_commandBars->SaveBarState();
        m_commandBars->BindToWindow(nullptr);
        m_commandBars.reset();
    }
}

void CInPlaceFrame::ShowControlBars(bool show) {
    m_serverDoc.OnShowControlBars(GetContainerFrameWindow(), show);
}

BORDERWIDTHS CInPlaceFrame::GetBorderSpace() const {
    if (!m_commandBars)
        return {};
    RECT client{};
    ::GetClientRect(GetContainerFrameWindow(), &client);
    const Rect free = FromWin32(client);
    const Rect left = m_commandBars->GetManager().LayOut(free);
    return {left.left - free.left, left.top - free.top, free.right - left.right, free.bottom - left.bottom};
}

void CInPlaceFrame::LayOutControlBars(const Rect& free) {
    if (m_commandBars)
        m_barsLeft = m_commandBars->GetManager().LayOut(free);
    m_barsFree = free;
}

LRESULT CInPlaceFrame::OnResizeChild(const Rect& rect) {
    // The rectangle of the bar, in the frame's pixels, is the view's outer rectangle: it goes to the container.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::MapWindowPoints(m_hWnd, ::GetParent(m_hWnd), corners, 2);
    const Rect inParent =
        Rect{corners[0].x, corners[0].y, corners[1].x, corners[1].y}.Inflated(-COleResizeBar::kBorder);
    m_serverDoc.OnResizeFrame(inParent);
    return 0;
}

bool CInPlaceFrame::OnCmdMsg(const CommandMessage& message) {
    // A command ends a text edit that it would disturb.
    if (!message.GetUpdate())
        EndTextEditForCommand(message.GetId());
    const CommandId id = message.GetId();
    // The container answers for the documents' files and windows, whatever the view would say; the update test runs
    // before every command, so these do not run either.
    if (CCmdUI* ui = message.GetUpdate()) {
        if (std::ranges::find(kDisabledInPlace, id) != std::end(kDisabledInPlace)) {
            ui->Enable(false);
            return true;
        }
        if (std::ranges::find(kDocObjectOnly, id) != std::end(kDocObjectOnly)) {
            ui->Enable(m_serverDoc.IsDocObject());
            return true;
        }
    }
    if (m_paletteHost && m_paletteHost->OnCmdMsg(message))
        return true;
    // The note's own commands, such as Copy and Paste, act on the note while it holds the keys.
    if (CNoteViewer* viewer = GetNoteViewer(); viewer && viewer->GetSafeHwnd()) {
        const HWND focus = ::GetFocus();
        if (focus && (focus == viewer->GetSafeHwnd() || ::IsChild(viewer->GetSafeHwnd(), focus)) &&
            viewer->OnCmdMsg(message))
            return true;
    }
    if (m_commandTarget && m_commandTarget->OnCmdMsg(message))
        return true;
    if (m_tools && m_tools->OnCmdMsg(message))
        return true;
    if (CFrameWnd::OnCmdMsg(message))
        return true;
    if (m_commandBars && m_commandBars->OnCmdMsg(message))
        return true;
    CCmdUI* ui = message.GetUpdate();
    if (ui && (id == in_place_commands::kOpenShapePalette || id == in_place_commands::kHelp ||
               id == in_place_commands::kHelpOnTopic || id == in_place_commands::kHelpContents)) {
        ui->Enable(true);
        return true;
    }
    return false;
}

void CInPlaceFrame::WinHelp(DWORD_PTR data, UINT command) {
    if (!Port<HelpPort>::Get().ShowHelp(static_cast<DWORD>(data), command) && CWinApp::Get())
        CWinApp::Get()->WinHelp(static_cast<DWORD>(data), command);
}

LRESULT CInPlaceFrame::OnDelayedAction(WPARAM function, LPARAM argument) {
    // Only a function that this process posted is called: any other value is ignored.
    if (function && Issued().actions.contains(function))
        reinterpret_cast<DelayedAction>(function)(argument);
    return 0;
}

LRESULT CInPlaceFrame::OnFindWindow(WPARAM mode, LPARAM className) {
    const auto& names = Issued().classNames;
    const auto index = static_cast<std::size_t>(className);
    if (index == 0 || index > names.size())
        return 0;
    const std::string& wanted = names[index - 1];
    const auto isWanted = [&](HWND window) {
        char name[256] = {};
        ::GetClassNameA(window, name, sizeof name);
        return wanted == name;
    };
    if (mode == 0) {
        for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (isWanted(child))
                return reinterpret_cast<LRESULT>(child);
        return 0;
    }
    const HWND container = GetContainerFrameWindow();
    if (!container)
        return 0;
    for (HWND window = ::GetWindow(container, GW_HWNDFIRST); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        const HWND owner = ::GetWindow(window, GW_OWNER);
        if ((owner == m_hWnd || owner == container) && isWanted(window))
            return reinterpret_cast<LRESULT>(window);
    }
    return 0;
}

LRESULT CInPlaceFrame::OnSetTool(WPARAM kind, LPARAM) {
    // A kind is a number, never an object: one that no tool has is ignored.
    if (!m_tools)
        return 0;
    const auto toolKind = static_cast<ToolKind>(static_cast<int>(kind));
    if (const auto mode = SelectorModeOfKind(toolKind))
        m_tools->ResetTool(*mode, false);
    else if (auto tool = CreateToolOfKind(*m_tools, toolKind))
        m_tools->SetTool(std::move(tool));
    return 0;
}

LRESULT CInPlaceFrame::OnRefreshCommandUI(WPARAM, LPARAM) {
    if (m_commandBars)
        m_commandBars->GetManager().UpdateCommands(*this);
    return 0;
}

LRESULT CInPlaceFrame::OnAskToolTips(WPARAM wParam, LPARAM lParam) {
    if (const HWND container = GetContainerFrameWindow(); container && m_commandBars)
        return ::SendMessageA(container, main_window_messages::kAskToolTips, wParam, lParam);
    return 1;
}

bool CInPlaceFrame::OnHelp(Message& message) {
    const auto* info = reinterpret_cast<const HELPINFO*>(message.lParam);
    if (info && info->dwContextId != in_place_commands::kSilentHelpContext)
        WinHelp(info->dwContextId, info->iContextType == HELPINFO_MENUITEM ? HELP_CONTEXTMENU : HELP_WM_HELP);
    message.result = TRUE;
    return true;
}

void CInPlaceFrame::OfferPressToTracker(const Message& message) {
    // A press on the frame's border or resize bar, outside the view, ends a gesture that is under way there; the
    // frame's current tool stays.
    const auto event = LOWORD(message.wParam);
    const bool press =
        message.id == WM_NCLBUTTONDOWN || event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN;
    CTracker* top = m_trackers ? m_trackers->GetTop() : nullptr;
    if (!press || !top || top->IsTool())
        return;
    top->Cancel();
    if (auto* view = dynamic_cast<CGrovView*>(GetActiveView()))
        view->EndTracking(top);
}

void CInPlaceFrame::OnDestroy() {
    ::RevokeDragDrop(m_hWnd);
    DestroyControlBars();
    m_paletteHost.reset();
}

LRESULT CInPlaceFrame::OnTrackingNotice(WPARAM, LPARAM) {
    return 0;
}

bool CInPlaceFrame::OnPressNotice(Message& message) {
    OfferPressToTracker(message);
    return false;
}

bool CInPlaceFrame::OnTimer(Message& message) {
    if (message.wParam != kCommandUiTimer)
        return false;
    OnRefreshCommandUI(0, 0);
    return true;
}

bool CInPlaceFrame::OnWndMsg(Message& message) {
    using namespace main_window_messages;
    static constexpr MessageEntry<CInPlaceFrame> kMessages[] = {
        On<kTrackingStarted, &CInPlaceFrame::OnTrackingNotice>(),
        On<kTrackingEnded, &CInPlaceFrame::OnTrackingNotice>(),
        On<WM_PARENTNOTIFY, &CInPlaceFrame::OnPressNotice>(),
        On<WM_NCLBUTTONDOWN, &CInPlaceFrame::OnPressNotice>(),
        On<WM_TIMER, &CInPlaceFrame::OnTimer>(),
        On<kSetTool, &CInPlaceFrame::OnSetTool>(),
        On<kFindWindow, &CInPlaceFrame::OnFindWindow>(),
        On<kRefreshCommandUI, &CInPlaceFrame::OnRefreshCommandUI>(),
        On<kAskToolTips, &CInPlaceFrame::OnAskToolTips>(),
        On<WM_HELP, &CInPlaceFrame::OnHelp>(),
        On<WM_DESTROY, &CInPlaceFrame::OnDestroy>(),
    };
    if (message.id == host_frame_messages::GetDelayedActionMessage()) {
        message.result = OnDelayedAction(message.wParam, message.lParam);
        return true;
    }
    if (message.id == WM_CREATE) {
        const bool created = COleIPFrameWnd::OnWndMsg(message);
        if (message.result != -1)
            ::RegisterDragDrop(m_hWnd, MakeRef<CFrameDropTarget>().Get());  // the registration holds it
        return created;
    }
    const bool handled = Dispatch(*this, kMessages, message);
    if (message.id == WM_DESTROY)
        return COleIPFrameWnd::OnWndMsg(message) || handled;
    return handled || COleIPFrameWnd::OnWndMsg(message);
}

}  // namespace ledgrove
