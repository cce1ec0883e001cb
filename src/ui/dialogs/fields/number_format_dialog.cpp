// The number format dialog and its preview of the levels.
#include "ui/dialogs/fields/number_format_dialog.h"

#include <algorithm>

#include "platform/controls/painting.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

/// A piece's rectangle is its text's with this much room to the right and below.
constexpr int kPieceRoom = 6;
// Half of kPieceRoom, so the text sits in the middle of its piece. A text measured at 20 by 13
// gets a rectangle of 26 by 19, and taking 3 off each side leaves exactly 20 by 13 again. Change
// the two constants together.
constexpr int kPieceInset = 3;

}  // namespace

// --- The preview ---

void CNumberFormatPreview::SetFormat(const CShapeNumber& format, const NumberCounters& counters) {
    m_format = format;
    m_counters = counters;
    // The hovered index belongs to the format just replaced, and the new one may have fewer
    // levels.
    m_hovered = -1;
    // With a window, the repaint is asked for at once, as m_levels still holds the old format's
    // rectangles until Paint runs. Without one, the format is just kept for the first paint.
    if (m_hWnd)
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
}

// Tests against the rectangles of the last paint, so the answer is -1 until something has been
// painted. The right and bottom edges are exclusive, so a point where two pieces touch belongs to
// the later one. The literal text between levels has no rectangle and also gives -1.
int CNumberFormatPreview::LevelAt(Point client) const {
    for (std::size_t index = 0; index < m_levels.size(); ++index) {
        const Rect& rect = m_levels[index];
        if (client.x >= rect.left && client.x < rect.right && client.y >= rect.top && client.y < rect.bottom)
            return static_cast<int>(index);
    }
    return -1;
}

// Measures the text, places its piece at the running position, wraps it if needed, moves the
// position on and then draws. Empty text returns early and leaves both the position and the
// caller's rectangle as they were.
void CNumberFormatPreview::DrawPiece(HDC dc, const std::string& text, Point& at, Piece piece, Rect* drawn) {
    if (text.empty())
        return;
    RECT measure{at.x, at.y, at.x, at.y};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    Rect rect{measure.left, measure.top, measure.right + kPieceRoom, measure.bottom + kPieceRoom};
    const Rect client = GetClientRect();
    // A piece that would cross the right edge goes to the left edge, one piece height down. In a
    // client 100 wide, a piece of 26 by 19 at (90, 0) becomes (0, 19, 26, 38), and the next piece
    // starts at (26, 19).
    if (rect.right > client.right) {
        const int height = rect.Height();
        rect = {0, rect.top + height, rect.Width(), rect.bottom + height};
    }
    at = {rect.right, rect.top};
    // The whole piece with its frame is handed back, not just the text, so the frame takes clicks
    // too.
    if (drawn)
        *drawn = rect;
    if (piece == Piece::Hovered || piece == Piece::Picked) {
        // The light colour goes on the top and left edges and the dark one on the bottom and
        // right. Swapping them makes a hovered level look raised and the picked one sunken.
        const int light = piece == Piece::Hovered ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
        const int dark = piece == Piece::Hovered ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
        SolidRect(dc, {rect.left, rect.top, rect.right, rect.top + 1}, GetSafeSysColor(light));
        SolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom}, GetSafeSysColor(light));
        SolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, GetSafeSysColor(dark));
        SolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, GetSafeSysColor(dark));
    }
    Rect inner = rect.Inflated(-kPieceInset, -kPieceInset);
    // The picked text moves one pixel right and down along with its sunken frame, like the label
    // of a pressed button.
    if (piece == Piece::Picked)
        inner = {inner.left + 1, inner.top + 1, inner.right + 1, inner.bottom + 1};
    RECT box{inner.left, inner.top, inner.right, inner.bottom};
    if (piece == Piece::Literal) {
        // Literal text looks engraved: a light copy one pixel right and down, then the
        // shadow-coloured text over it. The light copy must be drawn first, or it would cover the
        // shadow.
        RECT shifted{box.left + 1, box.top + 1, box.right + 1, box.bottom + 1};
        const ScopedTextColor light{dc, GetSafeSysColor(COLOR_BTNHIGHLIGHT)};
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &shifted, DT_SINGLELINE | DT_NOPREFIX);
        const ScopedTextColor shadow{dc, GetSafeSysColor(COLOR_BTNSHADOW)};
        ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX);
        return;
    }
    const ScopedTextColor color{dc, GetSafeSysColor(COLOR_WINDOWTEXT)};
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_SINGLELINE | DT_NOPREFIX);
}

