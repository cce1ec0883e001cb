// Where the points of a turned and mirrored frame lie on the page, and how the frame is moved.
#include "platform/graphics/geometry/position.h"

#include "platform/base/io/archive.h"
#include "platform/graphics/geometry/geometry.h"

#include <cmath>

namespace ledgrove {
namespace {

/// From the frame's own axes, in logical units, to the page.
CXForm2D GetPlacement(const CPosition2D& frame) {
    const PointF direction = CPosition2D::Direction(frame.angle);
    return {direction, Perpendicular(direction), ToPointF(frame.TopLeft())};
}

/// The point at those fractions of the width and the height.
PointF PointAt(const CPosition2D& frame, double across, double down) {
    return GetPlacement(frame).Transform(PointF{frame.width * across, frame.height * down});
}

/// The point along the frame's own axes.
PointF ToFrame(const CPosition2D& frame, Point point) {
    const PointF direction = CPosition2D::Direction(frame.angle);
    const PointF offset = ToPointF(point) - ToPointF(frame.TopLeft());
    return {Dot(offset, direction), Cross(direction, offset)};
}

void MoveCornerTo(CPosition2D& frame, PointF corner) {
    frame.x = RoundToCoordinate(corner.x);
    frame.y = RoundToCoordinate(corner.y);
}

/// The same area, measured from the other end of the chosen axes.
CPosition2D Reverse(CPosition2D frame, bool across, bool down) {
    if (across || down)
        MoveCornerTo(frame, PointAt(frame, across ? 1 : 0, down ? 1 : 0));
    frame.width = across ? SaturatedDifference(0, frame.width) : frame.width;
    frame.height = down ? SaturatedDifference(0, frame.height) : frame.height;
    return frame;
}

PointF GetScaleFrom(const CPosition2D& frame, const Rect& space) {
    const auto ratio = [](double size, int extent) { return extent == 0 ? 1 : size / extent; };
    return {ratio(frame.width, space.Width()), ratio(frame.height, space.Height())};
}

}  // namespace

CPosition2D::CPosition2D(const Rect& rect, std::int32_t turn)
    : CPosition2D{rect.left, rect.top, rect.Width(), rect.Height(), turn} {}

Rect CPosition2D::GetRect() const {
    return Rect::FromSize(TopLeft(), {width, height});
}

Rect CPosition2D::GetRectBounds() const {
    return angle == 0 ? GetRect().Normalized() : GetPlacement(*this).TransformBounds({0, 0, width, height});
}

CPosition2D CPosition2D::GetNormalized() const {
    return Reverse(*this, width < 0, height < 0);
}

void CPosition2D::SetNormalized(const CPosition2D& normalized) {
    *this = Reverse(normalized.GetNormalized(), width < 0, height < 0);
}

void CPosition2D::Translate(std::int32_t dx, std::int32_t dy) {
    x = SaturatedSum(x, dx);
    y = SaturatedSum(y, dy);
}

void CPosition2D::Rotate(Point center, std::int32_t turn) {
    const CXForm2D turned = GetPlacement({center.x, center.y, 0, 0, turn});
    MoveCornerTo(*this, turned.Transform(ToPointF(TopLeft()) - ToPointF(center)));
    angle = NormalizeAngle(std::int64_t{angle} + turn);
}

// A frame cannot shear, so a turned one keeps its centre, the direction of its width and the lengths of its sides.
void CPosition2D::Scale(Point center, double factorX, double factorY) {
    const PointF middle = CXForm2D{}.Scale(ToPointF(center), factorX, factorY).Transform(PointAt(*this, 0.5, 0.5));
    const CXForm2D stretched = GetPlacement(*this).Scale({}, std::abs(factorX), std::abs(factorY));
    width = RoundToCoordinate(width * std::copysign(Length(stretched.XAxis()), factorX));
    height = RoundToCoordinate(height * std::copysign(Length(stretched.YAxis()), factorY));
    const std::int32_t turn =
        Length(stretched.XAxis()) > 0 ? RadiansToTenthsOfDegrees(stretched.ExtractRotation()) : angle;
    angle = NormalizeAngle((factorX < 0) != (factorY < 0) ? -std::int64_t{turn} : turn);
    MoveCornerTo(*this, middle - GetPlacement(*this).TransformVector({width / 2.0, height / 2.0}));
}

void CPosition2D::Inflate(std::int32_t dx, std::int32_t dy) {
    const auto growth = [](double size, double by) { return std::max(by, -std::abs(size) / 2) * (size < 0 ? -1 : 1); };
    const PointF grown{growth(width, dx), growth(height, dy)};
    MoveCornerTo(*this, GetPlacement(*this).Transform(grown * -1));
    width = RoundToCoordinate(width + 2 * grown.x);
    height = RoundToCoordinate(height + 2 * grown.y);
}

Point CPosition2D::BottomRight() const {
    return ToPoint(PointAt(*this, 1, 1));
}

Point CPosition2D::GetCenterPt() const {
    return GetRectBounds().Center();
}

std::array<Point, 4> CPosition2D::GetOutline() const {
    return {TopLeft(), ToPoint(PointAt(*this, 1, 0)), BottomRight(), ToPoint(PointAt(*this, 0, 1))};
}

std::array<Point, CPosition2D::kHandleCount> CPosition2D::GetHandles() const {
    const auto [topLeft, topRight, bottomRight, bottomLeft] = GetOutline();
    const auto between = [](Point a, Point b) { return Rect::FromCorners(a, b).Center(); };
    return {topLeft,
            between(topLeft, topRight),
            topRight,
            between(topLeft, bottomLeft),
            between(topRight, bottomRight),
            bottomLeft,
            between(bottomLeft, bottomRight),
            bottomRight};
}

Point CPosition2D::MiddleOfSide(Side side) const {
    const Rect bounds = GetRectBounds();
    const Point center = bounds.Center();
    switch (side) {
    case Side::Top:
        return {center.x, bounds.top};
    case Side::Right:
        return {bounds.right, center.y};
    case Side::Bottom:
        return {center.x, bounds.bottom};
    case Side::Left:
        return {bounds.left, center.y};
    default:
        return center;
    }
}

// The side that the point lies farthest beyond, or least far within.
Side CPosition2D::ClosestSide(Point point) const {
    const Rect bounds = GetRectBounds();
    const std::pair<int, Side> depths[] = {{SaturatedDifference(point.y, bounds.top), Side::Top},
                                           {SaturatedDifference(bounds.right, point.x), Side::Right},
                                           {SaturatedDifference(bounds.bottom, point.y), Side::Bottom},
                                           {SaturatedDifference(point.x, bounds.left), Side::Left}};
    return std::ranges::min(depths).second;
}

bool CPosition2D::Near(Point point, std::int32_t tolerance) const {
    // Half a unit lets in the rounded points of a turned edge.
    const auto within = [slack = tolerance + 0.5](double place, double size) {
        return place > std::min(size, 0.0) - slack && place < std::max(size, 0.0) + slack;
    };
    const PointF local = ToFrame(*this, point);
    return within(local.x, width) && within(local.y, height);
}

CXForm2D CPosition2D::GetMapping(const Rect& space) const {
    const PointF scale = GetScaleFrom(*this, space);
    const PointF start = ToPointF(space.TopLeft());
    return CXForm2D{}.Translate(-start.x, -start.y).Scale({}, scale.x, scale.y).Then(GetPlacement(*this));
}

Point CPosition2D::MapPoint(const Rect& space, Point point) const {
    return GetMapping(space).Transform(point);
}

void CPosition2D::MapPoints(const Rect& space, std::span<Point> points) const {
    GetMapping(space).Transform(points);
}

void CPosition2D::MapGeometry(const Rect& space, CPolyGeometry& geometry) const {
    geometry.Transform(GetMapping(space));
}

Rect CPosition2D::MapRect(const Rect& space, const Rect& rect) const {
    return GetMapping(space).TransformBounds(rect);
}

CPosition2D CPosition2D::CreateMappedPosition(const Rect& space, const Rect& rect) const {
    const Point corner = MapPoint(space, rect.TopLeft());
    const PointF scale = GetScaleFrom(*this, space);
    return {corner.x, corner.y, RoundToCoordinate(rect.Width() * scale.x), RoundToCoordinate(rect.Height() * scale.y),
            angle};
}

Point CPosition2D::UnMapPoint(const Rect& space, Point point) const {
    const auto unscale = [](double place, double scale) { return scale == 0 ? 0 : place / scale; };
    const PointF local = ToFrame(*this, point);
    const PointF scale = GetScaleFrom(*this, space);
    return ToPoint(ToPointF(space.TopLeft()) + PointF{unscale(local.x, scale.x), unscale(local.y, scale.y)});
}

void CPosition2D::UnMapPoints(const Rect& space, std::span<Point> points) const {
    for (Point& point : points)
        point = UnMapPoint(space, point);
}

void CPosition2D::Write(CArchive& ar) const {
    for (const std::int32_t value : {x, y, width, height, angle})
        ar.Write<std::int32_t>(value);
}

CPosition2D CPosition2D::Read(CArchive& ar) {
    const Point corner = ReadPoint(ar);
    const Size size = ReadSize(ar);
    return {corner.x, corner.y, size.cx, size.cy, ar.Read<std::int32_t>()};
}

std::int32_t CPosition2D::CalcAngle(Point from, Point to) {
    const PointF offset = ToPointF(to) - ToPointF(from);
    const std::int32_t turn = RadiansToTenthsOfDegrees(std::atan2(offset.y, offset.x));
    return turn == kHalfTurn ? -kHalfTurn : turn;
}

std::int32_t CPosition2D::CalcDistance(Point from, Point to) {
    return RoundToCoordinate(Length(ToPointF(to) - ToPointF(from)));
}

std::int32_t CPosition2D::RSin(std::int32_t radius, std::int32_t angle) {
    return RoundToCoordinate(radius * Direction(angle).y);
}

std::int32_t CPosition2D::RCos(std::int32_t radius, std::int32_t angle) {
    return RoundToCoordinate(radius * Direction(angle).x);
}

PointF CPosition2D::Direction(std::int32_t angle) {
    constexpr PointF kRightAngles[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    angle = NormalizeAngle(angle);
    if (angle % kQuarterTurn == 0)
        return kRightAngles[angle / kQuarterTurn];
    const double radians = TenthsOfDegreesToRadians(angle);
    return {std::cos(radians), std::sin(radians)};
}

std::int32_t CPosition2D::RadiansToTenthsOfDegrees(double radians) {
    return RoundToCoordinate(radians * kHalfTurn / pi);
}

}  // namespace ledgrove
