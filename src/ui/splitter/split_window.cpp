// The layout, painting, splitting and joining of CRLSplitterWnd; its hit test and tracking have a file of their own.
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

}  // namespace

// The child style and the id of the first pane are fixed here, so a caller chooses just the split
// limits, the smallest pane and the creation context.
bool CRLSplitterWnd::Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context) {
    return CreateDynamic(parent, maxRows, maxColumns, minPane, context, kSplitterStyle, frame_ids::kFirstPane);
}

// Sent rather than posted: the main window has dealt with the message before the gesture goes on.
// Without a main window nothing is sent.
void CRLSplitterWnd::TellMainWindow(UINT message) {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, message, 0, 0);
}

// The switch moves the column split box from the left end of the strip to its right end and
// changes how the scroll bars share the strip, so a full layout has to follow.
void CRLSplitterWnd::SetTabAreaShown(bool shown) {
    m_tabAreaShown = shown;
    RecalcLayoutEx(false);
}

// Keeps the split box exactly one bar wide: its right edge is stored, not computed on use, so
// whoever changes the width must change m_tabBoxRight with it, as TrackTo does by hand.
int CRLSplitterWnd::SetTabAreaWidth(int width) {
    m_tabAreaWidth = width;
    m_tabBoxRight = width + m_barWidth;
    return width;
}

// Reads the sizes that the last layout gave, not the ideal ones. A 0 stands for "not split" as
// well as for a first row or column that the layout left without room.
void CRLSplitterWnd::GetSplitPositions(int& row, int& column) const {
    row = m_rows > 1 ? m_rowInfo[0].currentSize : 0;
    column = m_columns > 1 ? m_columnInfo[0].currentSize : 0;
}

// SplitRow and SplitColumn take a client position and subtract the border again: with a border of
// 2, a saved 120 is passed as 122 and ends as an ideal size of 120. The sum saturates, so a huge
// saved value cannot wrap round to a negative one.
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
    // Where the last record gets no room, the one before it is sized so that its gap ends this one
    // pixel beyond the space.
    constexpr int kSlack = 1;
    // A window smaller than its borders and bars gives a negative size; from here on 0 means that
    // nothing is left to share.
    size = std::max(size, 0);
    // Each record but the last starts from its ideal size, and one below its minimum collapses to
    // 0. The ideal itself is overwritten, so a collapsed record does not come back when the window
    // grows.
    for (int i = 0; i < count - 1; ++i) {
        auto& record = records[static_cast<std::size_t>(i)];
        if (record.idealSize < record.minSize)
            record.idealSize = 0;
        record.currentSize = record.idealSize;
    }
    // The last record asks for everything, so it ends with whatever the others leave. With 300 to
    // share, an ideal 100 and a gap of 7, the first gets 100 and the last 193. The ideal size of
    // the last record plays no part.
    records[static_cast<std::size_t>(count) - 1].currentSize = INT_MAX;
    for (int i = 0; i < count; ++i) {
        auto& record = records[static_cast<std::size_t>(i)];
        if (size == 0) {
            record.currentSize = 0;
            continue;
        }
        // Too little is left for this record's minimum, so the previous one absorbs the rest. With
        // 112 to share, an ideal 100, a gap of 7 and a minimum of 10, 5 pixels are left: the first
        // record becomes 100 + 5 + 1 = 106, and its gap ends at 113.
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
        // No gap follows the last record, which also keeps the additions below away from the
        // INT_MAX it started with.
        if (i < count - 1) {
            if (size > gap) {
                size -= gap;
            } else {
                // The gap itself does not fit, so this record takes the rest and gives back all
                // but one pixel of a gap. With 105 to share, an ideal 100 and a gap of 7, it
                // becomes 105 - 6 = 99, and the records after it get 0.
                record.currentSize += size;
                if (record.currentSize > gap - kSlack)
                    record.currentSize -= gap - kSlack;
                size = 0;
            }
        }
    }
}

// Narrows the tab area when its split box and two scroll arrows no longer fit into column 0. It
// reads the column's new size, so it must run after Distribute.
void CRLSplitterWnd::FitTabArea(const Rect& inside) {
    if (!m_tabBarPlaced)
        return;
    const int arrows = m_hasHScroll ? 2 * ::GetSystemMetrics(SM_CXHSCROLL) : 0;
    const int first = m_columnInfo[0].currentSize;
    if (first < m_tabBoxRight + arrows) {
        // Leaves half a bar spare, so the next layout finds nothing to correct. With a column of
        // 400, a bar of 6 and arrows of 34 together, the width becomes 400 - 3 - 6 - 34 = 357, and
        // 357 + 6 + 34 = 397 fits. The inside's left edge is the floor, even where the arrows then
        // do not fit.
        const int width = std::max(first - m_barWidth / 2 - m_barWidth - arrows, inside.left);
        InitTabArea();
        SetTabAreaWidth(width);
    }
}

