// The gestures that a diagram view hands its mouse and keys to: trackers, the tools among them, and the stack of
// active trackers that each frame has.
//
// A view converts the point to logical units and calls the current tracker of the main window's stack (the top: the
// frame's current tool, unless a gesture tracker sits above it). A call that answers false has ended the tracker, and
// the view then ends it (CTrackerHost::EndTracking). The stack owns the gesture trackers on it, which are put there
// as they are made (`MakeGesture`), and lets one go when it ends; a tool belongs to its frame's tool manager and
// pushes itself.
//
// A tracker follows the pointer with feedback drawn by exclusive-or on a device context that it keeps for the whole
// gesture, so that erasing is a second draw. It captures the mouse, tells a click from a drag, scrolls the view while
// the pointer is near its border, and ends cancelled (Escape, the right button or the view's cancel command) without
// touching the chart.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/flags.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/geometry/primitives.h"
#include "ui/tools/trackers/tracker_host.h"

namespace ledgrove {

class CChart;
class CTrackerStack;
class CClickDetector;

/// What the base does for a tracker; a derived tracker may test further bits of its own.
enum class TrackerOption : std::uint16_t {
    NoCapture = 0x1,
    EscapeCancels = 0x4,
    /// `OnCleanup` runs when tracking stops with feedback shown and cleanup pending.
    Cleanup = 0x20,
    AutoScroll = 0x40,
    RightButtonCancels = 0x80,
    /// Keys go to `OnKeyDown` and `OnKeyUp` instead of the base's handling of modifiers, arrows and Escape.
    OwnKeys = 0x100,
    /// The tracker is a tool: it stays on the stack between gestures and sends no tracking-started message.
    Tool = 0x200,
    NoTrackingMessages = 0x400,
    /// Before each step, take the newest waiting mouse move of the window.
    SkipMoves = 0x4000,
};

enum class TrackerState : std::uint32_t {
    HasCapture = 0x1,
    FeedbackShown = 0x2,
    Dragging = 0x4,
    /// OnTrack has run; a tracker made for one gesture knows from it that earlier feedback must be erased.
    Tracked = 0x8,
    HasDC = 0x80,
    Cancelled = 0x100,
    LeftDown = 0x200,
    RightDown = 0x400,
    CleanupPending = 0x800,
    /// A left press has reached the tracker.
    LeftPressed = 0x1000,
    ScrollDelayRunning = 0x2000,
    ScrollRepeatRunning = 0x4000,
    /// The tracking-started message went out and its tracking-ended message is due.
    TrackingAnnounced = 0x8000,
    PressHoldRunning = 0x10000,
};

/// How a press turns into tracking.
enum class ClickMode : int {
    /// Tracking begins when the pointer leaves the double-click rectangle, or after the click time.
    DistanceAndTime = 0,
    TimeOnly = 1,
    DistanceOnly = 2,
    /// Tracking begins at the press.
    Immediate = 3,
    /// No tracking: the gesture is a click.
    ClickOnly = 4,
};

/// The kinds of tools that the views tell apart.
enum class ToolKind : int {
    Selector = 0,
    /// The selector in text mode: a press edits or makes text, and keeps the in-place text edit going.
    SelectorText = 1,
    SelectorShape = 2,
    SelectorLine = 3,
    Renumber = 4,
    Zoom = 5,
    FormatPainter = 6,
    Rotate = 36104,
    /// A snap sheet's grid edited in place.
    SnapSheet = 33157,
    Other = -1,
};

/// Timers on the tracked window.
namespace tracker_timers {
constexpr UINT_PTR kAutoScrollDelay = 636;
constexpr UINT_PTR kAutoScrollRepeat = 637;
constexpr UINT_PTR kClickDetector = 1876;
/// While the left button is held: the first look at the live input 50 ms after the press, then one every 300 ms.
constexpr UINT_PTR kPressHold = 638;
constexpr UINT kPressHoldFirstMs = 50;
constexpr UINT kPressHoldRepeatMs = 300;
constexpr UINT kAutoScrollDelayMs = 300;
constexpr UINT kAutoScrollRepeatMs = 80;
/// Pixels inside the client area's border where auto-scroll begins.
constexpr int kAutoScrollMargin = 40;
}  // namespace tracker_timers

/// The step of a keyboard nudge, in pixels: 1 at a fresh press, one more every second auto-repeat, up to 8. Shared by
/// all trackers.
int NextKeyStep(UINT keyData);

class CTracker : public CCmdTarget, NonCopyable {
public:
    /// The tracker's stack is `stack`, or the main window's when null; a tool pushes itself there.
    CTracker(Flags<TrackerOption> options, ClickMode clickMode, CTrackerStack* stack = nullptr);
    ~CTracker() override;

