// The splitter's bars under the pointer: what a point hits, dragging a bar or a split box, and the cursors that show
// it.
#include "ui/splitter/split_window.h"

#include <algorithm>
#include <climits>

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/input_state.h"
#include "platform/framework/paint_context.h"
#include "platform/framework/view.h"
#include "ui/common/main_window_messages.h"

namespace ledgrove {

namespace {

/// The split cursors of the resource library, and the system's of the same meaning.
constexpr int kCursorBoth = 30979;
constexpr int kCursorAcross = 30980;
constexpr int kCursorDown = 30981;

// Hits whose drag moves a horizontal tracker up and down: the box or a bar between rows.
bool IsRowHit(int hit) {
    return hit == CSplitterWnd::kRowSplitBox || (hit >= CSplitterWnd::kFirstRowBar && hit <= CSplitterWnd::kLastRowBar);
}
// Hits whose drag moves a vertical tracker sideways. The tab split box is not among them, since it
// has no tracker; SetSplitCursor adds it for the cursor alone.
bool IsColumnHit(int hit) {
    return hit == CSplitterWnd::kColumnSplitBox ||
           (hit >= CSplitterWnd::kFirstColumnBar && hit <= CSplitterWnd::kLastColumnBar);
}
bool IsIntersectionHit(int hit) {
    return hit == CSplitterWnd::kBothSplitBoxes ||
           (hit >= CSplitterWnd::kFirstIntersection && hit <= CSplitterWnd::kLastIntersection);
}

// Remembers the split cursor loaded last, so that moving along a bar does not load it again.
// `toDestroy` stays null when a system cursor stands in, which keeps that one away from
// DestroyCursor.
struct SplitCursor {
    HCURSOR cursor = nullptr;
    HCURSOR toDestroy = nullptr;
    int id = 0;
};
// Shared by all splitters; an id of 0 means that nothing has been loaded yet.
SplitCursor g_splitCursor;

}  // namespace

// The split boxes are tested before the bars, because a bar's area runs across the scroll bar
// strips too and would otherwise win there.
int CRLSplitterWnd::HitTest(Point point) const {
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    if (m_hasVScroll && m_rows < m_maxRows &&
        Rect{inside.right, bordered.top, bordered.right, bordered.top + m_barHeight}.Contains(point)) {
        return kRowSplitBox;
    }
    if (m_hasHScroll && m_columns < m_maxColumns) {
        const Rect box = m_tabAreaShown
                             ? Rect{inside.right - m_barWidth, inside.bottom, inside.right, bordered.bottom}
                             : Rect{bordered.left, inside.bottom, bordered.left + m_barWidth, bordered.bottom};
        if (box.Contains(point))
            return kColumnSplitBox;
    }
    if (m_tabBarPlaced && GetTabSplitBox().Contains(point))
        return kTabSplitBox;

    int column = -1;
    int left = bordered.left;
    for (int c = 0; c < m_columns - 1; ++c) {
        left += m_columnInfo[static_cast<std::size_t>(c)].currentSize;
        // The whole gap counts as the bar, not just the part that is painted, which makes a thin
        // bar easier to catch.
        if (Rect{left, bordered.top, left + m_gapWidth, bordered.bottom}.Contains(point)) {
            column = c;
            break;
        }
        left += m_gapWidth;
    }
    int row = -1;
    int top = bordered.top;
    for (int r = 0; r < m_rows - 1; ++r) {
        top += m_rowInfo[static_cast<std::size_t>(r)].currentSize;
        if (Rect{bordered.left, top, bordered.right, top + m_gapHeight}.Contains(point)) {
            row = r;
            break;
        }
        top += m_gapHeight;
    }
    // Fifteen numbers are set aside for each row: row 1 and column 2 give the offset 17, which is
    // taken apart again as 17 / 15 = 1 and 17 % 15 = 2.
    if (row >= 0 && column >= 0)
        return kFirstIntersection + row * 15 + column;
    if (column >= 0)
        return kFirstColumnBar + column;
    if (row >= 0)
        return kFirstRowBar + row;
    return kNoHit;
}

// Besides the rectangle it sets m_trackOffset and narrows m_trackLimit. The limit must therefore
// hold the whole inside rectangle before a drag's first call, and a second call overwrites the
// first one's offset.
void CRLSplitterWnd::GetHitRect(int hit, Rect& tracker) {
    const Rect bordered = GetBorderedClient();
    const Rect inside = GetInsideRect();
    int width = bordered.Width();
    int height = bordered.Height();
    int x = bordered.left;
    int y = bordered.top;
    m_trackOffset = {0, 0};
    if (hit == kRowSplitBox) {
        height = m_barHeight - 2 * m_borderHeight;
        // Half the thickness is taken off the pointer's position so that the tracker is centred on
        // it; lowering the limit by the full thickness keeps its far edge inside.
        m_trackOffset.y = -(height / 2);
        m_trackLimit.bottom -= height;
    } else if (hit == kColumnSplitBox) {
        if (!m_tabAreaShown) {
            width = m_barWidth - 2 * m_borderWidth;
        } else {
            width = m_barWidth;
            x = inside.right - m_barWidth;
        }
        m_trackOffset.x = -(width / 2);
        m_trackLimit.right -= width;
    } else if (hit >= kFirstRowBar && hit <= kLastRowBar) {
        const int row = hit - kFirstRowBar;
        height = m_barHeight - 2 * m_borderHeight;
        m_trackOffset.y = -(height / 2);
        for (int r = 0; r < row; ++r)
            y += m_rowInfo[static_cast<std::size_t>(r)].currentSize + m_gapHeight;
        // A bar cannot go above the top of the row it ends. With the border at 2, rows of 100 and
        // 80 and a gap of 7, the limit for bar 1 is 2 + 100 + 7 = 109, and its tracker starts 80
        // plus the border share below that.
        m_trackLimit.top = y;
        y += m_rowInfo[static_cast<std::size_t>(row)].currentSize + m_borderShare;
        m_trackLimit.bottom -= height;
    } else if (hit >= kFirstColumnBar && hit <= kLastColumnBar) {
        const int column = hit - kFirstColumnBar;
        width = m_barWidth - 2 * m_borderWidth;
        m_trackOffset.x = -(width / 2);
        for (int c = 0; c < column; ++c)
            x += m_columnInfo[static_cast<std::size_t>(c)].currentSize + m_gapWidth;
        m_trackLimit.left = x;
        x += m_columnInfo[static_cast<std::size_t>(column)].currentSize + m_borderShare;
        m_trackLimit.right -= width;
    }
    tracker = {x, y, x + width, y + height};
}

// Sets up the trackers and limits for the hit, takes the mouse, and only then draws. The drag then
// runs through TrackTo until StopTracking.
void CRLSplitterWnd::StartTracking(int hit) {
    if (hit == kNoHit)
        return;
    m_trackLimit = GetInsideRect();
    if (hit >= kFirstIntersection && hit <= kLastIntersection) {
        GetHitRect(kFirstRowBar + (hit - kFirstIntersection) / 15, m_tracker);
        // The call for the column resets the offset, so the vertical part is saved here and put
        // back afterwards.
        const int offsetY = m_trackOffset.y;
        m_tracking2 = true;
        GetHitRect(kFirstColumnBar + (hit - kFirstIntersection) % 15, m_tracker2);
        m_trackOffset.y = offsetY;
    } else if (hit == kBothSplitBoxes) {
        GetHitRect(kRowSplitBox, m_tracker);
        const int offsetY = m_trackOffset.y;
        m_tracking2 = true;
        GetHitRect(kColumnSplitBox, m_tracker2);
        m_trackOffset.y = offsetY;
        const Rect inside = GetInsideRect();
        // The pointer is in a corner where the two boxes meet, so the trackers start in the middle
        // of the window instead.
        m_tracker = m_tracker.Translated({0, inside.Height() / 2});
        // The column tracker goes to the middle too, also when its box sits at the right end of the strip.
        m_tracker2 = m_tracker2.Translated({GetBorderedClient().left + inside.Width() / 2 - m_tracker2.left, 0});
    } else if (hit == kTabSplitBox) {
        // No tracker is drawn for this box: TrackTo moves the box itself by laying out the strip
        // again.
        m_tabBoxTracking = true;
        m_trackOffset = {0, 0};
    } else {
        GetHitRect(hit, m_tracker);
    }
    if (auto* active = dynamic_cast<CView*>(GetActivePane())) {
        if (CFrameWnd* frame = active->GetParentFrame())
            active->OnActivateFrame(false, *frame);
    }
    // Moves and the release have to arrive even when the pointer leaves the window. The pending
    // painting is then finished before a tracker is inverted, because a later paint would wipe
    // half of it out.
    InputState::Get().SetCapture(m_hWnd);
    ::SetFocus(m_hWnd);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_ALLCHILDREN | RDW_UPDATENOW);
    TellMainWindow(main_window_messages::kTrackingStarted);
    m_tracking = true;
    if (!m_tabBoxTracking)
        OnInvertTracker(m_tracker);
    if (m_tracking2)
        OnInvertTracker(m_tracker2);
    m_hitTracked = hit;
    SetSplitCursor(hit);
}

