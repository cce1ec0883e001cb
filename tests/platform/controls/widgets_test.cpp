// The dialogs' small controls, driven through their messages under a parent window of the framework: the check list
// box, the cell list box, the picture controls, the image button and label, and the combo box base.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/combo_control.h"
#include "platform/controls/control_class.h"
#include "platform/controls/dialog_tools.h"
#include "platform/controls/image_controls.h"
#include "platform/controls/list_controls.h"
#include "platform/controls/margin_preview.h"
#include "platform/controls/painting.h"
#include "platform/controls/process_windows.h"
#include "platform/framework/window.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

/// A dialog stand-in: a window of the framework, so that its controls hear their notifications, which it records.
class Dialog : public CWnd {
public:
    Dialog() {
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. The window is visible, as the pixel checks need something painted on the
        // screen.
        EXPECT_TRUE(CreateEx(0, RegisterWindowClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), "dialog",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 360, 260}, nullptr, 0));
    }

    /// A child of a system class with an id, not yet attached to an object.
    HWND MakeChild(const char* className, DWORD style, const Rect& rect, int id, const char* text = "") const {
        // For a child window the menu parameter carries its id. SubclassDlgItem later finds the
        // control by that id.
        return CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.Width(),
                               rect.Height(), m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
    }

    // Records first and then passes every message on to the framework, so that the controls still
    // get to handle their own notifications.
    bool OnWndMsg(Message& message) override {
        // A control's notification has its window handle in lParam. A zero there marks a command
        // as a menu sends it, which goes into the other list.
        if (message.id == WM_COMMAND && message.lParam != 0)
            notifications.emplace_back(LOWORD(message.wParam), HIWORD(message.wParam));
        if (message.id == WM_COMMAND && message.lParam == 0)
            commands.push_back(LOWORD(message.wParam));
        if (message.id == WM_NOTIFY) {
            // Each WM_NOTIFY begins with the common header, so the id can be read through this
            // type. The percentage follows only in the zoom box's own notifications, so it is read
            // after the id is checked.
            const auto* note = reinterpret_cast<const ZoomBoxNotification*>(message.lParam);
            if (note->header.idFrom == 1082)
                zooms.emplace_back(note->header.code, note->percent);
        }
        return CWnd::OnWndMsg(message);
    }

    std::vector<std::pair<int, int>> notifications;
    std::vector<int> commands;
    std::vector<std::pair<UINT, int>> zooms;
};

class Widgets : public testing::Test {
protected:
    void SetUp() override { test::UseOwnDesktop(); }
};

/// The colour of a window's client pixel, as the window paints it now.
COLORREF PixelOf(HWND window, Point client) {
    // Paints at once, before the pixel is read; without it the pixel could be one from before the
    // last change.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, client.x, client.y);
    ReleaseDC(window, dc);
    return color;
}

