// The picture of the Page Setup sheet's margins page: a sheet with the page's proportions and its four margins, the
// margin being edited drawn dark with arrow marks.
#pragma once

#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

/// What the picture reads of the page, all in one unit.
struct MarginPreviewPage {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CMarginPreview : public CWnd {
public:
    enum Margin { kNone = 0, kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };

    CMarginPreview();

    /// Takes over the dialog's control; the page record is read at every paint and must outlive the control.
    bool Attach(int id, CWnd& dialog, const MarginPreviewPage& page);
    void SetHighlight(int margin);
    int GetHighlight() const { return m_highlight; }

    /// The paper in client pixels, and its margins' offsets in pixels, for a client rectangle.
    struct Layout {
        Rect paper;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    static Layout LayOut(const Rect& client, const MarginPreviewPage& page);

    bool OnWndMsg(Message& message) override;

private:
    void OnPaint() const;

    const MarginPreviewPage* m_page = nullptr;
    GdiBrush m_paperBrush;
    GdiBrush m_backgroundBrush;
    GdiPen m_outlinePen;
    GdiPen m_marginPen;
    int m_highlight = kNone;
};

}  // namespace ledgrove