void CRLSplitterWnd::TrackTo(Point point) {
    if (!m_tracking)
        return;
    point = {point.x + m_trackOffset.x, point.y + m_trackOffset.y};
    // In a very small window the narrowed limit can fall below its lower bound, and std::clamp
    // needs its bounds in order; the maximum sees to that.
    point.y = std::clamp(point.y, m_trackLimit.top, std::max(m_trackLimit.top, m_trackLimit.bottom));
    point.x = std::clamp(point.x, m_trackLimit.left, std::max(m_trackLimit.left, m_trackLimit.right));
    // Inverting the same rectangle twice restores the pixels, so the tracker is erased at its old
    // place before it is drawn at the new one. An unchanged position is skipped, which avoids
    // flicker.
    const auto moveDown = [this](Rect& tracker, int top) {
        if (tracker.top == top)
            return;
        OnInvertTracker(tracker);
        tracker = tracker.Translated({0, top - tracker.top});
        OnInvertTracker(tracker);
    };
    const auto moveAcross = [this](Rect& tracker, int left) {
        if (tracker.left == left)
            return;
        OnInvertTracker(tracker);
        tracker = tracker.Translated({left - tracker.left, 0});
        OnInvertTracker(tracker);
    };
    const int hit = m_hitTracked;
    if (hit == kTabSplitBox) {
        const int arrows = m_hasHScroll ? 2 * ::GetSystemMetrics(SM_CXHSCROLL) : 0;
        // Half a bar short of the column's scroll arrows. The layout that follows the release keeps a further bar
        // free (FitTabArea), so a box let go there settles one bar to the left.
        const int most = m_columnInfo[0].currentSize - m_barWidth / 2 - arrows;
        int width = most;
        // The box is centred on the pointer: with a bar of 6, a pointer at 150 gives a width of
        // 147. At the left limit the position is taken as it is, so the box does not slide out of
        // the window.
        if (point.x < most)
            width = point.x == m_trackLimit.left ? point.x : point.x - m_barWidth / 2;
        if (width != m_tabAreaWidth) {
            // Both edges are set directly, and only the strip is laid out. SetTabAreaWidth, which
            // a derived class may override, is called once on release, from StopTracking.
            m_tabAreaWidth = width;
            m_tabBoxRight = width + m_barWidth;
            RecalcLayoutEx(true);
        }
    } else if (IsRowHit(hit)) {
        moveDown(m_tracker, point.y);
    } else if (IsColumnHit(hit)) {
        moveAcross(m_tracker, point.x);
    } else if (IsIntersectionHit(hit)) {
        // In an intersection drag the first tracker belongs to the row and follows `y`, the second
        // belongs to the column and follows `x`.
        moveDown(m_tracker, point.y);
        moveAcross(m_tracker2, point.x);
    }
}

