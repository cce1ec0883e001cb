// The connector gesture: finding what the ends attach to, the preview route of each style, the feedback and the
// new line.
#include "ui/tools/trackers/connector_tool.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/app/preferences.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/tracking/snap_geometry.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/lines/routing/obstacles.h"
#include "core/lines/routing/route_connector.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/layers/layer.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "resources/lines_ids.h"
#include "ui/controls/record_windows.h"
#include "ui/tools/tool.h"
#include "ui/tools/trackers/connect_feedback.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// How near the pointer an object must be to take a line end.
constexpr int kCandidateDistance = 40;
// GetNearestPoint answers a squared distance, so the limit is squared as well: 40 units become
// 1600. The factor is widened first, so the product is computed in 64 bits.
constexpr std::int64_t kLineNearnessSquared = std::int64_t{kCandidateDistance} * kCandidateDistance;
/// One eighth of an inch: the shortest free line, and the depth inside a shape from which its side stays.
constexpr int kEighthInch = kUnitsPerInch / 8;
constexpr std::int64_t kEighthInchSquared = std::int64_t{kEighthInch} * kEighthInch;

// The box from GetBounds as a position, for the side and nearness tests. PickTarget asks it as
// well as GetPosition, so being near either box is enough.
CPosition2D OuterPosition(const CDiagramObject& object) {
    return CPosition2D{object.GetBounds()};
}

std::int64_t PathLength(const CPtsArray& points) {
    // Starts at the second point, so an empty list or a single point has length 0.
    std::int64_t length = 0;
    for (std::size_t index = 1; index < points.size(); ++index)
        length += CPosition2D::CalcDistance(points[index - 1], points[index]);
    return length;
}

/// Turns the offset from the pivot onto the nearest multiple of 15 degrees, keeping its length.
Point SnapAngle(Point pivot, Point point) {
    // With a pivot of (0, 0), the point (100, 20) lies at about 11.3 degrees and 102 units away.
    // It turns to 15 degrees and becomes (99, 26).
    const Point offset = point - pivot;
    const double length = std::hypot(double(offset.x), double(offset.y));
    if (length == 0)
        return point;
    constexpr double kStep = std::numbers::pi / 12;
    const double angle = std::round(std::atan2(double(offset.y), double(offset.x)) / kStep) * kStep;
    return pivot + Point{static_cast<int>(std::lround(length * std::cos(angle))),
                         static_cast<int>(std::lround(length * std::sin(angle)))};
}

void DrawPolyline(HDC dc, const CDrawInfo& info, std::span<const Point> logical) {
    if (logical.size() < 2)
        return;
    // MapPoints converts in place, so a copy is mapped and the caller's logical points stay as
    // they are. The cast below needs Point to have the layout of POINT.
    std::vector<Point> device(logical.begin(), logical.end());
    info.MapPoints(device);
    ::Polyline(dc, reinterpret_cast<const POINT*>(device.data()), static_cast<int>(device.size()));
}

void DrawBezier(HDC dc, const CDrawInfo& info, std::span<const Point> logical) {
    // The list must not be empty, since size() - 1 would wrap below; DrawFeedback comes here with
    // three points or more. Six points are cut to four, while seven stay seven.
    std::vector<Point> device(logical.begin(), logical.end());
    // A Bezier takes 3n + 1 points; a list in the middle of a change may have others.
    device.resize(device.size() - (device.size() - 1) % 3);
    info.MapPoints(device);
    ::PolyBezier(dc, reinterpret_cast<const POINT*>(device.data()), static_cast<DWORD>(device.size()));
}

}  // namespace

