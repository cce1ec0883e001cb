// The frames of documents inside the main frame.
#include "ui/shell/child_frames.h"

#include <utility>

#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/document/windows/window_layout.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/application.h"
#include "platform/framework/splitter.h"
#include "platform/framework/view.h"
#include "resources/shell_ids.h"
#include "ui/bars/command_bars.h"
#include "ui/extensions/custom_view.h"
#include "ui/shell/saved_layout.h"
#include "ui/splitter/view_splitters.h"
#include "ui/view/grov_view.h"
#include "ui/view/note_viewer.h"

namespace ledgrove {
namespace {

bool g_documentOpening = false;

/// The main frame first, then the child: both captions follow the document.
void UpdateTitle(CMDIChildWnd& frame, bool addToTitle, const std::string& shown) {
    if (CMDIFrameWnd* main = frame.GetMDIFrame())
        main->OnUpdateFrameTitle(addToTitle);
    auto* document = dynamic_cast<CGrovDoc*>(frame.GetActiveDocument());
    std::string title;
    if (addToTitle && document) {
        title = ComposeFrameTitle(document->GetTitle(), shown, frame.GetWindowNumber(), document->IsReadOnly(),
                                  document->IsProtected());
    } else {
        title = frame.GetWindowText();
    }
    if (frame.GetWindowText() == title)
        return;
    frame.SetWindowText(title);
    // The window list shows the new caption too.
    if (CMDIFrameWnd* main = frame.GetMDIFrame())
        ::SendMessageA(main->GetMDIClient(), WM_MDIREFRESHMENU, 0, 0);
}

}  // namespace

std::string ComposeFrameTitle(const std::string& documentTitle, const std::string& shown, int windowNumber,
                              bool readOnly, bool isProtected) {
    std::string title = documentTitle;
    if (!shown.empty())
        title += " - " + shown;
    if (windowNumber > 0)
        title += ":" + std::to_string(windowNumber);
    if (readOnly)
        title += " " + LoadResString(IDS_FRAME_READ_ONLY);
    if (isProtected)
        title += " " + LoadResString(IDS_FRAME_PROTECTED);
    return title;
}

std::string GetShownItemName(CFrameWnd& frame) {
    const auto* view = dynamic_cast<const TrackedView*>(frame.GetActiveView());
    if (!view)
        return {};
    const CActiveViewInfo shown = view->Describe();
    if (shown.kind == CActiveViewInfo::Kind::Chart && shown.chart)
        return shown.chart->GetName();
    if (shown.kind == CActiveViewInfo::Kind::Component && shown.component)
        return shown.component->GetName();
    return {};
}

ScopedDocumentOpen::ScopedDocumentOpen() : m_opening(g_documentOpening, true) {}

bool ScopedDocumentOpen::IsOpening() {
    return g_documentOpening;
}

// --- The diagram frame ---

bool CSplitChildFrame::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
    auto* main = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!main) {
        CWinApp* application = CWinApp::Get();
        main = application ? dynamic_cast<CMDIFrameWnd*>(application->GetMainWnd()) : nullptr;
    }
    m_alone = main && !main->MDIGetActive();
    m_openMaximized = !ScopedDocumentOpen::IsOpening() && m_alone;
    m_restoresLayout = ScopedDocumentOpen::IsOpening();
    if (!CMDIChildWnd::LoadFrame(resourceId, style, parent, context))
        return false;
    // The view draws its own edge.
    ::SetWindowLongPtrA(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>(GetExStyle() & ~WS_EX_CLIENTEDGE));
    return true;
}

bool CSplitChildFrame::OnCreateClient(const CREATESTRUCTA& create, CCreateContext* context) {
    if (!context || !context->newView)
        return CMDIChildWnd::OnCreateClient(create, context);
    return CGrovSplitter::CreateClient(*this, context) != nullptr;
}

void CSplitChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    UpdateTitle(*this, addToTitle, GetShownItemName(*this));
}

void CSplitChildFrame::ActivateFrame(int show) {
    if (show == -1 && m_openMaximized) {
        m_openMaximized = false;
        show = SW_SHOWMAXIMIZED;
    }
    if (show == -1 && m_restoresLayout)
        show = TakeSavedPlace();
    CMDIChildWnd::ActivateFrame(show);
    if (std::exchange(m_restoresLayout, false)) {
        // The first diagram window of the saved layout, now that the frame has its size.
        if (const auto* document = dynamic_cast<CGrovDoc*>(GetActiveDocument())) {
            for (const WindowRecord& record : document->GetWindowLayout().windows) {
                if (const auto* diagram = std::get_if<DiagramFrame>(&record.frame)) {
                    RestoreDiagramFrame(*this, *diagram);
                    break;
                }
            }
        }
    }
    // The view is chosen by now, and with it the page that the caption names.
    OnUpdateFrameTitle(true);
}

