// The frame, the splitter and the ports of a splitter test.
#include "splitter_fixture.h"

#include "samples/charts/sample_charts.h"
#include "ui/common/main_window_messages.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

bool CountingMainWindow::OnWndMsg(Message& message) {
    if (message.id == main_window_messages::kTrackingStarted)
        ++started;
    else if (message.id == main_window_messages::kTrackingEnded)
        ++ended;
    else if (message.id == WM_COMMAND)
        commands.push_back(LOWORD(message.wParam));
    else
        return CWnd::OnWndMsg(message);
    message.result = 0;
    return true;
}

bool SplitterTestFrame::OnCreateClient(const CREATESTRUCTA&, CCreateContext* context) {
    splitter = CGrovSplitter::CreateClient(*this, context);
    return splitter != nullptr;
}

SplitterTest::SplitterTest() {
    test::UseOwnDesktop();
    SetRulersShown(true);
    samples::BuildOrderProcess(document);
    EXPECT_TRUE(mainWindow.CreateEx(0, CWnd::RegisterWindowClass(0), "Main", WS_POPUP, Rect{}, nullptr, 0));
    port.mainWindow = mainWindow.GetSafeHwnd();
    trackers = std::make_unique<CTrackerStack>();
    tools = std::make_unique<CToolManager>(*trackers, mainWindow.GetSafeHwnd(), false);
    mainWindow.tools = tools.get();
    activeViews = std::make_unique<CActiveViewTracker>(mainWindow.GetSafeHwnd());
    mainWindow.activeViews = activeViews.get();
    CCreateContext context;
    context.currentDocument = &document;
    context.newView = [] { return std::make_unique<CGrovView>(); };
    RECT outer{0, 0, kClientSize.cx, kClientSize.cy};
    ::AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    EXPECT_TRUE(frame.LoadFrame(0, WS_OVERLAPPEDWINDOW, nullptr, &context));
    frame.MoveWindow({0, 0, outer.right - outer.left, outer.bottom - outer.top});
    splitter = frame.splitter;
    if (CView* first = Pane(0, 0)) {
        first->OnInitialUpdate();
        frame.SetActiveView(first);
    }
    frame.ShowWindow(SW_SHOW);
    frame.RecalcLayout();
    test::PumpMessages();
    frame.UpdateWindow();
    Idle();
}

SplitterTest::~SplitterTest() {
    frame.DestroyWindow();
    mainWindow.DestroyWindow();
    test::PumpMessages();
    SetRulersShown(false);
}

Rect SplitterTest::ChildRect(HWND child) const {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    return splitter->ScreenToClient(FromWin32(rect));
}

void SplitterTest::Idle() {
    frame.OnIdleUpdateCmdUI();
    test::PumpMessages();
}

}  // namespace ledgrove
