// The layout, painting, hit test, tracking, splitting and joining of CRLSplitterWnd.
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

/// Scroll bars stand one pixel out of the inside rectangle and grow by a pixel on each side; the intersections of
/// the bars are painted.
constexpr int kOut = 1;

/// The split cursors of the resource library, and the system's of the same meaning.
constexpr int kCursorBoth = 30979;
constexpr int kCursorAcross = 30980;
constexpr int kCursorDown = 30981;

bool IsRowHit(int hit) {
    return hit == CSplitterWnd::kRowSplitBox || (hit >= CSplitterWnd::kFirstRowBar && hit <= CSplitterWnd::kLastRowBar);
}
bool IsColumnHit(int hit) {
    return hit == CSplitterWnd::kColumnSplitBox ||
           (hit >= CSplitterWnd::kFirstColumnBar && hit <= CSplitterWnd::kLastColumnBar);
}
bool IsIntersectionHit(int hit) {
    return hit == CSplitterWnd::kBothSplitBoxes ||
           (hit >= CSplitterWnd::kFirstIntersection && hit <= CSplitterWnd::kLastIntersection);
}

struct SplitCursor {
    HCURSOR cursor = nullptr;
    HCURSOR toDestroy = nullptr;
    int id = 0;
};
SplitCursor g_splitCursor;

}  // namespace

bool CRLSplitterWnd::Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context) {
    return CreateDynamic(parent, maxRows, maxColumns, minPane, context, kSplitterStyle, frame_ids::kFirstPane);
}

void CRLSplitterWnd::TellMainWindow(UINT message) {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, message, 0, 0);
}

void CRLSplitterWnd::SetTabAreaShown(bool shown) {
    m_tabAreaShown = shown;
    RecalcLayoutEx(false);
}

int CRLSplitterWnd::SetTabAreaWidth(int width) {
    m_tabAreaWidth = width;
    m_tabBoxRight = width + m_barWidth;
    return width;
}

void CRLSplitterWnd::GetSplitPositions(int& row, int& column) const {
    row = m_rows > 1 ? m_rowInfo[0].currentSize : 0;
    column = m_columns > 1 ? m_columnInfo[0].currentSize : 0;
}

void CRLSplitterWnd::SetSplitPositions(int row, int column) {
    // The split goes where the first row or column ends, beyond the border: the sizes come back as they were taken. A
    // size below 0 was never taken.
    if (row > 0)
        SplitRow(SaturatedSum(row, m_borderHeight));
    if (column > 0)
        SplitColumn(SaturatedSum(column, m_borderWidth));
}

// Layout.

void CRLSplitterWnd::Distribute(std::vector<CRowColInfo>& records, int count, int size, int gap) {
    constexpr int kSlack = 1;
    size = std::max(size, 0);
    for (int i = 0; i < count - 1; ++i) {
        auto& record = records[static_cast<std::size_t>(i)];
        if (record.idealSize < record.minSize)
            record.idealSize = 0;
        record.currentSize = record.idealSize;
    }
    records[static_cast<std::size_t>(count) - 1].currentSize = INT_MAX;
    for (int i = 0; i < count; ++i) {
        auto& record = records[static_cast<std::size_t>(i)];
        if (size == 0) {
            record.currentSize = 0;
            continue;
        }
        if (size < record.minSize && i > 0) {
            record.currentSize = 0;
            records[static_cast<std::size_t>(i) - 1].currentSize += size + kSlack;
            size = 0;
        } else if (record.currentSize == 0) {
            // A record without room keeps none.
        } else if (size < record.currentSize) {
            record.currentSize = size;
            size = 0;
        } else {
            size -= record.currentSize;
        }
        if (i < count - 1) {
            if (size > gap) {
                size -= gap;
            } else {
                record.currentSize += size;
                if (record.currentSize > gap - kSlack)
                    record.currentSize -= gap - kSlack;
                size = 0;
            }
        }
    }
}

