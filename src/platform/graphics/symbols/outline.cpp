// Flattening, measuring and hit-testing outlines.
#include "platform/graphics/symbols/outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ledgrove {
namespace {

// Holds figures as exact page coordinates and answers questions about them by reducing curves to
// short chords. Add maps the points once, through the warp if there is one, and drops empty
// figures, which the other methods rely on. Bounds, hit tests and painting work on the result of
// Flatten, while ToGeometry keeps the curves and rounds their points.
constexpr double kMaxSegmentsPerSpan = 64;

void AppendFlatSpan(PointsF& points, PointF control1, PointF control2, PointF end, double tolerance) {
    // The points must already end in the start of the span. It is copied, because push_back may
    // move the storage.
    const PointF start = points.back();
    // The error of n chords is at most 3/4 of the largest second difference over n squared.
    const double bend = std::max(Length(start - control1 * 2 + control2), Length(control1 - control2 * 2 + end));
    // This solves the bound for n: a bend of 100 at a tolerance of 1 gives the root of 75, rounded
    // up to 9 chords. An evenly spaced straight span has a bend of 0 and gets one.
    const double needed = std::ceil(std::sqrt(0.75 * bend / tolerance));
    // The cap comes before the cast, so a huge value cannot overflow the int.
    const int segments = needed > 1 ? static_cast<int>(std::min(needed, kMaxSegmentsPerSpan)) : 1;
    for (int i = 1; i < segments; ++i) {
        const double t = static_cast<double>(i) / segments;
        const PointF middle = Lerp(control1, control2, t);
        points.push_back(Lerp(Lerp(Lerp(start, control1, t), middle, t), Lerp(middle, Lerp(control2, end, t), t), t));
    }
    points.push_back(end);
}

double DistanceToSegment(PointF point, PointF from, PointF to) {
    const PointF along = to - from;
    const double squared = Dot(along, along);
    // Beyond an end, the distance is to that end: for (5,3) and the segment (0,0)-(4,0) the share
    // 1.25 becomes 1, which measures to (4,0). A closed figure of one point yields a segment
    // without length.
    return Length(point -
                  (squared > 0 ? Lerp(from, to, std::clamp(Dot(point - from, along) / squared, 0.0, 1.0)) : from));
}

}  // namespace

PointF SymbolMapping::Map(PointF point) const {
    // Without a warp, `outer` is ignored, just as in GetAffine.
    return warp ? outer.Transform(warp->Warp(inner.Transform(point))) : inner.Transform(point);
}

PointsF Outline::Figure::Flatten(const CXForm2D& transform, double tolerance) const {
    PointsF placed = points;
    // Transforming first makes the tolerance count in the units of the target.
    for (PointF& point : placed)
        point = transform.Transform(point);
    if (!curved)
        return placed;
    PointsF flat{placed.front()};
    // Seven points make two spans, at i = 1 and 4. Points that do not complete a span are left
    // out.
    for (std::size_t i = 1; i + 2 < placed.size(); i += 3)
        AppendFlatSpan(flat, placed[i], placed[i + 1], placed[i + 2], tolerance);
    return flat;
}

void Outline::Add(Figure figure, const SymbolMapping& mapping) {
    if (figure.points.empty())
        return;
    for (PointF& point : figure.points)
        point = mapping.Map(point);
    m_figures.push_back(std::move(figure));
}

std::optional<Rect> Outline::GetBounds() const {
    constexpr double kExactToAUnit = 0.25;
    std::optional<Rect> bounds;
    const auto include = [&](const PointsF& points) {
        for (const PointF exact : points) {
            const Point p = ToPoint(exact);
            const Rect dot{p.x, p.y, p.x, p.y};
            bounds = bounds ? bounds->Hull(dot) : dot;
        }
    };
    // Control points can lie well outside the curve, so the bounds are taken from the flattened
    // one.
    for (const Figure& figure : m_figures)
        figure.curved ? include(figure.Flatten({}, kExactToAUnit)) : include(figure.points);
    return bounds;
}

CPolyGeometry Outline::ToGeometry() const {
    CPolyGeometry geometry;
    for (const Figure& figure : m_figures) {
        CPtsArray points(figure.points.size());
        std::ranges::transform(figure.points, points.begin(), ToPoint);
        geometry.Add(figure.curved ? CGeometry::FromBezier(points, figure.closed) : CGeometry{points, figure.closed});
    }
    return geometry;
}

bool Outline::Encloses(PointF point) const {
    bool inside = false;
    const auto countCrossing = [&](PointF from, PointF to) {
        // A ray to the right is followed. Comparing both ends with > counts a shared corner once
        // and skips level sides, which would divide by zero.
        if ((from.y > point.y) != (to.y > point.y) && Lerp(from, to, (point.y - from.y) / (to.y - from.y)).x > point.x)
            inside = !inside;
    };
    ForEachSegment(countCrossing, true);
    return inside;
}

bool Outline::IsNear(PointF point, double tolerance) const {
    bool isNear = false;
    ForEachSegment([&](PointF from, PointF to) { isNear = isNear || DistanceToSegment(point, from, to) <= tolerance; });
    return isNear;
}

void AppendUnitArc(PointsF& bezier, double start, double sweep) {
    constexpr double kSlack = 1e-9;
    const auto at = [](double angle) { return PointF{std::cos(angle), std::sin(angle)}; };
    // A span covers at most a quarter turn: 200 degrees need three. The slack keeps rounding from
    // making five spans of a full turn.
    const int spans = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - kSlack)));
    const double step = sweep / spans;
    // This is the usual handle length for a circular arc, about 0.552 for a quarter turn. It takes
    // the sign of the sweep, so the handles also fit an arc that runs backwards.
    const double handle = 4.0 / 3 * std::tan(step / 4);
    if (bezier.empty())
        bezier.push_back(at(start));
    for (int i = 0; i < spans; ++i) {
        const PointF from = at(start + i * step);
        const PointF to = at(start + (i + 1) * step);
        bezier.insert(bezier.end(), {from + Perpendicular(from) * handle, to - Perpendicular(to) * handle, to});
    }
}

}  // namespace ledgrove
