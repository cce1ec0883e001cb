// The mapping, zoom, layout and scrolling of CScrollViewEx.
#include "ui/view/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/framework/splitter.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove {
namespace {

/// Three quarters of an inch: the smallest rectangle that fitting zooms to.
constexpr int kSmallestFit = kUnitsPerInch / 4 + kUnitsPerInch / 2;

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
int RoundToInt(double value) {
    return static_cast<int>(std::clamp(std::lround(value), long{INT32_MIN}, long{INT32_MAX}));
}

/// Maps `value` from the span [from0, from0 + fromLength) onto [to0, to0 + toLength), to the nearest whole unit.
int MapLinear(int value, int from0, int fromLength, int to0, int toLength) {
    // Computed in doubles, since the product of two coordinates can exceed an int. `fromLength`
    // must not be zero; the callers test it first. With 800 pixels showing the units 1000 to 3000,
    // pixel 200 maps to 1000 + 200 * 2000 / 800 = 1500.
    return RoundToInt(to0 + (static_cast<double>(value) - from0) * toLength / fromLength);
}

/// The view's own scroll bar, or the splitter's that it shares. False when there is none.
bool GetBarInfo(const CWnd& view, int bar, SCROLLINFO& info) {
    // A shared bar is a control of its own, so it is addressed with SB_CTL instead of by the side
    // of the window it stands on.
    if (HWND shared = CSplitterWnd::GetPaneScrollBar(view, bar))
        return ::GetScrollInfo(shared, SB_CTL, &info) != FALSE;
    return ::GetScrollInfo(view.GetSafeHwnd(), bar, &info) != FALSE;
}

/// The system redraws a bar each time it is set, even to what it shows, so a bar that would not change is left alone;
/// and it draws the bar of a window that does not show as well, so a hidden bar is drawn when its window shows. The
/// splitter's bar is a window of its own, which is drawn with the next paint, once for all the settings before it: an
/// open sets it several times as the view's extents, origin and zoom settle, and each drawing from the theme takes
/// milliseconds.
void SetBarInfo(const CWnd& view, int bar, const SCROLLINFO& info) {
    SCROLLINFO shown{.cbSize = sizeof shown, .fMask = SIF_RANGE | SIF_PAGE | SIF_POS};
    // All four values are compared whatever the mask of `info` says, so a caller that sets the
    // position alone must still fill in the range and the page.
    if (GetBarInfo(view, bar, shown) && shown.nMin == info.nMin && shown.nMax == info.nMax &&
        shown.nPage == info.nPage && shown.nPos == info.nPos)
        return;
    if (HWND shared = CSplitterWnd::GetPaneScrollBar(view, bar)) {
        ::SetScrollInfo(shared, SB_CTL, &info, FALSE);
        if (::IsWindowVisible(shared))
            ::InvalidateRect(shared, nullptr, TRUE);
    } else {
        ::SetScrollInfo(view.GetSafeHwnd(), bar, &info, ::IsWindowVisible(view.GetSafeHwnd()));
    }
}

}  // namespace

// The mapping.

void CScrollViewEx::ClientToLogical(std::span<Point> points) const {
    const Rect client = GetClientRect();
    // An empty window still maps by its zoom, so that a hidden pane answers sensibly.
    const double unitsPerPixelX = static_cast<double>(kUnitsPerInch) / (CDrawInfo::ScreenLogPixelsX() * m_zoom);
    const double unitsPerPixelY = static_cast<double>(kUnitsPerInch) / (CDrawInfo::ScreenLogPixelsY() * m_zoom);
    // Each axis chooses for itself. With both lengths known, the window's edges map onto the edges
    // of `m_visible`, including the rounding that went into it; otherwise the zoom alone gives the
    // scale, which also avoids a division by zero.
    for (Point& point : points) {
        point.x = client.Width() > 0 && m_visible.Width() > 0
                      ? MapLinear(point.x, client.left, client.Width(), m_visible.left, m_visible.Width())
                      : RoundToInt(m_visible.left + (point.x - client.left) * unitsPerPixelX);
        point.y = client.Height() > 0 && m_visible.Height() > 0
                      ? MapLinear(point.y, client.top, client.Height(), m_visible.top, m_visible.Height())
                      : RoundToInt(m_visible.top + (point.y - client.top) * unitsPerPixelY);
    }
}