void CRLSplitterWnd::FitTabArea(const Rect& inside) {
    if (!m_tabBarPlaced)
        return;
    const int arrows = m_hasHScroll ? 2 * ::GetSystemMetrics(SM_CXHSCROLL) : 0;
    const int first = m_columnInfo[0].currentSize;
    if (first < m_tabBoxRight + arrows) {
        const int width = std::max(first - m_barWidth / 2 - m_barWidth - arrows, inside.left);
        InitTabArea();
        SetTabAreaWidth(width);
    }
}

HDWP CRLSplitterWnd::Place(HDWP deferred, HWND window, Rect rect, bool scrollBar) const {
    if (!window)
        return deferred;
    if (scrollBar) {
        const bool thin = rect.Width() <= 1 || rect.Height() <= 1;
        const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
        const DWORD wanted = thin ? (style | WS_BORDER) : (style & ~static_cast<DWORD>(WS_BORDER));
        if (wanted != style)
            ::SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
        rect = rect.Inflated(kOut);
    } else {
        RECT adjusted = ToWin32(rect);
        const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE)) & ~DWORD{WS_EX_CLIENTEDGE};
        ::AdjustWindowRectEx(&adjusted, style, FALSE, exStyle);
        rect = {adjusted.left, adjusted.top, adjusted.right, adjusted.bottom};
    }
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    if ((exStyle & WS_EX_CLIENTEDGE) || dynamic_cast<CSplitterWnd*>(CWnd::FromHandle(window)))
        rect = rect.Inflated(1);
    RECT current{};
    ::GetWindowRect(window, &current);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&current), 2);
    if (Rect{current.left, current.top, current.right, current.bottom} == rect)
        return deferred;
    if (!deferred)
        return nullptr;
    return ::DeferWindowPos(deferred, window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOACTIVATE | SWP_NOZORDER);
}

void CRLSplitterWnd::RecalcLayoutEx(bool scrollBarsOnly) {
    if (m_layoutSuspended || !m_hWnd || m_rows == 0)
        return;
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    if (!scrollBarsOnly) {
        Distribute(m_columnInfo, m_columns, inside.Width(), m_gapWidth);
        Distribute(m_rowInfo, m_rows, inside.Height(), m_gapHeight);
        FitTabArea(inside);
    }
    HDWP deferred = ::BeginDeferWindowPos((m_columns + 1) * (m_rows + 1) + 1);
    const int cx = bordered.right - kOut - inside.right;
    const int cy = bordered.bottom - kOut - inside.bottom;

    if (!scrollBarsOnly && m_hasHScroll && m_hasVScroll) {
        // No window of this kind sizes its frame through the box: it stays a plain, disabled corner.
        if (const HWND box = GetDlgItem(static_cast<int>(kSizeBox))) {
            const auto style = static_cast<DWORD>(::GetWindowLongPtrA(box, GWL_STYLE));
            const DWORD wanted = (style & ~static_cast<DWORD>(SBS_SIZEGRIP)) | SBS_SIZEBOX;
            if (wanted != style) {
                ::SetWindowLongPtrA(box, GWL_STYLE, static_cast<LONG_PTR>(wanted));
                ::InvalidateRect(box, nullptr, TRUE);
            }
            ::EnableWindow(box, FALSE);
            deferred =
                Place(deferred, box, Rect::FromSize({inside.right + kOut, inside.bottom + kOut}, {cx, cy}), true);
        }
    }

    if (m_hasHScroll) {
        const Rect strip = GetHScrollBarRect();
        int x = strip.left;
        const int y = strip.top;
        if (!m_tabAreaShown) {
            for (int column = 0; column < m_columns; ++column) {
                int width = m_columnInfo[static_cast<std::size_t>(column)].currentSize;
                if (column == 0 && m_columns < m_maxColumns) {
                    x += m_barWidth + kOut;
                    width -= m_barWidth + kOut;
                }
                deferred = Place(deferred, GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column),
                                 Rect::FromSize({x, y}, {width, cy}), true);
                x += width + m_gapWidth;
            }
        } else {
            int width = strip.right - m_barWidth - strip.left;
            for (int column = 0; column < m_columns; ++column) {
                if (column == 0 && m_columns > 1)
                    width = m_columnInfo[0].currentSize - strip.left + m_borderWidth;
                deferred = Place(deferred, GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column),
                                 Rect::FromSize({x, y}, {width, cy}), true);
                x += width + m_gapWidth;
                width = strip.right - x;
            }
        }
    }

    if (m_tabBarPlaced)
        deferred = PositionTabBar(deferred);

    if (!scrollBarsOnly) {
        if (m_hasVScroll) {
            const Rect strip = GetVScrollBarRect();
            const int x = strip.left;
            int y = strip.top;
            const int width = strip.Width();
            for (int row = 0; row < m_rows; ++row) {
                int height = m_rowInfo[static_cast<std::size_t>(row)].currentSize;
                if (row == 0 && m_rows < m_maxRows) {
                    y += m_barHeight + kOut;
                    height -= m_barHeight + kOut;
                }
                deferred = Place(deferred, GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row),
                                 Rect::FromSize({x, y}, {width, height}), true);
                y += height + m_gapHeight;
            }
        }
        int x = bordered.left;
        for (int column = 0; column < m_columns; ++column) {
            const int width = m_columnInfo[static_cast<std::size_t>(column)].currentSize;
            int y = bordered.top;
            for (int row = 0; row < m_rows; ++row) {
                const int height = m_rowInfo[static_cast<std::size_t>(row)].currentSize;
                if (const CWnd* pane = GetPane(row, column))
                    deferred = Place(deferred, pane->GetSafeHwnd(), Rect::FromSize({x, y}, {width, height}), false);
                y += height + m_gapHeight;
            }
            x += width + m_gapWidth;
        }
    }

    if (deferred)
        ::EndDeferWindowPos(deferred);

    if (!scrollBarsOnly) {
        DrawAllSplitBars(nullptr, inside.right, inside.bottom);
    } else {
        const Rect box{m_tabAreaWidth, inside.bottom, m_tabBoxRight, bordered.bottom};
        InvalidateRect(box, true);
        UpdateWindow();
    }
}

