// The Format Object sheet on a chart's selection, run through its real controls: the pages it shows, what each
// shows and writes, and the defaults it changes with nothing selected.
#include <gmock/gmock.h>

#include <climits>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "platform/controls/image_controls.h"
#include "platform/framework/application.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/format_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/format/fill_dialog.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/format/gradient_dialog.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// COLORREF is an unsigned type, while attribute values are std::int32_t, so the comparisons below
// cast these constants to the attribute's type.
constexpr COLORREF kTeal = RGB(0, 128, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// ---- The sheet on a chart.

class FormatSheet : public ChartTest {
protected:
    // The members are built before this body runs, so the shapes and the line are already on the
    // chart. Clearing the selection here gives each test an empty one to start from, which the
    // test of the default format relies on because it selects nothing itself.
    FormatSheet() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        chart.GetSelection().DeselectAll();
    }
    // Members are destroyed in reverse order, so the main window goes before the application.
    // Clearing the pointer first keeps the application from holding the address of a destroyed
    // window.
    ~FormatSheet() override { app.SetMainWnd(nullptr); }

    // Replaces the selection instead of adding to it, so a test can call this once per round of a
    // loop. The pointers are dereferenced and must not be null.
    void Select(std::initializer_list<CDiagramObject*> objects) {
        chart.GetSelection().DeselectAll();
        for (CDiagramObject* object : objects)
            chart.GetSelection().Add(*object);
    }
    // Reads the label from the sheet's tab control, with room for 63 characters and the
    // terminator. The buffer starts zeroed, so a call that writes nothing gives an empty string.
    static std::string TabText(const DialogAtHand& sheet, int index) {
        char text[64]{};
        TCITEMA item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
        TabCtrl_GetItem(PropSheet_GetTabControl(sheet.GetHwnd()), index, &item);
        return text;
    }
    // Counts tabs, one for each page, so pages that have not been opened yet are counted too.
    static int PageCount(const DialogAtHand& sheet) {
        return TabCtrl_GetItemCount(PropSheet_GetTabControl(sheet.GetHwnd()));
    }

    // The declaration order of these members matters: the window must not outlive the application,
    // and the line is made from the two shapes declared before it.
    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    CShape& a = AddShapeAt(0, 0, "A");
    CShape& b = AddShapeAt(1, 0, "B");
    CLine& line = AddLine(a, b);
};

// Without a line in the selection the sheet has three pages, so the shadow page is at index 2.
// With a line, the line ends page takes that index and the shadow page moves to 3.
TEST_F(FormatSheet, ShapesAloneHaveNoLineEndsPageAndTheShadowCommandOpensTheThird) {
    Select({&a, &b});
    CObjectFormatTarget target{chart};
    // The handler is queued before the sheet is opened, because the call that opens it returns
    // only after the sheet closes. The handler therefore has to end by pressing a button that
    // closes it. Sheets are expected with 0, while dialogs with their own template are expected by
    // its id.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Format Objects");
        EXPECT_EQ(PageCount(sheet), 3);
        EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet.GetHwnd())), 2);
        EXPECT_EQ(TabText(sheet, 2), "Shadow and 3-D");
        EXPECT_TRUE(sheet.IsChecked(IDC_EFFECT_NONE));
        // The list of shadows stays hidden while no effect is chosen, and pressing the shadow
        // button below brings it up.
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_EFFECT_SHADOWS)));
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_shadow_page");
        sheet.Press(IDC_EFFECT_SHADOW);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_EFFECT_SHADOWS)));
        // The list counts from 0 and the attribute is one higher: entry 3 is stored as shadow kind
        // 4, which is what the check after the sheet expects.
        sheet.Select(IDC_EFFECT_SHADOWS, 3);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_shadow_page_shadow");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Shadow), IDOK);
    // Shows that the handler really ran; without this, expectations inside a handler that was
    // never called would pass unnoticed.
    EXPECT_TRUE(driver.AllAnswered());
    for (CShape* shape : {&a, &b}) {
        EXPECT_EQ(shape->GetAttributeValue(Attribute::ShadowKind), 4);
        EXPECT_EQ(shape->GetAttributeValue(Attribute::ThreeDKind), kNo3D);
    }
    // A single undo has to restore both shapes, so the OK must have been recorded as one step for
    // the whole selection.
    EXPECT_TRUE(Undo());
    EXPECT_EQ(a.GetAttributeValue(Attribute::ShadowKind), kNoShadow);
    EXPECT_EQ(b.GetAttributeValue(Attribute::ShadowKind), kNoShadow);
}