TEST_F(Widgets, ACheckListBoxKeepsEachStateWithItsLineAndTogglesByBoxAndSpace) {
    Dialog dialog;
    CCheckedListBox list;
    dialog.MakeChild("ListBox", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | WS_BORDER,
                     {10, 10, 210, 150}, 5006);
    ASSERT_TRUE(list.SubclassDlgItem(5006, dialog));
    // A click or Space before any line is drawn toggles nothing.
    list.ToggleAt({5, 5});
    EXPECT_EQ(list.AddString("Zoom", 1), 0);
    EXPECT_EQ(list.AddString("Align", 0), 0);
    EXPECT_EQ(list.GetCheck(0), 0);
    EXPECT_EQ(list.GetCheck(1), 1);
    list.AddString("Draw", 0);
    // Draws the lines now. Until a line has been drawn no box can be hit, as the early ToggleAt
    // shows.
    list.UpdateWindow();
    ASSERT_GT(list.GetBoxSize(), 0);
    // The size of the box serves as the height of a line as well: line + line / 2 is the middle of
    // the second line.
    const int line = list.GetBoxSize();
    // On the text a click selects the line and leaves its box; in the box it does both.
    test::SendMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, {line + 30, line / 2}, MK_LBUTTON);
    test::SendMouse(list.GetSafeHwnd(), WM_LBUTTONUP, {line + 30, line / 2});
    EXPECT_EQ(list.SendMessage(LB_GETCURSEL), 0);
    EXPECT_EQ(list.GetCheck(0), 0);
    // The second line is "Draw", added unchecked between "Align" and "Zoom"; the click in its box
    // checks it.
    test::SendMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, {line / 2, line + line / 2}, MK_LBUTTON);
    test::SendMouse(list.GetSafeHwnd(), WM_LBUTTONUP, {line / 2, line + line / 2});
    EXPECT_EQ(list.SendMessage(LB_GETCURSEL), 1);
    EXPECT_EQ(list.GetCheck(1), 1);  // Draw, new in the middle, was unchecked
    // Space inverts the current line and tells the owner once.
    dialog.notifications.clear();
    test::SendKey(list.GetSafeHwnd(), VK_SPACE);
    test::PumpMessages();
    EXPECT_EQ(list.GetCheck(1), 0);
    // Counted exactly, as both the key and the toggle could have told the owner.
    EXPECT_EQ(std::ranges::count(dialog.notifications, std::pair{5006, LBN_SELCHANGE}), 1);
    // Below the last line nothing toggles.
    test::SendMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, {line / 2, line * 3 + line / 2}, MK_LBUTTON);
    // The click lies where a fourth line would be, and the list has three. "Zoom" keeps the check
    // that it was added with.
    EXPECT_THAT(std::vector({list.GetCheck(0), list.GetCheck(1), list.GetCheck(2)}), ElementsAre(0, 0, 1));
    list.SetCheck(0, 1);
    // The box of a checked line shows the mark in the text colour; an unchecked one is empty.
    const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
    // Looks for a single pixel of ink inside the box, 2 pixels in from its sides to keep off the
    // frame. Once one is found, no further pixel is painted and read.
    bool marked = false;
    for (int x = 2; x < line - 2; ++x) {
        for (int y = 2; y < line - 2; ++y)
            marked = marked || PixelOf(list.GetSafeHwnd(), {x, y}) == ink;
    }
    EXPECT_TRUE(marked);
    test::TakeScreenshot(dialog.GetSafeHwnd(), "check_list_box");
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    // A line that does not exist counts as unchecked.
    EXPECT_EQ(list.GetCheck(0), 0);
}

TEST_F(Widgets, ACellListBoxIsAGridOfSunkenCellsWithTheChosenOneFramed) {
    Dialog dialog;
    CCellListBox cells;
    // LBS_NOINTEGRALHEIGHT keeps the system from trimming the height to whole lines, so the rows
    // can divide the full height of 70.
    const DWORD style = LBS_OWNERDRAWFIXED | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY;
    dialog.MakeChild("ListBox", style, {20, 30, 123, 100}, 7);
    ASSERT_TRUE(cells.SubclassDlgItem(7, dialog));
    ASSERT_EQ(cells.GetClientRect().Width(), 103);
    cells.SetCount(10);
    cells.SetColumns(5);
    cells.SetRows(2);
    EXPECT_EQ(cells.SendMessage(LB_GETCOUNT), 10);
    // Five columns in 103 pixels are 20 wide each; the window gives up the 3 left over and keeps
    // its top left corner.
    EXPECT_EQ(cells.GetClientRect().Width(), 100);
    EXPECT_EQ(dialog.ScreenToClient(cells.GetWindowRect()).TopLeft(), (Point{20, 30}));
    // The height of 70 is shared by two rows.
    EXPECT_EQ(cells.SendMessage(LB_GETITEMHEIGHT), 35);
    RECT second{};
    cells.SendMessage(LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&second));
    // A multicolumn list fills downwards first. With two rows the cells 0 and 1 make the first
    // column, and cell 2 is the top of the second.
    EXPECT_EQ(second.left, 20);
    // Without a painter a cell is an empty sunken frame; with one its inside is the dialog's.
    const Point inside{second.left + 10, second.top + 10};
    EXPECT_EQ(PixelOf(cells.GetSafeHwnd(), inside), GetSysColor(COLOR_BTNFACE));
    // The sunken edge begins one pixel in. The outermost pixel belongs to the frame of the chosen
    // cell and has the face colour while the cell is not chosen.
    EXPECT_EQ(PixelOf(cells.GetSafeHwnd(), {second.left + 1, second.top + 1}), GetSysColor(COLOR_BTNSHADOW));
    cells.SetDrawCellProc([](HWND, HDC dc, const Rect& interior, int index) {
        SolidRect(dc, interior, index == 2 ? RGB(0, 0, 255) : RGB(255, 255, 0));
    });
    EXPECT_EQ(PixelOf(cells.GetSafeHwnd(), inside), RGB(0, 0, 255));
    cells.SendMessage(LB_SETCURSEL, 2);
    EXPECT_EQ(PixelOf(cells.GetSafeHwnd(), {second.left, second.top}), GetSysColor(COLOR_BTNTEXT));
    cells.SendMessage(LB_SETCURSEL, 3);
    EXPECT_EQ(PixelOf(cells.GetSafeHwnd(), {second.left, second.top}), GetSysColor(COLOR_BTNFACE));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "cell_list_box");
    // The same count again changes nothing; fewer cells are taken off the end.
    ValidateRect(cells.GetSafeHwnd(), nullptr);
    cells.SetCount(10);
    // Everything was validated just before, so an area to repaint could come only from the second
    // SetCount.
    EXPECT_FALSE(GetUpdateRect(cells.GetSafeHwnd(), nullptr, FALSE));
    cells.SetCount(4);
    EXPECT_EQ(cells.SendMessage(LB_GETCOUNT), 4);
}

