// Windows and their tables: dispatch in order with the base class after, reflection to controls, subclassing, the
// command's update test before its execution, and exceptions that stop at the window procedure.
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/base/exceptions.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "support/dialog_boxes.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

/// A base window that records what reaches it.
class BaseWindow : public CWnd {
public:
    // The derived class writes to the same list, so the order of the entries shows the order in
    // which the handlers ran.
    std::vector<std::string> heard;

    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<BaseWindow> kMessages[] = {
            On<WM_LBUTTONDOWN, &BaseWindow::OnLButtonDown>(),
            On<WM_KEYDOWN, &BaseWindow::OnKeyDown>(),
            OnRange<WM_USER, WM_USER + 9, &BaseWindow::OnUserRange>(),
        };
        // Dispatch returns true once a handler has taken the message, and the base class is asked
        // only when it returns false. Turning the two sides round would let the base answer first.
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

protected:
    // This handler gets the message already unpacked into a point and the state of the keys. Other
    // entries take the raw Message, the two parameters or nothing at all, and the table accepts
    // each of these forms.
    void OnLButtonDown(const MouseEvent& mouse) {
        heard.push_back("base down " + std::to_string(mouse.point.x) + "," + std::to_string(mouse.point.y) +
                        (mouse.IsShiftDown() ? " shift" : ""));
    }
    void OnKeyDown(const KeyEvent& key) { heard.push_back("base key " + std::to_string(key.key)); }
    LRESULT OnUserRange(WPARAM wParam, LPARAM) {
        // The handler serves ten messages but receives only their parameters, so it asks the
        // window class which one is being handled. WM_USER + 3 is recorded as "base user 3".
        heard.push_back("base user " + std::to_string(CWnd::GetCurrentMessage().message - WM_USER));
        return static_cast<LRESULT>(wParam * 2);
    }
};

// The table stores the address of this variable and not its value, so it can be a constant
// although the id is known only at run time. Zero means that nothing is registered yet.
UINT g_registeredPing = 0;

/// Its own table comes first; a handler may decline and let the base have the message.
class DerivedWindow : public BaseWindow {
public:
    // Decides what OnKeyDown returns, and with it whether BaseWindow hears the key as well.
    bool declineKeys = true;

    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<DerivedWindow> kMessages[] = {
            On<WM_LBUTTONDOWN, &DerivedWindow::OnLButtonDown>(),
            On<WM_KEYDOWN, &DerivedWindow::OnKeyDown>(),
            OnRegistered<&g_registeredPing, &DerivedWindow::OnPing>(),
            On<WM_USER + 20, &DerivedWindow::OnThrow>(),
        };
        return Dispatch(*this, kMessages, message) || BaseWindow::OnWndMsg(message);
    }

private:
    // A handler without a result counts as having taken the message, so "base down" is not
    // recorded after it.
    void OnLButtonDown() { heard.push_back("derived down"); }
    // A handler that returns bool decides for itself: true ends the dispatch, false lets the
    // search go on in the base class. While keys are declined, 'Q' is recorded as "derived key 81"
    // and then "base key 81".
    bool OnKeyDown(Message& message) {
        heard.push_back("derived key " + std::to_string(message.wParam));
        return !declineKeys;
    }
    // The default window procedure would answer 0, so 42 proves that this entry was matched.
    LRESULT OnPing(WPARAM, LPARAM) { return 42; }
    void OnThrow() { throw CFileException(CFileException::Cause::AccessDenied); }
};

class Windows : public testing::Test {
protected:
    void SetUp() override { test::UseOwnDesktop(); }

    // With a parent the window is a visible child, without one a top-level window that stays
    // hidden until it is shown. A failure is recorded by EXPECT_TRUE, since ASSERT_TRUE cannot be
    // used in a function that returns a value, and the handle is then null.
    static HWND MakeWindow(CWnd& window, HWND parent = nullptr) {
        const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_OVERLAPPEDWINDOW;
        EXPECT_TRUE(window.CreateEx(0, CWnd::RegisterWindowClass(0), "window", style, {0, 0, 300, 200}, parent, 0));
        return window.GetSafeHwnd();
    }
};

