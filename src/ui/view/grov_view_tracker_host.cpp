// The diagram view as its trackers' host: its mapping, its frame's stack, its context, the mouse, the timers that
// trackers run on it, and its scrolling.
#include <array>

#include "core/editing/transfer/drop_source.h"
#include "core/editing/transfer/server_item.h"
#include "core/model/objects/diagram_object.h"
#include "platform/framework/input_state.h"
#include "ui/controls/record_windows.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/view/grov_view.h"
#include "ui/view/scroll_grip.h"

namespace ledgrove {

// Gives trackers what they need of the window they run in, so that they do not have to know the
// view's class. Coordinates, mouse capture, posted messages and scrolling are passed on to the
// window, and many calls do nothing when it does not exist. Timers are shared state: StartTimer
// records a callback by id, OnTrackerTimer looks it up when the timer fires, and StopTimer removes
// it.
Point CGrovView::ToClient(Point logical) const {
    return LogicalToClient(logical);
}

Point CGrovView::ToLogical(Point client) const {
    return ClientToLogical(client);
}

Point CGrovView::ScreenToView(Point screen) const {
    return ScreenToClient(screen);
}

Point CGrovView::ViewToScreen(Point client) const {
    return ClientToScreen(client);
}

Rect CGrovView::GetViewArea() const {
    return GetClientRect();
}

// The stack belongs to the tool manager, not to the view, so without a manager there is none and
// callers must expect null.
CTrackerStack* CGrovView::GetTrackerStack() const {
    const CToolManager* tools = GetToolManager();
    return tools ? &tools->GetTrackerStack() : nullptr;
}

// Null means that the point is over this view, over no window, or over one that is not a diagram
// view. With sameParent set, a view under another parent counts as none too.
CTrackerHost* CGrovView::OtherViewAt(Point screen, bool sameParent) const {
    const HWND under = InputState::Get().WindowFromPoint(screen);
    if (!under || under == m_hWnd || (sameParent && ::GetParent(under) != ::GetParent(m_hWnd)))
        return nullptr;
    return dynamic_cast<CGrovView*>(CWnd::FromHandle(under));
}

HDC CGrovView::GetTrackingDC() {
    // Without its window, a view has no context to lend: the screen's is not its.
    return m_hWnd ? ::GetDC(m_hWnd) : nullptr;
}

void CGrovView::ReleaseTrackingDC(HDC dc) {
    ::ReleaseDC(m_hWnd, dc);
}

void CGrovView::PrepareDrawInfo(CDrawInfo& info) const {
    CDrawingView::PrepareDrawInfo(info);
}

void CGrovView::InvalidatePixels(const Rect* client, bool erase) const {
    // A null window would mean every window of the desktop.
    if (!m_hWnd)
        return;
    if (!client) {
        ::InvalidateRect(m_hWnd, nullptr, erase);
        return;
    }
    const RECT pixels = ToWin32(*client);
    ::InvalidateRect(m_hWnd, &pixels, erase);
}

void CGrovView::CaptureMouse() {
    if (m_hWnd)
        InputState::Get().SetCapture(m_hWnd);
}

bool CGrovView::HoldsMouse() const {
    return m_hWnd && InputState::Get().GetCapture() == m_hWnd;
}

void CGrovView::ReleaseMouse() {
    // Capture that another window has taken in the meantime is left alone.
    if (HoldsMouse())
        InputState::Get().ReleaseCapture();
}

// Empties the queue of waiting moves and keeps the last one for this window, so a slow gesture
// catches up in one step: of three moves queued, the third is returned. The result is empty when
// none was for this view.
std::optional<PointerMove> CGrovView::TakeNewestMove() {
    std::optional<PointerMove> newest;
    MSG message{};
    // The moves meant for other windows go too, as they did while the gesture held the mouse.
    while (::PeekMessageA(&message, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE | PM_NOYIELD)) {
        if (message.hwnd != m_hWnd)
            continue;
        newest = PointerMove{
            .keyFlags = static_cast<UINT>(message.wParam),
            .client = {static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))}};
    }
    return newest;
}

void CGrovView::PostMouse(UINT message, UINT keyFlags, Point client) {
    // The message is posted, so it is handled after the current handler has returned.
    if (m_hWnd)
        ::PostMessageA(m_hWnd, message, keyFlags, MAKELPARAM(client.x, client.y));
}

bool CGrovView::StartTimer(UINT_PTR id, UINT milliseconds, TrackerTimerCall call) {
    // The callback is recorded once the system timer exists, so a failed start leaves no new entry
    // behind. Without a timer procedure the ticks arrive as messages to this window.
    if (!m_hWnd || !::SetTimer(m_hWnd, id, milliseconds, nullptr))
        return false;
    m_trackerTimers[id] = call;
    return true;
}

void CGrovView::StopTimer(UINT_PTR id) {
    if (m_hWnd)
        ::KillTimer(m_hWnd, id);
    // The entry goes even when the window is already gone. A tick still in the queue then finds no
    // callback in OnTrackerTimer and is ignored.
    m_trackerTimers.erase(id);
}

bool CGrovView::OnTrackerTimer(Message& message) {
    // Every timer of the view is a tracker's; one that fires after its tracker stopped it is let go.
    const UINT_PTR id = message.wParam;
    const auto found = m_trackerTimers.find(id);
    if (found == m_trackerTimers.end()) {
        ::KillTimer(m_hWnd, id);
        return true;
    }
    // The callback is copied out first, because it may call StopTimer for its own id, which erases
    // the entry that found points to.
    const TrackerTimerCall call = found->second;
    call(*this, id);
    return true;
}

void CGrovView::ScrollLine(bool vertical, bool back) {
    // The line codes for up and down have the same values as those for left and right, so they
    // serve both directions. The message is sent, so the scrolling is done on return.
    if (m_hWnd)
        ::SendMessageA(m_hWnd, vertical ? WM_VSCROLL : WM_HSCROLL, back ? SB_LINEUP : SB_LINEDOWN, 0);
}

std::unique_ptr<CTrackerGrip> CGrovView::MakeScrollGrip(bool capture) {
    return std::make_unique<CScrollGrip>(m_hWnd, capture);
}

void CGrovView::ZoomToRect(Rect& rect, bool remember, int marginPixels) {
    CDrawingView::ZoomToRect(rect, remember, marginPixels);
}

void CGrovView::LaunchObject(CDiagramObject& object, unsigned keys, Point logical) {
    object.Launch(this, keys, logical);
}

bool CGrovView::CreateRecordTip(CRecordTipWnd& tip) {
    return tip.Create(m_hWnd);
}

bool CGrovView::ShowsAt(Point screen) const {
    // A point inside the view's area still gives false where another window lies on top of it.
    return InputState::Get().WindowFromPoint(screen) == m_hWnd;
}

void CGrovView::SetRulersTracking(bool tracking) {
    if (tracking)
        FreezeRulerMarks();
    else
        UnfreezeRulerMarks();
}

void CGrovView::ShowRulerSpan(const Rect& logical) {
    SetRulerRangeMarks(logical);
}

DWORD CGrovView::DragDataOut(IDataObject& data, bool& returned) {
    return RunDragDrop(data, m_hWnd, returned);
}

DWORD CGrovView::DragItemOut(CGrovSrvrItem& item, Point grab) {
    return item.DoDragDrop(m_hWnd, grab);
}

}  // namespace ledgrove
