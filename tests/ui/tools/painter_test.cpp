// The format painter: each click gives the clicked object the picked-up format as one step; a click beside every
// object ends the tool.
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "tool_fixture.h"
#include "ui/tools/format_painter_tool.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;
constexpr COLORREF kRed = RGB(0xFF, 0, 0);

class Painter : public ToolTest {
protected:
    static std::optional<std::int32_t> Fill(const CDiagramObject& object) {
        CAttributeSet attributes;
        object.GetAttributes(attributes);
        return attributes.Find(Attribute::FillColor);
    }

    CShape& painted = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}));
    CShape& plain = AddShape(chart, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}));
};

TEST_F(Painter, EachClickPaintsOneObjectAsOneStepUntilAClickMisses) {
    {
        CSelection only{painted};
        CAttributeSet red;
        red.SetAttribute(Attribute::FillColor, static_cast<std::int32_t>(kRed));
        only.GetCmdTarget().ApplyAttributes(red);
    }
    ASSERT_EQ(Fill(painted), static_cast<std::int32_t>(kRed));
    const std::optional<std::int32_t> before = Fill(plain);
    ASSERT_NE(before, Fill(painted));
    chart.GetSelection().SelectOnly(painted);
    document.GetUndoManager().RemoveAll();

    tools->SetTool(std::make_unique<CFormatPainterTool>(frame.GetSafeHwnd(), chart));
    Click(plain.GetBounds().Center());
    EXPECT_EQ(Fill(plain), Fill(painted));
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::FormatPainter)) << "the tool stays for further clicks";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Fill(plain), before);
    EXPECT_FALSE(Undo()) << "one step";

    Click({6 * kInch, 4 * kInch});
    PumpFor(50);
    EXPECT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::Selector));
}

}  // namespace
}  // namespace ledgrove
