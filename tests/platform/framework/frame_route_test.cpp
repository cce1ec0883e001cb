// Frames at work: the command route, the frame's keys and a modeless dialog's, bars and print preview, the
// buffered paint, menu states, and the message loop's quitting.
#include <array>

#include <gmock/gmock.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame_fixture.h"
#include "platform/framework/application.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/view.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using test::Frames;
using test::g_route;
using test::kChecked;
using test::kIndicator;
using test::kNoResources;
using test::kRouted;
using test::PlacesAskedFor;
using test::StripBar;
using test::TestDocument;
using test::TestView;
using testing::ElementsAre;

TEST_F(Frames, ACommandGoesFromTheViewToTheDocumentAndFramesAndTheApplicationAfterItsUpdateTest) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    auto* document = dynamic_cast<TestDocument*>(docTemplate.OpenDocumentFile(std::nullopt));
    ASSERT_TRUE(document);

    // The menu's command reaches the main frame, which routes it through the active child.
    document->takeRouted = false;
    main.SendMessage(WM_COMMAND, MAKEWPARAM(kRouted, kCommandFromMenu));
    document->takeRouted = true;
    main.SendMessage(WM_COMMAND, MAKEWPARAM(kRouted, kCommandFromMenu));
    EXPECT_THAT(g_route, ElementsAre("document update", "document update", "document"));

    // Without a document the application takes it.
    g_route.clear();
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
    main.SendMessage(WM_COMMAND, MAKEWPARAM(kRouted, kCommandFromMenu));
    EXPECT_THAT(g_route, ElementsAre("application"));
    main.DestroyWindow();
}

TEST_F(Frames, AWindowTheFrameOwnsUsesTheFramesKeysOnlyWhileTheFrameIsEnabled) {
    CMDIFrameWnd& main = MakeMainFrame();
    ACCEL key{FVIRTKEY, VK_F5, kRouted};
    const HACCEL accelerators = ::CreateAcceleratorTableA(&key, 1);
    main.SetAccelerators(accelerators);
    const HWND owned = ::CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, main.GetSafeHwnd(),
                                         nullptr, nullptr, nullptr);
    MSG press{owned, WM_KEYDOWN, VK_F5, 0x003F0001};
    EXPECT_TRUE(m_app.PreTranslateMessage(press));
    EXPECT_THAT(g_route, ElementsAre("application"));

    // As while a modeless dialog holds the frame in its modal state.
    g_route.clear();
    main.EnableWindow(false);
    EXPECT_FALSE(m_app.PreTranslateMessage(press));
    EXPECT_THAT(g_route, ElementsAre());
    main.EnableWindow(true);
    ::DestroyWindow(owned);
    main.SetAccelerators(nullptr);
    ::DestroyAcceleratorTable(accelerators);
    main.DestroyWindow();
}