CConnectorTool::CConnectorTool(RoutingStyle style)
    : CTracker({}, ClickMode::Immediate), m_style(style), m_chart(GetActiveChart()) {
    SetOptions({TrackerOption::EscapeCancels, TrackerOption::Cleanup, TrackerOption::AutoScroll, TrackerOption::OwnKeys,
                TrackerOption{0x10}});
    SetClickMode(ClickMode::DistanceOnly);
    // The obstacles are collected once for the whole drawing and reused by each preview. Without
    // an active chart both steps wait for OnLButtonDown, which repeats them when it gets a chart.
    if (m_chart) {
        m_bolt = GetDefaultBoltOffsets(*m_chart);
        if (const CLayer* layer = m_chart->GetLayer(m_chart->GetCurrentLayerIndex()))
            layer->FindObstacles(kDrawingBounds, m_obstacles);
    }
}

// Defined here because the header only declares CConnectFeedback and CRecordTipWnd, and the
// unique_ptr members need the complete types to destroy them.
CConnectorTool::~CConnectorTool() = default;

// Puts the tool into reshaping: a button press then changes no points, and no record tip is shown.
void CConnectorTool::SetEditedLine(CLine& line) {
    m_editedLine = &line;
    m_reshaping = true;
}

CLine* CConnectorTool::GetEditedLine() const {
    return m_editedLine ? m_editedLine->AsLine() : nullptr;
}

// Must follow every change of an end's object. FindConnectTarget changes the ends without it, so
// UpdatePreview calls it straight afterwards. Assigning also lets go of the object held before.
void CConnectorTool::HoldEnds() {
    m_sourceHeld = m_source.object;
    m_destinationHeld = m_destination.object;
}

void CConnectorTool::ReleaseDepartedEnds() {
    // The held references keep an object that was taken off the chart alive, so that it can still
    // be asked for its chart here.
    const auto departed = [&](const CLineEndInfo& end) {
        return end.object && m_chart && end.object->GetChart() != m_chart;
    };
    // The source keeps its point and side and is attached to the bare page point. StartHandled is
    // set so that the next FindConnectTarget does not pick a new start object under the pointer.
    if (departed(m_source)) {
        m_source = {.point = m_source.point, .attachData = m_source.point, .side = m_source.side};
        m_state.Set(ConnectorState::OverSource, false);
        m_state.Set(ConnectorState::StartHandled);
    }
    // Only the point survives here, not the side. With DestinationSnapped cleared, the next search
    // may take another object.
    if (departed(m_destination)) {
        m_destination = {.point = m_destination.point, .attachData = m_destination.point};
        m_state.Set(ConnectorState::DestinationSnapped, false);
    }
    HoldEnds();
}

void CConnectorTool::DeleteConnectFeedback() {
    m_feedback.reset();
    m_recordTip.reset();
    m_recordShape = nullptr;
}

void CConnectorTool::UpdateRecordTip(CTrackerHost& host, Point pointer) {
    // A reshaped line gets no tip: the record belongs to a new line, and Finish applies it only
    // there.
    CShape* shape = m_source.object && !m_reshaping ? m_source.object->AsShape() : nullptr;
    if (!shape || !shape->HasRecords()) {
        m_recordTip.reset();
        m_recordShape = nullptr;
        return;
    }
    // The tip is kept while the shape stays the same. A new one at each move would lose the record
    // that the user had reached with the space bar.
    if (!m_recordTip || m_recordShape != shape) {
        m_recordShape = shape;
        m_recordTip = std::make_unique<CRecordTipWnd>(*shape);
        host.CreateRecordTip(*m_recordTip);
    }
    m_recordTip->Track(m_points.empty() ? m_source.point : m_points.front(), host.ToClient(pointer));
}

// A Free line attaches to nothing: CollectCandidates drops every object that fails this test. The
// test is virtual so that derived trackers can choose other targets.
bool CConnectorTool::CanConnectTo(const CDiagramObject& object) const {
    return m_style != RoutingStyle::Free && object.HasCapability(Capability::AcceptsConnections);
}

Point CConnectorTool::SnapPoint(Point point) const {
    return m_chart ? SnapToGrid(m_chart->GetGrid(), point) : point;
}

// Finding the object under the pointer.

