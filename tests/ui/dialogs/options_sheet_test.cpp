// The Options sheet: each page shows the preferences in force, OK puts what was changed into force and into the
// profile, Cancel changes nothing, and the spacings keep their exact values unless they were edited.
#include <gmock/gmock.h>

#include <commctrl.h>
#include <prsht.h>
#include <windows.h>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/model/undo/undo_manager.h"
#include "resources/options_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/common/suppressed_messages.h"
#include "ui/dialogs/options/folders_page.h"
#include "ui/dialogs/options/options_sheet.h"
#include "ui/dialogs/options/spacing_page.h"
#include "ui/documents/template_browser.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

TEST(OptionsSpacing, RoundingTidyingAndStepsFollowQuarters) {
    // 0.125 is exact in binary, so this is a true tie at 12.5 hundredths, and it goes down to 12.
    // 0.126 is past the tie and goes up, and the negative value mirrors it.
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.125), 0.12);
    EXPECT_DOUBLE_EQ(RoundToDecimals(0.126), 0.13);
    EXPECT_DOUBLE_EQ(RoundToDecimals(-0.126), -0.13);
    // A spacing of 1.02 or 0.98 is pulled to 1, while 1.03 and 0.97 stay as they are. Other values
    // are cut to three decimals, as 0.3333333 shows.
    const struct {
        double spacing;
        double tidied;
    } kTidied[] = {{1.02, 1.0}, {0.98, 1.0}, {1.03, 1.03}, {0.97, 0.97}, {0.3333333, 0.333}};
    for (const auto& [spacing, tidied] : kTidied)
        EXPECT_NEAR(TidySpacing(spacing), tidied, 1e-9) << spacing;
    // A negative delta raises the value by a quarter. Up first rounds up to a quarter, so 0.3
    // becomes 0.5 and then 0.75, and it stops at 0.25. Down first rounds down, so 0.3 becomes 0.25
    // and then 0.5 or 0, and it stops at 0.
    EXPECT_DOUBLE_EQ(StepSpacingUp(0.3, -1), 0.75) << "0.3 rounds up to 0.5 first";
    EXPECT_DOUBLE_EQ(StepSpacingUp(0.25, 1), 0.25) << "never below a quarter";
    EXPECT_DOUBLE_EQ(StepSpacingDown(0.3, 1), 0.0);
    EXPECT_DOUBLE_EQ(StepSpacingDown(0.0, 1), 0.0);
    EXPECT_DOUBLE_EQ(StepSpacingDown(0.3, -1), 0.5);
}

/// Sends the page the notification that a click on an up-down control's arrow sends (-1 for the upper arrow).
void ClickSpin(DialogAtHand& sheet, int spin, int delta) {
    // The control is looked up on the page now showing, so a test has to select the right page
    // before it calls this.
    const HWND page = sheet.GetCurrentPage();
    NMUPDOWN step{};
    step.hdr.hwndFrom = ::GetDlgItem(page, spin);
    step.hdr.idFrom = static_cast<UINT_PTR>(spin);
    // An up-down control sends UDN_DELTAPOS to its parent before it moves. Sending it directly
    // exercises the page's own stepping without the mouse or the control's position.
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = delta;
    ::SendMessageA(page, WM_NOTIFY, static_cast<WPARAM>(spin), reinterpret_cast<LPARAM>(&step));
}

// The unlikely default marks a missing entry. With 0 as the default, an entry that was not written
// would pass for a stored 0, which the tests expect for some settings.
int StoredInt(const char* name) {
    return GetGrovApp().GetProfileInt("Settings", name, -12345);
}

