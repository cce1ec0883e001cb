// The password dialogs of document protection and the save dialog, worked through their real controls.
#include <gmock/gmock.h>

#include <commdlg.h>
#include <dlgs.h>

#include "core/app/file_types.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "filters/older/older_filter.h"
#include "platform/base/scope.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "platform/framework/window.h"
#include "resources/doc_windows_ids.h"
#include "resources/document_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/dialog_driver.h"
#include "support/sandbox.h"
#include "support/windows.h"
#include "ui/common/file_dialog_folder.h"
#include "ui/documents/file_save_dialog.h"
#include "ui/documents/send_mail.h"
#include "ui/shell/document_commands.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

/// The name box of the system's file dialogs: a combo box on newer systems, an edit on older ones.
int NameBoxOf(const test::DialogAtHand& dialog) {
    // The choice is made by what the dialog at hand contains, and the result is a control id, not
    // a handle, so it goes back into SetText, GetItemText or GetItem of the same dialog.
    return dialog.GetItem(cmb13) ? cmb13 : edt1;
}

// Runs commands against the fixture's document with the real dialogs installed: the driver works
// the dialogs, while the scripted user answers Yes to message questions and keeps them in its
// messages for the tests to read.
class DocumentDialogs : public ChartTest {
protected:
    // The command target is built anew for each call, so the document is what carries state from
    // one command to the next.
    void Command(CommandId id) {
        CDocumentCommandTarget target{document};
        target.ExecuteCommand(id);
    }

    ScriptedUser user{Answer::Yes};
    EditorDocumentPort dialogs;
    // Must stay below the dialogs member it refers to: members are destroyed in reverse order, so
    // the port is taken out before the object behind it is gone.
    ScopedPort<DocumentPort> installed{dialogs};
    test::DialogDriver driver;
};