std::vector<CDiagramObject*> CConnectorTool::CollectCandidates(Point point) const {
    std::vector<CDiagramObject*> found;
    if (!m_chart)
        return found;
    // For the point (100, 100) the square runs from 60 to 140 both ways.
    const Rect square{point.x - kCandidateDistance, point.y - kCandidateDistance, point.x + kCandidateDistance,
                      point.y + kCandidateDistance};
    const bool linesToo = GetPreferences().allowLinesToLines;
    const auto consider = [&](CDiagramObject& object) {
        if (!object.IsKindOf(ObjectType::Shape) && !linesToo)
            return;
        const Rect outer = object.GetBounds();
        // The comparisons are strict, so a box that only touches the square is left out: with a
        // square starting at 60, a box ending at 60 does not count.
        const bool overlaps = outer.left < square.right && outer.right > square.left && outer.top < square.bottom &&
                              outer.bottom > square.top;
        // A selected object turns up again in the walk over its layer. It keeps its first place in
        // the list, and that order matters to PickTarget.
        if (overlaps && std::ranges::find(found, &object) == found.end())
            found.push_back(&object);
    };
    // Selected objects go first, so a selected shape that contains the point wins over an
    // unselected one lying on top of it.
    for (CDiagramObject& object : m_chart->GetSelection().GetObjects())
        consider(object);
    // The objects from the topmost down, as a backward walk of the master layer or of the editable layers meets them;
    // each layer's index gives those near the point, so that a move costs what lies near it, not what the chart holds.
    const auto considerNear = [&](const CLayer& layer) {
        const std::vector<CDiagramObject*> near = layer.FindObjects(square);
        for (auto object = near.rbegin(); object != near.rend(); ++object)
            consider(**object);
    };
    // While the master layer is current, the other layers offer no targets beyond what is
    // selected.
    if (m_chart->IsMasterLayerCurrent()) {
        considerNear(*m_chart->GetLayer(kMasterLayer));
    } else {
        for (int index = m_chart->GetLayerCount() - 1; index >= 0; --index) {
            const CLayer& layer = *m_chart->GetLayer(index);
            if (!m_chart->IsLayerEditable(layer))
                continue;
            // The lanes of a department layer come before the layer's own objects, from the last
            // lane back to the first.
            if (m_chart->IsDepartmentLayer(index)) {
                for (CDiagramObject* lane = m_chart->GetDepartments().GetTail(); lane; lane = lane->GetPrev())
                    consider(*lane);
            }
            considerNear(layer);
        }
    }
    std::erase_if(found, [&](const CDiagramObject* object) { return !CanConnectTo(*object); });
    return found;
}

// A shape that contains the point wins at once. Otherwise each near candidate replaces the one
// before, so the last near one in the list is taken. Null means that nothing is close enough.
CDiagramObject* CConnectorTool::PickTarget(const std::vector<CDiagramObject*>& candidates, Point point) const {
    CDiagramObject* near = nullptr;
    for (CDiagramObject* object : candidates) {
        if (object->IsKindOf(ObjectType::Shape)) {
            if (object->GetPosition().Inside(point))
                return object;
            if (object->GetPosition().Near(point, kCandidateDistance) ||
                OuterPosition(*object).Near(point, kCandidateDistance))
                near = object;
        } else if (const CLine* line = object->AsLine()) {
            // The box alone is not enough for a line, since a slanting one leaves most of its box
            // empty; the path itself must be nearer than 40 units. A line never ends the search,
            // so a later shape around the point still wins.
            const auto nearest = line->GetNearestPoint(point);
            if (OuterPosition(*object).Near(point, kCandidateDistance) && nearest &&
                nearest->distanceSquared < kLineNearnessSquared)
                near = object;
        }
    }
    return near;
}

