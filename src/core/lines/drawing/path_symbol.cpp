// The symbol that shows a line's path: with its corners, hops and arrowheads, or as a fat band.
#include "core/lines/drawing/path_symbol.h"

#include <algorithm>

#include "core/lines/crossovers/hop_path.h"
#include "core/lines/line.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// The corner radius of a fat line in hundredths of an inch, by its pen width in points.
constexpr std::array kFatCornerRadii{20, 30, 40, 45, 55, 65};

int GetCornerRadius(const CLine& line) {
    const CLineExtra& format = line.GetFormat();
    if (format.cornerRadius <= 0 || line.GetRoutingStyle() == RoutingStyle::LightningBolt)
        return 0;
    if (!format.fatLineOn)
        return format.cornerRadius;
    const int points = std::clamp<int>(CDrawInfo::LPtoPointSize(format.pen.width), 0, kFatCornerRadii.size() - 1);
    return kFatCornerRadii[points] * kUnitsPerInch / 100;
}

/// Starts a new figure at each of the corners that the path passes.
CPolyPoints CutAtCorners(const CPolyPoints& path, Path corners) {
    CPolyPoints cut;
    int curvePoints = 0;
    for (std::size_t i = 0; i < path.points.size(); ++i) {
        cut.Add(path.points[i], path.types[i]);
        curvePoints = path.types[i] == kPathBezier ? curvePoints + 1 : 0;
        const auto corner = std::ranges::find(corners, path.points[i]);
        if (corner != corners.end() && path.types[i] != kPathMove && curvePoints % kPointsPerSpan == 0) {
            cut.Add(*corner, kPathMove);
            corners = {corner + 1, corners.end()};
        }
    }
    return cut;
}

CPolyPoints MakeStraightPath(Path points, std::optional<int> hiddenSegment) {
    CPolyPoints path;
    for (int i = 0; i < std::ssize(points); ++i)
        path.Add(points[i], i == 0 || i == hiddenSegment ? kPathMove : kPathLine);
    return path;
}

/// The corners at which a segment ends in an arrowhead.
Path GetArrowCorners(const CLine& line) {
    const bool hasThem = line.GetFormat().segmentArrows && !line.IsFatLine() && !line.IsOffPageMarked() &&
                         !IsCurved(line.GetRoutingStyle());
    return hasThem ? Path{line.GetPoints()}.subspan(1, line.GetPoints().size() - 2) : Path{};
}

CPolyGeometry BuildFigures(const CLine& line) {
    const CPtsArray& points = line.GetPoints();
    if (const std::optional<int> hidden = line.GetOffPageBreak())
        return MakeStraightPath(points, hidden).ToPolyGeometry();
    if (std::ranges::any_of(line.GetCrossings(), [&](const CCrossover& at) { return ShowsCrossing(line, at); }))
        return CutAtCorners(BuildHopPath(line), GetArrowCorners(line)).ToPolyGeometry();
    if (IsCurved(line.GetRoutingStyle()))
        return CPolyGeometry{points.size() % kPointsPerSpan == 1 ? CGeometry::FromBezier(points)
                                                                 : CGeometry{line.GetPolyline()}};

    const int radius = GetCornerRadius(line);
    if (radius == 0 && !GetArrowCorners(line).empty())
        return CutAtCorners(MakeStraightPath(points, {}), GetArrowCorners(line)).ToPolyGeometry();
    CGeometry figure{points};
    if (radius > 0)
        figure.Round(radius);
    return CPolyGeometry{std::move(figure)};
}

Ref<CSymbol> MakePiece(CGeometry figure, const CLineBundle& pen, const CLineExtra& format) {
    CAttributeSet attributes;
    AttrSetFromLineBundle(attributes, pen);
    Ref<CSymbol> piece = CreatePolyShape(CPolyGeometry{std::move(figure)});
    piece->SetAttributes(attributes);
    if (!format.fatLineOn)
        return piece;

    // The line's width has gone into the band's; the border has a pen of its own.
    Ref<CSymbol> band = CFatLineEffect::Apply(*piece);
    AttrSetFromFillBundle(attributes, format.fill);
    attributes.SetAttribute(Attribute::LineWidth, format.fatLine.stemWidth);
    attributes.SetAttribute(Attribute::LineStyle, LineStyle::Solid);
    if (band)
        band->SetAttributes(attributes);
    return band;
}

}  // namespace

Ref<CSymbol> BuildPathSymbol(const CLine& line) {
    if (line.IsEmpty() || (line.GetPoints().size() == 2 && line.GetFirstPoint() == line.GetLastPoint()))
        return nullptr;

    // A gap, a hidden segment or arrowheads on every segment part the line. Each piece gets its own arrowheads.
    CPolyGeometry figures = BuildFigures(line);
    const Path corners = GetArrowCorners(line);
    CSymbolArray pieces;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        CLineBundle pen = line.GetFormat().pen;
        const Point last = figures[i].GetPoint(figures[i].GetPointCount() - 1);
        if (i > 0)
            pen.source.style = kNoArrow;
        if (i + 1 < figures.size() && std::ranges::find(corners, last) == corners.end())
            pen.dest.style = kNoArrow;
        if (Ref<CSymbol> piece = MakePiece(std::move(figures[i]), pen, line.GetFormat()))
            pieces.push_back(std::move(piece));
    }
    if (pieces.empty())
        return nullptr;
    return pieces.size() == 1 ? pieces.front() : CreateGroup(pieces);
}

}  // namespace ledgrove
