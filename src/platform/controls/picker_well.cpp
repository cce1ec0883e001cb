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
    RegisterControl(Kinds()[name]->className.c_str(), ControlProc<CPickerWell>);
}

CPickerWell::CPickerWell(HWND window) : ControlState(window) {
    char name[64]{};
    ::GetClassNameA(window, name, sizeof name);
    if (const auto found = Kinds().find(name); found != Kinds().end())
        m_kind = found->second.get();
}

void CPickerWell::SetChoice(int choice) {
    m_choice = m_kind && choice >= 0 && choice < m_kind->count ? choice : -1;
    ::InvalidateRect(GetHwnd(), nullptr, FALSE);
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
    RECT client{};
    ::GetClientRect(GetHwnd(), &client);
    SolidRect(dc, {client.left, client.top, client.right, client.bottom}, GetSafeSysColor(COLOR_BTNFACE));
    if (!m_kind || !m_kind->draw)
        return;
    for (int index = 0; index < m_kind->count; ++index) {
        const Rect cell = CellRect(index);
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = static_cast<UINT>(::GetDlgCtrlID(GetHwnd()));
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (index == m_choice ? ODS_SELECTED : 0) | (index == m_hot ? ODS_FOCUS : 0);
        item.hwndItem = GetHwnd();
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
    ::InvalidateRect(GetHwnd(), nullptr, FALSE);
}

bool CPickerWell::OnMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (id) {
    case kWellSetChoice:
        SetChoice(static_cast<int>(static_cast<std::intptr_t>(wParam)));
        return true;
    case kWellGetChoice:
        result = m_choice;
        return true;
    case WM_COMMAND:
        if (!m_kind || !m_kind->command)
            return false;
        m_kind->command(GetHwnd(), LOWORD(wParam));
        return true;
    case kWellGetSize: {
        const Size size = GetIdealSize();
        result = MAKELRESULT(size.cx, size.cy);
        return true;
    }
    case WM_PAINT:
        PaintWindow(GetHwnd(), [this](HDC dc) { Paint(dc); });
        return true;
    case WM_ERASEBKGND:
        result = TRUE;
        return true;
    case WM_GETDLGCODE:
        result = DLGC_WANTARROWS | DLGC_WANTCHARS;
        return true;
    case WM_MOUSEMOVE: {
        const int hot = HitTest(PointFromLParam(lParam)).value_or(-1);
        if (hot != m_hot) {
            m_hot = hot;
            ::InvalidateRect(GetHwnd(), nullptr, FALSE);
        }
        return true;
    }
    case WM_LBUTTONDOWN:
        if (!HitTest(PointFromLParam(lParam)) && (::GetWindowLongPtrA(GetHwnd(), GWL_STYLE) & WS_POPUP) != 0)
            NotifyParent(kColorWellCancelled);
        return true;
    case WM_LBUTTONUP:
        if (const auto hit = HitTest(PointFromLParam(lParam)))
            Choose(*hit);
        return true;
    case WM_KEYDOWN: {
        const int columns = m_kind ? std::max(1, m_kind->columns) : 1;
        switch (wParam) {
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
    default:
        return false;
    }
}

}  // namespace ledgrove