// Fills in the end's point, attachment data and object, and answers the kind of attachment. A side
// already set is kept; callers set Side::Any to have it chosen anew. For a line the caller's point
// is also moved to the grid.
AttachKind CConnectorTool::AttachEnd(CDiagramObject& object, UINT keyFlags, Point& point, CLineEndInfo& end) const {
    if (const CShape* shape = object.AsShape()) {
        if (end.side == Side::Any)
            end.side = OuterPosition(object).ClosestSide(point);
        // If the shape offers no connection point, the end keeps its former point but is still
        // attached to the shape.
        if (const auto found = shape->FindConnectPoint(point, end.side)) {
            end.point = found->page;
            end.attachData = found->frame;
        }
        end.object = &object;
        return (keyFlags & MK_CONTROL) ? AttachKind::OnSide : AttachKind::InFrame;
    }
    if (const CLine* line = object.AsLine()) {
        point = line->GetChart() ? SnapToGrid(line->GetChart()->GetGrid(), point) : point;
        const auto nearest = line->GetNearestPoint(point);
        if (!nearest)
            return AttachKind::None;
        end.point = end.attachData = nearest->point;
        end.object = &object;
        if (end.side == Side::Any) {
            const CPtsArray& own = line->GetPolyline();
            // The segment index names the segment's second point, so the pair is k - 1 and k. The
            // clamp keeps both inside the list.
            const int k = std::clamp(nearest->segment, 1, static_cast<int>(own.size()) - 1);
            // Angles are in tenths of a degree. On a horizontal segment the end leaves towards the
            // pointer: with the line at y = 200 and the pointer at y = 150, the side is Top.
            // Upright segments choose Left or Right the same way, and slanting ones go by the
            // offset.
            const int angle = CPosition2D::CalcAngle(own[k - 1], own[k]);
            if (angle == 0 || angle == -1800)
                end.side = point.y < end.point.y ? Side::Top : Side::Bottom;
            else if (angle == 900 || angle == -900)
                end.side = point.x < end.point.x ? Side::Left : Side::Right;
            else
                end.side = ChooseSidesFromOffset(point - end.point).leave;
        }
        return AttachKind::OnSegment;
    }
    return AttachKind::None;
}

bool CConnectorTool::FindConnectTarget(Point& point) {
    // Collected once, since the point stays the same while the loop runs. When the pointer goes
    // from target A to B, the first pass drops A, the second snaps to B, and the third attaches
    // the end and answers true.
    const std::vector<CDiagramObject*> candidates = CollectCandidates(point);
    for (;;) {
        // The first call only notes which object, if any, the line starts at. AttachEnd works out
        // the start point on the next call, while OverSource is set.
        if (!m_state.Has(ConnectorState::StartHandled)) {
            if (CDiagramObject* object = PickTarget(candidates, point)) {
                m_source.object = object;
                m_state.Set(ConnectorState::OverSource);
            }
            m_state.Set(ConnectorState::StartHandled);
            return false;
        }
        if (m_state.Has(ConnectorState::OverSource)) {
            if (m_source.object) {
                // AttachEnd may move the point it is given to a line's grid. The copy keeps that
                // from shifting the moving end.
                Point at = point;
                m_source.kind = AttachEnd(*m_source.object, GetKeyFlags(), at, m_source);
                if (!m_preview.empty())
                    m_preview.front() = m_source.point;
            }
            if (PickTarget(candidates, point) == m_source.object)
                return false;
            // Leaving the source ends this call as well; a destination is looked for from the next
            // one on.
            m_state.Set(ConnectorState::OverSource, false);
            m_state.Set(ConnectorState::StartHandled);
            return false;
        }
        if (!m_state.Has(ConnectorState::DestinationSnapped)) {
            CDiagramObject* object = PickTarget(candidates, point);
            if (!object)
                return false;
            // Once a vertex is placed, the start shape may take the end as well: a loop.
            if (object == m_source.object && !m_state.Has(ConnectorState::SourceFinal)) {
                // Back on the start object before any vertex was placed: the start becomes movable
                // again instead of the line closing on itself.
                m_state.Set(ConnectorState::OverSource);
                return false;
            }
            m_destination.object = object;
            // CurvedEdited only drags the last points along, so a snapped end switches to Curved,
            // which is routed anew between the ends.
            if (m_style == RoutingStyle::CurvedEdited)
                m_style = RoutingStyle::Curved;
            m_state.Set(ConnectorState::DestinationSnapped);
            m_destination.side = Side::Any;
            continue;
        }
        if (PickTarget(candidates, point) == m_destination.object) {
            m_destination.kind = AttachEnd(*m_destination.object, GetKeyFlags(), point, m_destination);
            point = m_destination.point;
            return true;
        }
        m_state.Set(ConnectorState::DestinationSnapped, false);
        m_destination = {};
    }
}