TEST_F(FormatSheet, TheRadioButtonsShowTheShapesFillTypeAndEffect) {
    // The buttons' ids are not consecutive, which the system's CheckRadioButton needs.
    a.SetAttributeValue(Attribute::FillKind, static_cast<std::int32_t>(FillKind::Solid), UndoMode::OwnTransaction);
    // The value is set on the shape before the sheet opens, so the sheet has to read it; no button
    // is pressed to bring it about.
    a.SetAttributeValue(Attribute::ShadowKind, 4, UndoMode::OwnTransaction);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        test::PumpMessages();
        // The chosen button and another of its group are both checked, since a group set up
        // wrongly could show two buttons pressed or none.
        EXPECT_TRUE(sheet.IsChecked(IDC_FILL_SOLID));
        EXPECT_FALSE(sheet.IsChecked(IDC_FILL_NONE));
        sheet.SelectPage(2);
        EXPECT_TRUE(sheet.IsChecked(IDC_EFFECT_SHADOW));
        EXPECT_FALSE(sheet.IsChecked(IDC_EFFECT_NONE));
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
}

// The two shapes are made to differ in fill colour and line width. A page that wrote back every
// control on OK would level those differences, so the test compares both shapes with their values
// from before.
TEST_F(FormatSheet, OnAMixedSelectionOnlyWhatThePersonChangedIsWritten) {
    a.SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::LineWidth, 30, UndoMode::OwnTransaction);
    // The second shape's values are read instead of written as constants, so the test does not
    // depend on what the defaults are.
    const std::int32_t fillOfB = b.GetAttributeValue(Attribute::FillColor);
    const std::int32_t widthOfB = b.GetAttributeValue(Attribute::LineWidth);
    Select({&a, &b});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Every page is visited; only the dash style is changed.
        sheet.SelectPage(0);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page");
        sheet.SelectPage(2);
        // The line page is visited last so that it is in front when its controls are read and
        // changed.
        sheet.SelectPage(1);
        // The widths differ, 30 on the first shape and the default on the second, so the field is
        // blank. A blank field left alone must not be written to either shape.
        EXPECT_EQ(sheet.GetItemText(IDC_LINE_WIDTH), "");
        // Here the list entry and the attribute agree: entry 2 is stored as style 2, with no shift
        // as there is for the shadows.
        sheet.Select(IDC_LINE_STYLE, 2);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_line_page");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(a.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(b.GetAttributeValue(Attribute::FillColor), fillOfB);
    EXPECT_EQ(a.GetAttributeValue(Attribute::LineWidth), 30);
    EXPECT_EQ(b.GetAttributeValue(Attribute::LineWidth), widthOfB);
    EXPECT_EQ(a.GetAttributeValue(Attribute::LineStyle), 2);
    EXPECT_EQ(b.GetAttributeValue(Attribute::LineStyle), 2);
}

/// The bitmap that the picture over the control shows, 0 without a picture there.
unsigned PictureOf(const DialogAtHand& at, int control) {
    // The cast gives null when the window behind the control is of another class, so a missing
    // picture shows up as 0 in the comparison and does not crash the test.
    const auto* picture = dynamic_cast<CPictureCtrl*>(CWnd::FromHandle(at.GetItem(control)));
    return picture && picture->GetBitmap() ? picture->GetBitmapId() : 0;
}