TEST_F(Windows, TablesAreScannedInOrderAndTheBaseHearsWhatTheDerivedDeclines) {
    test::FakeInput input;
    DerivedWindow window;
    const HWND handle = MakeWindow(window);
    EXPECT_EQ(CWnd::FromHandle(handle), &window);

    test::SendMouse(handle, WM_LBUTTONDOWN, {5, 7});
    test::SendKey(handle, 'Q');
    // From here 'R' stops at the derived handler, so there is no "base key 82" in the list.
    window.declineKeys = false;
    test::SendKey(handle, 'R');
    // The derived table has no entry for WM_USER + 3, so the base's range takes it and returns 21
    // * 2 = 42.
    EXPECT_EQ(window.SendMessage(WM_USER + 3, 21), 42);
    EXPECT_THAT(window.heard,
                ElementsAre("derived down", "derived key 81", "base key 81", "derived key 82", "base user 3"));

    // Without a derived entry the base takes the mouse, with the keys that the fake input holds.
    BaseWindow base;
    const HWND baseHandle = MakeWindow(base);
    input.Press(VK_SHIFT);
    // The negative x checks the sign: coordinates travel as 16-bit halves of lParam, and read
    // without a sign -3 would come out as 65533.
    test::SendMouse(baseHandle, WM_LBUTTONDOWN, {-3, 9});
    EXPECT_THAT(base.heard, ElementsAre("base down -3,9 shift"));

    // The object outlives its window here. Both directions of the link have to be cut, the
    // handle's way to the object and the object's stored handle.
    window.DestroyWindow();
    EXPECT_EQ(CWnd::FromHandle(handle), nullptr);
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
}

TEST_F(Windows, RegisteredMessagesAreMatchedByTheirRunTimeId) {
    DerivedWindow window;
    MakeWindow(window);
    // Before registration no entry takes the id 0.
    EXPECT_EQ(window.SendMessage(0), 0);
    // The table itself does not change. The same entry starts to match because the variable that
    // it points to now holds an id.
    g_registeredPing = ::RegisterWindowMessageA("LedgroveTestPing");
    EXPECT_EQ(window.SendMessage(g_registeredPing), 42);
}

/// A button that draws itself and takes its own clicks.
class SelfDrawnButton : public CWnd {
public:
    int drawn = 0;
    int clicks = 0;
    bool takeClicks = true;

    // A control sends WM_DRAWITEM and WM_COMMAND to its parent. They are handed back to the
    // control's object under ids of their own, so they cannot be mistaken for messages sent to the
    // control itself.
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<SelfDrawnButton> kMessages[] = {
            On<Reflected(WM_DRAWITEM), &SelfDrawnButton::OnDrawItem>(),
            On<Reflected(WM_COMMAND), &SelfDrawnButton::OnClicked>(),
        };
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

private:
    // TRUE is the answer that WM_DRAWITEM expects from whoever drew the item.
    LRESULT OnDrawItem(WPARAM, LPARAM item) {
        EXPECT_EQ(reinterpret_cast<const DRAWITEMSTRUCT*>(item)->hwndItem, m_hWnd);
        ++drawn;
        return TRUE;
    }
    // The notification code is in the high word of wParam. Returning false, for another code or
    // when clicks are not taken, leaves the message to the parent's own handlers.
    bool OnClicked(Message& message) {
        if (HIWORD(message.wParam) != BN_CLICKED || !takeClicks)
            return false;
        ++clicks;
        return true;
    }
};

/// A parent that counts what reaches its own handlers after reflection.
class Parent : public CWnd {
public:
    int clicksHeard = 0;
    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<Parent> kMessages[] = {On<WM_COMMAND, &Parent::OnCommandMessage>()};
        return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
    }

private:
    // Counts only the button with the id 7 and returns false, so that counting does not use the
    // message up.
    bool OnCommandMessage(Message& message) {
        if (LOWORD(message.wParam) == 7)
            ++clicksHeard;
        return false;
    }
};

