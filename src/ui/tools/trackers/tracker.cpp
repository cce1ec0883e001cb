// The tracker's life, its entry points, its feedback context and auto-scroll.
#include "ui/tools/trackers/tracker.h"

#include <algorithm>
#include <array>

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "ui/common/main_window_messages.h"
#include "ui/tools/tool.h"
#include "ui/tools/trackers/click_detector.h"
#include "ui/tools/trackers/feedback.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {

namespace {

constexpr COLORREF kFeedbackColour = RGB(0, 0, 0xFF);

}  // namespace

// Gives the step for an arrow key, growing while the key is held. The first press makes the
// counter 2 and the step 1; the repeats then give 1, 2, 2, 3, 3 and so on, up to 16 / 2 = 8. The
// counter is static, so all trackers share it, and a key message without the repeat bit starts it
// again.
int NextKeyStep(UINT keyData) {
    static int counter = 1;
    constexpr UINT kRepeatBit = 1U << 30;
    constexpr int kMaxCounter = 16;
    if (!(keyData & kRepeatBit))
        counter = 1;
    counter = std::min(counter + 1, kMaxCounter);
    return counter / 2;
}

// Life.

CTracker::CTracker(Flags<TrackerOption> options, ClickMode clickMode, CTrackerStack* stack)
    : m_options(options),
      m_feedbackPen(kFeedbackColour, 1),
      m_clickMode(clickMode),
      m_stack(stack ? stack : CTrackerStack::FromMainWindow()) {
    // A tool stays on the stack for as long as its manager keeps it; a gesture is put there by `MakeGesture`.
    if (m_stack && IsTool())
        m_stack->Push(*this);
}

CTracker::~CTracker() {
    // A tracker that goes leaves its stack first, so that nothing routes input to it any longer.
    if (m_stack)
        m_stack->Forget(*this);
    if (HasState(TrackerState::HasCapture))
        ReleaseCapture();
    ReleaseDrawInfo();
    EndAnnouncement();
    StopAutoScroll();
    StopPressHold();
    m_detector.reset();
    m_grip.reset();
}

CTracker* CTracker::GetCurrent() {
    return GetCurrent(CTrackerStack::FromMainWindow());
}

CTracker* CTracker::GetCurrent(const CTrackerStack* stack) {
    return stack ? stack->GetTop() : nullptr;
}

void CTracker::OnHostGone(const CTrackerHost& host) {
    // The detector is compared with its own host, apart from `m_host`, as the two may be different
    // windows.
    if (m_detector && m_detector->GetHost() == &host)
        m_detector.reset();
    if (m_host != &host)
        return;
    // Its timers and its context went with its window.
    m_state.Set({TrackerState::ScrollDelayRunning, TrackerState::ScrollRepeatRunning, TrackerState::PressHoldRunning,
                 TrackerState::HasDC},
                false);
    m_feedbackTools.reset();
    m_drawInfo.SetDC(nullptr);
    m_grip.reset();
    m_host = nullptr;
}

// Only takes the feedback off and marks the state. The tracker lives on until its caller acts on
// the result.
void CTracker::Cancel() {
    StopTracking();
    SetState(TrackerState::Cancelled);
}

bool CTracker::OnCancel() {
    // True means that the gesture goes on: without the option, Escape is swallowed and changes
    // nothing.
    if (!m_options.Has(TrackerOption::EscapeCancels))
        return true;
    Cancel();
    return false;
}

void CTracker::Store(CTrackerHost& host, UINT keyFlags, Point logical) {
    m_host = &host;
    m_keyFlags = keyFlags;
    m_point = logical;
}

// The left button.

bool CTracker::BeginTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    m_trackStart = m_trackCurrent = logical;
    if (!m_options.Has(TrackerOption::NoCapture))
        SetCapture();
    SetState(TrackerState::LeftDown);
    bool result = Result(OnLButtonDown(host, keyFlags, logical));
    SetState(TrackerState::LeftPressed);
    if (!result)
        return false;
    // The right button is already down, so there is no waiting for a click or a drag to be told
    // apart: the gesture takes a step at once.
    if (HasState(TrackerState::RightDown)) {
        SetState(TrackerState::Tracked, false);
        result = Track(host, keyFlags, logical);
    } else if (!m_stack || m_stack->GetTop() == this) {
        // A tool that handed the press to a gesture tracker of its own waits for that one instead.
        StartTrackingAfterPress();
        if (m_clickMode == ClickMode::Immediate)
            result = Track(host, keyFlags, logical);
    }
    // Asked again, because the press or the step above may have put another tracker on top. That
    // one then has the cursor, the announcement and the hold timer to itself.
    if (m_stack && m_stack->GetTop() == this) {
        SetCursor(host);
        Announce();
        if (result && !IsCancelled())
            StartPressHold(tracker_timers::kPressHoldFirstMs);
    }
    return Result(result);
}

