// Paints the sides that join a symbol's outline to a copy of it farther back.
#include "platform/graphics/effects/three_d_effect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/painter.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

enum class SolidStyle { Block, Tapered, TaperedStraight, WireFrame, Layered };

constexpr std::array<PointF, 4> kDiagonals{{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}};
constexpr std::array<PointF, 4> kStraights{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
constexpr int kLastDepthStep = 5;
constexpr double kDepthStepLength = 50;

struct Solid {
    SolidStyle style;
    PointF direction;
    double depth;

    /// From the front of a figure within `box` to the section at `share` of the depth.
    CXForm2D GetSection(const Rect& box, double share = 1) const {
        // The edge on the far side moves out by the depth, and the figure shrinks toward it.
        const bool tapered = style == SolidStyle::Tapered || style == SolidStyle::TaperedStraight;
        const double longerSide = std::max({box.Width(), box.Height(), 1});
        const double scale = tapered ? std::max(1 - 2.5 * depth / longerSide, 0.4) : 1;
        const PointF anchor =
            ToPointF(box.Center()) + PointF{direction.x * box.Width(), direction.y * box.Height()} * 0.5;
        const PointF offset = direction * (depth * share);
        return CXForm2D{}.Scale(anchor, scale, scale).Translate(offset.x, offset.y);
    }
};

std::optional<Solid> Decode(const C3DEffect& effect) {
    if (effect.stockType < 0 || effect.stockType > kLast3DKind)
        return std::nullopt;
    const auto style = static_cast<SolidStyle>(effect.stockType / kDiagonals.size());
    const auto& directions = style == SolidStyle::TaperedStraight ? kStraights : kDiagonals;
    return Solid{style, directions[effect.stockType % directions.size()],
                 std::clamp(effect.depth, 1, kLastDepthStep) * kDepthStepLength};
}

/// What one edge of the front sweeps on its way back.
struct Face {
    PointF from, to, backTo, backFrom;
    /// Whether the edges that lead back from `from` and `to` are drawn: at corners, and where a curve turns away.
    bool creaseAtFrom = true;
    bool creaseAtTo = true;

    bool IsClockwise() const { return Cross(to - from, backFrom - from) > 0; }
};

std::vector<Face> MakeFaces(std::span<const FlatFigure> figures, const CXForm2D& back) {
    std::vector<Face> faces;
    for (const FlatFigure& figure : figures) {
        const std::size_t first = faces.size();
        const std::size_t count = figure.GetSegmentCount();
        for (std::size_t i = 0; i < count; ++i)
            faces.push_back(
                {figure.At(i), figure.At(i + 1), back.Transform(figure.At(i + 1)), back.Transform(figure.At(i))});
        for (std::size_t i = figure.closed ? 0 : 1; i < count; ++i) {
            Face& before = faces[first + (i + count - 1) % count];
            Face& after = faces[first + i];
            before.creaseAtTo = after.creaseAtFrom =
                IsCorner(before.from, after.from, after.to) || before.IsClockwise() != after.IsClockwise();
        }
    }
    return faces;
}

/// Darker, or for a colour that is dark already, lighter.
COLORREF Shade(COLORREF color, double strength) {
    constexpr int kDarkSum = 150;
    const bool isDark = GetRValue(color) + GetGValue(color) + GetBValue(color) < kDarkSum;
    return BlendColors(color, isDark ? kWhite : kBlack, strength);
}

class SolidPainter {
public:
    SolidPainter(CDrawInfo& info, const CLineBundle& line, COLORREF color)
        : m_painter{info}, m_line{line}, m_color{ResolveFillColor(info, color)} {}

    void PaintSection(std::span<const FlatFigure> figures, const CXForm2D& section, double strength) const {
        for (const FlatFigure& figure : figures) {
            const FlatFigure moved = figure.Transformed(section);
            m_painter.Fill({&moved, 1}, Shade(m_color, strength));
            DrawEdge(moved);
        }
    }

    /// Upright faces lie deeper in the shade than level ones.
    void FillFace(const Face& face) const {
        const double upright = std::abs(UnitVector(face.to - face.from).y);
        const FlatFigure quad{{face.from, face.to, face.backTo, face.backFrom}, true};
        m_painter.Fill({&quad, 1}, Shade(m_color, 0.14 + 0.24 * upright));
    }

    void StrokeFace(const Face& face) const {
        DrawEdge({{face.backFrom, face.backTo}});
        if (face.creaseAtFrom)
            DrawEdge({{face.from, face.backFrom}});
        if (face.creaseAtTo)
            DrawEdge({{face.to, face.backTo}});
    }

private:
    /// Without a line of the symbol's own, a hairline still has to tell the sides apart.
    void DrawEdge(const FlatFigure& figure) const {
        m_painter.Draw({&figure, 1}, m_line.IsVisible()
                                         ? Stroke{.color = m_line.color, .width = m_line.width, .rounded = true}
                                         : Stroke{Shade(m_color, 0.45)});
    }

    Painter m_painter;
    CLineBundle m_line;
    COLORREF m_color;
};

/// The faces from one crease to the next, which look like one surface.
using Surface = std::span<const Face>;

/// In the order of painting: those that look away first, then those farther along the direction, which hide the others.
std::vector<Surface> GatherSurfaces(std::span<const Face> faces, PointF direction) {
    std::vector<Surface> surfaces;
    double area = 0;
    for (auto first = faces.begin(), face = first; face != faces.end(); ++face) {
        area += Cross(face->from, face->to);
        if (face->creaseAtTo || face + 1 == faces.end())
            surfaces.emplace_back(std::exchange(first, face + 1), face + 1);
    }
    std::ranges::stable_sort(surfaces, {}, [&](Surface surface) {
        return std::pair{surface.front().IsClockwise() != (area > 0),
                         Dot(surface.front().from + surface.back().to, direction)};
    });
    return surfaces;
}

void PaintSolid(const Solid& solid, const FlatFigures& figures, const SolidPainter& painter) {
    const Rect box = GetFigureBounds(figures).value_or(Rect{});
    if (solid.style == SolidStyle::Layered) {
        constexpr int kLayers = 3;
        for (int layer = kLayers; layer > 0; --layer)
            painter.PaintSection(figures, solid.GetSection(box, static_cast<double>(layer) / kLayers), 0.12 * layer);
        return;
    }
    const std::vector<Face> faces = MakeFaces(figures, solid.GetSection(box));
    for (const Surface surface : GatherSurfaces(faces, solid.direction)) {
        for (const Face& face : solid.style == SolidStyle::WireFrame ? Surface{} : surface)
            painter.FillFace(face);
        for (const Face& face : surface)
            painter.StrokeFace(face);
    }
}

}  // namespace

void C3DEffect::Draw3D(const CSymbol& symbol, CDrawInfo& info, const CSymbolDrawInfo& how, COLORREF color) const {
    const auto solid = Decode(*this);
    if (!solid)
        return;
    const SolidPainter painter{info, LineBundleFromAttrSet(symbol.GetAttributesAsDrawn(how)), color};
    const FlatFigures figures = Painter{info}.Flatten(symbol.GetOutline(how));
    DrawWithin(info, how.clipRects, [&] { PaintSolid(*solid, figures, painter); });
}

Rect C3DEffect::Get3DBounds(const CPosition2D& position) const {
    const Rect box = position.GetRectBounds();
    const auto solid = Decode(*this);
    return solid ? box.Hull(box.Translated(ToPoint(solid->direction * solid->depth))) : box;
}

}  // namespace ledgrove