// Draws the segments and levels in turn and rebuilds m_levels on the way, which is what LevelAt
// searches. With two levels the order is segment 0, level 0, segment 1, level 1, segment 2.
void CNumberFormatPreview::Paint(HDC dc) {
    m_levels.clear();
    const Rect client = GetClientRect();
    const ScopedBkMode transparent{dc, TRANSPARENT};
    // The preview borrows the dialog's font. WM_GETFONT answers null when the dialog uses the
    // system font, and then the stock GUI font stands in.
    const HFONT font = reinterpret_cast<HFONT>(::SendMessageA(::GetParent(m_hWnd), WM_GETFONT, 0, 0));
    const ScopedSelect selected{dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT)};
    SolidRect(dc, client, GetSafeSysColor(COLOR_BTNFACE));
    Point at{client.left, client.top};
    const int count = m_format.GetLevelCount();
    // The loop runs one past the last level because there is a literal segment after it; the break
    // below then skips the level that does not exist.
    for (int index = 0; index <= count; ++index) {
        DrawPiece(dc, m_format.GetSegment(index), at, Piece::Literal, nullptr);
        if (index == count)
            break;
        // Picked is tested first, so the level that counts up keeps its sunken look under the
        // mouse.
        const Piece piece = index == m_format.GetDisplayStyle() ? Piece::Picked
                            : index == m_hovered                ? Piece::Hovered
                                                                : Piece::Plain;
        // Starts as an empty rectangle at the current position. A level whose text is empty still
        // adds an entry, which no point can hit, so an index in m_levels stays equal to the level
        // number.
        Rect drawn{at.x, at.y, at.x, at.y};
        DrawPiece(dc, m_format.FormatLevel(index, m_counters), at, piece, &drawn);
        m_levels.push_back(drawn);
    }
}

// Ignores levels out of range, including the -1 that LevelAt gives for a click beside the levels,
// so such a click keeps the choice. Only the preview's own copy of the format changes; the dialog
// takes it over in OnOK.
void CNumberFormatPreview::PickLevel(int level) {
    if (level < 0 || level >= m_format.GetLevelCount())
        return;
    m_format.SetDisplayStyle(level);
    Invalidate(true);
}

