// Middle-button scrolling: while the button is held, the window scrolls towards the pointer as seen from where the
// button went down, faster the farther the pointer is, and the cursor shows the direction.
#pragma once

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/graphics/geometry/primitives.h"
#include "resources/view_ids.h"
#include "ui/tools/trackers/tracker_host.h"

namespace ledgrove {

/// Where the window scrolls; the values are those of the cursors' order.
enum class ScrollDirection : int {
    None = 0,
    Up = 1,
    Down = 2,
    Right = 3,
    Left = 4,
    UpRight = 5,
    DownRight = 6,
    UpLeft = 7,
    DownLeft = 8,
};

class CScrollGrip : public CTrackerGrip, NonCopyable {
public:
    /// Pointers nearer the anchor than this, on either axis, scroll nothing.
    static constexpr int kDeadZone = 4;
    /// The amount that a chosen direction passes to `Scroll`: one wheel notch.
    static constexpr int kStep = 120;
    /// The cursor of `ScrollDirection::None`; the directions' follow in their order.
    static constexpr int kFirstCursor = IDC_SCROLL_ANCHOR;

    /// The anchor is where the pointer is now. With `capture`, the window holds the mouse until this ends.
    CScrollGrip(HWND window, bool capture);
    ~CScrollGrip() override;

    /// On every mouse move: a new direction and pace, and the first step when scrolling begins.
    void Update() override;
    /// The cursor of the current direction.
    void SetCursor() const override;
    /// Sends the window one line message for each axis of the direction, the vertical one first.
    virtual void Scroll(ScrollDirection direction, int step);

    ScrollDirection GetDirection() const { return m_direction; }
    /// Milliseconds between steps.
    int GetInterval() const { return m_interval; }
    Point GetAnchor() const { return m_anchor; }
    bool IsScrolling() const { return m_timer != 0; }

    /// The direction of a pointer seen from the anchor, in pixels with y downwards; none inside the dead zone.
    static ScrollDirection DirectionOf(Size offset);
    /// The pace for a pointer that far from the anchor.
    static int IntervalOf(Size offset);

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void StartTimer();
    void StopTimer();
    void Step();

    HWND m_window;
    bool m_captured;
    Point m_anchor;
    ScrollDirection m_direction = ScrollDirection::None;
    UINT_PTR m_timer = 0;
    int m_step = 0;
    int m_busy = 0;
    int m_interval = 1000;
};

}  // namespace ledgrove
