// The arrowhead at one end of a line.
#pragma once

#include <cstdint>
#include <span>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

class CDrawInfo;
struct ArrowDesign;

enum class ArrowEnd { Source, Dest };

class CArrow {
public:
    /// The head that `line` has at that end of a polyline in logical coordinates.
    CArrow(const CLineBundle& line, ArrowEnd end, std::span<const Point> points);
    CArrow(const CLineBundle& line, ArrowEnd end, std::span<const PointF> points);

    /// False without a style, or on a line that has no direction.
    bool Exists() const { return m_design != nullptr; }
    /// Just the end point when there is no head.
    Rect GetBoundingBox() const;
    /// How far before its end the line stops, so that it neither blunts the tip nor shows in a hollow head.
    double GetSetback() const;
    void Draw(CDrawInfo& info) const;

private:
    const ArrowDesign* m_design = nullptr;
    CXForm2D m_placement;  // from the design's coordinates
    double m_length = 0;   // of one unit of the design
    COLORREF m_color = kBlack;
    std::int32_t m_penWidth = 0;
};

}  // namespace ledgrove
