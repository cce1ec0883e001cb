// Frames with their documents and views: MDI children of one document, their activation, maximized windows and
// captions.
#include <array>

#include <gmock/gmock.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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
using test::kNoResources;
using test::PlacesAskedFor;
using test::TestDocument;
using test::TestView;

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

TEST_F(Frames, AMaximizedChildThatComesForwardAsTheOneOverItClosesShowsOnlyItsOwnPicture) {
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(true)));
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt));
    CMDIChildWnd* behind = main.MDIGetActive();
    ASSERT_TRUE(behind);
    ::SendMessageA(main.GetMDIClient(), WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(behind->GetSafeHwnd()), 0);
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt));
    CMDIChildWnd* over = main.MDIGetActive();
    ASSERT_NE(over, behind);
    ASSERT_TRUE(::IsZoomed(over->GetSafeHwnd()));
    auto* overView = dynamic_cast<TestView*>(over->GetActiveView());
    ASSERT_TRUE(overView);
    overView->colour = RGB(255, 0, 0);
    ::RedrawWindow(main.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test::PumpMessages();

    over->SendMessage(WM_CLOSE);
    test::PumpMessages();
    ASSERT_EQ(main.MDIGetActive(), behind);
    ASSERT_TRUE(::IsZoomed(behind->GetSafeHwnd()));
    const CView* view = behind->GetActiveView();
    ASSERT_TRUE(view);
    const std::vector<std::uint32_t> pixels = test::ClientPixels(view->GetSafeHwnd());
    ASSERT_FALSE(pixels.empty());
    // The canvas keeps 0xRRGGBB: the view's own blue everywhere, none of the closed window's red.
    const auto own = static_cast<std::size_t>(std::ranges::count(pixels, 0x000080FFU));
    EXPECT_EQ(own, pixels.size()) << std::ranges::count(pixels, 0x00FF0000U) << " pixels of the closed window";
    test::TakeScreenshot(main.GetSafeHwnd(), "mdi-maximized-child-forward");
    main.DestroyWindow();
}

TEST_F(Frames, ADocumentsFrameStaysHiddenUntilItsDocumentIsReadAndItsViewUpdated) {
    // What the document asks as it is read (a question, a warning) stands over the frame that was, not over an
    // empty window of the document to come.
    class Watched : public TestDocument {
    public:
        bool OnNewDocument() override {
            const auto* main = dynamic_cast<CMDIFrameWnd*>(CWinApp::Get()->GetMainWnd());
            const HWND client = main ? main->GetMDIClient() : nullptr;
            for (HWND child = client ? ::GetWindow(client, GW_CHILD) : nullptr; child;
                 child = ::GetWindow(child, GW_HWNDNEXT))
                visibleWhileRead = visibleWhileRead || ::IsWindowVisible(child);
            return TestDocument::OnNewDocument();
        }
        bool visibleWhileRead = false;
    };
    CMDIFrameWnd& main = MakeMainFrame();
    CDocTemplate::Factories factories = Factories(true);
    factories.document = [] { return std::make_unique<Watched>(); };
    CDocTemplate& docTemplate = m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, factories));
    auto* document = dynamic_cast<Watched*>(docTemplate.OpenDocumentFile(std::nullopt));
    ASSERT_TRUE(document);
    EXPECT_FALSE(document->visibleWhileRead);
    CMDIChildWnd* frame = main.MDIGetActive();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(::IsWindowVisible(frame->GetSafeHwnd()));
    const LONG style = ::GetWindowLongA(frame->GetSafeHwnd(), GWL_STYLE);
    EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU),
              WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU);

    // Opened without being shown, it stays hidden.
    ASSERT_TRUE(docTemplate.OpenDocumentFile(std::nullopt, false));
    int visible = 0;
    for (HWND child = ::GetWindow(main.GetMDIClient(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        visible += ::IsWindowVisible(child) ? 1 : 0;
    EXPECT_EQ(visible, 1);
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

}  // namespace
}  // namespace ledgrove