/// An image list of two 16 x 16 images: a black square on white, and a red one.
HIMAGELIST MakeImages() {
    // The caller gets the list and must destroy it.
    const HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR24, 2, 2);
    for (const COLORREF color : {RGB(0, 0, 0), RGB(255, 0, 0)}) {
        const WindowDC screen;
        const GdiBitmap bitmap{CreateCompatibleBitmap(screen, 16, 16)};
        {
            const MemoryDC painter;
            const ScopedSelect selected{painter, bitmap};
            SolidRect(painter, {0, 0, 16, 16}, RGB(255, 255, 255));
            SolidRect(painter, {4, 4, 12, 12}, color);
        }
        // The list copies the image, so the bitmap may go at the end of the round. The inner block
        // has already released it from its device context, as a bitmap still selected there cannot
        // be used here.
        ImageList_Add(images, bitmap, nullptr);
    }
    return images;
}

/// The rectangle that holds the pixels of a colour in a drawing, or an empty one.
Rect FindColor(HDC dc, const Rect& area, COLORREF color) {
    Rect found;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            if (GetPixel(dc, x, y) != color)
                continue;
            // The first hit makes a rectangle of one pixel and the later ones widen it. Right and
            // bottom are exclusive: hits from {16, 11} to {23, 18} give {16, 11, 24, 19}.
            found = found.IsEmpty() ? Rect{x, y, x + 1, y + 1}
                                    : Rect{std::min(found.left, x), std::min(found.top, y),
                                           std::max(found.right, x + 1), std::max(found.bottom, y + 1)};
        }
    }
    return found;
}

TEST_F(Widgets, AnImageButtonSinksItsImageWhenPressedAndEngravesItWhenDisabled) {
    Dialog dialog;
    const HIMAGELIST images = MakeImages();
    CImagePushButton button{images, 1};
    dialog.MakeChild("Button", BS_OWNERDRAW, {10, 10, 50, 40}, 9);
    ASSERT_TRUE(button.SubclassDlgItem(9, dialog));
    const WindowDC screen;
    const MemoryDC dc;
    const GdiBitmap canvas{CreateCompatibleBitmap(screen, 40, 30)};
    const ScopedSelect selected{dc, canvas};
    // Fills in the drawing request by hand, so that each state can be drawn on the test's own
    // bitmap without pressing or disabling the real button.
    const auto draw = [&](UINT state) {
        DRAWITEMSTRUCT item{ODT_BUTTON, 9, 0, ODA_DRAWENTIRE, state, button.GetSafeHwnd(), dc, {0, 0, 40, 30}, 0};
        button.DrawItem(item);
    };
    draw(0);
    const Rect released = FindColor(dc, {0, 0, 40, 30}, RGB(255, 0, 0));
    // The 16 x 16 image is centred in 40 x 30 and starts at {12, 7}. Its red square begins 4
    // pixels further in, at {16, 11}, and is 8 wide.
    EXPECT_EQ(released, (Rect{16, 11, 24, 19}));
    draw(ODS_SELECTED);
    EXPECT_EQ(FindColor(dc, {0, 0, 40, 30}, RGB(255, 0, 0)), released.Translated({1, 1}));
    // Disabled: the image's outline in the shadow colour, and no red at all.
    draw(ODS_DISABLED);
    EXPECT_TRUE(FindColor(dc, {0, 0, 40, 30}, RGB(255, 0, 0)).IsEmpty());
    // The area searched is just the image's place, so the shadow along the button's own edge
    // cannot count.
    EXPECT_FALSE(FindColor(dc, {12, 7, 28, 23}, GetSysColor(COLOR_3DSHADOW)).IsEmpty());
    EnableWindow(button.GetSafeHwnd(), FALSE);
    test::TakeScreenshot(dialog.GetSafeHwnd(), "image_button_disabled");
    // Destroyed only after the last painting that uses the images.
    ImageList_Destroy(images);
}

