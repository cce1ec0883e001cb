// Figures in real coordinates: what symbols trace, and what is measured, hit and painted.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <span>
#include <vector>

#include "platform/graphics/geometry/geometry.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

/// A polyline, or a polygon whose last point leads back to its first.
struct FlatFigure {
    std::vector<PointF> points;
    bool closed = false;

    std::size_t GetSegmentCount() const { return points.size() < 2 ? 0 : points.size() - (closed ? 0 : 1); }
    /// The index wraps around.
    PointF At(std::size_t index) const { return points[index % points.size()]; }
    FlatFigure Transformed(const CXForm2D& transform) const;
};
using FlatFigures = std::vector<FlatFigure>;

struct Cubic {
    PointF start, control1, control2, end;

    PointF At(double t) const;
};

class Outline {
public:
    /// How far, in logical units, a flattened curve may stray when it is measured or hit.
    static constexpr double kFineTolerance = 0.25;

    Outline() = default;
    explicit Outline(const CGeometry& figure) { Add(figure, {}); }
    explicit Outline(const CPolyGeometry& geometry);

    /// Starts a figure, which the following steps go on with.
    void MoveTo(PointF point);
    void LineTo(PointF point);
    void CurveTo(PointF control1, PointF control2, PointF end);
    /// From the point at `start` radians on the unit circle as `circle` places it, which must be the current point.
    void ArcTo(const CXForm2D& circle, double start, double sweep);
    void Close();
    void Add(const CGeometry& figure, const CXForm2D& transform);
    void Add(const Outline& other);

    /// Moves every point, control points included.
    template <class Map>
    void MapPoints(const Map& map) {
        for (Step& step : m_steps) {
            for (PointF& point : step.points)
                point = map(point);
        }
    }

    /// Curves become segments that stay within `tolerance` of them. With `toPixels`, their ends are put where the curve
    /// passes close to a pixel, so that rounding them does not make it lumpy.
    FlatFigures Flatten(double tolerance = kFineTolerance, const CXForm2D* toPixels = nullptr) const;
    CPolyGeometry ToGeometry() const;

private:
    enum class Verb { Move, Line, Curve, Close };
    struct Step {
        Verb verb;
        std::array<PointF, 3> points;  // two control points, then the end
    };

    std::vector<Step> m_steps;
};

/// The directions, as clockwise radians on the unit circle, of an arc of the ellipse in a box.
struct ArcAngles {
    double start;
    double sweep;

    /// Counterclockwise from the ray through one point to the ray through the other; all the way when they are one.
    static ArcAngles Between(const Rect& box, Point start, Point end);
};

/// Takes the unit circle to the ellipse in `box`.
CXForm2D CircleToBox(const Rect& box);
PointF PointOnCircle(double radians);

/// Calls `visit(from, to)` for each segment, the closing one included.
template <class Visit>
void ForEachSegment(const FlatFigure& figure, const Visit& visit) {
    for (std::size_t i = 0; i < figure.GetSegmentCount(); ++i)
        visit(figure.At(i), figure.At(i + 1));
}

void TransformFigures(FlatFigures& figures, const CXForm2D& transform);
/// Nothing without points.
std::optional<Rect> GetFigureBounds(std::span<const FlatFigure> figures);
/// Positive for a polygon that runs clockwise on the page.
double GetSignedArea(const FlatFigure& figure);
/// By the even-odd rule.
bool Encloses(const FlatFigure& figure, PointF point);
bool IsNearOutline(std::span<const FlatFigure> figures, PointF point, double tolerance);

enum class Axis { X, Y };

/// Where the figures cross the line on which the coordinate of axis `fixed` is `at`: the other coordinate.
std::optional<std::int32_t> FindCrossing(std::span<const FlatFigure> figures, Axis fixed, double at, Extreme which);

/// Keeps what lies at most `distance` along `normal`. Where the figure went beyond, it now runs along the border.
void ClipFigure(FlatFigure& figure, PointF normal, double distance);

/// Whether the way turns at `at` by more than the segments of a flattened curve do.
bool IsCorner(PointF before, PointF at, PointF after);
/// The length of a polyline from its last corner to its end, or `limit` when that is less.
template <std::ranges::random_access_range Polyline>
double GetLastRunLength(const Polyline& polyline, double limit) {
    double length = 0;
    std::optional<PointF> after;
    for (std::size_t count = std::ranges::size(polyline); count > 1 && length < limit; --count) {
        const PointF at = polyline[count - 1];
        const PointF before = polyline[count - 2];
        if (before == at)
            continue;
        if (after && IsCorner(before, at, *after))
            break;
        length += Length(at - before);
        after = at;
    }
    return std::min(length, limit);
}

/// Takes `length` off the end of a polyline, or leaves just its first point.
void TrimEnd(std::vector<PointF>& polyline, double length);

/// The last point that TrimEnd would leave, found without changing the polyline, which has points.
template <std::ranges::random_access_range Polyline>
PointF GetTrimmedEnd(const Polyline& polyline, double length) {
    std::size_t count = std::ranges::size(polyline);
    PointF end = polyline[count - 1];
    while (count > 1 && length > 0) {
        const PointF before = polyline[count - 2];
        const double segment = Length(end - before);
        if (segment > length) {
            end = Lerp(end, before, length / segment);
        } else {
            --count;
            end = before;
        }
        length -= segment;
    }
    return end;
}

}  // namespace ledgrove
