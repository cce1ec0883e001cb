// Building, flattening and measuring outlines.
#include "platform/graphics/geometry/outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graphics/geometry/poly_points.h"

namespace ledgrove {
namespace {

using std::numbers::pi;

/// Wang's bound on the segments that keep within the tolerance; even, so that the middle of a span is a point.
int CountSegments(const Cubic& curve, double tolerance) {
    // At most 128 segments a curve: past this bound the tolerance gives way, so a huge scale or a
    // tiny tolerance cannot make the point count explode.
    constexpr double kMostPairs = 64;
    // How far the control polygon is from evenly spaced points on a line. Both lengths are zero
    // for such a line, and the curve then gets the least count, two segments.
    const double bend = std::max(Length(curve.start - curve.control1 * 2 + curve.control2),
                                 Length(curve.control1 - curve.control2 * 2 + curve.end));
    // A bend of 12 at a tolerance of 0.25 gives the square root of 36, so 6 segments or 3 pairs.
    // Rounding up whole pairs is what makes the result even.
    const double pairs = std::ceil(std::sqrt(0.75 * bend / tolerance) / 2);
    // The comparison also sends a NaN, as from 0 / 0, to one pair, and the cap is applied before
    // the cast so that the value fits an int.
    return 2 * static_cast<int>(pairs >= 1 ? std::min(pairs, kMostPairs) : 1);
}

/// Of the points within half a `step` of `t`, the one that rounding to a pixel moves least off the curve.
PointF FindPointOnPixel(const Cubic& curve, double t, double step, const CXForm2D& toPixels) {
    // The chord across one step stands in for the tangent, in pixel space. Flatten passes inner
    // points only, so both parameters stay within 0 to 1.
    const PointF along = UnitVector(toPixels.TransformVector(curve.At(t + step / 2) - curve.At(t - step / 2)));
    // Only the part of the rounding shift that is square to the curve counts. Along (1, 0), a
    // point at (3.4, 5.1) rounds to (3, 5) and has an error of 0.1; the 0.4 along the curve is
    // free.
    const auto error = [&](PointF point) {
        const PointF exact = toPixels.Transform(point);
        return std::abs(Cross(along, ToPointF(ToPoint(exact)) - exact));
    };
    constexpr double kCloseEnough = 0.15;
    PointF best = curve.At(t);
    double least = error(best);
    // Small shifts come first, so an evenly spaced point is preferred when it is close enough. No
    // shift exceeds 0.4 of a step, so neighbours stay at least 0.2 of a step apart and keep their
    // order.
    for (const double shift : {-0.1, 0.1, -0.2, 0.2, -0.3, 0.3, -0.4, 0.4}) {
        if (least < kCloseEnough)
            break;
        const PointF candidate = curve.At(t + shift * step);
        if (const double off = error(candidate); off < least) {
            best = candidate;
            least = off;
        }
    }
    return best;
}

double DistanceToSegment(PointF point, PointF from, PointF to) {
    const PointF way = to - from;
    // A segment without length is tested first, as it would divide zero by zero. The clamp makes
    // an end the nearest point beyond it: from (0, 0) to (10, 0), the point (13, 4) has fraction
    // 1.3, cut to 1, and distance 5.
    const double fraction = way == PointF{} ? 0 : std::clamp(Dot(point - from, way) / Dot(way, way), 0.0, 1.0);
    return Length(point - Lerp(from, to, fraction));
}

}  // namespace

FlatFigure FlatFigure::Transformed(const CXForm2D& transform) const {
    FlatFigure moved = *this;
    for (PointF& point : moved.points)
        point = transform.Transform(point);
    return moved;
}

PointF Cubic::At(double t) const {
    const double u = 1 - t;
    return start * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) + end * (t * t * t);
}

Outline::Outline(const CPolyGeometry& geometry) {
    for (const CGeometry& figure : geometry)
        Add(figure, {});
}

void Outline::MoveTo(PointF point) {
    constexpr std::size_t kUsualSteps = 8;
    if (m_steps.empty())
        m_steps.reserve(kUsualSteps);
    // The point fills all three places, so the end of a move, line or curve can be read from the
    // last one whatever the verb.
    m_steps.push_back({Verb::Move, {point, point, point}});
}