TEST_F(Widgets, AnImageLabelCentresItsImageAboveItsCaptionAndRepaintsOnlyForAnotherImage) {
    Dialog dialog;
    const HIMAGELIST images = MakeImages();
    CImageLabelCtrl plain{images, 1};
    CImageLabelCtrl labelled{images, 1};
    dialog.MakeChild("Static", 0, {10, 10, 70, 70}, 11);
    dialog.MakeChild("Static", 0, {90, 10, 150, 70}, 12, "Portrait");
    ASSERT_TRUE(plain.SubclassDlgItem(11, dialog));
    ASSERT_TRUE(labelled.SubclassDlgItem(12, dialog));
    const auto redAt = [&](const CImageLabelCtrl& control) {
        RedrawWindow(control.GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const HDC dc = GetDC(control.GetSafeHwnd());
        const Rect red = FindColor(dc, control.GetClientRect(), RGB(255, 0, 0));
        ReleaseDC(control.GetSafeHwnd(), dc);
        return red;
    };
    // The image is centred in the whole control without a caption, and above the caption band with one.
    EXPECT_EQ(redAt(plain), (Rect{26, 26, 34, 34}));
    const Rect above = redAt(labelled);
    // The caption takes its band from the height only: the image moves up but not sideways.
    EXPECT_LT(above.top, 26);
    EXPECT_EQ(above.left, 26);
    ValidateRect(plain.GetSafeHwnd(), nullptr);
    plain.SetImage(1);
    // The control was validated before, so an area to repaint would come from SetImage. The image
    // it already shows must cause none, which saves flicker.
    EXPECT_FALSE(GetUpdateRect(plain.GetSafeHwnd(), nullptr, FALSE));
    plain.SetImage(0);
    EXPECT_TRUE(GetUpdateRect(plain.GetSafeHwnd(), nullptr, FALSE));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "image_labels");
    ImageList_Destroy(images);
}

TEST_F(Widgets, APictureSitsAtTheRightEdgeAndAMissingOneShowsARedStandIn) {
    Dialog dialog;
    CPictureCtrl picture{492};
    CPictureCtrl missing{4949};
    CMonoPictureCtrl mark;
    CGifPictureCtrl gif;
    EXPECT_NE(picture.GetBitmap(), nullptr);
    EXPECT_EQ(missing.GetBitmap(), nullptr);
    // The control has no window yet: a picture can be loaded before the object is attached to one.
    EXPECT_TRUE(mark.LoadBitmap(kCheckMarkBitmap));
    EXPECT_FALSE(gif.LoadBitmap(4949));
    dialog.MakeChild("Static", 0, {10, 10, 110, 50}, 21);
    dialog.MakeChild("Static", 0, {10, 60, 110, 100}, 22);
    ASSERT_TRUE(picture.SubclassDlgItem(21, dialog));
    ASSERT_TRUE(missing.SubclassDlgItem(22, dialog));
    BITMAP info{};
    GetObjectA(picture.GetBitmap(), sizeof(info), &info);
    // The picture's light grey became the face colour; it lies against the right edge, centred from top to bottom.
    const int left = 100 - info.bmWidth;
    const int top = (40 - info.bmHeight) / 2;
    EXPECT_EQ(PixelOf(picture.GetSafeHwnd(), {left, top}), GetSysColor(COLOR_BTNFACE));
    // One pixel left of the picture lies the control's own background. Both have the face colour,
    // so the picture shows no border against the dialog.
    EXPECT_EQ(PixelOf(picture.GetSafeHwnd(), {left - 1, top}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelOf(missing.GetSafeHwnd(), {50, 20}), RGB(255, 0, 0));
    EXPECT_EQ(PixelOf(missing.GetSafeHwnd(), {0, 0}), RGB(0, 0, 255));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "pictures");
}

/// Records the calls that the base makes, and may refuse a commit.
class RecordingCombo final : public CComboCtl {
public:
    // Also reached when typed text is committed with Enter, not only by a choice from the list, so
    // the counter tells how often a commit went through.
    bool OnCbnSelChange(HWND, int) override {
        ++selectionChanges;
        return true;
    }
    bool CanCommitEdit() override { return allowCommit; }

    int selectionChanges = 0;
    bool allowCommit = true;
};

