// The tracker base: how a press becomes a drag, how a gesture ends or is cancelled, keys, wheel, auto-scroll, the
// messages around a gesture and the stack.
#include <algorithm>
#include <string>
#include <vector>

#include "tool_fixture.h"
#include "ui/common/main_window_messages.h"
#include "ui/tools/trackers/band_tracker.h"
#include "ui/tools/trackers/feedback.h"

namespace ledgrove {
namespace {

/// Records what the base hands on.
class LogTracker final : public CTracker {
public:
    // Keeps a reference to the log and writes to it even while being destroyed, so the log has to
    // outlive the tracker.
    LogTracker(std::vector<std::string>& log, Flags<TrackerOption> options, ClickMode mode)
        : CTracker(options, mode), m_log(log) {}
    ~LogTracker() override { m_log.push_back("deleted"); }

    // A test sets this to false before the press to have the gesture end there.
    bool pressResult = true;

    bool OnLButtonDown(CTrackerHost&, UINT, Point) override {
        m_log.push_back("down");
        return pressResult;
    }
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override {
        m_log.push_back("up");
        return false;
    }
    bool OnTrack(CTrackerHost&, UINT flags, Point) override {
        // Shift is the only flag recorded, which lets a test tell a track caused by that key from
        // a plain one.
        m_log.push_back(flags & MK_SHIFT ? "track shift" : "track");
        return true;
    }
    // The log has this entry when a gesture is completed but not when it is cancelled, which is
    // how the tests tell the two apart.
    void Finish() override { m_log.push_back("finish"); }

private:
    std::vector<std::string>& m_log;
};

class Tracker : public ToolTest {
protected:
    Point Inch(double x, double y) const {
        return {static_cast<int>(x * kUnitsPerInch), static_cast<int>(y * kUnitsPerInch)};
    }
    /// Far from the press, and from the border.
    Point Away() const { return Inch(2, 2); }

