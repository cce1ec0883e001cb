// The preview of a page's header or footer band inside the Page Setup sheet: the texts as a page at 100 % shows them,
// left, centred and right across the edge of a sheet of paper.
#pragma once

#include "core/model/page/header_footer.h"
#include "platform/framework/window.h"

namespace ledgrove {

class CPageLayout;

class CHeaderFooterPreview final : public CWnd {
public:
    CHeaderFooterPreview(PageBand band, const CPageLayout& layout);

    /// Takes over the dialog's control of that id.
    bool Attach(UINT id, CWnd& dialog);
    PageBand GetBand() const { return m_band; }
    /// Where each text of the band stands in the window, in paper lengths from its top-left corner: at its own size,
    /// at the left, in the middle and at the right, across the middle of the band's height.
    Rect GetTextPlace(BandPart part) const;

    bool OnWndMsg(Message& message) override;

private:
    void OnPaint(PaintContext& paint);
    /// The edge of the paper: the top of a sheet for the header, its bottom for the footer, with a shadow.
    void DrawPaper(HDC dc, const Rect& client) const;

    PageBand m_band;
    const CPageLayout& m_layout;
};

}  // namespace ledgrove