// Adds one child's move to the batch and returns the handle to go on with; the caller must replace
// its own handle by it, since DeferWindowPos may return another. A missing window leaves the batch
// as it was.
HDWP CRLSplitterWnd::Place(HDWP deferred, HWND window, Rect rect, bool scrollBar) const {
    if (!window)
        return deferred;
    if (scrollBar) {
        // A bar squeezed to a pixel or less carries a border, and loses it again once it has room.
        // The style is written only when it changes.
        const bool thin = rect.Width() <= 1 || rect.Height() <= 1;
        const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
        const DWORD wanted = thin ? (style | WS_BORDER) : (style & ~static_cast<DWORD>(WS_BORDER));
        if (wanted != style)
            ::SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(wanted));
        rect = rect.Inflated(kOut);
    } else {
        // For a pane the rectangle is meant for the client area: the window grows by its own
        // frame, which then lies over the border around it. The client edge is left out of this
        // sum and allowed for below with a single pixel.
        RECT adjusted = ToWin32(rect);
        const auto style = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_STYLE));
        const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE)) & ~DWORD{WS_EX_CLIENTEDGE};
        ::AdjustWindowRectEx(&adjusted, style, FALSE, exStyle);
        rect = {adjusted.left, adjusted.top, adjusted.right, adjusted.bottom};
    }
    const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(window, GWL_EXSTYLE));
    // A splitter nested as a pane gets the same extra pixel as a window with a client edge.
    if ((exStyle & WS_EX_CLIENTEDGE) || dynamic_cast<CSplitterWnd*>(CWnd::FromHandle(window)))
        rect = rect.Inflated(1);
    // Screen coordinates are mapped to this window's client area, the space that `rect` is in, so
    // that a child already in place can be skipped.
    RECT current{};
    ::GetWindowRect(window, &current);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&current), 2);
    if (Rect{current.left, current.top, current.right, current.bottom} == rect)
        return deferred;
    // A null handle means that an earlier call failed. The batch is lost then, and the remaining
    // moves are dropped with it.
    if (!deferred)
        return nullptr;
    return ::DeferWindowPos(deferred, window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOACTIVATE | SWP_NOZORDER);
}

// Runs in a fixed order: sizes first, then the tab area that depends on column 0, then the
// children in one deferred batch, and the painting last. With `scrollBarsOnly` the sizes of the
// previous layout are used again.
void CRLSplitterWnd::RecalcLayoutEx(bool scrollBarsOnly) {
    // DeleteRow and DeleteColumn suspend the layout while child ids are in transition, when
    // looking up a pane or a bar by its id could find the wrong window.
    if (m_layoutSuspended || !m_hWnd || m_rows == 0)
        return;
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    if (!scrollBarsOnly) {
        Distribute(m_columnInfo, m_columns, inside.Width(), m_gapWidth);
        Distribute(m_rowInfo, m_rows, inside.Height(), m_gapHeight);
        FitTabArea(inside);
    }
    // Room for the panes, one bar for each column and each row, the size box and the tab bar. For
    // 2 by 2 that is 4 + 2 + 2 + 1 + 1 = 10, the same as 3 * 3 + 1.
    HDWP deferred = ::BeginDeferWindowPos((m_columns + 1) * (m_rows + 1) + 1);
    // The strips' thickness less the pixel by which they start late. Place inflates each bar
    // again, so on screen it runs from the inside's edge to one pixel past the bordered client.
    const int cx = bordered.right - kOut - inside.right;
    const int cy = bordered.bottom - kOut - inside.bottom;

    if (!scrollBarsOnly && m_hasHScroll && m_hasVScroll) {
        // No window of this kind sizes its frame through the box: it stays a plain, disabled corner.
        if (const HWND box = GetDlgItem(static_cast<int>(kSizeBox))) {
            const auto style = static_cast<DWORD>(::GetWindowLongPtrA(box, GWL_STYLE));
            const DWORD wanted = (style & ~static_cast<DWORD>(SBS_SIZEGRIP)) | SBS_SIZEBOX;
            // Writing the style does not redraw the box, so a change also invalidates it.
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
        // Without the tab area each bar lies under its own column, and column 0 gives up the left
        // end to the split box while another split is possible. With a bar width of 7 and a column
        // of 100, the scroll bar starts 8 pixels in and is 92 wide, so the next one still lines up
        // with its column.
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
            // With the tab area the split box sits at the right end, so a single column's bar
            // stops one bar width short of it.
            int width = strip.right - m_barWidth - strip.left;
            for (int column = 0; column < m_columns; ++column) {
                // The first bar has to end where column 0 ends, wherever the strip begins: column
                // 0 starts at the border, so its right edge is the border plus its size, and the
                // strip's left edge comes off that.
                if (column == 0 && m_columns > 1)
                    width = m_columnInfo[0].currentSize - strip.left + m_borderWidth;
                deferred = Place(deferred, GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column),
                                 Rect::FromSize({x, y}, {width, cy}), true);
                x += width + m_gapWidth;
                // The second bar takes all that is left of the strip.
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
                // The row split box stands above the first vertical bar, so that bar starts lower
                // and is shorter by the same amount; the bars after it stay level with their rows.
                if (row == 0 && m_rows < m_maxRows) {
                    y += m_barHeight + kOut;
                    height -= m_barHeight + kOut;
                }
                deferred = Place(deferred, GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row),
                                 Rect::FromSize({x, y}, {width, height}), true);
                y += height + m_gapHeight;
            }
        }
        // Panes are laid from the bordered client's corner, with a whole gap between neighbours.
        // HitTest walks the same sums, so the two must change together.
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

    // A null handle here means that a deferred move failed, and there is no batch left to carry
    // out.
    if (deferred)
        ::EndDeferWindowPos(deferred);

    // The tab split box is drawn a pixel into the row below the strip, where no child covers where it was before.
    if (m_tabBarPlaced)
        InvalidateRect({bordered.left, bordered.bottom, bordered.right, bordered.bottom + 1}, true);
    if (!scrollBarsOnly) {
        DrawAllSplitBars(nullptr, inside.right, inside.bottom);
    } else {
        // TrackTo asks for this short layout at each step of a tab box drag. Updating at once
        // makes the box keep up with the pointer instead of waiting for the next paint message.
        const Rect box{m_tabAreaWidth, inside.bottom, m_tabBoxRight, bordered.bottom};
        InvalidateRect(box, true);
        UpdateWindow();
    }
}