    // The stack belongs to the base fixture and is destroyed after this member, so a test has to
    // get its `LogTracker` off the stack before it ends.
    std::vector<std::string> log;
};

TEST_F(Tracker, AClickModeDecidesWhenThePressBecomesADrag) {
    struct Case {
        ClickMode mode;
        std::vector<std::string> expected;
    };
    // `Immediate` lists three tracks for two moves because the press itself already tracks once.
    const std::vector<Case> cases{
        {ClickMode::Immediate, {"down", "track", "track", "track", "up", "finish", "deleted"}},
        // The moves between press and release reach nothing: the gesture is a click.
        {ClickMode::ClickOnly, {"down", "up", "finish", "deleted"}},
        // A move within the double-click rectangle waits; one beyond it lets go.
        {ClickMode::DistanceAndTime, {"down", "track", "up", "finish", "deleted"}},
        {ClickMode::DistanceOnly, {"down", "track", "up", "finish", "deleted"}},
    };
    for (const Case& test : cases) {
        // The entries of the previous mode, down to its "deleted", would otherwise count against
        // this one.
        log.clear();
        MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, test.mode);
        const Point start = Inch(1, 1);
        Press(start);
        // One pixel stays within the double-click rectangle, so the two distance modes record
        // nothing for it. The inch that follows gives them their single track.
        MoveTo(start + Point{UnitsPerPixel(), 0});
        MoveTo(Away());
        Release(Away());
        EXPECT_EQ(log, test.expected) << static_cast<int>(test.mode);
        // With the gesture gone, the current tool is on top of the stack again.
        EXPECT_EQ(trackers->GetTop(), CurrentTool());
    }
}

TEST_F(Tracker, ARestingPressTurnsIntoTrackingAfterHalfTheDoubleClickTime) {
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::TimeOnly);
    Press(Inch(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    // With a double-click time of 500 ms this waits 350 ms, 100 more than the 250 at which the
    // press turns into tracking. The pointer does not move, so the time alone causes it.
    PumpFor(static_cast<int>(::GetDoubleClickTime() / 2) + 100);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track"}));
    Release(Inch(1, 1));
}

TEST_F(Tracker, WhileThePressIsHeldTheLiveKeysAndButtonAreReadAgain) {
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    Press(Inch(1, 1));
    // Long enough for the live state to be read again; an unchanged state must not add a track.
    PumpFor(400);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track"})) << "a press held still with nothing changed";

    // Shift went down while the keys went to another window: the next look sees it, once, and then its release.
    input.Press(VK_SHIFT);
    // The fake key was pressed without a key message, so this entry can come only from reading the
    // live keys.
    EXPECT_TRUE(PumpUntil([&] { return log.size() == 3; }));
    // Goes on waiting after the entry has come, to show that one change is reported once and not
    // at each look.
    PumpFor(400);
    input.Release(VK_SHIFT);
    EXPECT_TRUE(PumpUntil([&] { return log.size() == 4; }));
    PumpFor(400);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track", "track shift", "track"}));

    // A release that never reached the view ends the gesture where the pointer was last seen.
    input.Release(VK_LBUTTON);
    // The button went up in the fake input alone, with no message sent. The four entries so far
    // grow by "up", "finish" and "deleted" to seven.
    EXPECT_TRUE(PumpUntil([&] { return log.size() == 7; }));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track", "track shift", "track", "up", "finish", "deleted"}));
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
}

TEST_F(Tracker, APressThatEndsTheGestureStillFinishesIt) {
    auto* tracker = MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    tracker->pressResult = false;
    Press(Inch(1, 1));
    // The tracker is deleted within the press, so the pointer must not be used from here on.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "finish", "deleted"}));
    // No gesture is left to receive this; it lets go of the button in the fake input.
    Release(Inch(1, 1));
}

TEST_F(Tracker, EscapeCancelsOnlyWhenAskedAndTheCancelCommandAlways) {
    // With the option, Escape ends the gesture without its operation.
    MakeGesture<LogTracker>(log, Flags<TrackerOption>{TrackerOption::EscapeCancels, TrackerOption::NoTrackingMessages},
                            ClickMode::Immediate);
    Press(Inch(1, 1));
    KeyDown(VK_ESCAPE);
    // There is no "finish" and no "up", which makes this a cancel rather than an end.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track", "deleted"}));
    Release(Inch(1, 1));
    KeyUp(VK_ESCAPE);

    // Without it the key does nothing; the right button cancels where that is asked for.
    log.clear();
    auto* tracker = MakeGesture<LogTracker>(log, TrackerOption::RightButtonCancels, ClickMode::Immediate);
    Press(Inch(1, 1));
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    // `EscapeCancels` is not among the options this time, so the gesture has outlived the key.
    EXPECT_EQ(trackers->GetTop(), tracker);
    test::SendMouse(ViewWindow(), WM_RBUTTONDOWN, Client(Inch(1, 1)), MK_LBUTTON | MK_RBUTTON);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track", "deleted"}));
    Release(Inch(1, 1));
}

TEST_F(Tracker, AModifierKeyTracksAgainAtThePointBeforeAnyMove) {
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    Press(Inch(1, 1));
    KeyDown(VK_SHIFT);
    KeyUp(VK_SHIFT);
    // The pointer never moves: the press gives the first track, Shift going down the second and
    // its release the third.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "track", "track shift", "track"}));
    Release(Inch(1, 1));
}

TEST_F(Tracker, AnArrowKeyMovesThePointerByItsStepAndTheGestureTracksTheMoveThatFollows) {
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    const Point start = Inch(1, 1);
    Press(start);
    const Point before = input.GetCursorPos();
    // Drops the "down" and "track" of the press, so what follows comes from the arrow keys.
    log.clear();
    KeyDown(VK_RIGHT);
    KeyUp(VK_RIGHT);
    KeyDown(VK_UP);
    KeyUp(VK_UP);
    // The keys are released in between, so each moves by one pixel: right adds 1 to x and up takes
    // 1 from y.
    EXPECT_EQ(input.GetCursorPos(), (before + Point{1, -1})) << "the pointer of the input state moves";
    EXPECT_TRUE(log.empty()) << "the gesture waits for the move that the pointer's step makes";
    // Delivers the waiting moves, one for each arrow key, and so two tracks.
    test::PumpMessages();
    EXPECT_EQ(log, (std::vector<std::string>{"track", "track"}));
    Release(start);
}

TEST_F(Tracker, HeldArrowKeysStepOnePixelMoreEverySecondRepeatUpToEight) {
    // The same bit that `KeyData` sets for a key that was already down.
    constexpr UINT kRepeat = 1U << 30;
    std::vector<int> steps{NextKeyStep(0)};
    // The first press and 17 repeats give 18 steps. Repeat n steps 1 + n / 2 pixels, at most 8:
    // repeat 2 gives 2, repeat 14 gives 8, and repeat 16 would give 9 but stays at 8.
    for (int repeat = 0; repeat < 17; ++repeat)
        steps.push_back(NextKeyStep(kRepeat));
    EXPECT_EQ(steps, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8, 8}));
    // The count of repeats is kept between calls, and a press without the repeat bit starts it
    // again.
    EXPECT_EQ(NextKeyStep(0), 1);
}

