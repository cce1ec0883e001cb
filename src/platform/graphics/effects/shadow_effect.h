// The shadow that a symbol casts.
#pragma once

#include <cstdint>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class CDrawInfo;
class CSymbol;
struct CSymbolDrawInfo;

/// The kinds come in fours, toward the bottom right, bottom left, top left and top right: plain (1 to 4), soft, long,
/// stacked copies, and cast on the ground. A kind outside the table draws nothing.
struct CShadowEffect {
    std::int32_t kind = kNoShadow;
    std::int32_t offset = 0;  ///< a step, 1 to 5; others count as the nearest
    COLORREF color = kBlack;

    friend constexpr bool operator==(const CShadowEffect&, const CShadowEffect&) = default;

    /// Call it before the symbol is drawn.
    void DrawShadow(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how) const;
    /// The box around a figure that fills `position` and its shadow.
    Rect GetShadowBounds(const CPosition2D& position) const;
};

}  // namespace ledgrove
