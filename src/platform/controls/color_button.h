// The colour button: a button showing a colour, which drops down a colour well to choose another. It tells its parent
// by WM_COMMAND: `kColorButtonDropDown` just before the well shows, so that the parent may ask for the well
// (`kColorButtonGetWell`) and add special colours to it (`kWellAddSpecial`), and `kColorButtonChanged` once a colour
// was chosen. The button's style takes the well's own bits (color_well.h), which it hands on to its well: with
// `kColorWellFill` it edits a fill's colour, and shows the automatic colour as a fill is painted with it.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/controls/control_class.h"

namespace ledgrove {

constexpr const char* kColorButtonClass = "VRNSF_ColorButton";

/// Messages to a colour button.
constexpr UINT kColorButtonSetColor = 0x590;  // lParam: the colour
constexpr UINT kColorButtonGetColor = 0x591;  // answers the colour
constexpr UINT kColorButtonGetWell = 0x592;   // answers the window of the dropped-down well, null while closed

/// Notification codes.
constexpr UINT kColorButtonDropDown = 1;
constexpr UINT kColorButtonChanged = 2;

void RegisterColorButtonClass();

class CColorButton final : public CPaintedControl {
public:
    ~CColorButton() override;

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color);
    HWND GetWell() const { return m_well; }
    void DropDown();
    void CloseUp();

    bool OnWndMsg(Message& message) override;

private:
    void Paint(HDC dc) const override;
    UINT GetDialogCodes() const override { return DLGC_BUTTON | DLGC_WANTARROWS; }
    void OnWellNotify(UINT code);

    LRESULT OnSetColor(WPARAM, LPARAM color);
    LRESULT OnGetColor(WPARAM, LPARAM);
    LRESULT OnGetWell(WPARAM, LPARAM);
    void OnCloseWell();
    /// The well's notifications; the button takes no other command.
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown();
    /// Space, F4 and Down, or Alt and Down, drop the well down; other keys pass on.
    bool OnKeyDown(Message& message);

    COLORREF m_color = RGB(0, 0, 0);
    HWND m_well = nullptr;
    bool m_pressed = false;
};

}  // namespace ledgrove
