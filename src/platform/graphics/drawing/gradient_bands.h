// Cuts an area into the bands of a gradient. Polygons need no clipping region, so they scale in any metafile.
#pragma once

#include <functional>

#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/geometry/outline.h"

namespace ledgrove {

/// A gradient is a convex figure (a strip, a circle, a square) that grows from its centre until it covers the area.
class GradientBands {
public:
    /// `frame` takes the unit square, in which the gradient is described, to the coordinates of the figures.
    GradientBands(std::span<const FlatFigure> figures, const GRADIENTDATA& gradient, const CXForm2D& frame);

    /// Enough bands for a smooth look, and no more than the colours and the pixels can tell apart.
    int ChooseCount(COLORREF first, COLORREF second, double pixelLength) const;
    /// Visits each band, to be filled by the even-odd rule, with its shade: 0 for the first colour, 1 for the second.
    void ForEach(int count, const std::function<void(const FlatFigures&, double)>& visit) const;

private:
    FlatFigures GetPartWithin(double distance) const;

    FlatFigures m_figures;          // relative to the centre, in the unit square
    std::vector<PointF> m_normals;  // of the growing figure's sides
    CXForm2D m_toPage;
    double m_reach = 0;  // the distance at which it covers everything
};

}  // namespace ledgrove
