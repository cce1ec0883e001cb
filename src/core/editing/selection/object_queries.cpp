// Small questions about the objects of a chart that views, tools and the field code share.
#include "core/editing/selection/object_queries.h"

#include <algorithm>

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/objects/object_set.h"
#include "platform/graphics/geometry/rect_helpers.h"

namespace ledgrove {
namespace {

// Bounds are gathered by folding `AddObjectBounds` over a chart's objects, and connected lines by
// walking an object's connections and filtering the line at the other end. This filter tests only
// the direction or the routing style; which side of the connection the line is on has already been
// checked by `CollectConnectedLines`. Results build up in what the caller passes in, so repeated
// calls can add to one rectangle or one set.
bool IsWantedLine(const CLine& line, const CDiagramObject& object, ConnectedLines which) {
    switch (which) {
    case ConnectedLines::Outgoing:
        return line.StartsAt(object);
    case ConnectedLines::Incoming:
        return line.EndsAt(object);
    case ConnectedLines::CauseAndEffect:
        return line.GetRoutingStyle() == RoutingStyle::CauseAndEffect;
    default:
        return true;
    }
}

}  // namespace

Rect AddObjectBounds(const CDiagramObject& object, const Rect& bounds) {
    const Rect own = object.GetBounds();
    // Each edge is clamped by itself: in a drawing area from 0 to 1000, an object reaching from
    // -50 to 200 counts as 0 to 200.
    const Rect clamped{std::max(own.left, kDrawingBounds.left), std::max(own.top, kDrawingBounds.top),
                       std::min(own.right, kDrawingBounds.right), std::min(own.bottom, kDrawingBounds.bottom)};
    return UnionRectIgnoringZero(bounds, clamped);
}

Rect GetObjectsBounds(const CChart& chart) {
    // Starts as the all-zero rectangle, which the union skips, so the origin is not drawn into the
    // result and a chart without objects gives all zero.
    Rect bounds;
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers})
        bounds = AddObjectBounds(object, bounds);
    return bounds;
}

int CollectConnectedLines(const CDiagramObject& object, CObjectSet& lines, ConnectedLines which) {
    for (const CConnection* connection : object.GetConnections()) {
        const bool isHost = &connection->GetHost() == &object;
        // Takes the opposite end of the connection; `AsLine` gives null when that is no line.
        CLine* const line = (isHost ? connection->GetAttached() : connection->GetHost()).AsLine();
        // A line that is itself the host counts only for cause and effect. `AddUnique` keeps a
        // line that meets the object through two connections from being entered twice.
        if (line && (isHost || which == ConnectedLines::CauseAndEffect) && IsWantedLine(*line, object, which))
            lines.AddUnique(*line);
    }
    return lines.GetCount();
}

bool IsFieldBearingObject(const CDiagramObject* object) {
    constexpr ObjectType kKinds[] = {ObjectType::Shape, ObjectType::Line, ObjectType::Entity, ObjectType::OleObject};
    return object && std::ranges::count(kKinds, object->GetType()) > 0;
}

}  // namespace ledgrove
