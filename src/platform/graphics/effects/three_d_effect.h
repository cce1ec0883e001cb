// The sides that make a flat symbol look like a solid.
#pragma once

#include <cstdint>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class CDrawInfo;
class CSymbol;
struct CSymbolDrawInfo;

/// The stock types come in fours, toward the top left, top right, bottom right and bottom left: block (0 to 3) and
/// tapered; then tapered up, right, down and left; then again diagonally, wire frame and layered.
struct C3DEffect {
    std::int32_t stockType = kNo3D;
    std::int32_t depth = 1;  ///< a step, 1 to 5; others count as the nearest

    friend constexpr bool operator==(const C3DEffect&, const C3DEffect&) = default;

    /// A type outside the table becomes kNo3D.
    constexpr void SetStockType(std::int32_t type) { stockType = type >= 0 && type <= kLast3DKind ? type : kNo3D; }

    /// Draws the sides in shades of `color`. Call it before the symbol is drawn.
    void Draw3D(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how, COLORREF color) const;
    /// The box around a figure that fills `position` and its sides.
    Rect Get3DBounds(const CPosition2D& position) const;
};

}  // namespace ledgrove
