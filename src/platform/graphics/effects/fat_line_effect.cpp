// Outlines a band along a path.
#include "platform/graphics/effects/fat_line_effect.h"

#include <algorithm>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/outline.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// Half the width of the band along a hairline, and what each unit of the pen adds to that.
constexpr double kLeastHalfWidth = 45;
constexpr double kHalfWidthPerPenUnit = 1.25;

// In half widths.
constexpr double kPointLength = 2.8;
constexpr double kPointHalfWidth = 2.2;
constexpr double kLongestMitre = 2.5;

/// Adds the edge that runs `distance` to the right of the figure.
void AddEdge(CPtsArray& outline, const FlatFigure& figure, double distance) {
    const std::size_t count = figure.points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const PointF at = figure.At(i);
        PointF arriving = Perpendicular(UnitVector(at - figure.At(i + count - 1)));
        PointF leaving = Perpendicular(UnitVector(figure.At(i + 1) - at));
        if (!figure.closed && i == 0)
            arriving = leaving;
        if (!figure.closed && i + 1 == count)
            leaving = arriving;

        const double alignment = 1 + Dot(arriving, leaving);
        if (alignment * kLongestMitre * kLongestMitre >= 2) {
            outline.push_back(ToPoint(at + (arriving + leaving) * (distance / alignment)));
        } else {
            outline.push_back(ToPoint(at + arriving * distance));
            outline.push_back(ToPoint(at + leaving * distance));
        }
    }
}

/// Shortens the figure by a broad point at its end, and answers the point's three corners, from the right one on.
CPtsArray CutPoint(FlatFigure& figure, double halfWidth) {
    // Some of the last straight run must remain, to give the band its direction there.
    constexpr double kLargestShare = 0.45;
    const PointF tip = figure.points.back();
    TrimEnd(figure.points, kLargestShare * GetLastRunLength(figure.points, kPointLength * halfWidth / kLargestShare));
    const PointF base = figure.points.back();
    const PointF across = Perpendicular(UnitVector(tip - base)) * (kPointHalfWidth * halfWidth);
    return {ToPoint(base + across), ToPoint(tip), ToPoint(base - across)};
}

void Reverse(FlatFigure& figure) {
    std::ranges::reverse(figure.points);
}

/// Out along the right edge, around the end, back along the other edge, and around the start.
CGeometry OutlineOpenFigure(FlatFigure figure, const CLineBundle& line, double halfWidth) {
    const CPtsArray end = line.dest.style != kNoArrow ? CutPoint(figure, halfWidth) : CPtsArray{};
    Reverse(figure);
    const CPtsArray start = line.source.style != kNoArrow ? CutPoint(figure, halfWidth) : CPtsArray{};
    CPtsArray outline;
    for (const CPtsArray* point : {&end, &start}) {
        Reverse(figure);
        AddEdge(outline, figure, halfWidth);
        outline.insert(outline.end(), point->begin(), point->end());
    }
    return CGeometry{outline, true};
}

}  // namespace

Ref<CSymbol> CFatLineEffect::Apply(const CSymbol& path) {
    const CLineBundle line = LineBundleFromAttrSet(path.GetAttributes());
    const double halfWidth = kLeastHalfWidth + kHalfWidthPerPenUnit * std::max(line.width, 0);
    CPolyGeometry band;
    for (const FlatFigure& figure : path.GetOutline({}).Flatten()) {
        if (figure.points.size() < 2)
            continue;
        if (!figure.closed) {
            band.Add(OutlineOpenFigure(figure, line, halfWidth));
            continue;
        }
        for (const double distance : {halfWidth, -halfWidth}) {
            CPtsArray ring;
            AddEdge(ring, figure, distance);
            band.Add(CGeometry{ring, true});
        }
    }
    Ref<CSymbol> symbol = CreatePolyShape(std::move(band));
    symbol->SetAttributes(path.GetAttributes());
    return symbol;
}

}  // namespace ledgrove