// The preview.

void CConnectorTool::UpdatePreview(Point& point) {
    // The unsnapped pointer is kept for choosing sides, because the point itself may jump to a
    // connection point or the grid.
    const Point pointer = point;
    m_preview = m_points;
    // Runs before the search, which would otherwise go on attaching to an object that is no longer
    // on the chart.
    ReleaseDepartedEnds();
    const bool snapped = FindConnectTarget(point);
    HoldEnds();
    if (!snapped) {
        point = SnapPoint(point);
        // The angle is measured from the vertex before the moving one, so Control straightens the
        // segment being drawn.
        if ((GetKeyFlags() & MK_CONTROL) && m_style == RoutingStyle::Free && m_preview.size() > 1)
            point = SnapAngle(m_preview[m_preview.size() - 2], point);
        if (m_preview.empty())
            m_preview.push_back(point);
        else
            m_preview.back() = point;
    }
    if (m_style == RoutingStyle::Free || m_preview.size() <= 1)
        return;
    // Over the source the preview is one straight segment. The side is cleared so that it is
    // chosen by the direction in which the pointer leaves.
    if (m_state.Has(ConnectorState::OverSource)) {
        m_preview = {m_preview.front(), point};
        m_source.side = Side::Any;
        return;
    }
    const Point lastCommitted = m_points.empty() ? point : m_points.back();
    m_preview.back() = point;
    if (m_destination.object && m_destination.object->IsKindOf(ObjectType::Shape)) {
        // Deep inside the target the side stays, so it does not flicker. In a shape one inch wide
        // that is the middle three quarters of an inch; nearer the edge the closest side is chosen
        // again.
        CPosition2D inner = OuterPosition(*m_destination.object);
        inner.Inflate(-kEighthInch, -kEighthInch);
        if (!inner.Inside(pointer))
            m_destination.side = Side::Any;
    }
    // Ends this close together give no useful direction, so both sides are chosen afresh.
    if (DistanceSquared(m_preview.front(), m_preview.back()) <= kEighthInchSquared)
        m_source.side = m_destination.side = Side::Any;
    if (!m_source.object) {
        m_source.point = m_preview.front();
        m_source.attachData = m_source.point;
        if (IsOrgChart(m_style)) {
            const Side chosen = ChooseSidesFromOffset(m_preview.back() - m_preview.front()).leave;
            // A free start does not flip to the opposite side: from Bottom it may turn to Left or
            // Right, but a choice of Top leaves it at Bottom.
            if (m_source.side == Side::Any || chosen != OppositeSide(m_source.side))
                m_source.side = chosen;
        }
    }
    if (m_source.side == Side::Any)
        m_source.side = m_source.object && m_source.object->IsKindOf(ObjectType::Shape)
                            ? OuterPosition(*m_source.object).ClosestSide(pointer)
                            : ChooseSidesFromOffset(pointer - m_preview.front()).leave;
    if (!m_destination.object) {
        m_destination.point = m_preview.back();
        m_destination.attachData = m_destination.point;
        // Needs the source side settled above: a line leaving at Bottom arrives at Top.
        if (IsOrgChart(m_style))
            m_destination.side = OppositeSide(m_source.side);
    }
    if (m_destination.side == Side::Any)
        m_destination.side = m_destination.object && m_destination.object->IsKindOf(ObjectType::Shape)
                                 ? OuterPosition(*m_destination.object).ClosestSide(pointer)
                                 : ChooseSidesFromOffset(m_preview.front() - pointer).leave;
    RouteBetweenEnds(point, lastCommitted);
    if (!m_preview.empty())
        point = m_preview.back();
}

