// The point-edit tool's gestures: the band that selects points, and the tracker that drags, moves and inserts them.
#include "ui/tools/figures/point_edit_tool.h"

#include <algorithm>
#include <cmath>

#include "core/lines/geometry/segments.h"
#include "core/lines/geometry/sides.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/symbols/symbol.h"
#include "resources/drawing_ids.h"
#include "resources/editing_ids.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/band_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {

using namespace point_edit_geometry;

namespace {

// Widens to 64 bits before squaring, since the square of a page distance can pass 32 bits. Leaving
// out the root is enough here, because the result is only compared with other squares.
std::int64_t SquaredDistance(Point a, Point b) {
    const std::int64_t dx = a.x - b.x;
    const std::int64_t dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Draws with whatever pen and raster mode the device context already holds. The cast below relies
// on Point having the same layout as POINT.
void DrawPath(HDC dc, const CDrawInfo& info, const CGeometry& path) {
    CPtsArray points = PathPoints(path);
    if (points.size() < 2)
        return;
    info.MapPoints(points);
    const auto* device = reinterpret_cast<const POINT*>(points.data());
    // PolyBezier needs 3n + 1 points, so leftovers at the end are dropped: with 9 points, (9 - 1)
    // % 3 = 2 and 7 are drawn.
    if (path.IsCurve())
        ::PolyBezier(dc, device, static_cast<DWORD>(points.size() - (points.size() - 1) % 3));
    else if (path.IsClosed())
        ::Polygon(dc, device, static_cast<int>(points.size()));
    else
        ::Polyline(dc, device, static_cast<int>(points.size()));
}

/// The marks of the outline's vertices and control points are painted afresh. The drag hid them all at its start,
/// and the control points may lie beyond the figure's frame, where the repaint of the changed figure does not reach.
void RepaintOutlineMarks(CTrackerHost& host, const CPolyGeometry& outline) {
    // Stays empty until the first point is taken, so the union never includes a made-up rectangle
    // at the origin. The squares are in client pixels because the marks have a fixed pixel size,
    // whatever the zoom.
    std::optional<Rect> reach;
    const auto take = [&](Point point) {
        const Point client = host.ToClient(point);
        const Rect square = Rect{client.x, client.y, client.x, client.y}.Inflated(2 * kHandleHalfSize);
        reach = reach ? reach->Union(square) : square;
    };
    for (const CGeometry& path : outline) {
        for (std::size_t index = 0; index < path.GetPointCount(); ++index) {
            const Point vertex = path.GetPoint(index);
            take(vertex);
            if (path.IsCurve()) {
                for (const Point control : ControlsOf(path, index, vertex))
                    take(control);
            }
        }
    }
    if (!reach)
        return;
    host.InvalidatePixels(&*reach, true);
}

}  // namespace

// The band.

CPointSelectBandTracker::CPointSelectBandTracker(CPointEditTool& tool) : CSelectBandTracker(nullptr), m_tool(tool) {
    SetOptions({TrackerOption::EscapeCancels, TrackerOption::AutoScroll});
}

// Every point's flag is set to whether the band holds it, so the earlier selection is replaced,
// not added to. The flags are indexed by point number alone, and only the first path of the
// outline is tested.
void CPointSelectBandTracker::Finish() {
    CChart* chart = GetChart();
    const auto& geometry = m_tool.GetEditGeometry();
    if (!chart || !geometry || geometry->empty())
        return;
    // Right and bottom edges are outside.
    const Rect area = GetBand().Normalized();
    // Sent after the early return above, so that each BeforeChange is followed by its AfterChange.
    chart->UpdateAllViews(ViewHint::BeforeChange);
    const CGeometry& points = (*geometry)[0];
    for (std::size_t index = 0; index < points.GetPointCount(); ++index)
        m_tool.SelectPoint(static_cast<int>(index), area.Contains(points.GetPoint(index)), true);
    // The marks come back as the flags now are: the views hide them before and show them after.
    chart->UpdateAllViews(ViewHint::AfterChange);
}

// The tracker.

CPointEditTracker::CPointEditTracker(const CPolyGeometry& geometry, int subPath, int index, bool curve, PointKind kind,
                                     const std::vector<bool>& selected, CTextBlock& block, bool insert)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_index(index),
      m_subPath(subPath),
      m_insert(insert),
      m_block(&block),
      m_curve(curve),
      m_kind(kind),
      m_edit{geometry, selected} {
    // Hides the marks for the whole gesture. Each way out has to bring them back: OnCancel and an
    // unchanged Finish send AfterChange, and a changed Finish repaints the marks itself. The drag
    // works on the copies in m_edit, so the block is untouched until Finish.
    if (CChart* chart = block.GetChart())
        chart->UpdateAllViews(ViewHint::BeforeChange);
}

// The press is kept as it came while the current point is snapped, so the two can differ before
// the mouse has moved. OnLButtonUp evens this out for a plain click.
bool CPointEditTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    m_press = logical;
    const CChart* chart = GetChart();
    m_current = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    return true;
}

