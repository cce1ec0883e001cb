// The colour well: a grid of colours to choose from, with rows for special colours above it. Its parent hears of a
// choice by WM_COMMAND with the code `kColorWellChosen`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"
#include "platform/controls/cell_well.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

constexpr const char* kColorWellClass = "VRNSF_ColorWell";

/// The well's own style bits: a row for the automatic colour, one that opens the system's colour dialog, and one
/// for a fill's colours, whose automatic colour shows as the window's (a line's or a text's shows as the window text).
constexpr DWORD kColorWellAutomatic = 0x8000;
constexpr DWORD kColorWellMoreColors = 0x4000;
constexpr DWORD kColorWellFill = 0x2000;

/// Messages to a colour well.
constexpr UINT kWellSetColor = 0x593;    // lParam: the colour shown as chosen
constexpr UINT kWellGetColor = 0x594;    // answers the colour chosen
constexpr UINT kWellAddSpecial = 0x595;  // lParam: a special colour (colors.h) to offer in a row of its own

/// Notification codes: the user chose a colour (the well's colour is now that colour), or left a dropped-down well
/// by Escape or a click outside it.
constexpr UINT kColorWellChosen = 2;
constexpr UINT kColorWellCancelled = 3;

void RegisterColorWellClass();

/// One colour well.
class CColorWell final : public CCellWell {
public:
    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    void AddSpecialColor(COLORREF color);
    Size GetIdealSize() const override;

    /// The colours of the grid, row by row.
    static const std::vector<COLORREF>& GetStandardColors();
    static constexpr int kColumns = 8;

    bool OnWndMsg(Message& message) override;

private:
    /// A choice of the well: a special row, a cell of the grid or the row that opens the colour dialog.
    struct Choice {
        Rect rect;
        COLORREF color;
        bool moreColors = false;
    };

    std::vector<Choice> LayOut() const;
    std::optional<int> HitTest(Point client) const override;
    bool IsFill() const;
    int CellSize() const;
    int IndexOfColor(COLORREF color) const;
    void PreSubclassWindow() override;
    void Paint(HDC dc) const override;
    void PaintChoice(HDC dc, const Choice& choice, int index) const;
    void Choose(int index);
    void MoveFocus(int dx, int dy);

    LRESULT OnSetColor(WPARAM, LPARAM color);
    LRESULT OnGetColor(WPARAM, LPARAM);
    LRESULT OnAddSpecial(WPARAM, LPARAM color);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    /// The arrows, Enter, Space and Escape; other keys pass on.
    bool OnKeyDown(Message& message);

    std::vector<COLORREF> m_special;
    COLORREF m_color = RGB(0, 0, 0);
    int m_focus = -1;
    int m_pressed = -1;
};

}  // namespace ledgrove