// Reads `m_point`, so Store must have run for this press. With ClickOnly there is neither dragging
// nor a detector, so Track drops the moves made while the button is down.
void CTracker::StartTrackingAfterPress() {
    switch (m_clickMode) {
    case ClickMode::Immediate:
        SetState(TrackerState::Dragging);
        break;
    case ClickMode::ClickOnly:
        SetState(TrackerState::Dragging, false);
        break;
    case ClickMode::TimeOnly:
    case ClickMode::DistanceOnly:
        SetState(TrackerState::Dragging, false);
        m_detector = std::make_unique<CClickDetector>(m_clickMode, *this, m_point);
        break;
    default:
        SetState(TrackerState::Dragging, false);
        m_detector = std::make_unique<CClickDetector>(ClickMode::DistanceAndTime, *this, m_point);
        break;
    }
}

void CTracker::Announce() {
    // The flag makes the start message go out once per gesture, and it is what lets
    // EndAnnouncement send the matching end.
    if (m_options.HasAny({TrackerOption::Tool, TrackerOption::NoTrackingMessages}) ||
        HasState(TrackerState::TrackingAnnounced))
        return;
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, main_window_messages::kTrackingStarted, 0, 0);
    SetState(TrackerState::TrackingAnnounced);
}

void CTracker::EndAnnouncement() {
    if (m_options.Has(TrackerOption::NoTrackingMessages) || !HasState(TrackerState::TrackingAnnounced))
        return;
    // Cleared before the message is sent: SendMessage waits for the handler, and a handler that
    // came back here would otherwise announce the end twice.
    SetState(TrackerState::TrackingAnnounced, false);
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, main_window_messages::kTrackingEnded, 0, 0);
}

bool CTracker::Track(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    // While the middle button's grip exists it takes each move for scrolling, and the gesture
    // stands still.
    if (m_grip) {
        m_grip->Update();
        return true;
    }
    // A button is down but the press is not yet a drag, so the move goes to the detector alone and
    // OnTrack is not called. With no button down, as when a tool follows the pointer, the code
    // goes on to OnTrack.
    if (!HasState(TrackerState::Dragging) && HasState({TrackerState::LeftDown, TrackerState::RightDown})) {
        if (m_detector)
            m_detector->OnMove(logical);
        return Result(true);
    }
    if (LostCapture())
        return false;
    Store(host, keyFlags, logical);
    // May replace `m_keyFlags` and `m_point` with those of a later move, which is why OnTrack
    // below gets the members and not the arguments.
    if (m_options.Has(TrackerOption::SkipMoves))
        TakeNewestMove();
    m_trackCurrent = m_rightCurrent = m_point;
    if (m_options.Has(TrackerOption::AutoScroll))
        TestAutoScroll(logical);
    SetCursor(*m_host);
    const bool result = Result(OnTrack(*m_host, m_keyFlags, m_point));
    SetState(TrackerState::Tracked);
    return result;
}

void CTracker::TakeNewestMove() {
    if (const std::optional<PointerMove> move = m_host->TakeNewestMove()) {
        m_keyFlags = move->keyFlags;
        m_point = ToLogical(move->client);
    }
}

bool CTracker::LostCapture() {
    // Another window took the mouse during the gesture: it ends as if cancelled.
    if (IsTool() || !HasState(TrackerState::HasCapture) || (m_host && m_host->HoldsMouse()))
        return false;
    // Cleared before cancelling, so that the destructor does not release a mouse that now belongs
    // to another window.
    SetState(TrackerState::HasCapture, false);
    Cancel();
    return true;
}