void Outline::LineTo(PointF point) {
    m_steps.push_back({Verb::Line, {point, point, point}});
}

void Outline::CurveTo(PointF control1, PointF control2, PointF end) {
    m_steps.push_back({Verb::Curve, {control1, control2, end}});
}

void Outline::Close() {
    // The points of this step are placeholders. MapPoints maps them too, but Flatten and
    // ToGeometry do not read them.
    m_steps.push_back({Verb::Close, {}});
}

void Outline::ArcTo(const CXForm2D& circle, double start, double sweep) {
    constexpr double kSlack = 1e-9;  // a quarter turn is one span, whatever its rounding error
    // At least one span, so that a zero sweep does not divide by zero below. A sweep of -270
    // degrees makes three spans of -90.
    const int spans = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (pi / 2) - kSlack)));
    const double step = sweep / spans;
    // Distance of a control point from its end along the tangent, on a circle of radius 1: about
    // 0.5523 for a quarter turn. It takes the sign of the sweep, which turns the tangents round
    // for a counterclockwise arc.
    const double handle = 4.0 / 3 * std::tan(step / 4);
    for (int i = 0; i < spans; ++i) {
        // Angles are worked out from the index and not summed up, so each span starts exactly
        // where the one before ended.
        const PointF from = PointOnCircle(start + step * i);
        const PointF to = PointOnCircle(start + step * (i + 1));
        CurveTo(circle.Transform(from + Perpendicular(from) * handle),
                circle.Transform(to - Perpendicular(to) * handle), circle.Transform(to));
    }
}

void Outline::Add(const CGeometry& figure, const CXForm2D& transform) {
    const CPtsArray& points = figure.GetPoints();
    if (points.empty())
        return;
    const auto place = [&](Point point, Point offset = {}) {
        return transform.Transform(ToPointF(point) + ToPointF(offset));
    };
    MoveTo(place(points.front()));
    // A closed figure has one more span, from the last vertex back to the first. The early return
    // above keeps the subtraction from wrapping around.
    const std::size_t spans = figure.IsClosed() ? points.size() : points.size() - 1;
    for (std::size_t from = 0; from < spans; ++from) {
        const std::size_t to = (from + 1) % points.size();
        const Point leaving = figure.GetBezierControlPoint2(from);
        const Point arriving = figure.GetBezierControlPoint1(to);
        // A span is straight when neither of its ends has an offset. A straight span back to the
        // first vertex is left to Close, while a curved one must be written out because Close
        // carries no control points.
        if (leaving != Point{} || arriving != Point{})
            CurveTo(place(points[from], leaving), place(points[to], arriving), place(points[to]));
        else if (to != 0)
            LineTo(place(points[to]));
    }
    if (figure.IsClosed())
        Close();
}

void Outline::Add(const Outline& other) {
    m_steps.insert(m_steps.end(), other.m_steps.begin(), other.m_steps.end());
}

FlatFigures Outline::Flatten(double tolerance, const CXForm2D* toPixels) const {
    constexpr std::size_t kUsualPoints = 8;
    FlatFigures figures;
    for (const auto& [verb, points] : m_steps) {
        // A figure exists only once a move has been seen, so the steps must begin with one; back()
        // below relies on it.
        if (verb == Verb::Move)
            figures.emplace_back().points.reserve(kUsualPoints);
        FlatFigure& figure = figures.back();
        if (verb == Verb::Close) {
            figure.closed = true;
            // An explicit return to the start would leave a tiny extra segment beside the closing
            // one. The size check keeps a figure of one point from becoming empty.
            if (figure.points.size() > 1 && Length(figure.points.back() - figure.points.front()) < tolerance)
                figure.points.pop_back();
            continue;
        }
        if (verb == Verb::Curve) {
            // The previous end is the start of the curve. It is stored exactly even with
            // `toPixels`, which shifts inner points only.
            const Cubic curve{figure.points.back(), points[0], points[1], points[2]};
            const int segments = CountSegments(curve, tolerance);
            const double step = 1.0 / segments;
            for (int i = 1; i < segments; ++i)
                figure.points.push_back(toPixels ? FindPointOnPixel(curve, i * step, step, *toPixels)
                                                 : curve.At(i * step));
        }
        // Moves, lines and curves all add their end here. An end equal to the point before it is
        // skipped, so these steps create no segments without length.
        if (figure.points.empty() || figure.points.back() != points[2])
            figure.points.push_back(points[2]);
    }
    return figures;
}