void CRLSplitterWnd::OnMouseMove(const MouseEvent& mouse) {
    // If the capture went elsewhere, the release will not arrive here, so the drag is given up.
    // Without a drag the call does nothing.
    if (InputState::Get().GetCapture() != m_hWnd)
        StopTracking(false);
    if (m_tracking)
        TrackTo(mouse.point);
    else
        SetSplitCursor(HitTest(mouse.point));
}

void CRLSplitterWnd::OnLButtonDown(const MouseEvent& mouse) {
    if (!m_tracking)
        StartTracking(HitTest(mouse.point));
}

void CRLSplitterWnd::OnLButtonUp() {
    StopTracking(true);
}

// The hit is taken before the tracking is cancelled. A box then splits the first row or column in
// half, and a bar removes one of its two neighbours.
void CRLSplitterWnd::OnLButtonDblClk(const MouseEvent& mouse) {
    const int hit = HitTest(mouse.point);
    StopTracking(false);
    if (!(GetStyle() & kDynamicSplit))
        return;
    int activeRow = -1;
    int activeColumn = -1;
    GetActivePane(&activeRow, &activeColumn);
    if (hit == kRowSplitBox) {
        SplitRow(m_rowInfo[0].currentSize / 2);
    } else if (hit == kColumnSplitBox) {
        SplitColumn(m_columnInfo[0].currentSize / 2);
    } else if (hit >= kFirstRowBar && hit <= kLastRowBar) {
        const int row = hit - kFirstRowBar;
        // Bar n lies between rows n and n + 1, and the one without the active pane goes. With row
        // 0 active, bar 0 deletes row 1; with row 1 active, it deletes row 0.
        DeleteRow(row == activeRow ? row + 1 : row);
    } else if (hit >= kFirstColumnBar && hit <= kLastColumnBar) {
        const int column = hit - kFirstColumnBar;
        DeleteColumn(column == activeColumn ? column + 1 : column);
    } else if (hit >= kFirstIntersection && hit <= kLastIntersection) {
        const int row = (hit - kFirstIntersection) / 15;
        const int column = (hit - kFirstIntersection) % 15;
        DeleteRow(row == activeRow ? row + 1 : row);
        // The active column read earlier still holds, because the row just deleted was not the one
        // with the active pane.
        DeleteColumn(column == activeColumn ? column + 1 : column);
    } else if (hit == kTabSplitBox) {
        ResetTabArea();
        RecalcLayoutEx(false);
    }
}

