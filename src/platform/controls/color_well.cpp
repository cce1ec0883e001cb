// The colour well's layout, painting and input.
#include "platform/controls/color_well.h"

#include <array>

#include <commdlg.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/colors.h"
#include "platform/controls/painting.h"

namespace ledgrove {
namespace {

std::string NameOfSpecialColor(COLORREF color) {
    return LoadResString(color == kAutomaticColor ? control_strings::kAutomaticColor : control_strings::kWindowColor);
}

/// The colours that the system's colour dialog remembers between its runs.
std::array<COLORREF, 16>& CustomColors() {
    static std::array<COLORREF, 16> colors = [] {
        std::array<COLORREF, 16> white{};
        white.fill(RGB(255, 255, 255));
        return white;
    }();
    return colors;
}

}  // namespace

void RegisterColorWellClass() {
    RegisterControl(kColorWellClass, [] { return std::make_unique<CColorWell>(); });
}

const std::vector<COLORREF>& CColorWell::GetStandardColors() {
    static const std::vector<COLORREF> colors{
        RGB(0, 0, 0),       RGB(153, 51, 0),    RGB(51, 51, 0),     RGB(0, 51, 0),      RGB(0, 51, 102),
        RGB(0, 0, 128),     RGB(51, 51, 153),   RGB(51, 51, 51),    RGB(128, 0, 0),     RGB(255, 102, 0),
        RGB(128, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(0, 0, 255),     RGB(102, 102, 153),
        RGB(128, 128, 128), RGB(255, 0, 0),     RGB(255, 153, 0),   RGB(153, 204, 0),   RGB(51, 153, 102),
        RGB(51, 204, 204),  RGB(51, 102, 255),  RGB(128, 0, 128),   RGB(153, 153, 153), RGB(255, 0, 255),
        RGB(255, 204, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),     RGB(0, 255, 255),   RGB(0, 204, 255),
        RGB(153, 51, 102),  RGB(192, 192, 192), RGB(255, 153, 204), RGB(255, 204, 153), RGB(255, 255, 153),
        RGB(204, 255, 204), RGB(204, 255, 255), RGB(153, 204, 255), RGB(204, 153, 255), RGB(255, 255, 255),
    };
    return colors;
}

void CColorWell::PreSubclassWindow() {
    if (HasStyle(kColorWellAutomatic))
        m_special.push_back(kAutomaticColor);
}

void CColorWell::SetColor(COLORREF color) {
    m_color = color;
    m_focus = IndexOfColor(color);
    Invalidate();
}

void CColorWell::AddSpecialColor(COLORREF color) {
    if ((color != kAutomaticColor && color != kWindowColor) || std::ranges::find(m_special, color) != m_special.end())
        return;
    m_special.push_back(color);
    m_focus = IndexOfColor(m_color);
    Invalidate();
}

bool CColorWell::IsFill() const {
    return HasStyle(kColorWellFill);
}

int CColorWell::CellSize() const {
    return ScaleToScreen(18);
}

std::vector<CColorWell::Choice> CColorWell::LayOut() const {
    const int cell = CellSize();
    const int margin = ScaleToScreen(3);
    const int width = kColumns * cell;
    std::vector<Choice> choices;
    int top = margin;
    for (const COLORREF color : m_special) {
        choices.push_back({Rect{margin, top, margin + width, top + cell + ScaleToScreen(4)}, color});
        top = choices.back().rect.bottom;
    }
    if (!m_special.empty())
        top += margin;
    const auto& colors = GetStandardColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        choices.push_back({Rect::FromSize({margin + column * cell, top + row * cell}, {cell, cell}), colors[i]});
    }
    top += static_cast<int>((colors.size() + kColumns - 1) / kColumns) * cell;
    if (HasStyle(kColorWellMoreColors))
        choices.push_back(
            {Rect{margin, top + margin, margin + width, top + margin + cell + ScaleToScreen(4)}, 0, true});
    return choices;
}

Size CColorWell::GetIdealSize() const {
    const auto choices = LayOut();
    const int margin = ScaleToScreen(3);
    RECT frame{0, 0, choices.back().rect.right + margin, choices.back().rect.bottom + margin};
    AdjustWindowRectEx(&frame, GetStyle(), FALSE, GetExStyle());
    return {frame.right - frame.left, frame.bottom - frame.top};
}

std::optional<int> CColorWell::HitTest(Point client) const {
    const auto choices = LayOut();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].rect.Contains(client))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

int CColorWell::IndexOfColor(COLORREF color) const {
    const auto choices = LayOut();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (!choices[i].moreColors && choices[i].color == color)
            return static_cast<int>(i);
    }
    return -1;
}

