// The indicators page in a sheet of its own, through its real controls: what it writes into the chart's settings,
// and the number font that it edits through the Font sheet.
#include <gmock/gmock.h>

#include "platform/framework/application.h"
#include "resources/chart_ids.h"
#include "resources/font_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/commands/node_style.h"
#include "ui/dialogs/diagram/format_diagram_sheet.h"
#include "ui/dialogs/font/indicators_page.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

class IndicatorsPage : public ChartTest {
protected:
    IndicatorsPage() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    ~IndicatorsPage() override { app.SetMainWnd(nullptr); }

    INT_PTR Run() {
        CGrovPropertySheet sheet{std::string{"Format Diagram"}};
        CIndicatorsPage page{&chart};
        sheet.AddPage(page);
        return sheet.DoModal();
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
};

TEST_F(IndicatorsPage, TheLinkTextNodesAndNoteShadowReachTheChart) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // A new chart casts no note shadow, so the check that turns it on is clear.
        EXPECT_FALSE(sheet.IsChecked(IDC_NOTE_SHADOW));
        EXPECT_EQ(sheet.GetItemText(IDC_NOTE_TEXT), "-N");
        EXPECT_FALSE(sheet.IsEnabled(IDC_LINK_TEXT));
        sheet.Select(IDC_LINK_STYLE, 1);
        EXPECT_TRUE(sheet.IsEnabled(IDC_LINK_TEXT));
        sheet.SetText(IDC_LINK_TEXT, "LK");
        sheet.Select(IDC_NODE_STYLE, 2);
        sheet.Press(IDC_NOTE_SHADOW);
        test::PumpMessages();
        test::TakeScreenshot(sheet.GetHwnd(), "indicators_page");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    const ChartSettings& settings = chart.GetSettings();
    EXPECT_EQ(settings.linkMarking, LinkMarking::IndicatorText);
    EXPECT_EQ(settings.linkIndicator.GetText(), "LK");
    EXPECT_EQ(settings.nodeStyle, NodeStyle::Square);
    EXPECT_FALSE(settings.noNoteShadow);

    // Another style clears the link text, whatever the field still shows; node style 0 hides the nodes.
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetItemText(IDC_LINK_TEXT), "LK");
        sheet.Select(IDC_LINK_STYLE, 2);
        sheet.Select(IDC_NODE_STYLE, 0);
        EXPECT_TRUE(sheet.IsChecked(IDC_NOTE_SHADOW));
        sheet.Press(IDC_NOTE_SHADOW);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(settings.linkMarking, LinkMarking::Marker);
    EXPECT_EQ(settings.linkIndicator.GetText(), "");
    EXPECT_FALSE(settings.ShowsNodes());
    EXPECT_TRUE(settings.noNoteShadow);
}

TEST_F(IndicatorsPage, TheIndicatorTextsTakeAtMostThreeCharacters) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.SetText(IDC_NOTE_TEXT, "Note");
        EXPECT_EQ(sheet.GetItemText(IDC_NOTE_TEXT), "Not");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetSettings().noteIndicator.GetText(), "Not");
}

TEST_F(IndicatorsPage, TheNumberFontChangesOnlyWhenTheSheetIsAppliedAfterAnEditedFont) {
    const int size = chart.GetNumberFontStyle().size;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // Cancelled, even after Apply: the page's font stays.
        driver.Expect(0, [](DialogAtHand& font) {
            EXPECT_EQ(TabCtrl_GetItemCount(PropSheet_GetTabControl(font.GetHwnd())), 1);
            font.SetText(IDC_FONT_SIZE, "30");
            font.PressSheetButton(PSBTN_APPLYNOW);
            font.PressSheetButton(PSBTN_CANCEL);
        });
        sheet.Press(IDC_NUMBER_FONT);
        driver.Expect(0, [](DialogAtHand& font) {
            font.SetText(IDC_FONT_SIZE, "20");
            font.PressSheetButton(PSBTN_OK);
        });
        sheet.Press(IDC_NUMBER_FONT);
        EXPECT_EQ(chart.GetNumberFontStyle().size, size);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetNumberFontStyle().size, 2000);
}

// The page records no step for its other settings, but a change made there is offered for saving; OK with nothing
// changed leaves the document as it was.
TEST_F(IndicatorsPage, OnlyAChangeMarksTheDocumentChanged) {
    chart.SetModifiedFlag(false);
    driver.Expect(0, [&](DialogAtHand& sheet) { sheet.PressSheetButton(PSBTN_OK); });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_FALSE(document.IsModified());
    driver.Expect(0, [&](DialogAtHand& sheet) {
        sheet.Select(IDC_NODE_STYLE, 1);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(document.IsModified());
}

// Show Nodes and the page each set the style in a step that puts back the one it replaced: undone and redone in turn,
// the page's choice comes back.
TEST_F(IndicatorsPage, TheNodeStyleChosenIsAStepBesideThatOfShowNodes) {
    ChangeNodeStyle(chart, NodeStyle::Circle, IDS_UNDO_SHOW_NODES);
    driver.Expect(0, [&](DialogAtHand& sheet) {
        EXPECT_EQ(::SendMessageA(sheet.GetItem(IDC_NODE_STYLE), CB_GETCURSEL, 0, 0), 1);
        sheet.Select(IDC_NODE_STYLE, 2);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    const NodeStyle& style = chart.GetSettings().nodeStyle;
    EXPECT_EQ(style, NodeStyle::Square);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(style, NodeStyle::Circle);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(style, NodeStyle::None);
    EXPECT_FALSE(document.GetUndoManager().CanUndo());
    ASSERT_TRUE(Redo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(style, NodeStyle::Square);

    // OK with the style as it is makes no step.
    driver.Expect(0, [&](DialogAtHand& sheet) { sheet.PressSheetButton(PSBTN_OK); });
    EXPECT_EQ(Run(), IDOK);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(style, NodeStyle::Circle);
}

TEST_F(IndicatorsPage, IsTheLastPageOfTheFormatDiagramSheet) {
    driver.Expect(0, [&](DialogAtHand& sheet) {
        HWND tabs = PropSheet_GetTabControl(sheet.GetHwnd());
        const int last = TabCtrl_GetItemCount(tabs) - 1;
        char text[64]{};
        TCITEMA item{.mask = TCIF_TEXT, .pszText = text, .cchTextMax = sizeof text};
        TabCtrl_GetItem(tabs, last, &item);
        EXPECT_STREQ(text, "Indicators");
        sheet.SelectPage(last);
        sheet.Select(IDC_NODE_STYLE, 1);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_EQ(DoFormatDiagramSheet(chart.GetDepartments(), nullptr), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(chart.GetSettings().nodeStyle, NodeStyle::Circle);
}

TEST(IndicatorTexts, RowsComeInPairsOfNameAndValue) {
    test::UseOwnDesktop();
    HWND box =
        ::CreateWindowExA(0, "ComboBox", "", CBS_DROPDOWNLIST, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(FillComboFromString(box, IDS_LINK_INDICATOR_STYLES), 3);
    EXPECT_EQ(::SendMessageA(box, CB_GETITEMDATA, 2, 0), 2);
    ::DestroyWindow(box);
}

}  // namespace
}  // namespace ledgrove