/// The image of its strip that the label over the control shows, -1 without a label there.
/// The colour in the middle of a colour button's swatch, as the button paints it.
COLORREF SwatchOf(const DialogAtHand& at, int control) {
    // The button is redrawn at once, and one pixel is then read from its window, 10 pixels from
    // the left and halfway down. The button must be visible and uncovered there, because GetPixel
    // returns CLR_INVALID for a point outside the clipping region.
    const HWND button = at.GetItem(control);
    RECT client{};
    ::GetClientRect(button, &client);
    ::RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const HDC dc = ::GetDC(button);
    // The pixel has to be read before the device context is released.
    const COLORREF color = ::GetPixel(dc, 10, client.bottom / 2);
    ::ReleaseDC(button, dc);
    return color;
}

TEST_F(FormatSheet, AnAutomaticFillColourShowsAsTheShapeIsFilledAndAnAutomaticBackgroundAsInk) {
    // A shape fills an automatic colour with the window's, and draws an automatic pattern background in the text's.
    a.SetAttributeValue(Attribute::FillKind, static_cast<std::int32_t>(FillKind::Pattern), UndoMode::OwnTransaction);
    // Both colours get the same automatic value, yet the swatches must differ: the first shows the
    // window's colour and the second the window text's. The pattern fill is needed because the
    // second colour is offered with a pattern but not with a solid fill.
    a.SetAttributeValue(Attribute::FillColor, kWindowTextColor, UndoMode::OwnTransaction);
    a.SetAttributeValue(Attribute::SecondColor, kWindowTextColor, UndoMode::OwnTransaction);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        test::PumpMessages();
        EXPECT_EQ(SwatchOf(sheet, IDC_FILL_COLOR1), ::GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(SwatchOf(sheet, IDC_FILL_COLOR2), ::GetSysColor(COLOR_WINDOWTEXT));
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
}

// Returns -1 and not 0 when there is no label, because 0 is a valid image: the picture for no
// effect uses it.
int ImageOf(const DialogAtHand& at, int control) {
    const auto* label = dynamic_cast<CImageLabelCtrl*>(CWnd::FromHandle(at.GetItem(control)));
    return label ? label->GetImage() : -1;
}

// IsWindowVisible is also false when a parent is hidden, so a control on a page that is not in
// front counts as hidden. Select the page before asking.
bool IsShown(const DialogAtHand& at, int control) {
    return ::IsWindowVisible(at.GetItem(control)) != FALSE;
}

// Runs once with a shape and once with a line, since the line adds a page and some controls.
// Pictures are compared whether or not they are visible, and visibility is checked separately as
// the buttons are pressed.
TEST_F(FormatSheet, EachPageShowsItsPicturesWithTheControlsTheyStandBeside) {
    for (CDiagramObject* object : std::initializer_list<CDiagramObject*>{&a, &line}) {
        Select({object});
        CObjectFormatTarget target{chart};
        driver.Expect(0, [&](DialogAtHand& sheet) {
            sheet.SelectPage(0);
            // The first entry is spelled as a std::pair so that the type of the braced list can be
            // deduced. The control's id is streamed into the message to tell which entry failed.
            for (const auto& [control, bitmap] : {std::pair{IDC_FILL_NONE_PICTURE, IDB_FILL_NONE},
                                                  {IDC_FILL_SOLID_PICTURE, IDB_FILL_SOLID},
                                                  {IDC_FILL_PATTERN_PICTURE, IDB_FILL_PATTERN},
                                                  {IDC_FILL_GRADIENT_PICTURE, IDB_FILL_GRADIENT},
                                                  {IDC_FILL_COLOR1_PICTURE, IDB_FILL_COLOR},
                                                  {IDC_FILL_COLOR2_PICTURE, IDB_FILL_COLOR}})
                EXPECT_EQ(PictureOf(sheet, control), bitmap) << control;
            // The first colour goes away with no fill and returns with a solid one; the second
            // appears only once the pattern is chosen.
            sheet.Press(IDC_FILL_NONE);
            EXPECT_FALSE(IsShown(sheet, IDC_FILL_COLOR1_PICTURE));
            sheet.Press(IDC_FILL_SOLID);
            EXPECT_TRUE(IsShown(sheet, IDC_FILL_COLOR1_PICTURE));
            EXPECT_FALSE(IsShown(sheet, IDC_FILL_COLOR2_PICTURE));
            sheet.Press(IDC_FILL_PATTERN);
            EXPECT_TRUE(IsShown(sheet, IDC_FILL_COLOR2_PICTURE));
            test::PumpMessages();
            test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_pictures");

            sheet.SelectPage(1);
            for (const auto& [control, bitmap] : {std::pair{IDC_LINE_COLOR_PICTURE, IDB_LINE_COLOR},
                                                  {IDC_LINE_STYLE_PICTURE, IDB_LINE_STYLE},
                                                  {IDC_LINE_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                                  {IDC_LINE_SECOND_WIDTH_PICTURE, IDB_LINE_WIDTH},
                                                  {IDC_LINE_FILLED_PICTURE, IDB_FILLED_LINE}})
                EXPECT_EQ(PictureOf(sheet, control), bitmap) << control;
            EXPECT_TRUE(IsShown(sheet, IDC_LINE_COLOR_PICTURE));
            // The filled line and its picture are offered for lines alone.
            const bool lines = object == &line;
            EXPECT_EQ(IsShown(sheet, IDC_LINE_FILLED_PICTURE), lines);
            // Compares the picture with its own control and not with a fixed answer, so the two
            // have to appear and disappear together for shapes and lines alike.
            EXPECT_EQ(IsShown(sheet, IDC_LINE_SECOND_WIDTH_PICTURE), IsShown(sheet, IDC_LINE_SECOND_WIDTH));
            if (lines) {
                // Pressing the filled line button brings up the second width, and its picture has
                // to follow.
                sheet.Press(IDC_LINE_FILLED);
                EXPECT_TRUE(IsShown(sheet, IDC_LINE_SECOND_WIDTH_PICTURE));
                test::PumpMessages();
                test::TakeScreenshot(sheet.GetHwnd(), "format_line_page_filled");
                sheet.SelectPage(2);
                for (const auto& [control, image] : {std::pair{IDC_ENDS_START_PICTURE, 3},
                                                     {IDC_ENDS_END_PICTURE, 3},
                                                     {IDC_ENDS_START_SIZE_PICTURE, 12},
                                                     {IDC_ENDS_END_SIZE_PICTURE, 12},
                                                     {IDC_ENDS_CROSSOVER_STYLE_PICTURE, 8},
                                                     {IDC_ENDS_CROSSOVER_SIZE_PICTURE, 13}})
                    EXPECT_EQ(ImageOf(sheet, control), image) << control;
                EXPECT_TRUE(IsShown(sheet, IDC_ENDS_CROSSOVER_SIZE_PICTURE));
                test::PumpMessages();
                test::TakeScreenshot(sheet.GetHwnd(), "format_line_ends_page_pictures");
            }
            // The effect pictures: the kinds' always, the colour's with a shadow, the size's with either effect.
            sheet.SelectPage(lines ? 3 : 2);
            // These are images of a strip, addressed by index, unlike the bitmaps with ids of
            // their own that PictureOf compares.
            for (const auto& [control, image] :
                 {std::pair{IDC_EFFECT_NONE_PICTURE, 0}, {IDC_EFFECT_SHADOW_PICTURE, 1}, {IDC_EFFECT_3D_PICTURE, 2}})
                EXPECT_EQ(ImageOf(sheet, control), image) << control;
            EXPECT_EQ(PictureOf(sheet, IDC_EFFECT_COLOR_PICTURE), IDB_SHADOW_COLOR);
            EXPECT_EQ(PictureOf(sheet, IDC_EFFECT_OFFSET_PICTURE), IDB_EFFECT_OFFSET);
            sheet.Press(IDC_EFFECT_3D);
            EXPECT_FALSE(IsShown(sheet, IDC_EFFECT_COLOR_PICTURE));
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_OFFSET_PICTURE));
            sheet.Press(IDC_EFFECT_SHADOW);
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_COLOR_PICTURE));
            sheet.Press(IDC_EFFECT_NONE);
            EXPECT_FALSE(IsShown(sheet, IDC_EFFECT_OFFSET_PICTURE));
            EXPECT_TRUE(IsShown(sheet, IDC_EFFECT_3D_PICTURE));
            // Cancel drops all the choices made above, so the object is left as it was.
            sheet.PressSheetButton(PSBTN_CANCEL);
        });
        EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
        EXPECT_TRUE(driver.AllAnswered());
    }
}

