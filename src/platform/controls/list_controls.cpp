// The check list box and the cell list box.
#include "platform/controls/list_controls.h"

#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

/// Frames a rectangle one pixel wide: one colour at the top and left, another at the bottom and right.
void DrawSunkenFrame(HDC dc, const Rect& rect, COLORREF topLeft, COLORREF bottomRight) {
    // The first colour stops a pixel short at both ends, so the upper right and lower left corners
    // belong to the second. In a 10 x 10 rectangle at the origin the top line covers x 0 to 8 and
    // the right line x 9, from y 0 to 9.
    SolidRect(dc, {rect.left, rect.top, rect.right - 1, rect.top + 1}, topLeft);
    SolidRect(dc, {rect.left, rect.top, rect.left + 1, rect.bottom - 1}, topLeft);
    SolidRect(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, bottomRight);
    SolidRect(dc, {rect.right - 1, rect.top, rect.right, rect.bottom}, bottomRight);
}

bool IsDrawItem(const Message& reflected) {
    return reflected.id == Reflected(WM_DRAWITEM);
}

}  // namespace

// The check list box.

int CCheckedListBox::AddString(const std::string& text, int checked) {
    // m_checks runs parallel to the list box's lines, so the state goes in at the index that the
    // list box answers. With states {1, 0}, a checked line sorted to index 1 gives {1, 1, 0}. A
    // negative answer is an error and leaves the states alone.
    const auto index = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
    if (index < 0)
        return index;
    m_checks.insert(m_checks.begin() + std::min<std::size_t>(index, m_checks.size()), checked);
    return index;
}

void CCheckedListBox::DeleteString(int index) {
    if (index < 0 || index >= static_cast<int>(m_checks.size()))
        return;
    // State and line go together; dropping only one would shift the check marks of all later
    // lines.
    m_checks.erase(m_checks.begin() + index);
    SendMessage(LB_DELETESTRING, static_cast<WPARAM>(index));
}

void CCheckedListBox::ResetContent() {
    // From the last line up, so that no deletion moves a line still to be deleted. The clear and
    // the reset afterwards remove whatever the loop left.
    for (int index = GetCount() - 1; index >= 0; --index)
        DeleteString(index);
    m_checks.clear();
    SendMessage(LB_RESETCONTENT);
}

int CCheckedListBox::GetCount() const {
    return static_cast<int>(SendMessage(LB_GETCOUNT));
}

void CCheckedListBox::SetCheck(int index, int checked) {
    if (index < 0 || index >= static_cast<int>(m_checks.size()))
        return;
    m_checks[index] = checked;
    // Only this line is repainted, without an erase, because DrawItem fills the line completely.
    if (const Rect line = GetItemRect(index); !line.IsEmpty())
        InvalidateRect(line, false);
}

int CCheckedListBox::GetCheck(int index) const {
    return index >= 0 && index < static_cast<int>(m_checks.size()) ? m_checks[index] : 0;
}

Rect CCheckedListBox::GetItemRect(int index) const {
    RECT line{};
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&line)) == LB_ERR)
        return {};
    return FromWin32(line);
}

void CCheckedListBox::ToggleAt(Point client) {
    // Nothing was drawn yet, so there is no box to hit; this also keeps the division below from
    // dividing by zero.
    if (m_boxSize == 0)
        return;
    const auto top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
    // The box size equals the line height, so this counts the whole lines in view: a client 100
    // high with 16-pixel lines holds 6, and from top index 3 the search covers 3 to 8, or fewer
    // when the list ends earlier.
    const int end = std::min(top + GetClientRect().Height() / m_boxSize, GetCount());
    for (int index = std::max(top, 0); index < end; ++index) {
        Rect line = GetItemRect(index);
        line.left += 1;
        line.top += 1;
        line.bottom -= 1;
        // The hit area lies a pixel inside the line. For a 16-pixel box at x 0, left is 1 and
        // right is 1 + 16 - 2 = 15; with whole-line toggling, right is instead the line's own edge
        // less one.
        line.right = m_toggleOnWholeLine ? line.right - 1 : line.left + m_boxSize - 2;
        if (!line.Contains(client))
            continue;
        if (index < static_cast<int>(m_checks.size())) {
            // Any state other than 0 counts as checked and turns to 0, so a state of 2 does not
            // come back by toggling.
            m_checks[index] = m_checks[index] == 0 ? 1 : 0;
            InvalidateRect(GetItemRect(index), false);
        }
        return;
    }
}

void CCheckedListBox::OnLButtonDown(const MouseEvent& mouse) {
    // The list box handles the click first, so that ToggleAt reads the top index and line
    // positions as they are after any scrolling.
    Default();
    ToggleAt(mouse.point);
}

