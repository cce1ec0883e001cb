// Frames with their bars and views, MDI children of one document, the command route, the idle update, the buffered
// paint, and the message loop's quitting.
#include <array>

#include <gmock/gmock.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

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

using testing::ElementsAre;

/// A resource id that names no menu, string or icon.
constexpr UINT kNoResources = 1;
constexpr CommandId kRouted = 200;
constexpr CommandId kIndicator = 201;
constexpr CommandId kChecked = 202;

std::vector<std::string> g_route;

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("", "test.ini") {}

    int idleCalls = 0;
    bool quitWhenIdle = false;

    bool OnCmdMsg(const CommandMessage& message) override {
        static constexpr CommandEntry<TestApp> kCommands[] = {{kRouted, &TestApp::OnRouted}};
        return Dispatch(*this, kCommands, message) || CWinApp::OnCmdMsg(message);
    }
    bool OnIdle(long count) override {
        ++idleCalls;
        if (quitWhenIdle)
            ::PostQuitMessage(7);
        return CWinApp::OnIdle(count);
    }
    int DoMessageBox(const std::string& prompt, UINT, UINT, const std::string&) override {
        ADD_FAILURE() << "a message box: " << prompt;
        return IDCANCEL;
    }

private:
    void OnRouted() { g_route.push_back("application"); }
};

class TestDocument : public CDocument {
public:
    static inline int saveQuestions = 0;
    static inline bool refuseToClose = false;

    bool SaveModified() override {
        ++saveQuestions;
        return !refuseToClose;
    }
    bool OnCmdMsg(const CommandMessage& message) override {
        static constexpr CommandEntry<TestDocument> kCommands[] = {
            {kRouted, &TestDocument::OnRouted, &TestDocument::OnUpdateRouted}};
        return Dispatch(*this, kCommands, message);
    }
    bool takeRouted = false;

private:
    void OnRouted() { g_route.push_back("document"); }
    void OnUpdateRouted(CCmdUI& ui) {
        g_route.push_back("document update");
        ui.Enable(takeRouted);
    }
};

class TestView : public CView {
public:
    COLORREF colour = RGB(0, 128, 255);
    bool paintedIntoMemory = false;
    bool showIndicator = true;

    void OnDraw(HDC dc, const Rect& invalid) override {
        paintedIntoMemory = ::GetObjectType(dc) == OBJ_MEMDC;
        const RECT area{invalid.left, invalid.top, invalid.right, invalid.bottom};
        const HBRUSH brush = ::CreateSolidBrush(colour);
        ::FillRect(dc, &area, brush);
        ::DeleteObject(brush);
    }
    bool OnCmdMsg(const CommandMessage& message) override {
        static constexpr CommandEntry<TestView> kCommands[] = {
            {kIndicator, nullptr, &TestView::OnUpdateIndicator},
            {kChecked, &TestView::OnChecked, &TestView::OnUpdateChecked},
        };
        return Dispatch(*this, kCommands, message) || CView::OnCmdMsg(message);
    }

private:
    void OnUpdateIndicator(CCmdUI& ui) {
        ui.Enable(showIndicator);
        ui.SetText("NUM");
    }
    void OnChecked() {}
    void OnUpdateChecked(CCmdUI& ui) {
        ui.SetRadio(true);
        ui.Enable(false);
        ui.SetText("Checked Now");
    }
};

/// A bar of fixed height.
class StripBar : public CControlBar {
public:
    explicit StripBar(int thickness) : m_thickness(thickness) {}
    Size CalcFixedLayout(bool, bool horizontal) override {
        return horizontal ? Size{32767, m_thickness} : Size{m_thickness, 32767};
    }

private:
    int m_thickness;
};

class Frames : public testing::Test {
protected:
    void SetUp() override {
        test::UseOwnDesktop();
        g_route.clear();
        TestDocument::saveQuestions = 0;
        TestDocument::refuseToClose = false;
    }

    static CDocTemplate::Factories Factories(bool mdi) {
        return {[] { return std::make_unique<TestDocument>(); },
                [mdi]() -> std::unique_ptr<CFrameWnd> {
                    if (mdi)
                        return std::make_unique<CMDIChildWnd>();
                    return std::make_unique<CFrameWnd>();
                },
                [] { return std::make_unique<TestView>(); }};
    }

