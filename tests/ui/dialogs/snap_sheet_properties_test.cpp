// The snap sheet's properties: the page shows the sheet's format and id, the line controls follow the custom-line
// check box, OK writes one undo step (even with nothing changed) and Cancel changes nothing.
#include <gmock/gmock.h>

#include "core/model/embedded/snap_sheet.h"
#include "core/model/undo/transactions.h"
#include "resources/embedded_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/snap_sheets/snap_sheet_properties.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Adds a snap sheet to a chart and drives its properties dialog through a prepared answer, then
// reads the sheet's format and the undo history. The answer has to be given to the driver before
// EditSnapSheetProperties, which returns only when the dialog is closed. The last test needs
// neither chart nor window, as it calls the function that turns a page's fields into a format.
class SnapSheetProperties : public ChartTest {
protected:
    SnapSheetProperties() {
        sheet->CreateControl(kTableGridClass);
        sheet->InitControl({.rows = 2, .columns = 2, .size = {1440, 1440}});
        // The sheet is set up first and joins the chart inside a transaction, which records an
        // undo step.
        CChartTransaction edit{chart, 0};
        EXPECT_TRUE(edit.Begin());
        chart.AddObject(*sheet);
        edit.End();
        // Drops the step recorded for adding the sheet. Without this, the checks that a further
        // Undo fails would undo the insertion instead.
        document.GetUndoManager().RemoveAll();
    }

    Ref<CSnapSheet> sheet = MakeRef<CSnapSheet>();
    DialogDriver driver;
};

TEST_F(SnapSheetProperties, CustomLinesEnableTheirControlsAndOkWritesThemInOneStep) {
    driver.Expect(0, [&](DialogAtHand& dialog) {
        EXPECT_THAT(dialog.GetTitle(), testing::StartsWith("Snap Sheet Properties - "));
        EXPECT_EQ(dialog.GetItemText(IDC_SNAP_OBJECT_ID), std::to_string(sheet->GetId()));
        EXPECT_FALSE(dialog.IsChecked(IDC_SNAP_CUSTOM_LINE));
        // Pressing the check box below enables the line controls at once, with no need to apply
        // first.
        EXPECT_FALSE(dialog.IsEnabled(IDC_SNAP_LINE_STYLE));
        dialog.Press(IDC_SNAP_CUSTOM_LINE);
        EXPECT_TRUE(dialog.IsEnabled(IDC_SNAP_LINE_STYLE));
        EXPECT_TRUE(dialog.IsEnabled(IDC_SNAP_LINE_COLOR));
        // The entries are in the order of the pen styles: index 2 is the third one, after solid
        // and dash, and is read back as PS_DOT.
        dialog.Select(IDC_SNAP_LINE_STYLE, 2);
        dialog.Press(IDC_SNAP_FIXED_POSITION);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "snap-sheet-properties").empty());
        dialog.Press(IDOK);
    });
    EditSnapSheetProperties(*sheet, nullptr);
    ASSERT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(sheet->GetFormat().options.Has(SheetOption::CustomLines));
    EXPECT_TRUE(sheet->HasCapability(Capability::FixedPosition));
    EXPECT_EQ(sheet->GetFormat().lineStyle, PS_DOT);

    ASSERT_TRUE(Undo());
    // The whole format is compared with a default one, so this covers the check box and the line
    // style together after a single Undo.
    EXPECT_EQ(sheet->GetFormat(), SheetFormat{});
    EXPECT_FALSE(Undo()) << "one step";

    driver.Expect(0, [](DialogAtHand& dialog) { dialog.Press(IDOK); });
    EditSnapSheetProperties(*sheet, nullptr);
    EXPECT_TRUE(Undo()) << "OK without a change is a step too";

    driver.Expect(0, [](DialogAtHand& dialog) {
        dialog.Press(IDC_SNAP_CUSTOM_LINE);
        dialog.Press(IDCANCEL);
    });
    EditSnapSheetProperties(*sheet, nullptr);
    // The press of the check box stayed in the dialog. The failing Undo below also shows that
    // Cancel leaves no empty step behind.
    EXPECT_EQ(sheet->GetFormat(), SheetFormat{});
    EXPECT_FALSE(Undo());
}

TEST(SnapSheetFormat, ClearingCustomLinesKeepsTheStoredColourAndStyleAndTheOtherBits) {
    SheetFormat present;
    // 0x2 is the bit for custom lines. 0x8 has no field in the page and stands for the options
    // that must come through unchanged.
    present.options = Flags<SheetOption>::FromBits(0x2 | 0x8);
    present.lineColor = RGB(200, 0, 0);
    present.lineStyle = PS_DASH;
    // Filled by hand and never shown: only its fields are needed for making the format.
    CSnapSheetPage page;
    page.customLine = 0;
    page.fixedPosition = 1;
    page.lineColor = present.lineColor;
    page.lineStyle = present.lineStyle;
    const SheetFormat written = MakeSheetFormat(present, page);
    // Worked through: 0x2 goes because customLine is 0, 0x1 comes from fixedPosition being 1, and
    // 0x8 is carried over from the present format.
    EXPECT_EQ(written.options.ToBits(), 0x1U | 0x8U);
    // Switching custom lines off doesn't reset the colour and style to their defaults, so they are
    // there again when the lines are switched back on.
    EXPECT_EQ(written.lineColor, RGB(200, 0, 0));
    EXPECT_EQ(written.lineStyle, PS_DASH);
}

}  // namespace
}  // namespace ledgrove