// The inverse of `ClientToLogical`, with the spans exchanged and the same fallback to the zoom.
// Both round to whole numbers, so where a pixel covers several units, a logical point taken to the
// client and back can come out a few units away.
void CScrollViewEx::LogicalToClient(std::span<Point> points) const {
    const Rect client = GetClientRect();
    const double pixelsPerUnitX = CDrawInfo::ScreenLogPixelsX() * m_zoom / kUnitsPerInch;
    const double pixelsPerUnitY = CDrawInfo::ScreenLogPixelsY() * m_zoom / kUnitsPerInch;
    for (Point& point : points) {
        point.x = client.Width() > 0 && m_visible.Width() > 0
                      ? MapLinear(point.x, m_visible.left, m_visible.Width(), client.left, client.Width())
                      : RoundToInt(client.left + (static_cast<double>(point.x) - m_visible.left) * pixelsPerUnitX);
        point.y = client.Height() > 0 && m_visible.Height() > 0
                      ? MapLinear(point.y, m_visible.top, m_visible.Height(), client.top, client.Height())
                      : RoundToInt(client.top + (static_cast<double>(point.y) - m_visible.top) * pixelsPerUnitY);
    }
}

// The parameter is a copy, so it can be mapped in place as a span of one and then returned.
Point CScrollViewEx::ClientToLogical(Point point) const {
    ClientToLogical(std::span{&point, 1});
    return point;
}

Point CScrollViewEx::LogicalToClient(Point point) const {
    LogicalToClient(std::span{&point, 1});
    return point;
}