// Preferences, line spacing, profile entries and the folder browser are shared by the whole
// process. The fixture saves them, puts known values in place and restores them afterwards, so the
// tests do not affect one another.
class OptionsSheet : public ChartTest {
protected:
    OptionsSheet() {
        CPreferences& preferences = GetPreferences();
        // Loading first makes the saved copy reflect the profile and not values that an earlier
        // test left in memory.
        preferences.Load();
        m_saved = preferences;
        m_savedLineSpacing = GetLineSpacing();
        m_savedFolders = {GetGrovApp().GetProfileString("Settings", "TemplateDirectory"),
                          GetGrovApp().GetProfileString("Settings", "LastChartDir")};
        preferences.channelAlignment = true;
        // These are 1.5 and 1.25 inches, which is what the grid page shows for them.
        preferences.channelSpacing = {kUnitsPerInch * 3 / 2, kUnitsPerInch * 5 / 4};
        preferences.snapToGrid = true;
        preferences.undoLevels = 10;
        preferences.allowLinesToLines = false;
        preferences.isDefaultTextOffLine = false;
        preferences.Save();
        // An eighth of an inch is 0.125 and cannot be shown in two decimals. That makes it fit to
        // test whether an untouched field keeps its exact value.
        SetLineSpacing({kUnitsPerInch / 8, kUnitsPerInch / 4});
        document.GetOptions().alignToRulers = 0;
    }
    ~OptionsSheet() override {
        // Assigns through the base class, because m_saved holds the preference values alone and
        // not a whole CPreferences.
        static_cast<PreferenceValues&>(GetPreferences()) = m_saved;
        GetPreferences().Save();
        // The two folder entries are written after Save, so the strings read at the start have the
        // last word. Load then brings the preferences in memory into line with them.
        GetGrovApp().WriteProfileString("Settings", "TemplateDirectory", m_savedFolders[0]);
        GetGrovApp().WriteProfileString("Settings", "LastChartDir", m_savedFolders[1]);
        GetPreferences().Load();
        SetLineSpacing(m_savedLineSpacing);
        CTemplatePage::SetFolderBrowser(m_savedBrowser);
    }

    DialogDriver driver;
    // One call removes the browser in force and keeps it for the destructor to put back. A test
    // that needs a browser installs its own.
    FolderBrowser m_savedBrowser = CTemplatePage::SetFolderBrowser(nullptr);

private:
    PreferenceValues m_saved;
    Size m_savedLineSpacing;
    std::array<std::string, 2> m_savedFolders;
};

