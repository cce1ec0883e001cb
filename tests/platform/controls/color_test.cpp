// The colour well and the colour button, driven through their messages as a dialog and a person drive them.
#include <gtest/gtest.h>

#include "platform/controls/color_button.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/groove.h"
#include "test_windows.h"

namespace ledgrove {
namespace {

using test::NotifiedParent;

constexpr int kWellId = 1240;
constexpr int kButtonId = 1133;

class ColorControls : public testing::Test {
protected:
    // A new fixture is built for each test, so the registration must bear being repeated within
    // one process.
    ColorControls() { RegisterControlClasses(); }

    /// The middle of the grid cell of a standard colour, in the well's client pixels.
    static Point CellCenter(HWND well, int index, int specialRows) {
        const LRESULT size = SendMessageA(well, kWellGetSize, 0, 0);
        static_cast<void>(size);
        const HDC screen = GetDC(nullptr);
        // The layout is given for 96 dpi and scaled with MulDiv, which rounds to nearest: at 120
        // dpi the cell of 18 becomes 23 and the margin of 3 becomes 4.
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        const int cell = MulDiv(18, dpi, 96);
        const int margin = MulDiv(3, dpi, 96);
        // Each special row takes a cell and a gap, and one more margin parts the rows from the
        // grid. At 96 dpi the grid starts at 3 without special rows, and at 3 + 22 + 3 = 28 with
        // one.
        const int top = margin + specialRows * (cell + MulDiv(4, dpi, 96)) + (specialRows > 0 ? margin : 0);
        // With eight columns, index 13 is column 5 of row 1. At 96 dpi with one special row its
        // centre is x = 3 + 90 + 9 = 102 and y = 28 + 18 + 9 = 55.
        return {margin + (index % CColorWell::kColumns) * cell + cell / 2,
                top + (index / CColorWell::kColumns) * cell + cell / 2};
    }

    // New for each test, so the counts of notifications start from zero.
    NotifiedParent parent;
};

TEST_F(ColorControls, AWellChoosesTheCellClickedAndTellsItsParent) {
    const HWND well = parent.MakeChild(kColorWellClass, kColorWellAutomatic, {10, 10, 200, 200}, kWellId);
    ASSERT_NE(well, nullptr);
    const auto& colors = CColorWell::GetStandardColors();
    // The 1 accounts for the automatic colour's row, which the style puts above the grid and which
    // shifts all cells down.
    test::Click(well, CellCenter(well, 13, 1));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), colors[13]);
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(parent.GetNotifications().size(), 1u);
    EXPECT_EQ(parent.GetNotifications()[0].id, kWellId);
    EXPECT_EQ(parent.GetNotifications()[0].code, kColorWellChosen);
    // The automatic colour's row lies above the grid, because of the style.
    test::Click(well, {20, 8});
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), kAutomaticColor);
    // A press outside any choice chooses nothing.
    test::Click(well, {180, 180});
    // The two are the grid click and the automatic row's click; the press outside added none.
    EXPECT_EQ(parent.GetNotifications().size(), 2u);
}

TEST_F(ColorControls, AWellOffersEachSpecialColourOnceAndGrowsForIt) {
    const HWND well = parent.MakeChild(kColorWellClass, 0, {10, 10, 200, 200}, kWellId);
    // Measured with no special rows, as the baseline for the growth below.
    const LRESULT plain = SendMessageA(well, kWellGetSize, 0, 0);
    SendMessageA(well, kWellAddSpecial, 0, kWindowColor);
    SendMessageA(well, kWellAddSpecial, 0, kAutomaticColor);
    SendMessageA(well, kWellAddSpecial, 0, kWindowColor);
    SendMessageA(well, kWellAddSpecial, 0, 0x12000000);  // not a colour the well knows
    const LRESULT grown = SendMessageA(well, kWellGetSize, 0, 0);
    // The low word is the width and the high word the height; special rows add height only.
    EXPECT_EQ(LOWORD(grown), LOWORD(plain));
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Four requests give two rows, since the repeated and the unknown colour are dropped. At 96
    // dpi the growth is 2 * (18 + 4) + 3 = 47, the margin of 3 counting once however many rows
    // there are.
    EXPECT_EQ(HIWORD(grown) - HIWORD(plain), 2 * (MulDiv(18, dpi, 96) + MulDiv(4, dpi, 96)) + MulDiv(3, dpi, 96));
    // The first row is the window colour, the second the automatic one.
    test::Click(well, {20, 8});
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), kWindowColor);
    // Two special rows now lie above the grid, so the same helper has to be told 2 to hit the
    // first standard colour.
    test::Click(well, CellCenter(well, 0, 2));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), CColorWell::GetStandardColors()[0]);
}

