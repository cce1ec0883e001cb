// Draws a chart as a page in a host's device context.
#include "library/render/page_painter.h"

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/page/header_footer.h"
#include "core/model/page/page_layout.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Paints a chart as a page into a host's rectangle and answers the view that leads from its pixels
// back to the chart. PaintPage settles the print scale first, because PageMeasures then reads the
// drawing area from the same layout. It places that area on the paper in proportion and draws the
// frame, the page breaks and the contents through one CRenderView. The view it returns serves to
// turn mouse points into logical ones.
constexpr COLORREF kFrameGrey = RGB(0xC0, 0xC0, 0xC0);

/// `value` × `to` / `from`, cut toward zero.
int Proportion(int value, int to, int from) {
    // The product of two ints needs 64 bits. 7 × 10 / 4 gives 17, and -7 gives -17. `from` must
    // not be zero, which PaintPage ensures by leaving early when a page has no area.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} * to / from, INT_MIN, INT_MAX));
}

/// A host sees a page at full scale, unless the chart only fits its pages because it is scaled down.
void DropPrintScale(CChart& chart) {
    CPageLayout& layout = chart.GetPageLayout();
    const PageSetup printed = layout.GetSetup();
    PageSetup unscaled = printed;
    unscaled.scale = 1.0;
    if (unscaled == printed)
        return;
    // The new setup has to be in place before the area is measured. If the chart then reaches past
    // the area, the printed setup comes back; otherwise the chart's layout stays at full scale,
    // and the next drawing returns above.
    layout.SetSetup(unscaled);
    const Rect area = layout.GetDrawingArea();
    if (const Size extent = chart.GetExtent(true); extent.cx > area.right || extent.cy > area.bottom)
        layout.SetSetup(printed);
}

/// The paper less the margins, each of which takes the share that it has of the drawing area.
Rect PlaceDrawingArea(const Rect& paper, const PageMeasures& page) {
    // On paper 800 pixels wide, a margin of 500 beside an area of 10000 takes 500 × 800 / 10000 =
    // 40 pixels. With the same margin on both sides, 720 are left for the drawing.
    const auto inset = [&](int across, int down) {
        return Point{Proportion(across, paper.Width(), page.area.cx), Proportion(down, paper.Height(), page.area.cy)};
    };
    const Point topLeft = paper.TopLeft() + inset(page.margins.left, page.margins.top);
    const Point bottomRight = paper.BottomRight() - inset(page.margins.right, page.margins.bottom);
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void DrawFrame(HDC dc, const Rect& frame) {
    const GdiPen pen{kFrameGrey, 1};
    // Declared after the pen so that it ends first: GDI must not delete a pen that is still
    // selected into a context.
    const ScopedSelect selected{dc, pen};
    const POINT corners[] = {{frame.left, frame.bottom},
                             {frame.left, frame.top},
                             {frame.right, frame.top},
                             {frame.right, frame.bottom},
                             {frame.left, frame.bottom}};
    ::Polyline(dc, corners, std::size(corners));
}

void DrawChart(CChart& chart, HDC dc, const CRenderView& view, PageContents contents) {
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    CDrawInfo info{dc, view.logicalRect};
    view.PrepareDrawInfo(info);
    if (!GetPreferences().showSnapSheets)
        info.SetOptions(DrawOption::NoSnapSheets);

    chart.DrawPageBreaks(info);
    // The breaks after the last page across and down fall on the frame's right and bottom edges.
    DrawFrame(dc, view.deviceRect);
    if (contents == PageContents::With) {
        chart.Draw(info, nullptr, true);
        if (chart.GetObjectCount() > 0)
            chart.Draw(info);
    }
    // Entities and visible guidelines are drawn over the contents, and with PageContents::Without
    // too.
    chart.DrawEntities(info);
    if (chart.GetGuidelinesOn())
        chart.GetGuidelines().Draw(info);
}

}  // namespace

PageMeasures::PageMeasures(const CChart& chart) {
    const CPageLayout& layout = chart.GetPageLayout();
    const Margins bands = layout.GetHeaderFooter().GetPageBands();
    area = layout.GetDrawingArea().GetSize();
    margins = layout.GetSetup().margins;
    // The bands of the header and the footer lie outside the drawing area, so they count as
    // margin. The sums stop at the limit instead of wrapping round.
    margins.top = SaturatedSum(margins.top, bands.top);
    margins.bottom = SaturatedSum(margins.bottom, bands.bottom);
}

Point CRenderView::DeviceToLogical(Point point) const {
    // In a view from pixel 40 to 760 that shows 10000 units, pixel 400 lies 360 in and so at 360 ×
    // 10000 / 720 = 5000. Points outside the view give places outside the logical rectangle.
    const Point offset = point - deviceRect.TopLeft();
    return logicalRect.TopLeft() + Point{::MulDiv(offset.x, logicalRect.Width(), deviceRect.Width()),
                                         ::MulDiv(offset.y, logicalRect.Height(), deviceRect.Height())};
}

void CRenderView::PrepareDrawInfo(CDrawInfo& info) const {
    // With equal extents one unit of the context stays one pixel.
    const HDC dc = info.GetDC();
    ::SetMapMode(dc, MM_ANISOTROPIC);
    ::SetWindowExtEx(dc, CDrawInfo::ScreenLogPixelsX(), CDrawInfo::ScreenLogPixelsY(), nullptr);
    ::SetViewportExtEx(dc, CDrawInfo::ScreenLogPixelsX(), CDrawInfo::ScreenLogPixelsY(), nullptr);
    info.SetOutputRect(deviceRect);
    info.SetLogicalRect(logicalRect);
}

std::optional<CRenderView> PaintPage(CChart& chart, HDC dc, const Rect& destination, PageContents contents) {
    DropPrintScale(chart);
    const PageMeasures page{chart};
    if (page.area.cx <= 0 || page.area.cy <= 0)
        return std::nullopt;
    POINT origin{};
    ::GetViewportOrgEx(dc, &origin);
    // The context adds its viewport origin to whatever is drawn, so it is taken off here and put
    // back in the returned view. With an origin of 10, a destination that starts at 50 is drawn
    // from 40.
    const Rect paper = destination.Translated(-FromWin32(origin));
    const CRenderView view{Rect::FromSize({}, page.area), PlaceDrawingArea(paper, page)};

    // With the repaint option off, this frame is the whole picture. DrawChart draws it again, over
    // the page breaks.
    DrawFrame(dc, view.deviceRect);
    if (chart.GetDocument().GetOptions().repaint) {
        DrawChart(chart, dc, view, contents);
        const Point inside = paper.TopLeft() + Point{1, 1};
        // Where the left and top margins meet, from one pixel inside the paper to the drawing
        // area. Filled last, it covers whatever the chart has drawn there.
        const RECT corner{inside.x, inside.y, view.deviceRect.left, view.deviceRect.top};
        ::FillRect(dc, &corner, GdiBrush{kWhite});
    }
    return CRenderView{view.logicalRect, view.deviceRect.Translated(FromWin32(origin))};
}

}  // namespace ledgrove
