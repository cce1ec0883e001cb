// Painting the header or footer preview.
#include "ui/dialogs/header_footer_preview.h"

#include <algorithm>
#include <array>

#include "core/model/page/page_layout.h"
#include "core/text/model/rich_text.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

CHeaderFooterPreview::CHeaderFooterPreview(PageBand band, const CPageLayout& layout) : m_band(band), m_layout(layout) {}

bool CHeaderFooterPreview::Attach(UINT id, CWnd& dialog) {
    return SubclassDlgItem(id, dialog);
}

namespace {

/// The window's size in paper lengths, as a page at 100 % shows them on the screen.
Size PaperSizeOf(const Rect& client) {
    const WindowDC screen;
    const int dpi = std::max(1, ::GetDeviceCaps(screen, LOGPIXELSY));
    return {::MulDiv(client.Width(), kUnitsPerInch, dpi), ::MulDiv(client.Height(), kUnitsPerInch, dpi)};
}

}  // namespace

Rect CHeaderFooterPreview::GetTextPlace(BandPart part) const {
    // A band as wide as the window, at the paper's proportions, made the texts a third of their size: too small to
    // read. They keep their size, and their places across the band.
    const Size shown = PaperSizeOf(GetClientRect());
    const CRichText& text = m_layout.GetHeaderFooter().GetText(m_band, part);
    const int width = text.GetWidth();
    const int height = text.GetTextHeight();
    const int margin = kUnitsPerInch / 8;
    const std::array lefts{margin, (shown.cx - width) / 2, shown.cx - margin - width};
    const int left = lefts[static_cast<std::size_t>(part)];
    const int top = (shown.cy - height) / 2;
    return {left, top, left + width, top + height};
}

void CHeaderFooterPreview::DrawPaper(HDC dc, const Rect& client) const {
    const GdiBrush paper{::GetSysColor(COLOR_WINDOW)};
    const GdiPen edge{::GetSysColor(COLOR_WINDOWTEXT)};
    const ScopedSelect pen{dc, edge.Get()};
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    const auto line = [dc](std::initializer_list<POINT> points) {
        ::Polyline(dc, std::data(points), static_cast<int>(points.size()));
    };
    if (m_band == PageBand::Header) {
        const RECT fill{client.left + 1, client.top + 1, right, bottom};
        ::FillRect(dc, &fill, paper.Get());
        line({{client.left, bottom - 2}, {client.left, client.top}, {right - 1, client.top}, {right - 1, bottom}});
        line({{right, client.top + 2}, {right, bottom}});
    } else {
        const RECT fill{client.left + 1, client.top + 2, right, bottom};
        ::FillRect(dc, &fill, paper.Get());
        line({{client.left, client.top + 1},
              {client.left, bottom - 1},
              {right - 1, bottom - 1},
              {right - 1, client.top}});
        line({{right, client.top + 3}, {right, bottom}, {client.left + 2, bottom}});
    }
}

void CHeaderFooterPreview::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    const RECT whole{client.left, client.top, client.right, client.bottom};
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_BTNFACE));
    DrawPaper(dc, client);
    CDrawInfo info{dc};
    info.SetLogicalRect(Rect::FromSize({}, PaperSizeOf(client)));
    info.SetOutputRect(client);
    const ScopedSaveDC saved{dc};
    const Rect inside = client.Inflated(-2);
    ::IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    for (const BandPart part : kBandParts) {
        // As a printed page does: a file saved under a new name, or a page renamed, since the fields last showed.
        CRichText& text = m_layout.GetHeaderFooter().GetText(m_band, part);
        text.UpdateFields();
        text.DrawUnrotated(info, GetTextPlace(part), kWindowColor, TextDrawFlag::Screen);
    }
}

bool CHeaderFooterPreview::OnWndMsg(Message& message) {
    if (message.id == WM_ERASEBKGND) {
        message.result = 1;
        return true;
    }
    static constexpr MessageEntry<CHeaderFooterPreview> kMessages[] = {
        On<WM_PAINT, &CHeaderFooterPreview::OnPaint>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
