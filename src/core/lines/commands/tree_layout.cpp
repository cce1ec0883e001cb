// Lays out the shapes that hang on a shape by connectors, pushing other shapes out of their way.
#include "core/lines/commands/tree_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <ranges>
#include <unordered_set>

#include "core/lines/connections/connection.h"
#include "core/lines/geometry/segments.h"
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

/// The side of its object that the line's end leaves. A direct line keeps no sides in a file, so one read back takes
/// the side of its object on which its end lies, as it had when it was drawn.
Side EndSide(const CLine& line, LineEnd end) {
    // The end's place on its object follows the object as it moves, where the line's own points wait for the route.
    const CLineEndInfo info = line.GetEndInfo(end);
    if (IsRealSide(info.side) || line.GetRoutingStyle() != RoutingStyle::Direct || !info.object)
        return info.side;
    const Rect bounds = BoundsOf(*info.object);
    const Point point = ClampToWorld(info.point);
    const std::pair<std::int64_t, Side> distances[] = {
        {std::abs(std::int64_t{point.y} - bounds.top), Side::Top},
        {std::abs(std::int64_t{point.x} - bounds.right), Side::Right},
        {std::abs(std::int64_t{point.y} - bounds.bottom), Side::Bottom},
        {std::abs(std::int64_t{point.x} - bounds.left), Side::Left},
    };
    return std::ranges::min(distances, {}, &std::pair<std::int64_t, Side>::first).second;
}

/// Whether the line runs forward from the shape along the axis.
bool IsPushLink(Axis axis, const CLine& line, const CDiagramObject& shape) {
    const LineEnd own = EndAt(line, shape);
    return EndSide(line, own) == axis.Forward() && EndSide(line, OtherEnd(own)) == OppositeSide(axis.Forward()) &&
           axis.Of(line.GetEndPoint(OtherEnd(own))) > axis.Of(line.GetEndPoint(own));
}

bool RunsStraightAcross(Axis axis, const CLine& line) {
    const Side source = EndSide(line, LineEnd::Source);
    return line.GetPoints().size() == 2 && IsRealSide(source) && IsSideways(source) != axis.isHorizontal &&
           EndSide(line, LineEnd::Destination) == OppositeSide(source);
}

const ShapeSet& NoShapes() {
    static const ShapeSet none;
    return none;
}

/// One move along one axis, with all the moves that it sets off. No shape moves twice in it.
class PushChain {
public:
    /// Neither the settled shapes nor the kept ones move.
    PushChain(TreeSpacing distances, Axis axis, const ShapeSet& settled, const ShapeSet& kept = NoShapes())
        : m_distances(distances), m_axis(axis), m_settled(settled), m_kept(kept) {}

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
        if (!chart || m_settled.contains(&shape) || m_kept.contains(&shape) || !m_moved.insert(&shape).second)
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

    /// A shape that lay ahead of the moved edge, whichever way the move goes, keeps its gap, up to the clearance.
    void PushAside(const Mover& mover, CDiagramObject& hit) {
        const Rect bounds = BoundsOf(hit);
        if (mover.delta >= 0) {
            if (const int gap = m_axis.Gap(mover.before, bounds); gap >= 0)
                Move(hit, std::min(m_distances.clearance, gap) - m_axis.Gap(mover.after, bounds));
        } else if (const int gap = m_axis.Gap(bounds, mover.before); gap >= 0) {
            Move(hit, m_axis.Gap(bounds, mover.after) - std::min(m_distances.clearance, gap));
        }
    }

    TreeSpacing m_distances;
    Axis m_axis;
    const ShapeSet& m_settled;
    const ShapeSet& m_kept;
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

/// The side of the parent beyond which a line puts its child in a row with the others of that side: the line leaves the
/// parent there and enters the child by the opposite side.
std::optional<Side> RowSide(const CDiagramObject& parent, const CLine& line) {
    const LineEnd own = EndAt(line, parent);
    const Side side = EndSide(line, own);
    if (!IsRealSide(side) || EndSide(line, OtherEnd(own)) != OppositeSide(side))
        return std::nullopt;
    return side;
}

/// The children in the row beyond that side of the parent, each once, in the order of its lines.
std::vector<CDiagramObject*> RowOf(const CDiagramObject& parent, Side side) {
    std::vector<CDiagramObject*> row;
    for (const CLine* line : CollectTreeLines(parent)) {
        CDiagramObject* const child = GetOtherEndShape(parent, *line);
        if (RowSide(parent, *line) == side && std::ranges::find(row, child) == row.end())
            row.push_back(child);
    }
    return row;
}

/// Across a row beyond that side: along x below or above the parent, along y beside it.
Axis AcrossRow(Side side) {
    return Axis{!IsSideways(side)};
}

int ExtentAcross(const CDiagramObject& shape, Side side) {
    const Rect bounds = BoundsOf(shape);
    return AcrossRow(side).isHorizontal ? bounds.Width() : bounds.Height();
}

/// How much room across a row each shape needs: its own extent, or that of the rows that hang from it beyond the same
/// side, side by side, when they are wider. Sizes do not change while a tree is laid out, so each is worked out once.
class RowBreadths {
public:
    explicit RowBreadths(int gap) : m_gap(gap) {}

