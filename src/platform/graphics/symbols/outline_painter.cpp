// Solid, patterned and graded fills, dashes of any width, and lines that stop short for their arrowheads.
#include "platform/graphics/symbols/outline_painter.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/effects/arrow.h"

namespace ledgrove {
namespace {

/// Polygons in device coordinates, filled together by the even-odd rule.
using Area = std::vector<PointsF>;

// Paints an outline through GDI and measures the room that it takes with its line. PaintOutline
// flattens the closed figures to device coordinates and fills them together as one area, so that
// inner figures leave holes, and then strokes their edges; open figures are only stroked. Dashes
// and gradients are built here from plain polylines and polygons. Arrowheads and the shortening of
// lines are worked out on the page, before the mapping to the device. MeasureOutline flattens for
// arrowheads in the same way, so its bounds follow what is painted.
constexpr double kFlatnessInPixels = 0.2;

void AppendRounded(std::vector<POINT>& target, const PointsF& points) {
    for (const PointF point : points)
        target.push_back(ToWin32(ToPoint(point)));
}

void DrawArea(HDC dc, const Area& area, HBRUSH brush, HGDIOBJ pen = ::GetStockObject(NULL_PEN)) {
    std::vector<POINT> points;
    std::vector<int> counts;
    for (const PointsF& polygon : area) {
        // Clipping can leave a polygon empty, and PolyPolygon fails as a whole when one of its
        // polygons has fewer than two points.
        if (polygon.size() < 2)
            continue;
        AppendRounded(points, polygon);
        counts.push_back(static_cast<int>(polygon.size()));
    }
    if (counts.empty())
        return;
    const ScopedSelect selectedBrush{dc, brush};
    const ScopedSelect selectedPen{dc, pen};
    if (counts.size() == 1) {
        ::Polygon(dc, points.data(), counts.front());
    } else {
        ::PolyPolygon(dc, points.data(), counts.data(), static_cast<int>(counts.size()));
    }
}

void DrawPolyline(HDC dc, const PointsF& line) {
    std::vector<POINT> points;
    AppendRounded(points, line);
    ::Polyline(dc, points.data(), static_cast<int>(points.size()));
}

// --- Gradients: ever smaller convex zones, each cut out of the area and painted over the last ---

/// Keeps what lies at most `reach` from `center` in the direction `normal`.
void ClipToHalfPlane(Area& area, PointF center, PointF normal, double reach) {
    // Walks round each polygon and keeps the corners within reach, adding a point wherever a side
    // crosses the limit. The area is changed in place.
    for (PointsF& polygon : area) {
        PointsF kept;
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF from = polygon[i];
            const PointF to = polygon[(i + 1) % polygon.size()];
            const double fromExcess = Dot(from - center, normal) - reach;
            const double toExcess = Dot(to - center, normal) - reach;
            if (fromExcess <= 0)
                kept.push_back(from);
            // The two excesses lie on different sides of the limit, so the divisor is not zero: -2
            // and 6 put the new point at a quarter of the side.
            if ((fromExcess <= 0) != (toExcess <= 0))
                kept.push_back(Lerp(from, to, fromExcess / (fromExcess - toExcess)));
        }
        polygon = std::move(kept);
    }
}

/// The least and greatest distance of the area from `center` along a direction.
std::pair<double, double> Spread(const Area& area, PointF center, PointF direction) {
    // The inverted start lets the first point set both ends. An area without points would return
    // it unchanged, so callers pass one that has some.
    std::pair<double, double> spread{HUGE_VAL, -HUGE_VAL};
    for (const PointsF& polygon : area) {
        for (const PointF point : polygon) {
            spread = {std::min(spread.first, Dot(point - center, direction)),
                      std::max(spread.second, Dot(point - center, direction))};
        }
    }
    return spread;
}

/// The zone in which a gradient has not yet reached its second colour, as the sides of a convex figure.
struct GradientZone {
    struct Edge {
        PointF normal;
        // The distance from the centre at full size; FillGradient scales it down band by band.
        double reach;
    };
    PointF center;
    std::vector<Edge> edges;
};

GradientZone FindZone(const Area& area, const GRADIENTDATA& gradient) {
    // Finds the place at a percentage of the area's extent along a direction: from 100 to 300, 25
    // percent is 150. The result is a vector along that direction, so two of them at right angles
    // add up to a point.
    const auto place = [&](PointF direction, int percent) {
        const auto [least, greatest] = Spread(area, {}, direction);
        return direction * std::lerp(least, greatest, percent / 100.0);
    };
    const PointF across = CPosition2D::Direction(gradient.kind == GradientKind::Radial ? 0 : -gradient.angle);
    const PointF down = Perpendicular(across);
    const bool linear = gradient.kind == GradientKind::Linear;
    // A linear gradient needs a position along `down` alone, because its zone is not cut across.
    GradientZone zone{linear ? place(down, gradient.yPercent)
                             : place({1, 0}, gradient.xPercent) + place({0, 1}, gradient.yPercent)};

    if (gradient.kind == GradientKind::Radial) {
        // The circle is approximated by a polygon whose sides touch it.
        constexpr int kSides = 48;
        double radius = 0;
        for (int side = 0; side < kSides; ++side) {
            zone.edges.push_back({CPosition2D::Direction(side * kFullTurn / kSides)});
            radius = std::max(radius, Spread(area, zone.center, zone.edges.back().normal).second);
        }
        // The radius is the greatest extent in all the directions, so it is known only after the
        // first loop.
        for (auto& edge : zone.edges)
            edge.reach = radius;
        return zone;
    }
    for (const PointF normal : {down, down * -1, across, across * -1}) {
        // The side on which the centre lies never moves, so it need not cut.
        if (const double reach = Spread(area, zone.center, normal).second; reach > 1e-6)
            zone.edges.push_back({normal, reach});
        // A linear gradient stops after `down` and its opposite, which leaves a strip without
        // ends.
        if (linear && normal != down)
            break;
    }
    return zone;
}

// The area is taken by value because it is cut smaller with each band.
void FillGradient(CDrawInfo& info, Area area, const CFillBundle& fill) {
    constexpr double kMaxBands = 96;
    const COLORREF first = info.ResolveColor(fill.color);
    const COLORREF second = info.ResolveColor(fill.secondColor);
    const GradientZone zone = FindZone(area, fill.gradient);
    double longest = 0;
    for (const auto& edge : zone.edges)
        longest = std::max(longest, edge.reach);
    // About one band for each pixel of the longest reach. The minimum of two keeps bands - 1 from
    // being zero in the blend.
    const int bands = static_cast<int>(std::clamp(longest / info.GetPixelSize(), 2.0, kMaxBands));

    // Runs from the outermost band, in the second colour, to the innermost, in the first. With
    // four bands the shares are 1, 2/3, 1/3 and 0, and the zone shrinks to 3/4, 1/2 and 1/4 of its
    // reach in between. Each zone lies within the last, so cutting the area that is already cut is
    // enough.
    for (int band = bands; band > 0; --band) {
        const GdiBrush brush{BlendColors(first, second, (band - 1.0) / (bands - 1))};
        DrawArea(info.GetDC(), area, brush);
        for (const auto& edge : zone.edges)
            ClipToHalfPlane(area, zone.center, edge.normal, edge.reach * (band - 1) / bands);
    }
}

void FillArea(CDrawInfo& info, const Area& area, const CFillBundle& fill) {
    const HDC dc = info.GetDC();
    const COLORREF color = info.ResolveColor(fill.color);
    switch (fill.kind) {
    case FillKind::None:
        break;
    case FillKind::Hatch: {
        // The pattern number is held to the range of hatch styles that GDI knows.
        const GdiBrush hatch{::CreateHatchBrush(std::clamp(fill.pattern, HS_HORIZONTAL, HS_DIAGCROSS), color)};
        // In opaque mode the gaps between the hatch lines take the background colour, which here
        // is the second colour.
        const ScopedBkMode opaque{dc, OPAQUE};
        const ScopedBkColor background{dc, info.ResolveColor(fill.secondColor)};
        DrawArea(dc, area, hatch);
        break;
    }
    case FillKind::Pattern:
        DrawArea(dc, area, info.GetPatternBrush(fill.pattern, color, info.ResolveColor(fill.secondColor)));
        break;
    case FillKind::Gradient:
        FillGradient(info, area, fill);
        break;
    default:
        DrawArea(dc, area, info.GetBrush(color));
    }
}

// --- Lines ---

/// Lengths drawn and left out in turn, in widths of the pen. The pen's round ends add a width to each dash.
std::span<const double> DashesOf(LineStyle style) {
    // Each list has an even number of entries, and must: DrawDashed tells dashes from gaps by the
    // parity of a counter that runs on through the repeats. The arrays are static because the span
    // returned only points to them.
    static constexpr double kDash[] = {4, 3};
    static constexpr double kDot[] = {0.5, 2};
    static constexpr double kDashDot[] = {4, 2.5, 0.5, 2.5};
    static constexpr double kDashDotDot[] = {4, 2.5, 0.5, 2.5, 0.5, 2.5};
    switch (style) {
    case LineStyle::Dash:
        return kDash;
    case LineStyle::Dot:
        return kDot;
    case LineStyle::DashDot:
        return kDashDot;
    case LineStyle::DashDotDot:
        return kDashDotDot;
    default:
        // An empty list stands for an unbroken line.
        return {};
    }
}

void DrawDashed(HDC dc, const PointsF& line, std::span<const double> dashes, double unit) {
    constexpr double kMaxUnitsPerSegment = 20'000;
    std::size_t dash = 0;
    // What remains of the current dash or gap carries over from segment to segment, so the pattern
    // runs on round corners. With a unit of 2 and {4, 3}, a segment of 20 is drawn from 0 to 8 and
    // from 14 to 20, and 2 of that dash are left for the next segment.
    double left = dashes.front() * unit;
    PointsF run{line.front()};
    for (std::size_t i = 1; i < line.size(); ++i) {
        PointF from = line[i - 1];
        double length = Length(line[i] - from);
        // Nobody can see the dashes of a segment that long, and a damaged file must not make us draw them.
        while (length > left && length < kMaxUnitsPerSegment * unit) {
            from = Lerp(from, line[i], left / length);
            length -= left;
            run.push_back(from);
            if (dash % 2 == 0)
                DrawPolyline(dc, run);
            run = {from};
            left = dashes[++dash % dashes.size()] * unit;
        }
        // A segment that was too long to divide can exceed what is left, and the remainder must
        // not go below zero.
        left = std::max(0.0, left - length);
        run.push_back(line[i]);
    }
    // The last dash usually ends with the line rather than at its full length, so it is still to
    // be drawn.
    if (dash % 2 == 0)
        DrawPolyline(dc, run);
}

HPEN PenOf(CDrawInfo& info, const CLineBundle& line) {
    return info.GetPen(info.ResolveColor(line.color), info.Scale(std::max(line.width, 0)));
}

void Stroke(CDrawInfo& info, const PointsF& devicePoints, const CLineBundle& line) {
    constexpr double kSmallestDashUnitInPixels = 2;
    if (devicePoints.size() < 2)
        return;
    const ScopedSelect pen{info.GetDC(), PenOf(info, line)};
    if (const auto dashes = DashesOf(line.style); dashes.empty()) {
        DrawPolyline(info.GetDC(), devicePoints);
    } else {
        const double width = info.Scale(std::max(line.width, CDrawInfo::PointSizetoLP(1)));
        // The unit is the largest of the line's width, one point and two pixels, so that thin
        // lines still show separate dashes.
        DrawDashed(info.GetDC(), devicePoints, dashes,
                   std::max(width, kSmallestDashUnitInPixels * info.GetPixelSize()));
    }
}

/// Takes a length off the end of a polyline.
void Shorten(PointsF& line, double length) {
    while (length > 0 && line.size() > 1) {
        const PointF before = line[line.size() - 2];
        const double segment = Length(line.back() - before);
        // With segments of 10 and 4, taking off 6 drops the last one and shortens the other to 8.
        // A length beyond the whole line leaves one point, for which Stroke draws nothing.
        if (segment > length) {
            line.back() = Lerp(line.back(), before, length / segment);
            return;
        }
        length -= segment;
        line.pop_back();
    }
}

bool HasArrowheads(const CLineBundle& line) {
    return line.source.style != kNoArrow || line.dest.style != kNoArrow;
}

void StrokeWithArrowheads(CDrawInfo& info, const Outline::Figure& figure, const CLineBundle& line) {
    Outline::Figure shaft{figure.Flatten()};
    // Both arrows are made from the full line, before the shortening moves its ends.
    const CArrow source{line, ArrowEnd::Source, shaft.points};
    const CArrow dest{line, ArrowEnd::Dest, shaft.points};
    Shorten(shaft.points, dest.GetSetback());
    // Shorten works on the end of the line, so the line is turned round for its start and then
    // turned back.
    std::ranges::reverse(shaft.points);
    Shorten(shaft.points, source.GetSetback());
    std::ranges::reverse(shaft.points);
    // The shaft is already a polyline, so this Flatten only maps it to the device.
    Stroke(info, shaft.Flatten(info.GetMapping()), line);
    // The heads come after the shaft, so they lie over its ends.
    source.Draw(info);
    dest.Draw(info);
}

}  // namespace