// The cancelled round comes first, while the line still has its original width to compare with.
// The second round makes the same changes and keeps them.
TEST_F(FormatSheet, ALineGetsItsWidthAndArrowheadAndCancelChangesNothing) {
    Select({&line});
    const std::int32_t width = line.GetAttributeValue(Attribute::LineWidth);
    for (const bool ok : {false, true}) {
        CObjectFormatTarget target{chart};
        driver.Expect(0, [&](DialogAtHand& sheet) {
            EXPECT_EQ(sheet.GetTitle(), "Format Line");
            EXPECT_EQ(PageCount(sheet), 4);
            sheet.SetText(IDC_LINE_WIDTH, "3");
            EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_LINE_FILLED)));
            sheet.SelectPage(2);
            // The lists are as tall as their pictures: each stands apart from what lies below it.
            const auto windowRect = [&](int id) {
                // The control is looked up on the current page, since it is a child of the page
                // and not of the sheet. The rectangles are in screen coordinates, which lets
                // controls be compared with each other directly.
                RECT rect{};
                ::GetWindowRect(::GetDlgItem(sheet.GetCurrentPage(), id), &rect);
                return rect;
            };
            // Top against bottom with a strict comparison: lists that overlap or merely touch both
            // fail.
            EXPECT_GT(windowRect(IDC_ENDS_END_STYLE).top, windowRect(IDC_ENDS_START_STYLE).bottom);
            EXPECT_GT(windowRect(IDC_ENDS_SEGMENT_ARROWS).top, windowRect(IDC_ENDS_END_STYLE).bottom);
            EXPECT_GT(windowRect(IDC_ENDS_CROSSOVER_SIZE).top, windowRect(IDC_ENDS_CROSSOVER_STYLE).bottom);
            sheet.Select(IDC_ENDS_END_STYLE, 5);
            test::PumpMessages();
            test::TakeScreenshot(sheet.GetHwnd(), "format_line_ends_page");
            sheet.PressSheetButton(ok ? PSBTN_OK : PSBTN_CANCEL);
        });
        EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Line), ok ? IDOK : IDCANCEL);
        EXPECT_TRUE(driver.AllAnswered());
        // The field's number is stored times 20, so "3" becomes 60. After a cancel the width must
        // be the one read at the start.
        EXPECT_EQ(line.GetAttributeValue(Attribute::LineWidth), ok ? 60 : width);
        // Compares two truth values, so one line covers both rounds: style 5 after OK, and
        // anything but 5 after Cancel.
        EXPECT_EQ(line.GetAttributeValue(Attribute::DestArrowStyle) == 5, ok);
    }
}

