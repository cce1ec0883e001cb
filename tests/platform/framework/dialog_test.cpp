// Dialogs run modally and answered through their real controls: data exchange, its checks, and help.
#include <gmock/gmock.h>

#include <cstring>
#include <span>

#include "platform/framework/application.h"
#include "platform/framework/dialog.h"
#include "platform/framework/dialog_template.h"
#include "support/dialog_driver.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// Ids that the form's template, its data exchange and the tests share. The radio buttons of one
// choice must have ids in a row: kFirstSide, kFirstSide + 1 and kFirstSide + 2 are 103 to 105,
// which is why the next id is 106.
constexpr int kName = 100;
constexpr int kCount = 101;
constexpr int kShown = 102;
constexpr int kFirstSide = 103;
constexpr int kKind = 106;
// Names the dialog twice: FormDialog sets it as its help id, and the tests hand it to the driver
// to say which dialog a callback answers.
constexpr UINT kHelpId = 140;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

/// A form of labelled fields, OK, Cancel and Help, on the 7-unit grid.
std::vector<std::uint8_t> FormTemplate() {
    DialogTemplateWriter form{DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              {0, 0, 220, 120},
                              "Form",
                              DialogTemplateWriter::Font{8, "MS Shell Dlg"}};
    // A static control takes no focus, so its mnemonic goes to the next control that does. Each
    // label therefore has to be added directly before its field.
    form.AddItem(kChild, {7, 9, 50, 8}, -1, ControlClass::Static, "&Name:");
    form.AddItem(kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, {60, 7, 100, 14}, kName, ControlClass::Edit, "");
    form.AddItem(kChild, {7, 27, 50, 8}, -1, ControlClass::Static, "&Count:");
    form.AddItem(kChild | WS_TABSTOP | WS_BORDER, {60, 25, 40, 14}, kCount, ControlClass::Edit, "");
    form.AddItem(kChild | WS_TABSTOP | BS_AUTOCHECKBOX, {7, 43, 100, 10}, kShown, ControlClass::Button, "&Shown");
    // WS_GROUP starts the radio group here and the combo box's WS_GROUP ends it. Within the group
    // a press clears the other buttons, and a button's place in it is the value of side: 0, 1 or
    // 2.
    form.AddItem(kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, {7, 57, 40, 10}, kFirstSide, ControlClass::Button,
                 "&Left");
    form.AddItem(kChild | BS_AUTORADIOBUTTON, {50, 57, 40, 10}, kFirstSide + 1, ControlClass::Button, "&Middle");
    form.AddItem(kChild | BS_AUTORADIOBUTTON, {93, 57, 40, 10}, kFirstSide + 2, ControlClass::Button, "&Right");
    // The height of 60 covers the dropped list too, not just the closed box.
    form.AddItem(kChild | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST, {60, 71, 100, 60}, kKind,
                 ControlClass::ComboBox, "");
    form.AddItem(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, {52, 99, 50, 14}, IDOK, ControlClass::Button, "OK");
    form.AddItem(kChild | WS_TABSTOP, {107, 99, 50, 14}, IDCANCEL, ControlClass::Button, "Cancel");
    form.AddItem(kChild | WS_TABSTOP, {162, 99, 50, 14}, help_ids::kHelpButton, ControlClass::Button, "&Help");
    return form.Finish();
}

// The dialog under test. Its members hold values that differ from a blank control, so that a
// control which was never loaded shows up in a test.
class FormDialog : public CDialog {
public:
    explicit FormDialog(CWnd* parent = nullptr) : CDialog(FormTemplate(), parent) { SetHelpId(kHelpId); }

