// Real-valued points and the affine transform that moves them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchive;

/// The largest coordinate that a real value is rounded to: two of them can be added.
inline constexpr std::int32_t kCoordinateLimit = (1 << 30) - 1;

/// The nearest coordinate, halves away from zero. Saturates at ±kCoordinateLimit; NaN gives 0.
constexpr std::int32_t RoundToCoordinate(double value) {
    if (value > -kCoordinateLimit && value < kCoordinateLimit)
        return static_cast<std::int32_t>(value < 0 ? value - 0.5 : value + 0.5);
    return value > 0 ? kCoordinateLimit : value < 0 ? -kCoordinateLimit : 0;
}

/// A stored coordinate, or a component of a stored transform. One that is not finite or lies beyond
/// ±kCoordinateLimit means nothing on any page, and fails the read.
double ReadStoredReal(CArchive& ar);

/// A point or vector between the whole coordinates.
struct PointF {
    double x = 0;
    double y = 0;

    friend constexpr bool operator==(PointF, PointF) = default;
    friend constexpr PointF operator+(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr PointF operator-(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr PointF operator*(PointF a, double factor) { return {a.x * factor, a.y * factor}; }
};

constexpr PointF ToPointF(Point point) {
    return {static_cast<double>(point.x), static_cast<double>(point.y)};
}
constexpr Point ToPoint(PointF point) {
    return {RoundToCoordinate(point.x), RoundToCoordinate(point.y)};
}
constexpr double Dot(PointF a, PointF b) {
    return a.x * b.x + a.y * b.y;
}
constexpr double Cross(PointF a, PointF b) {
    return a.x * b.y - a.y * b.x;
}
constexpr PointF Lerp(PointF from, PointF to, double fraction) {
    return from + (to - from) * fraction;
}
/// The vector turned a quarter clockwise.
constexpr PointF Perpendicular(PointF vector) {
    return {-vector.y, vector.x};
}
double Length(PointF vector);
/// The vector of length 1 in the same direction; zero for zero.
PointF UnitVector(PointF vector);

/// x' = xAxis.x * x + yAxis.x * y + origin.x, and the same for y'. Starts as the identity. Each change is applied after
/// what the transform already does. With y downward, a positive angle turns clockwise.
class CXForm2D {
public:
    constexpr CXForm2D() = default;
    constexpr CXForm2D(PointF xAxis, PointF yAxis, PointF origin) : m_xAxis{xAxis}, m_yAxis{yAxis}, m_origin{origin} {}

    CXForm2D& Translate(double dx, double dy);
    CXForm2D& Scale(PointF center, double factorX, double factorY);
    CXForm2D& Rotate(PointF center, double radians);

    /// This transform followed by `next`.
    CXForm2D Then(const CXForm2D& next) const;
    /// Nothing when the transform flattens the plane.
    std::optional<CXForm2D> Inverse() const;

    constexpr PointF TransformVector(PointF vector) const { return m_xAxis * vector.x + m_yAxis * vector.y; }
    constexpr PointF Transform(PointF point) const { return TransformVector(point) + m_origin; }
    constexpr Point Transform(Point point) const { return ToPoint(Transform(ToPointF(point))); }
    void Transform(std::span<Point> points) const;
    /// The box around the four transformed corners.
    Rect TransformBounds(const Rect& rect) const;

    /// The images of (1, 0), (0, 1) as vectors, and of the point (0, 0).
    constexpr PointF XAxis() const { return m_xAxis; }
    constexpr PointF YAxis() const { return m_yAxis; }
    constexpr PointF Origin() const { return m_origin; }

    /// The direction of the transformed x axis, in radians.
    double ExtractRotation() const;
    /// True when x depends on x alone and y on y alone.
    bool IsAxisAligned() const;
    constexpr bool IsMirroring() const { return Cross(m_xAxis, m_yAxis) < 0; }
    /// Equal but for the errors of floating-point arithmetic.
    bool IsCloseTo(const CXForm2D& other) const;

    void Write(CArchive& ar) const;
    static CXForm2D Read(CArchive& ar);

    friend constexpr bool operator==(const CXForm2D&, const CXForm2D&) = default;

private:
    PointF m_xAxis{1, 0};
    PointF m_yAxis{0, 1};
    PointF m_origin;
};

}  // namespace ledgrove
