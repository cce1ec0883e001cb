// Drawing a symbol's figures with their fill, line and arrowheads, and measuring what that touches.
#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/symbols/symbol.h"
#include "platform/graphics/symbols/symbol_mapping.h"

namespace ledgrove {

void CSymbol::Draw(CDrawInfo& info, const CSymbolDrawInfo& how) const {
    const SymbolMapping mapping = GetMapping(how);
    DrawWithin(info, how.clipRects, [&] { Paint(info, mapping, how.attributes); });
}

void CSymbol::Paint(CDrawInfo& info, const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    const CAttributeSet attributes = GetEffectiveAttributes(overrides);
    const Painter painter{info};
    FlatFigures figures = painter.Flatten(TraceFitted(mapping));

    const CFillBundle fill = FillBundleFromAttrSet(attributes);
    const CXForm2D gradientFrame = fill.kind == FillKind::Gradient ? GetGradientFrame(mapping) : CXForm2D{};
    const CLineBundle line = LineBundleFromAttrSet(attributes);
    if (!line.IsVisible())
        return painter.Fill(figures, fill, gradientFrame);

    // Only open figures make room for arrowheads, and only closed ones are filled.
    const std::vector<CArrow> arrows = MakeRoomForArrows(figures, line);
    const Stroke stroke{line.color, line.width, line.style};
    if (!arrows.empty())
        painter.KeepPen(stroke);  // the heads of a thin line are drawn with its pen
    painter.FillAndDraw(figures, fill, gradientFrame, stroke);
    for (const CArrow& arrow : arrows)
        arrow.Draw(painter);
}

CXForm2D CSymbol::GetGradientFrame(const SymbolMapping& mapping) const {
    // The box around the figures before they were turned, so that the gradient turns with them.
    const std::optional<CXForm2D> unturn = m_transform.Inverse();
    const Rect box = GetFigureBounds(TraceFitted({unturn.value_or(CXForm2D{})}).Flatten()).value_or(Rect{});
    return UnitSquareTo(box).Then(m_transform).Then(mapping.toPage);
}

void CSymbol::DrawWireframe(CDrawInfo& info, const CPosition2D& position) const {
    const Painter painter{info};
    painter.DrawWithCurrentPen(painter.Flatten(GetOutline({position})));
}

Rect CSymbol::CalcVisibleBounds(const CPosition2D& position, std::int32_t lineWidth) const {
    const CAttributeSet width{{Attribute::LineWidth, lineWidth}};
    return CalcVisibleBounds(CSymbolDrawInfo{.position = position, .attributes = lineWidth < 0 ? nullptr : &width});
}

Rect CSymbol::CalcVisibleBounds(const CSymbolDrawInfo& how) const {
    return Measure(GetMapping(how), how.attributes).value_or(how.position.GetRectBounds());
}

std::optional<Rect> CSymbol::Measure(const SymbolMapping& mapping, const CAttributeSet* overrides) const {
    FlatFigures figures = TraceFitted(mapping).Flatten();
    const std::optional<Rect> outline = GetFigureBounds(figures);
    if (!outline)
        return std::nullopt;
    const CLineBundle line = LineBundleFromAttrSet(GetEffectiveAttributes(overrides));
    Rect bounds = outline->Inflated(Stroke::GetReach(line.width));
    for (const CArrow& arrow : MakeRoomForArrows(figures, line))
        bounds = bounds.Hull(arrow.GetBoundingBox());
    return bounds;
}

}  // namespace ledgrove
