// Painting the header or footer preview.
#include "ui/dialogs/header_footer_preview.h"

#include "core/model/page/page_layout.h"
#include "platform/framework/paint_context.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

CHeaderFooterPreview::CHeaderFooterPreview(PageBand band, const CPageLayout& layout) : m_band(band), m_layout(layout) {}

bool CHeaderFooterPreview::Attach(UINT id, CWnd& dialog) {
    return SubclassDlgItem(id, dialog);
}

Rect CHeaderFooterPreview::GetShownArea() const {
    constexpr int kQuarter = kUnitsPerInch / 4;
    const Size printable = m_layout.GetPrintableSize();
    Rect band;
    if (m_band == PageBand::Header) {
        // Half an inch and an eighth above the body, an inch high: the header stands above the body's top.
        const int top = -kUnitsPerInch / 2 - kUnitsPerInch / 8;
        band = {-kQuarter, top, printable.cx + kQuarter, top + kUnitsPerInch};
    } else {
        band = {-kQuarter, printable.cy - kUnitsPerInch / 2, printable.cx + kQuarter, printable.cy};
    }
    // The texts keep their proportions on any paper: the band's width fills the window, and the window shows as
    // much height as that scale gives, about the band's middle.
    const Rect client = GetClientRect();
    if (client.Width() > 0 && client.Height() > 0 && band.Width() > 0) {
        const int height = ::MulDiv(band.Width(), client.Height(), client.Width());
        band.top = band.Center().y - height / 2;
        band.bottom = band.top + height;
    }
    return band;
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
    info.SetLogicalRect(GetShownArea());
    info.SetOutputRect(client);
    m_layout.GetHeaderFooter().DrawPart(info, m_band);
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
