// The frames tests' application, document, view and bar, and the fixture that makes their main frame.
#pragma once

#include <array>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include "platform/framework/application.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/dialog_template.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/frame.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/view.h"

#include "support/windows.h"

namespace ledgrove::test {

/// A resource id that names no menu, string or icon.
constexpr UINT kNoResources = 1;
// The application and the document both handle kRouted, so g_route shows which of them a command
// reached. The view alone handles the other two.
constexpr CommandId kRouted = 200;
constexpr CommandId kIndicator = 201;
constexpr CommandId kChecked = 202;

/// What the route's handlers were called, in order.
inline std::vector<std::string> g_route;

// An application that can end its own loop and that never waits for a user.
class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("", "test.ini") {}

    int idleCalls = 0;
    bool quitWhenIdle = false;

    bool OnCmdMsg(const CommandMessage& message) override {
        static constexpr CommandEntry<TestApp> kCommands[] = {{kRouted, &TestApp::OnRouted}};
        // Its own table comes first; the base class is asked only about what the table does not
        // handle.
        return Dispatch(*this, kCommands, message) || CWinApp::OnCmdMsg(message);
    }
    bool OnIdle(long count) override {
        ++idleCalls;
        // Ends Run with the code 7 at the first idle call. The base class still does its idle work
        // in that call.
        if (quitWhenIdle)
            ::PostQuitMessage(7);
        return CWinApp::OnIdle(count);
    }
    int DoMessageBox(const std::string& prompt, UINT, UINT, const std::string&) override {
        // A real message box would block the test run, so an unexpected one fails the test and
        // answers Cancel.
        ADD_FAILURE() << "a message box: " << prompt;
        return IDCANCEL;
    }

private:
    void OnRouted() { g_route.push_back("application"); }
};

class TestDocument : public CDocument {
public:
    // Static, because the template's factory makes the documents and a test may need the setting
    // without having the object. The values outlive a test, so SetUp resets them.
    static inline int saveQuestions = 0;
    static inline bool refuseToClose = false;

    bool SaveModified() override {
        ++saveQuestions;
        // False refuses the closing, and the document stays open.
        return !refuseToClose;
    }
    bool OnCmdMsg(const CommandMessage& message) override {
        static constexpr CommandEntry<TestDocument> kCommands[] = {
            {kRouted, &TestDocument::OnRouted, &TestDocument::OnUpdateRouted}};
        // Ends here without asking the base class: a command outside the table is reported as not
        // handled, and the route goes on.
        return Dispatch(*this, kCommands, message);
    }
    bool takeRouted = false;

private:
    void OnRouted() { g_route.push_back("document"); }
    void OnUpdateRouted(CCmdUI& ui) {
        g_route.push_back("document update");
        // The update test runs before the command does. With takeRouted false the command is
        // disabled and OnRouted is not called, so g_route gains "document update" alone.
        ui.Enable(takeRouted);
    }
};

class TestView : public CView {
public:
    COLORREF colour = RGB(0, 128, 255);
    bool paintedIntoMemory = false;
    bool showIndicator = true;

    void OnDraw(HDC dc, const Rect& invalid) override {
        // Tells a paint through a memory buffer from one straight to the window.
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
    // Does nothing, as the tests look only at the state that the update test below gives the item.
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
        // 32767 asks for all the length there is, which the frame cuts to the room left. A
        // thickness of 30 gives {32767, 30} when horizontal and {30, 32767} when vertical.
        return horizontal ? Size{32767, m_thickness} : Size{m_thickness, 32767};
    }

private:
    int m_thickness;
};

class Frames : public testing::Test {
protected:
    void SetUp() override {
        // Comes first, before the test makes any window.
        UseOwnDesktop();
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

    /// A document of a new single-frame template, with that template; no document when it could not be opened.
    struct OpenedDocument {
        CDocTemplate& docTemplate;
        // Not owned by this struct, and null after a failure, so callers check it before use.
        CDocument* document;
    };
    OpenedDocument OpenSingleFrameDocument() {
        // The application takes over the template, so the reference stays valid after the return.
        // Each call adds another template.
        CDocTemplate& docTemplate =
            m_app.AddDocTemplate(std::make_unique<CDocTemplate>(kNoResources, Factories(false)));
        return {docTemplate, docTemplate.OpenDocumentFile(std::nullopt)};
    }

    /// The main MDI frame, owned by its window and shown.
    CMDIFrameWnd& MakeMainFrame() {
        auto frame = std::make_unique<CMDIFrameWnd>();
        // Taken before the move below, which leaves the pointer empty.
        CMDIFrameWnd& made = *frame;
        // The window must exist before the frame is handed over to it. EXPECT is used because
        // ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(made.LoadFrame(kNoResources, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        CWnd::HandOverToWindow(std::move(frame));
        m_app.SetMainWnd(&made);
        ::SetWindowPos(made.GetSafeHwnd(), nullptr, 0, 0, 700, 500, SWP_NOZORDER);
        made.ShowWindow(SW_SHOW);
        return made;
    }

    TestApp m_app;
};

/// The places that a window asks for while this lives.
class PlacesAskedFor {
public:
    // The hook procedure gets no pointer to an object, so window and records are static to the
    // thread. Only one of these can therefore be in use on a thread at a time.
    explicit PlacesAskedFor(HWND window)
        : m_hook{::SetWindowsHookExA(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId())} {
        t_window = window;
        t_places.clear();
        t_times.clear();
    }
    ~PlacesAskedFor() { ::UnhookWindowsHookEx(m_hook); }
    // A copy would remove the same hook a second time.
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
            // HWND_TOP is zero, so a request that leaves the order alone may carry it too. It
            // counts only without SWP_NOZORDER.
            if (!(place.flags & SWP_NOZORDER) && top && (place.flags & SWP_NOACTIVATE))
                times.push_back(t_times[index]);
        }
        return times;
    }

    /// Whether it moved and asked that its pixels be drawn anew rather than copied along.
    static bool MovedWithoutItsPixels() {
        // Both must hold for one and the same request: a move, and no copying of the pixels.
        return std::ranges::any_of(t_places, [](const WINDOWPOS& place) {
            return !(place.flags & SWP_NOMOVE) && (place.flags & SWP_NOCOPYBITS);
        });
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // Sent before the window moves, so it holds what was asked for. The structure is copied
        // because the window's procedure may still change it.
        if (code == HC_ACTION && sent.hwnd == t_window && sent.message == WM_WINDOWPOSCHANGING) {
            t_places.push_back(*reinterpret_cast<const WINDOWPOS*>(sent.lParam));
            // Added together with the place, which keeps both lists at the same length and index.
            t_times.push_back(::GetTickCount());
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static inline thread_local HWND t_window = nullptr;
    // These two are defined in frame_fixture.cpp, which a test that uses this class has to be
    // linked with.
    static thread_local std::vector<WINDOWPOS> t_places;
    static thread_local std::vector<DWORD> t_times;
    HHOOK m_hook;
};

}  // namespace ledgrove::test