TEST_F(Windows, AControlHearsItsNotificationsBeforeItsParent) {
    Parent parent;
    const HWND parentHandle = MakeWindow(parent);
    // MakeWindow creates a top-level window hidden, and a child of a hidden window is not painted,
    // so without this the drawing test below would see nothing.
    parent.ShowWindow(SW_SHOW);
    // A system button, taken over once it exists.
    const HWND button = ::CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 80, 24,
                                          parentHandle, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    SelfDrawnButton control;
    // The button is found by the id 7, which was passed in the menu argument when it was created.
    ASSERT_TRUE(control.SubclassDlgItem(7, parent));
    EXPECT_EQ(control.GetSafeHwnd(), button);
    EXPECT_FALSE(control.SubclassWindow(button)) << "a window has one object";

    // Invalidate marks the button as needing paint, and UpdateWindow has it painted before
    // returning. How often it was painted by then is not fixed, hence "at least once".
    control.Invalidate();
    control.UpdateWindow();
    EXPECT_GE(control.drawn, 1);

    // BM_CLICK makes the button act as if clicked and notify its parent. The control takes the
    // reflected notification, so the parent counts nothing.
    control.SendMessage(BM_CLICK);
    EXPECT_EQ(control.clicks, 1);
    EXPECT_EQ(parent.clicksHeard, 0);
    control.takeClicks = false;
    control.SendMessage(BM_CLICK);
    // The control now declines, so the same notification goes on to the parent, while `clicks`
    // stays at 1.
    EXPECT_EQ(parent.clicksHeard, 1);

    // Given back, the button is the system's again and its notifications go to the parent.
    EXPECT_EQ(control.UnsubclassWindow(), button);
    EXPECT_EQ(CWnd::FromHandle(button), nullptr);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    EXPECT_EQ(parent.clicksHeard, 2);
    EXPECT_EQ(control.clicks, 1);
}

/// An edit control made by CreateEx: the object hears its very first messages.
class RecordingEdit : public CWnd {
public:
    std::vector<UINT> first;
    bool OnWndMsg(Message& message) override {
        // Two ids are enough to see how early the object is attached, and the list does not grow
        // with later messages.
        if (first.size() < 2)
            first.push_back(message.id);
        return CWnd::OnWndMsg(message);
    }
};

TEST_F(Windows, CreateExSubclassesASystemClassBeforeItsFirstMessage) {
    CWnd parent;
    MakeWindow(parent);
    RecordingEdit edit;
    ASSERT_TRUE(edit.CreateEx(0, "Edit", "text", WS_CHILD | WS_VISIBLE, {0, 0, 100, 20}, parent.GetSafeHwnd(), 3));
    ASSERT_FALSE(edit.first.empty());
    // Depending on the window, WM_GETMINMAXINFO may be sent ahead of WM_NCCREATE. Either of them
    // in first place shows that the object was attached before creation had gone any further.
    EXPECT_TRUE(edit.first.front() == WM_NCCREATE || edit.first.front() == WM_GETMINMAXINFO) << edit.first.front();
    // The system's procedure still does the work.
    edit.SetWindowText("changed");
    // The text is set and read back through messages that the object passes on, so this fails if
    // they do not arrive at the edit control's own procedure.
    EXPECT_EQ(edit.GetWindowText(), "changed");
}

/// Commands: the table with an update test, and a log of what ran.
class CommandWindow : public CWnd {
public:
    static constexpr CommandId kOpen = 100;
    static constexpr CommandId kGuarded = 101;
    bool allowed = false;
    std::vector<std::string> log;

    bool OnCmdMsg(const CommandMessage& message) override {
        // The third member of an entry is its update test. kOpen has none and runs without being
        // asked about.
        static constexpr CommandEntry<CommandWindow> kCommands[] = {
            {kOpen, &CommandWindow::OnOpen},
            {kGuarded, &CommandWindow::OnGuarded, &CommandWindow::OnUpdateGuarded},
        };
        return Dispatch(*this, kCommands, message);
    }

private:
    void OnOpen() { log.push_back("open"); }
    void OnGuarded() { log.push_back("guarded"); }
    // The handler only sets the state. Whoever dispatches the command reads it afterwards and
    // leaves out OnGuarded when Enable was given false.
    void OnUpdateGuarded(CCmdUI& ui) {
        log.push_back("update");
        ui.Enable(allowed);
    }
};

