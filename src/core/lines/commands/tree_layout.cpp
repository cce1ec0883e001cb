// Lays out the shapes that hang on a shape by connectors, pushing other shapes out of their way.
#include "core/lines/commands/tree_layout.h"

#include <algorithm>
#include <ranges>
#include <unordered_set>

#include "core/lines/connections/connection.h"
#include "core/lines/geometry/sides.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/undo_manager.h"

namespace ledgrove {
namespace {

using ShapeSet = std::unordered_set<const CDiagramObject*>;

/// The direction of a move: along x or along y.
struct Axis {
    bool isHorizontal;

    int Of(Point point) const { return isHorizontal ? point.x : point.y; }
    int Gap(const Rect& first, const Rect& second) const { return Of(second.TopLeft() - first.BottomRight()); }
    Point Step(int distance) const { return isHorizontal ? Point{distance, 0} : Point{0, distance}; }
    Side Forward() const { return isHorizontal ? Side::Right : Side::Bottom; }
};

Rect BoundsOf(const CDiagramObject& object) {
    return ClampToWorld(object.GetBounds());
}

LineEnd EndAt(const CLine& line, const CDiagramObject& shape) {
    return line.StartsAt(shape) ? LineEnd::Source : LineEnd::Destination;
}

CDiagramObject* GetOtherEndShape(const CDiagramObject& shape, const CLine& line) {
    CDiagramObject* const other = line.GetConnectedObject(OtherEnd(EndAt(line, shape)));
    return other && other != &shape && other->IsKindOf(ObjectType::Shape) ? other : nullptr;
}

/// The lines that join the shape to another.
std::vector<const CLine*> GetAttachedLines(const CDiagramObject& shape) {
    std::vector<const CLine*> lines;
    for (const CConnection* connection : HostedConnections(shape)) {
        if (const CLine* const line = connection->GetAttached().AsLine(); line && GetOtherEndShape(shape, *line))
            lines.push_back(line);
    }
    return lines;
}

/// The same, with those that start at the shape first.
std::vector<const CLine*> CollectTreeLines(const CDiagramObject& shape) {
    std::vector<const CLine*> lines = GetAttachedLines(shape);
    std::ranges::stable_partition(lines, [&](const CLine* line) { return line->StartsAt(shape); });
    return lines;
}

/// Whether the line runs forward from the shape along the axis.
bool IsPushLink(Axis axis, const CLine& line, const CDiagramObject& shape) {
    const LineEnd own = EndAt(line, shape);
    return line.GetEndSide(own) == axis.Forward() && line.GetEndSide(OtherEnd(own)) == OppositeSide(axis.Forward()) &&
           axis.Of(line.GetEndPoint(OtherEnd(own))) > axis.Of(line.GetEndPoint(own));
}

bool RunsStraightAcross(Axis axis, const CLine& line) {
    const Side source = line.GetEndSide(LineEnd::Source);
    return line.GetPoints().size() == 2 && IsRealSide(source) && IsSideways(source) != axis.isHorizontal &&
           line.GetEndSide(LineEnd::Destination) == OppositeSide(source);
}

/// One move along one axis, with all the moves that it sets off. No shape moves twice in it.
class PushChain {
public:
    PushChain(TreeSpacing distances, Axis axis, const ShapeSet& settled)
        : m_distances(distances), m_axis(axis), m_settled(settled) {}

    /// Depth first, with a stack of its own because a chain can be as long as the chart is large.
    void MoveWithPush(CDiagramObject& shape, int delta) {
        Move(shape, delta);
        while (!m_stack.empty()) {
            Mover& mover = m_stack.back();
            if (mover.nextLine < mover.lines.size())
                FollowLine(mover, *mover.lines[mover.nextLine++]);
            else if (!mover.hits)
                mover.hits = FindHits(mover);
            else if (mover.nextHit < mover.hits->size())
                PushAside(mover, *(*mover.hits)[mover.nextHit++]);
            else
                m_stack.pop_back();
        }
    }

private:
    /// A shape that has moved, and how far its consequences have been followed.
    struct Mover {
        CDiagramObject* shape;
        int delta;
        Rect before;
        Rect after;
        std::vector<const CLine*> lines;
        std::size_t nextLine = 0;
        std::optional<std::vector<CDiagramObject*>> hits{};
        std::size_t nextHit = 0;
    };

    void Move(CDiagramObject& shape, int delta) {
        CChart* const chart = shape.GetChart();
        if (!chart || m_settled.contains(&shape) || !m_moved.insert(&shape).second)
            return;
        const Rect before = BoundsOf(shape);
        CPosition2D position = shape.GetPosition();
        position.Translate(m_axis.Step(delta).x, m_axis.Step(delta).y);
        chart->InvalidateObjectTree(shape);
        chart->GetUndoManager().Record<CObjectUndo>(shape);
        shape.SetPosition(position, PositionChange::Adjust);
        chart->InvalidateObjectAndChildren(shape);
        m_stack.push_back({&shape, delta, before, BoundsOf(shape), GetAttachedLines(shape)});
    }

