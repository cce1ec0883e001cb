// A symbol together with its shadow or, without one, its 3-D sides.
#pragma once

#include "core/model/shapes/shape_effects.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

// Without a position, the symbol lies in its own coordinates.

void DrawWithEffects(const CSymbol& symbol, const CShapeEffects& effects, CDrawInfo& info,
                     const CPosition2D& position = {});

Rect GetBoundsWithEffects(const CSymbol& symbol, const CShapeEffects& effects, const CPosition2D& position = {});

}  // namespace ledgrove