bool CNumberFormatPreview::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CNumberFormatPreview> kMessages[] = {
        On<WM_PAINT, &CNumberFormatPreview::OnSelfPaint>(),
        On<WM_ERASEBKGND, &CNumberFormatPreview::OnSelfPaint>(),
        On<WM_NCHITTEST, &CNumberFormatPreview::OnNcHitTest>(),
        On<WM_GETDLGCODE, &CNumberFormatPreview::OnGetDlgCode>(),
        On<WM_LBUTTONDOWN, &CNumberFormatPreview::OnLButtonDown>(),
        On<WM_MOUSEMOVE, &CNumberFormatPreview::OnMouseMove>(),
        On<WM_KEYDOWN, &CNumberFormatPreview::OnKeyDown>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CNumberFormatPreview::OnSelfPaint(Message& message) {
    return AnswerSelfPaint(m_hWnd, message, [this](HDC dc) {
        // Paint draws into the cache's DC and fills the whole client area itself, so it needs no
        // background erased beforehand.
        const PaintCache cache{GetClientRect(), dc};
        Paint(cache.GetDC());
    });
}

LRESULT CNumberFormatPreview::OnNcHitTest(WPARAM, LPARAM) {
    // A static control answers HTTRANSPARENT by default, and the mouse messages would then go to
    // the dialog behind it.
    return HTCLIENT;
}

LRESULT CNumberFormatPreview::OnGetDlgCode(WPARAM, LPARAM) {
    // Without this the dialog manager would use the arrow keys to move the focus, and OnKeyDown
    // would not see them.
    return DLGC_WANTARROWS;
}

void CNumberFormatPreview::OnLButtonDown(const MouseEvent& mouse) {
    // Takes the focus so that the arrow keys work on from the level just clicked.
    SetFocus();
    PickLevel(LevelAt(mouse.point));
}

void CNumberFormatPreview::OnMouseMove(const MouseEvent& mouse) {
    const Point point = mouse.point;
    const Rect client = GetClientRect();
    const bool inside = point.x >= 0 && point.y >= 0 && point.x < client.right && point.y < client.bottom;
    const int hovered = inside ? LevelAt(point) : -1;
    // The mouse is captured while it is inside, so that the first move outside still arrives here.
    // That move takes the highlight off and gives the capture back.
    if (inside && ::GetCapture() != m_hWnd)
        ::SetCapture(m_hWnd);
    else if (!inside && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // Repaints only when the hovered level changes, not at every mouse move.
    if (hovered != m_hovered) {
        m_hovered = hovered;
        Invalidate(true);
    }
}

// Left and right step through the levels without wrapping round. At either end the key is not
// handled here and goes on to CWnd::OnWndMsg.
bool CNumberFormatPreview::OnKeyDown(Message& message) {
    // The arrow keys come as key presses, never as characters.
    if (message.wParam == VK_LEFT && m_format.GetDisplayStyle() > 0) {
        PickLevel(m_format.GetDisplayStyle() - 1);
        return true;
    }
    if (message.wParam == VK_RIGHT && m_format.GetDisplayStyle() + 1 < m_format.GetLevelCount()) {
        PickLevel(m_format.GetDisplayStyle() + 1);
        return true;
    }
    return false;
}

// --- The dialog ---

CNumberFormatDlg::CNumberFormatDlg(CWnd* parent) : CDlgEx{IDD_NUMBER_FORMAT, parent} {}

bool CNumberFormatDlg::OnInitDialog() {
    CDlgEx::OnInitDialog();
    m_preview.SubclassDlgItem(IDC_NUMBER_FORMAT_PREVIEW, *this);
    HWND combo = GetDlgItem(IDC_NUMBER_FORMAT_TEXT);
    for (const char* sample : kSamples)
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(sample));
    if (!m_format.GetText().empty())
        ::SetWindowTextA(combo, m_format.GetSampleText().c_str());
    m_counters = m_format.GetInitialCounters();
    // The preview works on its own copy, so m_format keeps its value until OK and a cancelled
    // dialog changes nothing.
    m_preview.SetFormat(m_format, m_counters);
    ::EnableWindow(GetDlgItem(IDOK), m_format.GetLevelCount() > 0 && !m_format.GetText().empty());
    return true;
}

void CNumberFormatDlg::OnFormatEdited(const std::string& text) {
    // Parsing keeps the level that counts up, unless a new one is clicked.
    CShapeNumber format = m_preview.GetFormat();
    m_counters = format.Parse(text);
    m_preview.SetFormat(format, m_counters);
    ::EnableWindow(GetDlgItem(IDOK), format.GetLevelCount() > 0 && !text.empty());
}

// Every notification of the format box ends here, handled or not; all other commands, OK and
// Cancel among them, go to the base class.
bool CNumberFormatDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != IDC_NUMBER_FORMAT_TEXT)
        return CDlgEx::OnCommand(wParam, lParam);
    HWND combo = GetDlgItem(IDC_NUMBER_FORMAT_TEXT);
    if (HIWORD(wParam) == CBN_EDITCHANGE) {
        // Holds 255 characters and the closing null; GetWindowTextA cuts off longer text.
        char text[256]{};
        ::GetWindowTextA(combo, text, static_cast<int>(sizeof text));
        OnFormatEdited(text);
    } else if (HIWORD(wParam) == CBN_SELCHANGE) {
        // At CBN_SELCHANGE the edit part does not show the new choice yet, so the text comes from
        // kSamples by index. This needs the list to keep the order in which OnInitDialog added the
        // samples. CB_ERR is negative and fails the test below.
        const auto index = ::SendMessageA(combo, CB_GETCURSEL, 0, 0);
        if (index >= 0 && index < static_cast<LRESULT>(std::size(kSamples)))
            OnFormatEdited(kSamples[index]);
    }
    return true;
}

void CNumberFormatDlg::OnOK() {
    const CShapeNumber& format = m_preview.GetFormat();
    // The same condition that enables the OK button. When it is not met, the dialog stays open and
    // m_format is untouched.
    if (format.GetLevelCount() == 0 || format.GetText().empty())
        return;
    // Taken from the preview, since its copy also holds the level picked by mouse or keys.
    m_format = format;
    EndDialog(IDOK);
}

}  // namespace ledgrove