TEST_F(Widgets, AComboCommitsTypingWithEnterAndTakesItBackWithEscapeOrLostFocus) {
    Dialog dialog;
    RecordingCombo combo;
    ASSERT_TRUE(combo.CreateEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, {10, 10, 160, 200},
                               dialog.GetSafeHwnd(), 31));
    const HWND edit = combo.GetEditWindow();
    ASSERT_NE(edit, nullptr);
    combo.SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("100"));
    combo.SetWindowText("100");
    // Forgets what could be undone so far, so that an undo can reach back no further than the
    // typing that follows.
    SendMessageA(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SetFocus(edit);
    test::TypeText(edit, "150");
    EXPECT_TRUE(combo.IsTextChanged());
    test::SendKey(edit, VK_RETURN);
    EXPECT_EQ(combo.selectionChanges, 1);
    EXPECT_FALSE(combo.IsTextChanged());
    const std::string committed = combo.GetWindowText();
    // Only a part is compared: nothing was selected before this typing, so the old "100" may stand
    // beside the new digits.
    EXPECT_THAT(committed, testing::HasSubstr("150"));
    // Escape takes the typing back and keeps the focus in the field.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    // The whole text is selected, so the typed digit replaces it. Escape must therefore bring back
    // the full committed text and not merely drop one character.
    test::TypeText(edit, "7");
    test::SendKey(edit, VK_ESCAPE);
    EXPECT_EQ(combo.GetWindowText(), committed);
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_FALSE(combo.IsTextChanged());
    // A refused commit is an Escape.
    combo.allowCommit = false;
    SendMessageA(edit, EM_SETSEL, 0, -1);
    test::TypeText(edit, "9");
    test::SendKey(edit, VK_RETURN);
    EXPECT_EQ(combo.GetWindowText(), committed);
    // Still the one from the first Enter: a refused commit does not reach the selection handler.
    EXPECT_EQ(combo.selectionChanges, 1);
    // Losing the focus takes it back too.
    SendMessageA(edit, EM_SETSEL, 0, -1);
    test::TypeText(edit, "8");
    // Calls the handler itself, so the check does not depend on how the test desktop moves the
    // focus.
    combo.OnCbnKillFocus(combo.GetSafeHwnd(), 31);
    EXPECT_EQ(combo.GetWindowText(), committed);
}

TEST_F(Widgets, AComboTakesItsKeysBeforeTheFrameButLeavesTabEscapeAndAlt) {
    Dialog dialog;
    RecordingCombo combo;
    ASSERT_TRUE(combo.CreateEx(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, {10, 10, 160, 200},
                               dialog.GetSafeHwnd(), 32));
    const HWND edit = combo.GetEditWindow();
    test::FakeInput input;
    const auto key = [&](UINT virtualKey) {
        MSG message{edit, WM_KEYDOWN, virtualKey, 1, 0, {}};
        // True means that the combo box has dealt with the message; false leaves it to the frame,
        // for its shortcuts and menus.
        return combo.PreTranslateMessage(message);
    };
    EXPECT_TRUE(key('C'));
    EXPECT_FALSE(key(VK_TAB));
    EXPECT_FALSE(key(VK_ESCAPE));
    input.Press(VK_MENU);
    EXPECT_FALSE(key('F'));
    // Only key messages are taken early; a mouse message goes its usual way.
    MSG mouse{edit, WM_LBUTTONDOWN, 0, 0, 0, {}};
    EXPECT_FALSE(combo.PreTranslateMessage(mouse));
}

TEST_F(Widgets, TheCombosShareOneFontThatTheLastOneDeletes) {
    HFONT font = nullptr;
    {
        RecordingCombo first;
        RecordingCombo second;
        font = CComboCtl::GetComboFont();
        EXPECT_EQ(CComboCtl::GetComboFont(), font);
        // GetObjectType answers 0 for a handle that is no longer an object, which tells here
        // whether the font exists.
        EXPECT_NE(GetObjectType(font), 0u);
    }
    // Both boxes are gone at the end of the block, and the font with them.
    EXPECT_EQ(GetObjectType(font), 0u);
    RecordingCombo again;
    // A box made later gets a working font again. The handle is not compared with the old one,
    // since the system may give the same value twice.
    EXPECT_NE(GetObjectType(CComboCtl::GetComboFont()), 0u);
    EXPECT_NE(GetGrovIUnknownMessage(), 0u);
    // Registering the same name again gives the same number, so equality shows which name the
    // message was registered under.
    EXPECT_EQ(GetGrovIUnknownMessage(), RegisterWindowMessageA("GrovGetIUnknown"));
}

