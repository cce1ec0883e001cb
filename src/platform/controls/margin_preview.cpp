// The margin preview.
#include "platform/controls/margin_preview.h"

#include <cstdlib>

namespace ledgrove {
namespace {

// MulDiv rounds to the nearest integer and keeps the product in 64 bits. It would answer -1 for a
// zero divisor, which is replaced by 0 here.
int Scale(int value, int by, int over) {
    return over == 0 ? 0 : MulDiv(value, by, over);
}

void Bar(HDC dc, int left, int top, int right, int bottom, HBRUSH brush) {
    const RECT area{left, top, right, bottom};
    FillRect(dc, &area, brush);
}

}  // namespace

CMarginPreview::CMarginPreview()
    : m_paperBrush(GetSysColor(COLOR_WINDOW)),
      m_backgroundBrush(GetSysColor(COLOR_3DFACE)),
      m_outlinePen(GetSysColor(COLOR_WINDOWTEXT), 0),
      m_marginPen(GetSysColor(COLOR_3DFACE), 1) {}

// Keeps a pointer, not a copy: the page must outlive the control, and changes to it show at the
// next paint. The pointer is set before the subclassing, so it is ready for the first message.
bool CMarginPreview::Attach(int id, CWnd& dialog, const MarginPreviewPage& page) {
    m_page = &page;
    return SubclassDlgItem(static_cast<UINT>(id), dialog);
}

void CMarginPreview::SetHighlight(int margin) {
    m_highlight = margin;
    // The whole control is repainted because the triangles lie outside the paper.
    Invalidate(true);
}

CMarginPreview::Layout CMarginPreview::LayOut(const Rect& client, const MarginPreviewPage& page) {
    const Rect available = client.Inflated(-5);
    const int aw = available.Width();
    const int ah = available.Height();
    const int pw = page.width;
    const int ph = page.height;
    const int dw = aw - pw;
    const int dh = ah - ph;
    int width = aw;
    int height = ah;
    // Keeps the page's proportions. In a room of 100 x 100, a page of 210 x 297 differs most in
    // height, so it gets height 100 and width 210 + 210 * -197 / 297 = 71. A page of 40 x 80
    // differs most in width and gets 100 x 200, which the first check below turns into 50 x 100.
    if (std::abs(dh) > std::abs(dw)) {
        height = ah;
        width = pw + Scale(pw, dh, ph);
    } else if (std::abs(dw) > std::abs(dh)) {
        width = aw;
        height = ph + Scale(ph, dw, pw);
    }
    // The rule above fits the side that differs the most, which leaves the other side too long whenever the paper's
    // proportions are flatter or taller than the room's: the paper then takes the room's other side, so that it is
    // seen whole.
    if (height > ah && ph != 0) {
        height = ah;
        width = Scale(pw, ah, ph);
    }
    if (width > aw && pw != 0) {
        width = aw;
        height = Scale(ph, aw, pw);
    }
    Layout layout;
    const int top = available.top + available.Height() / 2 - height / 2;
    const int left = available.left + available.Width() / 2 - width / 2;
    layout.paper = {left, top, left + width, top + height};
    // Margins shrink with the paper along their own axis: a left margin of 30 on a page 300 wide,
    // shown 100 wide, becomes 10.
    layout.left = Scale(page.left, width, pw);
    layout.right = Scale(page.right, width, pw);
    layout.top = Scale(page.top, height, ph);
    layout.bottom = Scale(page.bottom, height, ph);
    return layout;
}

bool CMarginPreview::OnWndMsg(Message& message) {
    if (message.id != WM_PAINT)
        return CWnd::OnWndMsg(message);
    OnPaint();
    return true;
}

void CMarginPreview::OnPaint() const {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(m_hWnd, &paint);
    const Rect client = GetClientRect();
    const MarginPreviewPage page = m_page ? *m_page : MarginPreviewPage{};
    const Layout layout = LayOut(client, page);
    const Rect& paper = layout.paper;
    // The four bars surround the paper without overlapping it or each other, so no pixel of the
    // paper is first painted in the background colour.
    Bar(dc, client.left, client.top, client.right, paper.top, m_backgroundBrush);
    Bar(dc, client.left, paper.bottom, client.right, client.bottom, m_backgroundBrush);
    Bar(dc, client.left, paper.top, paper.left, paper.bottom, m_backgroundBrush);
    Bar(dc, paper.right, paper.top, client.right, paper.bottom, m_backgroundBrush);
    const HGDIOBJ oldPen = SelectObject(dc, m_outlinePen);
    const HGDIOBJ oldBrush = SelectObject(dc, m_paperBrush);
    Rectangle(dc, paper.left, paper.top, paper.right, paper.bottom);
    // Rectangle leaves out its right and bottom coordinates, so these lines fall just beside its
    // edges and thicken them like a shadow.
    MoveToEx(dc, paper.right, paper.top + 2, nullptr);
    LineTo(dc, paper.right, paper.bottom);
    LineTo(dc, paper.left + 1, paper.bottom);
    // Both arrays are indexed by margin, so their slots must follow the order of the margin
    // constants; the zeros fill slots of the other axis and of no margin.
    const int lineX[] = {0, paper.left + layout.left, 0, paper.right - layout.right, 0};
    const int lineY[] = {0, 0, paper.top + layout.top, 0, paper.bottom - layout.bottom};
    const auto drawMargin = [&](int margin) {
        if (margin == kLeft || margin == kRight) {
            MoveToEx(dc, lineX[margin], paper.top + 1, nullptr);
            LineTo(dc, lineX[margin], paper.bottom - 1);
        } else {
            MoveToEx(dc, paper.left + 1, lineY[margin], nullptr);
            LineTo(dc, paper.right - 1, lineY[margin]);
        }
    };
    SelectObject(dc, m_marginPen);
    for (int margin = kLeft; margin <= kBottom; ++margin) {
        if (margin != m_highlight)
            drawMargin(margin);
    }
    // The highlighted line was left out of the loop and comes last, so that it lies unbroken over
    // the lines it crosses.
    if (m_highlight != kNone) {
        SelectObject(dc, m_outlinePen);
        drawMargin(m_highlight);
        // Two small triangles outside the paper, pointing at the margin's line.
        const HBRUSH ink = GetSysColorBrush(COLOR_WINDOWTEXT);
        // Each step is one pixel further out and two wider: 1, 3 and 5 pixels. For a line at x 50
        // and a paper top of 20, row 18 covers x 50, row 17 covers 49 to 51 and row 16 covers 48
        // to 52.
        for (int step = 0; step < 3; ++step) {
            const int half = step;
            if (m_highlight == kLeft || m_highlight == kRight) {
                const int x = lineX[m_highlight];
                Bar(dc, x - half, paper.top - 2 - step, x + half + 1, paper.top - 1 - step, ink);
                Bar(dc, x - half, paper.bottom + 2 + step, x + half + 1, paper.bottom + 3 + step, ink);
            } else {
                const int y = lineY[m_highlight];
                Bar(dc, paper.left - 2 - step, y - half, paper.left - 1 - step, y + half + 1, ink);
                Bar(dc, paper.right + 2 + step, y - half, paper.right + 3 + step, y + half + 1, ink);
            }
        }
    }
    // The context must not keep the control's own pen and brush selected once painting ends.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    EndPaint(m_hWnd, &paint);
}

}  // namespace ledgrove