TEST_F(DocumentDialogs, ProtectAsksForAPasswordTypedTwiceAndUnprotectForThePresentOneInAnyCase) {
    // A handler is registered before the command that opens its dialog, because the dialog is
    // worked while the command is still running and the command returns only after the handler has
    // closed it.
    driver.Expect(IDD_PASSWORD_SET, [](test::DialogAtHand& dialog) {
        // The confirmation waits for a password, and OK for the two to agree.
        EXPECT_FALSE(dialog.IsEnabled(IDC_PASSWORD_CONFIRM));
        dialog.SetText(IDC_PASSWORD, "Tulip");
        EXPECT_TRUE(dialog.IsEnabled(IDC_PASSWORD_CONFIRM));
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        // The case differs from the first box on purpose: the two entries agree without regard to
        // case, so OK becomes available.
        dialog.SetText(IDC_PASSWORD_CONFIRM, "tulip");
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        test::TakeScreenshot(dialog.GetHwnd(), "password_set");
        dialog.Press(IDOK);
    });
    Command(cmd::kProtectDocument);
    // An assertion that stops the test, since on an unprotected document the next command would
    // open the set dialog again instead of the verify dialog.
    ASSERT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(document.IsProtected());
    EXPECT_TRUE(document.IsModified());

    // A wrong password keeps the dialog open for another try.
    driver.Expect(IDD_PASSWORD_VERIFY, [](test::DialogAtHand& dialog) {
        dialog.SetText(IDC_PASSWORD, "rose");
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.SetText(IDC_PASSWORD, "TULIP");
        test::TakeScreenshot(dialog.GetHwnd(), "password_verify");
        dialog.Press(IDOK);
    });
    // The same command works both ways: on a protected document it asks for the present password
    // and lifts the protection.
    Command(cmd::kProtectDocument);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_FALSE(document.IsProtected());
    // The one message comes from "rose"; neither setting the password nor the accepted "TULIP"
    // adds another.
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].id, IDS_WRONG_PASSWORD);
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST_F(DocumentDialogs, AnEmptyPasswordProtectsAndLiftingItAsksNothing) {
    // Both boxes are left untouched, and two empty entries agree, so OK can be pressed at once.
    driver.Expect(IDD_PASSWORD_SET, [](test::DialogAtHand& dialog) { dialog.Press(IDOK); });
    Command(cmd::kProtectDocument);
    EXPECT_TRUE(document.IsProtected());
    // Cancelled, the set dialog changes nothing.
    Command(cmd::kProtectDocument);
    // The command before this had no dialog expected for it: with an empty password there is
    // nothing to ask, and a verify dialog would show up among the unexpected ones checked at the
    // end.
    EXPECT_FALSE(document.IsProtected());
    driver.Expect(IDD_PASSWORD_SET, [](test::DialogAtHand& dialog) {
        dialog.SetText(IDC_PASSWORD, "x");
        dialog.Press(IDCANCEL);
    });
    Command(cmd::kProtectDocument);
    EXPECT_FALSE(document.IsProtected());
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST_F(DocumentDialogs, AProtectedDocumentSavedInAnOlderVersionThroughTheDialogWritesThatVersion) {
    // Set in lower case directly on the document; the files read back below are tried with
    // "TULIP", so the comparison without case is checked across saving as well.
    document.SetProtectionPassword("tulip");
    OlderFilter older;
    const ScopedPort<FilterPort> writers{older};
    struct Case {
        FileType type;
        // Zero-based index of the type in the dialog's list of types.
        LRESULT position;
        int version;
        /// Version 3 keeps only the older form of a password, which a digest cannot become.
        bool keepsProtection;
    };
    // Both passes save the same document, so it has to be still protected after the version 5 save
    // for the version 3 save to ask about its password.
    for (const Case& c : {Case{FileType::Version5, 2, 5, true}, Case{FileType::Version3, 3, 3, false}}) {
        // Each pass counts its own questions; left in place, the version 5 messages would be
        // counted again for version 3.
        user.messages.clear();
        const std::string path = test::TempPath("older." + GetFileTypeExtension(c.type));
        // The system's dialog has no resource id of the program, so it is expected under 0.
        // Capturing by reference is sound because the handler runs inside DoSave, while the path
        // and the case are still alive.
        driver.Expect(0, [&](test::DialogAtHand& dialog) {
            // Typing the extension of a type chooses that type in the list.
            dialog.SetText(NameBoxOf(dialog), path);
            EXPECT_EQ(::SendMessageA(dialog.GetItem(cmb1), CB_GETCURSEL, 0, 0), c.position);
            // The template's check box is for templates only.
            const HWND own = ::FindWindowExA(dialog.GetHwnd(), nullptr, "#32770", nullptr);
            // The check box sits in a child dialog that the program adds to the system's one. It
            // is found through that child, by the window class of dialogs, and not among the outer
            // dialog's own controls.
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(own, IDC_SAVE_AS_TEMPLATE)));
            dialog.Press(IDOK);
        });
        // Without a path given, DoSave asks for one through the dialog; it succeeds here because
        // the scripted user says Yes to the warnings on the way.
        ASSERT_TRUE(document.DoSave(std::nullopt));
        EXPECT_TRUE(driver.AllAnswered());
        std::vector<ResourceId> asked;
        for (const UserMessage& message : user.messages)
            asked.push_back(message.id);
        EXPECT_THAT(asked, testing::Contains(IDS_WARN_OLDER_VERSION));
        // The warning about the version may come among other messages, but the question about
        // losing the password is counted exactly: none for version 5, one for version 3.
        EXPECT_EQ(std::ranges::count(asked, IDS_SAVE_WITHOUT_PASSWORD), c.keepsProtection ? 0 : 1);

        // The document keeps its file locked against writers; a copy reads as any file.
        const std::string copy = test::TempPath("copy." + GetFileTypeExtension(c.type));
        ASSERT_TRUE(::CopyFileA(path.c_str(), copy.c_str(), FALSE));
        CGrovDoc reread;
        ASSERT_TRUE(reread.OnOpenDocument(copy));
        EXPECT_EQ(reread.GetFormatVersion(), c.version);
        EXPECT_EQ(reread.IsProtected(), c.keepsProtection);
        // For version 3 the copy has no protection left, and checking even the right password then
        // gives false.
        EXPECT_EQ(reread.CheckProtectionPassword("TULIP"), c.keepsProtection);
    }
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST(SaveDialog, ChecksNamesAgainstTheSystemsLimitsAndForbiddenCharacters) {
    using Check = CFileSaveDialog::NameCheck;
    const std::string folder = "C:\\";
    struct Case {
        std::string path;
        Check expected;
    };
    // The first pair tests the length of the name alone: 251 letters and ".gro" make 255 and pass,
    // while 252 make 256 and fail although the whole path, with its 3 characters of folder, is
    // only 259 long. Blanks after the extension do no harm.
    const Case cases[] = {
        {folder + std::string(255 - 4, 'a') + ".gro", Check::Accepted},
        {folder + std::string(256 - 4, 'a') + ".gro", Check::TooLong},
        // Without the extension, the extension counts: 255 + 4 stays below 260, 256 + 4 does not.
        {"C:\\" + std::string(252, 'b'), Check::Accepted},
        {"C:\\" + std::string(253, 'b'), Check::TooLong},
        {folder + "a|b.gro", Check::Forbidden},
        {folder + "plan?.gro", Check::Forbidden},
        {folder + "plan.gro   ", Check::Accepted},
    };
    // The length printed on failure is enough to find the case, as the paths are 258, 259, 255,
    // 256, 10, 12 and 14 characters long.
    for (const Case& c : cases)
        EXPECT_EQ(CFileSaveDialog::CheckName(c.path, ".gro"), c.expected) << c.path.size();
}