TEST_F(Windows, EveryWayOfSendingACommandRunsItsUpdateTestFirst) {
    CommandWindow window;
    MakeWindow(window);
    struct Sender {
        const char* name;
        // Goes into the high word of WM_COMMAND's wParam, where the source of the command is told.
        WPARAM code;
    };
    for (const Sender sender : {Sender{"menu", kCommandFromMenu}, Sender{"accelerator", kCommandFromAccelerator}}) {
        SCOPED_TRACE(sender.name);
        window.log.clear();
        window.allowed = false;
        window.SendMessage(WM_COMMAND, MAKEWPARAM(CommandWindow::kGuarded, sender.code));
        window.allowed = true;
        window.SendMessage(WM_COMMAND, MAKEWPARAM(CommandWindow::kGuarded, sender.code));
        window.SendMessage(WM_COMMAND, MAKEWPARAM(CommandWindow::kOpen, sender.code));
        // The refused command leaves one "update", the allowed one "update" and "guarded", and the
        // command without a test only "open".
        EXPECT_THAT(window.log, ElementsAre("update", "update", "guarded", "open"));
    }
    // A button's click carries the command too, under the same rule.
    window.log.clear();
    window.allowed = false;
    const HWND button = ::CreateWindowExA(0, "Button", "Go", WS_CHILD, 0, 0, 10, 10, window.GetSafeHwnd(),
                                          reinterpret_cast<HMENU>(CommandWindow::kGuarded), nullptr, nullptr);
    ::SendMessageA(button, BM_CLICK, 0, 0);
    // `allowed` is false again, so the click gets as far as the update test and no "guarded"
    // follows.
    EXPECT_THAT(window.log, ElementsAre("update"));
}

/// Counts the message boxes that the application is asked to show.
class BoxCountingApp : public CWinApp {
public:
    BoxCountingApp() : CWinApp("", "test.ini") {}
    std::vector<std::string> boxes;
    // Overridden so that no real box opens, which would wait for a user and hold up the test. The
    // prompt is kept and the answer is OK.
    int DoMessageBox(const std::string& prompt, UINT, UINT, const std::string&) override {
        boxes.push_back(prompt);
        return IDOK;
    }
};

TEST_F(Windows, AnExceptionStopsAtTheWindowProcedureAndIsReportedThroughTheApplication) {
    // Nothing connects this object to the window. The application only has to exist when the
    // exception is caught, so it is made first.
    BoxCountingApp application;
    DerivedWindow window;
    MakeWindow(window);
    // The exception must not come out of SendMessage. The sender gets 0, the report goes to the
    // application and the window stays alive.
    EXPECT_EQ(window.SendMessage(WM_USER + 20), 0);
    ASSERT_EQ(application.boxes.size(), 1U);
    EXPECT_FALSE(application.boxes.front().empty());
    EXPECT_TRUE(window.IsWindow());
}

/// A window that owns itself: frames and views live as long as their windows.
class SelfOwned : public CWnd {
public:
    // The destructor writes through this reference, so the flag has to outlive the object.
    explicit SelfOwned(bool& deleted) : m_deleted(deleted) {}
    ~SelfOwned() override { m_deleted = true; }

private:
    bool& m_deleted;
};

TEST_F(Windows, AWindowHandedOverIsDeletedAfterItsLastMessage) {
    bool deleted = false;
    auto window = std::make_unique<SelfOwned>(deleted);
    const HWND handle = MakeWindow(*window);
    // After this call the window decides how long the object lives, and the local pointer is
    // empty. The window has to exist already, since its end is what deletes the object.
    CWnd::HandOverToWindow(std::move(window));
    EXPECT_FALSE(deleted);
    ::DestroyWindow(handle);
    // DestroyWindow sends its last messages before it returns, so the object is gone by this line
    // without a message loop.
    EXPECT_TRUE(deleted);
}