void CConnectorTool::RouteBetweenEnds(Point pointer, Point lastCommitted) {
    switch (m_style) {
    case RoutingStyle::RightAngle: {
        m_source.point = m_preview.front();
        m_destination.point = m_preview.back();
        const ObstacleList obstacles{m_obstacles};
        const RouteScene scene{obstacles, GetLineSpacing(), {.clock = GetTickCount, .timed = true}};
        CPtsArray route = RouteAroundObstacles(ToRouteEnd(m_source), ToRouteEnd(m_destination), scene);
        if (route.size() >= 2) {
            m_preview = std::move(route);
            return;
        }
        // No route: the last one, with its last segment pulled to the new end.
        m_preview = m_points;
        if (m_preview.size() >= 2) {
            const std::size_t last = m_preview.size() - 1;
            // Read before the end is overwritten. With (0, 0), (100, 0), (100, 200) and a new end
            // (120, 250), the last segment is vertical, so the corner moves to (120, 0) and the
            // segment stays vertical.
            const bool vertical = m_preview[last - 1].x == m_preview[last].x;
            m_preview[last] = m_destination.point;
            (vertical ? m_preview[last - 1].x : m_preview[last - 1].y) =
                vertical ? m_destination.point.x : m_destination.point.y;
        }
        return;
    }
    case RoutingStyle::Direct:
        // The vertices placed by clicks stay; only the ends follow.
        m_preview.front() = m_source.point = m_source.object ? m_source.point : m_preview.front();
        m_preview.back() = m_destination.object ? m_destination.point : m_preview.back();
        return;
    case RoutingStyle::RightAngleEdited:
    case RoutingStyle::CurvedEdited: {
        // UpdatePreview has already overwritten the last preview point, so the former end is
        // passed in. If it goes from (200, 100) to (210, 130), a curve's control point at (180,
        // 100) moves to (190, 130). A right-angled corner there changes only its y and becomes
        // (180, 130).
        const Point offset = pointer - lastCommitted;
        m_preview.back() = pointer;
        if (m_preview.size() >= 2) {
            Point& before = m_preview[m_preview.size() - 2];
            if (m_style == RoutingStyle::CurvedEdited)
                before = before + offset;
            else if (before.y == lastCommitted.y)
                before.y = pointer.y;
            else
                before.x = pointer.x;
        }
        return;
    }
    case RoutingStyle::LightningBolt:
        m_preview = MakeLightningBolt(m_source.point, pointer, m_bolt);
        return;
    default: {
        // Routing works on a copy with the preview's end points. Only the sides are taken back, so
        // the ends keep their own points and attachments.
        LineEnds ends{m_source, m_destination};
        ends.source.point = m_preview.front();
        ends.destination.point = m_preview.back();
        if (m_chart)
            m_preview = RouteConnector(*m_chart, ends, m_style);
        m_source.side = ends.source.side;
        m_destination.side = ends.destination.side;
        return;
    }
    }
}

// The gesture.