    /// A shape ahead keeps its distance, up to the spacing; one across a straight line comes along.
    void FollowLine(const Mover& mover, const CLine& line) {
        CDiagramObject& other = *GetOtherEndShape(*mover.shape, line);
        if (IsPushLink(m_axis, line, *mover.shape)) {
            const int kept = std::min(m_distances.spacing, m_axis.Gap(mover.before, BoundsOf(other)));
            if (const int lacking = kept - m_axis.Gap(mover.after, BoundsOf(other)); lacking > 0)
                Move(other, lacking);
        } else if (RunsStraightAcross(m_axis, line)) {
            Move(other, mover.delta);
        }
    }

    std::vector<CDiagramObject*> FindHits(const Mover& mover) const {
        const CLayer* const layer = mover.shape->GetChart()->GetLayer(mover.shape->GetLayerIndex());
        const Point margin = m_axis.Step(m_distances.clearance);
        const Rect area = mover.after.Inflated(margin.x, margin.y);
        std::vector<CDiagramObject*> hits = layer->FindObjects(area);
        std::erase_if(hits, [&](const CDiagramObject* object) {
            return !object->IsKindOf(ObjectType::Shape) || !OverlapsStrictly(object->GetBounds(), area);
        });
        std::ranges::sort(hits, {}, &CDiagramObject::GetId);
        return hits;
    }

    /// A shape that lay beyond the moved edge keeps its gap, up to the clearance.
    void PushAside(const Mover& mover, CDiagramObject& hit) {
        if (const int gap = m_axis.Gap(mover.before, BoundsOf(hit)); gap >= 0)
            Move(hit, std::min(m_distances.clearance, gap) - m_axis.Gap(mover.after, BoundsOf(hit)));
    }

    TreeSpacing m_distances;
    Axis m_axis;
    const ShapeSet& m_settled;
    ShapeSet m_moved;
    std::vector<Mover> m_stack;
};

/// How far the child has to move to stand where a line between those two sides wants it.
Point GetChildOffset(const Rect& parent, Side parentSide, const Rect& child, Side childSide, TreeSpacing distances) {
    if (!IsRealSide(parentSide) || !IsRealSide(childSide) || childSide == parentSide)
        return {};
    const Point entry = GetSidePoint(AnchorOf(childSide), child);
    if (childSide == OppositeSide(parentSide))
        return MoveToward(GetSidePoint(AnchorOf(parentSide), parent), parentSide, distances.spacing) - entry;

    // The line turns a corner, so the child only has to leave room for its second leg.
    const Axis axis{IsSideways(childSide)};
    const int offset = axis.Of(MoveToward(parent.Center(), OppositeSide(childSide), distances.clearance) - entry);
    return axis.Step(childSide == axis.Forward() ? std::min(offset, 0) : std::max(offset, 0));
}

void PlaceChild(const CDiagramObject& parent, const CLine& line, const ShapeSet& settled) {
    const TreeSpacing distances;
    CDiagramObject& child = *GetOtherEndShape(parent, line);
    const Side parentSide = line.GetEndSide(EndAt(line, parent));
    const Side childSide = line.GetEndSide(OtherEnd(EndAt(line, parent)));
    const Point offset = GetChildOffset(BoundsOf(parent), parentSide, BoundsOf(child), childSide, distances);
    for (const Axis axis : {Axis{IsSideways(parentSide)}, Axis{!IsSideways(parentSide)}}) {
        if (axis.Of(offset) != 0)
            PushChain{distances, axis, settled}.MoveWithPush(child, axis.Of(offset));
    }
}

}  // namespace

void ArrangeTree(CShape& root) {
    ShapeSet settled;
    std::vector<const CDiagramObject*> waiting{&root};
    while (!waiting.empty()) {
        const CDiagramObject& parent = *waiting.back();
        waiting.pop_back();
        if (!settled.insert(&parent).second)
            continue;
        const std::vector<const CLine*> lines = CollectTreeLines(parent);
        for (const CLine* line : lines)
            PlaceChild(parent, *line, settled);
        for (const CLine* line : lines | std::views::reverse)
            waiting.push_back(GetOtherEndShape(parent, *line));
    }
}

void PlaceChildShape(const CLine& line, const CShape& parent, TreeSpacing distances) {
    CDiagramObject* const child = GetOtherEndShape(parent, line);
    if (!child)
        return;
    const Axis axis{IsSideways(line.GetEndSide(LineEnd::Destination))};
    const ShapeSet settled;
    if (const int lacking = distances.spacing - axis.Gap(BoundsOf(parent), BoundsOf(*child)); lacking > 0)
        PushChain{distances, axis, settled}.MoveWithPush(*child, lacking);
}

}  // namespace ledgrove
