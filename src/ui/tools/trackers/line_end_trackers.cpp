// The end and stub trackers: how each splits the line's points at the start, and what each writes back.
#include "ui/tools/trackers/line_end_trackers.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/lines/connections/dependents.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/connector_events.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/lines_ids.h"
#include "ui/tools/trackers/line_point_trackers.h"

namespace ledgrove {
namespace {

// The list is taken by value, so the line's own points are not disturbed.
CPtsArray Reversed(CPtsArray points) {
    std::ranges::reverse(points);
    return points;
}

CPtsArray Join(const CPtsArray& first, const CPtsArray& second) {
    CPtsArray joined = first;
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

/// A free end where the record names no object.
CLineEndInfo AsConnection(const CLineEndInfo& end, Point point) {
    // The point is replaced in either case. Without an object, the attach data must repeat the
    // point and the kind must be None, so that nothing of an earlier attachment survives.
    CLineEndInfo result = end;
    result.point = point;
    if (!result.object) {
        result.attachData = point;
        result.kind = AttachKind::None;
    }
    return result;
}

// The line joins its own dependents, so CanConnectTo refuses it as well. The walk marks are
// cleared afterwards so that the next walk does not start on marked objects.
void CollectDependents(CLine& line, CObjectSet& dependents) {
    CollectDependentsOf(line, dependents);
    dependents.AddUnique(line);
    for (CDiagramObject& object : dependents)
        object.SetWalkMark(WalkMark::None);
}

/// Reshapes an off-page line as one undo step, then selects it alone; nothing happens without a line on a chart or
/// without points to place.
void ReshapeOffPageLine(CLine* line, bool hasPoints, const std::function<void(CLine&)>& reshape) {
    CChart* chart = line ? line->GetChart() : nullptr;
    if (!chart || !hasPoints)
        return;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    CObjectTransaction edit{*chart, IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return;
    // The callback writes points, connections and break before Recalc runs, because the line is
    // worked out again from them.
    reshape(*line);
    line->Recalc();
    chart->GetSelection().SelectOnly(*line);
    edit.End();
}

}  // namespace

// Dragging an end.

CLineEndTracker::CLineEndTracker(CLine& line, bool sourceEnd)
    : CConnectorTool(line.GetRoutingStyle()), m_sourceEnd(sourceEnd) {
    SetEditedLine(line);
    SetClickMode(ClickMode::Immediate);
    SetBoltOffsets(line.GetStyleParams());
    const CPtsArray& points = line.GetPoints();
    // The tracker always drags the last point. For points A, B, C and a dragged source end it
    // works on C, B, A with the two connections swapped, so "destination" here means the moving
    // end, not the line's destination.
    SetPoints(sourceEnd ? Reversed(points) : points);
    SetSource(sourceEnd ? line.GetDestinationConnection() : line.GetSourceConnection());
    SetDestination(sourceEnd ? line.GetSourceConnection() : line.GetDestinationConnection());
    // The ends take their coordinates from the points, so that both connections agree with the
    // list being routed.
    if (!GetPoints().empty()) {
        Source().point = GetPoints().front();
        Destination().point = GetPoints().back();
    }
    SetConnectorState({ConnectorState::DragMode, ConnectorState::StartHandled, ConnectorState::SourceFinal});
    SetConnectorState(ConnectorState::DestinationSnapped, GetDestination().object != nullptr);
    // The dependents are collected once at the start, and CanConnectTo consults them during the
    // drag.
    CollectDependents(line, m_dependents);
}

CLineEndTracker::~CLineEndTracker() = default;

// An end tied to something that itself depends on the line would make each wait on the other, so
// such objects are refused before the usual tests.
bool CLineEndTracker::CanConnectTo(const CDiagramObject& object) const {
    return !m_dependents.Contains(object) && CConnectorTool::CanConnectTo(object);
}

// Orthogonal routes can hold points in the middle of a straight run; these are dropped from a
// copy, and the tracker's own points stay as they are.
CPtsArray CLineEndTracker::CleanedPoints() const {
    CPtsArray points = GetPoints();
    if (IsOrthogonal(GetRoutingStyle()))
        DropCollinearPoints(points);
    return points;
}

void CLineEndTracker::Finish() {
    DeleteConnectFeedback();
    ReleaseDepartedEnds();
    CLine* line = GetEditedLine();
    CChart* chart = line ? line->GetChart() : nullptr;
    // A line needs two points, so a shorter list writes nothing back.
    if (!chart || GetPoints().size() < 2)
        return;
    const LineEnd moving = m_sourceEnd ? LineEnd::Source : LineEnd::Destination;
    CDiagramObject* const previousSource = line->GetConnectedObject(LineEnd::Source);
    CDiagramObject* const previousDestination = line->GetConnectedObject(LineEnd::Destination);
    // The moving end is the tracker's destination whichever end of the line it is. The other end
    // keeps the object it had.
    CDiagramObject* const newSource = m_sourceEnd ? GetDestination().object : previousSource;
    CDiagramObject* const newDestination = m_sourceEnd ? previousDestination : GetDestination().object;
    chart->UpdateAllViews(ViewHint::BeforeChange);
    CObjectTransaction edit{*chart, IDS_UNDO_RESHAPE_CONNECTOR, CObjectSet{*line}, Record::Geometry};
    if (!edit.Begin())
        return;
    CPtsArray points = CleanedPoints();
    // The points return to the line's own order, undoing the reversal made in the constructor.
    if (m_sourceEnd)
        std::ranges::reverse(points);
    const CLineEndInfo end = AsConnection(GetDestination(), m_sourceEnd ? points.front() : points.back());
    // The points and the connection are written inside the callback, so ChangeLineEnds governs
    // when the line changes. When it answers false, the line is neither recalculated nor selected.
    const bool changed = ChangeLineEnds(
        *line, newSource, newDestination,
        [&] {
            line->SetPoints(points);
            line->ConnectEnd(moving, end);
        },
        EndObjectEvents::Yes);
    if (changed) {
        line->Recalc();
        chart->GetSelection().SelectOnly(*line);
    }
    edit.End();
}

// An end of an off-page line.

COffPageLineEndTracker::COffPageLineEndTracker(CLine& line, bool sourceEnd) : CLineEndTracker(line, sourceEnd) {
    const CPtsArray& points = line.GetPoints();
    // The clamp leaves at least one point on each side. With five points and a break of 2, the
    // source stub is points 0 and 1 and the destination stub points 2 to 4.
    const int split = std::clamp(line.GetOffPageBreak().value_or(1), 1, static_cast<int>(points.size()) - 1);
    const CPtsArray sourceStub(points.begin(), points.begin() + split);
    const CPtsArray destinationStub(points.begin() + split, points.end());
    // This replaces the whole line that the base constructor loaded. Either stub is ordered from
    // its marker end to the dragged end: in the example, 1, 0 for the source and 2, 3, 4 for the
    // destination.
    SetPoints(sourceEnd ? Reversed(sourceStub) : destinationStub);
    m_kept = sourceEnd ? destinationStub : sourceStub;
    // The connection of the line's other end is saved before the tracker's source is cleared
    // below; Finish needs it to tie that end again.
    m_farEnd = GetSource();
    // The stub's marker end is routed as a free end.
    Source().object = nullptr;
    Source().kind = AttachKind::None;
    if (!GetPoints().empty()) {
        Source().point = Source().attachData = GetPoints().front();
        Destination().point = GetPoints().back();
    }
}

void COffPageLineEndTracker::Finish() {
    DeleteConnectFeedback();
    ReleaseDepartedEnds();
    ReshapeOffPageLine(GetEditedLine(), !GetPoints().empty(), [this](CLine& line) {
        CPtsArray stub = CleanedPoints();
        const bool source = MovesSource();
        if (source)
            std::ranges::reverse(stub);
        // The moved stub goes back on its own side of the kept one, so the list runs from source
        // to destination again.
        const CPtsArray points = source ? Join(stub, m_kept) : Join(m_kept, stub);
        // The break is counted anew, because routing may have changed the number of points. A
        // source stub grown from 2 points to 4 moves the break to 4; a destination stub leaves it
        // at the kept count.
        const int split = static_cast<int>(source ? stub.size() : m_kept.size());
        line.SetPoints(points);
        const LineEnd moving = source ? LineEnd::Source : LineEnd::Destination;
        line.ConnectEnd(moving, AsConnection(GetDestination(), source ? points.front() : points.back()));
        // The end that was not dragged is connected again from its saved record, at the other
        // extreme of the joined list.
        line.ConnectEnd(OtherEnd(moving), AsConnection(m_farEnd, source ? points.back() : points.front()));
        line.SetOffPageBreak(split);
    });
}

// A stub's marker end.

COffPageStubTracker::COffPageStubTracker(CLine& line, int entry) : CConnectorTool(line.GetRoutingStyle()) {
    SetEditedLine(line);
    SetClickMode(ClickMode::Immediate);
    SetBoltOffsets(line.GetStyleParams());
    const CPtsArray& points = line.GetPoints();
    const int split = line.GetOffPageBreak().value_or(1);
    const int count = static_cast<int>(points.size());
    const int at = std::clamp(entry, 0, count - 1);
    // The source stub's marker end is the first entry of the list (break - 1).
    m_reversed = entry >= split;
    CPtsArray moving;
    // The moving part runs from the line's real end to the marker. With five points and a break of
    // 2, entry 1 moves points 0, 1 and keeps 2 to 4, while entry 2 moves 4, 3, 2 and keeps 0, 1.
    if (!m_reversed) {
        moving.assign(points.begin(), points.begin() + at + 1);
        m_kept.assign(points.begin() + at + 1, points.end());
    } else {
        moving = Reversed(CPtsArray(points.begin() + at, points.end()));
        m_kept.assign(points.begin(), points.begin() + at);
    }
    SetPoints(moving);
    // The source is the real end of the stub being dragged, and the far end is that of the other
    // stub.
    SetSource(m_reversed ? line.GetDestinationConnection() : line.GetSourceConnection());
    m_farEnd = m_reversed ? line.GetSourceConnection() : line.GetDestinationConnection();
    // The far object is also held by a reference, and Finish takes it from there, not from the
    // pointer copied at the start.
    m_farObject = m_farEnd.object;
    // The marker end meets no object, so the destination starts empty and gets only a point, with
    // any side allowed.
    Destination() = {};
    if (!moving.empty()) {
        Source().point = moving.front();
        Destination().point = Destination().attachData = moving.back();
        Destination().side = Side::Any;
    }
    SetConnectorState({ConnectorState::DragMode, ConnectorState::StartHandled, ConnectorState::SourceFinal});
    if (moving.size() == 2 && line.GetRoutingStyle() == RoutingStyle::RightAngleEdited)
        line.SetRoutingStyle(RoutingStyle::RightAngle);
}

void COffPageStubTracker::Finish() {
    DeleteConnectFeedback();
    ReshapeOffPageLine(GetEditedLine(), !GetPoints().empty(), [this](CLine& line) {
        CPtsArray stub = GetPoints();
        if (IsOrthogonal(GetRoutingStyle()))
            DropCollinearPoints(stub);
        // The saved record is copied and given the object that the reference holds now; if that is
        // null, AsConnection turns it into a free end.
        CLineEndInfo far = m_farEnd;
        far.object = m_farObject.Get();
        // Only the end beyond the kept stub is reconnected, since the dragged stub's real end has
        // not moved. For the destination stub that is the line's source, at the first point.
        if (m_reversed) {
            std::ranges::reverse(stub);
            const CPtsArray points = Join(m_kept, stub);
            line.SetPoints(points);
            line.ConnectSource(AsConnection(far, points.front()));
            // The break equals the number of points in the source stub: the kept ones here, the
            // dragged ones in the other branch.
            line.SetOffPageBreak(static_cast<int>(m_kept.size()));
            line.SetEndPlacedByUser(LineEnd::Destination);
        } else {
            const CPtsArray points = Join(stub, m_kept);
            line.SetPoints(points);
            line.ConnectDestination(AsConnection(far, points.back()));
            line.SetOffPageBreak(static_cast<int>(stub.size()));
            line.SetEndPlacedByUser(LineEnd::Source);
        }
    });
}

// The choice among them.

CTracker* CreateLineReshapeTracker(CLine& line, int number) {
    // The handles are the line's snap points: its ends, and between them its points or the middles of its segments.
    const int count = static_cast<int>(line.GetSnapPoints().size());
    // A break counts only on a line that is marked off-page; otherwise the line is treated as a
    // whole.
    const std::optional<int> split = line.IsOffPageMarked() ? line.GetOffPageBreak() : std::nullopt;
    // Handle numbers start at 1. The two extremes are tested first, so an end handle is never
    // taken for a stub's marker handle.
    if (number == 1 || number == count) {
        const bool source = number == 1;
        if (split)
            return MakeGesture<COffPageLineEndTracker>(line, source);
        return MakeGesture<CLineEndTracker>(line, source);
    }
    if (split) {
        // The off-page handles: the last point of the source stub and the first of the destination stub.
        const int first = *split - 1;
        for (const int entry : {first, *split}) {
            if (entry + (first == 1 ? 1 : 0) == number)
                return MakeGesture<COffPageStubTracker>(line, entry);
        }
    }
    // The remaining inner handles come here, including those of an off-page line that match
    // neither marker.
    return MakeGesture<CLinePointTracker>(line, number);
}

}  // namespace ledgrove
