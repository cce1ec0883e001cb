// Draws single pages as they are printed, on a printer or into a bitmap.
#pragma once

#include <functional>

#include "core/model/page/page_layout.h"
#include "filters/print/component_print.h"
#include "platform/base/flags.h"

namespace ledgrove {

class CDrawHook;

/// The measures of a sheet of paper, in device pixels.
struct PageDevice {
    /// As the context is set up now: turning the paper changes them.
    static PageDevice OfPrinter(HDC printer);
    static PageDevice OfBitmap(Size size, int pixelsPerInch);

    Size pixelsPerInch;
    Size paper;
    /// Where on the paper the device can draw. Device coordinates start at its top-left corner.
    Rect printable;
};

class PageRenderer {
public:
    PageRenderer(HDC dc, const PageDevice& device) : m_dc(dc), m_device(device) {}

    /// What lies inside the margins, in device coordinates.
    Rect GetOutputRect(const CPageLayout& layout) const;

    /// The hook hears of the objects in the page's body and side bands, and on the master layer.
    void RenderPage(CChart& chart, const CPageRef& page, CDrawHook* hook = nullptr) const;

    void RenderComponentPage(IComponentPrint& view, int index, Flags<ComponentPrintFlag> flags,
                             const CPageLayout& layout) const;
    void RenderComponentArea(IComponentPrint& view, Rect area, Flags<ComponentPrintFlag> flags,
                             const CPageLayout& layout) const;

private:
    /// Lengths of the drawing at the layout's scale, in pixels.
    Margins ToPixels(const Margins& bands, const CPageLayout& layout) const;
    /// A little larger, so that lines along the edge are not cut.
    Rect Padded(const Rect& pixels) const;

    enum class Content { Layers, MasterLayer };
    void DrawChart(CChart& chart, Content content, const Rect& logical, const Rect& output, const Rect& clip,
                   CDrawHook* hook) const;
    void DrawHeaderAndFooter(const CPageLayout& layout, const Rect& body, const Rect& clip) const;
    void DrawBorder(const Rect& pixels) const;
    void RenderComponent(Flags<ComponentPrintFlag> flags, const CPageLayout& layout,
                         const std::function<void(const RECT&)>& drawBody) const;

    HDC m_dc;
    PageDevice m_device;
};

}  // namespace ledgrove
