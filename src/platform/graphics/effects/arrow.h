// The arrowhead at one end of a line.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/xform.h"

namespace ledgrove {

class CDrawInfo;
class Painter;
enum class ArrowPaint;
struct ArrowDesign;
struct FlatFigure;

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
    double GetSetback() const { return m_setback; }
    void Draw(const Painter& painter) const;

private:
    template <class Points>
    void Place(const CLineBundle& line, ArrowEnd end, const Points& points);

    std::int32_t GetPenWidth(ArrowPaint paint) const;

    const ArrowDesign* m_design = nullptr;
    CXForm2D m_placement;  // from the design's coordinates
    double m_setback = 0;
    COLORREF m_color = kBlack;
    std::int32_t m_penWidth = 0;
};

/// The arrowheads at the start of the first open figure and at the end of the last, which are shortened for them.
std::vector<CArrow> MakeRoomForArrows(std::span<FlatFigure> figures, const CLineBundle& line);

}  // namespace ledgrove