bool CTracker::EndTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    if (LostCapture())
        return false;
    Store(host, keyFlags, logical);
    // The announcement, the hold timer, the detector and the capture are all ended before
    // OnLButtonUp, which so runs with the mouse free. Dragging is left as it is, so that the
    // release and Finish can still tell a drag from a click.
    EndAnnouncement();
    SetState(TrackerState::LeftDown, false);
    StopPressHold();
    m_detector.reset();
    if (HasState(TrackerState::HasCapture) && !m_options.Has(TrackerOption::NoCapture))
        ReleaseCapture();
    return Result(OnLButtonUp(host, keyFlags, logical));
}

bool CTracker::LButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    SetState(TrackerState::LeftDown);
    return Result(OnLButtonDblClk(host, keyFlags, logical));
}

void CTracker::ResetPress() {
    SetState({TrackerState::LeftDown, TrackerState::RightDown, TrackerState::Dragging}, false);
    m_detector.reset();
}

void CTracker::RestartTrack() {
    // Set before the step, as Track would otherwise hand the point to the detector and not to
    // OnTrack.
    SetState(TrackerState::Dragging);
    if (m_host)
        Track(*m_host, m_keyFlags, m_point);
}

// The other buttons and the wheel.

bool CTracker::RButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    m_rightStart = m_rightCurrent = logical;
    // Tested before the capture is taken and the right button is marked as down, so a press that
    // cancels leaves neither behind.
    if (m_options.Has(TrackerOption::RightButtonCancels)) {
        Cancel();
        return false;
    }
    if (!m_options.Has(TrackerOption::NoCapture))
        SetCapture();
    SetState(TrackerState::RightDown);
    if (!Result(OnRButtonDown(host, keyFlags, logical)))
        return false;
    // With the left button already down the gesture is under way, so it takes a step at once and
    // its click mode is not started over.
    if (HasState(TrackerState::LeftDown))
        return Track(host, keyFlags, logical);
    StartTrackingAfterPress();
    if (m_clickMode == ClickMode::Immediate)
        return Track(host, keyFlags, logical);
    return Result(true);
}

bool CTracker::RButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    SetState(TrackerState::RightDown, false);
    m_detector.reset();
    return Result(OnRButtonUp(host, keyFlags, logical));
}

bool CTracker::RButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    SetState(TrackerState::RightDown);
    return Result(OnRButtonDblClk(host, keyFlags, logical));
}

bool CTracker::MButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    if (m_runningOwnLoop)
        return true;
    Store(host, keyFlags, logical);
    // A second press while the grip exists keeps the one that is there.
    if (!m_grip) {
        // The grip holds the mouse itself only when the gesture does not.
        m_grip = host.MakeScrollGrip(!HasState(TrackerState::HasCapture));
        m_grip->SetCursor();
    }
    return true;
}

bool CTracker::MButtonUp(CTrackerHost&, UINT, Point) {
    if (m_runningOwnLoop)
        return true;
    m_grip.reset();
    return true;
}

bool CTracker::MouseWheel(CTrackerHost& host, UINT, int delta, Point screen) {
    if (m_runningOwnLoop)
        return true;
    // Only the host is stored. The point and the key flags stay those of the last mouse event, as
    // the wheel gives its place in screen coordinates.
    m_host = &host;
    if (IsControlDown())
        OnCtrlWheel(host, delta, screen);
    else if (IsShiftDown())
        OnShiftWheel(host, delta, screen);
    else
        host.ScrollLine(true, delta >= 1);
    return Result(true);
}

bool CTracker::SetCursor(CTrackerHost& host) {
    if (m_grip) {
        m_grip->SetCursor();
        return true;
    }
    return OnSetCursor(host);
}

// Keys.

