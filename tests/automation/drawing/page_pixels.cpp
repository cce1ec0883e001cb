// The first page of a chart drawn by the page renderer into a bitmap.
#include "page_pixels.h"

#include <span>

#include "core/model/chart/chart.h"
#include "core/model/page/page_layout.h"
#include "filters/print/page_renderer.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove::test {

std::vector<std::uint32_t> DrawPage(CChart& chart) {
    constexpr int kPixelsPerInch = 60;
    const CPageLayout& layout = chart.GetPageLayout();
    const Size paper = layout.GetPortraitPaperSize();
    // The layout gives its paper size as portrait, so a landscape page swaps the two sides.
    const Size size = layout.IsLandscape() ? Size{paper.cy, paper.cx} : paper;
    // MulDiv rounds to the nearest pixel and multiplies in 64 bits. Paper of 8.5 by 11 inches
    // gives 510 by 660 pixels.
    const Size pixels{::MulDiv(size.cx, kPixelsPerInch, kUnitsPerInch),
                      ::MulDiv(size.cy, kPixelsPerInch, kUnitsPerInch)};
    const BitmapCanvas canvas{pixels};
    PageRenderer{canvas, PageDevice::OfBitmap(pixels, kPixelsPerInch)}.RenderPage(chart, layout.GetPageRef(0));
    const std::span<const std::uint32_t> drawn = canvas.GetPixels();
    // Copied out, because the span points into the canvas, which ends with this function.
    return {drawn.begin(), drawn.end()};
}

}  // namespace ledgrove::test