TEST_F(FormatSheet, AnArrowheadSizeAboveFiveIsRefused) {
    Select({&line});
    const std::int32_t size = line.GetAttributeValue(Attribute::DestArrowSize);
    CObjectFormatTarget target{chart};
    std::string prompt;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(2);
        // Typed keys above five do nothing.
        ::SendMessageA(sheet.GetItem(IDC_ENDS_END_SIZE), WM_CHAR, '7', 0);
        // The field keeps what it had before the key, whatever that was; only the typed 7 must not
        // be there.
        EXPECT_NE(sheet.GetItemText(IDC_ENDS_END_SIZE), "7");
        ::SendMessageA(sheet.GetItem(IDC_ENDS_END_SIZE), WM_CHAR, '3', 0);
        // The accepted key replaces the contents; had it been appended, the text would be longer
        // than this.
        EXPECT_EQ(sheet.GetItemText(IDC_ENDS_END_SIZE), "3");
        // Pasted text above five fails the check.
        driver.ExpectMessageBox(IDOK, &prompt);
        // Setting the text directly bypasses the handling of typed keys, so the check of the value
        // is what has to catch the 8. The message box is expected beforehand because the refusal
        // comes up during the calls that follow.
        sheet.SetText(IDC_ENDS_END_SIZE, "8");
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    DoFormatObjectSheet(&target, nullptr, FormatPage::LineEnds);
    EXPECT_TRUE(driver.AllAnswered());
    // The message has to name the limit, so the person learns which sizes are accepted.
    EXPECT_NE(prompt.find('5'), std::string::npos);
    EXPECT_EQ(line.GetAttributeValue(Attribute::DestArrowSize), size);
    // The refused 8 does not reach the target's own attributes either, which are separate from
    // those of the line on the chart.
    EXPECT_EQ(target.GetAttributes().GetAttribute(Attribute::DestArrowSize), 2);
}