bool CTracker::KeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    if (m_runningOwnLoop)
        return true;
    m_host = &host;
    // Called for every key, before the options are looked at, so that the counter sees each fresh
    // press and starts again from it.
    const int step = NextKeyStep(keyData);
    // The low word, where Windows puts the repeat count, is replaced by the step, and the high
    // word is kept. With a step of 3, 0x40500001 becomes 0x40500003.
    if (m_options.Has(TrackerOption::OwnKeys))
        return Result(OnKeyDown(host, virtualKey, (keyData & 0xFFFF0000U) | static_cast<UINT>(step)));
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL: {
        const UINT flag = virtualKey == VK_SHIFT ? MK_SHIFT : MK_CONTROL;
        // A held Shift or Control repeats its key message. Only the first one changes the flags
        // and takes a step at the last point, so the key has its effect without a mouse move.
        if (m_keyFlags & flag)
            return Result(true);
        m_keyFlags |= flag;
        return Track(host, m_keyFlags, m_point);
    }
    case VK_ESCAPE:
        return Result(OnCancel());
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        const int dx = virtualKey == VK_LEFT ? -step : virtualKey == VK_RIGHT ? step : 0;
        const int dy = virtualKey == VK_UP ? -step : virtualKey == VK_DOWN ? step : 0;
        // The arrows move the pointer itself, not the gesture's point, and no step is taken here.
        const Point cursor = InputState::Get().GetCursorPos();
        InputState::Get().SetCursorPos(cursor + Point{dx, dy});
        return Result(true);
    }
    default:
        return Result(true);
    }
}

bool CTracker::KeyUp(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    if (m_runningOwnLoop)
        return true;
    m_host = &host;
    if (m_options.Has(TrackerOption::OwnKeys))
        return OnKeyUp(host, virtualKey, keyData);
    if (virtualKey != VK_SHIFT && virtualKey != VK_CONTROL)
        return Result(true);
    const UINT flag = virtualKey == VK_SHIFT ? MK_SHIFT : MK_CONTROL;
    // A release counts only if the flag was set, so a key let go that the gesture never knew of
    // causes no step.
    if (!(m_keyFlags & flag))
        return Result(true);
    m_keyFlags &= ~flag;
    return Track(host, m_keyFlags, m_point);
}

// Feedback.

void CTracker::PrepareDrawInfo(CDrawInfo& info) {
    if (m_host)
        m_host->PrepareDrawInfo(info);
}

CDrawInfo& CTracker::GetDrawInfo() {
    // The context is fetched at its first use and kept until ReleaseDrawInfo. The state is set
    // even if the host gave none, so callers must test GetDC before drawing.
    if (!HasState(TrackerState::HasDC) && m_host) {
        m_drawInfo.SetDC(m_host->GetTrackingDC());
        PrepareDrawInfo(m_drawInfo);
        SetState(TrackerState::HasDC);
    }
    if (const HDC dc = m_drawInfo.GetDC()) {
        // Selected afresh on each call, as a derived tracker's drawing may have changed them; the context gets back
        // what it held when the tracker lets it go.
        m_feedbackTools.reset();
        m_feedbackTools.emplace(dc, m_feedbackPen);
    }
    return m_drawInfo;
}

void CTracker::ReleaseDrawInfo() {
    if (!HasState(TrackerState::HasDC))
        return;
    // The tools give the context back what it held, so they go before the context is returned to
    // the host.
    m_feedbackTools.reset();
    if (const HDC dc = m_drawInfo.GetDC()) {
        if (m_host)
            m_host->ReleaseTrackingDC(dc);
    }
    m_drawInfo.SetDC(nullptr);
    SetState(TrackerState::HasDC, false);
}

void CTracker::RefreshDrawInfo() {
    // GetDrawInfo prepares the context only when there is none, so letting it go first is what
    // makes a changed view mapping count.
    ReleaseDrawInfo();
    GetDrawInfo();
}

Rect CTracker::GetTrackRect() const {
    return Rect::FromCorners(m_trackStart, m_trackCurrent);
}

void CTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    const Rect rect = GetTrackRect();
    const Point topLeft = info.LPtoDP(rect.TopLeft());
    const Point bottomRight = info.LPtoDP(rect.BottomRight());
    ::MoveToEx(dc, topLeft.x, topLeft.y, nullptr);
    ::LineTo(dc, bottomRight.x, topLeft.y);
    ::LineTo(dc, bottomRight.x, bottomRight.y);
    ::LineTo(dc, topLeft.x, bottomRight.y);
    ::LineTo(dc, topLeft.x, topLeft.y);
}

void CTracker::StopTracking() {
    // Calls DrawFeedback a second time over what is shown. Derived trackers therefore call this
    // before they change anything that their drawing reads. The state makes a repeated call do
    // nothing.
    if (!HasState(TrackerState::FeedbackShown))
        return;
    DrawFeedback();
    if (m_options.Has(TrackerOption::Cleanup) && HasState(TrackerState::CleanupPending)) {
        OnCleanup();
        SetState(TrackerState::CleanupPending, false);
    }
    SetState(TrackerState::FeedbackShown, false);
}

