// A symbol together with its shadow or, without one, its 3-D sides.
#include "core/lines/drawing/effect_drawing.h"

#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Draws a symbol with one effect at most, and works out the area that this covers. Both functions
// choose in the same order, the shadow first and the 3-D sides only without one, so a change to
// the choice in one must be made in the other, or repaints miss part of the effect.
constexpr int kShadowMargin = kUnitsPerInch / 16;

}  // namespace

void DrawWithEffects(const CSymbol& symbol, const CShapeEffects& effects, CDrawInfo& info,
                     const CPosition2D& position) {
    const CSymbolDrawInfo how{.position = position};
    if (effects.shadow.kind != kNoShadow)
        effects.shadow.DrawShadow(symbol, info, how);
    else if (effects.threeD.stockType != kNo3D)
        effects.threeD.Draw3D(symbol, info, how, symbol.GetAttributes().GetAttribute(Attribute::FillColor, kWhite));
    // Comes last, so that the symbol lies over its own shadow or sides.
    symbol.Draw(info, how);
}

Rect GetBoundsWithEffects(const CSymbol& symbol, const CShapeEffects& effects, const CPosition2D& position) {
    const Rect bounds = symbol.CalcVisibleBounds(position);
    if (effects.shadow.kind != kNoShadow)
        return bounds.Hull(effects.shadow.GetShadowBounds(CPosition2D{bounds}).Inflated(kShadowMargin));
    if (effects.threeD.stockType != kNo3D)
        return bounds.Hull(effects.threeD.Get3DBounds(CPosition2D{bounds}));
    return bounds;
}

}  // namespace ledgrove
