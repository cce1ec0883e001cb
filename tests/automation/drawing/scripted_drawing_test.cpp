// What a script draws through the dual model, as the page renderer draws it, beside the same changes made by the
// editor's own commands: the formats of a mixed selection and a text's font, each one step, then the selection aligned
// and spaced.
#include <gtest/gtest.h>

#include <vector>

#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "core/document/grov_doc.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/styles/font_style.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "page_pixels.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/bundles.h"
#include "samples/charts/sample_charts.h"
#include "script_steps.h"
#include "support/automation/om_script_objects.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {
namespace {

// Finds the shape whose text the scripts turn italic, so one without a text won't do. It returns a
// reference and throws rather than report null; GoogleTest turns the exception into a failed test.
CShape& FirstShape(CChart& chart) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (CShape* shape = object.AsShape(); shape && !shape->GetText().empty())
            return *shape;
    }
    throw std::runtime_error("the sample has no shape with a text");
}

/// The org chart sample twice: once for the scripts, once for the editor's commands.
class TwoOrgCharts : public testing::Test {
protected:
    TwoOrgCharts() {
        // Set before the samples are built, so that the history can hold all the steps that the
        // test takes back at its end. The setting isn't a member of either document, hence the
        // destructor that puts the default back.
        SetUndoLevels(kUnlimitedUndoLevels);
        samples::BuildOrgChart(scripted);
        samples::BuildOrgChart(commanded);
    }
    ~TwoOrgCharts() override { SetUndoLevels(kDefaultUndoLevels); }

    CGrovDoc scripted;
    CGrovDoc commanded;
};

// Steps are counted in the scripted document alone; the editor's commands go to the other one and
// leave that count untouched.
class ScriptedDrawing : public ScriptSteps<TwoOrgCharts> {
protected:
    const CGrovDoc& StepDocument() const override { return scripted; }

    // A failed ASSERT leaves just this helper: the test goes on with its next command.
    void Command(CommandId id) { ASSERT_TRUE(commanded.GetChart(0).OnCmdMsg(CommandMessage::Execute(id))) << id; }
    // Fetched anew for each use, because the test changes the selection between its formats.
    CSelectionCmdTarget Selected() { return commanded.GetChart(0).GetSelection().GetCmdTarget(); }
};

TEST_P(ScriptedDrawing, AScriptsFormatsAndArrangementDrawAsTheEditorsCommandsDo) {
    CChart& page = scripted.GetChart(0);
    CChart& other = commanded.GetChart(0);
    const std::vector<std::uint32_t> before = DrawPage(page);
    ASSERT_EQ(DrawPage(other), before) << "the two documents start alike";
    AddOmDiagram(host, "Page", page);
    AddOmObject(host, "Boss", FirstShape(page));
    const CShape& firstShape = FirstShape(page);
    // Read before a script changes it: the editor's side later needs the other gradient values as
    // they were, with a new angle.
    const std::int32_t gradient = Own(firstShape, Attribute::Gradient);

    // Taken before SelectAll, which isn't run through RunStep: a step made by selecting would
    // still be there after the eight undos, and the last check would fail.
    const std::uint64_t start = LastStep();
    ASSERT_TRUE(host.Run(IsVBScript() ? "Set s = Page.Selection\ns.SelectAll -1\n"
                                      : "var s = Page.Selection;\ns.SelectAll(-1);\n"))
        << host.DescribeError();
    RunStep("s.Fill.FillColor = &H2060C0&", "s.Fill.FillColor = 0x2060C0");
    RunStep("s.Fill.Gradient.Angle = 90", "s.Fill.Gradient.Angle = 90");
    RunStep("s.Line.Width = 30", "s.Line.Width = 30");
    RunStep("s.Shadow.ShadowType = 2", "s.Shadow.ShadowType = 2");
    RunStep("s.ThreeD.Stock3DStyle = 3", "s.ThreeD.Stock3DStyle = 3");
    RunStep("Boss.Shape.ObjectText.Range(1, 0).Font.Italic = 1", "Boss.Shape.ObjectText.Range(1, 0).Font.Italic = 1");
    RunStep("s.Align 0", "s.Align(0)");
    RunStep("s.SpaceEvenly 1", "s.SpaceEvenly(1)");
    const std::vector<std::uint32_t> drawn = DrawPage(page);
    // Guards the comparison below, which would also hold if the formats never reached the drawing.
    EXPECT_NE(drawn, before);

    // The same through the editor: Select All, the format commands, Format Font on the one shape, the arrangement.
    Command(cmd::kSelectAll);
    ASSERT_EQ(other.GetSelection().GetCount(), page.GetSelection().GetCount());
    const auto apply = [&](Attribute id, std::int32_t value) {
        CAttributeSet format;
        format.SetAttribute(id, value);
        Selected().ApplyAttributes(format);
    };
    apply(Attribute::FillColor, 0x2060C0);
    // The attribute packs the whole gradient into one number, so the angle is replaced in an
    // unpacked copy. The script's 90 is 900 here, ten times as much.
    GRADIENTDATA turned = GRADIENTDATA::FromAttr(gradient);
    turned.angle = 900;
    apply(Attribute::Gradient, turned.ToAttr());
    apply(Attribute::LineWidth, 30);
    apply(Attribute::ShadowKind, 2);
    apply(Attribute::ThreeDKind, 3);
    // Held by value, so that SelectOnly below leaves it whole for the arrangement.
    const CObjectSet all = other.GetSelection().GetObjects();
    other.GetSelection().SelectOnly(FirstShape(other));
    CFontStyle italic;
    // With all else unset, the style carries the italic and nothing more.
    italic.MakeUnset();
    italic.italic = OnOff::On;
    Selected().ApplyFontStyle(italic);
    other.GetSelection().DeselectAll();
    other.GetSelection().AddSet(all);
    Command(cmd::kAlignLeft);
    Command(cmd::kSpaceEvenlyDownCenters);
    EXPECT_TRUE(DrawPage(other) == drawn) << "the page that the editor's commands leave draws as the script's";

    // Each statement was one step, which one Undo takes back.
    for (int step = 0; step < steps; ++step)
        ASSERT_TRUE(UndoLastEdit(scripted)) << step;
    // Fewer steps than statements would take the undoing past the start; more would leave some of
    // the script's own behind.
    EXPECT_EQ(LastStep(), start);
    EXPECT_TRUE(DrawPage(page) == before);
}

// The fixture is built anew for each engine, so both start from untouched charts.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptedDrawing, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove::test