    /// The main MDI frame, owned by its window and shown.
    CMDIFrameWnd& MakeMainFrame() {
        auto frame = std::make_unique<CMDIFrameWnd>();
        CMDIFrameWnd& made = *frame;
        EXPECT_TRUE(made.LoadFrame(kNoResources, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        CWnd::HandOverToWindow(std::move(frame));
        m_app.SetMainWnd(&made);
        ::SetWindowPos(made.GetSafeHwnd(), nullptr, 0, 0, 700, 500, SWP_NOZORDER);
        made.ShowWindow(SW_SHOW);
        return made;
    }

    TestApp m_app;
};

std::string TitleOf(CWnd& window) {
    return window.GetWindowText();
}

/// A child frame whose memory, once it is deleted, is kept and filled with a live window's handle: whatever reads
/// the deleted frame finds a window and a broken object.
class PoisonedChild final : public CMDIChildWnd {
public:
    static void operator delete(void* memory, std::size_t size) {
        auto* words = static_cast<HWND*>(memory);
        std::fill(words, words + size / sizeof(HWND), poison);
        kept.push_back(memory);
    }
    static inline HWND poison = nullptr;
    static inline std::vector<void*> kept;
};

TEST_F(Frames, ClosingADocumentsLastFrameAsksNothingMoreOfTheFrameThatItDestroyed) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate::Factories factories = Factories(true);
    factories.frame = [] { return std::make_unique<PoisonedChild>(); };
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, factories));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    PoisonedChild::poison = main.GetSafeHwnd();
    const HWND child = document->GetFrames()[0]->GetSafeHwnd();

    ::SendMessageA(child, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(child));
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_TRUE(main.IsWindow());
    main.DestroyWindow();
    for (void* memory : std::exchange(PoisonedChild::kept, {}))
        ::operator delete(memory);
}

/// The places that a window asks for while this lives.
class PlacesAskedFor {
public:
    explicit PlacesAskedFor(HWND window)
        : m_hook{::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId())} {
        t_window = window;
        t_places.clear();
        t_times.clear();
    }
    ~PlacesAskedFor() { ::UnhookWindowsHookEx(m_hook); }
    PlacesAskedFor(const PlacesAskedFor&) = delete;
    PlacesAskedFor& operator=(const PlacesAskedFor&) = delete;

    /// Whether it asked to go to the top of the windows without being activated.
    static bool WentToTheTop() { return !TimesItWentToTheTop().empty(); }
    /// When it asked so, in the system's milliseconds.
    static std::vector<DWORD> TimesItWentToTheTop() {
        std::vector<DWORD> times;
        for (std::size_t index = 0; index < t_places.size(); ++index) {
            const WINDOWPOS& place = t_places[index];
            const bool top = place.hwndInsertAfter == HWND_TOP || place.hwndInsertAfter == HWND_NOTOPMOST;
            if (!(place.flags & SWP_NOZORDER) && top && (place.flags & SWP_NOACTIVATE))
                times.push_back(t_times[index]);
        }
        return times;
    }

    /// Whether it moved and asked that its pixels be drawn anew rather than copied along.
    static bool MovedWithoutItsPixels() {
        return std::ranges::any_of(t_places, [](const WINDOWPOS& place) {
            return !(place.flags & SWP_NOMOVE) && (place.flags & SWP_NOCOPYBITS);
        });
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent.hwnd == t_window && sent.message == WM_WINDOWPOSCHANGING) {
            t_places.push_back(*reinterpret_cast<const WINDOWPOS*>(sent.lParam));
            t_times.push_back(::GetTickCount());
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline thread_local HWND t_window = nullptr;
    static inline thread_local std::vector<WINDOWPOS> t_places;
    static inline thread_local std::vector<DWORD> t_times;
    HHOOK m_hook;
};

/// Runs the thread's messages until the condition holds, for at most five seconds; answers whether it came to hold.
bool PumpUntil(const std::function<bool()>& condition) {
    for (const DWORD start = ::GetTickCount(); !condition(); test::PumpMessages()) {
        if (::GetTickCount() - start > 5000)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return true;
}

/// Whether a top-level window comes before another in the order of the windows.
bool IsAbove(HWND upper, HWND lower) {
    for (HWND window = ::GetWindow(lower, GW_HWNDFIRST); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper || window == lower)
            return window == upper;
    }
    return false;
}

