// The framed box around a rich text's editor window in a dialog.
#include "ui/text/rich_text_container.h"

#include "core/text/model/rich_text.h"
#include "platform/framework/paint_context.h"
#include "ui/text/editor_notices.h"
#include "ui/text/rich_text_editor.h"

namespace ledgrove {
namespace {

/// The first message of a box: from here on its object handles it.
LRESULT CALLBACK FirstMessageProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam) {
    // A window that already has its object gets no second one; its message falls through to the
    // default handling below.
    if (!CWnd::FromHandle(window)) {
        auto box = std::make_unique<CRichTextContainer>();
        if (box->SubclassWindow(window)) {
            // Ownership passes to the window only after the subclassing worked. If it failed, the
            // unique_ptr deletes the box here and the message goes to DefWindowProcA.
            CWnd::HandOverToWindow(std::move(box));
            // SubclassWindow has replaced the window's procedure, so it is read again and called
            // with this same message. Otherwise the new object would miss the message that brought
            // it into being.
            return ::CallWindowProcA(reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(window, GWLP_WNDPROC)), window, id,
                                     wParam, lParam);
        }
    }
    return ::DefWindowProcA(window, id, wParam, lParam);
}

// Draws four strips, each one pixel thick. The top and left strips stop one pixel short, so the
// bottom and right strips own the shared corners: for a rect 0,0,10,5 the top covers x 0 to 8 and
// the right covers x 9 over all five rows.
void DrawEdge(HDC dc, const Rect& rect, int topLeft, int bottomRight) {
    const HBRUSH light = ::GetSysColorBrush(topLeft);
    const HBRUSH dark = ::GetSysColorBrush(bottomRight);
    const RECT top{rect.left, rect.top, rect.right - 1, rect.top + 1};
    const RECT left{rect.left, rect.top, rect.left + 1, rect.bottom - 1};
    const RECT bottom{rect.left, rect.bottom - 1, rect.right, rect.bottom};
    const RECT right{rect.right - 1, rect.top, rect.right, rect.bottom};
    ::FillRect(dc, &top, light);
    ::FillRect(dc, &left, light);
    ::FillRect(dc, &bottom, dark);
    ::FillRect(dc, &right, dark);
}

/// The sum of the heights of the lines up to and with `last`.
int HeightThrough(const CRTLineTable& lines, int last) {
    // A `last` of -1, as for an empty table, gives 0, and one past the end counts just the lines
    // there are. Heights of 10, 12 and 10 with `last` 1 give 22.
    int height = 0;
    for (int line = 0; line <= last && line < lines.GetCount(); ++line)
        height += lines[line].height;
    return height;
}

}  // namespace

bool RegisterRichTextContainer() {
    // The static local runs the registration once; later calls answer the stored result.
    static const bool registered = [] {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = FirstMessageProc;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        windowClass.lpszClassName = CRichTextContainer::kClassName;
        // A class that is already registered under this name counts as success.
        return ::RegisterClassA(&windowClass) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return registered;
}

void CRichTextContainer::SetText(CRichText* text) {
    m_text = text;
    // Without a window the text is just stored; the first OnSize then sets the bar from it.
    if (IsWindow())
        UpdateScrollBar();
}

void CRichTextContainer::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    const RECT whole = ToWin32(client);
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_WINDOW));
    // Two nested edges make the sunken look, dark at the top left and light at the bottom right.
    // The second lies one pixel further in.
    DrawEdge(dc, client, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
    DrawEdge(dc, client.Inflated(-1), COLOR_3DDKSHADOW, COLOR_3DLIGHT);
}

void CRichTextContainer::OnSize() {
    UpdateScrollBar();
}

void CRichTextContainer::UpdateScrollBar() {
    SCROLLINFO info{.cbSize = sizeof(SCROLLINFO), .fMask = SIF_ALL};
    ::GetScrollInfo(m_hWnd, SB_VERT, &info);
    // The track position can be read but not set, so the mask for writing leaves it out.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    if (!m_text) {
        info.nMax = 0;
        info.nPos = 0;
        // A client height of 100 with a margin of 6 gives a page of 88.
        info.nPage = static_cast<UINT>(std::max(0, GetClientRect().Height() - 2 * m_margin));
        // With a range of 0 Windows would hide the bar; this flag keeps it visible but disabled.
        info.fMask |= SIF_DISABLENOSCROLL;
        ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
        return;
    }
    const CRTLineTable& lines = m_text->GetLines();
    info.nMax = HeightThrough(lines, lines.GetCount() - 1);
    info.nPage = static_cast<UINT>(std::max(0, m_text->GetHeight()));
    const int caretLine = m_text->GetCaretLine();
    // While the first line is visible the position stays 0, wherever the caret stands. The check
    // against the line count keeps a caret line past the table from being summed.
    info.nPos =
        m_text->GetFirstVisibleLine() == 0 || caretLine >= lines.GetCount() ? 0 : HeightThrough(lines, caretLine);
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
    ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
}

LRESULT CRichTextContainer::OnCaretMoved(WPARAM, LPARAM) {
    UpdateScrollBar();
    return 0;
}

// Other requests, such as the one for a context menu, are ignored here.
LRESULT CRichTextContainer::OnTextRequest(WPARAM request, LPARAM) {
    // Escape in the text cancels the dialog as its Cancel button does.
    if (request == VK_ESCAPE)
        ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0);
    return 0;
}

LRESULT CRichTextContainer::OnVScroll(WPARAM wParam, LPARAM) {
    if (!m_text)
        return 0;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
    // A page step moves one line, as an arrow click does.
    case SB_PAGEUP:
        m_text->Scroll(TextStep::Backward, TextUnit::Line);
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        m_text->Scroll(TextStep::Forward, TextUnit::Line);
        break;
    case SB_TOP:
        m_text->Scroll(TextStep::Backward, TextUnit::Text);
        break;
    case SB_BOTTOM:
        m_text->Scroll(TextStep::Forward, TextUnit::Text);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // The line at the thumb comes to the top.
        const int line = m_text->GetLines().FindLineAtY(static_cast<short>(HIWORD(wParam)));
        m_text->Scroll(TextStep::Backward, TextUnit::Text);
        for (int step = 0; step < line; ++step)
            m_text->Scroll(TextStep::Forward, TextUnit::Line);
        break;
    }
    default:
        break;
    }
    // The false keeps the editors from scrolling back to the caret, which would undo the scrolling
    // just done.
    RefreshEditorsOf(*m_text, false);
    // An editor posts its caret notice only when the insertion position changes, so the bar is set
    // here directly.
    UpdateScrollBar();
    return 0;
}

bool CRichTextContainer::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CRichTextContainer> kMessages[] = {
        On<WM_PAINT, &CRichTextContainer::OnPaint>(),
        On<WM_SIZE, &CRichTextContainer::OnSize>(),
        On<editor_notices::kCaretMoved, &CRichTextContainer::OnCaretMoved>(),
        On<editor_notices::kRequest, &CRichTextContainer::OnTextRequest>(),
        On<WM_VSCROLL, &CRichTextContainer::OnVScroll>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