TEST(SaveDialog, ChoosingTheTemplateTypeOffersTheCheckBoxAndItsStateDecidesWhatTheFileBecomes) {
    SaveRequest request{"Save As",
                        test::TempPath("plan.gro"),
                        {{SaveType::Current, "Diagrams (*.gro)", GetFileTypeExtension(FileType::Document)},
                         {SaveType::Template, "Templates (*.tgt)", GetFileTypeExtension(FileType::Template)}}};
    test::DialogDriver driver;
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        const HWND own = ::FindWindowExA(dialog.GetHwnd(), nullptr, "#32770", nullptr);
        dialog.Select(cmb1, 1);
        // A choice in the list ends with this notification too.
        ::SendMessageA(dialog.GetHwnd(), WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(dialog.GetItem(cmb1)));
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(own, IDC_SAVE_AS_TEMPLATE)));
        // The template's name goes without folder and extension, for the template folder.
        EXPECT_EQ(dialog.GetItemText(NameBoxOf(dialog)), "plan");
        test::TakeScreenshot(dialog.GetHwnd(), "save_dialog_template");
        ::SendDlgItemMessageA(own, IDC_SAVE_AS_TEMPLATE, BM_CLICK, 0, 0);
        // The name had been cut down to "plan"; a full path puts the file back into the temporary
        // folder instead of the template folder.
        dialog.SetText(NameBoxOf(dialog), test::TempPath("plan.tgt"));
        dialog.Press(IDOK);
    });
    const std::optional<SaveChoice> choice = RunSaveDialog(request);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->type, SaveType::Template);
    // One click on the check box sets this while the type stays Template, so a caller has to look
    // at both to know what to write.
    EXPECT_TRUE(choice->keepAsDocument);
    EXPECT_TRUE(driver.GetUnexpected().empty());
}

TEST(SaveDialog, OpensOnTheTypeOfTheProposedNameWithTheFocusInTheNameAndHasTheCheckBoxOnlyBesideTheTemplateType) {
    const SaveRequest::Type current{SaveType::Current, "Diagrams (*.gro)", GetFileTypeExtension(FileType::Document)};
    const SaveRequest::Type version5{SaveType::Version5, "Version 5 (*.tg3)", GetFileTypeExtension(FileType::Version5)};
    const SaveRequest::Type templates{SaveType::Template, "Templates (*.tgt)",
                                      GetFileTypeExtension(FileType::Template)};
    struct Case {
        std::string name;
        std::vector<SaveRequest::Type> types;
        LRESULT position;
        SaveType chosen;
        // Depends on whether the list offers templates at all, not on the type chosen: the first
        // two cases open on another type and have the box all the same.
        bool hasCheckBox;
    };
    // The extension of the proposed name picks the entry: the version 5 extension gives 1, ".tgt"
    // gives 2, and "plan" without one falls to the first entry, 0.
    const Case cases[] = {
        {"plan." + GetFileTypeExtension(FileType::Version5),
         {current, version5, templates},
         1,
         SaveType::Version5,
         true},
        {"plan.gro", {current, version5, templates}, 0, SaveType::Current, true},
        {"plan.tgt", {current, version5, templates}, 2, SaveType::Template, true},
        {"plan", {current, version5}, 0, SaveType::Current, false},
    };
    for (const Case& c : cases) {
        // A new driver for each case keeps an unanswered or unexpected dialog from being charged
        // to the next one.
        test::DialogDriver driver;
        driver.Expect(0, [&](test::DialogAtHand& dialog) {
            EXPECT_EQ(::SendMessageA(dialog.GetItem(cmb1), CB_GETCURSEL, 0, 0), c.position) << c.name;
            const HWND own = ::FindWindowExA(dialog.GetHwnd(), nullptr, "#32770", nullptr);
            // Without the check box there may be no child dialog either, so the handle is tested
            // before it is searched.
            EXPECT_EQ(own && ::GetDlgItem(own, IDC_SAVE_AS_TEMPLATE), c.hasCheckBox) << c.name;
            const HWND focus = ::GetFocus();
            const HWND nameBox = dialog.GetItem(NameBoxOf(dialog));
            // When the name box is a combo box, the focus lies in the edit inside it, hence the
            // test for a child.
            EXPECT_TRUE(focus == nameBox || ::IsChild(nameBox, focus)) << "the name is typed at once";
            dialog.Press(IDOK);
        });
        const std::optional<SaveChoice> choice = RunSaveDialog({"Save As", test::TempPath(c.name), c.types});
        EXPECT_TRUE(driver.AllAnswered());
        ASSERT_TRUE(choice) << c.name;
        EXPECT_EQ(choice->type, c.chosen) << c.name;
        EXPECT_TRUE(driver.GetUnexpected().empty());
    }
}