TEST_F(Widgets, TheZoomBoxShowsTheZoomAndTellsItsOwnerOfAChosenOrTypedOne) {
    // Comes before the box is made, because CreateWindowExA finds a class only once it is
    // registered.
    RegisterControlClasses();
    Dialog dialog;
    const HWND box = dialog.MakeChild(CZoomCombo::kClassName, CBS_DROPDOWN | WS_VSCROLL, {10, 10, 110, 200}, 1082);
    // The window was made by class name alone, without an object from the test. The cast gives
    // null if the object behind the handle is not a zoom box.
    auto* zoom = dynamic_cast<CZoomCombo*>(CWnd::FromHandle(box));
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(zoom->GetEditWindow(), nullptr);
    zoom->SetZoom(150);
    EXPECT_EQ(zoom->GetWindowText(), "150%");
    // Refilling the list for the view's first update keeps the zoom shown.
    zoom->ResetCommands(true);
    EXPECT_EQ(zoom->GetWindowText(), "150%");
    const auto levels = static_cast<int>(CZoomCombo::GetZoomLevels().size());
    // The two commands come after the levels, so the first of them has the index levels.
    EXPECT_EQ(zoom->SendMessage(CB_GETCOUNT), levels + 2);
    zoom->ResetCommands(false);
    EXPECT_EQ(zoom->SendMessage(CB_GETCOUNT), levels);
    zoom->ResetCommands(true);
    // A level from the list: the zoom changes and the owner hears of it with the percentage.
    zoom->SendMessage(CB_SETCURSEL, 5);
    // CB_SETCURSEL sends no notification of its own, so the test sends the one that a user's
    // choice would cause.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1082, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    EXPECT_EQ(zoom->GetZoom(), 50);
    EXPECT_THAT(dialog.zooms, ElementsAre(std::pair{kZoomBoxChanged, 50}));
    // The view's update shows its zoom, unless the box shows it already.
    zoom->ShowUpdate("120%");
    EXPECT_EQ(zoom->GetWindowText(), "120%");
    // A typed zoom is taken with Enter: the box shows it as a zoom, and the keys go back to the window that had them
    // before the box. A text that is no zoom is taken back, and the keys stay in the box.
    const HWND document = dialog.MakeChild("Edit", WS_TABSTOP, {10, 220, 110, 240}, 1083);
    const HWND edit = zoom->GetEditWindow();
    ::SetFocus(document);
    ::SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    test::TypeText(edit, "80");
    test::SendKey(edit, VK_RETURN);
    EXPECT_EQ(zoom->GetZoom(), 80);
    EXPECT_EQ(zoom->GetWindowText(), "80%");
    EXPECT_EQ(::GetFocus(), document);
    ::SetFocus(edit);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    test::TypeText(edit, "x");
    test::SendKey(edit, VK_RETURN);
    EXPECT_EQ(zoom->GetZoom(), 80);
    EXPECT_EQ(zoom->GetWindowText(), "80%");
    EXPECT_EQ(::GetFocus(), edit);
    // The error carries the zoom that still holds, not the text that was refused.
    EXPECT_EQ(dialog.zooms.back(), (std::pair{kZoomBoxError, 80}));
    // A zoom outside the range that the box's message names is refused the same way; its ends are taken.
    for (const auto& [typed, taken] : {std::pair{"22205", 80}, {"4", 80}, {"1601", 80}, {"1600", 1600}, {"5", 5}}) {
        SendMessageA(edit, EM_SETSEL, 0, -1);
        test::TypeText(edit, typed);
        test::SendKey(edit, VK_RETURN);
        // A refused entry leaves the 80 typed earlier. The entries that are taken stand last,
        // because after 1600 a refusal would leave 1600 and no longer 80.
        EXPECT_EQ(zoom->GetZoom(), taken) << typed;
        // 80 can stand for a refusal here because no entry that is taken equals it.
        EXPECT_EQ(dialog.zooms.back().first, taken == 80 ? kZoomBoxError : kZoomBoxChanged) << typed;
    }
    // A command of the list runs as a menu's.
    zoom->SendMessage(CB_SETCURSEL, levels);
    // The entry chosen is the first one after the levels, a command and not a zoom.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1082, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
    // Lets a command that waits in the message queue arrive before the list is checked.
    test::PumpMessages();
    EXPECT_THAT(dialog.commands, ElementsAre(CZoomCombo::kZoomToSelection));
    // Spaces around the number and before the sign are accepted, while zero and trailing letters
    // are not a zoom.
    EXPECT_EQ(CZoomCombo::ParseZoom(" 75 %"), 75);
    EXPECT_EQ(CZoomCombo::ParseZoom("0"), std::nullopt);
    EXPECT_EQ(CZoomCombo::ParseZoom("12x"), std::nullopt);
}

