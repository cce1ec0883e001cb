// What the effects share: a symbol's figures as polylines, and plain ways to walk and paint them.
#pragma once

#include <span>
#include <vector>

#include "platform/graphics/geometry/geometry.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

class CDrawInfo;
class CSymbol;
struct CSymbolDrawInfo;

/// No two neighbouring points are equal, nor are the first and the last of a closed one.
struct PlainFigure {
    std::vector<PointF> points;
    bool closed = false;

    std::size_t GetEdgeCount() const { return closed || points.empty() ? points.size() : points.size() - 1; }
    /// The index wraps around.
    PointF At(std::size_t index) const { return points[index % points.size()]; }
    PlainFigure Transformed(const CXForm2D& transform) const;
};

/// Leaves out the figures that are a single point.
std::vector<PlainFigure> FlattenFigures(const CPolyGeometry& geometry);
/// On the page. A picture or a text is its frame.
std::vector<PlainFigure> FlattenFigures(const CSymbol& symbol, const CSymbolDrawInfo& how);
Rect GetBoundingBox(std::span<const PlainFigure> figures);

/// Whether the way turns at `at` by more than the segments of a flattened curve do.
bool IsCorner(PointF before, PointF at, PointF after);

/// A place on a polyline.
struct PlaceOnWay {
    PointF point;
    std::size_t pointsBefore = 0;
};

/// The place `distance` before the end of a polyline, or its last corner if that comes first. It must have a point.
PlaceOnWay StepBackFromEnd(std::span<const PointF> points, double distance);

/// Paints logical polylines in one colour each.
class FigurePainter {
public:
    explicit FigurePainter(CDrawInfo& info) : m_info{info} {}

    /// The width is in logical units; 0 is a hairline.
    void Stroke(const PlainFigure& figure, COLORREF color, double width = 0) const;
    /// By the even-odd rule, edges included.
    void Fill(std::span<const PlainFigure> figures, COLORREF color) const;
    void Fill(const PlainFigure& figure, COLORREF color) const { Fill({&figure, 1}, color); }

private:
    void AppendDevicePoints(const PlainFigure& figure, std::vector<POINT>& points) const;

    CDrawInfo& m_info;
};

}  // namespace ledgrove
