// Finds the shape and the side at each end of an imported line.
#include "filters/qdw/import/object_table.h"

#include <algorithm>

#include "core/lines/line.h"
#include "core/model/objects/group.h"
#include "filters/qdw/format/layouts.h"

namespace ledgrove::qdw {
namespace {

// Opens groups at any depth and keeps their shapes. Lines, text blocks and shapes of another chart
// are left out.
void CollectShapes(CDiagramObject& object, const CChart* chart, std::vector<CDiagramObject*>& shapes) {
    if (const CGroup* group = object.AsGroup()) {
        for (CDiagramObject& member : group->GetMemberSet())
            CollectShapes(member, chart, shapes);
    } else if (object.AsShape() && object.GetChart() == chart) {
        shapes.push_back(&object);
    }
}

int GetDistance(const CDiagramObject& shape, Point point) {
    const Rect box = shape.GetBounds();
    // Gives 0 inside the box and on its edges, and otherwise the larger of the two gaps, not the
    // diagonal: 3 to the right and 4 below gives 4.
    return std::max({0, box.left - point.x, point.x - box.right, box.top - point.y, point.y - box.bottom});
}

/// The shapes of one slot that a line on the same chart could rest on.
class Candidates {
public:
    Candidates(const CObjectArray& slot, const CChart* chart) {
        for (const CObjectRef& object : slot)
            CollectShapes(*object, chart, m_shapes);
    }

    bool IsEmpty() const { return m_shapes.empty(); }
    // Needs at least one shape, so the caller checks IsEmpty first.
    int GetDistanceTo(Point point) const { return GetDistance(FindNearest(point), point); }

    CDiagramObject* FindShapeAt(Point point, int tolerance) const {
        // A lone shape is taken however far the point is, since the table named it and there is
        // nothing to choose from.
        if (m_shapes.size() == 1)
            return m_shapes.front();
        // The point is also tried one unit up and to the left, so an end just past the right or
        // bottom edge still hits. The first hit in slot order wins.
        const auto hit = std::ranges::find_if(m_shapes, [&](const CDiagramObject* shape) {
            return shape->HitTest(point).IsHit() || shape->HitTest(point - Point{1, 1}).IsHit();
        });
        if (hit != m_shapes.end())
            return *hit;
        // If no shape is hit, the nearest box will do, but only within the tolerance.
        return GetDistanceTo(point) <= tolerance ? &FindNearest(point) : nullptr;
    }

private:
    CDiagramObject& FindNearest(Point point) const {
        return *std::ranges::min(m_shapes, {}, [&](const CDiagramObject* shape) { return GetDistance(*shape, point); });
    }

    std::vector<CDiagramObject*> m_shapes;
};

/// A place within a tenth of an edge counts as on it.
int ToThousandths(int offset, int length) {
    constexpr int kWhole = kThousandths.right;
    // A box without extent gives 0 and avoids a division by zero. With a whole of 1000, an offset
    // of 15 in 200 gives 75, below 100, and becomes 0; 190 gives 950 and becomes 1000.
    const int place = length > 0 ? MulDiv(offset, kWhole, length) : 0;
    return place < kWhole / 10 ? 0 : place > kWhole - kWhole / 10 ? kWhole : place;
}

Side GetSide(Point thousandths) {
    constexpr int kNear = kThousandths.right / 4;
    constexpr int kFar = kThousandths.right - kNear;
    // The x direction goes first, so a corner counts as left or right. With a whole of 1000, the
    // middle from 250 to 750 in both directions belongs to no side.
    if (thousandths.x < kNear || thousandths.x > kFar)
        return thousandths.x < kNear ? Side::Left : Side::Right;
    if (thousandths.y < kNear || thousandths.y > kFar)
        return thousandths.y < kNear ? Side::Top : Side::Bottom;
    return Side::Any;
}

CLineEndInfo DescribeEnd(CDiagramObject& shape, Point point) {
    const Rect box = shape.GetBounds();
    const Point place{ToThousandths(point.x - box.left, box.Width()), ToThousandths(point.y - box.top, box.Height())};
    const Side side = GetSide(place);
    return {&shape, point, place, side, side == Side::Any ? AttachKind::InFrame : AttachKind::OnSide};
}

}  // namespace

void ObjectTable::AddConnection(CDiagramObject& line, std::uint32_t source, std::uint32_t destination) {
    // Only real lines get into the list, which is why ConnectImportedLines can use AsLine without
    // a check. One missing number drops the whole connection.
    if (line.AsLine() && source != kNoObjectNumber && destination != kNoObjectNumber)
        m_connections.push_back({&line, source, destination});
}

void ObjectTable::ConnectImportedLines(int tolerance) const {
    for (const Connection& connection : m_connections) {
        // The numbers come from the file and may lie beyond the last slot; testing the larger one
        // covers both.
        if (std::max(connection.source, connection.destination) >= m_slots.size())
            continue;
        CLine& line = *connection.line->AsLine();
        Candidates sources{m_slots[connection.source], line.GetChart()};
        Candidates destinations{m_slots[connection.destination], line.GetChart()};
        if (sources.IsEmpty() || destinations.IsEmpty())
            continue;
        // Both ends are copied before anything is connected, so connecting the source cannot
        // change the point used for the destination.
        const Point first = line.GetFirstPoint();
        const Point last = line.GetLastPoint();
        // The table may name the ends in the other order than the line was drawn. With a tolerance
        // of 2, distances of 50 and 0 swap them, while 2 and 0 do not.
        if (sources.GetDistanceTo(first) > destinations.GetDistanceTo(first) + tolerance)
            std::swap(sources, destinations);
        CDiagramObject* source = sources.FindShapeAt(first, tolerance);
        CDiagramObject* destination = destinations.FindShapeAt(last, tolerance);
        // A line is connected at both ends or left as it was.
        if (source && destination) {
            line.ConnectSource(DescribeEnd(*source, first));
            line.ConnectDestination(DescribeEnd(*destination, last));
        }
    }
}

}  // namespace ledgrove::qdw
