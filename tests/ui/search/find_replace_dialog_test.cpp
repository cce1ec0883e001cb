// The Find and Replace dialogs, worked by their buttons: each press reaches the window that opened the dialog as the
// system's find message and runs one step of the search.
#include <gmock/gmock.h>

#include <commdlg.h>

#include "core/document/grov_doc.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "resources/search_ids.h"
#include "resources/text_ids.h"
#include "support/core/chart_test.h"
#include "support/core/recording_ports.h"
#include "support/windows.h"
#include "ui/search/find_replace_dialog.h"

namespace ledgrove {
namespace {

// The owner's window procedure is a free function that cannot see the fixture, so the document
// reaches it through this pointer. The fixture sets it before it creates the owner and clears it
// only after the owner is destroyed.
CGrovDoc* g_document = nullptr;

/// Stands for the view: it hands the dialog's messages to the search.
LRESULT CALLBACK OwnerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // While the find message is unregistered its value could be 0, which equals WM_NULL; without
    // the first check such a message would have its lParam read as a FINDREPLACEA.
    if (message != 0 && message == g_findReplaceMessage) {
        CGrovFindReplaceDialog::DoFindReplace(g_document, *reinterpret_cast<const FINDREPLACEA*>(lParam));
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// Opens the dialogs over a bare owner window and records the messages meant for the user, so a
// test can check which ones a press gave.
class FindReplaceDialog : public ChartTest {
protected:
    FindReplaceDialog() {
        g_document = &document;
        // The class is never unregistered. When several tests run in one process, the later
        // registrations fail because the name is taken, and their windows use the first one.
        WNDCLASSA windowClass{.lpfnWndProc = &OwnerProcedure, .lpszClassName = "FindOwner"};
        ::RegisterClassA(&windowClass);
        owner = ::CreateWindowExA(0, "FindOwner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
    }
    ~FindReplaceDialog() override {
        // The dialog goes first, while its owner and the document that its messages lead to still
        // exist.
        CGrovFindReplaceDialog::CloseFindReplace();
        ::DestroyWindow(owner);
        g_document = nullptr;
    }

    HWND Open(FindDialogKind kind) {
        CGrovFindReplaceDialog::ShowFindReplace(kind, owner);
        return CGrovFindReplaceDialog::GetWindow();
    }
    static void Type(HWND dialog, int id, const char* text) { ::SetDlgItemTextA(dialog, id, text); }
    // The click is sent, not posted, so the button's handler has run when this returns and the
    // tests can check results without pumping messages.
    static void Press(HWND dialog, int id) { ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static std::string Text(HWND dialog, int id) {
        // Text longer than 127 characters would be cut to leave room for the terminating null.
        std::array<char, 128> text{};
        ::GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
        return text.data();
    }
    std::vector<ResourceId> Messages() const {
        std::vector<ResourceId> ids;
        for (const UserMessage& message : user.messages)
            ids.push_back(message.id);
        return ids;
    }

    HWND owner = nullptr;
    ScriptedUser user;
    // Declared after user, so it is built from a live object and destroyed before it. Both outlive
    // the fixture's destructor body, which closes the dialog.
    ScopedPort<UserPort> installedUser{user};
};

TEST_F(FindReplaceDialog, ReplaceAllCountsItsReplacementsInTheCurrentPageOrInAllPages) {
    CShape& first = AddShapeAt(1, 0, "cat and cat");
    CShape& second = AddShapeAt(2, 0, "Cat");
    CChart& other = document.AddChart("Second");
    CShape& elsewhere = AddShape(other, {0, 0, 1440, 720}, "a cat");

    HWND dialog = Open(FindDialogKind::Replace);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(CGrovFindReplaceDialog::IsReplaceOpen());
    EXPECT_FALSE(CGrovFindReplaceDialog::IsFindOpen());
    EXPECT_FALSE(::IsWindowEnabled(owner)) << "the main window is held while the dialog is open";
    EXPECT_EQ(::SendDlgItemMessageA(dialog, IDC_FIND_SCOPE, CB_GETCOUNT, 0, 0), 4);

    Type(dialog, IDC_FIND_TEXT, "cat");
    Type(dialog, IDC_FIND_REPLACEMENT, "dog");
    test::TakeScreenshot(dialog, "replace_dialog");
    // Two matches in the first shape and one in the second make the 3 in the message. "Cat" counts
    // too, since match case was not pressed.
    Press(dialog, IDC_FIND_REPLACE_ALL);
    EXPECT_EQ(first.GetText(), "dog and dog");
    EXPECT_EQ(second.GetText(), "Dog") << "a capital stays";
    EXPECT_EQ(elsewhere.GetText(), "a cat") << "only the current page";
    ASSERT_THAT(Messages(), testing::ElementsAre(IDS_REPLACED_COUNT));
    EXPECT_THAT(user.messages[0].text, testing::HasSubstr("3"));

    user.messages.clear();
    // The current page has no "cat" left, so the wider scope finds just the one on the second
    // page, and a single replacement has its own message instead of a count.
    Press(dialog, IDC_FIND_ALL_PAGES);
    Press(dialog, IDC_FIND_REPLACE_ALL);
    EXPECT_EQ(elsewhere.GetText(), "a dog");
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_REPLACED_ONCE));

    Press(dialog, IDCANCEL);
    EXPECT_FALSE(CGrovFindReplaceDialog::GetWindow());
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST_F(FindReplaceDialog, TheDialogOfAViewIsOwnedByItsFrameAndStaysAboveIt) {
    // A child window, as a real view is, while the owner plays the frame. It needs no cleanup of
    // its own: destroying the parent destroys it.
    const HWND view =
        ::CreateWindowExA(0, "FindOwner", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, owner, nullptr, nullptr, nullptr);
    CGrovFindReplaceDialog::ShowFindReplace(FindDialogKind::Find, view);
    const HWND dialog = CGrovFindReplaceDialog::GetWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(::GetWindow(dialog, GW_OWNER), owner);
    EXPECT_FALSE(::IsWindowEnabled(owner));
    CGrovFindReplaceDialog::CloseFindReplace();
    EXPECT_TRUE(::IsWindowEnabled(owner));
}

TEST_F(FindReplaceDialog, TheNextDialogStartsWithTheLastTextsOptionsAndScope) {
    HWND dialog = Open(FindDialogKind::Replace);
    Type(dialog, IDC_FIND_TEXT, "alpha");
    Type(dialog, IDC_FIND_REPLACEMENT, "beta");
    // CB_SETCURSEL, used for the scope below, does not notify the dialog as a user's choice does,
    // so the test also sends the CBN_SELCHANGE command itself.
    Press(dialog, IDC_FIND_MATCH_CASE);
    ::SendDlgItemMessageA(dialog, IDC_FIND_SCOPE, CB_SETCURSEL, 2, 0);
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_FIND_SCOPE, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_FIND_SCOPE)));
    // Cancel runs no search, yet the entries must survive it: the next dialog is checked for them.
    Press(dialog, IDCANCEL);