void CCheckedListBox::OnKeyUp(const KeyEvent& key) {
    Default();
    // Acting on the key's release toggles once for each press, even when the key repeats while
    // held. The caret index names the line, and can be out of range in an empty list.
    const auto current = static_cast<int>(SendMessage(LB_GETCARETINDEX));
    if (key.key != VK_SPACE || current < 0 || current >= GetCount())
        return;
    const Rect line = GetItemRect(current);
    // Aims at the middle of the box, which is inside both kinds of hit area: for a 16-pixel line
    // from y 32 to 48 the point is (8, 40). Thus the key takes the same virtual path as a click.
    ToggleAt({line.left + m_boxSize / 2, (line.top + line.bottom) / 2});
    // A child window has no owner, so its parent is used. The posted LBN_SELCHANGE tells the
    // dialog of the toggle, since the selection itself did not change.
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner)
        owner = ::GetParent(m_hWnd);
    ::PostMessageA(owner, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}

bool CCheckedListBox::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CCheckedListBox> kMessages[] = {
        On<WM_LBUTTONDOWN, &CCheckedListBox::OnLButtonDown>(),
        On<WM_KEYUP, &CCheckedListBox::OnKeyUp>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

bool CCheckedListBox::OnChildNotify(Message& reflected) {
    if (!IsDrawItem(reflected))
        return CWnd::OnChildNotify(reflected);
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(reflected.lParam));
    reflected.result = TRUE;
    return true;
}

void CCheckedListBox::DrawItem(const DRAWITEMSTRUCT& item) {
    const Rect line = FromWin32(item.rcItem);
    PaintCache cache{line, item.hDC};
    const HDC dc = cache.GetDC();
    // Read from the item's own context, which carries the list box's colours; the cache's context
    // is filled from it and has its font selected explicitly below.
    const COLORREF background = GetBkColor(item.hDC);
    SolidRect(dc, line, background);
    const HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const ScopedSelect selectedFont{dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT)};
    // Set once, by the first line drawn, and used from then on by ToggleAt and for the text's
    // indent. This relies on all lines having the same height.
    if (m_boxSize == 0)
        m_boxSize = line.Height();
    Rect text = line;
    text.left += m_boxSize;
    // For a 16-pixel line at the origin the box becomes 1 to 15, then 1 to 14 after the two trims,
    // 13 pixels a side. The two frames below take a pixel each, which leaves 3 to 12, 9 pixels a
    // side, for the mark.
    Rect box = Rect::FromSize(line.TopLeft(), {line.Height(), line.Height()}).Inflated(-1);
    box.right -= 1;
    box.bottom -= 1;
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    const ScopedBkMode transparent{dc, TRANSPARENT};
    SolidRect(dc, text, GetSafeSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item id of -1 stands for an empty list that is drawn for its focus. There is no text to
    // fetch then, and GetCheck answers 0, so the box stays empty.
    if (item.itemID != static_cast<UINT>(-1)) {
        const auto length = SendMessage(LB_GETTEXTLEN, item.itemID);
        if (length > 0) {
            // LB_GETTEXTLEN leaves out the terminating null that LB_GETTEXT writes. A text of 5
            // gets a buffer of 6, cut back to 5 afterwards.
            std::string caption(static_cast<std::size_t>(length) + 1, '\0');
            SendMessage(LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(caption.data()));
            caption.resize(static_cast<std::size_t>(length));
            const ScopedTextColor color{dc, GetSafeSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)};
            RECT area = ToWin32(text);
            DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &area,
                      DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
        }
    }
    DrawSunkenFrame(dc, box, GetSafeSysColor(COLOR_BTNSHADOW), GetSafeSysColor(COLOR_BTNHIGHLIGHT));
    DrawSunkenFrame(dc, box.Inflated(-1), GetSafeSysColor(COLOR_3DDKSHADOW), GetSafeSysColor(COLOR_3DLIGHT));
    if (GetCheck(static_cast<int>(item.itemID)) != 0) {
        const HMODULE resources = GetResourceModule();
        const GdiBitmap mark{resources ? LoadBitmapA(resources, MAKEINTRESOURCEA(kCheckMarkBitmap)) : nullptr};
        if (mark) {
            const ScopedTextColor markColor{dc, GetSafeSysColor(COLOR_WINDOWTEXT)};
            const ScopedBkColor markBack{dc, GetSafeSysColor(COLOR_WINDOW)};
            DrawBitmapCentered(dc, mark, box.Inflated(-2));
        }
    }
    // DrawFocusRect inverts pixels, so it comes last, over the finished text and background.
    if ((item.itemState & ODS_FOCUS) != 0) {
        const RECT area = ToWin32(text);
        DrawFocusRect(dc, &area);
    }
}

// The cell list box.

