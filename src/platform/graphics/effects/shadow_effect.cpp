// Paints a symbol's silhouette where each kind of shadow puts it.
#include "platform/graphics/effects/shadow_effect.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/effects/arrow.h"
#include "platform/graphics/effects/figures.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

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
        return {{1, 0}, fall * -1, PointF{0, ground} + fall * ground};
    }
};

std::optional<Shadow> Decode(const CShadowEffect& effect) {
    if (effect.kind <= kNoShadow || effect.kind > kLastShadowKind)
        return std::nullopt;
    const std::size_t index = effect.kind - 1;
    return Shadow{static_cast<ShadowStyle>(index / kDirections.size()), kDirections[index % kDirections.size()],
                  std::clamp(effect.offset, 1, kLastStep)};
}

/// What a symbol covers: its areas unless they are hollow, its lines and their arrowheads.
class Silhouette {
public:
    Silhouette(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how)
        : m_info{info}, m_figures{FlattenFigures(symbol, how)}, m_hasHoles{symbol.GetType() == SymbolType::Paths} {
        CAttributeSet attributes = symbol.GetAttributes();
        if (how.attributes)
            how.attributes->ApplyTo(attributes);
        m_line = LineBundleFromAttrSet(attributes);
        m_line.source.color = m_line.dest.color = kWindowTextColor;
        m_filled = !symbol.HasGeometry() || FillBundleFromAttrSet(attributes).kind != FillKind::None;
    }

    Rect GetBox() const { return GetBoundingBox(m_figures); }

    /// `spread` widens it on every side.
    void Paint(const CXForm2D& transform, COLORREF fill, COLORREF edge, double spread = 0) const {
        const FigurePainter painter{m_info};
        std::vector<PlainFigure> areas;
        for (const PlainFigure& figure : m_figures) {
            if (figure.closed && m_filled)
                areas.push_back(figure.Transformed(transform));
        }
        if (m_hasHoles) {
            painter.Fill(areas, fill);
        } else {
            for (const PlainFigure& area : areas)
                painter.Fill(area, fill);
        }
        for (const PlainFigure& figure : m_figures)
            PaintLine(figure.Transformed(transform), edge, spread);
    }

    /// The ground that each edge passes over on its way to `transform`.
    void PaintSweep(const CXForm2D& transform, COLORREF color) const {
        for (const PlainFigure& figure : m_figures) {
            for (std::size_t i = 0; i < figure.GetEdgeCount(); ++i) {
                const PointF from = figure.At(i);
                const PointF to = figure.At(i + 1);
                FigurePainter{m_info}.Fill({{from, to, transform.Transform(to), transform.Transform(from)}, true},
                                           color);
            }
        }
    }

private:
    void PaintLine(const PlainFigure& figure, COLORREF color, double spread) const {
        FigurePainter{m_info}.Stroke(figure, color, std::max(m_line.width, 0) + 2 * spread);
        if (figure.closed)
            return;
        CLineBundle line = m_line;
        line.color = color;
        for (const ArrowEnd end : {ArrowEnd::Source, ArrowEnd::Dest})
            CArrow{line, end, figure.points}.Draw(m_info);
    }

    CDrawInfo& m_info;
    std::vector<PlainFigure> m_figures;
    bool m_hasHoles;  ///< The figures of a group overlap instead.
    CLineBundle m_line;
    bool m_filled = false;
};

}  // namespace

void CShadowEffect::DrawShadow(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how) const {
    const auto shadow = Decode(*this);
    if (!shadow)
        return;
    const Silhouette silhouette{symbol, info, how};
    const CXForm2D projection = shadow->GetProjection(silhouette.GetBox());
    const auto faded = [&](double strength) {
        return BlendColors(info.ResolveColor(kWindowColor), info.ResolveColor(color), strength);
    };
    switch (shadow->style) {
    case ShadowStyle::Soft: {
        constexpr int kRings = 6;
        for (int ring = 1; ring <= kRings; ++ring) {
            const double share = static_cast<double>(ring) / kRings;
            const COLORREF shade = faded(0.7 * share * share);
            silhouette.Paint(projection, shade, shade, shadow->GetBlur() * (1 - share));
        }
        break;
    }
    case ShadowStyle::Stacked:
        for (int copy = kStackedCopies; copy > 0; --copy)
            silhouette.Paint(shadow->GetShift(copy), faded(0.15), color);
        break;
    case ShadowStyle::Long:
        silhouette.PaintSweep(projection, color);
        [[fallthrough]];
    default:
        silhouette.Paint(projection, color, color);
    }
}

Rect CShadowEffect::GetShadowBounds(const CPosition2D& position) const {
    const Rect box = position.GetRectBounds();
    const auto shadow = Decode(*this);
    if (!shadow)
        return box;
    return box.Hull(shadow->GetProjection(box).TransformBounds(box).Inflated(RoundToCoordinate(shadow->GetBlur())));
}

}  // namespace ledgrove