int CSplitChildFrame::TakeSavedPlace() {
    const auto* document = dynamic_cast<CGrovDoc*>(GetActiveDocument());
    // A window made beside a maximized one stays maximized like the others.
    if (!document || ::IsZoomed(m_hWnd))
        return -1;
    // A file that keeps no windows shows its page as a new diagram does: alone, the window fills the main window.
    if (document->GetWindowLayout().windows.empty())
        return m_alone ? SW_SHOWMAXIMIZED : -1;
    // The window is still hidden: it takes its restored place now and is shown as it was saved, without moving on
    // the screen. A place wholly outside the window's parent, saved on a larger screen, is left for the default one.
    // Restored, it is shown as any new window is, maximized only beside a maximized one.
    WINDOWPLACEMENT placement = ToPlacement(document->GetWindowLayout().windows.front().placement);
    const bool maximized = placement.showCmd == SW_SHOWMAXIMIZED;
    RECT client{};
    RECT common{};
    ::GetClientRect(::GetParent(m_hWnd), &client);
    if (::IntersectRect(&common, &placement.rcNormalPosition, &client)) {
        placement.showCmd = SW_HIDE;
        placement.flags = 0;
        ::SetWindowPlacement(m_hWnd, &placement);
    }
    return maximized ? SW_SHOWMAXIMIZED : -1;
}

bool CSplitChildFrame::OnWndMsg(Message& message) {
    if (message.id == WM_MDIACTIVATE) {
        CMDIChildWnd::OnWndMsg(message);
        const bool activate = reinterpret_cast<HWND>(message.lParam) == m_hWnd;
        // The views draw their tool's handles while their frame is active, and take them away when it is not.
        SendMessageToDescendants(view_messages::kShowHandles, activate, 0);
        // The first activation chooses the active view, whose page the caption names.
        if (activate)
            OnUpdateFrameTitle(true);
        if (activate && CNoteViewer::IsVisible())
            CNoteViewer::OnNotify(NoteNotice::ViewActivated, nullptr);
        return true;
    }
    return CMDIChildWnd::OnWndMsg(message);
}