// Starts a pixel below the inside rectangle, because Place grows each bar by that pixel.
// RecalcLayoutEx reads the right edge only while the tab area is shown.
Rect CRLSplitterWnd::GetHScrollBarRect() const {
    const Rect inside = GetInsideRect();
    const Rect bordered = GetBorderedClient();
    return {m_tabAreaShown ? inside.left : bordered.left, inside.bottom + kOut,
            m_tabAreaShown ? inside.right : inside.right - m_barWidth - 1, bordered.bottom};
}

// Covers the full height of the rows; RecalcLayoutEx takes the split box's share off the first
// bar, not off this strip.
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
    // The box exists only while another row can be added. RecalcLayoutEx and HitTest use the same
    // condition, so the bar makes room exactly when the box is drawn and can be hit.
    if (m_hasVScroll && m_rows < m_maxRows) {
        OnDrawSplitter(dc, SplitType::Box,
                       {inside.right + kOut, bordered.top, bordered.right + 1, bordered.top + m_barHeight});
    }
    // The box changes ends with the tab area, as it does in HitTest.
    if (m_hasHScroll && m_columns < m_maxColumns) {
        if (m_tabAreaShown) {
            OnDrawSplitter(dc, SplitType::Box,
                           {inside.right - m_barWidth, inside.bottom, inside.right, bordered.bottom + 1});
        } else {
            OnDrawSplitter(dc, SplitType::Box,
                           {bordered.left, inside.bottom + kOut, bordered.left + m_barWidth, bordered.bottom + 1});
        }
    }
    // The tab split box is left out when column 0 ends at or before its right edge.
    if (m_tabBarPlaced && m_tabBoxRight < m_columnInfo[0].currentSize)
        OnDrawSplitter(dc, SplitType::Box, {m_tabAreaWidth, m_tabAreaTop, m_tabBoxRight, m_tabAreaBottom + 1});
    DrawAllSplitBars(dc, inside.right, inside.bottom);

    // Where a row bar crosses a column bar.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    // Each step adds the row, a border share, the bar and another share. With a row of 100, a
    // share of 1 and a bar of 4, the crossing runs from 101 to 105 below the start, and the next
    // row is counted from 106.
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

// Splitting and joining.