// Ends a drag in both cases: the trackers are erased, the state is cleared, and only with `accept`
// are rows or columns split or resized. It may be called at any time.
void CRLSplitterWnd::StopTracking(bool accept) {
    if (!m_tracking)
        return;
    TellMainWindow(main_window_messages::kTrackingEnded);
    InputState::Get().ReleaseCapture();
    // The trackers are still shown, so inverting them once more at the same place removes them.
    // This has to come before they are shifted below.
    if (!m_tabBoxTracking)
        OnInvertTracker(m_tracker);
    if (m_tracking2)
        OnInvertTracker(m_tracker2);
    m_tracking = m_tracking2 = false;
    const bool tabBox = m_tabBoxTracking;
    m_tabBoxTracking = false;
    // Remembered before a split or a layout can change the active pane; it is compared at the end.
    CWnd* active = GetActivePane();
    m_tracker = m_tracker.Translated({-1, -1});
    m_tracker2 = m_tracker2.Translated({-1, -1});
    if (accept) {
        const int hit = m_hitTracked;
        if (hit == kRowSplitBox) {
            SplitRow(m_tracker.top);
        } else if (hit >= kFirstRowBar && hit <= kLastRowBar) {
            TrackRowSize(m_tracker.top, hit - kFirstRowBar);
            RecalcLayoutEx(false);
        } else if (hit == kColumnSplitBox) {
            SplitColumn(m_tracker.left);
        } else if (hit >= kFirstColumnBar && hit <= kLastColumnBar) {
            TrackColumnSize(m_tracker.left, hit - kFirstColumnBar);
            RecalcLayoutEx(false);
        } else if (hit >= kFirstIntersection && hit <= kLastIntersection) {
            TrackRowSize(m_tracker.top, (hit - kFirstIntersection) / 15);
            TrackColumnSize(m_tracker2.left, (hit - kFirstIntersection) % 15);
            RecalcLayoutEx(false);
        } else if (hit == kBothSplitBoxes) {
            // The two splits are independent: one may be refused for want of room while the other
            // succeeds. After the row split, SplitColumn makes a pane in both rows.
            SplitRow(m_tracker.top);
            SplitColumn(m_tracker2.left);
        } else if (hit == kTabSplitBox || tabBox) {
            // Passes the dragged width through the virtual method, and the full layout then lets
            // FitTabArea correct it.
            SetTabAreaWidth(m_tabAreaWidth);
            RecalcLayoutEx(false);
        }
    }
    // StartTracking took the focus for the splitter, so the pane is activated again, named by its
    // window instead of by row and column. If another pane is active by now, that one stays.
    if (active && active == GetActivePane())
        SetActivePane(-1, -1, active);
}

void CRLSplitterWnd::SetSplitCursor(int hit) {
    int id = 0;
    LPCSTR system = IDC_ARROW;
    if (IsRowHit(hit)) {
        id = kCursorDown;
        system = IDC_SIZENS;
    } else if (IsColumnHit(hit) || hit == kTabSplitBox) {
        id = kCursorAcross;
        system = IDC_SIZEWE;
    } else if (IsIntersectionHit(hit)) {
        id = kCursorBoth;
        system = IDC_SIZEALL;
    }
    // The arrow leaves the remembered split cursor alone, so returning to the same kind of bar
    // needs no loading.
    if (id == 0) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        return;
    }
    if (id != g_splitCursor.id) {
        HCURSOR loaded = ::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(id));
        const bool own = loaded != nullptr;
        // If the resource is missing, the system cursor of the same meaning is used. It is
        // remembered under the same id, so the resource is not looked for again until another kind
        // of cursor has been shown.
        if (!loaded)
            loaded = ::LoadCursorA(nullptr, system);
        ::SetCursor(loaded);
        // By now the new cursor is set, so the old one is no longer on display.
        if (g_splitCursor.toDestroy)
            ::DestroyCursor(g_splitCursor.toDestroy);
        g_splitCursor = {loaded, own ? loaded : nullptr, id};
        return;
    }
    ::SetCursor(g_splitCursor.cursor);
}

}  // namespace ledgrove
