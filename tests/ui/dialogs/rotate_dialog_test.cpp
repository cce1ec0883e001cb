// The Rotate By Angle dialog: its first state, the spin steps, the checks of the typed angle, and Cancel.
#include <gmock/gmock.h>

#include <commctrl.h>

#include "platform/controls/image_controls.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/dialogs/rotate_dialog.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

/// What the spin control sends when one of its arrows is pressed.
void StepSpin(DialogAtHand& dialog, int delta) {
    // The notification goes out through SendMessage, so the dialog has handled it before StepSpin
    // returns and the caller can read the edit at once. The braces leave iPos at 0, so a step
    // can't be worked out from it: with "12.5" typed and a delta of 1, iPos plus iDelta would give
    // 1, not the expected 13.5.
    NMUPDOWN step{};
    step.hdr.hwndFrom = dialog.GetItem(IDC_ROTATE_SPIN);
    step.hdr.idFrom = IDC_ROTATE_SPIN;
    step.hdr.code = UDN_DELTAPOS;
    step.iDelta = delta;
    ::SendMessageA(dialog.GetHwnd(), WM_NOTIFY, IDC_ROTATE_SPIN, reinterpret_cast<LPARAM>(&step));
}

// UDM_GETPOS32 answers a whole number, so this can check the opening value of 15 but never a typed
// fraction. The last argument, 0, means that no error flag is asked for.
int SpinPosition(DialogAtHand& dialog) {
    return static_cast<int>(::SendMessageA(dialog.GetItem(IDC_ROTATE_SPIN), UDM_GETPOS32, 0, 0));
}

// The lambda is handed to the driver before AskRotation because that call returns only once the
// dialog has been answered.
TEST(RotateByAngleDialog, OpensAtFifteenDegreesClockwiseAndAnswersTheTypedAngleAndDirection) {
    DialogDriver driver;
    driver.Expect(IDD_ROTATE_BY_ANGLE, [](DialogAtHand& dialog) {
        EXPECT_FALSE(test::TakeScreenshot(dialog.GetHwnd(), "rotate-by-angle").empty());
        EXPECT_EQ(dialog.GetItemText(IDC_ROTATE_ANGLE), "15");
        EXPECT_TRUE(dialog.IsChecked(IDC_ROTATE_CLOCKWISE));
        EXPECT_FALSE(dialog.IsChecked(IDC_ROTATE_COUNTERCLOCKWISE));
        EXPECT_EQ(SpinPosition(dialog), 15);
        // An angle with a fraction shows that the answer comes from the edit's text: the spin
        // control holds whole numbers and could not supply 22.55.
        dialog.SetText(IDC_ROTATE_ANGLE, "22.55");
        // FromHandle gives the C++ object attached to the window, so the cast succeeds only if the
        // dialog has bound a CImageLabelCtrl to the picture control. The pointer stays good only
        // while the dialog is open.
        const auto* picture =
            dynamic_cast<CImageLabelCtrl*>(CWnd::FromHandle(dialog.GetItem(IDC_ROTATE_DIRECTION_PICTURE)));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetImage(), 0);
        dialog.Press(IDC_ROTATE_COUNTERCLOCKWISE);
        EXPECT_FALSE(dialog.IsChecked(IDC_ROTATE_CLOCKWISE));
        EXPECT_EQ(picture->GetImage(), 1) << "the picture follows the direction";
        dialog.Press(IDOK);
    });
    EditorEditDialogs dialogs;
    const auto choice = dialogs.AskRotation();
    EXPECT_TRUE(driver.AllAnswered());
    // Checked with ASSERT because the next lines dereference the optional, which Cancel leaves
    // empty.
    ASSERT_TRUE(choice);
    EXPECT_DOUBLE_EQ(choice->degrees, 22.55);
    EXPECT_FALSE(choice->clockwise);

    driver.Expect(IDD_ROTATE_BY_ANGLE, [](DialogAtHand& dialog) { dialog.Press(IDCANCEL); });
    EXPECT_FALSE(dialogs.AskRotation()) << "Cancel answers nothing";
}