    dialog = Open(FindDialogKind::Find);
    ASSERT_TRUE(CGrovFindReplaceDialog::IsFindOpen());
    EXPECT_EQ(Text(dialog, IDC_FIND_TEXT), "alpha");
    EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_FIND_MATCH_CASE), BST_CHECKED);
    EXPECT_EQ(::SendDlgItemMessageA(dialog, IDC_FIND_SCOPE, CB_GETCURSEL, 0, 0), 2);
    Press(dialog, IDCANCEL);
    // The replacement text must also outlast the Find dialog opened in between.
    dialog = Open(FindDialogKind::Replace);
    EXPECT_EQ(Text(dialog, IDC_FIND_REPLACEMENT), "beta");
}

TEST_F(FindReplaceDialog, FindNextStepsThroughThePagesAndSaysWhenItIsBackAtTheStart) {
    AddShapeAt(1, 0, "one needle");
    CChart& other = document.AddChart("Second");
    AddShape(other, {0, 0, 1440, 720}, "two needle");
    HWND dialog = Open(FindDialogKind::Find);
    Type(dialog, IDC_FIND_TEXT, "needle");
    Press(dialog, IDC_FIND_ALL_PAGES);
    // Three presses for two matches: the first finds the one on the first page, the second the one
    // on the other page, and the third is back at the start and says so.
    Press(dialog, IDOK);
    Press(dialog, IDOK);
    EXPECT_TRUE(Messages().empty()) << "two matches, one on each page";
    EXPECT_EQ(other.GetSelection().GetCount(), 1) << "the second match is shown on its page";
    Press(dialog, IDOK);
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_SEARCH_FINISHED));

    user.messages.clear();
    // A text that occurs nowhere gets a different message from a search that has come round to its
    // start.
    Type(dialog, IDC_FIND_TEXT, "haystack");
    Press(dialog, IDOK);
    EXPECT_THAT(Messages(), testing::ElementsAre(IDS_NOT_FOUND_IN_TEXTS));
}