TEST_F(Tracker, NearTheBorderTheViewScrollsAfterADelayAndThenAtEveryRepeat) {
    // An origin away from zero leaves the view room to scroll up as well as down.
    view->SetOrigin(Inch(10, 10));
    MakeGesture<LogTracker>(log, Flags<TrackerOption>{TrackerOption::AutoScroll, TrackerOption::NoTrackingMessages},
                            ClickMode::Immediate);
    const Point inside = view->ClientToLogical(Point{320, 240});
    Press(inside);
    // 100 pixels from the top and 320 from either side, so no border is near.
    MoveTo(view->ClientToLogical(Point{320, 100}));
    PumpFor(500);
    EXPECT_EQ(view->GetOrigin(), Inch(10, 10)) << "more than 40 pixels inside";

    // 10 pixels above the bottom of a view 480 high, which is near enough to scroll.
    MoveTo(view->ClientToLogical(Point{320, 470}));
    PumpFor(200);
    EXPECT_EQ(view->GetOrigin(), Inch(10, 10)) << "before the delay";
    PumpFor(500);
    const Point scrolled = view->GetOrigin();
    // The pointer is midway between left and right, so the scroll has to be purely vertical.
    EXPECT_EQ(scrolled.x, Inch(10, 10).x);
    EXPECT_GT(scrolled.y, Inch(10, 10).y);
    // It goes on while the pointer rests.
    PumpFor(300);
    EXPECT_GT(view->GetOrigin().y, scrolled.y);
    // Converted anew because the view has scrolled: the same client point now stands for another
    // logical one.
    Release(view->ClientToLogical(Point{320, 470}));
    const Point stopped = view->GetOrigin();
    PumpFor(300);
    EXPECT_EQ(view->GetOrigin(), stopped);
}