// Capture.

void CTracker::SetCapture() {
    if (!m_host)
        return;
    m_host->CaptureMouse();
    SetState(TrackerState::HasCapture);
}

void CTracker::ReleaseCapture() {
    if (m_host)
        m_host->ReleaseMouse();
    SetState(TrackerState::HasCapture, false);
}

bool CTracker::TransferCapture(CTrackerHost& host) {
    // The feedback, the context, the capture and the hold timer belong to the old window, so they
    // are let go while `m_host` still points to it.
    StopTracking();
    ReleaseDrawInfo();
    ReleaseCapture();
    // Remembered because StopPressHold clears the state; the hold then goes on in the new window
    // at the repeat interval.
    const bool holding = HasState(TrackerState::PressHoldRunning);
    StopPressHold();
    m_host = &host;
    if (holding)
        StartPressHold(tracker_timers::kPressHoldRepeatMs);
    SetCapture();
    // Posts a move at the pointer's present place, so that the gesture takes a step in the new
    // window even if the mouse rests.
    host.PostMouse(WM_MOUSEMOVE, m_keyFlags, host.ScreenToView(InputState::Get().GetCursorPos()));
    StopAutoScroll();
    return true;
}

// Scrolling.

void CTracker::TestAutoScroll(Point logical) {
    if (!m_host)
        return;
    // A negative inflation shrinks the area. If the margin were 10, a view from 0 to 500 would
    // scroll for a pointer left of 10 or from 490 on.
    const Rect inner = m_host->GetViewArea().Inflated(-tracker_timers::kAutoScrollMargin);
    const Point pixel = ToClient(logical);
    if (inner.Contains(pixel)) {
        StopAutoScroll();
        return;
    }
    // A timer that already runs is left alone; restarting it on each move would put the scrolling
    // off for as long as the pointer moved.
    if (HasState({TrackerState::ScrollDelayRunning, TrackerState::ScrollRepeatRunning}))
        return;
    if (m_host->StartTimer(tracker_timers::kAutoScrollDelay, tracker_timers::kAutoScrollDelayMs, AutoScrollTimer))
        SetState(TrackerState::ScrollDelayRunning);
}

void CTracker::StopAutoScroll() {
    if (HasState(TrackerState::ScrollDelayRunning) && m_host)
        m_host->StopTimer(tracker_timers::kAutoScrollDelay);
    if (HasState(TrackerState::ScrollRepeatRunning) && m_host)
        m_host->StopTimer(tracker_timers::kAutoScrollRepeat);
    SetState({TrackerState::ScrollDelayRunning, TrackerState::ScrollRepeatRunning}, false);
}

void CTracker::AutoScrollTimer(CTrackerHost& host, UINT_PTR id) {
    // Each firing stops the timer, and the end of this method starts it again, so a slow step
    // cannot be overtaken by the next one and an early return leaves nothing running.
    host.StopTimer(id);
    CTracker* tracker = GetCurrent();
    // The callback gets only a window and an id, so the tracker is looked up afresh. It may be
    // gone by now, or may have moved to another window.
    if (!tracker || tracker->m_host != &host)
        return;
    if (tracker->LostCapture()) {
        // Another window took the mouse meanwhile (a dialog, a menu): the gesture ends there, as it would at the
        // next move, and the view does not go on scrolling under that window with no button held.
        tracker->StopAutoScroll();
        host.EndTracking(tracker);
        return;
    }
    // The end of the delay does not scroll yet. It only starts the repeat timer, so the first line
    // moves after the delay and one repeat interval.
    if (id == tracker_timers::kAutoScrollDelay) {
        tracker->SetState(TrackerState::ScrollDelayRunning, false);
    } else {
        tracker->SetState(TrackerState::ScrollRepeatRunning, false);
        tracker->ScrollStep();
        // The step may have ended the gesture.
        if (GetCurrent() != tracker)
            return;
    }
    if (host.StartTimer(tracker_timers::kAutoScrollRepeat, tracker_timers::kAutoScrollRepeatMs, AutoScrollTimer))
        tracker->SetState(TrackerState::ScrollRepeatRunning);
}

// Press and hold.

