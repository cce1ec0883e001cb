// Save As Web Page through its two dialogs: the choice of pages, the folder checks, the export and the settings kept.
#include <gmock/gmock.h>

#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "platform/framework/application.h"
#include "resources/doc_windows_ids.h"
#include "resources/document_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/documents/web_page_dialogs.h"
#include "ui/shell/document_commands.h"

namespace ledgrove {
namespace {

class WebPageDialogs : public ChartTest {
protected:
    WebPageDialogs() {
        AddShapeAt(0, 0, "Order");
        document.AddChart("Stock");
    }
    void SaveAsWebPage() {
        CDocumentCommandTarget target{document};
        target.ExecuteCommand(cmd::kSaveAsWebPage);
    }

    ScriptedUser user{Answer::Yes};
    test::DialogDriver driver;
};

TEST_F(WebPageDialogs, ThePagesChosenAreWrittenIntoTheFolderAndTheChoicesAreKeptForTheNextTime) {
    const std::string folder = test::TempPath("site");
    std::string startPage;
    driver.Expect(IDD_SAVE_AS_WEB_PAGE, [&](test::DialogAtHand& dialog) {
        // The first time: the default folder and options, and nothing chosen, so no OK.
        EXPECT_EQ(dialog.GetItemText(IDC_WEB_FOLDER), "c:\\html\\");
        EXPECT_EQ(dialog.GetItemText(IDC_WEB_SCALE), "100");
        EXPECT_FALSE(dialog.IsChecked(IDC_WEB_APPLET));
        EXPECT_TRUE(dialog.IsChecked(IDC_WEB_NOTES));
        EXPECT_FALSE(dialog.IsChecked(IDC_WEB_LINKED));
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Press(IDC_WEB_SELECT_ALL);
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        dialog.Press(IDC_WEB_CLEAR_ALL);
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        dialog.Press(IDC_WEB_SELECT_ALL);
        // A folder without its drive is refused, and the dialog stays.
        dialog.SetText(IDC_WEB_FOLDER, "html");
        dialog.Press(IDOK);
        ASSERT_TRUE(::IsWindow(dialog.GetHwnd()));
        // So is one with a second drive inside it, which no folder can be: it is not offered to be made.
        dialog.SetText(IDC_WEB_FOLDER, folder + "\\Z:\\tmp\\web\\");
        dialog.Press(IDOK);
        ASSERT_TRUE(::IsWindow(dialog.GetHwnd()));
        EXPECT_EQ(::GetFocus(), dialog.GetItem(IDC_WEB_FOLDER));
        // A missing folder is made, when the user agrees.
        dialog.SetText(IDC_WEB_FOLDER, folder);
        dialog.SetText(IDC_WEB_SCALE, "0");
        dialog.Press(IDC_WEB_NOTES);
        test::TakeScreenshot(dialog.GetHwnd(), "save_as_web_page");
        dialog.Press(IDOK);
    });
    driver.Expect(IDD_WEB_PAGE_SAVED, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_WEB_FOLDER), folder + "\\");
        startPage = dialog.GetItemText(IDC_WEB_START_PAGE);
        test::TakeScreenshot(dialog.GetHwnd(), "web_page_saved");
        dialog.Press(IDOK);
    });
    SaveAsWebPage();
    ASSERT_TRUE(driver.AllAnswered());
    ASSERT_GE(user.messages.size(), 3u);
    EXPECT_EQ(user.messages[0].id, IDS_WEB_FOLDER_NOT_ABSOLUTE);
    EXPECT_THAT(user.messages[0].text, testing::HasSubstr("html\\"));
    EXPECT_EQ(user.messages[1].id, IDS_WEB_FOLDER_UNUSABLE);
    EXPECT_EQ(user.messages[2].id, IDS_CREATE_FOLDER);
    EXPECT_THAT(user.messages[2].text, testing::HasSubstr(folder + "\\")) << "the question names the folder";
    ASSERT_FALSE(startPage.empty());
    EXPECT_NE(::GetFileAttributesA((folder + "\\" + startPage).c_str()), INVALID_FILE_ATTRIBUTES);

    const CWinApp& application = *CWinApp::Get();
    EXPECT_EQ(application.GetProfileString("HtmlSave", "Folder", ""), folder + "\\");
    EXPECT_EQ(application.GetProfileInt("HtmlSave", "Scale", -1), 100);
    EXPECT_EQ(application.GetProfileInt("HtmlSave", "Notes", -1), 0);

    // The next time shows those choices; a folder with pages asks before they are replaced, and No writes nothing.
    user.answer = Answer::No;
    user.messages.clear();
    driver.Expect(IDD_SAVE_AS_WEB_PAGE, [&](test::DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetItemText(IDC_WEB_FOLDER), folder + "\\");
        EXPECT_FALSE(dialog.IsChecked(IDC_WEB_NOTES));
        dialog.Press(IDC_WEB_SELECT_ALL);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.Press(IDCANCEL);
    });
    SaveAsWebPage();
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_WEB_REPLACE_PAGES);
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST_F(WebPageDialogs, AScaleTypedBelowOneIsRefusedAndNothingIsWritten) {
    // At such a scale no page can be made: the export would end at once, and nobody would be told.
    const std::string folder = test::TempPath("scaled");
    CWinApp::Get()->WriteProfileInt("HtmlSave", "Scale", 250);
    for (const char* typed : {"-5", "-2147483648"}) {
        std::string refusal;
        driver.Expect(IDD_SAVE_AS_WEB_PAGE, [&](test::DialogAtHand& dialog) {
            dialog.SetText(IDC_WEB_FOLDER, folder);
            dialog.SetText(IDC_WEB_SCALE, typed);
            dialog.Press(IDC_WEB_SELECT_ALL);
            driver.ExpectMessageBox(IDOK, &refusal);
            dialog.Press(IDOK);
            EXPECT_TRUE(::IsWindow(dialog.GetHwnd())) << "the dialog stays open";
            dialog.Press(IDCANCEL);
        });
        SaveAsWebPage();
        EXPECT_TRUE(driver.AllAnswered()) << typed;
        EXPECT_EQ(refusal, "Enter a number between 1 and 1000.") << typed;
        EXPECT_EQ(::GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << "no folder was made";
        EXPECT_EQ(CWinApp::Get()->GetProfileInt("HtmlSave", "Scale", -1), 250) << typed;
    }
}

TEST_F(WebPageDialogs, AStoredScaleBelowOneGivesWayToTheDefault) {
    const CWinApp& application = *CWinApp::Get();
    for (const std::int32_t damaged : {0, -5, INT32_MIN}) {
        application.WriteProfileInt("HtmlSave", "Scale", damaged);
        EXPECT_EQ(LoadWebPageSettings().options.scale, 100) << damaged;
    }
    application.WriteProfileInt("HtmlSave", "Scale", 250);
    EXPECT_EQ(LoadWebPageSettings().options.scale, 250);
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, application.GetProfileSectionKey("HtmlSave").c_str(), "Scale");
}

}  // namespace
}  // namespace ledgrove
