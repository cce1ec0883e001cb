// The gradient dialog: the distance to a segment, the values typed and stepped, and a click in its preview.
#include <gmock/gmock.h>

#include <climits>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "platform/controls/image_controls.h"
#include "platform/framework/application.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/format_ids.h"
#include "support/core/chart_test.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/format/fill_dialog.h"
#include "ui/dialogs/format/fill_page.h"
#include "ui/dialogs/format/format_object_sheet.h"
#include "ui/dialogs/format/gradient_dialog.h"
#include "ui/dialogs/format/line_ends_page.h"
#include "ui/dialogs/format/line_page.h"
#include "ui/dialogs/format/shadow_page.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;
using test::DialogDriver;

// ---- The gradient dialog.

TEST(GradientDialog, TheDistanceToASegmentIsFoundByHalving) {
    // The first point is the one measured, the second argument an upper limit on the answer, and
    // the last two the segment's ends. INT_MAX leaves the answer unlimited.
    EXPECT_EQ(DistanceToSegment({5, 9}, INT_MAX, {0, 0}, {10, 0}), 9);
    EXPECT_EQ(DistanceToSegment({-4, 3}, INT_MAX, {0, 0}, {0, 10}), 4);
    // The nearest point of the diagonal is {50, 50}, so the distance is the root of 5000, about
    // 70.7, which comes out as 71.
    EXPECT_EQ(DistanceToSegment({0, 100}, INT_MAX, {0, 0}, {100, 100}), 71);
    // About 693 away from the nearer end, so the limit of 20 comes back instead of the distance.
    EXPECT_EQ(DistanceToSegment({500, 500}, 20, {0, 0}, {10, 10}), 20);
}

// The gradient table is shared by the whole process, so each run has to hand it back at the length
// it found, or later tests would see other indexes.
class GradientDialogRun : public testing::Test {
protected:
    GradientDialogRun() {
        test::UseOwnDesktop();
        main.CreateEx(0, "Static", "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 700, 500}, nullptr, 0);
        app.SetMainWnd(&main);
    }
    // Members go in reverse order of declaration, main before app, so app must drop its pointer
    // while the window object still exists.
    ~GradientDialogRun() override {
        app.SetMainWnd(nullptr);
        // Removing from the end keeps the indexes of the remaining gradients unchanged.
        while (GetPredefinedGradients().GetCount() > count)
            GetPredefinedGradients().RemoveCustom(GetPredefinedGradients().GetCount() - 1);
    }

    CWinApp app{"", "test.ini"};
    CWnd main;
    DialogDriver driver;
    // Read before the test body runs, so it is also the index that the first appended gradient
    // gets.
    const int count = GetPredefinedGradients().GetCount();
};

// The handler is registered first because DoModal returns only once the dialog is closed. It holds
// the dialog by reference and calls UpdateField directly, with a step of 0 for a value that is
// only typed.
TEST_F(GradientDialogRun, TypedAndSteppedValuesAreCheckedAndAddAppendsTheGradient) {
    CSymFill fill;
    fill.SetGradient({GradientKind::Radial, 10, 20, 0});
    CGradientDlg dialog{&main, &fill, 3, false};
    driver.Expect(IDD_GRADIENT, [&](DialogAtHand& hand) {
        EXPECT_FALSE(hand.IsEnabled(IDC_GRADIENT_REPLACE));
        EXPECT_FALSE(hand.IsEnabled(IDC_GRADIENT_ANGLE));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "10%");
        hand.SetText(IDC_GRADIENT_X, "100%");
        EXPECT_TRUE(dialog.UpdateField(CGradientDlg::Field::X, 0));
        // One above the highest percentage: the value is refused and the field shows the last good
        // one, 20%, again.
        hand.SetText(IDC_GRADIENT_Y, "101");
        EXPECT_FALSE(dialog.UpdateField(CGradientDlg::Field::Y, 0));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "20%");
        // Stepping up by 1 from 49.5 ends at 50, not 51, so the half is dropped rather than
        // rounded up.
        hand.SetText(IDC_GRADIENT_Y, "49.5");
        EXPECT_TRUE(dialog.UpdateField(CGradientDlg::Field::Y, 1));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "50%");
        hand.Press(IDC_GRADIENT_SQUARE);
        // The angle is tried under Square because the radial gradient had its field disabled. A
        // step down from 0 is refused, not wrapped round.
        hand.SetText(IDC_GRADIENT_ANGLE, "0");
        EXPECT_FALSE(dialog.UpdateField(CGradientDlg::Field::Angle, -1));
        test::PumpMessages();
        test::TakeScreenshot(hand.GetHwnd(), "gradient_dialog");
        // A refused value makes the next Add do nothing but forget it.
        hand.Press(IDC_GRADIENT_ADD);
        EXPECT_TRUE(::IsWindow(hand.GetHwnd()));
        hand.Press(IDC_GRADIENT_ADD);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(driver.AllAnswered());
    // Each part of the stored gradient comes from a step above: Square from the button, 100 from
    // X, 50 from the stepped Y, and 0 from the angle whose step was refused.
    EXPECT_EQ(dialog.GetResultIndex(), count);
    EXPECT_EQ(GetPredefinedGradients().GetGradientData(count), (GRADIENTDATA{GradientKind::Square, 100, 50, 0}));
}

TEST_F(GradientDialogRun, AClickInThePreviewPlacesTheCentre) {
    CSymFill fill;
    fill.SetGradient({GradientKind::Radial, 0, 0, 0});
    CGradientDlg dialog{&main, &fill, 2, false};
    driver.Expect(IDD_GRADIENT, [&](DialogAtHand& hand) {
        // Mouse messages carry client coordinates of the window that gets them, so the preview's
        // screen rectangle is mapped into the dialog, both corners at once.
        RECT preview{};
        ::GetWindowRect(hand.GetItem(kPreviewControl), &preview);
        ::MapWindowPoints(nullptr, hand.GetHwnd(), reinterpret_cast<POINT*>(&preview), 2);
        // Inside the preview but left of and above the placed area: both clamp to 0; the far corner gives 100.
        ::SendMessageA(hand.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(preview.left + 1, preview.top + 1));
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "0%");
        ::SendMessageA(hand.GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(preview.right - 1, preview.bottom - 1));
        // The right and bottom edges lie just outside a RECT, hence the 1 taken off each. Both
        // values go from one end of their range to the other.
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_X), "100%");
        EXPECT_EQ(hand.GetItemText(IDC_GRADIENT_Y), "100%");
        hand.Press(IDCANCEL);
    });
    // The clicks changed only the dialog's own values: after Cancel the index passed in, 2, comes
    // back and the table has not grown.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetResultIndex(), 2);
    EXPECT_EQ(GetPredefinedGradients().GetCount(), count);
}

}  // namespace
}  // namespace ledgrove
