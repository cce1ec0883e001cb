// Lays out the shapes that hang on a shape by connectors, pushing other shapes out of their way.
#pragma once

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CLine;
class CShape;

struct TreeSpacing {
    int spacing = kUnitsPerInch;        ///< Between a shape and the next one along a connector.
    int clearance = kUnitsPerInch / 4;  ///< To the side of a connector, and between a shape and one that it pushes.
};

// Both move shapes only, and expect an open transaction, at whose end the lines follow.

/// Puts each shape that can be reached from the root beside its parent, on the side that their connector leaves from.
void ArrangeTree(CShape& root);

/// Moves the shape at the line's other end right or down, by the line's destination side, until it clears `parent`.
void PlaceChildShape(const CLine& line, const CShape& parent, TreeSpacing distances);

}  // namespace ledgrove
