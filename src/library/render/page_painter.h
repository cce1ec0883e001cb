// A chart as the render interface's page: its measures, and its picture in a host's device context.
#pragma once

#include "core/model/page/page_bands.h"
#include "platform/graphics/geometry/primitives.h"

#include <optional>

namespace ledgrove {

class CChart;
class CDrawInfo;

/// In logical units.
struct PageMeasures {
    explicit PageMeasures(const CChart& chart);

    /// What all the chart's printed pages cover.
    Size area;
    /// With the header and the footer.
    Margins margins;
};

/// Stretches a page's drawing area onto a rectangle of device coordinates.
struct CRenderView {
    Rect logicalRect;
    Rect deviceRect;

    Point DeviceToLogical(Point point) const;
    void PrepareDrawInfo(CDrawInfo& info) const;
};

enum class PageContents : bool { Without, With };

/// Draws the page into `destination`, and answers where its drawing area went. Nothing when it has no area.
std::optional<CRenderView> PaintPage(CChart& chart, HDC dc, const Rect& destination, PageContents contents);

}  // namespace ledgrove