    std::string name = "Lane";
    int count = 4;
    int shown = 1;
    int side = 2;
    int kind = 1;
    // While set, a change of the name saves every control into the members at once. A test of what
    // Cancel leaves alone has to clear it.
    bool saveOnChange = true;
    int nameChanges = 0;
    std::string nameSeenByHandler;

protected:
    bool OnInitDialog() override {
        // The rows must be in the list before the base class loads the members, since an index can
        // only be selected in a list that has it: kind 1 selects "Dashed".
        for (const char* row : {"Plain", "Dashed", "Dotted"})
            ::SendDlgItemMessageA(m_hWnd, kKind, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row));
        return CDialog::OnInitDialog();
    }

    // Runs in both directions, loading the controls and saving them. Each check follows the
    // transfer of its own member, so that on saving it sees the value just read.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Text(dx, kName, name);
        DDV_MaxChars(dx, name, 12);
        DDX_Text(dx, kCount, count);
        DDV_MinMaxInt(dx, count, 1, 10);
        DDX_Check(dx, kShown, shown);
        DDX_Radio(dx, kFirstSide, side);
        DDX_CBIndex(dx, kKind, kind);
    }

    // Handles just the name's EN_CHANGE and leaves the rest, OK and Cancel included, to the base
    // class. As UpdateData(true) reads all the controls, a notification during loading would
    // overwrite members whose controls were not filled yet.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        // A handler of changes that reads every control, as the format pages have them.
        if (saveOnChange && LOWORD(wParam) == kName && HIWORD(wParam) == EN_CHANGE) {
            ++nameChanges;
            UpdateData(true);
            nameSeenByHandler = name;
            return true;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

// One record for both kinds of help request. For WinHelp the second field is the command, for
// HelpInfo it is the id of the control asked about.
struct HelpRequest {
    DWORD id;
    UINT command;
    bool operator==(const HelpRequest&) const = default;
};

// Records the help requests in their order in place of opening any help.
class RecordingApp : public CWinApp {
public:
    RecordingApp() : CWinApp("", "test.ini") {}
    void WinHelp(DWORD helpId, UINT command) override { requests.push_back({helpId, command}); }
    void HelpInfo(DWORD helpId, const HELPINFO& request) override {
        requests.push_back({helpId, static_cast<UINT>(request.iCtrlId)});
    }
    std::vector<HelpRequest> requests;
};

class Dialogs : public testing::Test {
protected:
    Dialogs() {
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 600, 400}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // The application lets go of the main window before the members are destroyed; main goes
    // before app, which would otherwise still point to it.
    ~Dialogs() override { app.SetMainWnd(nullptr); }

    RecordingApp app;
    CWnd main;
    DialogDriver driver;
};

TEST_F(Dialogs, LoadsTheControlsAndSavesWhatTheUserChanged) {
    FormDialog dialog;
    // The answer has to be registered before DoModal, which returns only when the dialog has
    // closed. The callback runs meanwhile, with the dialog open.
    driver.Expect(kHelpId, [](DialogAtHand& form) {
        EXPECT_EQ(form.GetItemText(kName), "Lane");
        EXPECT_EQ(form.GetItemText(kCount), "4");
        EXPECT_TRUE(form.IsChecked(kShown));
        EXPECT_TRUE(form.IsChecked(kFirstSide + 2));
        EXPECT_EQ(form.GetItemText(kKind), "Dashed");
        form.SetText(kName, "Pool");
        // Spaces around a number are accepted: " 7 " is saved as 7.
        form.SetText(kCount, " 7 ");
        form.Press(kShown);
        form.Press(kFirstSide);
        form.Select(kKind, 2);
        form.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.name, "Pool");
    EXPECT_EQ(dialog.count, 7);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_EQ(dialog.side, 0);
    EXPECT_EQ(dialog.kind, 2);
    // The window is gone after DoModal, while the object and the members read above live on.
    EXPECT_FALSE(dialog.IsWindow());
}

TEST_F(Dialogs, ADialogThatDoesNotPlaceItselfOpensCentredOnItsOwner) {
    main.MoveWindow({40, 30, 840, 630});
    FormDialog dialog;
    RECT shown{};
    driver.Expect(kHelpId, [&](DialogAtHand& form) {
        ::GetWindowRect(form.GetHwnd(), &shown);
        form.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The owner spans 40 to 840 and 30 to 630, so its centre is at 440, 330. One pixel is allowed
    // for the halving of odd sums.
    EXPECT_NEAR((shown.left + shown.right) / 2, 440, 1);
    EXPECT_NEAR((shown.top + shown.bottom) / 2, 330, 1);
}

TEST_F(Dialogs, CancelKeepsTheMembers) {
    FormDialog dialog;
    // Otherwise the change handler would save "Pool" as soon as the text is set, before Cancel is
    // pressed.
    dialog.saveOnChange = false;
    driver.Expect(kHelpId, [](DialogAtHand& form) {
        form.SetText(kName, "Pool");
        form.Press(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.name, "Lane");
}

TEST_F(Dialogs, AFailedCheckTellsTheUserAndPutsTheFocusOnTheField) {
    struct Case {
        const char* count;
        const char* prompt;
    };
    // 11 is a number outside 1 to 10 and fails the range check; 7x is no number and fails already
    // when the text is read.
    for (const Case& bad : {Case{"11", "Enter a number between 1 and 10."}, Case{"7x", "Enter a whole number."}}) {
        FormDialog dialog;
        std::string prompt;
        driver.Expect(kHelpId, [&](DialogAtHand& form) {
            form.SetText(kCount, bad.count);
            // Expected before the press, because the press does not come back until the message
            // box is answered.
            driver.ExpectMessageBox(IDOK, &prompt);
            form.Press(IDOK);
            // The dialog stays open, with the field focused and its text selected for typing over.
            HWND field = form.GetItem(kCount);
            EXPECT_EQ(::GetFocus(), field);
            DWORD start = 0, end = 0;
            ::SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, std::string_view{bad.count}.size());
            // The same open dialog is then corrected, which shows that a failed check does not
            // spoil the next OK.
            form.SetText(kCount, "3");
            form.Press(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(prompt, bad.prompt);
        EXPECT_EQ(dialog.count, 3);
    }
}

TEST_F(Dialogs, ATextCannotBeTypedLongerThanItsLimit) {
    FormDialog dialog;
    driver.Expect(kHelpId, [&](DialogAtHand& form) {
        EXPECT_EQ(::SendMessageA(form.GetItem(kName), EM_GETLIMITTEXT, 0, 0), 12);
        form.Press(IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(Dialogs, ChangeNotificationsWaitUntilTheDataIsExchanged) {
    FormDialog dialog;
    driver.Expect(kHelpId, [&](DialogAtHand& form) {
        // Loading the controls set the name's text, which notified nobody.
        EXPECT_EQ(dialog.nameChanges, 0);
        form.SetText(kName, "Pool");
        EXPECT_EQ(dialog.nameChanges, 1);
        form.Press(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.nameSeenByHandler, "Pool");
}

TEST_F(Dialogs, TheParentIsDisabledWhileTheDialogRunsUnlessItWasAlready) {
    for (const bool disabledBefore : {false, true}) {
        // With disabledBefore the window is disabled by the test itself, and must still be so
        // afterwards: the dialog restores the state that it found rather than always enabling.
        main.EnableWindow(!disabledBefore);
        FormDialog dialog;
        driver.Expect(kHelpId, [&](DialogAtHand& form) {
            EXPECT_FALSE(main.IsWindowEnabled());
            EXPECT_EQ(::GetWindow(form.GetHwnd(), GW_OWNER), main.GetSafeHwnd());
            form.Press(IDCANCEL);
        });
        dialog.DoModal();
        EXPECT_EQ(main.IsWindowEnabled(), !disabledBefore);
    }
}

TEST_F(Dialogs, AChildWindowsTopLevelWindowOwnsTheDialogAndIsDisabled) {
    CWnd pane;
    pane.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, {10, 10, 200, 100}, main.GetSafeHwnd(), 1);
    CWnd inner;
    inner.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, {5, 5, 50, 50}, pane.GetSafeHwnd(), 2);
    // The parent given is two levels below the main window. A child window cannot own a dialog, so
    // the owner has to be found by going up from inner through pane to main.
    FormDialog dialog{&inner};
    driver.Expect(kHelpId, [&](DialogAtHand& form) {
        EXPECT_EQ(::GetWindow(form.GetHwnd(), GW_OWNER), main.GetSafeHwnd());
        EXPECT_FALSE(main.IsWindowEnabled()) << "the frame behind the dialog cannot be used";
        form.Press(IDCANCEL);
    });
    dialog.DoModal();
    // The checks on owner and state sit in the callback, so they count only if it ran.
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_TRUE(inner.IsWindowEnabled());
}

TEST_F(Dialogs, AMissingTemplateRunsNothing) {
    CDialog dialog{60999};
    EXPECT_EQ(dialog.DoModal(), -1);
    // A run that fails must not leave the owner disabled.
    EXPECT_TRUE(main.IsWindowEnabled());
}

// FALSE for each message leaves all handling to the system's dialog manager.
INT_PTR CALLBACK PlainDialogProcedure(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

/// Whether a dialog made from the template has every control of the form.
bool MakesTheForm(const DLGTEMPLATE* form) {
    HWND dialog = ::CreateDialogIndirectParamA(nullptr, form, nullptr, &PlainDialogProcedure, 0);
    // The name field is near the start of the template and the Help button is its last item, so
    // finding both shows that the items were read through to the end.
    const bool made = dialog && ::GetDlgItem(dialog, kName) && ::GetDlgItem(dialog, help_ids::kHelpButton);
    if (dialog)
        ::DestroyWindow(dialog);
    return made;
}

TEST_F(Dialogs, ATemplateThatLiesOffABoundaryOfFourIsCopiedToOneBeforeTheSystemReadsIt) {
    // As a block of bytes may lie: two bytes past a boundary of four.
    const std::vector<std::uint8_t> form = FormTemplate();
    // Room for the two bytes of shift at any size: 11 bytes give 11 / 4 + 2 = 4 DWORDs, 16 bytes
    // for the 13 needed. A vector of DWORD starts on a boundary of four, so two bytes further is
    // surely off it.
    std::vector<DWORD> room(form.size() / 4 + 2);
    auto* shifted = reinterpret_cast<std::uint8_t*>(room.data()) + 2;
    std::memcpy(shifted, form.data(), form.size());
    // The control case: the system cannot make the form from the shifted bytes, so the success
    // below is due to the copy.
    ASSERT_FALSE(MakesTheForm(reinterpret_cast<const DLGTEMPLATE*>(shifted)));
    const DialogTemplate copied{std::span<const std::uint8_t>{shifted, form.size()}};
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(copied.Get()) % 4, 0u);
    EXPECT_TRUE(MakesTheForm(copied.Get()));
    EXPECT_EQ(DialogTemplate{}.Get(), nullptr);
}

TEST_F(Dialogs, HelpGoesToTheApplicationWithTheTemplatesHelpId) {
    FormDialog dialog;
    driver.Expect(kHelpId, [&](DialogAtHand& form) {
        EXPECT_TRUE(::IsWindowVisible(form.GetHwnd()));
        form.Press(help_ids::kHelpButton);
        EXPECT_TRUE(::IsWindowVisible(form.GetHwnd()));
        // What the system sends for F1 or the question mark on a control, here the count field.
        HELPINFO request{.cbSize = sizeof(HELPINFO),
                         .iContextType = HELPINFO_WINDOW,
                         .iCtrlId = kCount,
                         .hItemHandle = form.GetItem(kCount)};
        ::SendMessageA(form.GetHwnd(), WM_HELP, 0, reinterpret_cast<LPARAM>(&request));
        EXPECT_TRUE(::IsWindowVisible(form.GetHwnd()));
        form.Press(IDCANCEL);
    });
    dialog.DoModal();
    // The button asks for the dialog's topic, with 0x20000 added to the help id; the request for a
    // control passes the plain help id with the control's id, 140 and 101.
    EXPECT_THAT(app.requests,
                testing::ElementsAre(HelpRequest{0x20000 + kHelpId, HELP_CONTEXT}, HelpRequest{kHelpId, kCount}));
}

TEST_F(Dialogs, AModelessDialogHidesWhenEnded) {
    FormDialog dialog{&main};
    // Create returns with the window made and runs no loop, so the test sends to the controls
    // directly instead of using the driver.
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(::GetWindow(dialog.GetSafeHwnd(), GW_OWNER), main.GetSafeHwnd());
    EXPECT_TRUE(main.IsWindowEnabled());
    ::SetDlgItemTextA(dialog.GetSafeHwnd(), kCount, "5");
    ::SendMessageA(dialog.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // OK saves the data as in a modal run, but the window is only hidden and still exists.
    EXPECT_EQ(dialog.count, 5);
    EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(Dialogs, AnItemsPlaceIsInTheDialogsClientPixelsAsItsTemplateGivesIt) {
    FormDialog dialog{&main};
    ASSERT_TRUE(dialog.Create());
    // The count field's place in the template, {60, 25, 40, 14}, turned from width and height into
    // edges: 60 + 40 = 100 and 25 + 14 = 39.
    RECT units{60, 25, 100, 39};
    ::MapDialogRect(dialog.GetSafeHwnd(), &units);
    EXPECT_EQ(DialogItemPlace(dialog.GetSafeHwnd(), kCount), FromWin32(units));
    EXPECT_EQ(DialogItemPlace(dialog.GetSafeHwnd(), 999), Rect{}) << "an item that the dialog lacks";
}

}  // namespace
}  // namespace ledgrove