void PaintOutline(CDrawInfo& info, const Outline& outline, const CFillBundle& fill, const CLineBundle& line) {
    const auto toDevice = [&](const Outline::Figure& figure) {
        // The curve is mapped first, so the tolerance is a fraction of a pixel at whatever zoom.
        // Straight figures do not use it.
        return figure.Flatten(info.GetMapping(), figure.curved ? kFlatnessInPixels * info.GetPixelSize() : 1);
    };
    Area area;
    for (const auto& figure : outline.GetFigures()) {
        if (figure.closed)
            area.push_back(toDevice(figure));
    }
    // GDI can fill and outline in one call when both are solid. Other combinations fill first and
    // then stroke the edges over the fill.
    if (fill.kind == FillKind::Solid && line.IsVisible() && line.style == LineStyle::Solid) {
        const HPEN pen = PenOf(info, line);
        DrawArea(info.GetDC(), area, info.GetBrush(info.ResolveColor(fill.color)), pen);
    } else if (!area.empty()) {
        FillArea(info, area, fill);
        for (PointsF& polygon : area) {
            // Polyline does not return to the start by itself, so the first point is repeated,
            // after the fill, which does not need it. Outline::Add has dropped empty figures, so
            // front() exists.
            polygon.push_back(polygon.front());
            if (line.IsVisible())
                Stroke(info, polygon, line);
        }
    }
    for (const auto& figure : outline.GetFigures()) {
        if (figure.closed || !line.IsVisible())
            continue;
        HasArrowheads(line) ? StrokeWithArrowheads(info, figure, line) : Stroke(info, toDevice(figure), line);
    }
}

std::optional<Rect> MeasureOutline(const Outline& outline, const CLineBundle& line) {
    std::optional<Rect> bounds = outline.GetBounds();
    if (!bounds || !line.IsVisible())
        return bounds;
    // Half the width reaches out on either side, rounded up: a width of 5 adds 3. Zero and
    // negative widths add nothing.
    bounds = bounds->Inflated(line.width > 0 ? line.width - line.width / 2 : 0);
    for (const auto& figure : outline.GetFigures()) {
        if (figure.closed || !HasArrowheads(line))
            continue;
        // Flattened with the same defaults as in StrokeWithArrowheads, so that the heads are
        // measured where they are drawn.
        const PointsF points = figure.Flatten();
        for (const ArrowEnd end : {ArrowEnd::Source, ArrowEnd::Dest})
            bounds = bounds->Hull(CArrow{line, end, points}.GetBoundingBox());
    }
    return bounds;
}

}  // namespace ledgrove