TEST_F(Frames, AnActivatedFramePutsTheWindowsItOwnsBackAboveItself) {
    CMDIFrameWnd& main = MakeMainFrame();
    CWnd sheet;
    ASSERT_TRUE(sheet.CreateEx(0, "Static", "Sheet", WS_POPUP | WS_CAPTION | WS_VISIBLE, {100, 100, 300, 250},
                               main.GetSafeHwnd(), 0));
    ::SetActiveWindow(sheet.GetSafeHwnd());
    test::PumpMessages();
    // Some window systems raise a frame alone at a click in it, and what it owns would fall behind it.
    ::SetActiveWindow(main.GetSafeHwnd());
    const PlacesAskedFor places{sheet.GetSafeHwnd()};
    test::PumpMessages();
    EXPECT_TRUE(places.WentToTheTop());
    EXPECT_EQ(::GetActiveWindow(), main.GetSafeHwnd()) << "the frame keeps the activation";
    // This window system may raise the activated frame once more after that; the frame's second look settles it.
    EXPECT_TRUE(PumpUntil([&] { return IsAbove(sheet.GetSafeHwnd(), main.GetSafeHwnd()); }));
    // A frame put at the top while active, as one is shown after the bars that floated in the last run.
    const PlacesAskedFor again{sheet.GetSafeHwnd()};
    ::SetWindowPos(main.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    test::PumpMessages();
    EXPECT_TRUE(again.WentToTheTop());
    for (const HWND window : {sheet.GetSafeHwnd(), main.GetSafeHwnd()})
        EXPECT_EQ(::GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST, 0) << "not left topmost";
    EXPECT_TRUE(PumpUntil([&] { return IsAbove(sheet.GetSafeHwnd(), main.GetSafeHwnd()); }));
    // And once more a moment later, for a window system that raises the frame again from events of its own. On a busy
    // machine that moment may have come while the messages above were handled.
    constexpr DWORD kMoment = 150;
    EXPECT_TRUE(PumpUntil([&] {
        const std::vector<DWORD> times = again.TimesItWentToTheTop();
        return times.size() >= 2 && times.back() - times.front() >= kMoment;
    }));
    sheet.DestroyWindow();
    main.DestroyWindow();
}

TEST_F(Frames, AnMdiDocumentWithTwoFramesNumbersThemAndClosesWithTheLast) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));

    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), "Untitled");
    ASSERT_EQ(document->GetFrames().size(), 1U);
    auto& first = dynamic_cast<CMDIChildWnd&>(*document->GetFrames()[0]);
    EXPECT_EQ(TitleOf(first), "Untitled");
    EXPECT_EQ(main.MDIGetActive(), &first);

    CFrameWnd* second = docTemplate.CreateNewFrame(*document, &first);
    ASSERT_TRUE(second);
    docTemplate.InitialUpdateFrame(*second, *document);
    EXPECT_EQ(TitleOf(first), "Untitled:1");
    EXPECT_EQ(TitleOf(*second), "Untitled:2");
    EXPECT_EQ(main.MDIGetActive(), second);
    EXPECT_EQ(main.GetActiveDocument(), document);
    document->SetTitle("Plan");
    EXPECT_EQ(TitleOf(first), "Plan:1");

    main.MDIActivate(first);
    EXPECT_EQ(main.MDIGetActive(), &first);

    // Cascaded, the windows step down and right; tiled, they share the client without overlapping.
    main.MDICascade();
    const Rect firstCascaded = main.ScreenToClient(first.GetWindowRect());
    const Rect secondCascaded = main.ScreenToClient(second->GetWindowRect());
    EXPECT_NE(firstCascaded.TopLeft(), secondCascaded.TopLeft());
    main.MDITile(false);
    const Rect firstTiled = first.GetWindowRect();
    const Rect secondTiled = second->GetWindowRect();
    EXPECT_FALSE(firstTiled.Intersection(secondTiled).Width() > 0 && firstTiled.Intersection(secondTiled).Height() > 0);
    EXPECT_EQ(firstTiled.Width(), secondTiled.Width());
    test::TakeScreenshot(main.GetSafeHwnd(), "mdi-two-frames-tiled");

    // Maximized, a child lends the main frame its title and its caption buttons move into the menu bar.
    HMENU bar = ::CreateMenu();
    HMENU windowMenu = ::CreatePopupMenu();
    ::AppendMenuA(windowMenu, MF_STRING, 0xE130, "&New Window");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), "&File");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(windowMenu), "&Window");
    ::SetMenu(main.GetSafeHwnd(), bar);
    main.SetWindowMenu(windowMenu);
    main.SetWindowText("Planner");
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first.GetSafeHwnd()), 0);
    test::PumpMessages();
    test::TakeScreenshot(main.GetSafeHwnd(), "mdi-maximized-child");
    ::SendMessageA(main.GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(first.GetSafeHwnd()), 0);

    // Closing one frame asks nothing; the other loses its number.
    second->SendMessage(WM_CLOSE);
    EXPECT_EQ(TestDocument::saveQuestions, 0);
    ASSERT_EQ(document->GetFrames().size(), 1U);
    EXPECT_EQ(TitleOf(first), "Plan");

    // The last frame asks to save; a refusal keeps everything, else the document goes with its frame.
    TestDocument::refuseToClose = true;
    first.SendMessage(WM_CLOSE);
    EXPECT_EQ(TestDocument::saveQuestions, 1);
    EXPECT_EQ(docTemplate.GetDocuments().size(), 1U);
    TestDocument::refuseToClose = false;
    first.SendMessage(WM_CLOSE);
    EXPECT_EQ(TestDocument::saveQuestions, 2);
    EXPECT_TRUE(docTemplate.GetDocuments().empty());
    EXPECT_TRUE(CWinApp::GetDocuments().empty());
    EXPECT_EQ(main.MDIGetActive(), nullptr);
    main.DestroyWindow();
}