void CTracker::StartPressHold(UINT delay) {
    if (!m_host || HasState(TrackerState::PressHoldRunning))
        return;
    if (m_host->StartTimer(tracker_timers::kPressHold, delay, PressHoldTimer))
        SetState(TrackerState::PressHoldRunning);
}

void CTracker::StopPressHold() {
    if (!HasState(TrackerState::PressHoldRunning))
        return;
    if (m_host)
        m_host->StopTimer(tracker_timers::kPressHold);
    SetState(TrackerState::PressHoldRunning, false);
}

void CTracker::PressHoldTimer(CTrackerHost& host, UINT_PTR id) {
    host.StopTimer(id);
    const CTrackerStack* stack = host.GetTrackerStack();
    CTracker* tracker = stack ? stack->GetTop() : nullptr;
    if (!tracker || tracker->m_host != &host || !tracker->HasState(TrackerState::PressHoldRunning))
        return;
    // Cleared before the step, because StartPressHold does nothing while the state is set.
    tracker->SetState(TrackerState::PressHoldRunning, false);
    tracker->PressHoldStep();
}

void CTracker::PressHoldStep() {
    if (!HasState(TrackerState::LeftDown) || IsCancelled())
        return;
    const InputState& input = InputState::Get();
    // With the buttons swapped in Windows, the messages of the left button come from the physical
    // right one.
    const int leftButton = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // The modifiers are read from the keyboard instead of the last event, which finds a change
    // whose key message never came here. If the flags hold MK_LBUTTON and MK_SHIFT but Shift is
    // up, `live` is MK_LBUTTON alone, and the difference causes a step below.
    UINT live = m_keyFlags & ~(MK_SHIFT | MK_CONTROL);
    if (input.IsKeyDownNow(VK_SHIFT))
        live |= MK_SHIFT;
    if (input.IsKeyDownNow(VK_CONTROL))
        live |= MK_CONTROL;
    if (!input.IsKeyDownNow(leftButton)) {
        // The release went to another window (a message box, another program): the press ends here, as if it had
        // been released where the pointer was last seen.
        m_host->PostMouse(WM_LBUTTONUP, live & ~MK_LBUTTON, ToClient(m_point));
        return;
    }
    CTrackerHost& host = *m_host;
    // Copied to locals, as the step may end the gesture and delete this tracker. The test after it
    // then compares only the address, and members are used only if the tracker is still on top.
    CTrackerStack* const stack = m_stack;
    if (live != m_keyFlags && IsDragging() && !Track(host, live, m_point)) {
        // The gesture ended on the step; the view takes it off as it does for any entry point.
        host.EndTracking(this);
        return;
    }
    if (stack && stack->GetTop() == this)
        StartPressHold(tracker_timers::kPressHoldRepeatMs);
}

void CTracker::ScrollStep() {
    if (!m_host)
        return;
    const Rect inner = m_host->GetViewArea().Inflated(-tracker_timers::kAutoScrollMargin);
    // The point is turned into pixels under the present scroll position. The two axes are tested
    // apart, so a pointer beyond a corner scrolls both ways in one step.
    const Point pixel = ToClient(m_point);
    if (pixel.x < inner.left)
        m_host->ScrollLine(false, true);
    else if (pixel.x >= inner.right)
        m_host->ScrollLine(false, false);
    if (pixel.y < inner.top)
        m_host->ScrollLine(true, true);
    else if (pixel.y >= inner.bottom)
        m_host->ScrollLine(true, false);
}

std::optional<Point> CTracker::SuspendTracking() {
    StopTracking();
    CBlinkTimerList::EndAllShowing();
    CScrollSafeFeedbackList::HideAll();
    // The place is handed out in pixels because the pointer stays put while the view scrolls under
    // it. ResumeTracking turns the same pixel into a logical point again: if the view has moved by
    // 50 units, so has the point, and the gesture grows by that much.
    return ToClient(m_point);
}

void CTracker::ResumeTracking(Point client) {
    // Comes first, so that the feedback and the step below are drawn with the mapping as it is
    // after the scroll.
    RefreshDrawInfo();
    CScrollSafeFeedbackList::ShowAll();
    // The grip's own scroll needs no step of the gesture.
    if (!m_grip && m_host)
        Track(*m_host, m_keyFlags, ToLogical(client));
}

}  // namespace ledgrove
