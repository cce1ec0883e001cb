// The frame of an object: a rectangle that may be turned and mirrored.
#pragma once

#include <array>
#include <cstdint>
#include <numbers>
#include <span>

#include "platform/graphics/geometry/primitives.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

class CArchive;
class CPolyGeometry;

enum class Side : std::int32_t { Any = 0, Top = 1, Right = 2, Bottom = 3, Left = 4 };

/// True for the sides that run along x.
constexpr bool IsHorizontalSide(Side side) {
    return side == Side::Top || side == Side::Bottom;
}

/// Angles are tenths of a degree, clockwise on the page.
inline constexpr std::int32_t kQuarterTurn = 900;
inline constexpr std::int32_t kHalfTurn = 1800;
inline constexpr std::int32_t kFullTurn = 3600;

/// The same direction within [0, kFullTurn).
constexpr std::int32_t NormalizeAngle(std::int64_t angle) {
    return static_cast<std::int32_t>((angle % kFullTurn + kFullTurn) % kFullTurn);
}

/// The space in which points relative to a frame are kept.
inline constexpr Rect kThousandths{0, 0, 1000, 1000};

/// The frame starts at the corner (x, y), extends by `width` and `height` (negative: mirrored), and is turned about
/// that corner by `angle`. "Mapping" takes a rectangle, the space, onto the frame: its top-left corner goes to (x, y).
struct CPosition2D {
    /// The order of GetHandles.
    enum Handle { kTopLeft, kTop, kTopRight, kLeft, kRight, kBottomLeft, kBottom, kBottomRight, kHandleCount };

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t angle = 0;

    constexpr CPosition2D() = default;
    constexpr CPosition2D(std::int32_t left, std::int32_t top, std::int32_t cx, std::int32_t cy, std::int32_t turn = 0)
        : x{left}, y{top}, width{cx}, height{cy}, angle{turn} {}
    explicit CPosition2D(const Rect& rect, std::int32_t turn = 0);

    friend constexpr bool operator==(const CPosition2D&, const CPosition2D&) = default;

    void Set(const Rect& rect, std::int32_t turn = 0) { *this = CPosition2D{rect, turn}; }
    /// (x, y, x + width, y + height), whatever the angle and the signs.
    Rect GetRect() const;
    /// The upright box around the frame as it lies on the page.
    Rect GetRectBounds() const;

    /// The same area with a width and a height that are not negative: the mirroring is lost.
    CPosition2D GetNormalized() const;
    void MakeSizePositive() { *this = GetNormalized(); }
    /// Takes the area of `normalized` and keeps its own mirroring.
    void SetNormalized(const CPosition2D& normalized);

    void Translate(std::int32_t dx, std::int32_t dy);
    /// Leaves the angle within [0, kFullTurn).
    void Rotate(Point center, std::int32_t turn);
    /// Scales along the page's axes; a negative factor mirrors.
    void Scale(Point center, double factorX, double factorY);
    /// Moves every side outward; a frame shrinks to nothing at most.
    void Inflate(std::int32_t dx, std::int32_t dy);

    Point TopLeft() const { return {x, y}; }
    /// The corner opposite (x, y), on the page.
    Point BottomRight() const;
    Point GetCenterPt() const;
    /// The corners on the page, from (x, y) along the width.
    std::array<Point, 4> GetOutline() const;
    std::array<Point, kHandleCount> GetHandles() const;

    /// Sides are those seen on the page, that is of GetRectBounds. Side::Any gives the centre.
    Point MiddleOfSide(Side side) const;
    Side ClosestSide(Point point) const;

    /// True in the turned frame, edges included.
    bool HitTest(Point point) const { return Near(point, 0); }
    bool Inside(Point point) const { return Near(point, 0); }
    /// True in the frame enlarged by `tolerance` on every side.
    bool Near(Point point, std::int32_t tolerance) const;

    /// From `space` to the page. Along an axis on which the space has no extent, distances are kept.
    CXForm2D GetMapping(const Rect& space) const;
    Point MapPoint(const Rect& space, Point point) const;
    void MapPoints(const Rect& space, std::span<Point> points) const;
    void MapGeometry(const Rect& space, CPolyGeometry& geometry) const;
    /// The box on the page around a rectangle of the space.
    Rect MapRect(const Rect& space, const Rect& rect) const;
    /// The frame on the page of a rectangle of the space.
    CPosition2D CreateMappedPosition(const Rect& space, const Rect& rect) const;
    /// From the page to `space`. Along an axis on which the frame has no extent, the result is the space's start.
    Point UnMapPoint(const Rect& space, Point point) const;
    void UnMapPoints(const Rect& space, std::span<Point> points) const;

    /// Five 32-bit values.
    void Write(CArchive& ar) const;
    static CPosition2D Read(CArchive& ar);

    static constexpr double pi = std::numbers::pi;

    /// The direction from one point to another, within [-1800, 1800): 0 is rightward, 900 downward.
    static std::int32_t CalcAngle(Point from, Point to);
    static std::int32_t CalcDistance(Point from, Point to);
    /// radius × sine or cosine, to the nearest unit; exact at right angles.
    static std::int32_t RSin(std::int32_t radius, std::int32_t angle);
    static std::int32_t RCos(std::int32_t radius, std::int32_t angle);
    /// (cosine, sine); exact at right angles.
    static PointF Direction(std::int32_t angle);
    static std::int32_t RadiansToTenthsOfDegrees(double radians);
    static constexpr double TenthsOfDegreesToRadians(std::int32_t angle) { return angle * pi / kHalfTurn; }
};

}  // namespace ledgrove