bool CRLSplitterWnd::SplitRow(int y) {
    y -= m_borderHeight;
    if (m_rows >= m_maxRows)
        return false;
    const int row = m_rows;
    const auto& last = m_rowInfo[static_cast<std::size_t>(row) - 1];
    // With the last row 300 high, `y` at 120 after the border and a bar of 4, the new row gets
    // 176. Both parts must reach their minimum, so a drag that ends too near an edge makes no
    // split.
    const int size = last.currentSize - y - m_barHeight;
    if (y < last.minSize || size < m_rowInfo[static_cast<std::size_t>(row)].minSize)
        return false;
    HWND bar = nullptr;
    if (m_hasVScroll) {
        if (!CreateScrollBarCtrl(SBS_VERT, kFirstVertScrollBar + static_cast<UINT>(row)))
            return false;
        bar = GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row);
    }
    // The count goes up before the panes are made, so each failure below has to take it back.
    ++m_rows;
    for (int column = 0; column < m_columns; ++column) {
        if (!CreateView(row, column, {m_columnInfo[static_cast<std::size_t>(column)].currentSize, size}, nullptr)) {
            // Only the panes before the failing column exist, so only those are deleted.
            for (int made = 0; made < column; ++made)
                DeletePane(row, made);
            if (bar)
                ::DestroyWindow(bar);
            --m_rows;
            return false;
        }
    }
    // The ideal sizes change only after success, so a failed split leaves the layout as it was.
    // Distribute turns them into current sizes; the new row's own one counts only once a further
    // row follows it.
    m_rowInfo[static_cast<std::size_t>(row) - 1].idealSize = y;
    m_rowInfo[static_cast<std::size_t>(row)].idealSize = size;
    RecalcLayoutEx(false);
    return true;
}

// The counterpart of SplitRow: `x` is a client position, the last column is cut, and a failure
// undoes the panes made in the rows above.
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

// Removes the row's panes and closes the gap in the ids, so that the rows below move up by one.
// The only row, or an index out of range, is left alone.
void CRLSplitterWnd::DeleteRow(int row) {
    if (m_rows <= 1 || row < 0 || row >= m_rows)
        return;
    m_layoutSuspended = true;
    int activeRow = -1;
    int activeColumn = -1;
    // The active pane must not be one that is about to go: activity passes to the row below, or to
    // row 0 if this is the last.
    if (GetActivePane(&activeRow, &activeColumn) && activeRow == row)
        SetActivePane(row + 1 < m_rows ? row + 1 : 0, activeColumn);
    // The handle is taken before the renumbering, because afterwards the bar of the next row has
    // this id.
    const HWND bar = m_hasVScroll ? GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row) : nullptr;
    for (int column = 0; column < m_columns; ++column) {
        DeletePane(row, column);
        // Going downwards matters: each id has been given up before the next pane takes it. With
        // row 0 of three deleted, row 1 takes the ids of row 0, then row 2 those of row 1.
        for (int below = row + 1; below < m_rows; ++below) {
            if (CWnd* pane = GetPane(below, column))
                ::SetWindowLongPtrA(pane->GetSafeHwnd(), GWLP_ID,
                                    static_cast<LONG_PTR>(IdFromRowCol(below - 1, column)));
            // A row has one scroll bar but several panes, so the bars are renumbered once, during
            // the last column.
            if (column == m_columns - 1 && m_hasVScroll) {
                if (const HWND other = GetDlgItem(static_cast<int>(kFirstVertScrollBar) + below))
                    ::SetWindowLongPtrA(other, GWLP_ID, static_cast<LONG_PTR>(kFirstVertScrollBar + below - 1));
            }
        }
    }
    // Lowered only now, because the loops above still count the old rows.
    --m_rows;
    if (bar)
        ::DestroyWindow(bar);
    // Must be cleared first, or RecalcLayoutEx would return without doing anything.
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
}

// The counterpart of DeleteRow: activity moves away first, then the columns to the right take over
// the ids one place to their left, and the layout resumes at the end.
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
    // Over its own client area the window claims the message, so that default handling does not
    // replace the cursor that OnMouseMove sets through SetSplitCursor.
    if (reinterpret_cast<HWND>(message.wParam) == m_hWnd && LOWORD(message.lParam) == HTCLIENT && !m_tracking) {
        message.result = TRUE;
        return true;
    }
    return false;
}

LRESULT CRLSplitterWnd::OnSize(WPARAM type, LPARAM size) {
    // The low word is the width and the high word the height. A layout without any room would set
    // the current sizes to 0, and GetSplitPositions would then lose the split.
    if (type != SIZE_MINIMIZED && LOWORD(size) > 0 && HIWORD(size) > 0)
        RecalcLayoutEx(false);
    return Default();
}

LRESULT CRLSplitterWnd::OnSettingsMessage(WPARAM, LPARAM) {
    // The system's scroll bar sizes may have changed, and FitTabArea depends on them. An iconic or
    // hidden window is not laid out here.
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
    // The handlers in the table come first; a message they do not settle goes on to the base
    // class.
    return Dispatch(*this, kMessages, message) || CSplitterWnd::OnWndMsg(message);
}

}  // namespace ledgrove