/// Notes its handle in a shared list when it hears kPing.
class Listening : public CWnd {
public:
    static constexpr UINT kPing = WM_USER + 30;
    explicit Listening(std::vector<HWND>& heard) : m_heard{heard} {}

    // The ping stops here and is not passed to CWnd. All five windows of the test write to one
    // shared list, which therefore also keeps the order in which they were reached.
    bool OnWndMsg(Message& message) override {
        if (message.id != kPing)
            return CWnd::OnWndMsg(message);
        m_heard.push_back(m_hWnd);
        return true;
    }

private:
    std::vector<HWND>& m_heard;
};

TEST_F(Windows, AMessageToTheDescendantsFollowsWindowsMadeDestroyedAndMoved) {
    using testing::UnorderedElementsAre;
    std::vector<HWND> heard;
    CWnd top;
    CWnd other;
    MakeWindow(top);
    MakeWindow(other);
    Listening a{heard}, b{heard}, c{heard}, d{heard}, e{heard};
    // The order matters, because a parent's handle is read when its child is made: b has to exist
    // before c. The result is a and b below top, c below b, and e below the other window, while d
    // has no window yet.
    for (auto [window, parent] : {std::pair{&a, &top}, {&b, &top}, {&c, &b}, {&e, &other}})
        MakeWindow(*window, parent->GetSafeHwnd());
    // Returns a copy of the list, so `first` keeps its content when later pings clear `heard`.
    const auto ping = [&] {
        heard.clear();
        top.SendMessageToDescendants(Listening::kPing, 0, 0);
        return heard;
    };
    const std::vector<HWND> first = ping();
    EXPECT_THAT(first, UnorderedElementsAre(a.GetSafeHwnd(), b.GetSafeHwnd(), c.GetSafeHwnd()));
    EXPECT_LT(std::ranges::find(first, b.GetSafeHwnd()), std::ranges::find(first, c.GetSafeHwnd()))
        << "a window before its children";
    // A second ping without any change between has to reach the same windows in the same order.
    EXPECT_EQ(ping(), first);

    // d goes in three levels below top, after pings have already been sent, so a list of
    // descendants remembered from before would miss it.
    MakeWindow(d, c.GetSafeHwnd());
    EXPECT_THAT(ping(), UnorderedElementsAre(a.GetSafeHwnd(), b.GetSafeHwnd(), c.GetSafeHwnd(), d.GetSafeHwnd()));
    a.DestroyWindow();
    EXPECT_THAT(ping(), UnorderedElementsAre(b.GetSafeHwnd(), c.GetSafeHwnd(), d.GetSafeHwnd()));
    // Moved away by anyone: it and its children are no longer below.
    ::SetParent(c.GetSafeHwnd(), other.GetSafeHwnd());
    // c takes d along, so of the whole branch only b is left.
    EXPECT_THAT(ping(), UnorderedElementsAre(b.GetSafeHwnd()));
    // Moved in by the program.
    SetParentWindow(e.GetSafeHwnd(), b.GetSafeHwnd());
    EXPECT_THAT(ping(), UnorderedElementsAre(b.GetSafeHwnd(), e.GetSafeHwnd()));
}

TEST_F(Windows, AFailedCreationLeavesTheObjectUnattached) {
    CWnd window;
    EXPECT_FALSE(window.CreateEx(0, "NoSuchClassOfLedgrove", "", WS_OVERLAPPED, {0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(window.GetSafeHwnd(), nullptr);
    // A handler that refuses WM_CREATE.
    class Refusing : public CWnd {
        bool OnWndMsg(Message& message) override {
            if (message.id != WM_CREATE)
                return CWnd::OnWndMsg(message);
            // An answer of -1 to WM_CREATE makes Windows destroy the window and the creation
            // return null. The object was attached by then, so unlike the unknown class above this
            // case has to undo the attachment.
            message.result = -1;
            return true;
        }
    } refusing;
    EXPECT_FALSE(refusing.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_OVERLAPPED, {0, 0, 10, 10}, nullptr, 0));
    EXPECT_EQ(refusing.GetSafeHwnd(), nullptr);
}

}  // namespace
}  // namespace ledgrove