TEST_F(FormatSheet, WithNothingSelectedTheDefaultsChangeWithoutAnUndoStep) {
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Default Format");
        // The defaults cover shapes and lines, so the line ends page is present although nothing
        // is selected.
        EXPECT_EQ(PageCount(sheet), 4);
        sheet.Press(IDC_FILL_PATTERN);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_PATTERNS)));
        EXPECT_FALSE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        sheet.Select(IDC_FILL_PATTERNS, 6);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_pattern");
        sheet.Press(IDC_FILL_GRADIENT);
        EXPECT_TRUE(::IsWindowVisible(sheet.GetItem(IDC_FILL_GRADIENTS)));
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "format_fill_page_gradient");
        // Going to the gradient and back must not lose the pattern chosen earlier: entry 6 is
        // still expected after OK.
        sheet.Press(IDC_FILL_PATTERN);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    const CAttributeSet& shapes = chart.GetDefaultAttributes(DefaultAttributes::Shape);
    EXPECT_EQ(shapes.GetAttribute(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
    EXPECT_EQ(shapes.GetAttribute(Attribute::Pattern), 6);
    // Changing the default leaves shapes already on the chart as they are.
    EXPECT_NE(a.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Pattern));
}

TEST_F(FormatSheet, ApplyCommitsAtOnceAndWithoutATargetNothingOpens) {
    // No dialog is expected here, so the call has to return by itself, with the same result as a
    // cancelled sheet.
    EXPECT_EQ(DoFormatObjectSheet(nullptr, nullptr, FormatPage::Fill), IDCANCEL);
    Select({&a});
    CObjectFormatTarget target{chart};
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Format Object");
        sheet.SelectPage(1);
        sheet.SetText(IDC_LINE_RADIUS, "0.25");
        sheet.PressSheetButton(PSBTN_APPLYNOW);
        // Checked while the sheet is still open, which shows that Apply wrote the value and not
        // the closing of the sheet. The field is in inches: 0.25 is a quarter of kUnitsPerInch.
        EXPECT_EQ(a.GetAttributeValue(Attribute::CornerRadius), kUnitsPerInch / 4);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDCANCEL);
    // Cancel after Apply gives up only later changes, so the applied radius stays even though the
    // sheet returns IDCANCEL.
    EXPECT_EQ(a.GetAttributeValue(Attribute::CornerRadius), kUnitsPerInch / 4);
}

