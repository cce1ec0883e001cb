// The fills, pens, arrowheads and effects of imported objects.
#include <cmath>

#include "filters/qdw/import/figures.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"

namespace ledgrove::qdw {
namespace {

// Adds formatting to the bare geometry that BuildBare returns, and turns effect records into
// attributes. Build gives a connector its pen and arrowheads, whereas a figure's symbol is asked
// whether it takes a fill and a line before either is applied. Gradients are looked up by number
// among those stored by DefineGradient, so they have to be defined before an object that uses them
// is built. Pattern, hatch, gradient and direction numbers outside their ranges fall back to a
// fixed choice instead of failing.
constexpr std::uint8_t kPenStyleMask = 0x07;
// Keeps the three colour channels and drops the top byte, which in a COLORREF is not part of the
// colour.
constexpr std::uint32_t kColorMask = 0xFFFFFF;
constexpr int kHatchCount = 6;

/// Our style for each of the format's sixteen.
constexpr std::array<std::int32_t, 16> kArrowStyles{0, 11, 3, 1, 12, 54, 35, 4, 47, 48, 45, 37, 43, 44, 19, 0};

LineStyle GetLineStyle(const ObjectRecord& record) {
    CLineBundle pen;
    // Only the low three bits choose the style; whatever else the field holds is masked off before
    // the conversion.
    pen.SetFromGdiStyle(record[ObjectRecord::kPenStyle] & kPenStyleMask);
    return pen.style;
}

/// A box that is turned by right angles is built upright, and only its gradient turns.
int GetGradientTurn(const ObjectRecord& record) {
    const ObjectKind kind = record[ObjectRecord::kKind];
    const bool isBox =
        kind == ObjectKind::Ellipse || kind == ObjectKind::Rectangle || kind == ObjectKind::RoundedRectangle;
    // This test has to agree with the one in BuildBoxObject. A rectangle at a quarter turn passes
    // its angle on to the gradient; one at 45 degrees gives 0, because its outline is turned
    // there.
    return isBox && record[ObjectRecord::kRotation] % kQuarterTurn == 0 ? record[ObjectRecord::kRotation] : 0;
}

}  // namespace

Graphic FigureBuilder::Build(const ObjectRecord& record) {
    // The parts of a composite go through BuildBare alone, so they get no pen or fill of their
    // own. The joined shape is formatted here, from the record of the outermost composite.
    Graphic graphic = BuildBare(record);
    if (auto* line = std::get_if<Connector>(&graphic)) {
        const std::uint8_t heads = record[ObjectRecord::kArrowheads];
        // The line keeps the colour and the width that the record gives its pen, as a figure does.
        line->attributes = GetPenAttributes(record);
        // One byte holds both ends: 0x2B gives entry 2, style 3, at the source and entry 11, style
        // 37, at the destination. Four bits cannot index past the sixteen entries. The heads are
        // set after the pen because that assignment replaces the whole set.
        line->attributes.SetAttribute(Attribute::SourceArrowStyle, kArrowStyles[heads >> 4]);
        line->attributes.SetAttribute(Attribute::DestArrowStyle, kArrowStyles[heads & 0x0F]);
    } else if (const auto* figure = std::get_if<Figure>(&graphic)) {
        if (figure->symbol->QuerySymbol(SymbolQuery::TakesFill))
            ApplyFill(*figure->symbol, record);
        if (figure->symbol->QuerySymbol(SymbolQuery::TakesLine))
            ApplyPen(*figure->symbol, record);
    }
    return graphic;
}

/// A number beyond the table stands for gradient 0, and one that was left out is all zeros.
GRADIENTDATA FigureBuilder::FindGradient(std::uint8_t number) const {
    // The map must not be empty, which ApplyFill checks before calling. With gradients 0, 1 and 3
    // defined, 7 becomes 0, while 2 finds no entry and gets the zeros.
    const auto found = m_gradients.find(number > m_gradients.rbegin()->first ? 0 : number);
    const GradientRecord entry = found == m_gradients.end() ? GradientRecord{} : found->second;
    const auto kind = static_cast<GradientKind>(entry[GradientRecord::kKind]);
    return {kind <= GradientKind::Square ? kind : GradientKind::Linear, entry[GradientRecord::kXPercent],
            entry[GradientRecord::kYPercent], entry[GradientRecord::kAngle]};
}

void FigureBuilder::ApplyFill(CSymbol& symbol, const ObjectRecord& record) const {
    // The low part of the field is an index, whose meaning depends on the class in the remaining
    // bits.
    const std::uint8_t index = record[ObjectRecord::kFillStyle] & kFillIndexMask;
    CFillBundle fill;
    fill.color = record[ObjectRecord::kFillColor] & kColorMask;
    fill.secondColor = record[ObjectRecord::kBackColor] & kColorMask;
    switch (static_cast<FillClass>(record[ObjectRecord::kFillStyle] & ~kFillIndexMask)) {
    case FillClass::None:
        fill.kind = FillKind::None;
        break;
    case FillClass::SolidOrGradient:
        // Index 0 means a plain colour, and so does any index while no gradient has been defined.
        if (index > 0 && !m_gradients.empty()) {
            fill.SetGradient(FindGradient(index));
            // The turn is added after SetGradient, since it builds on the angle that comes with
            // the gradient.
            fill.gradient.angle = NormalizeAngle(fill.gradient.angle + GetGradientTurn(record));
        }
        break;
    case FillClass::Pattern:
        fill.kind = FillKind::Pattern;
        fill.pattern = index < kPatternCount ? index : 0;
        break;
    case FillClass::Hatch:
        fill.kind = FillKind::Hatch;
        // With six hatches, indexes 0 to 5 are kept and 6 becomes 0.
        fill.pattern = index < kHatchCount ? index : 0;
        break;
    }
    CAttributeSet attributes;
    AttrSetFromFillBundle(attributes, fill);
    symbol.SetAttributes(attributes);
}

CAttributeSet FigureBuilder::GetPenAttributes(const ObjectRecord& record) const {
    // A diagonal pen of 3 by 4 is 5 wide. For other pens the height counts as 0, which leaves the
    // width alone.
    const int height = record[ObjectRecord::kPenIsDiagonal] != 0 ? record[ObjectRecord::kPenHeight] : 0;
    const int width = static_cast<int>(std::hypot(record[ObjectRecord::kPenWidth], height));
    // The width is capped at the points of one inch.
    const int points = std::min(m_coordinates.Convert(width, CDrawInfo::kPointsPerInch), CDrawInfo::kPointsPerInch);
    return {{Attribute::LineColor, record[ObjectRecord::kLineColor] & kColorMask},
            {Attribute::LineStyle, GetLineStyle(record)},
            {Attribute::LineWidth, CDrawInfo::PointSizetoLP(points)}};
}

void FigureBuilder::ApplyPen(CSymbol& symbol, const ObjectRecord& record) const {
    symbol.SetAttributes(GetPenAttributes(record));
}

CAttributeSet GetEffectAttributes(const EffectRecord& effect) {
    constexpr std::array<std::int32_t, 4> kShadowKinds{1, 3, 2, 4};
    constexpr std::array<std::int32_t, 4> kSolidKinds{2, 0, 3, 1};
    constexpr int kSizePerStep = 6;
    constexpr int kLastStep = 5;
    constexpr std::size_t kTopLeft = 1;
    const std::size_t stored = effect[EffectRecord::kDirection];
    // A direction outside 0 to 3 counts as top left, so neither table is read past its end.
    const std::size_t direction = stored < kShadowKinds.size() ? stored : kTopLeft;
    // A size of 20 gives step 3. Sizes below 12 give 1, and those from 30 give 5.
    const int step = std::clamp(effect[EffectRecord::kSize] / kSizePerStep, 1, kLastStep);

    // Solids carry their colour in the shadow's attribute as well.
    CAttributeSet attributes{{Attribute::ShadowColor, effect[EffectRecord::kColor] & kColorMask}};
    switch (effect[EffectRecord::kKind]) {
    case EffectKind::Shadow:
        attributes.SetAttribute(Attribute::ShadowKind, kShadowKinds[direction]);
        attributes.SetAttribute(Attribute::ShadowOffset, step);
        break;
    case EffectKind::Solid:
    case EffectKind::OtherSolid:
        // The set says outright that there is no shadow, so the 3-D sides do not come with one.
        attributes.SetAttribute(Attribute::ShadowKind, kNoShadow);
        attributes.SetAttribute(Attribute::ThreeDKind, kSolidKinds[direction]);
        attributes.SetAttribute(Attribute::ThreeDDepth, step);
        break;
    }
    return attributes;
}

}  // namespace ledgrove::qdw