void CCellListBox::SetCount(int count) {
    // At most one of the two loops runs. A change by one cell repaints just that cell: going from
    // 5 to 6 invalidates cell 5. Going from 5 to 2 deletes 4, 3 and 2 and then repaints the whole
    // control once. The strings are empty because a cell's content is drawn from its index.
    count = std::max(count, 0);
    const auto current = static_cast<int>(SendMessage(LB_GETCOUNT));
    const int difference = std::abs(count - current);
    for (int index = current; index < count; ++index) {
        SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
        RECT cell{};
        if (difference == 1 && SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&cell)) != LB_ERR)
            ::InvalidateRect(m_hWnd, &cell, FALSE);
    }
    for (int index = current - 1; index >= count; --index) {
        RECT cell{};
        // The rectangle is fetched before the deletion, after which the cell no longer has one.
        const bool hadRect = SendMessage(LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&cell)) != LB_ERR;
        SendMessage(LB_DELETESTRING, index);
        if (difference == 1 && hadRect)
            ::InvalidateRect(m_hWnd, &cell, FALSE);
    }
    if (difference > 1)
        Invalidate(false);
}

void CCellListBox::SetColumns(int columns) {
    columns = std::max(columns, 1);
    const Rect client = GetClientRect();
    // The division rounds down, and the window gives up the remainder so that the columns fill it
    // exactly: a client 200 wide with 3 columns gets 66 each, and the window becomes 2 pixels
    // narrower.
    const int width = client.Width() / columns;
    SendMessage(LB_SETCOLUMNWIDTH, static_cast<WPARAM>(width));
    const int spare = client.Width() - width * columns;
    if (spare == 0)
        return;
    const Rect outer = GetWindowRect();
    HWND parent = ::GetParent(m_hWnd);
    // The window rectangle is in screen coordinates, but SetWindowPos places a child in its
    // parent's client coordinates. Unconverted, the control would jump away from its place.
    POINT topLeft{outer.left, outer.top};
    if (parent && (GetStyle() & WS_CHILD) != 0)
        ::ScreenToClient(parent, &topLeft);
    ::SetWindowPos(m_hWnd, nullptr, topLeft.x, topLeft.y, outer.Width() - spare, outer.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CCellListBox::SetRows(int rows) {
    rows = std::max(rows, 1);
    const int height = GetClientRect().Height() / rows;
    SendMessage(LB_SETITEMHEIGHT, 0, MAKELPARAM(static_cast<WORD>(height), 0));
}

bool CCellListBox::OnWndMsg(Message& message) {
    if (message.id != WM_ERASEBKGND)
        return CWnd::OnWndMsg(message);
    SolidRect(reinterpret_cast<HDC>(message.wParam), GetClientRect(), GetSafeSysColor(COLOR_BTNFACE));
    message.result = TRUE;
    return true;
}

bool CCellListBox::OnChildNotify(Message& reflected) {
    if (!IsDrawItem(reflected))
        return CWnd::OnChildNotify(reflected);
    DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(reflected.lParam));
    reflected.result = TRUE;
    return true;
}

void CCellListBox::DrawItem(const DRAWITEMSTRUCT& item) const {
    const Rect rect = FromWin32(item.rcItem);
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    // A cell has three layers: the outermost pixel ring for the selection, the next ring for the
    // sunken frame, and the inside, 16 x 16 in a 20 x 20 cell. Only a full draw paints the last
    // two.
    if ((item.itemAction & ODA_DRAWENTIRE) != 0) {
        SolidRect(item.hDC, rect, GetSafeSysColor(COLOR_BTNFACE));
        DrawSunkenFrame(item.hDC, rect.Inflated(-1), GetSafeSysColor(COLOR_BTNSHADOW),
                        GetSafeSysColor(COLOR_BTNHIGHLIGHT));
        const Rect interior = rect.Inflated(-2);
        if (m_drawCell)
            m_drawCell(::GetParent(m_hWnd), item.hDC, interior, static_cast<int>(item.itemID));
        else
            SolidRect(item.hDC, interior, GetSafeSysColor(COLOR_BTNFACE));
    }
    // A change of selection redraws just the outer ring, in the text colour or back in the face
    // colour, so the dialog's painter is not called again. A change of focus alone draws nothing.
    const bool drawsSelection = (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
    if (selected && drawsSelection) {
        const GdiBrush frame{CreateSolidBrush(GetSafeSysColor(COLOR_BTNTEXT))};
        FrameRectangle(item.hDC, rect, frame);
    } else if (!selected && (item.itemAction & ODA_SELECT) != 0) {
        const GdiBrush frame{CreateSolidBrush(GetSafeSysColor(COLOR_BTNFACE))};
        FrameRectangle(item.hDC, rect, frame);
    }
}

}  // namespace ledgrove
