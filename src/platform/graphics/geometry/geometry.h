// Editable outlines: one figure of straight or curved spans, and a set of such figures.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CArchive;
class CXForm2D;

/// Which of several crossings is wanted: the one with the least or the greatest coordinate.
enum class Extreme { Least, Greatest };

/// One figure. Each vertex of a curve has two control points, kept as offsets from it: the first shapes the span that
/// arrives, the second the span that leaves. An index outside the figure reads as (0, 0) and changes nothing.
class CGeometry {
public:
    CGeometry() = default;
    explicit CGeometry(std::span<const Point> points, bool closed = false) { SetPoints(points, closed); }
    static CGeometry FromBezier(std::span<const Point> bezier, bool closed = false);

    friend bool operator==(const CGeometry&, const CGeometry&) = default;

    bool IsClosed() const { return m_closed; }
    void SetClosed(bool closed) { m_closed = closed; }
    bool IsCurve() const { return !m_controls.empty(); }

    std::size_t GetPointCount() const { return m_points.size(); }
    /// The vertices, without control points.
    const CPtsArray& GetPoints() const { return m_points; }
    /// Makes the figure a polyline or a polygon.
    void SetPoints(std::span<const Point> points, bool closed);
    Point GetPoint(std::size_t index) const;
    void SetPoint(std::size_t index, Point point);
    void Add(Point point);
    void DeletePoint(std::size_t index);

    /// 1 + 3n points, also for straight spans; those of a closed figure end at its first vertex.
    CPtsArray GetRawBezierPoints() const;
    void SetRawBezierPoints(std::span<const Point> bezier, bool closed);
    Point GetBezierControlPoint1(std::size_t index) const;
    Point GetBezierControlPoint2(std::size_t index) const;
    void SetBezierControlPoint1(std::size_t index, Point offset);
    void SetBezierControlPoint2(std::size_t index, Point offset);
    /// Makes the figure a curve of the same shape, with control points a third along each span.
    void ConvertToBezier();
    void SmoothPoint(std::size_t index);
    void UnsmoothPoint(std::size_t index);
    /// Makes a polyline a curve whose corners are rounded, each as far as its two segments allow.
    void Round(std::int32_t radius);

    void Transform(const CXForm2D& transform);
    /// The box around the outline itself, not around its control points.
    Rect GetBoundingBox() const;
    /// The x at which the outline crosses the horizontal line at `y`.
    std::optional<std::int32_t> FindXIntersection(std::int32_t y, Extreme which) const;
    /// The y at which the outline crosses the vertical line at `x`.
    std::optional<std::int32_t> FindYIntersection(std::int32_t x, Extreme which) const;

    void Write(CArchive& ar) const;
    static CGeometry Read(CArchive& ar);

    /// The control offsets of one vertex.
    struct Controls {
        Point arriving{};
        Point leaving{};
        friend bool operator==(const Controls&, const Controls&) = default;
    };

private:
    CPtsArray m_points;
    std::vector<Controls> m_controls;  // one a vertex for a curve, else none
    bool m_closed = false;
};

/// Figures that are drawn together; the closed ones are filled by the even-odd rule.
class CPolyGeometry {
public:
    CPolyGeometry() = default;
    explicit CPolyGeometry(CGeometry figure) { Add(std::move(figure)); }

    friend bool operator==(const CPolyGeometry&, const CPolyGeometry&) = default;

    void Add(CGeometry figure) { m_figures.push_back(std::move(figure)); }
    void Add(const CPolyGeometry& other);

    std::size_t size() const { return m_figures.size(); }
    bool empty() const { return m_figures.empty(); }
    CGeometry& operator[](std::size_t index) { return m_figures[index]; }
    const CGeometry& operator[](std::size_t index) const { return m_figures[index]; }
    auto begin() { return m_figures.begin(); }
    auto end() { return m_figures.end(); }
    auto begin() const { return m_figures.begin(); }
    auto end() const { return m_figures.end(); }

    /// True when there are figures and all are closed.
    bool IsClosed() const;
    void SetClosed(bool closed);
    void ConvertToBezier();
    void Transform(const CXForm2D& transform);
    /// All zero without points.
    Rect GetBoundingBox() const;

    void Write(CArchive& ar) const;
    static CPolyGeometry Read(CArchive& ar);

private:
    std::vector<CGeometry> m_figures;
};

}  // namespace ledgrove
