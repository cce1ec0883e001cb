// The picker wells' kinds, layout, painting and input.
#include "platform/controls/picker_well.h"

#include <map>
#include <memory>

#include "platform/controls/color_well.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

/// Between the cells and around them, in pixels at 96 dots per inch.
constexpr int kGap = 2;

/// The cells and the gaps between them grow with the screen's resolution, as the colour wells' do.
int Gap() {
    return ScaleToScreen(kGap);
}
Size ScaledCell(Size cell) {
    return {ScaleToScreen(cell.cx), ScaleToScreen(cell.cy)};
}

std::map<std::string, std::shared_ptr<const PickerWellKind>>& Kinds() {
    static std::map<std::string, std::shared_ptr<const PickerWellKind>> kinds;
    return kinds;
}

}  // namespace

void RegisterPickerWell(PickerWellKind kind) {
    const std::string name = kind.className;
    Kinds()[name] = std::make_shared<const PickerWellKind>(std::move(kind));
    RegisterControl(name.c_str(), [] { return std::make_unique<CPickerWell>(); });
}

void CPickerWell::PreSubclassWindow() {
    char name[64]{};
    ::GetClassNameA(m_hWnd, name, sizeof name);
    if (const auto found = Kinds().find(name); found != Kinds().end())
        m_kind = found->second.get();
}

void CPickerWell::SetChoice(int choice) {
    m_choice = m_kind && choice >= 0 && choice < m_kind->count ? choice : -1;
    Invalidate();
}

Size CPickerWell::GetIdealSize() const {
    if (!m_kind || m_kind->count <= 0)
        return {0, 0};
    const int columns = std::max(1, m_kind->columns);
    const int rows = (m_kind->count + columns - 1) / columns;
    const Size cell = ScaledCell(m_kind->cell);
    const int gap = Gap();
    return {gap + columns * (cell.cx + gap), gap + rows * (cell.cy + gap)};
}

Rect CPickerWell::CellRect(int index) const {
    const int columns = std::max(1, m_kind->columns);
    const Size cell = ScaledCell(m_kind->cell);
    const int gap = Gap();
    const int x = gap + (index % columns) * (cell.cx + gap);
    const int y = gap + (index / columns) * (cell.cy + gap);
    return Rect::FromSize({x, y}, cell);
}

std::optional<int> CPickerWell::HitTest(Point client) const {
    if (!m_kind)
        return std::nullopt;
    for (int index = 0; index < m_kind->count; ++index) {
        if (CellRect(index).Contains(client))
            return index;
    }
    return std::nullopt;
}

void CPickerWell::Paint(HDC dc) const {
    SolidRect(dc, GetClientRect(), GetSafeSysColor(COLOR_BTNFACE));
    if (!m_kind || !m_kind->draw)
        return;
    for (int index = 0; index < m_kind->count; ++index) {
        const Rect cell = CellRect(index);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(GetDlgCtrlID());
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (index == m_choice ? ODS_SELECTED : 0) | (index == m_hot ? ODS_FOCUS : 0);
        item.hwndItem = m_hWnd;
        item.hDC = dc;
        item.rcItem = ToWin32(cell);
        const int saved = ::SaveDC(dc);
        ::IntersectClipRect(dc, cell.left, cell.top, cell.right, cell.bottom);
        m_kind->draw(item);
        ::RestoreDC(dc, saved);
    }
}

void CPickerWell::Choose(int index) {
    if (!m_kind || index < 0 || index >= m_kind->count)
        return;
    SetChoice(index);
    NotifyParent(kColorWellChosen);
}

void CPickerWell::MoveFocus(int by) {
    if (!m_kind || m_kind->count <= 0)
        return;
    const int from = m_hot >= 0 ? m_hot : std::max(m_choice, 0);
    m_hot = std::clamp(from + by, 0, m_kind->count - 1);
    Invalidate();
}

bool CPickerWell::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CPickerWell> kMessages[] = {
        On<kWellSetChoice, &CPickerWell::OnSetChoice>(),  On<kWellGetChoice, &CPickerWell::OnGetChoice>(),
        On<WM_COMMAND, &CPickerWell::OnCommandMessage>(), On<WM_LBUTTONDOWN, &CPickerWell::OnLButtonDown>(),
        On<WM_LBUTTONUP, &CPickerWell::OnLButtonUp>(),    On<WM_KEYDOWN, &CPickerWell::OnKeyDown>(),
    };
    return Dispatch(*this, kMessages, message) || CCellWell::OnWndMsg(message);
}

LRESULT CPickerWell::OnSetChoice(WPARAM choice, LPARAM) {
    SetChoice(static_cast<int>(static_cast<std::intptr_t>(choice)));
    return 0;
}

LRESULT CPickerWell::OnGetChoice(WPARAM, LPARAM) {
    return m_choice;
}

bool CPickerWell::OnCommandMessage(Message& message) {
    if (!m_kind || !m_kind->command)
        return false;
    m_kind->command(m_hWnd, LOWORD(message.wParam));
    return true;
}

void CPickerWell::OnLButtonDown(const MouseEvent& mouse) {
    if (!HitTest(mouse.point) && HasStyle(WS_POPUP))
        NotifyParent(kColorWellCancelled);
}

void CPickerWell::OnLButtonUp(const MouseEvent& mouse) {
    if (const auto hit = HitTest(mouse.point))
        Choose(*hit);
}

bool CPickerWell::OnKeyDown(Message& message) {
    const int columns = m_kind ? std::max(1, m_kind->columns) : 1;
    switch (message.wParam) {
    case VK_LEFT:
        MoveFocus(-1);
        return true;
    case VK_RIGHT:
        MoveFocus(1);
        return true;
    case VK_UP:
        MoveFocus(-columns);
        return true;
    case VK_DOWN:
        MoveFocus(columns);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        Choose(m_hot >= 0 ? m_hot : m_choice);
        return true;
    case VK_ESCAPE:
        NotifyParent(kColorWellCancelled);
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
