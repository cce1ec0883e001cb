// Guidelines dragged, added by command, copied and removed; the rotate tool's turn; the view's tool commands.
#include "core/app/preferences.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/rotate_tool.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/tools/trackers/rotate_tracker.h"
#include "ui/view/tool_cmd_target.h"

namespace ledgrove {
namespace {

// Drives a view with simulated mouse, key and command input, then checks the chart's guidelines, a
// shape's angle and the view's zoom. Each fixture puts one object on the chart and empties the
// undo manager, so an Undo in a test reverts the gesture and not the setup. Commands start a
// tracker or a tool, and the pointer moves and keys that follow go to it, so the order of the
// calls within a test matters.
class Guides : public ToolTest {
protected:
    Guides() {
        chart.GetGuidelines().Add(GuidelineKind::Vertical, 2 * kUnitsPerInch);
        document.GetUndoManager().RemoveAll();
    }
    std::vector<std::int32_t> Verticals() const {
        const auto all = chart.GetGuidelines().GetAll(GuidelineKind::Vertical);
        return {all.begin(), all.end()};
    }
    // On the guideline because x equals its position; y only picks the place along it.
    const Point onGuide{2 * kUnitsPerInch, 3 * kUnitsPerInch};
};

TEST_F(Guides, ADraggedGuidelineMovesCopiesWithCtrlAndGoesWhenLetGoOutsideTheView) {
    Drag(onGuide, onGuide + Point{kUnitsPerInch, 0});
    EXPECT_EQ(Verticals(), (std::vector<std::int32_t>{3 * kUnitsPerInch}));
    // One undo step gives it back.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Verticals(), (std::vector<std::int32_t>{2 * kUnitsPerInch}));
    // Puts the guideline back at three inches, where the next drag has to press.
    ASSERT_TRUE(Redo());

    const Point moved{3 * kUnitsPerInch, onGuide.y};
    // With Ctrl the original stays at three inches and the copy lands at four.
    Drag(moved, moved + Point{kUnitsPerInch, 0}, MK_CONTROL);
    EXPECT_EQ(Verticals(), (std::vector<std::int32_t>{3 * kUnitsPerInch, 4 * kUnitsPerInch}));

    // Released over the frame's caption, outside the view's client area.
    Press(moved);
    // The guideline is now half an inch along, so the check below also tells removal from a plain
    // move to 3.5 inches.
    MoveTo(moved + Point{kUnitsPerInch / 2, 0});
    POINT caption{20, -10};
    ::ClientToScreen(ViewWindow(), &caption);
    // The simulated cursor takes screen coordinates while the button message carries client ones,
    // so the same spot is given in both forms.
    input.SetCursor(FromWin32(caption));
    input.Release(VK_LBUTTON);
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, -10));
    EXPECT_EQ(Verticals(), (std::vector<std::int32_t>{4 * kUnitsPerInch}));
}

TEST_F(Guides, ANewGuidelineFollowsThePointerOnTheGridUntilEnterAndEscapeDoesNotCancelIt) {
    GetPreferences().snapToGrid = true;
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kAddHorizontalGuideline));
    auto* tracker = dynamic_cast<CGuidelineTracker*>(trackers->GetTop());
    ASSERT_NE(tracker, nullptr);
    const Point somewhere{kUnitsPerInch, kUnitsPerInch + 100};
    MoveTo(somewhere, 0);
    // A horizontal guideline follows only the pointer's y, here after snapping.
    EXPECT_EQ(tracker->GetPosition(), SnapToGrid(chart.GetGrid(), somewhere).y);
    Click(somewhere);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    EXPECT_EQ(chart.GetGuidelines().GetCount(GuidelineKind::Horizontal), 1);

    // A new one let go outside the view adds nothing, and removes nothing.
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kAddVerticalGuideline));
    MoveTo(somewhere, 0);
    // The negative client coordinates in the messages lie left of and above the view, so press and
    // release both fall outside it.
    input.SetCursor({-100, -100});
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-50, -50));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
    EXPECT_EQ(Verticals(), (std::vector<std::int32_t>{2 * kUnitsPerInch}));
}

