// The format painter: each click gives the clicked object the picked-up format as one step; a click beside every
// object ends the tool.
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "frame_bars.h"
#include "tool_fixture.h"
#include "ui/tools/format_painter_tool.h"

namespace ledgrove {
namespace {

// Paints one shape with the format of another and reads the result back through the fill colour.
// The source has to be selected before the tool is made, because the tool gets the chart and no
// shape. The undo history is emptied after the preparations, so whatever Undo finds later comes
// from the click. A second fixture adds the frame's command bars and follows the place of the
// options bar from one tool to the next.
constexpr int kInch = kUnitsPerInch;
// A COLORREF keeps red in its lowest byte, so this is 0x000000FF, or 255 as the attribute's
// integer.
constexpr COLORREF kRed = RGB(0xFF, 0, 0);

class Painter : public ToolTest {
protected:
    // An object without a fill colour among its attributes gives an empty optional, which compares
    // unequal to any colour.
    static std::optional<std::int32_t> Fill(const CDiagramObject& object) {
        CAttributeSet attributes;
        object.GetAttributes(attributes);
        return attributes.Find(Attribute::FillColor);
    }

    // This shape spans 1 to 2 inches across and the other 3 to 4, so a click at the centre of one
    // can't hit the other.
    CShape& painted = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}));
    CShape& plain = AddShape(chart, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}));
};

TEST_F(Painter, TheViewsCommandStartsItOnlyWithSomethingSelected) {
    // Cleared explicitly, so the result doesn't depend on what adding the shapes left selected.
    chart.GetSelection().DeselectAll();
    EXPECT_FALSE(view->QueryCommand(view_commands::kFormatPainter).IsEnabled());
    chart.GetSelection().SelectOnly(painted);
    ASSERT_TRUE(view->ExecuteCommand(view_commands::kFormatPainter));
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::FormatPainter));
    // The command stays unchecked even while its tool is current.
    EXPECT_EQ(view->QueryCommand(view_commands::kFormatPainter).GetCheck(), CheckState::Unchecked);
}

TEST_F(Painter, EachClickPaintsOneObjectAsOneStepUntilAClickMisses) {
    {
        // A selection of its own colours the shape, so the chart's selection plays no part in the
        // preparation.
        CSelection only{painted};
        CAttributeSet red;
        red.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kRed));
        only.GetCmdTarget().ApplyAttributes(red);
    }
    ASSERT_EQ(Fill(painted), static_cast<std::int32_t>(kRed));
    const std::optional<std::int32_t> before = Fill(plain);
    // If both fills were equal already, painting would change nothing that the test could see.
    ASSERT_NE(before, Fill(painted));
    chart.GetSelection().SelectOnly(painted);
    // Drops the step that coloured the source; otherwise the second Undo below would find it and
    // succeed.
    document.GetUndoManager().RemoveAll();

    tools->UseTool<CFormatPainterTool>(chart);
    Click(plain.GetBounds().Center());
    EXPECT_EQ(Fill(plain), Fill(painted));
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::FormatPainter)) << "the tool stays for further clicks";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Fill(plain), before);
    EXPECT_FALSE(Undo()) << "one step";

    // Well to the right of both shapes and below them, so nothing is hit.
    Click({6 * kInch, 4 * kInch});
    PumpFor(50);
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
}

}  // namespace
}  // namespace ledgrove

namespace ledgrove {
namespace {

/// The painter with the command bars of its frame, which hold its options bar.
class PainterBar : public Painter {
protected:
    // Keyed by the test's name, so a bar position stored by another test can't decide where this
    // bar comes up.
    static std::string BarsKey() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        return std::string{"Software\\LedgroveTest\\"} + test->name() + "\\CommandBars";
    }
    std::shared_ptr<void> bars = test::MakeFrameCommandBars(frame, BarsKey());
};

TEST_F(PainterBar, ItsOptionsBarFloatsWithTheFinishedButtonAndClosingItFinishesTheTool) {
    // Counted before the tool starts, so an equal count at the end proves that its bar is gone.
    const std::size_t builtIn = test::CountFrameBars(frame.GetSafeHwnd());
    chart.GetSelection().SelectOnly(painted);
    tools->UseTool<CFormatPainterTool>(chart);
    ASSERT_NE(CurrentTool()->GetOptionsBar(), nullptr);
    EXPECT_EQ(CurrentTool()->GetOptionsBarDockState(), 0x1U) << "floating";
    const HWND floating = CurrentTool()->GetOptionsBarWindow();
    ASSERT_NE(floating, nullptr);
    EXPECT_TRUE(::IsWindowVisible(floating));
    EXPECT_EQ(CurrentTool()->GetOptionsBarCommands(), std::vector<CommandId>{tool_commands::kFinished});
    RECT client{};
    ::GetClientRect(frame.GetSafeHwnd(), &client);
    // There is no documents window here, so the frame's client area counts. If it is 800 wide and
    // a scroll bar 17, the corner is at 800 - 20 - 17 = 763, 20.
    POINT corner{client.right - 20 - ::GetSystemMetrics(SM_CXVSCROLL), 20};
    ::ClientToScreen(frame.GetSafeHwnd(), &corner);
    const std::optional<Rect> shown = CurrentTool()->GetOptionsBarRect();
    ASSERT_TRUE(shown);
    EXPECT_EQ((Point{shown->right, shown->top}), FromWin32(corner)) << "at the top right of the frame's client area";
    test::TakeScreenshot(floating, "tools_options_bar");

    // Closing its small frame finishes the tool; the next tool's bar comes up where this one was.
    ::MoveWindow(floating, shown->left + 100, shown->top + 60, shown->Width(), shown->Height(), TRUE);
    // Read before the close, because afterwards the tool has no bar to ask.
    const std::optional<Rect> moved = CurrentTool()->GetOptionsBarRect();
    ::SendMessageA(floating, WM_CLOSE, 0, 0);
    PumpFor(50);
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
    EXPECT_EQ(CurrentTool()->GetOptionsBar(), nullptr);
    EXPECT_EQ(test::CountFrameBars(frame.GetSafeHwnd()), builtIn) << "the bar went with its tool";

    chart.GetSelection().SelectOnly(painted);
    // This is a new tool with a bar of its own, so the position has to outlive the first one.
    tools->UseTool<CFormatPainterTool>(chart);
    ASSERT_NE(CurrentTool()->GetOptionsBar(), nullptr);
    EXPECT_EQ(CurrentTool()->GetOptionsBarRect()->TopLeft(), moved->TopLeft());
}

}  // namespace
}  // namespace ledgrove