    /// The top of the main window's stack (`CTrackerStack::FromMainWindow`); null when it is empty or there is none.
    static CTracker* GetCurrent();
    /// The top of the stack; null when it is empty or there is none.
    static CTracker* GetCurrent(const CTrackerStack* stack);

    bool IsTool() const { return m_options.Has(TrackerOption::Tool); }
    CTrackerStack* GetStack() const { return m_stack; }
    /// Stops the feedback and marks the tracker cancelled; the next entry point answers false. Any tracker.
    void Cancel();
    bool IsCancelled() const { return HasState(TrackerState::Cancelled); }

    // The entry points that the view calls. Points are logical; false when the view must end the tracker. While
    // the tracker runs a loop of its own (a drag out of the window), the input that the loop hands to the view was
    // meant for the loop: the entry points ignore it, so that it cannot end the tracker under the loop.

    bool BeginTrack(CTrackerHost& host, UINT keyFlags, Point logical);
    bool Track(CTrackerHost& host, UINT keyFlags, Point logical);
    bool EndTrack(CTrackerHost& host, UINT keyFlags, Point logical);
    bool LButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical);
    bool RButtonDown(CTrackerHost& host, UINT keyFlags, Point logical);
    bool RButtonUp(CTrackerHost& host, UINT keyFlags, Point logical);
    bool RButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical);
    bool MButtonDown(CTrackerHost& host, UINT keyFlags, Point logical);
    bool MButtonUp(CTrackerHost& host, UINT keyFlags, Point logical);
    /// `screen` is the wheel message's point, in screen pixels.
    bool MouseWheel(CTrackerHost& host, UINT keyFlags, int delta, Point screen);
    /// `keyData`: the repeat count in the low word, the key message's flags in the high word.
    bool KeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData);
    bool KeyUp(CTrackerHost& host, UINT virtualKey, UINT keyData);
    /// Sets the pointer's shape over the view, when the system asks for it over the client area.
    bool SetCursor(CTrackerHost& host);

    /// Offered each command from the top of the stack down; true when the tracker took it.
    bool OnCmdMsg(const CommandMessage& message) override { return CCmdTarget::OnCmdMsg(message); }
    /// Draws again the feedback that a repaint of the view wiped out; the view calls it at the end of every paint.
    virtual void RestoreFeedback(CDrawInfo& /*info*/) {}
    /// Performs the gesture's operation; the view skips it when the tracker was cancelled.
    virtual void Finish() {}
    /// Erases the feedback when it is shown.
    void StopTracking();
    void StopAutoScroll();
    void StopPressHold();
    /// Around a scroll of the view: pauses the gesture and answers its point in client pixels, and takes it back.
    std::optional<Point> SuspendTracking();
    void ResumeTracking(Point client);
    /// It is on top of its stack: pushed, or the tracker above it ended.
    virtual void OnActivate() {}
    /// The view goes: the tracker lets go of everything it kept of it. A tracker that keeps a view of its own beside
    /// its host lets go of that too.
    virtual void OnHostGone(const CTrackerHost& host);

    // Services for derived trackers.

    /// The draw info ready for exclusive-or drawing on the tracked window; without a window it has no context.
    CDrawInfo& GetDrawInfo();
    /// Takes a new context, after the view scrolled.
    void RefreshDrawInfo();
    /// Gives the window's context back, as before another loop takes over the pointer.
    void ReleaseDrawInfo();
    void ToggleFeedbackShown() { m_state.Set(TrackerState::FeedbackShown, !HasState(TrackerState::FeedbackShown)); }
    void SetCapture();
    void ReleaseCapture();
    /// Moves the gesture to another window, as when a drag crosses into a sibling view.
    bool TransferCapture(CTrackerHost& host);
    /// The detector let go: tracking begins at the current point.
    void RestartTrack();

    bool HasState(Flags<TrackerState> state) const { return m_state.HasAny(state); }
    Flags<TrackerOption> GetOptions() const { return m_options; }
    ClickMode GetClickMode() const { return m_clickMode; }
    /// The view of the gesture, or null before the first entry point.
    CTrackerHost* GetHost() const { return m_host; }
    UINT GetKeyFlags() const { return m_keyFlags; }
    Point GetCurrentPoint() const { return m_point; }
    /// Where the left press began, and where the pointer is now (logical).
    Point GetStartPoint() const { return m_trackStart; }
    Point GetTrackPoint() const { return m_trackCurrent; }
    /// The chart of the view, or null.
    CChart* GetChart() const { return m_host ? m_host->GetChart() : nullptr; }
    /// The mapping of the view; without one, points stay as they are.
    Point ToClient(Point logical) const { return m_host ? m_host->ToClient(logical) : logical; }
    Point ToLogical(Point client) const { return m_host ? m_host->ToLogical(client) : client; }

    /// Whether the tracker is dragging: the click detector let go, or it tracks from the press.
    bool IsDragging() const { return HasState(TrackerState::Dragging); }