TEST(RotateByAngleDialog, SpinStepsKeepTheFractionStayWithinTheRangeAndIgnoreBadText) {
    struct Case {
        const char* typed;
        int delta;
        const char* shown;
    };
    // The step is added to the typed number and held within 0 to 3600: 12.5 + 1 gives 13.5, while
    // 3600 + 1 stays 3600 and 0 - 1 stays 0. Blanks are dropped, so "  7\t" gives 8. Text that is
    // no number, or lies beyond the range, is replaced by 15 without the step, not by 16.
    const Case cases[] = {
        {"12.5", 1, "13.5"}, {"12.5", -1, "11.5"}, {"3600", 1, "3600"}, {"0", -1, "0"},
        {"  7\t", 1, "8"},   {"abc", 1, "15"},     {"4000", 1, "15"},   {"7x", 1, "15"},
    };
    for (const Case& c : cases) {
        DialogDriver driver;
        driver.Expect(IDD_ROTATE_BY_ANGLE, [&](DialogAtHand& dialog) {
            dialog.SetText(IDC_ROTATE_ANGLE, c.typed);
            StepSpin(dialog, c.delta);
            EXPECT_EQ(dialog.GetItemText(IDC_ROTATE_ANGLE), c.shown) << c.typed;
            // Each shown text is a number within the range, so OK closes the dialog without a
            // message box.
            dialog.Press(IDOK);
        });
        CRotateByAngleDlg dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK) << c.typed;
        EXPECT_TRUE(driver.AllAnswered());
    }
}

TEST(RotateByAngleDialog, ParseAngleTakesANumberWithBlanksAroundItAndAZeroOnlyFromTheDigit) {
    // An exact comparison is fine here, since 45.5 has an exact binary form.
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle(" \t45.5  "), 45.5);
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle("0.0"), 0.0);
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle("-0"), std::nullopt) << "a zero must begin with the digit 0";
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle(".0"), std::nullopt);
    // The C library's strtod reads "inf" and "nan" as numbers, so a parser built on it has to turn
    // them away itself. Neither can be compared usefully with the range.
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle("inf"), std::nullopt);
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle("nan"), std::nullopt);
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle("12 3"), std::nullopt);
    EXPECT_EQ(CRotateByAngleDlg::ParseAngle(""), std::nullopt);
}

TEST(RotateByAngleDialog, OkRefusesBadTextAndAnAngleBeyondTheRangeButCancelAlwaysCloses) {
    DialogDriver driver;
    // Both strings live outside the lambda because the message boxes fill them while the dialog
    // runs and they are compared after DoModal has returned.
    std::string parse;
    std::string range;
    driver.Expect(IDD_ROTATE_BY_ANGLE, [&](DialogAtHand& dialog) {
        dialog.SetText(IDC_ROTATE_ANGLE, "ten");
        // The answer to the message box is set up before OK is pressed, since the box opens and
        // has to be closed within that press.
        driver.ExpectMessageBox(IDOK, &parse);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd())) << "the dialog stays open";
        // 3600.5 parses, so it passes the first check and is refused by the range check, which has
        // its own message.
        dialog.SetText(IDC_ROTATE_ANGLE, "3600.5");
        driver.ExpectMessageBox(IDOK, &range);
        dialog.Press(IDOK);
        EXPECT_TRUE(::IsWindow(dialog.GetHwnd()));
        EXPECT_EQ(dialog.GetItemText(IDC_ROTATE_ANGLE), "3600.5") << "the refused angle is shown again";
        dialog.Press(IDCANCEL);
    });
    CRotateByAngleDlg dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "Cancel closes whatever the edit holds";
    EXPECT_TRUE(driver.AllAnswered());
    EXPECT_EQ(parse, "Enter a number.");
    EXPECT_EQ(range, "Enter a number between 0 and 3600.");
}

}  // namespace
}  // namespace ledgrove