Rect CRLSplitterWnd::GetHScrollBarRect() const {
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    return {m_tabAreaShown ? inside.left : bordered.left, inside.bottom + kOut,
            m_tabAreaShown ? inside.right : inside.right - m_barWidth - 1, bordered.bottom};
}

Rect CRLSplitterWnd::GetVScrollBarRect() const {
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    return {inside.right + kOut, bordered.top, bordered.right, inside.bottom};
}

// Painting.

void CRLSplitterWnd::Paint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    if (m_hasVScroll && m_rows < m_maxRows) {
        OnDrawSplitter(dc, SplitType::Box,
                       {inside.right + kOut, bordered.top, bordered.right + 1, bordered.top + m_barHeight});
    }
    if (m_hasHScroll && m_columns < m_maxColumns) {
        if (m_tabAreaShown) {
            OnDrawSplitter(dc, SplitType::Box,
                           {inside.right - m_barWidth, inside.bottom, inside.right, bordered.bottom + 1});
        } else {
            OnDrawSplitter(dc, SplitType::Box,
                           {bordered.left, inside.bottom + kOut, bordered.left + m_barWidth, bordered.bottom + 1});
        }
    }
    if (m_tabBarPlaced && m_tabBoxRight < m_columnInfo[0].currentSize)
        OnDrawSplitter(dc, SplitType::Box, {m_tabAreaWidth, m_tabAreaTop, m_tabBoxRight, m_tabAreaBottom + 1});
    DrawAllSplitBars(dc, inside.right, inside.bottom);

    // Where a row bar crosses a column bar.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    int top = inside.top;
    for (int row = 0; row < m_rows - 1; ++row) {
        top += m_rowInfo[static_cast<std::size_t>(row)].currentSize + m_borderShare;
        const int bottom = top + m_barHeight;
        int left = inside.left;
        for (int column = 0; column < m_columns - 1; ++column) {
            left += m_columnInfo[static_cast<std::size_t>(column)].currentSize + m_borderShare;
            const int right = left + m_barWidth;
            OnDrawSplitter(dc, SplitType::Intersection, {left, top, right, bottom});
            left = right + m_borderShare;
        }
        top = bottom + m_borderShare;
    }
    ::RestoreDC(dc, saved);
}

