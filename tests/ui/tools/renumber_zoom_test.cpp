// The renumber tool numbers the shapes in the order they are clicked; the zoom tool zooms into a dragged band.
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/shapes/shape.h"
#include "resources/drawing_ids.h"
#include "support/dialog_driver.h"
#include "tool_fixture.h"
#include "ui/dialogs/auto_renumber_dialog.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/next_number_ctrl.h"
#include "ui/tools/renumber_tool.h"
#include "ui/tools/zoom_tool.h"

namespace ledgrove {
namespace {

// Each test drives the fixture's chart, frame and view as a user would, through commands, clicks,
// drags or a dialog, and then reads back the numbers, the current tool or the zoom. The shapes
// start with numbers that disagree with the order in which they are clicked or placed, so a result
// cannot come out right by leaving the old order alone. Undo is part of the checks, because one
// click or one dialog run has to be one step.
constexpr int kInch = kUnitsPerInch;

using RenumberAndZoom = ToolTest;

TEST_F(RenumberAndZoom, ClickedShapesTakeTheNextNumbersAndAClickBesideThemEndsTheTool) {
    CShape& a = Numbered("3", 0);
    CShape& b = Numbered("1", 1);
    CShape& c = Numbered("2", 2);
    chart.SetNextNumber({1});
    Command(drawing_commands::kRenumberTool);
    ASSERT_TRUE(dynamic_cast<CRenumberTool*>(CurrentTool()));
    EXPECT_TRUE(IsRenumberToolActive());
    // The click order a, b, c replaces the old numbers 3, 1, 2 by 1, 2, 3, and the chart's next
    // number ends at 4.
    for (CShape* shape : {&a, &b, &c})
        Click(shape->GetBounds().Center());
    EXPECT_EQ(a.GetNumberValue(), (NumberCounters{1}));
    EXPECT_EQ(b.GetNumberValue(), (NumberCounters{2}));
    EXPECT_EQ(c.GetNumberValue(), (NumberCounters{3}));
    EXPECT_EQ(chart.GetNextNumber(), (NumberCounters{4}));
    // Undo takes back the third click alone: c returns to its original 2 while a and b keep their
    // new numbers.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(c.GetNumberValue(), (NumberCounters{2})) << "each click is one step";

    Click(Point{kInch, 4 * kInch});
    test::PumpMessages();
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
    EXPECT_FALSE(IsRenumberToolActive());
}

TEST_F(RenumberAndZoom, TheNextNumberBoxShowsAsManyLevelsAsTheNumbersItStandsFor) {
    CNextNumberCtrl box;
    ASSERT_TRUE(box.Create(frame.GetSafeHwnd(), Rect{0, 0, 120, 22}, 1));
    EXPECT_EQ(box.GetLevelCount(), 1) << "a new chart numbers new shapes with one level";
    CShapeNumber twoLevels;
    twoLevels.Parse("1.1");
    chart.GetNumberTextItems().SetNumberValue(twoLevels);
    EXPECT_EQ(box.GetLevelCount(), 2) << "the number that new shapes are given";

    // While the renumber tool is on: the deepest number of the selected shapes, or of all shapes.
    Numbered("3.1.2", 0);
    CShape& single = Numbered("4", 1);
    Command(drawing_commands::kRenumberTool);
    ASSERT_TRUE(IsRenumberToolActive());
    // With nothing selected, "3.1.2" is the deepest number on the chart, hence three levels;
    // selecting the shape numbered "4" brings the box down to one.
    chart.GetSelection().DeselectAll();
    EXPECT_EQ(box.GetLevelCount(), 3);
    chart.GetSelection().SelectOnly(single);
    EXPECT_EQ(box.GetLevelCount(), 1);
    box.SetLevelCount(4);
    EXPECT_EQ(box.GetLevelCount(), 4) << "a level count that is set holds over both";
    box.DestroyWindow();
}

TEST_F(RenumberAndZoom, TheZoomToolZoomsIntoTheBandWhicheverWayItWasDragged) {
    Command(drawing_commands::kZoomTool);
    ASSERT_TRUE(dynamic_cast<CZoomTool*>(CurrentTool()));
    const Rect band{2 * kInch, 2 * kInch, 3 * kInch, 3 * kInch};
    // The drag runs from bottom right to top left, so the raw corners give a width of minus one
    // inch until the band is put in order.
    Drag(band.BottomRight(), band.TopLeft());
    const double zoomed = view->GetZoom();
    EXPECT_GT(zoomed, 1.0);
    EXPECT_TRUE(view->GetVisibleRect().Inflated(1, 1).Contains(band.Center()));
    EXPECT_TRUE(dynamic_cast<CZoomTool*>(CurrentTool())) << "the tool stays";
}

TEST_F(RenumberAndZoom, AutoRenumberTakesTheStartNumberTypedLevelByLevelAndTheOrderChosen) {
    CShape& a = Numbered("7", 0);
    CShape& b = Numbered("5", 1);
    CShape& c = Numbered("6", 2);
    test::DialogDriver driver;
    // The answer is queued before the dialog runs, because RunAutoRenumber does not return until
    // the dialog has closed.
    driver.Expect(IDD_AUTO_RENUMBER, [this](test::DialogAtHand& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_RENUMBER_ALL));
        EXPECT_TRUE(dialog.IsChecked(IDC_RENUMBER_BY_CONNECTIONS));
        const HWND edit = ::GetDlgItem(dialog.GetItem(IDC_RENUMBER_START), 1);
        ASSERT_NE(edit, nullptr);
        // Letters cannot be typed; digits can.
        ::SendMessageA(edit, WM_CHAR, 'x', 1);
        ::SetWindowTextA(edit, "3");
        EXPECT_EQ(dialog.GetItemText(IDC_RENUMBER_START), "");
        dialog.Press(IDC_RENUMBER_BY_POSITION);
        ::UpdateWindow(dialog.GetHwnd());
        test::TakeScreenshot(dialog.GetHwnd(), "tools_auto_renumber");
        dialog.Press(IDOK);
    });
    RunAutoRenumber(chart);
    EXPECT_TRUE(driver.AllAnswered());
    // By position the old numbers 7, 5, 6 become 3, 4, 5; an order by old number would have given
    // b the 3.
    EXPECT_EQ(a.GetNumberValue().front(), 3U);
    EXPECT_EQ(b.GetNumberValue().front(), 4U);
    EXPECT_EQ(c.GetNumberValue().front(), 5U);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(a.GetNumberValue().front(), 7U) << "one step";
}

}  // namespace
}  // namespace ledgrove
