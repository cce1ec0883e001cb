// Paints a symbol's silhouette where each kind of shadow puts it.
#include "platform/graphics/effects/shadow_effect.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

// Turns a shadow kind and step into a style, a direction and a projection, then paints flattened
// copies of the symbol through that projection. Decode yields a Shadow, which does only
// arithmetic; Silhouette holds the flattened figures with their line and fill state, and
// PaintShadow picks the passes over it for each style. The bounds use the same projection and blur
// as the painting, so the two change together. The order of the styles matters, since Decode casts
// a number to them.
enum class ShadowStyle { Plain, Soft, Long, Stacked, Ground };

constexpr std::array<PointF, 4> kDirections{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}};
constexpr int kLastStep = 5;
constexpr double kStepLength = 30;
constexpr int kStackedCopies = 2;

struct Shadow {
    ShadowStyle style;
    PointF direction;
    int step;

    /// How far the edge of a soft shadow spreads.
    double GetBlur() const { return style == ShadowStyle::Soft ? 20 + step * kStepLength / 2 : 0; }

    // At step 3 toward {-1, 1}, two steps give 2 * 3 * 30 = 180, so the offset is (-180, 180).
    CXForm2D GetShift(double steps) const {
        const PointF offset = direction * (steps * step * kStepLength);
        return CXForm2D{}.Translate(offset.x, offset.y);
    }

    /// From a figure within `box` to the farthest part of its shadow.
    CXForm2D GetProjection(const Rect& box) const {
        if (style != ShadowStyle::Ground)
            return GetShift(style == ShadowStyle::Long || style == ShadowStyle::Stacked ? kStackedCopies : 1);
        // The figure stands on the bottom of its box, and each unit of its height falls by this much.
        const PointF fall{direction.x * (0.2 + 0.15 * step), direction.y > 0 ? 0.15 + 0.05 * step : -0.5};
        const double ground = box.bottom;
        // A point h above the ground lands at (x + fall.x * h, ground + fall.y * h), so the bottom
        // edge stays put. At step 2 toward the bottom right the fall is (0.5, 0.25): a point 100
        // up lands 50 to the right and 25 below the ground.
        return {{1, 0}, fall * -1, PointF{0, ground} + fall * ground};
    }
};

std::optional<Shadow> Decode(const CShadowEffect& effect) {
    if (effect.kind <= kNoShadow || effect.kind > kLastShadowKind)
        return std::nullopt;
    // Kind 7 gives index 6: style 6 / 4 = 1, which is Soft, and direction 6 % 4 = 2, the top left.
    const std::size_t index = effect.kind - 1;
    return Shadow{static_cast<ShadowStyle>(index / kDirections.size()), kDirections[index % kDirections.size()],
                  std::clamp(effect.offset, 1, kLastStep)};
}

/// What a symbol covers: its areas unless they are hollow, its lines and their arrowheads.
class Silhouette {
public:
    Silhouette(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how)
        : m_info{info},
          m_painter{info},
          m_figures{m_painter.Flatten(symbol.GetOutline(how))},
          m_hasHoles{symbol.GetType() == SymbolType::Paths} {
        const CAttributeSet attributes = symbol.GetAttributesAsDrawn(how);
        m_line = LineBundleFromAttrSet(attributes);
        m_line.source.color = m_line.dest.color = kWindowTextColor;
        // A symbol without geometry counts as filled, whatever its fill attributes say.
        m_filled = !symbol.HasGeometry() || FillBundleFromAttrSet(attributes).kind != FillKind::None;
    }

    Rect GetBox() const { return GetFigureBounds(m_figures).value_or(Rect{}); }

    /// `spread` widens it on every side.
    void Paint(const CXForm2D& transform, COLORREF fill, COLORREF edge, double spread = 0) const {
        FlatFigures figures = m_figures;
        TransformFigures(figures, transform);
        // Filling all figures in one call lets inner ones cut holes; one call each keeps
        // overlapping figures solid.
        if (m_filled && m_hasHoles) {
            m_painter.Fill(figures, fill);
        } else if (m_filled) {
            for (const FlatFigure& figure : figures)
                m_painter.Fill({&figure, 1}, fill);
        }
        // This moves the figures away, so the fills have to come first.
        for (FlatFigure& figure : figures)
            PaintLine(std::move(figure), edge, spread);
    }