TEST_F(ColorControls, AFillsAutomaticColourShowsAsTheWindowAndAnyOtherAsItsText) {
    // Each pass pairs a style with the system colour that the automatic choice must show, first as
    // text and then as a fill.
    for (const auto& [style, shown] : {std::pair{DWORD{0}, COLOR_WINDOWTEXT}, {kColorWellFill, COLOR_WINDOW}}) {
        const HWND well = parent.MakeChild(kColorWellClass, kColorWellAutomatic | style, {10, 10, 200, 200}, kWellId);
        const HWND button = parent.MakeChild(kColorButtonClass, style, {210, 10, 290, 34}, kButtonId);
        // Only the button needs its colour set; the well shows the automatic swatch in its own row
        // because of its style.
        SendMessageA(button, kColorButtonSetColor, 0, kAutomaticColor);
        for (const HWND window : {well, button}) {
            // RDW_UPDATENOW paints before the call returns, so GetPixel reads the finished drawing
            // and not what was there before.
            RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            const HDC dc = GetDC(window);
            // The swatch of the automatic row, and the button's face.
            EXPECT_EQ(GetPixel(dc, 10, 12), GetSysColor(shown)) << style;
            ReleaseDC(window, dc);
        }
        // The button hands the bit on to its well.
        SendMessageA(button, WM_KEYDOWN, VK_F4, 0);
        const auto dropped = reinterpret_cast<HWND>(SendMessageA(button, kColorButtonGetWell, 0, 0));
        ASSERT_NE(dropped, nullptr);
        // The mask leaves just the fill bit, so the result is 0 or the bit itself and can be
        // compared with the style of this pass.
        EXPECT_EQ(static_cast<DWORD>(GetWindowLongPtrA(dropped, GWL_STYLE)) & kColorWellFill, style);
        // The dropped well is closed before its button is destroyed, and the queued messages are
        // run before the next pass creates windows with the same ids.
        SendMessageA(dropped, WM_KEYDOWN, VK_ESCAPE, 0);
        DestroyWindow(button);
        DestroyWindow(well);
        test::PumpWaiting();
    }
}

TEST_F(ColorControls, AWellIsWorkedByTheArrowKeysAndEnter) {
    const HWND well = parent.MakeChild(kColorWellClass, 0, {10, 10, 200, 200}, kWellId);
    const auto& colors = CColorWell::GetStandardColors();
    // Sets where the keys start. The path is 9, right to 10, down a row of eight to 18, left to 17
    // and 16, and the last left stays at 16.
    SendMessageA(well, kWellSetColor, 0, static_cast<LPARAM>(colors[9]));
    // Right within the row, down a row, and left at the row's start stays there.
    for (const UINT key : {VK_RIGHT, VK_DOWN, VK_LEFT, VK_LEFT, VK_LEFT})
        SendMessageA(well, WM_KEYDOWN, key, 0);
    SendMessageA(well, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), colors[16]);
    // One notification after six keys: moving with the arrows tells the parent nothing, only Enter
    // does.
    ASSERT_EQ(parent.GetNotifications().size(), 1u);
    SendMessageA(well, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(parent.GetNotifications().back().code, kColorWellCancelled);
}