// Shift is read anew at each move, and the last value seen here also decides in Finish whether the
// partner control point follows. The release itself updates neither Shift nor the position.
bool CPointEditTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    StopTracking();
    m_shift = (keyFlags & MK_SHIFT) != 0;
    const CChart* chart = GetChart();
    m_current = chart ? SnapToGrid(chart->GetGrid(), logical) : logical;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

bool CPointEditTracker::OnLButtonUp(CTrackerHost&, UINT, Point logical) {
    // A click leaves the point where it is rather than putting it on the grid.
    if (!m_insert && logical == m_press)
        m_current = m_press;
    StopTracking();
    return false;
}

// Nothing has been written to the block yet, so cancelling needs no undo, only the marks shown
// again. The block reference may be empty by now.
bool CPointEditTracker::OnCancel() {
    if (CDiagramObject* block = m_block.Get(); block && block->GetChart())
        block->GetChart()->UpdateAllViews(ViewHint::AfterChange);
    tool_view::SendToolStateChanged();
    return CTracker::OnCancel();
}

// Both the feedback and Finish take the path from here, so what is drawn during the drag is what
// gets stored. A sub-path of -1 counts as the first path, and one past the end gives an empty
// path.
CGeometry CPointEditTracker::EditedPath(Point target) const {
    const std::size_t path = static_cast<std::size_t>(std::max(m_subPath, 0));
    if (path >= m_edit.geometry.size())
        return {};
    CGeometry edited = m_edit.geometry[path];
    // A control point goes where it is dragged even while other vertices are selected: they stay where they are.
    if (m_edit.GetSelectedCount() == 1 || (m_curve && m_kind != PointKind::Vertex)) {
        // A single point lands exactly on the target, while several are shifted by the drag
        // distance. With a press at (103, 57) and a target of (200, 100), a lone vertex at (100,
        // 60) goes to (200, 100), but as one of several it goes to (197, 103).
        MoveGeometryPoint(edited, m_index, target, m_curve, m_kind, !m_shift);
        return edited;
    }
    const Point offset = target - m_press;
    for (std::size_t index = 0; index < edited.GetPointCount(); ++index) {
        if (m_edit.IsPointSelected(static_cast<int>(index)))
            edited.SetPoint(index, edited.GetPoint(index) + offset);
    }
    return edited;
}

void CPointEditTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    if (m_insert) {
        const CXorDrawDC xor_dc(dc);
        DrawXorPointMark(xor_dc, info.LPtoDP(m_current), true);
        return;
    }
    const CGeometry edited = EditedPath(m_current);
    DrawPath(dc, info, edited);
    // The range check also covers the empty path that EditedPath can return.
    if (m_curve && m_index >= 0 && m_index < static_cast<int>(edited.GetPointCount())) {
        const std::size_t index = static_cast<std::size_t>(m_index);
        const auto controls = ControlsOf(edited, index, edited.GetPoint(index));
        std::array<Point, 3> device{info.LPtoDP(controls[0]), info.LPtoDP(controls[1]), info.LPtoDP(controls[2])};
        ::MoveToEx(dc, device[0].x, device[0].y, nullptr);
        ::LineTo(dc, device[1].x, device[1].y);
        ::LineTo(dc, device[2].x, device[2].y);
        const CXorDrawDC xor_dc(dc);
        DrawPointMark(xor_dc, PointMark::OpenCorners, device[0]);
        DrawPointMark(xor_dc, PointMark::OpenCorners, device[2]);
    }
}