// Hit test and tracking.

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
    if (row >= 0 && column >= 0)
        return kFirstIntersection + row * 15 + column;
    if (column >= 0)
        return kFirstColumnBar + column;
    if (row >= 0)
        return kFirstRowBar + row;
    return kNoHit;
}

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

void CRLSplitterWnd::StartTracking(int hit) {
    if (hit == kNoHit)
        return;
    m_trackLimit = GetInsideRect();
    if (hit >= kFirstIntersection && hit <= kLastIntersection) {
        GetHitRect(kFirstRowBar + (hit - kFirstIntersection) / 15, m_tracker);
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
        m_tracker = m_tracker.Translated({0, inside.Height() / 2});
        // The column tracker goes to the middle too, also when its box sits at the right end of the strip.
        m_tracker2 = m_tracker2.Translated({GetBorderedClient().left + inside.Width() / 2 - m_tracker2.left, 0});
    } else if (hit == kTabSplitBox) {
        m_tabBoxTracking = true;
        m_trackOffset = {0, 0};
    } else {
        GetHitRect(hit, m_tracker);
    }
    if (auto* active = dynamic_cast<CView*>(GetActivePane())) {
        if (CFrameWnd* frame = active->GetParentFrame())
            active->OnActivateFrame(false, *frame);
    }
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
    point.y = std::clamp(point.y, m_trackLimit.top, std::max(m_trackLimit.top, m_trackLimit.bottom));
    point.x = std::clamp(point.x, m_trackLimit.left, std::max(m_trackLimit.left, m_trackLimit.right));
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
        if (point.x < most)
            width = point.x == m_trackLimit.left ? point.x : point.x - m_barWidth / 2;
        if (width != m_tabAreaWidth) {
            m_tabAreaWidth = width;
            m_tabBoxRight = width + m_barWidth;
            RecalcLayoutEx(true);
        }
    } else if (IsRowHit(hit)) {
        moveDown(m_tracker, point.y);
    } else if (IsColumnHit(hit)) {
        moveAcross(m_tracker, point.x);
    } else if (IsIntersectionHit(hit)) {
        moveDown(m_tracker, point.y);
        moveAcross(m_tracker2, point.x);
    }
}

void CRLSplitterWnd::OnMouseMove(const MouseEvent& mouse) {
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
        DeleteRow(row == activeRow ? row + 1 : row);
    } else if (hit >= kFirstColumnBar && hit <= kLastColumnBar) {
        const int column = hit - kFirstColumnBar;
        DeleteColumn(column == activeColumn ? column + 1 : column);
    } else if (hit >= kFirstIntersection && hit <= kLastIntersection) {
        const int row = (hit - kFirstIntersection) / 15;
        const int column = (hit - kFirstIntersection) % 15;
        DeleteRow(row == activeRow ? row + 1 : row);
        DeleteColumn(column == activeColumn ? column + 1 : column);
    } else if (hit == kTabSplitBox) {
        ResetTabArea();
        RecalcLayoutEx(false);
    }
}

