// Renumbering shapes through the dual model, beside the same changes made with the editor's own renumber tool and Auto
// Renumber in a diagram view: the chart that each leaves is the same, and the page renderer draws it alike.
#include <gtest/gtest.h>

#include <vector>

#include "automation/drawing/scripted_tool_test.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/numbering/shape_number.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "resources/drawing_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/dialog_driver.h"
#include "ui/dialogs/auto_renumber_dialog.h"
#include "ui/tools/drawing_commands.h"

namespace ledgrove::test {
namespace {

constexpr int kInch = kUnitsPerInch;

class ScriptedRenumbering : public ScriptedToolTest {
protected:
    void Name(const char* name, CDiagramObject& object) { AddOmObject(host, name, object); }
};

TEST_P(ScriptedRenumbering, NumbersSetThroughTheShapeNumberLeaveWhatTheRenumberToolAndAutoRenumberLeave) {
    CShape& a = Numbered("7", 0);
    CShape& b = Numbered("8", 1);
    CShape& c = Numbered("9.4", 2);
    Name("A", a);
    Name("B", b);
    Name("C", c);
    chart.SetNextNumber({1});
    const Bytes start = GetState(chart);

    // The renumber tool: each click gives the next number.
    Command(drawing_commands::kRenumberTool);
    for (CShape* shape : {&a, &b, &c})
        Click(shape->GetBounds().Center());
    ASSERT_EQ(c.GetNumberValue(), (NumberCounters{3}));
    const Bytes clicked = GetState(chart);
    const std::vector<std::uint32_t> clickedDrawing = DrawPage(chart);
    UndoBackTo(start, 3);
    RunStep("A.Shape.Number.Value = 1", "A.Shape.Number.Value = 1");
    RunStep("B.Shape.Number.Value = 2", "B.Shape.Number.Value = 2");
    RunStep("C.Shape.Number.Value = 3", "C.Shape.Number.Value = 3");
    ExpectAsTheEditorLeftIt(clicked, clickedDrawing);
    EXPECT_EQ(host.EvaluateText("C.Shape.Number.Text"), c.GetNumberTextItem()->GetText()->GetText());
    UndoBackTo(start, 3);

    // Auto Renumber by position from 5 keeps the levels: 9.4 counts under a first level of its own.
    DialogDriver driver;
    driver.Expect(IDD_AUTO_RENUMBER, [](DialogAtHand& dialog) {
        ::SetWindowTextA(::GetDlgItem(dialog.GetItem(IDC_RENUMBER_START), 1), "5");
        dialog.Press(IDC_RENUMBER_BY_POSITION);
        dialog.Press(IDOK);
    });
    RunAutoRenumber(chart);
    ASSERT_TRUE(driver.AllAnswered());
    ASSERT_EQ(c.GetNumberValue(), (NumberCounters{5, 1}));
    const Bytes renumbered = GetState(chart);
    const std::vector<std::uint32_t> renumberedDrawing = DrawPage(chart);
    UndoBackTo(start, 1);
    RunStep("A.Shape.Number.Value = 6", "A.Shape.Number.Value = 6");
    RunStep("B.Shape.Number.Value = 7", "B.Shape.Number.Value = 7");
    RunStep("Set n = C.Shape.Number\nn.Level(1) = 5\nn.Level(2) = 1",
            "var n = C.Shape.Number;\nn.Level(1) = 5;\nn.Level(2) = 1");
    ExpectAsTheEditorLeftIt(renumbered, renumberedDrawing);
    EXPECT_EQ(host.EvaluateText("C.Shape.Number.Text"), "5.1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ScriptedRenumbering,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