TEST_F(FormatSheet, AGradientEditedFromTheFillPageIsAddedChosenAndAppliedOrDeletedForTheFirst) {
    EditorUserPort user;
    // Declared after the port it refers to, so it is destroyed first and the port outlives its
    // installation.
    const ScopedPort<UserPort> installedUser{user};
    Select({&a});
    // The count before the edit is also the index the added gradient will get, as it goes to the
    // end of the list: with 10 gradients, the new one is at 10.
    const int count = GetPredefinedGradients().GetCount();
    for (const bool deleted : {false, true}) {
        CObjectFormatTarget target{chart};
        driver.Expect(0, [&](DialogAtHand& sheet) {
            sheet.Press(IDC_FILL_GRADIENT);
            // This expectation is queued from inside the sheet's handler, before the button that
            // opens the gradient dialog is pressed, because that press returns only when the inner
            // dialog has closed.
            driver.Expect(IDD_GRADIENT, [&](DialogAtHand& gradient) {
                gradient.Press(IDC_GRADIENT_SQUARE);
                gradient.Press(IDC_GRADIENT_ADD);
            });
            sheet.Press(IDC_FILL_EDIT_GRADIENT);
            HWND list = sheet.GetItem(IDC_FILL_GRADIENTS);
            EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), count);
            if (deleted) {
                // The chosen user gradient leaves the list after the question, and the first is chosen.
                driver.ExpectMessageBox(IDYES);
                sheet.Press(IDC_FILL_DELETE_GRADIENT);
                EXPECT_EQ(::SendMessageA(list, LB_GETCOUNT, 0, 0), count);
                EXPECT_EQ(::SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
            }
            sheet.PressSheetButton(PSBTN_OK);
        });
        EXPECT_EQ(DoFormatObjectSheet(&target, nullptr, FormatPage::Fill), IDOK);
        EXPECT_TRUE(driver.AllAnswered());
        EXPECT_EQ(a.GetAttributeValue(Attribute::FillKind), static_cast<std::int32_t>(FillKind::Gradient));
        // The attribute holds the gradient's data packed into a number, not its place in the list.
        // It is therefore unpacked to check the kind, or compared with the packed form of the
        // first entry.
        const std::int32_t gradient = a.GetAttributeValue(Attribute::Gradient);
        if (deleted) {
            EXPECT_EQ(gradient, GetPredefinedGradients().GetGradientData(0)->ToAttr());
        } else {
            EXPECT_EQ(GRADIENTDATA::FromAttr(gradient).kind, GradientKind::Square);
        }
        EXPECT_EQ(GetPredefinedGradients().GetCount(), deleted ? count : count + 1);
        // Takes out the gradient added in the first round. The table outlives the sheet and the
        // count is read once before the loop, so a leftover entry would shift the index expected
        // in the second round.
        GetPredefinedGradients().RemoveCustom(count);
    }
}