// Control points are stored relative to their vertex, while the target is a page position. With
// vertex (100, 100), own (30, 0) and target (140, 20), the offset is (10, 20) and own becomes (40,
// 20). The partner moves by the opposite offset and is not made a mirror image: (-60, 0) becomes
// (-70, -20). An index out of range changes nothing.
void CPointEditTracker::MoveGeometryPoint(CGeometry& path, int index, Point target, bool curve, PointKind kind,
                                          bool mirror) {
    if (index < 0 || index >= static_cast<int>(path.GetPointCount()))
        return;
    const std::size_t at = static_cast<std::size_t>(index);
    if (!curve || kind == PointKind::Vertex) {
        path.SetPoint(at, target);
        return;
    }
    const Point vertex = path.GetPoint(at);
    const bool first = kind == PointKind::FirstControl;
    const Point own = first ? path.GetBezierControlPoint1(at) : path.GetBezierControlPoint2(at);
    const Point partner = first ? path.GetBezierControlPoint2(at) : path.GetBezierControlPoint1(at);
    const Point offset = target - (own + vertex);
    if (first) {
        path.SetBezierControlPoint1(at, own + offset);
        if (mirror)
            path.SetBezierControlPoint2(at, partner - offset);
    } else {
        path.SetBezierControlPoint2(at, own + offset);
        if (mirror)
            path.SetBezierControlPoint1(at, partner - offset);
    }
}

void CPointEditTracker::InsertPoint(CPtsArray& points, Point point, bool curve) {
    const std::int64_t threshold = kUnitsPerInch / 8;
    // A curve is measured along its flattened form, so the segment numbers found below count line
    // pieces, not Bezier spans.
    const CPtsArray work = curve ? BezierToPolyline(points) : points;
    std::optional<std::size_t> best;
    std::int64_t bestDistance = 0;
    for (std::size_t j = 0; j + 1 < work.size(); ++j) {
        const Point nearest = NearestPointOnSegment(Segment{work[j], work[j + 1]}, point);
        const std::int64_t distance = SquaredDistance(nearest, point);
        // The strict comparison keeps the earlier segment on a tie, as when the point is nearest
        // to a vertex shared by two segments.
        if (!best || distance < bestDistance) {
            best = j;
            bestDistance = distance;
        }
    }
    // Both sides are squares. With fewer than two points no segment was found, and the point
    // counts as far.
    const bool near = best && bestDistance <= threshold * threshold;
    if (!curve) {
        if (near)
            points.insert(points.begin() + static_cast<std::ptrdiff_t>(*best) + 1, point);
        else
            points.push_back(point);
        return;
    }
    // Spans share their end points, so 7 points make 2 spans. Fewer than 4 points make none, and
    // the curve is left as it is.
    const std::size_t spans = points.size() >= 4 ? (points.size() - 1) / 3 : 0;
    if (spans == 0)
        return;
    // Far from the curve, the point goes at the end of the last span.
    std::size_t span = near ? *best / kSegmentsPerSpan : spans - 1;
    // With 8 pieces per span, for example, piece 11 gives span 1 and fraction 3/8. The new vertex
    // therefore lies on the curve at the start of the nearest piece, not under the mouse. For a
    // far point, 0.999 rather than 1 leaves a short last piece instead of one with no length.
    double fraction = near ? static_cast<double>(*best % kSegmentsPerSpan) / kSegmentsPerSpan : 0.999;
    span = std::min(span, spans - 1);
    const auto first = points.begin() + static_cast<std::ptrdiff_t>(3 * span);
    const std::array<Point, 7> split = SplitBezier(std::span<const Point, 4>{first, first + 4}, fraction);
    points.erase(first, first + 4);
    // The position is worked out again because erase has made the iterator invalid. Four points
    // give way to seven, so the count grows by 3 and stays 3n + 1: 7 points become 10.
    points.insert(points.begin() + static_cast<std::ptrdiff_t>(3 * span), split.begin(), split.end());
}

