// The link dialog: a new link's first page, typing an address, the checks of a target, the keys control, and the
// Link command's undo step.
#include <gmock/gmock.h>

#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "resources/properties_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/gdi_objects.h"
#include "support/windows.h"
#include "ui/dialogs/links/link_dialog.h"
#include "ui/shell/editor_ports.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// The chart is named Main so that tests can tell it from other pages and use it as a link's
// target. The shape that carries the links is added by a member initializer, before the
// constructor's body runs.
class LinkDialog : public ChartTest {
protected:
    LinkDialog() {
        test::UseOwnDesktop();
        chart.SetName("Main");
    }
    /// The panel that the dialog shows for its target.
    static DialogAtHand Panel(DialogAtHand& dialog, int control) {
        // GetDlgItem finds direct children only, so the search goes through the dialog's child
        // windows and asks each for the control. Visibility counts too, because a panel can exist
        // while it is hidden.
        for (HWND child = ::GetWindow(dialog.GetHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::GetDlgItem(child, control) && ::IsWindowVisible(child))
                return DialogAtHand{child};
        }
        // The failure is recorded and the dialog itself is returned, so the calling handler still
        // has something to work with.
        ADD_FAILURE() << "no panel shows control " << control;
        return DialogAtHand{dialog.GetHwnd()};
    }

    // Declared before the scoped port that is given it. Members are destroyed in reverse order, so
    // the port goes first and does not outlive the object.
    EditorUserPort messages;
    ScopedPort<UserPort> installedMessages{messages};
    CShape& shape = AddShapeAt(0);
};

TEST_F(LinkDialog, ANewLinkStartsOnAnotherPageAndTheCommandAddsItAsOneStep) {
    // A second page has to exist, because a new link proposes a page other than the one it is made
    // on. Here that leaves Prices.
    document.AddChart("Prices");
    // The command is passed only the chart and finds the shape through the selection.
    chart.GetSelection().SelectOnly(shape);
    DialogDriver driver;
    driver.Expect(IDD_LINK, [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Add Link");
        EXPECT_TRUE(dialog.IsChecked(IDC_LINK_TO_PAGE));
        DialogAtHand page = Panel(dialog, IDC_LINK_PAGE);
        EXPECT_EQ(page.GetItemText(IDC_LINK_PAGE), "Prices");
        page.SetText(IDC_LINK_PAGE, "");
        // The typed letters keep their case and only the rest is filled in, so "pr" becomes
        // "prices" and not "Prices".
        page.SetText(IDC_LINK_PAGE, "pr");
        EXPECT_EQ(page.GetItemText(IDC_LINK_PAGE), "prices") << "a typed beginning is completed to a page's name";
        page.SetText(IDC_LINK_PAGE, "Prices");
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "link-page").empty());
        dialog.SetText(IDC_LINK_NAME, "See prices");
        dialog.Press(IDOK);
    });
    // Runs the dialog and returns when it has closed, so the new link can be checked straight
    // afterwards.
    OnLinkCommand(chart);
    EXPECT_TRUE(driver.AllAnswered());
    ASSERT_EQ(shape.GetLinks()->GetCount(), 1);
    EXPECT_EQ(shape.GetLinks()->GetFirst()->GetTargetText(), "Prices");
    EXPECT_EQ(shape.GetLinks()->GetFirst()->GetOwnName(), "See prices");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetLinks()->GetCount(), 0);
}

