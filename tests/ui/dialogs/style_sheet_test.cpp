// The Edit Styles sheet through its real controls: its pages change copies of the document's lists, which replace
// the document's only at OK.
#include <gmock/gmock.h>

#include "core/editing/commands/command_ids.h"
#include "core/model/styles/shape_or_line_style.h"
#include "core/model/styles/style_list.h"
#include "platform/framework/application.h"
#include "resources/font_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/commands/chart_window_cmd_target.h"
#include "ui/dialogs/font/style_sheet.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Plays a person at the modal Edit Styles sheet and then looks at the chart. A test queues answers
// in the driver, opens the sheet through Run or a command, and does its work inside the queued
// handler, since the call that opens the sheet returns once it is closed. Format sheets and name
// dialogs open from within that handler, so their answers are queued just before the press that
// brings them up. The chart's lists are compared after the sheet has ended. Pages are counted from
// 0: shapes, lines, then this one for text.
constexpr int kTextPage = 2;

class EditStyles : public ChartTest {
protected:
    // Leaves the chart with three text styles in a known order, so that row 0 is 10 points, row 1
    // is 12 and row 2 is 14; styles the chart came with would shift these rows.
    EditStyles() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
        chart.GetTextStyles().DeleteAll();
        for (const int points : {10, 12, 14})
            AddTextStyle(points);
    }
    // Takes the main window from the application while both exist: main is declared after app and
    // so is destroyed before it, which would leave app with a pointer to a dead window.
    ~EditStyles() override { app.SetMainWnd(nullptr); }

    void AddTextStyle(int points) {
        CFontStyle style;
        style.SetDefaults();
        style.faceName = "Arial";
        // Sizes are kept in hundredths of a point: 12 is stored as 1200, and the 16 typed in the
        // first test is read back as 1600.
        style.size = points * 100;
        style.SetName("Size " + std::to_string(points));
        chart.GetTextStyles().SetStyle(style);
    }
    /// The names of a list, in its order.
    static std::vector<std::string> NamesOf(const CStyleList& list) {
        std::vector<std::string> names;
        for (const auto& style : list.GetStyles())
            names.push_back(style->GetName().value_or("?"));
        return names;
    }
    static int SelectedRow(const DialogAtHand& sheet) {
        return static_cast<int>(::SendMessageA(sheet.GetItem(IDC_STYLE_LIST), LB_GETCURSEL, 0, 0));
    }
    static int RowCount(const DialogAtHand& sheet) {
        return static_cast<int>(::SendMessageA(sheet.GetItem(IDC_STYLE_LIST), LB_GETCOUNT, 0, 0));
    }
    // LB_SETCURSEL tells the parent nothing, so the double-click is sent by hand as its
    // notification, to the page that is the list's parent. The call returns after the font sheet
    // it opens has closed, so ExpectFontSheet comes first.
    static void DoubleClickRow(DialogAtHand& sheet, int row) {
        HWND list = sheet.GetItem(IDC_STYLE_LIST);
        ::SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        ::SendMessageA(::GetParent(list), WM_COMMAND, MAKEWPARAM(IDC_STYLE_LIST, LBN_DBLCLK),
                       reinterpret_cast<LPARAM>(list));
    }
    /// Answers the next Format Font sheet by typing a size and pressing a button.
    void ExpectFontSheet(const std::string& size, int button = PSBTN_OK) {
        // The handler runs after this method has returned, hence the copies of size and button. An
        // empty size leaves the field as the sheet filled it.
        driver.Expect(0, [size, button](DialogAtHand& font) {
            if (!size.empty())
                font.SetText(IDC_FONT_SIZE, size);
            font.PressSheetButton(button);
        });
    }
    // Queued after the format sheet's answer wherever a test presses New. An empty name accepts
    // the one proposed.
    void ExpectName(const std::string& name) {
        driver.Expect(IDD_STYLE_NAME, [name](DialogAtHand& dialog) {
            if (!name.empty())
                dialog.SetText(IDC_STYLE_NAME, name);
            dialog.Press(IDOK);
        });
    }
    INT_PTR Run(int page = kTextPage) { return DoEditStylesSheet(chart, page); }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
};

// Equality leaves the name out: Size 10 made 14 points is dropped in favour of Size 14. The rows
// go from 10, 12, 14 to 10, 14, 12 and then to 14, 12, where Size 12 has kept its name and is 16
// points.
TEST_F(EditStyles, AnEditedStyleMovesToTheEndAndOneEqualToAnotherDisappears) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Edit Styles");
        const HWND apply = sheet.GetItem(0x3021);
        EXPECT_TRUE(!apply || !::IsWindowVisible(apply)) << "OK and Cancel only";
        // And no hole where Apply stood: Help is as far from Cancel as Cancel is from OK.
        const auto place = [&](int id) {
            RECT rect{};
            ::GetWindowRect(sheet.GetItem(id), &rect);
            return rect;
        };
        EXPECT_EQ(place(IDHELP).left - place(IDCANCEL).right, place(IDCANCEL).left - place(IDOK).right);
        EXPECT_EQ(RowCount(sheet), 3);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "edit_styles_text_page");
        // The second of three, made 16 points: it goes to the end, and the third takes its row.
        ExpectFontSheet("16");
        DoubleClickRow(sheet, 1);
        EXPECT_EQ(SelectedRow(sheet), 1);
        // The first, made 14 points like the third: it merges into that one.
        ExpectFontSheet("14");
        DoubleClickRow(sheet, 0);
        EXPECT_EQ(RowCount(sheet), 2);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(NamesOf(chart.GetTextStyles()), testing::ElementsAre("Size 14", "Size 12"));
    EXPECT_EQ(dynamic_cast<const CFontStyle*>(chart.GetTextStyles().GetAt(1))->size, 1600);
}