// The side is chosen once, from the bounds of the whole outline, and each path is then tested at
// its outermost crossing on that side. Inner edges of a path do not count, and the first path that
// fits wins.
int CPointEditTracker::FindHitSubPath(const CPolyGeometry& geometry, Point point, int tolerance) {
    const Rect bounds = geometry.GetBoundingBox();
    const Side side = ChooseConnectionSides(bounds, Rect{point.x, point.y, point.x + 1, point.y + 1}).leave;
    for (std::size_t path = 0; path < geometry.size(); ++path) {
        const CGeometry& figure = geometry[path];
        std::optional<Point> crossing;
        switch (side) {
        case Side::Top:
            if (const auto y = figure.FindYIntersection(point.x, Extreme::Least))
                crossing = Point{point.x, *y};
            break;
        case Side::Bottom:
            if (const auto y = figure.FindYIntersection(point.x, Extreme::Greatest))
                crossing = Point{point.x, *y};
            break;
        case Side::Right:
            if (const auto x = figure.FindXIntersection(point.y, Extreme::Greatest))
                crossing = Point{*x, point.y};
            break;
        default:
            if (const auto x = figure.FindXIntersection(point.y, Extreme::Least))
                crossing = Point{*x, point.y};
        }
        if (crossing && Within(*crossing, 2 * tolerance, point))
            return static_cast<int>(path);
    }
    return -1;
}

// Stores the result as one undo step, or does nothing if the block or its chart is gone.
void CPointEditTracker::Finish() {
    CTextBlock* block = m_block ? m_block->AsTextBlock() : nullptr;
    CChart* chart = block ? block->GetChart() : nullptr;
    if (!chart)
        return;
    const Point offset = m_current - m_press;
    std::size_t path = static_cast<std::size_t>(std::max(m_insert ? 0 : m_subPath, 0));
    std::optional<CGeometry> edited;
    if (m_insert) {
        // When no path is hit, edited stays empty, so nothing is inserted and no undo step is
        // made.
        const int hit = FindHitSubPath(m_edit.geometry, m_current, (GetHost() ? GetHost()->HandleUnits() : 1));
        m_subPath = hit;
        if (hit >= 0) {
            path = static_cast<std::size_t>(hit);
            CGeometry figure = m_edit.geometry[path];
            CPtsArray points = PathPoints(figure);
            InsertPoint(points, m_current, figure.IsCurve());
            if (figure.IsCurve())
                figure.SetRawBezierPoints(points, figure.IsClosed());
            else
                figure.SetPoints(points, figure.IsClosed());
            edited = std::move(figure);
        }
    } else if (offset != Point{} && path < m_edit.geometry.size()) {
        // A zero offset does not get here, so a plain click leaves no undo step.
        edited = EditedPath(m_current);
    }
    bool changed = false;
    if (edited) {
        CObjectTransaction edit{*chart, IDS_UNDO_EDIT_POINTS, CObjectSet{*block}, Record::Symbol};
        if (edit.Begin()) {
            // Starts from the full outline and replaces one path, so the other paths are kept.
            CPolyGeometry outline = m_edit.geometry;
            outline[path] = *edited;
            SetOutlineKeepingPlace(*block, outline);
            edit.End();
            changed = true;
        }
    }
    // Also reached when the transaction could not begin, so the marks hidden by the constructor
    // come back then too. After a change, the repaint uses the block's new geometry.
    if (!changed)
        chart->UpdateAllViews(ViewHint::AfterChange);
    else if (const auto outline = block->GetGeometry(); outline && GetHost())
        RepaintOutlineMarks(*GetHost(), *outline);
    tool_view::SendToolStateChanged();
}

}  // namespace ledgrove