TEST_F(Widgets, ThePenStyleBoxOffersTheFiveDashStylesEachDrawnAsALine) {
    Dialog dialog;
    CPenStyleCombo pens;
    dialog.MakeChild("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL, {10, 10, 110, 200}, 41);
    ASSERT_TRUE(pens.SubclassDlgItem(41, dialog));
    pens.Fill();
    EXPECT_EQ(pens.SendMessage(CB_GETCOUNT), 5);
    // Each entry holds its pen style as item data, and the drawing below takes the style from the
    // same place.
    EXPECT_EQ(pens.SendMessage(CB_GETITEMDATA, 3), PS_DASHDOT);
    // The line across an entry: solid is unbroken, a dotted one has gaps.
    const WindowDC screen;
    const MemoryDC dc;
    const GdiBitmap canvas{CreateCompatibleBitmap(screen, 80, 16)};
    const ScopedSelect selected{dc, canvas};
    // Draws one entry on the test's bitmap and counts the pixels in the text colour along its
    // middle row, from 6 to 73, clear of both ends.
    const auto inkAlongTheMiddle = [&](int style) {
        DRAWITEMSTRUCT item{ODT_COMBOBOX,
                            41,
                            0,
                            ODA_DRAWENTIRE,
                            0,
                            pens.GetSafeHwnd(),
                            dc,
                            {0, 0, 80, 16},
                            static_cast<ULONG_PTR>(style)};
        pens.DrawEntireItem(item, -4);
        int ink = 0;
        for (int x = 6; x < 74; ++x)
            ink += GetPixel(dc, x, 8) == GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
        return ink;
    };
    // 74 - 6 is 68: every pixel looked at is ink.
    EXPECT_EQ(inkAlongTheMiddle(PS_SOLID), 68);
    EXPECT_LT(inkAlongTheMiddle(PS_DOT), 60);
    // The limits are wide, since the exact pattern of dots is left to the system; the line must
    // only have gaps and still be there.
    EXPECT_GT(inkAlongTheMiddle(PS_DOT), 10);
    pens.Fill();
    // Fill adds to the list without emptying it, so a second call doubles the five entries.
    EXPECT_EQ(pens.SendMessage(CB_GETCOUNT), 10);
}

TEST_F(Widgets, TheMarginPreviewKeepsThePagesProportionsAndStressesTheMarginBeingEdited) {
    const MarginPreviewPage upright{850, 1100, 100, 100, 100, 100};
    const MarginPreviewPage turned{1100, 850, 0, 0, 0, 0};
    const Rect client{0, 0, 110, 140};
    // With 5 pixels kept free on each side, 100 x 130 remain. The height decides the scale: 130 *
    // 850 / 1100 is 100 after rounding, so the page fills the space.
    EXPECT_EQ(CMarginPreview::LayOut(client, upright).paper, (Rect{5, 5, 105, 135}));
    const auto wide = CMarginPreview::LayOut(client, turned);
    EXPECT_EQ(wide.paper.Width(), 100);
    // For the turned page the width decides: 100 * 850 / 1100 is 77.
    EXPECT_EQ(wide.paper.Height(), 77);
    EXPECT_EQ(wide.left, 0);
    // A margin of 100 on a page 1100 high, drawn 130 high, is 11.8 and is rounded to 12.
    EXPECT_EQ(CMarginPreview::LayOut(client, upright).bottom, 12);
    Dialog dialog;
    CMarginPreview preview;
    dialog.MakeChild("Static", 0, {10, 10, 120, 150}, 51);
    ASSERT_TRUE(preview.Attach(51, dialog, upright));
    // The place of the line is worked out from the control's real client area, with the same
    // layout that the control draws by.
    const auto layout = CMarginPreview::LayOut(preview.GetClientRect(), upright);
    const int bottomLine = layout.paper.bottom - layout.bottom;
    // 30 pixels in from the paper's edge is clear of the left margin's line, which lies about 12
    // in.
    const Point onLine{layout.paper.left + 30, bottomLine};
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), onLine), GetSysColor(COLOR_3DFACE));
    preview.SetHighlight(CMarginPreview::kBottom);
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), onLine), GetSysColor(COLOR_WINDOWTEXT));
    // These two points lie outside the paper: the margin being edited is also marked beside the
    // page, on both sides.
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), {layout.paper.left - 4, bottomLine + 2}), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(PixelOf(preview.GetSafeHwnd(), {layout.paper.right + 2, bottomLine}), GetSysColor(COLOR_WINDOWTEXT));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "margin_preview");
}