TEST(FindDialogPlace, TheDialogMovesAboveOrBelowWhatItFoundAndStaysOnTheScreen) {
    const Rect screen{0, 0, 1600, 1000};
    const Rect dialog{100, 300, 500, 500};  // 400 by 200
    struct Case {
        Rect found;
        Rect placed;
        const char* what;
    };
    // In the second case the dialog spans 300 to 500 and the object 320 to 360: going below moves
    // it 60 down to 360, going above would move it 180 up to 120. In the last case 150 are free
    // above and 100 below, both less than the height of 200, so the dialog goes to the top edge
    // and still overlaps the object by 50.
    const Case cases[] = {
        {{600, 300, 700, 400}, dialog, "beside it: stays"},
        {{150, 320, 250, 360}, {100, 360, 500, 560}, "below is the shorter move"},
        {{150, 440, 250, 480}, {100, 240, 500, 440}, "above is the shorter move"},
        {{150, 450, 250, 900}, {100, 250, 500, 450}, "no room below: above"},
        {{150, 100, 250, 400}, {100, 400, 500, 600}, "no room above: below"},
        {{150, 150, 250, 900}, {100, 0, 500, 200}, "room on neither side: at the edge with more room"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(PlaceClearOf(dialog, each.found, screen), each.placed) << each.what;
    // The object is far to the left and plays no part. The right side at 1800 is pulled in to 1600
    // and the top from -40 to 0, with the size of 400 by 200 kept.
    EXPECT_EQ(PlaceClearOf({1400, -40, 1800, 160}, {0, 500, 10, 510}, screen), (Rect{1200, 0, 1600, 200}))
        << "a dialog off the screen's edge comes back onto it";
}

TEST_F(FindReplaceDialog, TheDialogStandsClearOfTheObjectFoundThatItCovers) {
    HWND dialog = Open(FindDialogKind::Find);
    ASSERT_TRUE(dialog);
    RECT placed{};
    ::GetWindowRect(dialog, &placed);
    const Rect before{placed.left, placed.top, placed.right, placed.bottom};
    // A rectangle of 50 by 30 pixels just inside the dialog's top left corner, so the dialog is
    // sure to cover it.
    const Rect found{before.left + 10, before.top + 10, before.left + 60, before.top + 40};
    CGrovFindReplaceDialog::StandClearOf(found);
    ::GetWindowRect(dialog, &placed);
    const Rect after{placed.left, placed.top, placed.right, placed.bottom};
    EXPECT_FALSE(after.Intersects(found));
    EXPECT_EQ(after.GetSize(), before.GetSize());
    // The dialog gets clear by moving up or down only.
    EXPECT_EQ(after.left, before.left);

    CGrovFindReplaceDialog::StandClearOf(found);
    ::GetWindowRect(dialog, &placed);
    EXPECT_EQ((Rect{placed.left, placed.top, placed.right, placed.bottom}), after) << "clear of it already: stays";
}

}  // namespace
}  // namespace ledgrove