TEST_F(Guides, ANewGuidelineTakesTheArrowsAndEnterBeforeAnyPress) {
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kAddHorizontalGuideline));
    auto* tracker = dynamic_cast<CGuidelineTracker*>(trackers->GetTop());
    ASSERT_NE(tracker, nullptr);
    // The command put the pointer in the middle of the view; an arrow nudges it by a pixel.
    const Point centre = input.GetCursorPos();
    KeyDown(VK_DOWN);
    KeyUp(VK_DOWN);
    // Screen y grows downward, so Down adds one.
    EXPECT_EQ(input.GetCursorPos(), (centre + Point{0, 1}));
    // On a whole pixel, which the pointer's place goes through.
    const Point somewhere{kUnitsPerInch, kUnitsPerInch + 7 * UnitsPerPixel()};
    MoveTo(somewhere, 0);
    ASSERT_EQ(tracker->GetPosition(), somewhere.y);
    KeyDown(VK_RETURN);
    KeyUp(VK_RETURN);
    // With the guideline's tracker gone, the current tool is on top of the stack again.
    EXPECT_EQ(trackers->GetTop(), CurrentTool()) << "Enter ends the guideline's gesture";
    const auto horizontals = chart.GetGuidelines().GetAll(GuidelineKind::Horizontal);
    EXPECT_EQ((std::vector<std::int32_t>{horizontals.begin(), horizontals.end()}),
              (std::vector<std::int32_t>{somewhere.y}));
}

class Rotation : public ToolTest {
protected:
    // The shape's initializer runs before this body although it is declared below, so any undo
    // step from adding it is dropped too.
    Rotation() { document.GetUndoManager().RemoveAll(); }
    CShape& shape =
        AddShape(chart, Rect::FromSize({2 * kUnitsPerInch, 2 * kUnitsPerInch}, {kUnitsPerInch, kUnitsPerInch / 2}));
};

TEST_F(Rotation, DraggingACornerTurnsTheSelectionInStepsOfFifteenDegreesAsOneStep) {
    const Bytes before = GetState(chart);
    chart.GetSelection().SelectOnly(shape);
    ASSERT_TRUE(view->QueryCommand(tool_command_ids::kRotateTool).IsEnabled());
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kRotateTool));
    ASSERT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Rotate));
    const Point centre = shape.GetPosition().GetCenterPt();
    const Point corner = CRotateTool::GetRotationHandles(shape)[3];
    // A quarter turn about the centre, a little short of it: the turn snaps to 90 degrees.
    const Point turned = centre + Point{-(corner.y - centre.y), corner.x - centre.x} + Point{30, 0};
    Press(corner);
    MoveTo(centre + (corner - centre) + Point{0, 10});
    MoveTo(turned);
    Release(turned);
    // Angles are in tenths of a degree, so 900 is 90 degrees, or six steps of fifteen.
    EXPECT_EQ(shape.GetPosition().angle, 900) << "the shape turns with the pointer";
    EXPECT_EQ(shape.GetPosition().GetCenterPt(), centre);
    // A single Undo has to take back both pointer moves.
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    // Escape ends the tool, and the selector is back.
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    test::PumpMessages();
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
}

TEST_F(Rotation, ZoomToTheSelectionNeverMagnifiesBeyondActualSize) {
    chart.GetSelection().SelectOnly(shape);
    // Starting at half size means the command has to raise the zoom to reach 1.0.
    view->SetZoom(0.5, false);
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kZoomToSelection));
    EXPECT_DOUBLE_EQ(view->GetZoom(), 1.0);
    // The right zoom is not enough: the view must also have scrolled to the shape.
    EXPECT_TRUE(view->GetVisibleRect().Contains(shape.GetBounds()));
    ASSERT_TRUE(view->ExecuteCommand(tool_command_ids::kZoomToFit));
    EXPECT_EQ(view->GetZoomMode(), ZoomMode::Fit);
    EXPECT_EQ(view->QueryCommand(tool_command_ids::kZoomToFit).GetCheck(), CheckState::Checked);
}

}  // namespace
}  // namespace ledgrove
