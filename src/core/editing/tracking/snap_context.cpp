// The steps by which a dragged object is snapped, in their order of precedence.
#include "core/editing/tracking/snap_context.h"

#include <algorithm>

#include "core/app/preferences.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line_queries.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "core/model/shapes/shape.h"

namespace ledgrove {
namespace {

// The reaches are lengths, but they are squared before use, so that distances can be compared
// without taking roots.
constexpr std::int64_t kBoneReach = kUnitsPerInch / 4;
constexpr std::int64_t kJointReach = 20;
constexpr std::int64_t kLineEndReach = kUnitsPerInch / 8;

void MoveBy(CPosition2D& position, Point offset) {
    position.Translate(offset.x, offset.y);
}

// The siblings are the parent's other unselected branches. They are gathered once, when the bone
// takes hold, and SnapToBoneJoint then uses them at each step.
BoneAttachment HangOn(CLine& parent, Point point, const CDiagramObject& bone) {
    BoneAttachment attachment{&parent, point, {}};
    CollectBranchLines(parent, attachment.siblings, BranchFilter::Unselected);
    attachment.siblings.Remove(bone);
    return attachment;
}

/// Where another bone meets the parent, if one does so nearby.
Point SnapToBoneJoint(Point point, const CObjectSet& bones) {
    Point best = point;
    // The comparison is strict, so a joint must be nearer than 20 units: one that is off by (12,
    // 16) gives 144 + 256 = 400 and is not taken. With no joint near enough, the point comes back
    // unchanged.
    std::int64_t bestDistance = kJointReach * kJointReach;
    for (const CDiagramObject& bone : bones) {
        // The set must hold nothing but lines, as the result of AsLine is used without a test.
        const Point joint = bone.AsLine()->GetPointByCode(1);
        if (const std::int64_t distance = DistanceSquared(joint, point); distance < bestDistance) {
            best = joint;
            bestDistance = distance;
        }
    }
    return best;
}

/// No line may hang on itself, however many others lie between.
bool CanBeParent(const CLine& candidate, const CDiagramObject& bone) {
    // A selected line is no candidate either, nor is an empty one.
    return !candidate.IsEmpty() && !candidate.IsSelected() && &candidate != &bone && !IsHostOf(candidate, bone);
}

/// A label does not count: the shape takes its place. `leaving` is a shape that is being moved away.
bool IsEndFree(const CLine& line, LineEnd end, const CDiagramObject* leaving) {
    // The host point has to be exactly this end, so shapes that hang elsewhere along the line do
    // not occupy it.
    const auto isTakenBy = [&](const CConnection* connection) {
        const CDiagramObject& party = connection->GetAttached();
        return connection->GetHostPoint() == CAttachPoint::AtLineEnd(end) && &party != leaving &&
               party.IsKindOf(ObjectType::Shape);
    };
    // An end can be taken in two ways: the line is itself connected to an object there, or a shape
    // hangs on it there.
    return !line.GetConnectedObject(end) && std::ranges::none_of(HostedConnections(line), isTakenBy);
}

/// In thousandths of the frame.
std::vector<Point> GetFrameConnectPoints(const CDiagramObject& shape) {
    // With no connect points the innermost loop of FindLineEndForShape has nothing to try, so such
    // a shape finds no line end.
    if (!shape.HasCapability(Capability::HasConnectPoints))
        return {};
    return shape.AsShape()->GetShapeClass()->GetConnectPoints();
}

void SnapToGuidelines(const CGuidelines& guidelines, CPosition2D& position, Flags<GridSnapOption>& settled) {
    const Rect bounds = position.GetRectBounds();
    const Snapped<Rect> snapped = guidelines.SnapRect(bounds);
    MoveBy(position, snapped.value.TopLeft() - bounds.TopLeft());
    // A vertical guideline fixes the horizontal position. Marking the axis as settled keeps the
    // grid from pulling the object off the guideline again.
    if (snapped.toVertical)
        settled.Set(GridSnapOption::KeepX);
    if (snapped.toHorizontal)
        settled.Set(GridSnapOption::KeepY);
}

}  // namespace

// Accepts null and returns it, so callers can pass on the result of a lookup directly.
CLine* AsBone(CDiagramObject* object) {
    CLine* const line = object ? object->AsLine() : nullptr;
    return line && line->GetRoutingStyle() == RoutingStyle::CauseAndEffect ? line : nullptr;
}

CTrackSnapContext::CTrackSnapContext(CChart& chart, CDiagramObject& object, const CPosition2D& start,
                                     GridOrigin gridOrigin)
    : m_chart{chart}, m_object{&object} {
    const Rect bounds = start.GetRectBounds();
    // The object's own starting centre can serve as origin of the grid, and it then stays the same
    // for the whole drag.
    if (gridOrigin == GridOrigin::StartPosition)
        m_gridOrigin = bounds.Center();

    const CConnection* const connection = object.GetHostConnection();
    if (const CLine* const bone = AsBone(&object)) {
        // The head is stored relative to the top left corner of the bounds, so it can be found for
        // a later position. With the corner at (100, 100) and the last point at (130, 180) it is
        // (30, 80); once the corner is at (200, 100), the head is at (230, 180).
        m_head = bone->GetLastPoint() - bounds.TopLeft();
        CDiagramObject* const parent = bone->GetConnectedObject(LineEnd::Destination);
        // The drag starts with the present parent as its attachment, so that parent has its
        // advantage in FindParentBone from the first step.
        if (parent && parent->AsLine() && !parent->IsEmpty())
            m_attachment = HangOn(*parent->AsLine(), bone->GetLastPoint(), object);
    } else if (object.IsKindOf(ObjectType::TextBlock) && connection && connection->GetHost().AsLine()) {
        m_attachment = LabelAttachment{connection->GetHost().AsLine(), {connection->GetPair()}};
    }
}

// Tries the hosts first, then the neighbouring shape, the guidelines and the grid. A host that is
// found ends the search, since a later shift would move the object off it again.
CPosition2D CTrackSnapContext::SnapPosition(CPosition2D position, const TrackStep& step) {
    if (SnapToHost(position, step))
        return position;

    Flags<GridSnapOption> settled;
    if (!step.gridOnly) {
        const AxisOffsets channels = SnapToChannels(position.GetRectBounds(), step);
        MoveBy(position, channels.GetOffset());
        // Offsets on both axes leave nothing to settle. With only one, say dx, the grid is told to
        // keep X and can still adjust Y.
        if (channels.dx && channels.dy)
            return position;
        settled.Set(GridSnapOption::KeepX, channels.dx.has_value()).Set(GridSnapOption::KeepY, channels.dy.has_value());
        if (m_chart.GetGuidelinesOn())
            SnapToGuidelines(m_chart.GetGuidelines(), position, settled);
    }
    // When only the grid is wanted, nothing has been settled before this point and the grid may
    // shift both axes.
    MoveBy(position, GetGridSnapOffset(m_chart.GetGrid(), position.GetRectBounds(), settled, m_gridOrigin));
    return position;
}

bool CTrackSnapContext::SnapToHost(CPosition2D& position, const TrackStep& step) {
    // A label follows the pointer freely, and takes its place only when it is let go.
    if (auto* const label = std::get_if<LabelAttachment>(&m_attachment)) {
        // The place is worked out from the bounds as they are, and true is returned without a
        // shift, which keeps the later steps from moving the label.
        label->place = CalcTextAttachPlace(*label->line, position.GetRectBounds());
        return true;
    }
    std::optional<Point> offset;
    if (AsBone(m_object.Get())) {
        offset = FindParentBone(position.GetRectBounds());
    } else if (m_object->IsKindOf(ObjectType::Shape)) {
        // Each step starts afresh, or a shape that has left a line's end would still be tied to it
        // when it is let go.
        m_attachment = {};
        // A sheet takes precedence over a line's end and writes its place into `position` itself,
        // so no offset is needed. A grid-only step also clears the hit of an earlier step.
        m_sheetHit = step.gridOnly ? std::nullopt : SnapToSnapSheet(m_chart, position, *m_object, step.pointer);
        if (m_sheetHit)
            return true;
        if (!step.gridOnly)
            offset = FindLineEndForShape(position, step.copying);
    }
    MoveBy(position, offset.value_or(Point{}));
    return offset.has_value();
}

std::optional<Point> CTrackSnapContext::FindParentBone(const Rect& bounds) {
    const Point head = bounds.TopLeft() + m_head;
    const auto project = [&](const CLine& line) {
        return ProjectOnSegmentWithGrid(line.GetSegmentEnds(1), head, m_chart);
    };
    std::int64_t bestDistance = kBoneReach * kBoneReach;

    // The present parent holds on to the bone for as long as it is within reach.
    if (auto* const present = std::get_if<BoneAttachment>(&m_attachment)) {
        // The present parent is tested alone and wins even if another bone is nearer, which keeps
        // the dragged bone from jumping between neighbours.
        if (const Point point = project(*present->parent); DistanceSquared(point, head) < bestDistance) {
            present->point = SnapToBoneJoint(point, present->siblings);
            return present->point - head;
        }
    }
    // The old attachment is dropped before the search, so whatever is found afterwards comes from
    // the loop. `present` points into it and must not be used from here on.
    m_attachment = {};
    for (CDiagramObject* object : FindObjectsMeeting(m_chart, bounds.Inflated(kBoneReach))) {
        CLine* const candidate = AsBone(object);
        if (!candidate || !CanBeParent(*candidate, *m_object))
            continue;
        const Point point = project(*candidate);
        if (const std::int64_t distance = DistanceSquared(point, head); distance < bestDistance) {
            // The point is stored as projected. Snapping to a sibling's joint comes with a later
            // step, when this line is the present parent.
            m_attachment = HangOn(*candidate, point, *m_object);
            bestDistance = distance;
        }
    }
    const auto* const found = Find<BoneAttachment>();
    return found ? std::optional{found->point - head} : std::nullopt;
}

// Tries each connect point of the shape against each free end of the nearby Cause and Effect lines
// and keeps the closest pair. The attachment and the returned offset are set together, so they
// describe the same pair; null means that none was within reach.
std::optional<Point> CTrackSnapContext::FindLineEndForShape(const CPosition2D& position, bool copying) {
    const Rect area = position.GetRectBounds().Inflated(kLineEndReach);
    const std::vector<Point> connectPoints = GetFrameConnectPoints(*m_object);
    // In a move the shape gives up the end it holds, so that end counts as free. In a copy the
    // original stays there and goes on occupying it.
    const CDiagramObject* const leaving = copying ? nullptr : m_object.Get();
    std::optional<Point> offset;
    std::int64_t bestDistance = kLineEndReach * kLineEndReach;
    for (CDiagramObject* object : FindObjectsMeeting(m_chart, area)) {
        CLine* const line = AsBone(object);
        // A line that rests on the shape follows it, and so cannot also carry it.
        if (!line || (leaving && IsHostOf(*line, *leaving)))
            continue;
        for (const LineEnd end : kLineEnds) {
            const Point tip = line->GetEndPoint(end);
            if (!BoxHolds(area, tip) || !IsEndFree(*line, end, leaving))
                continue;
            for (const Point connectPoint : connectPoints) {
                // The connect point is mapped through the position being tried, not the object's
                // present one. In a frame of 200 by 100 at the origin, (1000, 500) lies at (200,
                // 50); a tip at (206, 50) then gives the offset (6, 0).
                const Point onPage = position.MapPoint(kThousandths, connectPoint);
                if (const std::int64_t distance = DistanceSquared(onPage, tip); distance < bestDistance) {
                    m_attachment = LineEndAttachment{line, end, connectPoint};
                    offset = tip - onPage;
                    bestDistance = distance;
                }
            }
        }
    }
    return offset;
}

AxisOffsets CTrackSnapContext::SnapToChannels(const Rect& bounds, const TrackStep& step) {
    if (!m_object->IsKindOf(ObjectType::Shape) || !GetPreferences().channelAlignment)
        return {};
    FindTargetShape(step);
    // The target shape is the one neighbour to align with. Without a target both offsets are
    // empty, and SnapPosition goes on to the guidelines and the grid.
    return m_target ? AlignToNeighbours(bounds, CObjectSet{*m_target}) : AxisOffsets{};
}

void CTrackSnapContext::FindTargetShape(const TrackStep& step) {
    // While copying, the original may serve as target for its own copy. Once the drag is a plain
    // move it has to be forgotten, as the object cannot align with itself.
    if (m_target == m_object && !step.copying)
        m_target = nullptr;
    const auto isTarget = [&](const CDiagramObject* object) {
        return object->IsKindOf(ObjectType::Shape) && (step.copying || m_object != object) &&
               object->GetPosition().Inside(step.pointer);
    };
    // The target is kept while the pointer remains inside it, even if another shape overlaps it
    // there.
    if (m_target && isTarget(m_target.Get()))
        return;
    const std::vector<CDiagramObject*> under = FindObjectsMeeting(m_chart, Rect::FromSize(step.pointer, {}));
    // The search runs from the end of the list to reach the topmost shape first. If there is none
    // under the pointer, the previous target stays in use.
    if (const auto topmost = std::find_if(under.rbegin(), under.rend(), isTarget); topmost != under.rend())
        m_target = *topmost;
}

}  // namespace ledgrove