TEST_F(OptionsSheet, OkPutsEachPagesChangesIntoForceAndIntoTheProfile) {
    // Stands in for the folder picker and answers at once, so Browse opens no further window that
    // would need a handler.
    CTemplatePage::SetFolderBrowser([](CWnd&, UINT) { return std::string{"C:\\Shared\\Templates"}; });
    driver.Expect(0, [](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetTitle(), "Options");
        EXPECT_TRUE(sheet.IsChecked(IDC_OPTIONS_CHANNEL_ALIGNMENT));
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_CHANNEL_X), "1.5");
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_CHANNEL_Y), "1.25");
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_RULER_UNIT), "1/8 inch");
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "options-grid").empty());
        ClickSpin(sheet, IDC_OPTIONS_CHANNEL_X_SPIN, -1);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_CHANNEL_X), "1.75");
        // Chosen before snapping is turned off, since that disables the list. The choice still
        // counts and turns up as alignToRulers 4 after OK.
        sheet.Select(IDC_OPTIONS_RULER_UNIT, 4);
        sheet.Press(IDC_OPTIONS_SNAP_TO_GRID);
        EXPECT_FALSE(sheet.IsEnabled(IDC_OPTIONS_RULER_UNIT)) << "the grid step is for snapping";

        sheet.SelectPage(1);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_LINE_X), "0.12") << "an eighth, rounded down to two decimals";
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "options-lines").empty());
        // Only the vertical spacing is edited. The horizontal field keeps showing 0.12, and
        // reading that text back would turn the stored 0.125 into 0.12.
        sheet.SetText(IDC_OPTIONS_LINE_Y, "0.5");
        sheet.Press(IDC_OPTIONS_TEXT_OFF_LINE);
        sheet.Press(IDC_OPTIONS_LINES_TO_LINES);

        sheet.SelectPage(3);
        EXPECT_FALSE(sheet.IsEnabled(IDC_OPTIONS_FOLDER_BROWSE)) << "no row is selected";
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "options-folders").empty());
        const HWND list = ::GetDlgItem(sheet.GetCurrentPage(), IDC_OPTIONS_FOLDER_LIST);
        // Setting the state from code makes the list notify its page just as a click does, and
        // that is what enables Browse.
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_TRUE(sheet.IsEnabled(IDC_OPTIONS_FOLDER_BROWSE));
        sheet.Press(IDC_OPTIONS_FOLDER_BROWSE);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_FOLDER_PATH), "C:\\Shared\\Templates");
        ListView_SetItemState(list, 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        sheet.SetText(IDC_OPTIONS_FOLDER_PATH, "C:\\Diagrams");
        std::array<char, MAX_PATH> shown{};
        // The typed path has to appear in the second column of the selected row at once, before OK
        // is pressed.
        ListView_GetItemText(list, 1, 1, shown.data(), static_cast<int>(shown.size()));
        EXPECT_STREQ(shown.data(), "C:\\Diagrams");

        sheet.SelectPage(4);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_UNDO_LEVELS), "10");
        EXPECT_FALSE(test::TakeScreenshot(sheet.GetHwnd(), "options-general").empty());
        sheet.SetText(IDC_OPTIONS_UNDO_LEVELS, "20");
        sheet.Press(IDC_OPTIONS_FINISHED_BAR);
        // One OK applies the changes of all four pages visited, including those that are no longer
        // showing.
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(DoOptionsDialog(OptionsPage::Grid));
    EXPECT_TRUE(driver.AllAnswered());

    const CPreferences& preferences = GetPreferences();
    EXPECT_EQ(preferences.channelSpacing, (Size{kUnitsPerInch * 7 / 4, kUnitsPerInch * 5 / 4}));
    EXPECT_FALSE(preferences.snapToGrid);
    // The ruler step belongs to the document and not to the preferences, so changing it marks the
    // document as modified.
    EXPECT_EQ(document.GetOptions().alignToRulers, 4);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(GetLineSpacing(), (Size{kUnitsPerInch / 8, kUnitsPerInch / 2})) << "the untouched eighth stays exact";
    EXPECT_TRUE(preferences.isDefaultTextOffLine);
    EXPECT_TRUE(preferences.allowLinesToLines);
    EXPECT_EQ(preferences.undoLevels, 20);
    // The preference and the limit that the undo code works with are read separately, so both have
    // to have changed.
    EXPECT_EQ(GetUndoLevels(), 20U);
    EXPECT_FALSE(preferences.showFinishedDialog);
    EXPECT_EQ(preferences.templateDirectory, "C:\\Shared\\Templates");
    EXPECT_EQ(preferences.lastChartDir, "C:\\Diagrams");

    // What a new run reads.
    EXPECT_EQ(StoredInt("ChannelSpacingX"), kUnitsPerInch * 7 / 4);
    EXPECT_EQ(StoredInt("SnapToGrid"), 0);
    EXPECT_EQ(StoredInt("UndoLevels"), 20);
    EXPECT_EQ(StoredInt("IsDefaultTextOffLine"), 1);
    EXPECT_EQ(StoredInt("ShowFinishedDialog"), 0);
    // The line spacing is read as text and compared with the number of units written out in
    // decimal.
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "VertLineSpacing"), std::to_string(kUnitsPerInch / 2));
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "TemplateDirectory"), "C:\\Shared\\Templates");
}

