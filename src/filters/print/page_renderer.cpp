// A page is its header and footer, the repeated side bands, the body, the border and the master layer.
#include "filters/print/page_renderer.h"

#include "core/model/chart/chart.h"
#include "core/model/page/header_footer.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// Draws in device pixels, and only inside a rectangle, while it lives.
class PixelClip {
public:
    // The state is saved before the mapping mode changes, and restored when this object goes. The
    // clip rectangle is read in the current mapping mode, so MM_TEXT has to be set first for it to
    // mean pixels.
    PixelClip(HDC dc, const Rect& clip) : m_saved(dc) {
        ::SetMapMode(dc, MM_TEXT);
        ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    }

private:
    ScopedSaveDC m_saved;
};

/// A bitmap gets what a printer would: no aids for editing, and black on white for the automatic colours.
struct PrintInfo : CDrawInfo {
    PrintInfo(HDC dc, const Rect& logical, const Rect& output) : CDrawInfo(dc) {
        SetOutputKind(OutputKind::Print);
        SetLogicalRect(logical);
        SetOutputRect(output);
    }
};

// The sums stop at the limits of the integer type instead of wrapping round.
Rect Inset(const Rect& rect, const Margins& by) {
    return {SaturatedSum(rect.left, by.left), SaturatedSum(rect.top, by.top), SaturatedDifference(rect.right, by.right),
            SaturatedDifference(rect.bottom, by.bottom)};
}

Margins GetHeaderAndFooterBands(Flags<ComponentPrintFlag> flags, const CPageLayout& layout) {
    return flags.Has(ComponentPrintFlag::HeaderAndFooter) ? layout.GetHeaderFooter().GetPageBands() : Margins{};
}

}  // namespace

// The paper is the physical sheet, and the printable part lies within it at the offset that the
// driver reports. All values are device pixels.
PageDevice PageDevice::OfPrinter(HDC printer) {
    const auto caps = [&](int index) { return ::GetDeviceCaps(printer, index); };
    return {{caps(LOGPIXELSX), caps(LOGPIXELSY)},
            {caps(PHYSICALWIDTH), caps(PHYSICALHEIGHT)},
            Rect::FromSize({caps(PHYSICALOFFSETX), caps(PHYSICALOFFSETY)}, {caps(HORZRES), caps(VERTRES)})};
}

// A bitmap can be drawn on up to its edges, so the printable part is the whole sheet with no
// offset.
PageDevice PageDevice::OfBitmap(Size size, int pixelsPerInch) {
    return {{pixelsPerInch, pixelsPerInch}, size, Rect::FromSize({}, size)};
}

// Finds the part of the page inside the margins, in the coordinates of the device context.
Rect PageRenderer::GetOutputRect(const CPageLayout& layout) const {
    const Margins& margins = layout.GetSetup().margins;
    const auto across = [&](int length) { return ::MulDiv(length, m_device.pixelsPerInch.cx, kUnitsPerInch); };
    const auto down = [&](int length) { return ::MulDiv(length, m_device.pixelsPerInch.cy, kUnitsPerInch); };
    const Rect onPaper = Inset(Rect::FromSize({}, m_device.paper),
                               {across(margins.left), down(margins.top), across(margins.right), down(margins.bottom)});
    // A printer's context has its origin at the corner of the printable part, not of the paper. At
    // 600 pixels per inch with an offset of 150, a left margin of one inch gives 600 - 150 = 450.
    // A margin smaller than the offset is cut to it and gives 0.
    return onPaper.Intersection(m_device.printable).Translated(-m_device.printable.TopLeft());
}

// At 600 pixels per inch and a scale of 0.5, a band of one inch becomes 300 pixels at the sides
// but 600 above and below. Fractions are dropped.
Margins PageRenderer::ToPixels(const Margins& bands, const CPageLayout& layout) const {
    const auto convert = [&](int length, int pixelsPerInch, double scale) {
        return Saturate(static_cast<std::int64_t>(static_cast<double>(length) * pixelsPerInch * scale / kUnitsPerInch));
    };
    // The page grid takes the side bands as lengths of the drawing and those above and below as lengths on paper.
    const double scale = layout.GetSetup().scale;
    const Size resolution = m_device.pixelsPerInch;
    return {convert(bands.left, resolution.cx, scale), convert(bands.top, resolution.cy, 1.0),
            convert(bands.right, resolution.cx, scale), convert(bands.bottom, resolution.cy, 1.0)};
}

// Widens a clip by a twentieth of an inch on each side, 30 pixels at 600 per inch, so that lines
// lying on the edge are not cut along their middle.
Rect PageRenderer::Padded(const Rect& pixels) const {
    constexpr int kPadsPerInch = 20;
    return pixels.Inflated(m_device.pixelsPerInch.cx / kPadsPerInch, m_device.pixelsPerInch.cy / kPadsPerInch);
}

void PageRenderer::DrawChart(CChart& chart, Content content, const Rect& logical, const Rect& output, const Rect& clip,
                             CDrawHook* hook) const {
    // Declared before the drawing info, so it is destroyed after it and the context is restored
    // last.
    const PixelClip clipped{m_dc, clip};
    PrintInfo info{m_dc, logical, output};
    // The conversion uses the logical and output rectangles set by the constructor, so it cannot
    // come earlier.
    info.SetClipRect(info.DPtoLP(clip));
    info.SetHook(hook);
    chart.Draw(info, nullptr, content == Content::MasterLayer);
}