TEST_F(ColorControls, AButtonDropsItsWellForTheDialogToFillAndTakesTheChoice) {
    const HWND button = parent.MakeChild(kColorButtonClass, WS_TABSTOP, {10, 10, 90, 34}, kButtonId);
    SendMessageA(button, kColorButtonSetColor, 0, RGB(1, 2, 3));
    // The well exists only while it is dropped, so the button answers 0 before.
    EXPECT_EQ(SendMessageA(button, kColorButtonGetWell, 0, 0), 0);
    HWND well = nullptr;
    // Runs inside the click below. The button already has its well when it sends the drop-down
    // notification, which lets the dialog fill it before the user chooses.
    parent.onNotify = [&](const NotifiedParent::Notification& notification) {
        if (notification.code != kColorButtonDropDown)
            return;
        // As the format dialogs do: ask for the well, and offer the window and the automatic colours.
        well = reinterpret_cast<HWND>(SendMessageA(button, kColorButtonGetWell, 0, 0));
        // The order of these two calls is the order of the rows; the click on the second row
        // further down relies on it.
        SendMessageA(well, kWellAddSpecial, 0, kWindowColor);
        SendMessageA(well, kWellAddSpecial, 0, kAutomaticColor);
    };
    test::Click(button, {20, 10});
    // Only the handler sets this, so a handle here also shows that the drop-down notification
    // arrived.
    ASSERT_NE(well, nullptr);
    EXPECT_TRUE(IsWindowVisible(well));
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(well, kWellGetColor, 0, 0)), RGB(1, 2, 3));
    test::SaveScreenshot(well, "color_well_dropped");
    RECT wellRect{};
    RECT buttonRect{};
    GetWindowRect(well, &wellRect);
    GetWindowRect(button, &buttonRect);
    // Both rectangles are in screen coordinates, so they compare directly: the well opens right
    // below the button.
    EXPECT_EQ(wellRect.top, buttonRect.bottom);

    // At 96 dpi the second row starts at 3 + 22 = 25 and is 18 high, so y = 30 falls inside it.
    test::Click(well, {20, 30});  // the second row: automatic
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(button, kColorButtonGetColor, 0, 0)), kAutomaticColor);
    ASSERT_EQ(parent.GetNotifications().size(), 2u);
    EXPECT_EQ(parent.GetNotifications()[1].code, kColorButtonChanged);
    // The button lets go of the well at once, while the window itself is checked only after the
    // waiting messages have run.
    EXPECT_EQ(SendMessageA(button, kColorButtonGetWell, 0, 0), 0);
    test::PumpWaiting();
    EXPECT_FALSE(IsWindow(well));
    test::SaveScreenshot(parent.GetHwnd(), "color_button");
}

TEST_F(ColorControls, AButtonWhoseWellIsLeftKeepsItsColour) {
    const HWND button = parent.MakeChild(kColorButtonClass, WS_TABSTOP, {10, 10, 90, 34}, kButtonId);
    SendMessageA(button, kColorButtonSetColor, 0, RGB(9, 9, 9));
    // F4 drops the well as a click does.
    SendMessageA(button, WM_KEYDOWN, VK_F4, 0);
    const auto well = reinterpret_cast<HWND>(SendMessageA(button, kColorButtonGetWell, 0, 0));
    ASSERT_NE(well, nullptr);
    // A click outside the dropped well, which has the capture, closes it.
    SendMessageA(well, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
    EXPECT_EQ(SendMessageA(button, kColorButtonGetWell, 0, 0), 0);
    EXPECT_EQ(static_cast<COLORREF>(SendMessageA(button, kColorButtonGetColor, 0, 0)), RGB(9, 9, 9));
    // The drop-down is the only notification: leaving the well without a choice reports no change.
    ASSERT_EQ(parent.GetNotifications().size(), 1u);
    EXPECT_EQ(parent.GetNotifications()[0].code, kColorButtonDropDown);
    test::PumpWaiting();
    EXPECT_FALSE(IsWindow(well));
}

TEST_F(ColorControls, TheGrooveIsAnEtchedLineThatClicksGoThrough) {
    const HWND groove = parent.MakeChild(kGrooveClass, 0, {10, 100, 210, 104}, 0);
    ASSERT_NE(groove, nullptr);
    // HTTRANSPARENT makes Windows offer the mouse message to the window underneath in the same
    // thread.
    EXPECT_EQ(SendMessageA(groove, WM_NCHITTEST, 0, MAKELPARAM(100, 121)), HTTRANSPARENT);
    UpdateWindow(parent.GetHwnd());
    const HDC dc = GetDC(groove);
    // The groove is four pixels high, so the shadow and the highlight below it take the two middle
    // rows, 1 and 2.
    EXPECT_EQ(GetPixel(dc, 50, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(GetPixel(dc, 50, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    ReleaseDC(groove, dc);
}

}  // namespace
}  // namespace ledgrove