void CRLSplitterWnd::StopTracking(bool accept) {
    if (!m_tracking)
        return;
    TellMainWindow(main_window_messages::kTrackingEnded);
    InputState::Get().ReleaseCapture();
    if (!m_tabBoxTracking)
        OnInvertTracker(m_tracker);
    if (m_tracking2)
        OnInvertTracker(m_tracker2);
    m_tracking = m_tracking2 = false;
    const bool tabBox = m_tabBoxTracking;
    m_tabBoxTracking = false;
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
            SplitRow(m_tracker.top);
            SplitColumn(m_tracker2.left);
        } else if (hit == kTabSplitBox || tabBox) {
            SetTabAreaWidth(m_tabAreaWidth);
            RecalcLayoutEx(false);
        }
    }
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
    if (id == 0) {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        return;
    }
    if (id != g_splitCursor.id) {
        HCURSOR loaded = ::LoadCursorA(GetResourceModule(), MAKEINTRESOURCEA(id));
        const bool own = loaded != nullptr;
        if (!loaded)
            loaded = ::LoadCursorA(nullptr, system);
        ::SetCursor(loaded);
        if (g_splitCursor.toDestroy)
            ::DestroyCursor(g_splitCursor.toDestroy);
        g_splitCursor = {loaded, own ? loaded : nullptr, id};
        return;
    }
    ::SetCursor(g_splitCursor.cursor);
}

// Splitting and joining.

bool CRLSplitterWnd::SplitRow(int y) {
    y -= m_borderHeight;
    if (m_rows >= m_maxRows)
        return false;
    const int row = m_rows;
    const auto& last = m_rowInfo[static_cast<std::size_t>(row) - 1];
    const int size = last.currentSize - y - m_barHeight;
    if (y < last.minSize || size < m_rowInfo[static_cast<std::size_t>(row)].minSize)
        return false;
    HWND bar = nullptr;
    if (m_hasVScroll) {
        if (!CreateScrollBarCtrl(SBS_VERT, kFirstVertScrollBar + static_cast<UINT>(row)))
            return false;
        bar = GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row);
    }
    ++m_rows;
    for (int column = 0; column < m_columns; ++column) {
        if (!CreateView(row, column, {m_columnInfo[static_cast<std::size_t>(column)].currentSize, size}, nullptr)) {
            for (int made = 0; made < column; ++made)
                DeletePane(row, made);
            if (bar)
                ::DestroyWindow(bar);
            --m_rows;
            return false;
        }
    }
    m_rowInfo[static_cast<std::size_t>(row) - 1].idealSize = y;
    m_rowInfo[static_cast<std::size_t>(row)].idealSize = size;
    RecalcLayoutEx(false);
    return true;
}

bool CRLSplitterWnd::SplitColumn(int x) {
    x -= m_borderWidth;
    if (m_columns >= m_maxColumns)
        return false;
    const int column = m_columns;
    const auto& last = m_columnInfo[static_cast<std::size_t>(column) - 1];
    const int size = last.currentSize - x - m_barWidth;
    if (x < last.minSize || size < m_columnInfo[static_cast<std::size_t>(column)].minSize)
        return false;
    HWND bar = nullptr;
    if (m_hasHScroll) {
        if (!CreateScrollBarCtrl(SBS_HORZ, kFirstHorzScrollBar + static_cast<UINT>(column)))
            return false;
        bar = GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column);
    }
    ++m_columns;
    for (int row = 0; row < m_rows; ++row) {
        if (!CreateView(row, column, {size, m_rowInfo[static_cast<std::size_t>(row)].currentSize}, nullptr)) {
            for (int made = 0; made < row; ++made)
                DeletePane(made, column);
            if (bar)
                ::DestroyWindow(bar);
            --m_columns;
            return false;
        }
    }
    m_columnInfo[static_cast<std::size_t>(column) - 1].idealSize = x;
    m_columnInfo[static_cast<std::size_t>(column)].idealSize = size;
    RecalcLayoutEx(false);
    return true;
}