void PageRenderer::DrawHeaderAndFooter(const CPageLayout& layout, const Rect& body, const Rect& clip) const {
    const PixelClip clipped{m_dc, clip};
    // Maps the body of the header and footer layout onto the page's body. The header and footer
    // then fall outside that body, which is why the clip is the larger rectangle.
    PrintInfo info{m_dc, layout.GetHeaderFooter().GetBodyRect(), body};
    layout.GetHeaderFooter().Draw(info);
}

void PageRenderer::DrawBorder(const Rect& pixels) const {
    const PixelClip clipped{m_dc, Padded(pixels)};
    // The frame is measured in lengths on paper, from an origin of its own. Its line width
    // therefore does not change with the scale of the drawing.
    const Rect logical = Rect::FromSize({}, {::MulDiv(pixels.Width(), kUnitsPerInch, m_device.pixelsPerInch.cx),
                                             ::MulDiv(pixels.Height(), kUnitsPerInch, m_device.pixelsPerInch.cy)});
    PrintInfo info{m_dc, logical, pixels};
    const Ref<CSymbol> frame = CreateRectangle(logical);
    frame->SetAttributes({{Attribute::LineWidth, 1}, {Attribute::FillKind, FillKind::None}});
    frame->DrawInNativeCoordinateSpace(info);
}

void PageRenderer::RenderPage(CChart& chart, const CPageRef& page, CDrawHook* hook) const {
    const CPageLayout& layout = *page.layout;
    const Rect logical = page.GetPageRect();
    const Rect output = GetOutputRect(layout);

    // The first and last columns show the ends of the drawing themselves; the others repeat them in bands.
    Margins bands = layout.GetPageBands();
    if (page.column == 0)
        bands.left = 0;
    // With a single column both tests hold, and the page has no side bands.
    if (page.column == layout.GetSetup().pagesAcross - 1)
        bands.right = 0;
    const Rect body = Inset(output, ToPixels(bands, layout));

    // Shows a strip of the drawing, over the full height of this page's row, between two pixel
    // columns of the output. A width of 0 draws nothing.
    const auto drawBand = [&](int logicalLeft, int width, int pixelLeft, int pixelRight) {
        const Rect strip{pixelLeft, body.top, pixelRight, body.bottom};
        if (width > 0)
            DrawChart(chart, Content::Layers, Rect::FromSize({logicalLeft, logical.top}, {width, logical.Height()}),
                      strip, Padded(strip), hook);
    };
    // The left band repeats the start of the first column, taken from the same row as this page.
    drawBand(CPageRef{&layout, 0, page.row}.GetPageRect().left, bands.left, output.left, body.left);
    if (bands.right > 0)
        drawBand(chart.GetExtent(true).cx - bands.right, bands.right, body.right, output.right);

    // The frame takes in the side bands but leaves out the header and footer.
    const Rect framed{output.left, body.top, output.right, body.bottom};
    DrawHeaderAndFooter(layout, framed, output);
    // Drawn after the bands, so where its padded clip reaches into them the body lies on top.
    DrawChart(chart, Content::Layers, logical, body, Padded(body), hook);
    if (layout.GetSetup().printBorder)
        DrawBorder(framed);
    // Drawn last, over all the rest. It uses the first page's rectangle whatever page is being
    // printed, so it falls in the same place on each. The clip is the whole output, so its items
    // may reach into the bands, header and footer.
    DrawChart(chart, Content::MasterLayer, layout.GetPageRef(0).GetPageRect(), body, Padded(output), hook);
}

// Frames whatever drawBody paints: the header and footer come first, then the body, then the
// border on top. The callback runs before this returns, so it may refer to the caller's locals.
void PageRenderer::RenderComponent(Flags<ComponentPrintFlag> flags, const CPageLayout& layout,
                                   const std::function<void(const RECT&)>& drawBody) const {
    const Rect output = GetOutputRect(layout);
    const Rect body = Inset(output, ToPixels(GetHeaderAndFooterBands(flags, layout), layout));
    if (flags.Has(ComponentPrintFlag::HeaderAndFooter))
        DrawHeaderAndFooter(layout, body, output);
    {
        // The scope ends the clip before the border is drawn, which sets a clip of its own. The
        // body is clipped to the output, not to its own rectangle.
        const PixelClip clipped{m_dc, output};
        drawBody(ToWin32(body));
    }
    // The border needs both the component's flag and the user's page setup.
    if (flags.Has(ComponentPrintFlag::Border) && layout.GetSetup().printBorder)
        DrawBorder(body);
}

void PageRenderer::RenderComponentPage(IComponentPrint& view, int index, Flags<ComponentPrintFlag> flags,
                                       const CPageLayout& layout) const {
    RenderComponent(flags, layout, [&](const RECT& body) { view.DrawPage(m_dc, index, &body); });
}

void PageRenderer::RenderComponentArea(IComponentPrint& view, Rect area, Flags<ComponentPrintFlag> flags,
                                       const CPageLayout& layout) const {
    // The area counts the room for the header and footer, so their bands are taken off it in
    // logical units, just as RenderComponent takes them off the output in pixels. Without the flag
    // the bands are zero and the area stays whole.
    const RECT shown = ToWin32(Inset(area, GetHeaderAndFooterBands(flags, layout)));
    RenderComponent(flags, layout, [&](const RECT& body) { view.DrawArea(m_dc, &body, &shown); });
}

}  // namespace ledgrove