TEST_F(Tracker, AGestureWhoseCaptureAnotherWindowTookStopsScrollingAndEndsCancelled) {
    view->SetOrigin(Inch(10, 10));
    MakeGesture<LogTracker>(log, Flags<TrackerOption>{TrackerOption::AutoScroll, TrackerOption::NoTrackingMessages},
                            ClickMode::Immediate);
    Press(view->ClientToLogical(Point{320, 240}));
    MoveTo(view->ClientToLogical(Point{320, 470}));
    PumpFor(500);
    // Without this the later check could pass simply because the scrolling had never begun.
    ASSERT_GT(view->GetOrigin().y, Inch(10, 10).y) << "the view scrolls while the pointer rests at its edge";

    // A window that opens meanwhile (a message box, a menu) takes the mouse, and the pointer never comes back.
    const UniqueHandle<HWND, DestroyWindow> other{
        ::CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr)};
    ::SetCapture(other.get());
    // `SetCapture` tells the window that loses the mouse before it returns, so the origin read
    // here must already be the last one.
    const Point stopped = view->GetOrigin();
    PumpFor(400);
    EXPECT_EQ(view->GetOrigin(), stopped) << "the view scrolls on under the other window";
    EXPECT_EQ(log.back(), "deleted");
    EXPECT_EQ(std::ranges::count(log, "finish"), 0) << "the gesture was cancelled";
    EXPECT_EQ(trackers->GetTop(), CurrentTool());
    ::ReleaseCapture();
    // The gesture is over, so the button is let go in the fake input alone and no message goes to
    // the view.
    input.Release(VK_LBUTTON);
}

TEST_F(Tracker, TheWheelScrollsALineUpForAPositiveDeltaAndDownOtherwise) {
    view->SetOrigin(Inch(10, 10));
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    // The gesture has had no press yet: the wheel works as soon as its tracker is on the stack.
    test::SendMouse(ViewWindow(), WM_MOUSEWHEEL, {320, 240}, MAKEWPARAM(0, WHEEL_DELTA));
    const int up = view->GetOrigin().y;
    EXPECT_LT(up, Inch(10, 10).y);
    // A delta of zero counts as down, so only a positive one scrolls up.
    test::SendMouse(ViewWindow(), WM_MOUSEWHEEL, {320, 240}, MAKEWPARAM(0, 0));
    EXPECT_GT(view->GetOrigin().y, up);
    // No press was sent, so no release can end this gesture. It is taken off the stack here, while
    // the log still exists.
    trackers->Remove(*trackers->GetTop(), false);
}

TEST_F(Tracker, WhileTheMiddleButtonIsHeldTheViewScrollsTowardsThePointer) {
    view->SetOrigin(Inch(10, 10));
    MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages, ClickMode::Immediate);
    test::SendMouse(ViewWindow(), WM_MBUTTONDOWN, {300, 200}, MK_MBUTTON);
    // The pointer ends 200 pixels straight below the place where the button went down, so only y
    // may change.
    test::SendMouse(ViewWindow(), WM_MOUSEMOVE, {300, 400}, MK_MBUTTON);
    PumpFor(300);
    test::SendMouse(ViewWindow(), WM_MBUTTONUP, {300, 400});
    EXPECT_EQ(view->GetOrigin().x, Inch(10, 10).x);
    EXPECT_GT(view->GetOrigin().y, Inch(10, 10).y);
    EXPECT_TRUE(log.empty()) << "the grip's moves are not the tracker's";
    const Point stopped = view->GetOrigin();
    // Once the button is up, the distance from the starting place must no longer scroll the view.
    PumpFor(200);
    EXPECT_EQ(view->GetOrigin(), stopped);
    trackers->Remove(*trackers->GetTop(), false);
}

TEST_F(Tracker, AGestureIsAnnouncedToTheMainWindowAndItsEndIsToldEvenWhenTheTrackerGoesFirst) {
    // The empty options matter: most tests here pass `NoTrackingMessages`, which would keep the
    // main window from hearing anything.
    auto* tracker = MakeGesture<LogTracker>(log, Flags<TrackerOption>{}, ClickMode::Immediate);
    // The set-up may have left messages of its own in the list.
    frame.messages.clear();
    Press(Inch(1, 1));
    EXPECT_EQ(frame.messages, (std::vector<UINT>{main_window_messages::kTrackingStarted}));
    // Deleted behind the stack's back: the destructor alone has to take the tracker off the stack
    // and report the end.
    delete tracker;
    EXPECT_EQ(frame.messages,
              (std::vector<UINT>{main_window_messages::kTrackingStarted, main_window_messages::kTrackingEnded}));
    EXPECT_EQ(trackers->GetTop(), CurrentTool()) << "a tracker that goes leaves its stack";
    Release(Inch(1, 1));
}