TEST_F(Frames, ACommandUpdateKeepsTheActiveChildAndTheParentFrameUntilEitherChanges) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    auto& first = dynamic_cast<CMDIChildWnd&>(*document->GetFrames()[0]);
    CFrameWnd* second = docTemplate.CreateNewFrame(*document, &first);
    ASSERT_TRUE(second);
    docTemplate.InitialUpdateFrame(*second, *document);
    CView* view = second->GetActiveView();
    ASSERT_TRUE(view);
    EXPECT_EQ(CommandUpdateNumber(), 0U);
    {
        const CommandUpdateScope update;
        const std::uint64_t number = CommandUpdateNumber();
        EXPECT_NE(number, 0U);
        EXPECT_EQ(main.MDIGetActive(), second);
        EXPECT_EQ(view->GetParentFrame(), second);
        // The system's client activates another child, as a click on it does.
        ::SendMessageA(main.GetMDIClient(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(first.GetSafeHwnd()), 0);
        EXPECT_EQ(main.MDIGetActive(), &first);
        {
            const CommandUpdateScope inner;
            EXPECT_EQ(CommandUpdateNumber(), number);
        }
        EXPECT_EQ(CommandUpdateNumber(), number);
        // A window made meanwhile ends what was kept.
        HWND made = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, main.GetSafeHwnd(), nullptr,
                                      ::GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(made);
        EXPECT_NE(CommandUpdateNumber(), number);
        ::DestroyWindow(made);
        // So does a window moved under another parent.
        EXPECT_EQ(view->GetParentFrame(), second);
        SetParentWindow(view->GetSafeHwnd(), first.GetSafeHwnd());
        EXPECT_EQ(view->GetParentFrame(), &first);
        SetParentWindow(view->GetSafeHwnd(), second->GetSafeHwnd());
    }
    EXPECT_EQ(CommandUpdateNumber(), 0U);
    EXPECT_EQ(view->GetParentFrame(), second);
}

TEST_F(Frames, ADocumentOpenedWhileTheActiveFrameIsMaximizedComesUpMaximized) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    CDocument* first = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(first);
    CMDIChildWnd* firstFrame = main.MDIGetActive();
    ASSERT_TRUE(firstFrame);
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(firstFrame->GetSafeHwnd()), 0);
    ASSERT_TRUE(::IsZoomed(firstFrame->GetSafeHwnd()));

    CDocument* second = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(second);
    CMDIChildWnd* secondFrame = main.MDIGetActive();
    ASSERT_NE(secondFrame, firstFrame);
    BOOL maximized = FALSE;
    ::SendMessageA(main.GetMDIClient(), WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized));
    EXPECT_TRUE(maximized);
    EXPECT_TRUE(::IsZoomed(secondFrame->GetSafeHwnd()));

    // Restored, the next one comes up restored too.
    ::SendMessageA(main.GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(secondFrame->GetSafeHwnd()), 0);
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt));
    EXPECT_FALSE(::IsZoomed(main.MDIGetActive()->GetSafeHwnd()));
    main.DestroyWindow();
}

TEST_F(Frames, CtrlTabKeepsTheOnlyMaximizedDocumentWindowAsItIsAndGoesOnToAnotherOne) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt));
    CMDIChildWnd* first = main.MDIGetActive();
    ASSERT_TRUE(first);
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(first->GetSafeHwnd()), 0);
    ::SetForegroundWindow(main.GetSafeHwnd());
    first->GetActiveView()->SetFocus();
    test::PumpMessages();

    // The system's keys, as the person presses them: alone, the window stays maximized and active.
    for (const WORD next : {WORD{VK_TAB}, WORD{VK_F6}}) {
        test::PressKeys({VK_CONTROL, next});
        EXPECT_EQ(main.MDIGetActive(), first) << next;
        EXPECT_TRUE(::IsZoomed(first->GetSafeHwnd())) << next;
    }

    // Beside a second window they go to the other one, which comes up maximized.
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt));
    CMDIChildWnd* second = main.MDIGetActive();
    ASSERT_NE(second, first);
    second->GetActiveView()->SetFocus();
    test::PressKeys({VK_CONTROL, VK_TAB});
    EXPECT_EQ(main.MDIGetActive(), first);
    EXPECT_TRUE(::IsZoomed(first->GetSafeHwnd()));
    main.DestroyWindow();
}