CPolyGeometry Outline::ToGeometry() const {
    // Replays the steps on a device that records a path. Coordinates are rounded on the way, so
    // the result is only as fine as whole logical units.
    CDevice device;
    for (const auto& [verb, points] : m_steps) {
        switch (verb) {
        case Verb::Move:
            device.MoveTo(ToPoint(points[2]));
            break;
        case Verb::Line:
            device.LineTo(ToPoint(points[2]));
            break;
        case Verb::Curve:
            device.BezierTo(ToPoint(points[0]), ToPoint(points[1]), ToPoint(points[2]));
            break;
        case Verb::Close:
            device.CloseFigure();
            break;
        }
    }
    return device.GetPath().ToPolyGeometry();
}

ArcAngles ArcAngles::Between(const Rect& box, Point start, Point end) {
    const CXForm2D circle = CircleToBox(box);
    const auto direction = [&](Point point) {
        const PointF offset = ToPointF(point) - circle.Origin();
        // Multiplying by the other radius gives the same angle as dividing by its own, and a flat
        // box cannot divide by zero. With radii 100 and 50, the offset (100, 50) gives atan2(5000,
        // 5000), 45 degrees on the circle.
        return std::atan2(offset.y * circle.XAxis().x, offset.x * circle.YAxis().y);
    };
    const double sweep = direction(end) - direction(start);
    // The sweep ends up from -2 pi up to but not including 0. A difference of 90 degrees becomes
    // -270, and a difference of 0 becomes a full turn.
    return {direction(start), sweep < 0 ? sweep : sweep - 2 * pi};
}

CXForm2D CircleToBox(const Rect& box) {
    const Rect upright = box.Normalized();
    // Half the size, which is not negative once the box is normalized. Corners (0, 0) and (40, 20)
    // give radii and centre (20, 10), so (1, 0) on the circle lands at (40, 10).
    const PointF radii = (ToPointF(upright.BottomRight()) - ToPointF(upright.TopLeft())) * 0.5;
    return {{radii.x, 0}, {0, radii.y}, ToPointF(upright.TopLeft()) + radii};
}

PointF PointOnCircle(double radians) {
    return {std::cos(radians), std::sin(radians)};
}

void TransformFigures(FlatFigures& figures, const CXForm2D& transform) {
    for (FlatFigure& figure : figures) {
        for (PointF& point : figure.points)
            point = transform.Transform(point);
    }
}

std::optional<Rect> GetFigureBounds(std::span<const FlatFigure> figures) {
    std::optional<Rect> bounds;
    for (const FlatFigure& figure : figures) {
        for (const PointF point : figure.points) {
            const Rect spot = Rect::FromSize(ToPoint(point), {});
            // The first point starts the box, so the origin is not drawn into it.
            bounds = bounds.value_or(spot).Hull(spot);
        }
    }
    return bounds;
}

double GetSignedArea(const FlatFigure& figure) {
    double twice = 0;
    // Sums the cross products of successive points: the square (0, 0), (10, 0), (10, 10), (0, 10)
    // gives 0 + 100 + 100 + 0, an area of 100. An open figure lacks the closing term.
    ForEachSegment(figure, [&](PointF from, PointF to) { twice += Cross(from, to); });
    return twice / 2;
}

bool Encloses(const FlatFigure& figure, PointF point) {
    if (!figure.closed || figure.points.size() < 3)
        return false;
    bool inside = false;
    ForEachSegment(figure, [&](PointF from, PointF to) {
        // Counts the edges crossed to the right of the point. An end level with the point counts
        // as above it, so a ray through a vertex is not counted twice, and a horizontal edge fails
        // the first test before it can divide by zero.
        if ((from.y > point.y) != (to.y > point.y) && point.x < Lerp(from, to, (point.y - from.y) / (to.y - from.y)).x)
            inside = !inside;
    });
    return inside;
}

bool IsNearOutline(std::span<const FlatFigure> figures, PointF point, double tolerance) {
    bool found = false;
    for (const FlatFigure& figure : figures) {
        // The visit cannot stop early, so `found` merely skips the distance work once it is set. A
        // figure with a single point has no segments and is not found.
        ForEachSegment(
            figure, [&](PointF from, PointF to) { found = found || DistanceToSegment(point, from, to) <= tolerance; });
    }
    return found;
}