TEST_F(Tracker, AStackThatGoesFinishesAndDeletesItsGestureTrackers) {
    {
        CTrackerStack stack;
        MakeGesture<LogTracker>(log, TrackerOption::NoTrackingMessages,
                                ClickMode::Immediate);  // on the main window's stack
        auto* own = MakeGesture<CSelectBandTracker>(nullptr);
        // With `false` the tracker stays alive and is the caller's again, so the second stack can
        // take it over below.
        trackers->Remove(*own, false);
        stack.Push(std::unique_ptr<CTracker>(own));
        EXPECT_EQ(stack.GetTop(), own);
    }
    // The inner stack took its own tracker with it and left the one on the main window's stack
    // alone.
    EXPECT_TRUE(log.empty());
    trackers->RemoveAll();
    // Emptying the stack finishes a gesture before deleting it, unlike a cancel.
    EXPECT_EQ(log, (std::vector<std::string>{"finish", "deleted"}));
}

/// Counts the phases of its marker.
class CountingBlink final : public CBlinkingFeedback {
public:
    // The base sees the data as an untyped pointer, so the size given here, the casts in
    // `IsSameData` and the pointers passed to `Start` must all agree on `int`.
    explicit CountingBlink(CTrackerHost& view) : CBlinkingFeedback(view, 30, sizeof(int)) {}
    std::vector<BlinkPhase> phases;

protected:
    // Draws nothing, so the test sees the order of the phases without looking at pixels.
    void DrawPhase(CTrackerHost&, BlinkPhase phase, const void*) override { phases.push_back(phase); }
    bool IsSameData(const void* current, const void* data) const override {
        // Compares the values and not the addresses, so equal data held elsewhere counts as the
        // same marker.
        return *static_cast<const int*>(current) == *static_cast<const int*>(data);
    }
};

TEST_F(Tracker, ABlinkingMarkerKeepsBlinkingForTheSameDataAndStopsHidden) {
    CountingBlink blink{*view};
    const int first = 1;
    blink.Start(&first);
    EXPECT_EQ(blink.GetTimerId(), CBlinkTimerList::kFirstTimerId);
    // The marker shows within `Start` itself, before any timer has run.
    EXPECT_EQ(blink.phases, (std::vector<BlinkPhase>{BlinkPhase::Prepare, BlinkPhase::Show}));
    blink.Start(&first);
    EXPECT_EQ(blink.phases.size(), 2U) << "the same marker goes on";
    PumpFor(100);
    // A lower bound, because the number of ticks in 100 ms depends on how busy the machine is.
    EXPECT_GE(blink.phases.size(), 3U) << "the timer blinks it";

    // A scroll hides it, and the next tick shows it again.
    blink.phases.clear();
    // The blinking may be in either half at this moment, so the expected phases depend on it:
    // `Hide` comes only for a marker that is drawn.
    const bool drawn = blink.IsDrawn();
    CBlinkTimerList::EndAllShowing();
    EXPECT_EQ(blink.phases, drawn ? (std::vector{BlinkPhase::Hide, BlinkPhase::End}) : (std::vector{BlinkPhase::End}));

    const int second = 2;
    // The new value makes this a different marker, unlike the repeated `Start` with `first` above.
    blink.Start(&second);
    EXPECT_EQ(blink.GetTimerId(), CBlinkTimerList::kFirstTimerId) << "the list starts again once it is empty";
    blink.Stop();
    EXPECT_FALSE(blink.IsActive());
    EXPECT_EQ(blink.phases.back(), BlinkPhase::End);
    // `Stop` also takes the marker off the shared list, so its timer id no longer finds anything.
    EXPECT_EQ(CBlinkTimerList::FindByTimer(CBlinkTimerList::kFirstTimerId), nullptr);
}

}  // namespace
}  // namespace ledgrove