TEST_F(OptionsSheet, CancelAndAnUnshownPageChangeNothing) {
    driver.Expect(0, [](DialogAtHand& sheet) {
        // Both a check box and a field are changed before Cancel, so the unchanged preferences
        // below show that the edits were dropped.
        sheet.Press(IDC_OPTIONS_CHANNEL_ALIGNMENT);
        sheet.SetText(IDC_OPTIONS_CHANNEL_X, "3");
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    EXPECT_FALSE(DoOptionsDialog(OptionsPage::Grid));
    EXPECT_TRUE(GetPreferences().channelAlignment);
    EXPECT_EQ(GetPreferences().channelSpacing.cx, kUnitsPerInch * 3 / 2);

    // OK straight away on the lines page: the grid page was never made, and the folders are not written.
    GetGrovApp().WriteProfileString("Settings", "TemplateDirectory", "");
    driver.Expect(0, [](DialogAtHand& sheet) {
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_LINE_Y), "0.25");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(DoOptionsDialog(OptionsPage::Lines));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(GetPreferences().channelSpacing, (Size{kUnitsPerInch * 3 / 2, kUnitsPerInch * 5 / 4}));
    // The lines page was shown and confirmed with 0.12 in its horizontal field, yet the spacing is
    // still the exact eighth, because the field was not edited.
    EXPECT_EQ(GetLineSpacing(), (Size{kUnitsPerInch / 8, kUnitsPerInch / 4}));
    EXPECT_EQ(document.GetOptions().alignToRulers, 0);
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "TemplateDirectory"), "");
}

TEST_F(OptionsSheet, FieldsOutOfRangeKeepTheSheetOpenAndTheSpinsStopAtTheirLimits) {
    std::string spacing;
    std::string levels;
    driver.Expect(0, [&](DialogAtHand& sheet) {
        // The undo levels run from 2 to 50. A step up at 50 and a step down at 2 leave the text
        // alone, whereas a value typed outside the range is caught when OK is pressed.
        sheet.SetText(IDC_OPTIONS_UNDO_LEVELS, "50");
        ClickSpin(sheet, IDC_OPTIONS_UNDO_LEVELS_SPIN, -1);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_UNDO_LEVELS), "50");
        sheet.SetText(IDC_OPTIONS_UNDO_LEVELS, "2");
        ClickSpin(sheet, IDC_OPTIONS_UNDO_LEVELS_SPIN, 1);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_UNDO_LEVELS), "2");
        sheet.SetText(IDC_OPTIONS_UNDO_LEVELS, "1");
        driver.ExpectMessageBox(IDOK, &levels);
        sheet.PressSheetButton(PSBTN_OK);
        // The sheet is still open after the refusal. The field is put right here, so the next
        // refusal can come only from the spacing on the lines page.
        sheet.SetText(IDC_OPTIONS_UNDO_LEVELS, "5");
        sheet.SelectPage(1);
        // Just above the limit of 500 that the message has to mention.
        sheet.SetText(IDC_OPTIONS_LINE_X, "501");
        driver.ExpectMessageBox(IDOK, &spacing);
        sheet.PressSheetButton(PSBTN_OK);
        sheet.SetText(IDC_OPTIONS_LINE_X, "0.25");
        // The first step takes 0.25 to 0 and the second has to stay there. Zero is therefore a
        // valid line spacing, and OK accepts it.
        ClickSpin(sheet, IDC_OPTIONS_LINE_Y_SPIN, 1);
        ClickSpin(sheet, IDC_OPTIONS_LINE_Y_SPIN, 1);
        EXPECT_EQ(sheet.GetItemText(IDC_OPTIONS_LINE_Y), "0");
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(DoOptionsDialog(OptionsPage::General));
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(levels, testing::HasSubstr("2"));
    EXPECT_THAT(spacing, testing::HasSubstr("500"));
    EXPECT_EQ(GetPreferences().undoLevels, 5);
    EXPECT_EQ(GetLineSpacing(), (Size{kUnitsPerInch / 4, 0}));
}