protected:
    /// Set for as long as the tracker runs a loop of its own; see the entry points.
    void SetRunningOwnLoop(bool running) { m_runningOwnLoop = running; }
    void SetOptions(Flags<TrackerOption> options) { m_options = options; }
    void SetClickMode(ClickMode mode) { m_clickMode = mode; }
    void SetState(Flags<TrackerState> state, bool on = true) { m_state.Set(state, on); }
    void SetTrackStart(Point point) { m_trackStart = point; }
    /// Forgets a press that went to another tracker.
    void ResetPress();

    // What derived trackers override. The handlers answer false to end the gesture.

    virtual void PrepareDrawInfo(CDrawInfo& info);
    /// The rectangle between start and current point, normalised.
    virtual Rect GetTrackRect() const;
    /// Outlines the track rectangle; drawing twice erases.
    virtual void DrawFeedback();
    virtual void DrawHoldFeedback() {}
    virtual void OnCleanup() {}
    virtual bool OnLButtonDown(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnLButtonUp(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnLButtonDblClk(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnRButtonDown(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnRButtonUp(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnRButtonDblClk(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnTrack(CTrackerHost&, UINT, Point) { return true; }
    virtual bool OnSetCursor(CTrackerHost&) { return true; }
    virtual bool OnKeyDown(CTrackerHost&, UINT /*virtualKey*/, UINT /*keyData*/) { return true; }
    virtual bool OnKeyUp(CTrackerHost&, UINT /*virtualKey*/, UINT /*keyData*/) { return true; }
    virtual void OnCtrlWheel(CTrackerHost&, int /*delta*/, Point /*screen*/) {}
    virtual void OnShiftWheel(CTrackerHost&, int /*delta*/, Point /*screen*/) {}
    /// With Escape-cancels: cancels and answers false; otherwise true.
    virtual bool OnCancel();

private:
    bool m_runningOwnLoop = false;
    friend class CClickDetector;
    friend class CTrackerStack;

    void Store(CTrackerHost& host, UINT keyFlags, Point logical);
    /// Cancels the gesture when its window no longer holds the capture that the tracker took.
    bool LostCapture();
    bool Result(bool result) const { return result && !IsCancelled(); }
    void StartTrackingAfterPress();
    void TakeNewestMove();
    void TestAutoScroll(Point logical);
    void ScrollStep();
    void StartPressHold(UINT delay);
    /// What the held button and the modifier keys are now: a release that never reached the window ends the press,
    /// and a modifier pressed or let go while the keys went elsewhere tracks again.
    void PressHoldStep();
    void Announce();
    void EndAnnouncement();

    static void AutoScrollTimer(CTrackerHost& host, UINT_PTR id);
    static void PressHoldTimer(CTrackerHost& host, UINT_PTR id);

    Flags<TrackerState> m_state;
    std::unique_ptr<CTrackerGrip> m_grip;
    Flags<TrackerOption> m_options;
    Point m_trackStart;
    Point m_trackCurrent;
    Point m_rightStart;
    Point m_rightCurrent;
    GdiPen m_feedbackPen;
    /// The feedback's pen, no brush and the inverting mode, selected into the context while the tracker holds it.
    struct FeedbackTools {
        FeedbackTools(HDC dc, const GdiPen& feedbackPen)
            : pen(dc, feedbackPen), brush(dc, ::GetStockObject(NULL_BRUSH)), rop(dc, R2_NOTXORPEN) {}
        ScopedSelect pen;
        ScopedSelect brush;
        ScopedRop2 rop;
    };
    std::optional<FeedbackTools> m_feedbackTools;
    CDrawInfo m_drawInfo;
    ClickMode m_clickMode;
    std::unique_ptr<CClickDetector> m_detector;
    CTrackerHost* m_host = nullptr;
    UINT m_keyFlags = 0;
    Point m_point;
    CTrackerStack* m_stack;
};

/// The active trackers of one frame window, the most recent on top. The frame owns it, and its tool manager holds
/// it. Tools push themselves, gesture trackers are pushed as they are made (`MakeGesture`), and each is taken off by
/// whoever ends it. The stack owns each gesture tracker on it, not the tools; whatever is still on the stack when it
/// goes is finished, and the gestures among it destroyed.
class CTrackerStack : NonCopyable {
public:
    CTrackerStack();
    ~CTrackerStack();

    /// The stack that trackers made without one join: the in-place frame's while a diagram is active in place in a
    /// container's window, else that of the application's main window's tool manager.
    static CTrackerStack* FromMainWindow();
    /// The in-place frame whose user interface is up sets its stack; null gives the main window's stack back.
    static void SetInPlaceStack(CTrackerStack* stack);
    static CTrackerStack* GetInPlaceStack();

    CTracker* GetTop() const { return m_trackers.empty() ? nullptr : m_trackers.back(); }
    int GetCount() const { return static_cast<int>(m_trackers.size()); }
    bool Contains(const CTracker& tracker) const;
    /// The topmost tracker that is a tool, or null.
    class CTool* FindTool() const;
    /// Puts a tool on top and activates it; its tool manager owns it.
    void Push(CTracker& tool);
    /// Puts a gesture tracker on top and activates it; the stack owns it until it is taken off.
    CTracker& Push(std::unique_ptr<CTracker> gesture);
    /// Takes the tracker off, wherever it lies, and hands back the gesture tracker that the stack owned (null for a
    /// tool); with `activate`, the new top is activated.
    std::unique_ptr<CTracker> Take(CTracker& tracker, bool activate);
    /// Takes the tracker off and leaves it to the caller, as when it moves to another stack.
    void Remove(CTracker& tracker, bool activate) { static_cast<void>(Take(tracker, activate).release()); }
    /// Tells the top that it is on top again.
    void ActivateTop();
    /// The view goes: a gesture tracking in it ends cancelled, and every other tracker on every stack lets go of it.
    static void ForgetHost(CTrackerHost& host);
    /// Finishes every tracker on the stack, and destroys the gestures.
    void RemoveAll();
    bool RouteCommand(const CommandMessage& message) const;

private:
    friend class CTracker;

    /// What the top was stops scrolling, and the tracker is the top.
    void PutOnTop(CTracker& tracker);
    /// Off the stack without a word to the tracker: one that goes while on it.
    void Forget(CTracker& tracker);

    /// In stack order; the gestures among them are owned by `m_gestures`.
    std::vector<CTracker*> m_trackers;
    std::vector<std::unique_ptr<CTracker>> m_gestures;
};

/// Makes a gesture tracker and puts it on top of its stack, which owns it until the gesture ends. Where no stack
/// serves, the tracker is left to the one end that it can have, the host's `EndTracking`, which destroys it.
template <std::derived_from<CTracker> Gesture, class... Args>
Gesture* MakeGesture(Args&&... args) {
    // Held as a tracker from the start: it is destroyed through the base, which needs no more of its class.
    std::unique_ptr<CTracker> made{new Gesture(std::forward<Args>(args)...)};
    auto* gesture = static_cast<Gesture*>(made.get());
    if (CTrackerStack* stack = made->GetStack())
        stack->Push(std::move(made));
    else
        static_cast<void>(made.release());
    return gesture;
}

}  // namespace ledgrove