// The find and replace dialogs are made by the system, so no object of ours stands for them.
INT_PTR CALLBACK RecordCancel(HWND dialog, UINT id, WPARAM wParam, LPARAM) {
    if (id == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        ::SetWindowLongPtrA(dialog, DWLP_USER, 1);
    return id == WM_INITDIALOG;
}

TEST_F(Frames, AModelessDialogOfTheSystemTakesItsDialogKeysFromTheLoop) {
    CMDIFrameWnd& main = MakeMainFrame();
    DialogTemplateWriter form{DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE,
                              {0, 0, 120, 60},
                              "Find",
                              DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    form.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, {5, 5, 60, 12}, 100, ControlClass::Edit, "");
    form.AddItem(WS_CHILD | WS_VISIBLE | WS_TABSTOP, {70, 5, 40, 14}, IDCANCEL, ControlClass::Button, "Cancel");
    const std::vector<std::uint8_t> bytes = form.Finish();
    const DialogTemplate dialogTemplate{bytes};
    const HWND dialog =
        ::CreateDialogIndirectParamA(nullptr, dialogTemplate.Get(), main.GetSafeHwnd(), &RecordCancel, 0);
    ASSERT_TRUE(dialog);
    const HWND edit = ::GetDlgItem(dialog, 100);

    MSG escape{edit, WM_KEYDOWN, VK_ESCAPE, 0x00010001};
    EXPECT_TRUE(m_app.PreTranslateMessage(escape));
    EXPECT_EQ(::GetWindowLongPtrA(dialog, DWLP_USER), 1) << "Escape reached the dialog as its Cancel";

    // A key of a window that is no dialog goes on as before.
    MSG typed{main.GetSafeHwnd(), WM_KEYDOWN, 'A', 0x001E0001};
    EXPECT_FALSE(m_app.PreTranslateMessage(typed));
    ::DestroyWindow(dialog);
    main.DestroyWindow();
}

/// Keeps where a press on the frame's edge fell, and starts no sizing loop, which would wait for the release.
LRESULT CALLBACK ListenToNonClientPress(HWND window, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR hit) {
    if (id != WM_NCLBUTTONDOWN)
        return ::DefSubclassProc(window, id, wParam, lParam);
    *reinterpret_cast<WPARAM*>(hit) = wParam;
    return 0;
}

TEST_F(Frames, BarsTakeTheirSidesAndTheViewTheRest) {
    auto [docTemplate, document] = OpenSingleFrameDocument();
    ASSERT_TRUE(document);
    CFrameWnd& frame = *document->GetFrames()[0];
    m_app.SetMainWnd(&frame);

    // The bars take their places in the order they were made: the status bar spans the frame, the left bar what
    // the top bar and the status bar leave.
    StripBar top(30);
    StripBar left(40);
    CStatusBar status;
    const CStatusBar::Pane panes[] = {{0, 0}, {kIndicator, 60}};
    ASSERT_TRUE(
        top.Create(frame, (CControlBar::kDefaultStyle & ~kBarSideMask) | static_cast<DWORD>(BarSide::Top), 0xE810));
    ASSERT_TRUE(status.Create(frame, panes));
    ASSERT_TRUE(left.Create(frame, WS_VISIBLE | static_cast<DWORD>(BarSide::Left), 0xE811));
    ::SetWindowPos(frame.GetSafeHwnd(), nullptr, 0, 0, 500, 400, SWP_NOZORDER);
    frame.RecalcLayout();

    const Rect client = frame.GetClientRect();
    const Rect topRect = frame.ScreenToClient(top.GetWindowRect());
    const Rect leftRect = frame.ScreenToClient(left.GetWindowRect());
    const Rect statusRect = frame.ScreenToClient(status.GetWindowRect());
    const Rect viewRect = frame.ScreenToClient(frame.GetActiveView()->GetWindowRect());
    EXPECT_EQ(topRect, (Rect{0, 0, client.right, 30}));
    EXPECT_EQ(leftRect, (Rect{0, 30, 40, statusRect.top}));
    EXPECT_EQ(statusRect.bottom, client.bottom);
    EXPECT_GT(statusRect.Height(), 10);
    EXPECT_EQ(viewRect, (Rect{40, 30, client.right, statusRect.top}));

    // A hidden bar gives its room back. The view that moves is drawn anew: the pixels at its old place may show a
    // bar that has moved there.
    {
        const PlacesAskedFor places{frame.GetActiveView()->GetSafeHwnd()};
        frame.ShowControlBar(left, false);
        EXPECT_TRUE(places.MovedWithoutItsPixels());
    }
    EXPECT_EQ(frame.ScreenToClient(frame.GetActiveView()->GetWindowRect()).left, 0);
    EXPECT_EQ(frame.GetControlBar(0xE810), &top);

    // The idle update sets the indicator from the view's update test; a disabled indicator is empty.
    frame.ShowWindow(SW_SHOW);
    m_app.OnIdle(0);
    EXPECT_EQ(status.GetPaneText(1), "NUM");
    dynamic_cast<TestView*>(frame.GetActiveView())->showIndicator = false;
    m_app.OnIdle(0);
    EXPECT_EQ(status.GetPaneText(1), "");

    // Prompts: a text, and the idle prompt.
    frame.SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>("Opens a file"));
    EXPECT_EQ(status.GetPaneText(0), "Opens a file");
    frame.SetMessageText(0U);
    EXPECT_EQ(status.GetPaneText(0), "Ready");
    test::TakeScreenshot(frame.GetSafeHwnd(), "frame-bars-and-status");

    // A press on the size grip sizes the frame, not the bar that holds the system's status window.
    {
        WPARAM pressed = 0;
        ASSERT_TRUE(
            ::SetWindowSubclass(frame.GetSafeHwnd(), ListenToNonClientPress, 1, reinterpret_cast<DWORD_PTR>(&pressed)));
        const Rect before = status.GetWindowRect();
        const HWND grip = ::GetWindow(status.GetSafeHwnd(), GW_CHILD);
        ASSERT_NE(grip, nullptr);
        RECT gripArea{};
        ::GetWindowRect(grip, &gripArea);
        const POINT corner{gripArea.right - 2, gripArea.bottom - 2};
        ASSERT_EQ(::SendMessageA(grip, WM_NCHITTEST, 0, MAKELPARAM(corner.x, corner.y)), HTBOTTOMRIGHT);
        ::SendMessageA(grip, WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, MAKELPARAM(corner.x, corner.y));
        test::PumpMessages();
        ::RemoveWindowSubclass(frame.GetSafeHwnd(), ListenToNonClientPress, 1);
        EXPECT_EQ(pressed, WPARAM{HTBOTTOMRIGHT});
        EXPECT_EQ(status.GetWindowRect(), before);
    }
    m_app.SetMainWnd(nullptr);
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
}