bool CConnectorTool::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    if (m_reshaping)
        return true;
    // Answering false ends the gesture: a click while snapped to an object, or a second click in
    // any style but Direct.
    if (m_state.Has(ConnectorState::DestinationSnapped))
        return false;
    const bool first = !HasState(TrackerState::LeftPressed);
    if (!first && m_style != RoutingStyle::Direct)
        return false;
    if (!m_chart) {
        m_chart = GetChart();
        if (m_chart) {
            m_bolt = GetDefaultBoltOffsets(*m_chart);
            if (const CLayer* layer = m_chart->GetLayer(m_chart->GetCurrentLayerIndex()))
                layer->FindObstacles(kDrawingBounds, m_obstacles);
        }
    }
    Point point = logical;
    UpdatePreview(point);
    if (first) {
        // Leaves two points, the start and the moving end pushed below, even before the pointer
        // has moved.
        m_points = m_preview.empty() ? CPtsArray{point} : CPtsArray{m_preview.front()};
        ToggleFeedbackShown();
    } else {
        // The pushed point doubles the vertex just placed: (0, 0), (50, 50) becomes (0, 0), (50,
        // 50), (50, 50). The next move drags only the last one.
        m_state.Set(ConnectorState::SourceFinal);
        m_points = m_preview;
    }
    m_points.push_back(point);
    return true;
}

bool CConnectorTool::OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    const Point last = m_points.empty() ? logical : m_points.back();
    // Made at the first move, which is also when a drag is told from separate clicks by whether
    // the button is still down.
    if (!m_feedback) {
        m_feedback = std::make_unique<CConnectFeedback>(host);
        if (!HasState(TrackerState::Tracked) && (keyFlags & MK_LBUTTON))
            m_state.Set(ConnectorState::DragMode);
    }
    Point point = logical;
    UpdatePreview(point);
    // If neither the route nor its end changed, nothing is redrawn.
    if (m_preview == m_points) {
        if (point == last)
            return true;
        if (HasState(TrackerState::FeedbackShown) && HasState(TrackerState::CleanupPending)) {
            OnCleanup();
            SetState(TrackerState::CleanupPending, false);
        }
        if (IsCurved(m_style))
            StopTracking();
    } else {
        StopTracking();
    }
    // Only now may the points change: DrawFeedback and OnCleanup both draw from m_points, and the
    // old marks have to be removed with the old points.
    m_points = m_preview;
    if (!HasState(TrackerState::FeedbackShown)) {
        DrawFeedback();
        ToggleFeedbackShown();
    }
    if (!HasState(TrackerState::CleanupPending)) {
        OnCleanup();
        SetState(TrackerState::CleanupPending);
    }
    UpdateConnectFeedback();
    UpdateRecordTip(host, logical);
    return true;
}

bool CConnectorTool::OnLButtonUp(CTrackerHost&, UINT, Point) {
    if (m_endsAtButtonUp)
        return false;
    // With neither flag set, the release belongs to a click and the gesture goes on.
    if (m_state.Has(ConnectorState::DragMode)) {
        StopTracking();
        return false;
    }
    return true;
}

bool CConnectorTool::OnLButtonDblClk(CTrackerHost&, UINT, Point) {
    StopTracking();
    // The first click of the pair has already added a doubled vertex, which is dropped: (0, 0),
    // (100, 0), (100, 0) ends as two points. With fewer than three points there is no line yet, so
    // the gesture is cancelled.
    if (m_style == RoutingStyle::Direct && m_points.size() >= 3)
        m_points.pop_back();
    else
        Cancel();
    return false;
}

bool CConnectorTool::OnSetCursor(CTrackerHost&) {
    SetToolCursor(tool_cursors::kLineStraight);
    return true;
}

bool CConnectorTool::OnKeyDown(CTrackerHost&, UINT virtualKey, UINT) {
    if (virtualKey == VK_ESCAPE)
        return OnCancel();
    if (virtualKey == VK_SPACE && m_recordTip)
        m_recordTip->NextRecord();
    return true;
}

// Feedback.

void CConnectorTool::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc)
        return;
    if (IsCurved(m_style)) {
        if (m_points.size() >= 3)
            DrawBezier(dc, info, m_points);
        else
            DrawPolyline(dc, info, m_points);
        return;
    }
    // Leaves out the last segment, which OnCleanup draws. With four points this covers the first
    // two segments and OnCleanup the third, so neither draws over the other.
    if (m_points.size() > 2)
        DrawPolyline(dc, info, std::span{m_points}.first(m_points.size() - 1));
}