TEST_F(OptionsSheet, EmptyFoldersShowTheFoldersUsedAndACancelledBrowseKeepsThem) {
    GetGrovApp().WriteProfileString("Settings", "TemplateDirectory", "");
    GetGrovApp().WriteProfileString("Settings", "LastChartDir", "");
    int browsed = 0;
    // An empty string is what a cancelled browse returns. The counter tells a browse that changed
    // nothing from one that did not take place.
    CTemplatePage::SetFolderBrowser([&](CWnd&, UINT) {
        ++browsed;
        return std::string{};
    });
    // Where the template browser looks and where a new diagram is saved, not a folder made of the labels.
    std::string expected = GetTemplateStartFolder();
    // The start folder ends in a backslash and the page shows the path without it, so the last
    // character is dropped before the comparison.
    expected.pop_back();
    ASSERT_THAT(expected, testing::EndsWith("\\Templates"));
    const std::string diagrams = GetDefaultChartDir();
    ASSERT_FALSE(diagrams.empty());
    driver.Expect(0, [&](DialogAtHand& sheet) {
        const HWND page = sheet.GetCurrentPage();
        const HWND list = ::GetDlgItem(page, IDC_OPTIONS_FOLDER_LIST);
        std::array<char, MAX_PATH> shown{};
        ListView_GetItemText(list, 0, 1, shown.data(), static_cast<int>(shown.size()));
        EXPECT_EQ(std::string{shown.data()}, expected);
        ListView_GetItemText(list, 1, 1, shown.data(), static_cast<int>(shown.size()));
        EXPECT_EQ(std::string{shown.data()}, diagrams);
        // The double-click notification is sent straight to the page. It can therefore arrive
        // while no row is selected, in which case the browser must not be called.
        NMHDR click{list, IDC_OPTIONS_FOLDER_LIST, static_cast<UINT>(NM_DBLCLK)};
        ::SendMessageA(page, WM_NOTIFY, IDC_OPTIONS_FOLDER_LIST, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(browsed, 0) << "nothing is selected";
        // With row 0 selected the same notification does call the browser. Its empty answer must
        // leave the path shown in the list as it was.
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        ::SendMessageA(page, WM_NOTIFY, IDC_OPTIONS_FOLDER_LIST, reinterpret_cast<LPARAM>(&click));
        EXPECT_EQ(browsed, 1);
        ListView_GetItemText(list, 0, 1, shown.data(), static_cast<int>(shown.size()));
        EXPECT_EQ(std::string{shown.data()}, expected);
        sheet.PressSheetButton(PSBTN_OK);
    });
    EXPECT_TRUE(DoOptionsDialog(OptionsPage::Folders));
    EXPECT_TRUE(driver.AllAnswered());
    // The default only shown is not written: the template browser goes on looking where the templates are.
    EXPECT_EQ(GetGrovApp().GetProfileString("Settings", "TemplateDirectory"), "");
    EXPECT_THAT(GetTemplateStartFolder(), testing::EndsWith("\\Templates\\"));
}

TEST_F(OptionsSheet, ShowAllMessagesEmptiesTheStoredSetToo) {
    CSuppressedMessageSet::Get().Suppress(4242);
    driver.Expect(0, [](DialogAtHand& sheet) {
        // The button takes effect at once and not on OK, so cancelling the sheet does not bring
        // the suppressed message back.
        sheet.Press(IDC_OPTIONS_SHOW_MESSAGES);
        sheet.PressSheetButton(PSBTN_CANCEL);
    });
    DoOptionsDialog(OptionsPage::General);
    EXPECT_TRUE(driver.AllAnswered());
    // Reads the stored set again, so the check below covers what was saved and not just the copy
    // in memory.
    CSuppressedMessageSet::Get().Reload();
    EXPECT_FALSE(CSuppressedMessageSet::Get().IsSuppressed(4242));
}

}  // namespace
}  // namespace ledgrove