TEST(SaveDialog, ABareNameOpensInTheDiagramsFolderAndThenWhereTheLastFileWasChosen) {
    const std::string diagrams = test::TempPath("diagrams");
    const std::string elsewhere = test::TempPath("elsewhere");
    ASSERT_TRUE(::CreateDirectoryA(diagrams.c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA(elsewhere.c_str(), nullptr));
    // The dialogs run below share this starting folder and what they remember, so the order of the
    // four checks at the end matters.
    const ScopedValue folder{GetPreferences().lastChartDir, diagrams};
    const SaveRequest::Type current{SaveType::Current, "Diagrams (*.gro)", GetFileTypeExtension(FileType::Document)};
    // Opens the dialog on a proposed name, confirms it, and returns the folder it showed on
    // opening. An empty typed text leaves the proposed name as it is.
    const auto openedIn = [&](const std::string& proposed, const std::string& typed) {
        std::string shown;
        test::DialogDriver driver;
        driver.Expect(0, [&](test::DialogAtHand& dialog) {
            std::string path(MAX_PATH, '\0');
            const auto length =
                ::SendMessageA(dialog.GetHwnd(), CDM_GETFOLDERPATH, path.size(), reinterpret_cast<LPARAM>(path.data()));
            // The message returns the length with the closing null counted, so "C:\d" gives 5 and
            // 4 characters are kept; a failure gives a negative number and an empty folder.
            shown = path.substr(0, length > 0 ? static_cast<std::size_t>(length) - 1 : 0);
            if (!typed.empty())
                dialog.SetText(NameBoxOf(dialog), typed);
            dialog.Press(IDOK);
        });
        EXPECT_TRUE(RunSaveDialog({"Save As", proposed, {current}}));
        EXPECT_TRUE(driver.AllAnswered());
        return shown;
    };
    EXPECT_TRUE(EqualsNoCase(openedIn("plan.gro", ""), diagrams)) << "not where the program started";
    // The folder is read before the other path is typed, so this run still shows the diagrams
    // folder; confirming the typed path is what moves the next bare name elsewhere.
    EXPECT_TRUE(EqualsNoCase(openedIn("plan.gro", elsewhere + "\\second.gro"), diagrams));
    EXPECT_TRUE(EqualsNoCase(openedIn("third.gro", ""), elsewhere)) << "where the last file was chosen";
    EXPECT_TRUE(EqualsNoCase(openedIn(diagrams + "\\named.gro", ""), diagrams)) << "a name's own folder comes first";
}

TEST(SaveDialog, ADiagramsFolderTooLongToBeAFolderIsNotGivenToTheDialogWhichOpensWhereTheSystemPutsIt) {
    // A program may set the folder to any text; the system's dialog copies the folder it is given into a path of
    // MAX_PATH characters, which a text of 100,000 overran on the stack.
    const std::string longest(MAX_PATH - 1, 'x');
    {
        // 259 characters and the closing null just fill a path of MAX_PATH, so this text is passed
        // on unchanged. It need not name an existing folder. The block ends the setting before the
        // longer one is made.
        const ScopedValue folder{GetPreferences().lastChartDir, longest};
        EXPECT_EQ(FileDialogStartFolder(), longest);
    }
    const ScopedValue folder{GetPreferences().lastChartDir, std::string(100'000, 'x')};
    // Given to the dialog, such a folder ends the process with nothing more said.
    ASSERT_EQ(FileDialogStartFolder(), "");
    const SaveRequest::Type current{SaveType::Current, "Diagrams (*.gro)", GetFileTypeExtension(FileType::Document)};
    test::DialogDriver driver;
    driver.Expect(0, [&](test::DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    // Cancelling gives no choice. The proposed name is bare, so the dialog has no folder from the
    // name to fall back on.
    EXPECT_FALSE(RunSaveDialog({"Save As", "plan.gro", {current}}));
    EXPECT_TRUE(driver.AllAnswered());
}

TEST(SaveDialog, AskedFromADialogItBelongsToThatDialogWhichKeepsTheMainWindowDisabledAndTakesTheActivationBack) {
    test::UseOwnDesktop();
    CWinApp app{"Ledgrove Tests", "Ledgrove\\Save Dialog"};
    CWnd main;
    main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
    app.SetMainWnd(&main);
    // Declared after the main window, so it runs before that window is destroyed and the
    // application is never left pointing to a dead one.
    const ScopeExit noMain{[&] { app.SetMainWnd(nullptr); }};
    // A dialog that runs modally over the main window, as the macro editor does.
    CWnd editor;
    // A popup over the main window is owned by it, not placed inside it. Disabling the main window
    // and activating this one then gives the state in which a modal dialog would ask for a file.
    editor.CreateEx(0, "#32770", "Editor", WS_POPUP | WS_CAPTION | WS_VISIBLE, {80, 80, 500, 400}, main.GetSafeHwnd(),
                    0);
    ::EnableWindow(main.GetSafeHwnd(), FALSE);
    ::SetActiveWindow(editor.GetSafeHwnd());
    test::DialogDriver driver;
    driver.Expect(0, [&](test::DialogAtHand& dialog) {
        // The owner has to be the editor, not the application's main window, or the editor could
        // still be used while the save dialog is open.
        EXPECT_EQ(::GetWindow(dialog.GetHwnd(), GW_OWNER), editor.GetSafeHwnd());
        dialog.Press(IDOK);
    });
    const SaveRequest::Type current{SaveType::Current, "Diagrams (*.gro)", GetFileTypeExtension(FileType::Document)};
    EXPECT_TRUE(RunSaveDialog({"Save As", test::TempPath("from-editor.gro"), {current}}));
    EXPECT_TRUE(driver.AllAnswered());
    // Closing the save dialog may enable again only its own owner; enabling the main window too
    // would let the user work in it beneath the editor.
    EXPECT_FALSE(main.IsWindowEnabled()) << "the editor is still open over it";
    EXPECT_TRUE(editor.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), editor.GetSafeHwnd());
}

TEST(SendMail, WithoutMailTheSendItemGoesWithOneOfTheSeparatorsAroundIt) {
    // The item is removed only where mail is missing, so on a system with mail the expected menus
    // would not come about.
    if (IsMailAvailable())
        GTEST_SKIP() << "this system has mail";
    const auto items = [](HMENU menu) {
        std::vector<UINT> ids;
        for (int index = 0; index < ::GetMenuItemCount(menu); ++index)
            ids.push_back(::GetMenuItemID(menu, index));
        return ids;
    };
    // Separators are appended with id 0 and read back as 0, which lets one list of ids describe a
    // whole menu.
    constexpr UINT kSeparator = 0;
    struct Case {
        std::vector<UINT> before;
        std::vector<UINT> after;
    };
    // One separator goes with the item if there is one beside it: the pair around it becomes one,
    // and at the start or end of the menu the lone neighbour goes too, so no menu begins or ends
    // with a separator. Between two plain items nothing else is removed.
    const Case cases[] = {
        {{1, kSeparator, cmd::kSendMail, kSeparator, 2}, {1, kSeparator, 2}},
        {{cmd::kSendMail, kSeparator, 2}, {2}},
        {{1, cmd::kSendMail, 2}, {1, 2}},
        {{1, kSeparator, cmd::kSendMail}, {1}},
    };
    for (const Case& c : cases) {
        const HMENU menu = ::CreatePopupMenu();
        for (const UINT id : c.before)
            ::AppendMenuA(menu, id == kSeparator ? MF_SEPARATOR : MF_STRING, id, id == kSeparator ? nullptr : "x");
        // Changes the menu in place, so the same handle is read again for the comparison.
        RemoveUnavailableMailCommand(menu);
        EXPECT_EQ(items(menu), c.after);
        ::DestroyMenu(menu);
    }
}

}  // namespace
}  // namespace ledgrove