void CConnectorTool::OnCleanup() {
    // A curve changes as a whole and is drawn entirely by DrawFeedback, so it has no separate last
    // segment.
    if (IsCurved(m_style) || m_points.size() < 2)
        return;
    CDrawInfo& info = GetDrawInfo();
    if (const HDC dc = info.GetDC())
        DrawPolyline(dc, info, std::span{m_points}.last(2));
}

void CConnectorTool::UpdateConnectFeedback() {
    if (!m_feedback)
        return;
    if (m_state.Has(ConnectorState::OverSource)) {
        if (m_source.object && m_source.object->IsKindOf(ObjectType::Shape))
            m_feedback->ShowTargetPoints(m_source.object);
        m_feedback->StopBlinking();
    } else if (m_state.Has(ConnectorState::DestinationSnapped)) {
        if (m_destination.object && m_destination.object->IsKindOf(ObjectType::Shape))
            m_feedback->ShowTargetPoints(m_destination.object);
        m_feedback->ShowPoint(m_destination.point);
    } else {
        m_feedback->HideTargetPoints();
        // Away from any target the ring marks where the line leaves its start object, until a
        // placed vertex makes the start final.
        if (m_source.object && !m_state.Has(ConnectorState::SourceFinal))
            m_feedback->ShowPoint(m_source.point);
        else
            m_feedback->StopBlinking();
    }
}

// The new line.

bool CConnectorTool::ShouldCreateLine() const {
    if (m_points.size() < 2 || m_state.Has(ConnectorState::OverSource))
        return false;
    // Drops the tiny line that a slip of the mouse leaves on empty ground. One attached end is
    // enough to keep a short line.
    if (PathLength(m_points) <= kEighthInch && !m_source.object && !m_destination.object)
        return false;
    return GetPreferences().allowNonConnectedLines || m_destination.object;
}

void CConnectorTool::Finish() {
    // Taken out before DeleteConnectFeedback clears both members, because the chosen record can be
    // applied only once the line exists and is connected.
    const std::unique_ptr<CRecordTipWnd> recordTip = std::move(m_recordTip);
    const CObjectRef recordShape = m_recordShape;
    DeleteConnectFeedback();
    // An object may have left the chart since the last move, and ShouldCreateLine and the
    // connecting below depend on the ends.
    ReleaseDepartedEnds();
    if (!m_chart || !ShouldCreateLine())
        return;
    CObjectTransaction edit{*m_chart, IDS_UNDO_NEW_CONNECTOR};
    if (!edit.Begin())
        return;
    CLine& line = m_chart->CreateLine();
    line.SetRoutingStyle(m_style);
    if (m_style == RoutingStyle::LightningBolt)
        line.SetStyleParams(m_bolt);
    line.SetPoints(m_points);
    line.SetAttributes(m_chart->GetDefaultAttributes(DefaultAttributes::Line));
    line.Recalc();
    m_chart->UpdateAllViews(ViewHint::BeforeChange);
    m_chart->GetSelection().SelectOnly(line);
    // The copies take their points from the drawn route, whose ends may differ from those stored
    // in the members. A free end is then tied to its page point with no attachment kind.
    CLineEndInfo source = m_source;
    CLineEndInfo destination = m_destination;
    source.point = m_points.front();
    destination.point = m_points.back();
    if (!source.object) {
        source.attachData = source.point;
        source.kind = AttachKind::None;
    }
    if (!destination.object) {
        destination.attachData = destination.point;
        destination.kind = AttachKind::None;
    }
    ChangeLineEnds(
        line, source.object, destination.object,
        [&] {
            line.ConnectSource(source);
            line.ConnectDestination(destination);
        },
        EndObjectEvents::Yes);
    // The record is applied only if the line really starts at the shape that the tip was showing.
    if (recordTip && recordShape && line.StartsAt(*recordShape))
        recordTip->ApplyToLine(line);
    edit.GetObjects().AddUnique(line);
    edit.End();
}

}  // namespace ledgrove