void CRLSplitterWnd::DeleteRow(int row) {
    if (m_rows <= 1 || row < 0 || row >= m_rows)
        return;
    m_layoutSuspended = true;
    int activeRow = -1;
    int activeColumn = -1;
    if (GetActivePane(&activeRow, &activeColumn) && activeRow == row)
        SetActivePane(row + 1 < m_rows ? row + 1 : 0, activeColumn);
    const HWND bar = m_hasVScroll ? GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row) : nullptr;
    for (int column = 0; column < m_columns; ++column) {
        DeletePane(row, column);
        for (int below = row + 1; below < m_rows; ++below) {
            if (CWnd* pane = GetPane(below, column))
                ::SetWindowLongPtrA(pane->GetSafeHwnd(), GWLP_ID,
                                    static_cast<LONG_PTR>(IdFromRowCol(below - 1, column)));
            if (column == m_columns - 1 && m_hasVScroll) {
                if (const HWND other = GetDlgItem(static_cast<int>(kFirstVertScrollBar) + below))
                    ::SetWindowLongPtrA(other, GWLP_ID, static_cast<LONG_PTR>(kFirstVertScrollBar + below - 1));
            }
        }
    }
    --m_rows;
    if (bar)
        ::DestroyWindow(bar);
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
}

void CRLSplitterWnd::DeleteColumn(int column) {
    if (m_columns <= 1 || column < 0 || column >= m_columns)
        return;
    m_layoutSuspended = true;
    int activeRow = -1;
    int activeColumn = -1;
    if (GetActivePane(&activeRow, &activeColumn) && activeColumn == column)
        SetActivePane(activeRow, column + 1 < m_columns ? column + 1 : 0);
    const HWND bar = m_hasHScroll ? GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column) : nullptr;
    for (int row = 0; row < m_rows; ++row) {
        DeletePane(row, column);
        for (int right = column + 1; right < m_columns; ++right) {
            if (CWnd* pane = GetPane(row, right))
                ::SetWindowLongPtrA(pane->GetSafeHwnd(), GWLP_ID, static_cast<LONG_PTR>(IdFromRowCol(row, right - 1)));
            if (row == m_rows - 1 && m_hasHScroll) {
                if (const HWND other = GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + right))
                    ::SetWindowLongPtrA(other, GWLP_ID, static_cast<LONG_PTR>(kFirstHorzScrollBar + right - 1));
            }
        }
    }
    --m_columns;
    if (bar)
        ::DestroyWindow(bar);
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
}

// Other messages.

bool CRLSplitterWnd::OnSetCursor(Message& message) {
    if (reinterpret_cast<HWND>(message.wParam) == m_hWnd && LOWORD(message.lParam) == HTCLIENT && !m_tracking) {
        message.result = TRUE;
        return true;
    }
    return false;
}

LRESULT CRLSplitterWnd::OnSize(WPARAM type, LPARAM size) {
    if (type != SIZE_MINIMIZED && LOWORD(size) > 0 && HIWORD(size) > 0)
        RecalcLayoutEx(false);
    return Default();
}

LRESULT CRLSplitterWnd::OnSettingsMessage(WPARAM, LPARAM) {
    if (!::IsIconic(m_hWnd) && IsWindowVisible())
        RecalcLayoutEx(false);
    return Default();
}

LRESULT CRLSplitterWnd::OnSysCommand(WPARAM, LPARAM) {
    // No window of this kind has a frame that the size box would size.
    return Default();
}

bool CRLSplitterWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CRLSplitterWnd> kMessages[] = {
        On<WM_SETCURSOR, &CRLSplitterWnd::OnSetCursor>(),
        On<WM_MOUSEMOVE, &CRLSplitterWnd::OnMouseMove>(),
        On<WM_PAINT, &CRLSplitterWnd::Paint>(),
        On<WM_LBUTTONUP, &CRLSplitterWnd::OnLButtonUp>(),
        On<WM_LBUTTONDOWN, &CRLSplitterWnd::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CRLSplitterWnd::OnLButtonDblClk>(),
        On<WM_SIZE, &CRLSplitterWnd::OnSize>(),
        On<WM_SYSCOMMAND, &CRLSplitterWnd::OnSysCommand>(),
        On<WM_DISPLAYCHANGE, &CRLSplitterWnd::OnSettingsMessage>(),
        On<WM_SETTINGCHANGE, &CRLSplitterWnd::OnSettingsMessage>(),
    };
    return Dispatch(*this, kMessages, message) || CSplitterWnd::OnWndMsg(message);
}

}  // namespace ledgrove
