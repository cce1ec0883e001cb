// The scroller's directions, pace and timer.
#include "ui/view/scroll_grip.h"

#include <array>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/geometry/fixed_trig.h"

namespace ledgrove {
namespace {

/// The one scroller whose timer runs.
CScrollGrip* g_active = nullptr;

// The distances are kept squared, so that comparing needs no square root: 14400 is 120 pixels,
// 1600 is 40. `IntervalOf` takes the first entry that it exceeds, so the entries must run from the
// farthest to the nearest. An offset of (90, 0) gives 8100, which passes 6400 but not 10000: 400
// milliseconds.
struct Pace {
    int squaredDistanceAbove;
    int interval;
};
constexpr std::array<Pace, 5> kPaces{{{14400, 100}, {10000, 200}, {6400, 400}, {3600, 600}, {1600, 800}}};
constexpr int kSlowestInterval = 1000;

/// The 45-degree sectors from the positive x axis, turning downwards, each centred on its direction.
constexpr std::array<ScrollDirection, 8> kSectors{
    ScrollDirection::Right, ScrollDirection::DownRight, ScrollDirection::Down, ScrollDirection::DownLeft,
    ScrollDirection::Left,  ScrollDirection::UpLeft,    ScrollDirection::Up,   ScrollDirection::UpRight};

bool Has(ScrollDirection direction, std::initializer_list<ScrollDirection> set) {
    for (const ScrollDirection member : set) {
        if (member == direction)
            return true;
    }
    return false;
}

}  // namespace

CScrollGrip::CScrollGrip(HWND window, bool capture)
    : m_window(window), m_captured(capture), m_anchor(InputState::Get().GetCursorPos()) {
    if (m_captured)
        InputState::Get().SetCapture(m_window);
}

// The capture is given back only while this window still holds it, so that one taken since by
// another window stays. Stopping the timer also clears `g_active`, through which the callback
// would otherwise reach a destroyed object.
CScrollGrip::~CScrollGrip() {
    StopTimer();
    if (m_captured && InputState::Get().GetCapture() == m_window)
        InputState::Get().ReleaseCapture();
}

ScrollDirection CScrollGrip::DirectionOf(Size offset) {
    if (offset.cx >= -kDeadZone && offset.cx < kDeadZone && offset.cy >= -kDeadZone && offset.cy < kDeadZone)
        return ScrollDirection::None;
    // Angles in ten-thousandths of a degree, turning from the positive x axis towards positive y (down the screen).
    const int shifted = (TrigAngle(offset.cy, offset.cx) + 225000) % 3600000;
    // The added 22.5 degrees make each sector start half a sector before its direction. An offset
    // of (10, 10) lies at 45 degrees: 450000 + 225000 = 675000, and divided by 450000 that is
    // index 1, down right.
    return kSectors[static_cast<std::size_t>(shifted / 450000)];
}

int CScrollGrip::IntervalOf(Size offset) {
    const int squared = offset.cx * offset.cx + offset.cy * offset.cy;
    for (const Pace& pace : kPaces) {
        if (squared > pace.squaredDistanceAbove)
            return pace.interval;
    }
    return kSlowestInterval;
}

void CScrollGrip::Update() {
    // The messages of a step can lead back here; the direction and pace then stay as they are
    // until the step ends.
    if (m_busy > 0)
        return;
    const ScrollDirection before = m_direction;
    const Point pointer = InputState::Get().GetCursorPos();
    const Size offset{pointer.x - m_anchor.x, pointer.y - m_anchor.y};
    m_direction = DirectionOf(offset);
    if (m_direction == ScrollDirection::None) {
        StopTimer();
    } else {
        m_step = kStep;
        m_interval = IntervalOf(offset);
        // While a timer runs, a move changes just the direction and interval, which the next tick
        // takes up; stepping here as well would tie the speed to the number of mouse moves.
        if (!g_active) {
            Step();
            StartTimer();
        }
    }
    if (m_direction != before)
        SetCursor();
}

void CScrollGrip::SetCursor() const {
    const int id = kFirstCursor + static_cast<int>(m_direction);
    if (const HCURSOR cursor = ::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(id)))
        ::SetCursor(cursor);
}

void CScrollGrip::Scroll(ScrollDirection direction, int) {
    using enum ScrollDirection;
    if (Has(direction, {Down, DownRight, DownLeft}))
        ::SendMessageA(m_window, WM_VSCROLL, SB_LINEDOWN, 0);
    else if (Has(direction, {Up, UpRight, UpLeft}))
        ::SendMessageA(m_window, WM_VSCROLL, SB_LINEUP, 0);
    // The horizontal bar reads the same codes as right and left. A diagonal passes both tests and
    // so sends two messages.
    if (Has(direction, {Right, UpRight, DownRight}))
        ::SendMessageA(m_window, WM_HSCROLL, SB_LINEDOWN, 0);
    else if (Has(direction, {Left, UpLeft, DownLeft}))
        ::SendMessageA(m_window, WM_HSCROLL, SB_LINEUP, 0);
}

void CScrollGrip::Step() {
    ++m_busy;
    const ScopeExit done{[this] { --m_busy; }};
    Scroll(m_direction, m_step);
}

void CScrollGrip::StartTimer() {
    // A timer without a window gets its identifier from the system, and its callback receives no
    // object, hence `g_active`.
    m_timer = ::SetTimer(nullptr, 0, static_cast<UINT>(m_interval), &CScrollGrip::OnTimer);
    if (m_timer)
        g_active = this;
}

void CScrollGrip::StopTimer() {
    if (!m_timer)
        return;
    ::KillTimer(nullptr, m_timer);
    m_timer = 0;
    if (g_active == this)
        g_active = nullptr;
}

void CALLBACK CScrollGrip::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    CScrollGrip* grip = g_active;
    if (!grip)
        return;
    // Started again with the pace of now, so that a new distance counts from the next tick.
    grip->StopTimer();
    // The timer runs again before the step sends its messages, so the time that they take does not
    // lengthen the interval.
    grip->StartTimer();
    grip->Step();
}

}  // namespace ledgrove
