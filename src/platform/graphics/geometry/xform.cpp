// Composing, inverting, comparing and storing affine transforms.
#include "platform/graphics/geometry/xform.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"

#include <cmath>

namespace ledgrove {
namespace {

/// The relative error that a few operations on doubles stay well below.
constexpr double kTolerance = 1e-9;

bool AreClose(PointF a, PointF b) {
    // The tolerance is absolute for vectors up to length 1 and relative beyond, so at length 1000
    // a gap of 1e-6 still counts as close. Without the 1.0, values near zero would hardly ever
    // match.
    return Length(a - b) <= kTolerance * std::max({1.0, Length(a), Length(b)});
}

PointF ReadStoredPoint(CArchive& ar) {
    // Braces evaluate from left to right, so x is read before y, in the order that CXForm2D::Write
    // stores them. Constructor parentheses would not guarantee this.
    return {ReadStoredReal(ar), ReadStoredReal(ar)};
}

}  // namespace

double ReadStoredReal(CArchive& ar) {
    const auto value = ar.Read<double>();
    // Negated so that NaN, which fails every comparison, is rejected along with infinities.
    if (!(std::abs(value) <= kCoordinateLimit))
        ThrowArchiveException();
    return value;
}

double Length(PointF vector) {
    return std::sqrt(Dot(vector, vector));
}

PointF UnitVector(PointF vector) {
    const double length = Length(vector);
    return length > 0 ? PointF{vector.x / length, vector.y / length} : PointF{};
}

CXForm2D& CXForm2D::Translate(double dx, double dy) {
    m_origin = m_origin + PointF{dx, dy};
    return *this;
}

CXForm2D& CXForm2D::Scale(PointF center, double factorX, double factorY) {
    // Moves the centre to the origin, scales, and moves back through the origin of the second
    // transform. With centre x 10 and factor 2, 13 becomes 3, then 6, then 16.
    return *this = Translate(-center.x, -center.y).Then({{factorX, 0}, {0, factorY}, center});
}

CXForm2D& CXForm2D::Rotate(PointF center, double radians) {
    // Right angles are exact.
    const auto snap = [](double value) { return std::abs(value) < kTolerance ? 0 : value; };
    const PointF direction{snap(std::cos(radians)), snap(std::sin(radians))};
    return *this = Translate(-center.x, -center.y).Then({direction, Perpendicular(direction), center});
}

CXForm2D CXForm2D::Then(const CXForm2D& next) const {
    // The axes are directions, so only the origin takes on the translation of `next`.
    return {next.TransformVector(m_xAxis), next.TransformVector(m_yAxis), next.Transform(m_origin)};
}

std::optional<CXForm2D> CXForm2D::Inverse() const {
    const double determinant = Cross(m_xAxis, m_yAxis);
    // The determinant is the product of the axis lengths and the sine of the angle between them,
    // so this tests the angle and not the scale: a uniform scale of 1e-6 still inverts. A zero
    // axis or NaN fails the comparison.
    if (!(std::abs(determinant) > kTolerance * Length(m_xAxis) * Length(m_yAxis)))
        return std::nullopt;
    CXForm2D inverse{
        {m_yAxis.y / determinant, -m_xAxis.y / determinant}, {-m_yAxis.x / determinant, m_xAxis.x / determinant}, {}};
    // The inverse must take the old origin back to (0, 0). For scale 2 and origin x 10 the new
    // origin is -5, and 16 returns to 8 - 5 = 3.
    inverse.m_origin = inverse.TransformVector(m_origin) * -1;
    return inverse;
}

void CXForm2D::Transform(std::span<Point> points) const {
    for (Point& point : points)
        point = Transform(point);
}

Rect CXForm2D::TransformBounds(const Rect& rect) const {
    // Both diagonals are needed, since after a rotation either pair of opposite corners may reach
    // furthest.
    return Rect::FromCorners(Transform(rect.TopLeft()), Transform(rect.BottomRight()))
        .Hull(Rect::FromCorners(Transform(Point{rect.right, rect.top}), Transform(Point{rect.left, rect.bottom})));
}

double CXForm2D::ExtractRotation() const {
    return std::atan2(m_xAxis.y, m_xAxis.x);
}

bool CXForm2D::IsAxisAligned() const {
    // Measured against the scale of each axis. A quarter turn does not pass, as x then depends on
    // y.
    return std::abs(m_xAxis.y) <= kTolerance * std::abs(m_xAxis.x) &&
           std::abs(m_yAxis.x) <= kTolerance * std::abs(m_yAxis.y);
}

bool CXForm2D::IsCloseTo(const CXForm2D& other) const {
    return AreClose(m_xAxis, other.m_xAxis) && AreClose(m_yAxis, other.m_yAxis) && AreClose(m_origin, other.m_origin);
}

void CXForm2D::Write(CArchive& ar) const {
    for (const PointF point : {m_xAxis, m_yAxis, m_origin}) {
        ar.Write<double>(point.x);
        ar.Write<double>(point.y);
    }
}

CXForm2D CXForm2D::Read(CArchive& ar) {
    return {ReadStoredPoint(ar), ReadStoredPoint(ar), ReadStoredPoint(ar)};
}

}  // namespace ledgrove
