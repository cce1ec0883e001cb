// How a line follows its hosts, and takes routes that others have worked out.
#include "core/lines/line.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "core/app/preferences.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/geometry/segments.h"
#include "core/lines/routing/line_set.h"
#include "core/lines/routing/right_angle_router.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/chart/chart.h"
#include "platform/framework/busy_cursor.h"

namespace ledgrove {
namespace {

/// The styles that have a form for routes edited by hand.
constexpr std::pair<RoutingStyle, RoutingStyle> kEditedStyles[] = {
    {RoutingStyle::RightAngle, RoutingStyle::RightAngleEdited},
    {RoutingStyle::Curved, RoutingStyle::CurvedEdited},
    {RoutingStyle::OrgChart, RoutingStyle::OrgChartEdited},
};

bool IsRouted(RoutingStyle style) {
    return IsOrthogonal(style) || IsCurved(style);
}

/// Moves each end of a curve together with the control point next to it.
void MoveCurveEnds(CPtsArray& points, const LineEnds& ends) {
    // Both shifts are measured before the ends are overwritten below. If the source goes from
    // (0,0) to (10,0), a control point at (20,30) goes to (30,30), and the curve leaves its host
    // in the same direction.
    const Point sourceShift = ends.source.point - points.front();
    const Point destinationShift = ends.destination.point - points.back();
    // Shorter lists hold no full span and so have no control points to move.
    if (points.size() > kPointsPerSpan) {
        points[1] += sourceShift;
        points[points.size() - 2] += destinationShift;
    }
    points.front() = ends.source.point;
    points.back() = ends.destination.point;
}

/// Nothing for a point strictly inside.
std::optional<Side> SideOutside(Point point, const Rect& bounds) {
    // A point on an edge counts as outside. The order of the tests settles the corners: the top
    // left one belongs to the top.
    if (point.y <= bounds.top)
        return Side::Top;
    if (point.y >= bounds.bottom)
        return Side::Bottom;
    if (point.x <= bounds.left)
        return Side::Left;
    if (point.x >= bounds.right)
        return Side::Right;
    return std::nullopt;
}

/// How far a leg keeps from a line that the lanes draw, so that it can be told from it on the screen and in print.
constexpr int kLaneLineClearance = kUnitsPerInch / 16;

/// The lines that lanes draw: across them the dividers, along them the edges of the headers and the ends.
struct LaneLines {
    std::vector<int> across;
    std::vector<int> along;
};

// The same coordinate may be listed several times, as neighbouring lanes share a divider; LineNear
// is not disturbed by that.
LaneLines FindLaneLines(const CDepartments& lanes) {
    LaneLines lines;
    const Rect area = lanes.GetArea();
    lines.along = {lanes.Along(area.TopLeft()), lanes.Along(area.BottomRight())};
    for (const CDepartment* lane : lanes.GetLanes()) {
        const Rect body = lane->GetLaneRect();
        lines.across.push_back(lanes.Across(body.TopLeft()));
        lines.across.push_back(lanes.Across(body.BottomRight()));
        lines.along.push_back(lanes.Along(body.TopLeft()));
        lines.along.push_back(lanes.Along(body.BottomRight()));
    }
    return lines;
}

std::optional<int> LineNear(std::span<const int> lines, int coordinate) {
    for (const int line : lines) {
        // A distance equal to the clearance is far enough. KeepOffLaneLines depends on this, as it
        // puts a leg at exactly that distance. The first line found is returned, which need not be
        // the nearest.
        if (std::abs(coordinate - line) < kLaneLineClearance)
            return line;
    }
    return std::nullopt;
}

/// Whether the legs keep clear of every object, touching one only at its edge.
bool RunsClear(std::span<const Point> legs, const ObstacleIndex& obstacles) {
    std::vector<Rect> found;
    for (std::size_t i = 0; i + 1 < legs.size(); ++i) {
        const Rect leg = Rect::FromCorners(legs[i], legs[i + 1]);
        found.clear();
        obstacles.Find(leg, found);
        for (const Rect& obstacle : found) {
            // The obstacle is shrunk by the margin first, so a leg may run within the margin but
            // not through what lies inside it.
            if (OverlapsStrictly(leg, obstacle.Inflated(-kObstacleMargin)))
                return false;
        }
    }
    return true;
}

/// A leg between two others that runs on a lane's divider or along a header's edge cannot be told from it: it moves
/// off to the nearer side where its neighbours keep their directions and no object is in the way. The legs at the
/// ends stay, as they start and end at the objects.
void KeepOffLaneLines(CPtsArray& points, const CDepartments& lanes, const ObstacleIndex& obstacles) {
    const LaneLines lines = FindLaneLines(lanes);
    // Looks at the leg from point i to i + 1, with one leg on either side. A route of four points
    // has one such leg, a shorter one none. Adding to i instead of subtracting from the size
    // avoids wrapping below zero.
    for (std::size_t i = 1; i + 2 < points.size(); ++i) {
        // True for a leg that runs along the lanes. Such a leg can coincide with a divider, while
        // one that runs across them can coincide with a header's edge.
        const bool acrossFixed = lanes.Across(points[i]) == lanes.Across(points[i + 1]);
        const auto coordinate = [&](Point p) { return acrossFixed ? lanes.Across(p) : lanes.Along(p); };
        const auto placed = [&](Point p, int value) {
            return acrossFixed ? lanes.MakePoint(lanes.Along(p), value) : lanes.MakePoint(value, lanes.Across(p));
        };
        const std::span<const int> parallel = acrossFixed ? lines.across : lines.along;
        const int now = coordinate(points[i]);
        const std::optional<int> line = LineNear(parallel, now);
        if (!line)
            continue;
        const int before = coordinate(points[i - 1]);
        const int after = coordinate(points[i + 2]);
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        // A leg exactly on the line tries the higher coordinate first.
        const int nearer = now >= *line ? 1 : -1;
        for (const int side : {nearer, -nearer}) {
            const int moved = *line + side * kLaneLineClearance;
            // Both neighbours must keep their direction and some length. Take a clearance of 6, a
            // line at 100 and a leg at 98, with neighbours starting at 96 and ending at 150.
            // Moving to 94 would turn the first neighbour round, so it is refused; 106 is
            // accepted.
            if (LineNear(parallel, moved) || sign(moved - before) != sign(now - before) ||
                sign(after - moved) != sign(after - now) || moved == before || moved == after)
                continue;
            // The move is tried on a copy, and the route changes only once the legs run clear. If
            // neither side will do, the leg stays on the line.
            const std::array<Point, 4> legs{points[i - 1], placed(points[i], moved), placed(points[i + 1], moved),
                                            points[i + 2]};
            if (!RunsClear(legs, obstacles))
                continue;
            points[i] = legs[1];
            points[i + 1] = legs[2];
            break;
        }
    }
}

}  // namespace

// Changes the style without working out a new route; that is left to UpdateRoute. Fixed segments
// have a meaning only in the edited right-angle style and go with it.
void CLine::SetRoutingStyle(RoutingStyle style) {
    if (style == m_route.style)
        return;
    m_route.style = style;
    if (style != RoutingStyle::RightAngleEdited)
        m_route.fixedSegments.clear();
    OnPointsChanged();
}

// Sets the style directly, so the points and the fixed segments stay and no change is reported.
// False means the style has no edited form or is one already.
bool CLine::MarkRouteEdited() {
    for (const auto& [automatic, edited] : kEditedStyles) {
        if (m_route.style == automatic) {
            m_route.style = edited;
            return true;
        }
    }
    return false;
}

void CLine::ClearRouteEdited() {
    for (const auto& [automatic, edited] : kEditedStyles) {
        if (m_route.style == edited)
            SetRoutingStyle(automatic);
    }
}

// The offsets are just stored; the bolt takes its new shape at the next UpdateRoute.
void CLine::SetStyleParams(BoltOffsets offsets) {
    if (m_route.style == RoutingStyle::LightningBolt)
        m_route.bolt = offsets;
}

void CLine::SetSegmentFixed(int index) {
    if (index < 0)
        return;
    // Entries added on the way are not fixed: index 3 on an empty list gives four entries, with
    // the last one set. The sum is formed as size_t, so the largest index does not overflow.
    if (index >= std::ssize(m_route.fixedSegments))
        m_route.fixedSegments.resize(index + std::size_t{1});
    m_route.fixedSegments[index] = true;
}

bool CLine::UpdateAttached() {
    UpdateRoute();
    return true;
}

// Three cases in a fixed order: a marked line gets stubs, a line that still has a hidden segment
// is first freed from it, and then the style chooses the router.
void CLine::UpdateRoute() {
    SetFlag(ObjectFlag::LayoutPending);
    if (IsOffPageMarked() && GetChart()) {
        // Stubs take the place of any route; whether the ends still lie on different pages is for Recalc to find.
        BuildOffPageMarkers();
        m_needsRecalc = true;
        return;
    }
    // The line was drawn as stubs until now. The break and the fixed flags describe those stubs
    // and would not fit the route that follows.
    if (m_route.offPage.hiddenSegment != 0) {
        LeaveOffPageList();
        m_route.offPage = {};
        m_route.fixedSegments.clear();
        OnPointsChanged();
    }

    const LineEnds ends = GetEnds();
    if (IsRightAngle(m_route.style))
        RouteOnLayer(ends);
    else if (m_route.style == RoutingStyle::LightningBolt)
        SetPoints(MakeLightningBolt(ends.source.point, ends.destination.point, m_route.bolt));
    else
        RouteBetweenConnections(ends);
}

void CLine::RouteOnLayer(const LineEnds& ends) {
    const CChart* const chart = FindChart();
    // A line that is not on a layer yet is routed among the objects of the chart's first layer.
    const LayerObstacles obstacles{GetLayer() || !chart ? GetLayer() : chart->GetLayer(0)};
    const bool isEdited = m_route.style == RoutingStyle::RightAngleEdited;
    // Declared before the scene, whose callback refers to it. The cursor appears only if the
    // router reports that it is slow, and goes when this method returns.
    std::optional<BusyCursor> waitCursor;
    const RouteScene scene{obstacles, GetLineSpacing(), {.clock = GetTickCount, .timed = isEdited, .onSlow = [&] {
                                                             waitCursor.emplace();
                                                         }}};

    const RouteEnd source = ToRouteEnd(ends.source);
    const RouteEnd destination = ToRouteEnd(ends.destination);
    if (!isEdited) {
        CPtsArray route = RouteAroundObstacles(source, destination, scene);
        // Only fresh routes are moved off the lane lines; an edited one keeps the places the user
        // gave it.
        if (chart && chart->GetDepartments().IsEnabled())
            KeepOffLaneLines(route, chart->GetDepartments(), obstacles);
        SetPoints(std::move(route));
        return;
    }
    EditedRoute route = RouteAroundFixedSegments({m_route.points, m_route.fixedSegments}, source, destination, scene);
    // Stored before the points: if the new route has fewer than three, SetPoints drops the edited
    // style together with these flags, and assigning them later would bring them back.
    m_route.fixedSegments = std::move(route.fixedSegments);
    SetPoints(std::move(route.points));
}

void CLine::RouteBetweenConnections(LineEnds ends) {
    // Works on a copy, so the early returns below leave the line as it is.
    CPtsArray points = m_route.points;
    // The cases below use the first, second and last point, so there must be at least two.
    if (points.size() < 2)
        points = {ends.source.point, ends.destination.point};

    switch (m_route.style) {
    case RoutingStyle::Direct:
        // Points between the ends stay where they are.
        points.front() = ends.source.point;
        points.back() = ends.destination.point;
        break;
    case RoutingStyle::CauseAndEffect:
        // Without a spine to follow, the branch stays in place.
        if (!GetConnectedObject(LineEnd::Destination))
            return;
        // The branch is shifted as a whole and so keeps its length and slant: with its tip going
        // from (30,40) to (50,40), its start goes from (0,0) to (20,0). The old tip is needed for
        // this, so it is replaced afterwards.
        points[0] += ends.destination.point - points[1];
        points[1] = ends.destination.point;
        break;
    case RoutingStyle::CurvedEdited:
        MoveCurveEnds(points, ends);
        StraightenRoute(points);
        break;
    default:
        const CChart* const chart = FindChart();
        if (!chart || !IsRouted(m_route.style))
            return;
        points = RouteConnector(*chart, ends, m_route.style);
        // The route has been made anew, so an org chart line edited by hand counts as automatic
        // again.
        ClearRouteEdited();
        break;
    }
    SetPoints(std::move(points));
}

void CLine::SetRoutePoints(CPtsArray points, ReattachOptions options) {
    // Comes before the checks below, so that repeated points do not count towards the number a
    // style requires.
    DropRepeatedPoints(points);
    // Kept because MarkRouteEdited may change the style, while the tests here are about the one
    // the line had.
    const RoutingStyle style = m_route.style;
    // A curve needs whole spans plus the starting point; a Cause and Effect line has exactly two
    // points.
    const bool suitsStyle = style == RoutingStyle::Direct || IsOrthogonal(style) ||
                            (IsCurved(style) && points.size() % kPointsPerSpan == 1) ||
                            (style == RoutingStyle::CauseAndEffect && points.size() == 2);
    if (points.size() < 2 || !suitsStyle)
        return;
    if (IsOrthogonal(style))
        points = MakeOrthogonal(points);
    MarkRouteEdited();
    ReattachEnds(points, options);
    // Emptied so that SetPoints does not take equal points for no change and return early. The
    // style may have changed without notice, so OnPointsChanged has to run.
    m_route.points.clear();
    SetPoints(std::move(points));
    if (IsOrgChart(style) && GetChart())
        CLineSet{*GetChart(), *this}.AlignToLine(*this);
}

void CLine::ReattachEnds(Path points, ReattachOptions options) {
    if (points.size() < 2)
        return;
    for (const LineEnd end : kLineEnds) {
        CLineEndInfo info = GetEndInfo(end);
        if (!info.object)
            continue;
        const Rect bounds = info.object->GetBounds();
        info.point = GetEndSegment(points, end).to;
        // An end more than one unit off its host is not attached anew; it keeps its former place
        // and side.
        if (options.checkEnds && !bounds.Inflated(1).Contains(info.point))
            continue;
        // The place is kept in thousandths of the host's frame rather than as a point of the
        // chart, so it can be found again when the host moves or changes size.
        info.attachData = info.object->GetPosition().UnMapPoint(kThousandths, info.point);
        // A point strictly inside the host names no side, so the former one stays.
        if (options.setSides)
            info.side = SideOutside(info.point, bounds).value_or(info.side);
        ConnectEnd(end, info);
    }
}

void CLine::AppendLine(CLine& other) {
    CChart* const chart = FindChart();
    // Without a chart there is no connection list to work with, and a line cannot be appended to
    // itself.
    if (!chart || &other == this)
        return;
    ConnectDestination(other.GetDestinationConnection());

    // The parties leave while the route changes, so that each comes back at the place nearest to where it stands.
    std::vector<CConnection> parties;
    for (const CLine* host : {this, &other}) {
        for (CConnection* connection : HostedConnections(*host)) {
            // Copied before it is disconnected, as the copy is what the last loop uses to connect
            // the party again.
            parties.push_back(*connection);
            chart->GetConnections().Disconnect(*connection);
        }
    }

    CPtsArray points = m_route.points;
    if (!IsEmpty() && !other.IsEmpty()) {
        // The two lines meet here, and neither keeps its point at the joint. With A, B and C, D, E
        // the result is A, D, E; if the other line is routed it is A, E, since its bends are to be
        // worked out again.
        points.pop_back();
        const bool isRouted = IsRouted(other.GetRoutingStyle());
        points.insert(points.end(), isRouted ? other.GetPoints().end() - 1 : other.GetPoints().begin() + 1,
                      other.GetPoints().end());
        SetPoints(std::move(points));
    }
    // Has to be done before the parties return, because their new places are sought on the
    // finished route.
    if (IsRouted(other.GetRoutingStyle())) {
        UpdateRoute();
        Recalc();
    }

    for (const CConnection& party : parties) {
        // Starts from the middle of the first segment; GetAttachPoint is then given the party's
        // former point to find its place.
        CAttachPair pair{CAttachPoint::OnSegment({1, kMiddlePosition}, kMiddlePosition), party.GetAttachedPoint()};
        GetAttachPoint(pair, party.GetAttached());
        // If this line itself was attached to the other one, it is left out, as it cannot be its
        // own host.
        if (&party.GetAttached() != this)
            chart->GetConnections().Connect(*this, party.GetAttached(), pair);
    }
}

}  // namespace ledgrove