TEST_F(LinkDialog, TheDialogGivesBackTheIconsOfItsTargets) {
    chart.GetSelection().SelectOnly(shape);
    // The driver is created inside the lambda, so each run has its own expectation and checks that
    // its own dialog was answered.
    const auto openAndCancel = [&] {
        DialogDriver driver;
        driver.Expect(IDD_LINK, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
        OnLinkCommand(chart);
        EXPECT_TRUE(driver.AllAnswered());
    };
    // One handle kept at each opening is easy to miss in a single run but adds up when the dialog
    // is opened repeatedly.
    test::ExpectRepeatingLeavesNoGdiObjects(openAndCancel);
}

TEST_F(LinkDialog, TypingAnAddressCompletesItAndAFileNameWithWildcardsIsRefused) {
    DialogDriver driver;
    std::string refusal;
    driver.Expect(IDD_LINK, [&](DialogAtHand& dialog) {
        dialog.Press(IDC_LINK_TO_FILE);
        // Looked up after the press, because Panel accepts a visible panel only and the choice of
        // a file is what shows this one.
        DialogAtHand file = Panel(dialog, IDC_LINK_PATH);
        // An address typed key by key keeps its scheme as typed; one begun without a scheme gets it.
        file.SetText(IDC_LINK_PATH, "");
        test::TypeText(file.GetItem(IDC_LINK_PATH), "http://example.com");
        EXPECT_EQ(file.GetItemText(IDC_LINK_PATH), "http://example.com");
        file.SetText(IDC_LINK_PATH, "www.");
        EXPECT_EQ(file.GetItemText(IDC_LINK_PATH), "http://www.");
        // What the link is stored as is shown as it is, an ampersand too.
        file.SetText(IDC_LINK_PATH, R"(c:\a"b&c.txt)");
        EXPECT_THAT(file.GetItemText(IDC_LINK_STORED_PATH), testing::HasSubstr("b&c"));
        // Without SS_NOPREFIX a static control draws an ampersand as an underline below the next
        // letter. The window text keeps the ampersand either way, so reading the text cannot show
        // this and the style is checked too.
        EXPECT_TRUE(::GetWindowLongA(file.GetItem(IDC_LINK_STORED_PATH), GWL_STYLE) & SS_NOPREFIX);
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "link-file").empty());
        file.SetText(IDC_LINK_PATH, "a:*.txt");
        // The refusal has to name the entry and leave the dialog open. Cancel then closes it,
        // which is why DoModal gives IDCANCEL.
        driver.ExpectMessageBox(IDOK, &refusal);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        dialog.Press(IDCANCEL);
    });
    CLinkDlg dialog{nullptr, shape.GetLinks(), chart, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_THAT(refusal, testing::HasSubstr("a:*.txt"));
}

TEST_F(LinkDialog, EmptyingAnExistingTargetAndAnsweringNoBringsBackTheLinkItOpenedWith) {
    auto link = std::make_unique<CLink>();
    link->SetChartName("Main");
    // The list takes over ownership, so link is null from here on and the test reaches the links
    // through the shape.
    shape.GetLinks()->Add(std::move(link));
    DialogDriver driver;
    driver.Expect(IDD_LINK, [&](DialogAtHand& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Edit Link");
        DialogAtHand page = Panel(dialog, IDC_LINK_PAGE);
        page.SetText(IDC_LINK_PAGE, "");
        // No puts the target back to Main and keeps the dialog open, so the same handler can empty
        // the field again. Yes then closes the dialog and removes the link.
        driver.ExpectMessageBox(IDNO);
        dialog.Press(IDOK);
        EXPECT_EQ(page.GetItemText(IDC_LINK_PAGE), "Main");
        page.SetText(IDC_LINK_PAGE, "");
        driver.ExpectMessageBox(IDYES);
        dialog.Press(IDOK);
    });
    EditShapeLink(shape, 0);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(shape.GetLinks()->GetCount(), 0) << "an emptied target removes the link";
}

TEST_F(LinkDialog, TheKeysAreSetByHoldingThemAndNothingCanBeTyped) {
    test::FakeInput input;
    DialogDriver driver;
    driver.Expect(IDD_LINK, [&](DialogAtHand& dialog) {
        // The control shows the modifiers held at the moment of the key message. Delete only
        // triggers the update and does not appear in the text, and the character sent afterwards
        // is ignored.
        HWND keys = dialog.GetItem(IDC_LINK_KEYS);
        input.Press(VK_CONTROL);
        input.Press(VK_SHIFT);
        ::SendMessageA(keys, WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(dialog.GetItemText(IDC_LINK_KEYS), "Ctrl+Shift");
        ::SendMessageA(keys, WM_CHAR, 'x', 0);
        EXPECT_EQ(dialog.GetItemText(IDC_LINK_KEYS), "Ctrl+Shift");
        // The keys are let go before OK is pressed, so the Ctrl+Shift found in the link at the end
        // is what the control stored and not what is being held.
        input.Release(VK_CONTROL);
        input.Release(VK_SHIFT);
        std::string question;
        // No to this question still lets the dialog finish with OK, unlike No to the question
        // about an emptied target.
        driver.ExpectMessageBox(IDNO, &question);
        dialog.Press(IDOK);
        EXPECT_THAT(question, testing::HasSubstr("no page named")) << "the new page's name is asked about";
    });
    // Built directly and not through the command, so that the working link can be read after the
    // dialog has closed.
    CLinkDlg dialog{nullptr, shape.GetLinks(), chart, nullptr};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(dialog.GetWorkingLink().GetKeys(), kLinkKeyCtrl | kLinkKeyShift);
}

}  // namespace
}  // namespace ledgrove