/// Counts the captions set on one window of this thread while it lives, through a hook on its window calls.
class CaptionCount {
public:
    explicit CaptionCount(HWND window)
        : m_hook(::SetWindowsHookExA(WH_CALLWNDPROC, &OnCall, nullptr, ::GetCurrentThreadId())) {
        t_watched = window;
        t_count = 0;
    }
    CaptionCount(const CaptionCount&) = delete;
    CaptionCount& operator=(const CaptionCount&) = delete;
    ~CaptionCount() { ::UnhookWindowsHookEx(m_hook); }

    int Get() const { return t_count; }

private:
    static LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && sent.hwnd == t_watched && sent.message == WM_SETTEXT)
            ++t_count;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline thread_local HWND t_watched = nullptr;
    static inline thread_local int t_count = 0;
    HHOOK m_hook;
};

TEST_F(Frames, TheMainFrameSetsItsCaptionOnlyWhenItsTitleChanges) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    const CaptionCount captions{main.GetSafeHwnd()};
    main.OnUpdateFrameTitle(true);
    const int first = captions.Get();
    main.OnUpdateFrameTitle(true);
    main.OnUpdateFrameTitle(true);
    EXPECT_EQ(captions.Get(), first);
    document->SetTitle("Plan");
    main.OnUpdateFrameTitle(true);
    main.OnUpdateFrameTitle(true);
    EXPECT_EQ(captions.Get(), first + 1);
    EXPECT_EQ(main.GetWindowText(), "Plan");
    main.DestroyWindow();
}

/// A main frame with the application's name for its title.
class NamedMainFrame final : public CMDIFrameWnd {
public:
    bool LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) override {
        const bool loaded = CMDIFrameWnd::LoadFrame(resourceId, style, parent, context);
        m_title = "Planner";
        return loaded;
    }
};

TEST_F(Frames, WhileAChildIsMaximizedTheMainCaptionNamesItsDocumentOnlyInTheChildsPart) {
    auto owned = std::make_unique<NamedMainFrame>();
    CMDIFrameWnd& main = *owned;
    ASSERT_TRUE(main.LoadFrame(kNoResources, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    CWnd::HandOverToWindow(std::move(owned));
    m_app.SetMainWnd(&main);
    ::SetWindowPos(main.GetSafeHwnd(), nullptr, 0, 0, 700, 500, SWP_NOZORDER);
    main.ShowWindow(SW_SHOW);
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
    ASSERT_TRUE(document);
    document->SetTitle("Plan");
    CMDIChildWnd* child = main.MDIGetActive();
    ASSERT_TRUE(child);
    child->OnUpdateFrameTitle(true);
    main.OnUpdateFrameTitle(true);
    EXPECT_EQ(main.GetWindowText(), "Plan - Planner");

    // The system adds the child's caption in brackets; the frame's own part is the program's name alone, and it is
    // set once, not at every update.
    const CaptionCount captions{main.GetSafeHwnd()};
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
    test::PumpMessages();
    const std::string maximized = main.GetWindowText();
    EXPECT_TRUE(maximized.starts_with("Planner")) << maximized;
    EXPECT_EQ(maximized.find("Plan - Planner"), std::string::npos) << maximized;
    EXPECT_NE(maximized.find("[Plan]"), std::string::npos) << maximized;
    const int set = captions.Get();
    main.OnUpdateFrameTitle(true);
    main.OnUpdateFrameTitle(true);
    EXPECT_EQ(captions.Get(), set);
    test::TakeScreenshot(main.GetSafeHwnd(), "mdi-maximized-caption");

    // Restored, the document is named in the main caption again.
    ::SendMessageA(main.GetMDIClient(), WM_MDIRESTORE, reinterpret_cast<WPARAM>(child->GetSafeHwnd()), 0);
    test::PumpMessages();
    EXPECT_EQ(main.GetWindowText(), "Plan - Planner");
    main.DestroyWindow();
}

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
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(false)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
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
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(false)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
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
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(false)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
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
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(false)));
    CDocument* document = docTemplate.OpenDocumentFile(std::nullopt);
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