void CColorWell::PaintChoice(HDC dc, const Choice& choice, int index) const {
    const Rect& rect = choice.rect;
    RECT edge = ToWin32(rect);
    const bool chosen = !choice.moreColors && choice.color == m_color;
    if (index == m_pressed || chosen) {
        if (chosen)
            SolidRect(dc, rect.Inflated(-1), GetSafeSysColor(COLOR_3DLIGHT));
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    } else if (index == m_hot) {
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
    }
    const int inset = ScaleToScreen(3);
    if (choice.moreColors || IsSpecialColor(choice.color)) {
        Rect text = rect.Inflated(-inset, 0);
        if (!choice.moreColors) {
            const Rect swatch{text.left, rect.top + inset, text.left + rect.Height() - 2 * inset, rect.bottom - inset};
            SolidRect(dc, swatch, ResolveColor(choice.color, IsFill()));
            FrameRectangle(dc, swatch, GetSysColorBrush(COLOR_BTNSHADOW));
            text.left = swatch.right + inset;
        }
        const std::string name =
            choice.moreColors ? LoadResString(control_strings::kMoreColors) : NameOfSpecialColor(choice.color);
        RECT area = ToWin32(text);
        DrawTextA(dc, name.c_str(), static_cast<int>(name.size()), &area,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | (choice.moreColors ? DT_CENTER : DT_LEFT));
    } else {
        const Rect swatch = rect.Inflated(-inset);
        SolidRect(dc, swatch, choice.color);
        FrameRectangle(dc, swatch, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    if (index == m_focus && GetFocus() == m_hWnd) {
        RECT focus = ToWin32(rect.Inflated(-1));
        DrawFocusRect(dc, &focus);
    }
}

void CColorWell::Paint(HDC dc) const {
    const Rect client = GetClientRect();
    PaintCache cache{client, dc};
    SolidRect(cache.GetDC(), client, GetSafeSysColor(COLOR_BTNFACE));
    const auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    const ScopedSelect selected{cache.GetDC(), font ? font : GetStockObject(DEFAULT_GUI_FONT)};
    const ScopedBkMode transparent{cache.GetDC(), TRANSPARENT};
    const ScopedTextColor text{cache.GetDC(), GetSafeSysColor(COLOR_BTNTEXT)};
    const auto choices = LayOut();
    for (std::size_t i = 0; i < choices.size(); ++i)
        PaintChoice(cache.GetDC(), choices[i], static_cast<int>(i));
}

void CColorWell::Choose(int index) {
    const auto choices = LayOut();
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    COLORREF color = choices[index].color;
    if (choices[index].moreColors) {
        CHOOSECOLORA dialog{};
        dialog.lStructSize = sizeof(dialog);
        dialog.hwndOwner = ::GetParent(m_hWnd);
        dialog.rgbResult = ResolveColor(m_color, IsFill());
        dialog.lpCustColors = CustomColors().data();
        dialog.Flags = CC_RGBINIT | CC_FULLOPEN;
        if (!ChooseColorA(&dialog))
            return;
        color = dialog.rgbResult;
    }
    SetColor(color);
    NotifyParent(kColorWellChosen);
}

void CColorWell::MoveFocus(int dx, int dy) {
    const auto choices = LayOut();
    const int count = static_cast<int>(choices.size());
    const int firstCell = static_cast<int>(m_special.size());
    const int cells = static_cast<int>(GetStandardColors().size());
    int focus = m_focus < 0 ? firstCell : m_focus;
    if (focus >= firstCell && focus < firstCell + cells) {
        const int cell = focus - firstCell;
        if (dx != 0 && (cell % kColumns + dx) >= 0 && (cell % kColumns + dx) < kColumns) {
            focus += dx;
        } else if (dy != 0) {
            const int target = cell + dy * kColumns;
            focus = target < 0 ? firstCell - 1 : target >= cells ? firstCell + cells : firstCell + target;
        }
    } else {
        focus += dx + dy;
    }
    if (focus >= 0 && focus < count) {
        m_focus = focus;
        Invalidate();
    }
}

bool CColorWell::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CColorWell> kMessages[] = {
        On<kWellSetColor, &CColorWell::OnSetColor>(),     On<kWellGetColor, &CColorWell::OnGetColor>(),
        On<kWellAddSpecial, &CColorWell::OnAddSpecial>(), On<WM_LBUTTONDOWN, &CColorWell::OnLButtonDown>(),
        On<WM_LBUTTONUP, &CColorWell::OnLButtonUp>(),     On<WM_KEYDOWN, &CColorWell::OnKeyDown>(),
    };
    return Dispatch(*this, kMessages, message) || CCellWell::OnWndMsg(message);
}

LRESULT CColorWell::OnSetColor(WPARAM, LPARAM color) {
    SetColor(static_cast<COLORREF>(color));
    return 0;
}

LRESULT CColorWell::OnGetColor(WPARAM, LPARAM) {
    return static_cast<LRESULT>(m_color);
}

LRESULT CColorWell::OnAddSpecial(WPARAM, LPARAM color) {
    AddSpecialColor(static_cast<COLORREF>(color));
    return 0;
}

void CColorWell::OnLButtonDown(const MouseEvent& mouse) {
    const auto hit = HitTest(mouse.point);
    if (!hit && HasStyle(WS_POPUP)) {
        NotifyParent(kColorWellCancelled);
        return;
    }
    m_pressed = hit.value_or(-1);
    Invalidate();
}

void CColorWell::OnLButtonUp(const MouseEvent& mouse) {
    const int hit = HitTest(mouse.point).value_or(-1);
    const bool chosen = hit >= 0 && (hit == m_pressed || m_pressed < 0);
    m_pressed = -1;
    Invalidate();
    if (chosen)
        Choose(hit);
}

bool CColorWell::OnKeyDown(Message& message) {
    switch (message.wParam) {
    case VK_LEFT:
        MoveFocus(-1, 0);
        return true;
    case VK_RIGHT:
        MoveFocus(1, 0);
        return true;
    case VK_UP:
        MoveFocus(0, -1);
        return true;
    case VK_DOWN:
        MoveFocus(0, 1);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        Choose(m_focus);
        return true;
    case VK_ESCAPE:
        NotifyParent(kColorWellCancelled);
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