TEST_F(Widgets, AGlueyToolBarTakesItsPlaceholdersPlaceAndSendsItsButtonsCommands) {
    Dialog dialog;
    const HWND placeholder = dialog.MakeChild("Static", 0, {20, 20, 140, 46}, 61);
    CGlueyToolBar missing;
    // A toolbar that cannot be found makes Create fail, and the placeholder can still be used for
    // the next bar.
    EXPECT_FALSE(missing.Create(dialog.GetSafeHwnd(), placeholder, 4949, 62, GetResourceModule()));
    CGlueyToolBar bar;
    ASSERT_TRUE(bar.Create(dialog.GetSafeHwnd(), placeholder, kTextStyleToolBar, 62, GetResourceModule()));
    EXPECT_FALSE(IsWindowVisible(placeholder));
    EXPECT_EQ(dialog
                  .ScreenToClient(FromWin32([&] {
                      // Turns the rectangle that GetWindowRect fills in into a value that can
                      // stand inside the comparison.
                      RECT place{};
                      GetWindowRect(bar.GetHwnd(), &place);
                      return place;
                  }()))
                  .TopLeft(),
              (Point{20, 20}));
    EXPECT_EQ(SendMessageA(bar.GetHwnd(), TB_BUTTONCOUNT, 0, 0), 4);
    // This message names the button by its command, while TB_GETITEMRECT below takes its index.
    SendMessageA(bar.GetHwnd(), TB_CHECKBUTTON, 32824, TRUE);
    EXPECT_TRUE(SendMessageA(bar.GetHwnd(), TB_ISBUTTONCHECKED, 32824, 0));
    RECT button{};
    SendMessageA(bar.GetHwnd(), TB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&button));
    const Point middle{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    test::SendMouse(bar.GetHwnd(), WM_LBUTTONDOWN, middle, MK_LBUTTON);
    test::SendMouse(bar.GetHwnd(), WM_LBUTTONUP, middle);
    // The click on the button at index 0 arrives as its command 32823. It counts as a notification
    // because the bar's handle comes with it, and the code of a plain click is 0.
    EXPECT_THAT(dialog.notifications, testing::Contains(std::pair{32823, 0}));
    test::TakeScreenshot(dialog.GetSafeHwnd(), "gluey_toolbar");
    GdiFont font;
    EXPECT_TRUE(CreateDefaultGUIFont(font));
    EXPECT_NE(GetObjectType(font), 0u);
    const HWND edit = dialog.MakeChild("Edit", WS_BORDER, {20, 60, 200, 80}, 63);
    OleInitialize(nullptr);
    // OLE is started on this thread before the call and closed after it, as a matching pair.
    EXPECT_TRUE(AutoCompleteFileName(edit, 0, 0, 0));
    OleUninitialize();
}

/// A palette that asks to stay enabled while a modal sheet runs.
class StaysEnabled final : public CWnd {
public:
    bool OnWndMsg(Message& message) override {
        // Every other message must still reach the framework, or the window would lose its normal
        // behaviour.
        if (message.id != WM_DISABLEMODAL)
            return CWnd::OnWndMsg(message);
        // The result of 1 is the request to stay enabled, and returning true marks the message as
        // handled, so the base class does not answer it.
        message.result = 1;
        return true;
    }
};

TEST_F(Widgets, AModalSheetDisablesTheOwnedWindowsOfTheProcessThatDoNotAskToStay) {
    Dialog owner;
    CWnd palette;
    StaysEnabled tools;
    const std::string windowClass = CWnd::RegisterWindowClass(0);
    // A popup made with another window's handle is owned by that window, and ownership is what the
    // enumeration goes by.
    ASSERT_TRUE(palette.CreateEx(0, windowClass, "palette", WS_POPUP, {0, 0, 50, 50}, owner.GetSafeHwnd(), 0));
    ASSERT_TRUE(tools.CreateEx(0, windowClass, "tools", WS_POPUP, {0, 0, 50, 50}, owner.GetSafeHwnd(), 0));
    // Calls the procedure for the thread's top-level windows, the desktop's children but not the
    // controls inside them. The last argument reaches it as the state to set, here disabled.
    EnumThreadWindows(GetCurrentThreadId(), EnableProcessWindowsProc, FALSE);
    EXPECT_FALSE(palette.IsWindowEnabled());
    EXPECT_TRUE(tools.IsWindowEnabled());
    EXPECT_TRUE(owner.IsWindowEnabled()) << "a window without an owner is left alone";
    EnumThreadWindows(GetCurrentThreadId(), EnableProcessWindowsProc, TRUE);
    // The same enumeration with TRUE takes the disabling back once the sheet is done.
    EXPECT_TRUE(palette.IsWindowEnabled());
}

}  // namespace
}  // namespace ledgrove