// The corners are mapped as points and the size follows from them. Rectangles that share an edge
// therefore still share it afterwards, which scaling widths and heights separately would not
// ensure.
Rect CScrollViewEx::ClientToLogical(const Rect& rect) const {
    Point corners[] = {rect.TopLeft(), rect.BottomRight()};
    ClientToLogical(corners);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

Rect CScrollViewEx::LogicalToClient(const Rect& rect) const {
    Point corners[] = {rect.TopLeft(), rect.BottomRight()};
    LogicalToClient(corners);
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CScrollViewEx::PrepareDrawInfo(CDrawInfo& info) const {
    // Equal extents keep one unit of the context one pixel; the pass does all the scaling.
    const HDC dc = info.GetDC();
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, CDrawInfo::ScreenLogPixelsX(), CDrawInfo::ScreenLogPixelsY(), nullptr);
    ::SetViewportExtEx(dc, CDrawInfo::ScreenLogPixelsX(), CDrawInfo::ScreenLogPixelsY(), nullptr);
    info.SetOutputRect(GetClientRect());
    info.SetLogicalRect(m_visible);
}

// The sums are taken in 64 bits because two valid edges can add up to more than an int holds:
// 2,000,000,000 and 2,100,000,000 give the centre 2,050,000,000.
Point CScrollViewEx::GetVisibleCenter() const {
    return {static_cast<int>((std::int64_t{m_visible.left} + m_visible.right) / 2),
            static_cast<int>((std::int64_t{m_visible.top} + m_visible.bottom) / 2)};
}

// Zoom and position.

void CScrollViewEx::SetZoom(double zoom, bool remember) {
    // An unchanged zoom leaves everything alone: no history entry is made, and a fitting mode
    // stays in force.
    if (zoom == m_zoom)
        return;
    // The history has to be pushed before `m_zoom` changes, since it stores the state as it is at
    // that moment.
    if (remember)
        PushZoomHistory();
    const double previous = m_zoom;
    m_zoom = zoom;
    // The mode must be fixed before `UpdateLayout` runs, which in a fitting mode would compute a
    // zoom of its own over the one just set.
    if (m_zoomMode != ZoomMode::Fixed)
        m_zoomMode = ZoomMode::Fixed;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateLayout();
    // The first pane of a split window keeps showing the same part of the drawing.
    if (auto* splitter = m_hWnd ? dynamic_cast<CSplitterWnd*>(GetParent()) : nullptr;
        splitter && (splitter->GetRowCount() > 1 || splitter->GetColumnCount() > 1) &&
        static_cast<UINT>(GetDlgCtrlID()) == frame_ids::kFirstPane && previous > 0) {
        // The splitter receives the ratio of the zooms, not the zoom itself: going from 1 to 1.5
        // passes 1.5, going back passes about 0.67. The test of `previous` keeps the division from
        // a zero.
        splitter->ScaleFirstPane(zoom / previous);
    }
}

void CScrollViewEx::SetZoomMode(ZoomMode mode) {
    m_zoomMode = mode;
    // With nothing to fit, the mode is just remembered; the next layout, such as the one that
    // setting an extent starts, applies it.
    if (GetCurrentExtent().IsEmpty())
        return;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateLayout();
}

// The caller's rectangle is changed too: `FitRect` enlarges one that is below the smallest size,
// so on return it holds what was really fitted.
void CScrollViewEx::ZoomToRect(Rect& rect, bool remember, int marginPixels) {
    if (remember)
        PushZoomHistory();
    FitRect(rect, marginPixels);
    // Left in Fit mode, the layout below would fit the whole extent again and discard the zoom and
    // origin just found.
    if (m_zoomMode == ZoomMode::Fit)
        m_zoomMode = ZoomMode::Fixed;
    UpdateLayout();
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The origin is a wish: the layout limits it to the allowed range, and a fitting mode replaces it.
void CScrollViewEx::SetOrigin(Point origin) {
    m_origin = origin;
    UpdateLayout();
}

void CScrollViewEx::CenterOn(Point logical) {
    // In Fit mode the layout decides the origin, so a centre asked for here could not last.
    if (m_zoomMode == ZoomMode::Fit)
        return;
    const Point center = GetVisibleCenter();
    const Point offset = logical - center;
    m_visible = m_visible.Translated(offset);
    m_origin += offset;
    UpdateLayout();
}

void CScrollViewEx::SetZoomState(const ZoomState& state) {
    // The origin is set first because `SetZoom` returns at once when the zoom is already the
    // wanted one; the origin is then in place all the same. Passing false keeps a restored state
    // from being pushed onto the history it came from.
    SetOrigin({state.x, state.y});
    SetZoom(state.zoom, false);
}

void CScrollViewEx::PushZoomHistory() {
    // A full history drops its oldest entry and moves the others down by one, so the newest is
    // always at `m_historyCount` - 1, where `PopZoomHistory` looks for it.
    if (m_historyCount == kHistoryLength) {
        std::shift_left(m_history.begin(), m_history.end(), 1);
        --m_historyCount;
    }
    m_history[static_cast<std::size_t>(m_historyCount++)] = GetZoomState();
}

void CScrollViewEx::PopZoomHistory() {
    if (m_historyCount <= 0)
        return;
    --m_historyCount;
    SetZoomState(m_history[static_cast<std::size_t>(m_historyCount)]);
}

// Extents.

void CScrollViewEx::SetContentExtent(const Rect& extent) {
    m_contentExtent = extent;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateLayout();
}

void CScrollViewEx::SetPageExtent(const Rect& extent) {
    m_pageExtent = extent;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateLayout();
}

void CScrollViewEx::SetPageMode(bool pageMode) {
    if (pageMode == m_pageMode)
        return;
    m_pageMode = pageMode;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateLayout();
}

// Layout.

void CScrollViewEx::RecalcVisibleRect() {
    // Without a window the client is empty, so the visible rectangle has no size and sits at the
    // origin; the mappings then go by the zoom.
    const Rect client = m_hWnd ? GetClientRect() : Rect{};
    // Pixels become inches of screen, and these become units at the zoom. A client 960 pixels wide
    // at 96 pixels per inch is 10 inches, which at zoom 2 show 5 inches of the drawing, or 5 *
    // `kUnitsPerInch` units.
    const double unitsPerZoom = kUnitsPerInch / m_zoom;
    const double width = client.Width() / static_cast<double>(CDrawInfo::ScreenLogPixelsX()) * unitsPerZoom;
    const double height = client.Height() / static_cast<double>(CDrawInfo::ScreenLogPixelsY()) * unitsPerZoom;
    // The far edges are added in 64 bits and saturated, so that an origin near the end of the int
    // range does not wrap round to a negative edge.
    m_visible = {m_origin.x, m_origin.y, Saturate(m_origin.x + static_cast<std::int64_t>(std::trunc(width))),
                 Saturate(m_origin.y + static_cast<std::int64_t>(std::trunc(height)))};
}

void CScrollViewEx::FitRect(Rect& rect, int marginPixels) {
    const Rect client = (m_hWnd ? GetClientRect() : Rect{}).Inflated(-marginPixels);
    // A window smaller than its margins has no room to fit anything into; the zoom and origin stay
    // as they were, and no zero or negative zoom arises.
    if (client.Width() < 1 || client.Height() < 1)
        return;
    if (rect.Width() < kSmallestFit)
        rect = rect.Inflated(kSmallestFit - rect.Width(), 0);
    if (rect.Height() < kSmallestFit)
        rect = rect.Inflated(0, kSmallestFit - rect.Height());
    const Rect r = rect.Normalized();
    const double px = CDrawInfo::ScreenLogPixelsX();
    const double py = CDrawInfo::ScreenLogPixelsY();
    const double zx = client.Width() * static_cast<double>(kUnitsPerInch) / (r.Width() * px);
    const double zy = client.Height() * static_cast<double>(kUnitsPerInch) / (r.Height() * py);
    // The smaller of the two zooms shows the whole rectangle; the other axis has room to spare. At
    // 96 pixels per inch, a client of 960 by 480 pixels and a rectangle of 20 by 5 inches give 0.5
    // and 1, so 0.5 is taken.
    m_zoom = std::min(zx, zy);
    m_origin = r.TopLeft();
    if (marginPixels != 0) {
        // The margin is in pixels but the origin is in units, so it is converted at the new zoom,
        // which must be set by now. With 96 pixels per inch, a margin of 12 pixels moves the
        // origin by an eighth of the units that a screen inch shows.
        const int unitsPerInchShown = static_cast<int>(std::trunc(kUnitsPerInch / m_zoom));
        m_origin.x -= ::MulDiv(unitsPerInchShown, marginPixels, static_cast<int>(px));
        m_origin.y -= ::MulDiv(unitsPerInchShown, marginPixels, static_cast<int>(py));
    }
}

void CScrollViewEx::ClampOrigin() {
    // The limits below depend on the visible size at the present zoom, so that is brought up to
    // date first. Because the origin may then move, `UpdateLayout` calculates the rectangle once
    // more afterwards.
    RecalcVisibleRect();
    // Outside page mode the origin is only kept from going negative; there is no upper limit here,
    // and the far end is enforced when scrolling, in `OnScrollBy`.
    if (!m_pageMode) {
        m_origin.x = std::max(m_origin.x, 0);
        m_origin.y = std::max(m_origin.y, 0);
        return;
    }
    const auto clamp = [](int origin, int pageStart, int excess) {
        // A page at least as large as the window keeps the origin from going before its start. A
        // smaller one is centred: a page 600 units wide from 0 in a window showing 1000 has an
        // excess of -400, so the origin becomes -200 and 200 units stay free on either side.
        return excess >= 0 ? std::max(pageStart, origin) : pageStart + excess / 2;
    };
    m_origin.x = clamp(m_origin.x, m_pageExtent.left, m_pageExtent.Width() - m_visible.Width());
    m_origin.y = clamp(m_origin.y, m_pageExtent.top, m_pageExtent.Height() - m_visible.Height());
}

void CScrollViewEx::UpdateLayout() {
    // Setting the bars can show or hide them, which resizes the client area and sends WM_SIZE
    // while this is still running; `OnSize` would then start a layout inside the layout.
    if (m_inLayout)
        return;
    m_inLayout = true;
    if (m_zoomMode == ZoomMode::Fit) {
        // A copy, since `FitRect` may enlarge its argument and the stored extent must not grow
        // with it.
        Rect extent = GetCurrentExtent();
        FitRect(extent, 0);
    } else if (m_zoomMode == ZoomMode::FitWidth) {
        // A strip one unit high along the top of the content: its width is meant to decide the
        // zoom, and fitting it puts the origin at the content's top left corner.
        Rect line{m_contentExtent.left, m_contentExtent.top, m_contentExtent.right, m_contentExtent.top + 1};
        FitRect(line, 0);
    }
    ClampOrigin();
    RecalcVisibleRect();
    if (m_hWnd)
        SetScrollBars(GetHScrollInfo(), GetVScrollInfo());
    m_inLayout = false;
}

SCROLLINFO CScrollViewEx::GetScrollInfo(bool vertical) const {
    Rect range = m_pageExtent;
    // Outside page mode the range reaches past the content by `kScrollSlack`. The right edge gets
    // it for either bar, which does not matter to the vertical one, as that reads just the height
    // and the top and bottom.
    if (!m_pageMode) {
        range = m_contentExtent;
        range.right = SaturatedSum(range.right, kScrollSlack);
        if (vertical)
            range.bottom = SaturatedSum(range.bottom, kScrollSlack);
    }
    const int rangeLength = vertical ? range.Height() : range.Width();
    const int visibleLength = vertical ? m_visible.Height() : m_visible.Width();
    const int origin = vertical ? m_origin.y : m_origin.x;
    const int rangeStart = vertical ? range.top : range.left;
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // When everything fits, the range shrinks to the single point of the origin. `OnScrollBy` then
    // finds no other position to go to, so the view stays where it is, even where a small page is
    // centred at a negative origin.
    if (rangeLength < visibleLength) {
        info.nMin = info.nMax = info.nPos = origin;
        info.nPage = 1;
    } else {
        info.nMin = rangeStart;
        info.nMax = vertical ? range.bottom : range.right;
        info.nPage = static_cast<UINT>(std::max(visibleLength, 1));
        info.nPos = std::max(origin, rangeStart);
    }
    return info;
}

SCROLLINFO CScrollViewEx::GetHScrollInfo() const {
    return GetScrollInfo(false);
}

SCROLLINFO CScrollViewEx::GetVScrollInfo() const {
    return GetScrollInfo(true);
}

void CScrollViewEx::SetScrollBars(const SCROLLINFO& horizontal, const SCROLLINFO& vertical) {
    SetBarInfo(*this, SB_HORZ, horizontal);
    SetBarInfo(*this, SB_VERT, vertical);
}

// Scrolling.

bool CScrollViewEx::OnScroll(UINT scrollCode, int pos, bool doScroll) {
    // A scroll message carries 16 bits of the position, too few for long drawings. SIF_ALL below
    // also fetches `nTrackPos`, the full 32-bit position of a thumb being dragged.
    static_cast<void>(pos);  // the bars' own track positions are read below
    OnBeginScroll();
    SCROLLINFO bars[2]{};
    for (int bar = 0; bar < 2; ++bar) {
        bars[bar].cbSize = sizeof bars[bar];
        bars[bar].fMask = SIF_ALL;
        GetBarInfo(*this, bar == 0 ? SB_HORZ : SB_VERT, bars[bar]);
    }
    // The code holds one command per axis, the horizontal in the low byte and the vertical in the
    // next. A byte of 0xFF matches no case in `target`, so that axis keeps its position.
    const Rect& extent = GetCurrentExtent();
    const int w = m_visible.Width();
    const int h = m_visible.Height();
    const Rect client = GetClientRect();
    // A line is a tenth of the window, taken as a whole number of pixels, so that the pixels moved on the screen
    // and the origin's move agree to within the part of a pixel that one unit covers.
    const auto line = [](int length, int pixels) {
        if (length <= 0 || pixels <= 0)
            return length / 10;
        const double unitsPerPixel = static_cast<double>(length) / pixels;
        // At least one pixel, so that a line moves even a tiny window. With 1000 units over 304
        // pixels, a tenth is 30.4 pixels; 30 whole ones times 3.289 units make a line of 99 units
        // instead of 100.
        const double wholePixels = std::max(1.0, std::round(length / 10.0 / unitsPerPixel));
        return RoundToInt(wholePixels * unitsPerPixel);
    };
    const int lineX = line(w, client.Width());
    const int lineY = line(h, client.Height());
    const auto target = [](UINT code, const SCROLLINFO& bar, int length, int lineLength, int start, int end) {
        switch (code) {
        case SB_LINEUP:
            return bar.nPos - lineLength;
        case SB_LINEDOWN:
            return bar.nPos + lineLength;
        case SB_PAGEUP:
            return bar.nPos - length;
        case SB_PAGEDOWN:
            return bar.nPos + length;
        case SB_THUMBTRACK:
            return bar.nTrackPos;
        case SB_TOP:
            return start;
        case SB_BOTTOM:
            return end;
        default:
            return bar.nPos;
        }
    };
    const int x = target(scrollCode & 0xFF, bars[0], w, lineX, extent.left, extent.right - w);
    // Bottom puts the extent's bottom edge at the window's top; the clamp below limits it.
    const int y = target((scrollCode >> 8) & 0xFF, bars[1], h, lineY, extent.top, extent.bottom);
    // What is passed on is the distance from the bar's position, and `OnScrollBy` limits it. With
    // `doScroll` false nothing moves, and the answer tells whether it would.
    const bool scrolled = OnScrollBy({x - bars[0].nPos, y - bars[1].nPos}, doScroll);
    if (scrolled && doScroll)
        UpdateWindow();
    OnEndScroll();
    return scrolled;
}

bool CScrollViewEx::OnScrollBy(Size delta, bool doScroll) {
    const SCROLLINFO horizontal = GetHScrollInfo();
    const SCROLLINFO vertical = GetVScrollInfo();
    const auto limit = [](const SCROLLINFO& bar, int delta, int visibleLength) {
        const int wanted = SaturatedSum(bar.nPos, delta);
        // The lower limit is applied last, so it wins when the range is shorter than the window.
        // From 900 by 200 with a maximum of 2000 and 1000 units visible, 1100 is wanted and 1000
        // is granted.
        return std::max(std::min(wanted, bar.nMax - visibleLength), bar.nMin);
    };
    const int x = limit(horizontal, delta.cx, m_visible.Width());
    const int y = limit(vertical, delta.cy, m_visible.Height());
    if (x == horizontal.nPos && y == vertical.nPos)
        return false;
    if (!doScroll)
        return true;

    // Tracking is suspended while the old mapping still holds and taken up again after the
    // repaint, so it does not run while the origin and the pixels disagree.
    const std::optional<Point> tracking = SuspendTracking();
    // The logical zero point is mapped before and after the move, and the difference is the move
    // in pixels with the mapping's own rounding. Moving the origin right by 100 units at 2 units
    // per pixel shifts it from 0 to -50, so the picture goes 50 pixels left.
    const Point before = LogicalToClient(Point{});
    SCROLLINFO newHorizontal = horizontal;
    SCROLLINFO newVertical = vertical;
    // Just the position is to be set, but the copies keep the range and page that `SetBarInfo`
    // compares.
    newHorizontal.fMask = newVertical.fMask = SIF_POS;
    newHorizontal.nPos = x;
    newVertical.nPos = y;
    SetScrollBars(newHorizontal, newVertical);
    m_origin = {x, y};
    // `LogicalToClient` reads `m_visible`, not `m_origin`, so without this the second mapping
    // would equal the first and nothing would seem to have moved.
    RecalcVisibleRect();
    const Point after = LogicalToClient(Point{});
    const Size moved{after.x - before.x, after.y - before.y};
    if (IsWindowVisible()) {
        const RECT client = ToWin32(GetClientRect());
        if (moved == Size{})
            // Less than a pixel: no pixel moves whole, but edges fall on other pixels, so all is drawn anew.
            ::InvalidateRect(m_hWnd, &client, FALSE);
        else
            ::ScrollWindowEx(m_hWnd, moved.cx, moved.cy, &client, &client, nullptr, nullptr, SW_INVALIDATE);
    }
    // Called with the move in pixels once the picture has been shifted, but before the uncovered
    // part is painted. A hidden window gets this call too.
    OnScrolledBy(moved);
    UpdateWindow();
    ResumeTracking(tracking);
    return true;
}

// Messages.

bool CScrollViewEx::PreCreateWindow(CREATESTRUCTA& create) {
    // A pane of a splitter uses the splitter's scroll bars.
    if (!dynamic_cast<CSplitterWnd*>(CWnd::FromHandle(create.hwndParent)))
        create.style |= WS_HSCROLL | WS_VSCROLL;
    return CView::PreCreateWindow(create);
}

void CScrollViewEx::OnHScroll(WPARAM wParam, LPARAM) {
    // 0xFF in the second byte leaves the vertical axis where it is; `OnVScroll` does the same with
    // the low byte for the horizontal one.
    OnScroll(0xFF00 | LOWORD(wParam), static_cast<short>(HIWORD(wParam)), true);
}

void CScrollViewEx::OnVScroll(WPARAM wParam, LPARAM) {
    OnScroll((static_cast<UINT>(LOWORD(wParam)) << 8) | 0xFF, static_cast<short>(HIWORD(wParam)), true);
}

void CScrollViewEx::OnSize() {
    const Rect& extent = GetCurrentExtent();
    // With an empty extent there is nothing to fit or to scroll over, so just the visible
    // rectangle follows the new size and the bars are left alone.
    if (extent.Width() != 0 && extent.Height() != 0)
        UpdateLayout();
    else
        RecalcVisibleRect();
}

LRESULT CScrollViewEx::OnHScrollMessage(WPARAM wParam, LPARAM lParam) {
    OnHScroll(wParam, lParam);
    return 0;
}

LRESULT CScrollViewEx::OnVScrollMessage(WPARAM wParam, LPARAM lParam) {
    OnVScroll(wParam, lParam);
    return 0;
}

LRESULT CScrollViewEx::OnSizeMessage(WPARAM, LPARAM) {
    OnSize();
    return 0;
}

bool CScrollViewEx::OnWndMsg(Message& message) {
    // WM_SIZE is kept out of the table because both the base and this class must handle it, and
    // the base's answer is the one returned.
    if (message.id == WM_SIZE) {
        // The base sees the size first.
        const bool handled = CView::OnWndMsg(message);
        OnSizeMessage(message.wParam, message.lParam);
        return handled;
    }
    static constexpr MessageEntry<CScrollViewEx> kMessages[] = {
        On<WM_HSCROLL, &CScrollViewEx::OnHScrollMessage>(),
        On<WM_VSCROLL, &CScrollViewEx::OnVScrollMessage>(),
    };
    // The base gets the message only when no entry of the table has handled it.
    return ledgrove::Dispatch(*this, kMessages, message) || CView::OnWndMsg(message);
}

}  // namespace ledgrove