    /// The ground that each edge passes over on its way to `transform`.
    void PaintSweep(const CXForm2D& transform, COLORREF color) const {
        for (const FlatFigure& figure : m_figures) {
            ForEachSegment(figure, [&](PointF from, PointF to) {
                const std::array swept{
                    FlatFigure{{from, to, transform.Transform(to), transform.Transform(from)}, true}};
                m_painter.Fill(swept, color);
                // An edge parallel to the shift sweeps a quad without area, which only this stroke
                // makes visible.
                m_painter.Draw(swept, {color});
            });
        }
    }

private:
    void PaintLine(FlatFigure figure, COLORREF color, double spread) const {
        CLineBundle line = m_line;
        line.color = color;
        const std::vector<CArrow> arrows = MakeRoomForArrows({&figure, 1}, line);
        // The stroke is centred on the edge, so the spread counts twice: width 10 with spread 25
        // gives 60. The arrowheads are made from the line without the spread.
        const Stroke stroke{
            .color = color, .width = RoundToCoordinate(std::max(line.width, 0) + 2 * spread), .rounded = spread > 0};
        m_painter.Draw({&figure, 1}, stroke);
        for (const CArrow& arrow : arrows)
            arrow.Draw(m_painter);
    }

    CDrawInfo& m_info;
    // Must be declared before m_figures, whose initialiser uses it.
    Painter m_painter;
    FlatFigures m_figures;
    bool m_hasHoles;  // the figures of a group overlap instead
    CLineBundle m_line;
    bool m_filled = false;
};

/// `color` and `background` are plain colours.
void PaintShadow(const Shadow& shadow, const Silhouette& silhouette, COLORREF color, COLORREF background) {
    const CXForm2D projection = shadow.GetProjection(silhouette.GetBox());
    switch (shadow.style) {
    case ShadowStyle::Soft: {
        constexpr int kRings = 6;
        constexpr double kDarkest = 0.7;
        // The widest and palest ring goes first, and each later one covers its middle. Ring 3 of 6
        // has share 0.5, so it spreads by half the blur at strength 0.7 * 0.25 = 0.175; ring 6 has
        // no spread and the full 0.7.
        for (int ring = 1; ring <= kRings; ++ring) {
            const double share = static_cast<double>(ring) / kRings;
            const COLORREF shade = BlendColors(background, color, kDarkest * share * share);
            silhouette.Paint(projection, shade, shade, shadow.GetBlur() * (1 - share));
        }
        break;
    }
    case ShadowStyle::Stacked: {
        constexpr double kTint = 0.15;
        // The farther copy goes first, so that the nearer one overlaps it.
        for (int copy = kStackedCopies; copy > 0; --copy)
            silhouette.Paint(shadow.GetShift(copy), BlendColors(background, color, kTint), color);
        break;
    }
    case ShadowStyle::Long:
        silhouette.PaintSweep(projection, color);
        [[fallthrough]];
    default:
        silhouette.Paint(projection, color, color);
    }
}

}  // namespace

void CShadowEffect::DrawShadow(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how) const {
    const auto shadow = Decode(*this);
    if (!shadow)
        return;
    const Silhouette silhouette{symbol, info, how};
    DrawWithin(info, how.clipRects,
               [&] { PaintShadow(*shadow, silhouette, info.ResolveColor(color), info.ResolveColor(kWindowColor)); });
}

Rect CShadowEffect::GetShadowBounds(const CPosition2D& position) const {
    const Rect box = position.GetRectBounds();
    const auto shadow = Decode(*this);
    if (!shadow)
        return box;
    // A soft shadow can also show on the side it leaves: at step 1 it shifts by 30 but blurs by
    // 35, so a box from 0 to 100 grows to -5 to 165.
    return box.Hull(shadow->GetProjection(box).TransformBounds(box).Inflated(RoundToCoordinate(shadow->GetBlur())));
}

}  // namespace ledgrove