    std::int64_t Of(const CDiagramObject& top, Side side) {
        if (const auto known = m_known.find({&top, side}); known != m_known.end())
            return known->second;
        // Depth first, with a stack of its own: a tree can be as deep as the chart is large.
        struct Frame {
            const CDiagramObject* shape;
            std::vector<CDiagramObject*> row;
            std::size_t next = 0;
            std::int64_t width = 0;
            int counted = 0;
        };
        std::vector<Frame> stack;
        ShapeSet open;
        const auto enter = [&](const CDiagramObject& shape) {
            open.insert(&shape);
            stack.push_back({&shape, RowOf(shape, side)});
        };
        const auto add = [&](Frame& frame, std::int64_t breadth) {
            frame.width += (frame.counted++ > 0 ? m_gap : 0) + breadth;
        };
        enter(top);
        std::int64_t breadth = 0;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next < frame.row.size()) {
                const CDiagramObject& child = *frame.row[frame.next++];
                if (const auto known = m_known.find({&child, side}); known != m_known.end())
                    add(frame, known->second);
                else if (!open.contains(&child))
                    enter(child);
                // A loop back to a shape being measured adds nothing: that shape does not move into the row.
                continue;
            }
            breadth = std::min<std::int64_t>(std::max<std::int64_t>(ExtentAcross(*frame.shape, side), frame.width),
                                             2 * std::int64_t{kWorldLimit});
            m_known[{frame.shape, side}] = breadth;
            open.erase(frame.shape);
            stack.pop_back();
            if (!stack.empty())
                add(stack.back(), breadth);
        }
        return breadth;
    }

private:
    int m_gap;
    std::map<std::pair<const CDiagramObject*, Side>, std::int64_t> m_known;
};

/// Where across the row beyond each side of a parent the centre of each of its children goes.
using RowCentres = std::map<std::pair<const CDiagramObject*, Side>, int>;

/// Where across each row the centre of each of its children goes: the children that leave one side of the parent stand
/// side by side in the order in which they stand now, each in the room that its own rows need, the whole row centred on
/// the parent. Settled shapes do not move and take no room.
RowCentres PlanRows(const CDiagramObject& parent, const ShapeSet& settled, RowBreadths& breadths, int gap) {
    RowCentres centres;
    for (const Side side : {Side::Top, Side::Right, Side::Bottom, Side::Left}) {
        std::vector<CDiagramObject*> row = RowOf(parent, side);
        std::erase_if(row, [&](const CDiagramObject* child) { return settled.contains(child); });
        if (row.empty())
            continue;
        const Axis across = AcrossRow(side);
        std::ranges::stable_sort(row, {},
                                 [&](const CDiagramObject* child) { return across.Of(BoundsOf(*child).Center()); });
        std::int64_t width = gap * static_cast<std::int64_t>(row.size() - 1);
        for (const CDiagramObject* child : row)
            width += breadths.Of(*child, side);
        std::int64_t start = across.Of(BoundsOf(parent).Center()) - width / 2;
        for (const CDiagramObject* child : row) {
            const std::int64_t breadth = breadths.Of(*child, side);
            centres[{child, side}] = ClampToWorld(start + breadth / 2);
            start += breadth + gap;
        }
    }
    return centres;
}

void PlaceChild(const CDiagramObject& parent, const CLine& line, const ShapeSet& settled, const ShapeSet& placed,
                const RowCentres& rowCentres, TreeSpacing distances) {
    CDiagramObject& child = *GetOtherEndShape(parent, line);
    const Side parentSide = EndSide(line, EndAt(line, parent));
    const Side childSide = EndSide(line, OtherEnd(EndAt(line, parent)));
    Point offset = GetChildOffset(BoundsOf(parent), parentSide, BoundsOf(child), childSide, distances);
    // A child joined to the parent beyond two sides stands in the row of the side that this line leaves.
    const std::optional<Side> side = RowSide(parent, line);
    if (const auto centre = side ? rowCentres.find({&child, *side}) : rowCentres.end(); centre != rowCentres.end()) {
        const Axis across = AcrossRow(*side);
        const int shift = centre->second - across.Of(BoundsOf(child).Center());
        (across.isHorizontal ? offset.x : offset.y) = shift;
    }
    for (const Axis axis : {Axis{IsSideways(parentSide)}, Axis{!IsSideways(parentSide)}}) {
        if (axis.Of(offset) != 0)
            PushChain{distances, axis, settled, placed}.MoveWithPush(child, axis.Of(offset));
    }
}

}  // namespace

void ArrangeTree(CShape& root) {
    const TreeSpacing distances;
    RowBreadths breadths{distances.clearance};
    ShapeSet settled;
    std::vector<const CDiagramObject*> waiting{&root};
    while (!waiting.empty()) {
        const CDiagramObject& parent = *waiting.back();
        waiting.pop_back();
        if (!settled.insert(&parent).second)
            continue;
        const std::vector<const CLine*> lines = CollectTreeLines(parent);
        const RowCentres rowCentres = PlanRows(parent, settled, breadths, distances.clearance);
        // A child that has found its place is not pushed by its brothers and sisters on their way to theirs, and goes
        // on to the place of its next line to the parent, as the last line to it says.
        ShapeSet placed;
        for (const CLine* line : lines) {
            const CDiagramObject* const child = GetOtherEndShape(parent, *line);
            placed.erase(child);
            PlaceChild(parent, *line, settled, placed, rowCentres, distances);
            placed.insert(child);
        }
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