TEST_F(FormatSheet, DepartmentsGetTheFillOfTheChosenPartAndKeepWhatDiffers) {
    CDepartment* sales = nullptr;
    CDepartment* stock = nullptr;
    {
        // Departments are inserted within an open transaction, which is ended before the
        // attributes are set below, since each of those calls opens a transaction of its own.
        CObjectTransaction edit{chart, kNoUndoLabel, {}, Record::Geometry};
        ASSERT_TRUE(edit.Begin());
        sales = &chart.GetDepartments().InsertDepartment(0, "Sales");
        stock = &chart.GetDepartments().InsertDepartment(1, "Stock");
        edit.End();
    }
    sales->SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    const std::int32_t stockHeader = stock->GetAttributeValue(Attribute::FillColor);
    Select({sales, stock});
    driver.Expect(IDD_DEPARTMENT_FILL, [&](DialogAtHand& dialog) {
        // Entry 1 is the lane, as the checks after OK show: the pattern arrives in the lane fill,
        // while the header's colours stay different.
        dialog.Select(IDC_FILL_PART, 1);
        dialog.Press(IDC_FILL_PATTERN);
        dialog.Select(IDC_FILL_PATTERNS, 9);
        EXPECT_EQ(PictureOf(dialog, IDC_FILL_PATTERN_PICTURE), IDB_FILL_PATTERN);
        EXPECT_TRUE(IsShown(dialog, IDC_FILL_COLOR2_PICTURE));
        test::PumpMessages();
        test::TakeScreenshot(dialog.GetHwnd(), "department_fill_dialog");
        dialog.Press(IDOK);
    });
    EXPECT_EQ(DoFillCommand(chart), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    for (CDepartment* department : {sales, stock}) {
        EXPECT_EQ(department->GetLaneFill().GetAttribute(Attribute::FillKind), kFillPattern);
        EXPECT_EQ(department->GetLaneFill().GetAttribute(Attribute::Pattern), 9);
    }
    EXPECT_EQ(sales->GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(stock->GetAttributeValue(Attribute::FillColor), stockHeader);

    // Without a window: both parts at once, and an OK without a change commits nothing.
    CFillFormatTarget target{chart};
    CFillDlg both{target};
    both.SetPart(CFillDlg::Part::Both);
    both.WriteValues();
    // Writing without a change leaves the differing header colours marked as ambiguous; neither
    // department's colour is taken for both.
    EXPECT_TRUE(target.GetAttributes().IsAmbiguous(Attribute::FillColor));
    both.GetValues().color1 = kRed;
    both.WriteValues();
    // With both parts chosen, one changed colour goes to the header's attributes and to the
    // lane's. Only the target is examined here; nothing is committed to the chart.
    EXPECT_EQ(target.GetAttributes().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
    EXPECT_EQ(target.GetLaneFill().GetAttribute(Attribute::FillColor), static_cast<std::int32_t>(kRed));
}

TEST_F(FormatSheet, TheTextBlockSheetFormatsTheSelectedBlocksAsOneStepAndBecomesTheirDefault) {
    CTextBlock& first = AddTextBlock(chart, {kUnitsPerInch, 3 * kUnitsPerInch}, "First");
    CTextBlock& second = AddTextBlock(chart, {kUnitsPerInch, 4 * kUnitsPerInch}, "Second");
    first.SetAttributeValue(Attribute::FillColor, kTeal, UndoMode::OwnTransaction);
    const std::int32_t secondFill = second.GetAttributeValue(Attribute::FillColor);
    Select({&first, &second});
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Lines and Borders");
        EXPECT_EQ(PageCount(sheet), 2);
        sheet.SelectPage(1);
        // Stored as 40 by the same factor of 20 as on the line's sheet, and expected on both
        // blocks.
        sheet.SetText(IDC_LINE_WIDTH, "2");
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "text_block_format");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoTextBlockFormatSheet(chart), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    for (CTextBlock* block : {&first, &second})
        EXPECT_EQ(block->GetAttributeValue(Attribute::LineWidth), 40);
    // The fills, which differ, are kept.
    EXPECT_EQ(first.GetAttributeValue(Attribute::FillColor), static_cast<std::int32_t>(kTeal));
    EXPECT_EQ(second.GetAttributeValue(Attribute::FillColor), secondFill);
    // The new default for text blocks is kept in the chart's polygon set, not in the one for
    // shapes.
    EXPECT_EQ(chart.GetDefaultAttributes(DefaultAttributes::Polygon).GetAttribute(Attribute::LineWidth), 40);
    // An assertion that stops the test, because the check after it means nothing if the undo
    // failed.
    ASSERT_TRUE(Undo());
    EXPECT_NE(first.GetAttributeValue(Attribute::LineWidth), 40);

    // Cancel changes nothing.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SelectPage(1);
        sheet.SetText(IDC_LINE_WIDTH, "4");
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(DoTextBlockFormatSheet(chart), IDCANCEL);
    // The cancelled "4" would have been stored as 80.
    EXPECT_NE(first.GetAttributeValue(Attribute::LineWidth), 80);
}

}  // namespace
}  // namespace ledgrove