TEST_F(Frames, APrintPreviewPutsTheBarsMenuAndAcceleratorsAwayAndBack) {
    auto [docTemplate, document] = OpenSingleFrameDocument();
    ASSERT_TRUE(document);
    CFrameWnd& frame = *document->GetFrames()[0];
    StripBar shown(30);
    StripBar hidden(20);
    ASSERT_TRUE(shown.Create(frame, CControlBar::kDefaultStyle, 0xE810));
    ASSERT_TRUE(hidden.Create(frame, CControlBar::kDefaultStyle & ~WS_VISIBLE, 0xE811));
    HMENU menu = ::CreateMenu();
    ::AppendMenuA(menu, MF_STRING, kRouted, "&Routed");
    ::SetMenu(frame.GetSafeHwnd(), menu);
    ACCEL key{FVIRTKEY | FCONTROL, 'R', kRouted};
    HACCEL accelerators = ::CreateAcceleratorTableA(&key, 1);
    frame.SetAccelerators(accelerators);
    ::SetWindowPos(frame.GetSafeHwnd(), nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
    frame.RecalcLayout();
    const auto viewTop = [&] { return frame.ScreenToClient(frame.GetActiveView()->GetWindowRect()).top; };
    EXPECT_EQ(viewTop(), 30);

    CPrintPreviewState state;
    frame.OnSetPreviewMode(true, state);
    EXPECT_FALSE(shown.IsWindowVisible());
    EXPECT_EQ(viewTop(), 0);
    EXPECT_EQ(::GetMenu(frame.GetSafeHwnd()), nullptr);
    EXPECT_EQ(frame.GetAccelerators(), nullptr);

    // Leaving shows what showed before, and only that.
    frame.OnSetPreviewMode(false, state);
    EXPECT_TRUE(shown.IsWindowVisible());
    EXPECT_FALSE(hidden.IsWindowVisible());
    EXPECT_EQ(viewTop(), 30);
    EXPECT_EQ(::GetMenu(frame.GetSafeHwnd()), menu);
    EXPECT_EQ(frame.GetAccelerators(), accelerators);

    // A frame without a menu stays without one.
    ::SetMenu(frame.GetSafeHwnd(), nullptr);
    frame.OnSetPreviewMode(true, state);
    frame.OnSetPreviewMode(false, state);
    EXPECT_EQ(::GetMenu(frame.GetSafeHwnd()), nullptr);
    ::DestroyMenu(menu);
    ::DestroyAcceleratorTable(accelerators);
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
}

TEST_F(Frames, AViewPaintsIntoABufferThatReachesTheWindow) {
    auto [docTemplate, document] = OpenSingleFrameDocument();
    ASSERT_TRUE(document);
    CFrameWnd& frame = *document->GetFrames()[0];
    ::SetWindowPos(frame.GetSafeHwnd(), HWND_TOP, 0, 0, 300, 200, SWP_SHOWWINDOW);
    auto& view = dynamic_cast<TestView&>(*frame.GetActiveView());
    view.Invalidate();
    view.UpdateWindow();
    EXPECT_TRUE(view.paintedIntoMemory);
    const Rect client = view.GetClientRect();
    HDC dc = ::GetDC(view.GetSafeHwnd());
    EXPECT_EQ(::GetPixel(dc, client.Width() / 2, client.Height() / 2), view.colour);
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    // A part of the window alone: the buffer lies where that part is.
    view.colour = RGB(200, 0, 0);
    view.InvalidateRect({10, 10, 20, 20});
    view.UpdateWindow();
    dc = ::GetDC(view.GetSafeHwnd());
    EXPECT_EQ(::GetPixel(dc, 15, 15), RGB(200, 0, 0));
    EXPECT_EQ(::GetPixel(dc, 25, 25), RGB(0, 128, 255));
    ::ReleaseDC(view.GetSafeHwnd(), dc);
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
}

TEST_F(Frames, MenuItemsTakeTheirStatesFromTheRouteWhenTheirMenuOpens) {
    auto [docTemplate, document] = OpenSingleFrameDocument();
    ASSERT_TRUE(document);
    CFrameWnd& frame = *document->GetFrames()[0];
    HMENU popup = ::CreatePopupMenu();
    ::AppendMenuA(popup, MF_STRING, kChecked, "Checked");
    ::AppendMenuA(popup, MF_STRING, kRouted, "Routed");
    ::AppendMenuA(popup, MF_STRING, 299, "Unknown");
    const HBITMAP image = ::CreateBitmap(16, 15, 1, 32, nullptr);
    MENUITEMINFOA withImage{.cbSize = sizeof withImage, .fMask = MIIM_BITMAP, .hbmpItem = image};
    ::SetMenuItemInfoA(popup, kChecked, FALSE, &withImage);
    frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
    // A test that sets the text, the check and the state: the item keeps all three, and its image.
    std::array<char, 32> text{};
    MENUITEMINFOA item{.cbSize = sizeof item,
                       .fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING | MIIM_BITMAP,
                       .dwTypeData = text.data(),
                       .cch = static_cast<UINT>(text.size())};
    ::GetMenuItemInfoA(popup, kChecked, FALSE, &item);
    EXPECT_STREQ(text.data(), "Checked Now");
    EXPECT_TRUE(item.fType & MFT_RADIOCHECK);
    EXPECT_TRUE(item.fState & MFS_CHECKED);
    EXPECT_TRUE(item.fState & MFS_DISABLED);
    EXPECT_EQ(item.hbmpItem, image);
    // The document's test disables it (takeRouted is false); a command that nobody knows is disabled.
    EXPECT_TRUE(::GetMenuState(popup, kRouted, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(popup, 299, MF_BYCOMMAND) & MF_GRAYED);
    ::DestroyMenu(popup);
    ::DeleteObject(image);
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
}

/// Counts the idle updates that reach a window, and has a key to F2 ask for an update of the commands of the frame.
struct KeyAndUpdates {
    CWinApp& app;
    CFrameWnd& frame;
    std::vector<std::string> events;

    static LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto& self = *reinterpret_cast<KeyAndUpdates*>(data);
        if (message == WM_IDLEUPDATECMDUI)
            self.events.emplace_back("update");
        if (message == WM_KEYDOWN && wParam == VK_F2) {
            for (int asked = 0; asked < 2; ++asked) {
                EXPECT_TRUE(self.app.UpdateCommandsOnceKeyIsHandled(self.frame.GetSafeHwnd(),
                                                                    [&self] { self.frame.OnIdleUpdateCmdUI(); }));
            }
            self.events.emplace_back("key handled");
            return 0;
        }
        return ::DefSubclassProc(window, message, wParam, lParam);
    }
};

TEST_F(Frames, AKeysUpdateOfTheCommandsWaitsUntilTheKeyIsHandledAndTakesThePlaceOfTheIdleUpdate) {
    auto [docTemplate, document] = OpenSingleFrameDocument();
    ASSERT_TRUE(document);
    CFrameWnd& frame = *document->GetFrames()[0];
    m_app.SetMainWnd(&frame);
    const HWND view = frame.GetActiveView()->GetSafeHwnd();
    KeyAndUpdates listener{m_app, frame, {}};
    ASSERT_TRUE(::SetWindowSubclass(view, KeyAndUpdates::Listen, 1, reinterpret_cast<DWORD_PTR>(&listener)));
    const auto handle = [&](UINT message, WPARAM wParam) {
        MSG taken{.hwnd = view, .message = message, .wParam = wParam};
        m_app.HandleMessage(taken);
    };
    const auto events = [&] { return std::exchange(listener.events, {}); };

    EXPECT_FALSE(m_app.UpdateCommandsOnceKeyIsHandled(frame.GetSafeHwnd(), [] { ADD_FAILURE(); }))
        << "no key is being handled";
    handle(WM_KEYDOWN, VK_F2);
    EXPECT_THAT(events(), ElementsAre("key handled", "update"));
    m_app.OnIdle(0);
    EXPECT_THAT(events(), ElementsAre()) << "only the key came since its update";
    m_app.OnIdle(0);
    EXPECT_THAT(events(), ElementsAre("update")) << "an idle update is left out once";

    // Another message after the key, or an idle task, may have changed what the commands show.
    handle(WM_KEYDOWN, VK_F2);
    handle(WM_NULL, 0);
    m_app.OnIdle(0);
    EXPECT_THAT(events(), ElementsAre("key handled", "update", "update"));
    handle(WM_KEYDOWN, VK_F2);
    m_app.RunWhenIdle([] {});
    m_app.RunIdleTasks();
    m_app.OnIdle(0);
    EXPECT_THAT(events(), ElementsAre("key handled", "update", "update"));
    // A key without an update of its own leaves the idle update as it was.
    handle(WM_KEYUP, VK_F2);
    m_app.OnIdle(0);
    EXPECT_THAT(events(), ElementsAre("update"));

    ::RemoveWindowSubclass(view, KeyAndUpdates::Listen, 1);
    m_app.SetMainWnd(nullptr);
    ASSERT_TRUE(docTemplate.CloseDocument(*document));
}

TEST_F(Frames, PumpingStopsAtTheQuitAndLeavesItForTheOuterLoop) {
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_OVERLAPPED, {0, 0, 10, 10}, nullptr, 0));
    ::PostQuitMessage(3);
    window.PostMessage(WM_NULL);
    EXPECT_FALSE(m_app.PumpPendingMessages());
    MSG quit{};
    ASSERT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 3U);
    EXPECT_TRUE(m_app.PumpPendingMessages());

    // The outermost loop runs the idle work until it quits, and takes the quit from the queue.
    m_app.quitWhenIdle = true;
    EXPECT_EQ(m_app.Run(), 7);
    EXPECT_GE(m_app.idleCalls, 1);
    EXPECT_FALSE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(Frames, TheMainFrameClosesEveryDocumentAndEndsTheLoop) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    document->SetModifiedFlag();
    TestDocument::refuseToClose = true;
    main.SendMessage(WM_CLOSE);
    EXPECT_TRUE(main.IsWindow());
    EXPECT_EQ(docTemplate.GetDocuments().size(), 1U);
    TestDocument::refuseToClose = false;
    main.SendMessage(WM_CLOSE);
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_EQ(m_app.GetMainWnd(), nullptr);
    EXPECT_EQ(m_app.Run(), 0);
}

}  // namespace
}  // namespace ledgrove