void CSplitChildFrame::OnSetPreviewMode(bool preview, CPrintPreviewState& state) {
    CMDIChildWnd::OnSetPreviewMode(preview, state);
    CMDIFrameWnd* main = GetMDIFrame();
    if (!main)
        return;
    const HWND mainWindow = main->GetSafeHwnd();
    CFrameCommandBars* bars = CommandBarsOf(mainWindow);
    if (preview) {
        main->CFrameWnd::OnSetPreviewMode(true, m_mainPreview);
        if (bars)
            bars->SetPreviewMode(true);
        // The preview takes the place of the documents' windows: the other frames would show through it.
        if (const HWND client = main->GetMDIClient(); client && ::IsWindowVisible(client)) {
            m_hiddenClient = client;
            ::ShowWindow(client, SW_HIDE);
        }
        // The palettes and other windows that the main window owns go out of the way too.
        m_hiddenOwnedWindows.clear();
        ::EnumThreadWindows(
            ::GetCurrentThreadId(),
            [](HWND window, LPARAM context) CALLBACK -> BOOL {
                auto& self = *reinterpret_cast<CSplitChildFrame*>(context);
                if (::GetWindow(window, GW_OWNER) == self.GetMDIFrame()->GetSafeHwnd() && ::IsWindowVisible(window)) {
                    self.m_hiddenOwnedWindows.push_back(window);
                    ::ShowWindow(window, SW_HIDE);
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(this));
        ShowWindow(SW_HIDE);
        HMODULE resources = GetResourceModule();
        main->SetAccelerators(resources ? ::LoadAcceleratorsA(resources, MAKEINTRESOURCEA(kPreviewAccelerators))
                                        : nullptr);
    } else {
        main->CFrameWnd::OnSetPreviewMode(false, m_mainPreview);
        if (bars)
            bars->SetPreviewMode(false);
        if (const HWND client = std::exchange(m_hiddenClient, nullptr); client && ::IsWindow(client))
            ::ShowWindow(client, SW_SHOWNA);
        for (const HWND window : m_hiddenOwnedWindows) {
            if (::IsWindow(window) && ::GetWindow(window, GW_OWNER) == mainWindow)
                ::ShowWindow(window, SW_SHOWNA);
        }
        m_hiddenOwnedWindows.clear();
        ShowWindow(SW_RESTORE);
    }
}

// --- What a document keeps of its frames ---

std::optional<DiagramFrame> CaptureDiagramPanes(const CWnd& frame) {
    const auto* splitter = dynamic_cast<const CSplitterWnd*>(CWnd::FromHandle(frame.GetDlgItem(frame_ids::kFirstPane)));
    if (!splitter || splitter->GetRowCount() < 1 || splitter->GetColumnCount() < 1)
        return std::nullopt;
    DiagramFrame captured;
    if (splitter->GetRowCount() > 1)
        captured.firstRowHeight = splitter->GetRowInfo(0).currentSize;
    if (splitter->GetColumnCount() > 1)
        captured.firstColumnWidth = splitter->GetColumnInfo(0).currentSize;
    for (int row = 0; row < splitter->GetRowCount(); ++row) {
        for (int column = 0; column < splitter->GetColumnCount(); ++column) {
            const auto* pane = dynamic_cast<const CScrollViewEx*>(splitter->GetPane(row, column));
            const ZoomState state = pane ? pane->GetZoomState() : ZoomState{};
            captured.panes.push_back({{state.x, state.y}, state.zoom});
        }
    }
    if (const auto* first = dynamic_cast<const CGrovView*>(splitter->GetPane(0, 0)); first && first->GetChart())
        captured.chartId = first->GetChart()->GetSequenceNumber();
    // A pane narrower than a bar's width still counts as split, as the stored form tells the count from the sizes.
    if (splitter->GetRowCount() > 1)
        captured.firstRowHeight = std::max(captured.firstRowHeight, 1);
    if (splitter->GetColumnCount() > 1)
        captured.firstColumnWidth = std::max(captured.firstColumnWidth, 1);
    return captured;
}

namespace {

ComponentFrame CaptureComponentView(const CCustomView& view) {
    ComponentFrame captured{.viewClass = view.GetViewClass()};
    const CActiveViewInfo shown = view.Describe();
    if (shown.kind == CActiveViewInfo::Kind::Chart && shown.chart) {
        captured.target = ComponentFrame::Target::Chart;
        captured.targetId = shown.chart->GetSequenceNumber();
    } else if (shown.kind == CActiveViewInfo::Kind::EmptyCustomView) {
        captured.target = ComponentFrame::Target::None;
    } else if (shown.component) {
        captured.target = ComponentFrame::Target::Component;
        captured.targetId = static_cast<std::uint32_t>(shown.component->GetNumber());
    } else {
        // The component went away: the view's class is not kept either.
        return {};
    }
    captured.viewState = view.SaveViewState();
    return captured;
}

}  // namespace

WINDOWPLACEMENT ToPlacement(const WindowPlacement& saved) {
    return {.length = sizeof(WINDOWPLACEMENT),
            .flags = saved.flags,
            .showCmd = saved.showCommand,
            .ptMinPosition = {saved.minimized.x, saved.minimized.y},
            .ptMaxPosition = {saved.maximized.x, saved.maximized.y},
            .rcNormalPosition = {saved.normal.left, saved.normal.top, saved.normal.right, saved.normal.bottom}};
}

WindowRecord CaptureFrame(CMDIChildWnd& frame) {
    WindowRecord record;
    WINDOWPLACEMENT placement{.length = sizeof placement};
    if (::GetWindowPlacement(frame.GetSafeHwnd(), &placement)) {
        record.placement = {placement.flags,
                            placement.showCmd,
                            {placement.ptMinPosition.x, placement.ptMinPosition.y},
                            {placement.ptMaxPosition.x, placement.ptMaxPosition.y},
                            {placement.rcNormalPosition.left, placement.rcNormalPosition.top,
                             placement.rcNormalPosition.right, placement.rcNormalPosition.bottom}};
    }
    if (dynamic_cast<CSplitChildFrame*>(&frame)) {
        if (std::optional<DiagramFrame> panes = CaptureDiagramPanes(frame))
            record.frame = std::move(*panes);
        else
            record.frame = DiagramFrame{.panes = {PaneState{}}};
    } else if (dynamic_cast<CCustomChildFrame*>(&frame)) {
        const auto* view = dynamic_cast<const CCustomView*>(frame.GetActiveView());
        record.frame = view ? CaptureComponentView(*view) : ComponentFrame{};
    }
    return record;
}

CWindowLayout CaptureWindowLayout(HWND mdiClient, const CGrovDoc& document) {
    CWindowLayout layout;
    for (HWND child = ::GetWindow(mdiClient, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* frame = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(child));
        if (frame && frame->GetActiveDocument() == &document)
            layout.windows.push_back(CaptureFrame(*frame));
    }
    return layout;
}

// --- The custom view's frame ---

void CCustomChildFrame::OnUpdateFrameTitle(bool addToTitle) {
    UpdateTitle(*this, addToTitle, GetShownItemName(*this));
}

void CCustomChildFrame::ActivateFrame(int show) {
    CMDIChildWnd::ActivateFrame(show);
    // Its caption was made while it was hidden, when the main frame's named no maximized window: shown, it is the one
    // that the main frame's caption names.
    OnUpdateFrameTitle(true);
}

}  // namespace ledgrove