TEST_F(EditStyles, CancelLeavesTheListsAsTheyWereWhateverThePagesDid) {
    const std::vector<std::string> names = NamesOf(chart.GetTextStyles());
    driver.Expect(0, [&](DialogAtHand& sheet) {
        ExpectFontSheet("30");
        ExpectName("Large");
        sheet.Press(IDC_STYLE_NEW);
        // The counts go from 3 to 4 and back to 3, which shows that the pages did change their
        // copy; without that, the unchanged names at the end would prove little.
        EXPECT_EQ(RowCount(sheet), 4);
        ::SendMessageA(sheet.GetItem(IDC_STYLE_LIST), LB_SETCURSEL, 0, 0);
        sheet.Press(IDC_STYLE_DELETE);
        EXPECT_EQ(SelectedRow(sheet), 0);
        EXPECT_EQ(RowCount(sheet), 3);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(NamesOf(chart.GetTextStyles()), names);
}

TEST_F(EditStyles, ANewStyleEqualToOneListedIsNotAddedAndRenameKeepsTheOldNameOnCancel) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // New starts from the first style: confirmed unchanged, it equals that one.
        ExpectFontSheet({});
        ExpectName("Copy");
        sheet.Press(IDC_STYLE_NEW);
        EXPECT_EQ(RowCount(sheet), 3);
        // A name dialog refuses an empty name; Cancel keeps the old one.
        ::SendMessageA(sheet.GetItem(IDC_STYLE_LIST), LB_SETCURSEL, 2, 0);
        driver.Expect(IDD_STYLE_NAME, [](DialogAtHand& dialog) {
            EXPECT_EQ(dialog.GetItemText(IDC_STYLE_NAME), "Size 14");
            EXPECT_EQ(::GetWindowContextHelpId(dialog.GetHwnd()), 0x20000u + IDD_TEXT_STYLES_PAGE)
                << "it is helped as the page that named it";
            dialog.SetText(IDC_STYLE_NAME, "");
            EXPECT_FALSE(dialog.IsEnabled(IDOK));
            dialog.Press(IDCANCEL);
        });
        sheet.Press(IDC_STYLE_RENAME);
        ExpectName("Biggest");
        // Row 2 is still selected after the cancelled rename, and a renamed style keeps its place,
        // unlike an edited one.
        sheet.Press(IDC_STYLE_RENAME);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(NamesOf(chart.GetTextStyles()), testing::ElementsAre("Size 10", "Size 12", "Biggest"));
}

TEST_F(EditStyles, DeletingTheLastStyleDisablesRenameAndDeleteAndNewStartsFromTheCurrentFormat) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Delete is pressed without choosing a row: the sheet opens with one selected, and each
        // deletion selects another while there is one.
        for (int left = 3; left > 0; --left)
            sheet.Press(IDC_STYLE_DELETE);
        EXPECT_EQ(RowCount(sheet), 0);
        EXPECT_FALSE(sheet.IsEnabled(IDC_STYLE_RENAME));
        EXPECT_FALSE(sheet.IsEnabled(IDC_STYLE_DELETE));
        ExpectFontSheet({});
        ExpectName({});
        sheet.Press(IDC_STYLE_NEW);
        EXPECT_TRUE(sheet.IsEnabled(IDC_STYLE_DELETE));
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    // Numbered with the rows there were: none.
    EXPECT_THAT(NamesOf(chart.GetTextStyles()), testing::ElementsAre("Text Style 0"));
    const auto* made = dynamic_cast<const CFontStyle*>(chart.GetTextStyles().GetAt(0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->size, chart.GetDefaultFontStyle(DefaultFont::Shape).size);
}

TEST_F(EditStyles, ShapeAndLineStylesAreMadeInTheirFormatSheetsFromTheCommands) {
    // The chart may come with shape styles, so the new one is looked for at the index that was the
    // count before.
    const int shapes = chart.GetShapeStyles().GetCount();
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(TabCtrl_GetCurSel(PropSheet_GetTabControl(sheet.GetHwnd())), 0);
        driver.Expect(0, [](DialogAtHand& format) {
            EXPECT_EQ(format.GetTitle(), "Shape Style");
            format.PressSheetButton(PSBTN_OK);
        });
        ExpectName("Plain");
        sheet.Press(IDC_STYLE_NEW);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "edit_styles_shape_page");
        // The pages share their control numbers, so the same IDC_STYLE_NEW now reaches the line
        // page's button.
        sheet.SelectPage(1);
        driver.Expect(0, [](DialogAtHand& format) {
            EXPECT_EQ(format.GetTitle(), "Format Line");
            format.PressSheetButton(PSBTN_OK);
        });
        ExpectName("Connector");
        sheet.Press(IDC_STYLE_NEW);
        sheet.PressSheetButton(PSBTN_OK);
    });
    CChartWindowCmdTarget{chart}.OnCmdMsg(CommandMessage::Execute(cmd::kEditShapeStyles));
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(chart.GetShapeStyles().GetCount(), shapes + 1);
    const auto& shape = dynamic_cast<const CShapeOrLineStyle&>(*chart.GetShapeStyles().GetAt(shapes));
    EXPECT_EQ(shape.GetName(), "Plain");
    EXPECT_TRUE(shape.IsShapeStyle());
    EXPECT_THAT(NamesOf(chart.GetLineStyles()), testing::Contains("Connector"));
}

}  // namespace
}  // namespace ledgrove