std::optional<std::int32_t> FindCrossing(std::span<const FlatFigure> figures, Axis fixed, double at, Extreme which) {
    std::optional<std::int32_t> best;
    const auto offer = [&](double crossing) {
        const std::int32_t value = RoundToCoordinate(crossing);
        if (!best || (which == Extreme::Least ? value < *best : value > *best))
            best = value;
    };
    // Bounds are rounded, so a ray along one may pass the vertex that made it by up to half a unit.
    constexpr double kGraze = 0.5001;
    // Swaps the coordinates when Y is fixed, so that below x is always the fixed coordinate and y
    // the one sought.
    const auto turned = [&](PointF point) { return fixed == Axis::X ? point : PointF{point.y, point.x}; };
    for (const FlatFigure& figure : figures) {
        ForEachSegment(figure, [&](PointF first, PointF second) {
            const PointF from = turned(first);
            const PointF to = turned(second);
            // The ends must lie on different sides, so the divisor is not zero. A segment along
            // the line itself gives no crossing here; its vertices are offered by the loop below.
            if ((from.x < at) != (to.x < at))
                offer(Lerp(from, to, (at - from.x) / (to.x - from.x)).y);
        });
        for (const PointF point : figure.points) {
            if (std::abs(turned(point).x - at) <= kGraze)
                offer(turned(point).y);
        }
    }
    return best;
}

void ClipFigure(FlatFigure& figure, PointF normal, double distance) {
    const auto excess = [&](PointF point) { return Dot(point, normal) - distance; };
    // This also returns for a figure without points, which front() and back() below depend on.
    if (std::ranges::none_of(figure.points, [&](PointF point) { return excess(point) > 0; }))
        return;
    std::vector<PointF> kept;
    kept.reserve(figure.points.size() + 2);
    // Measured from the point that is kept, a crossing does not lose the precision of one that lies far out.
    const auto crossing = [](PointF in, double inExcess, PointF out, double outExcess) {
        // The kept point has an excess of at most 0 and the other one more than 0, so the divisor
        // is not zero. Excesses of -3 and 1 put the crossing at 0.75 of the way.
        return Lerp(in, out, inExcess / (inExcess - outExcess));
    };
    // A closed figure begins with its closing segment. An open one begins with its first point
    // compared to itself, which cannot yield a crossing.
    PointF from = figure.closed ? figure.points.back() : figure.points.front();
    double fromExcess = excess(from);
    for (const PointF to : figure.points) {
        const double toExcess = excess(to);
        if ((fromExcess > 0) != (toExcess > 0)) {
            // The crossing goes in before `to`, which keeps the points in the order of the
            // outline.
            kept.push_back(toExcess > 0 ? crossing(from, fromExcess, to, toExcess)
                                        : crossing(to, toExcess, from, fromExcess));
        }
        if (toExcess <= 0)
            kept.push_back(to);
        from = to;
        fromExcess = toExcess;
    }
    // Empty when the whole figure lay beyond the border, so callers must allow for a figure
    // without points.
    figure.points = std::move(kept);
}

bool IsCorner(PointF before, PointF at, PointF after) {
    constexpr double kCosineOfLeastTurn = 0.82;  // 35 degrees
    // The dot product is the cosine of the turn: 1 straight on, 0 at a right angle. A smaller
    // value therefore means a sharper turn.
    return Dot(UnitVector(at - before), UnitVector(after - at)) < kCosineOfLeastTurn;
}

void TrimEnd(std::vector<PointF>& polyline, double length) {
    // Trimming 6 from (0, 0), (10, 0), (14, 0) drops the last point, which uses up 4, then moves
    // (10, 0) back by 2 to (8, 0). The negative rest ends the loop. GetTrimmedEnd must follow the
    // same steps.
    while (polyline.size() > 1 && length > 0) {
        const PointF before = polyline[polyline.size() - 2];
        const double segment = Length(polyline.back() - before);
        if (segment > length)
            polyline.back() = Lerp(polyline.back(), before, length / segment);
        else
            polyline.pop_back();
        length -= segment;
    }
}

}  // namespace ledgrove
