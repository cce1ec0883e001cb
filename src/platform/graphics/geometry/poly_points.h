// Outlines as GDI keeps its paths, a type for each point, and the recorder that builds them step by step.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/geometry/geometry.h"

namespace ledgrove {

/// The point types, with GDI's values. kPathClose is added to the type of a figure's last point.
inline constexpr std::uint8_t kPathClose = 1;
inline constexpr std::uint8_t kPathLine = 2;
inline constexpr std::uint8_t kPathBezier = 4;
inline constexpr std::uint8_t kPathMove = 6;

struct CPolyPoints {
    CPtsArray points;
    std::vector<std::uint8_t> types;

    void Add(Point point, std::uint8_t type);
    /// Appends as many points as have a type.
    void AddPoints(std::span<const Point> morePoints, std::span<const std::uint8_t> moreTypes);

    static CPolyPoints FromPolyGeometry(const CPolyGeometry& geometry);
    /// Figures of a single point are left out; Bezier points that make no whole span count as line points.
    CPolyGeometry ToPolyGeometry() const;
};

enum class ArcDirection { Counterclockwise, Clockwise };

/// Records a path. A step with no figure in progress starts one where the last ended, at first at (0, 0).
class CDevice {
public:
    void MoveTo(Point point);
    void LineTo(Point point);
    void PolylineTo(std::span<const Point> points);
    void BezierTo(Point control1, Point control2, Point end);
    /// A line to `start`, then the circular arc about `center` from there to `end`.
    void ArcTo(Point start, Point end, Point center, ArcDirection direction);
    /// A line to the arc's start, then the arc of the ellipse in `box` between the rays through the two points.
    void ArcTo(const Rect& box, Point start, Point end, ArcDirection direction = ArcDirection::Counterclockwise);
    void CloseFigure();

    /// Each adds a closed figure of its own.
    void Rectangle(const Rect& rect);
    void Ellipse(const Rect& box);
    void Polygon(std::span<const Point> points);
    /// Goes on with the steps of another path.
    void PolyDraw(const CPolyPoints& path);

    const CPolyPoints& GetPath() const { return m_path; }

private:
    void EnsureFigure();
    void AppendCurve(std::span<const Point> bezier);

    CPolyPoints m_path;
    Point m_figureStart{};
};

}  // namespace ledgrove
