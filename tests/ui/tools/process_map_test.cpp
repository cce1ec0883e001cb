// A small process map drawn as a person draws it: shapes placed from the palette's class, connectors dragged between
// them, and a label typed on one connector. The screenshot shows the result.
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/lines/line.h"
#include "core/text/editing/text_edit.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/selector_tool.h"

namespace ledgrove {
namespace {

// Draws the map by clicks and drags and finds each new object as the last of its type in the
// chart, so Place and Connect rely on new objects coming last. The shape class has to be set
// before the first shape is placed, and the shapes have to be there before the connectors.
constexpr int kInch = kUnitsPerInch;

class ProcessMap : public ToolTest {
protected:
    // A failed assertion can leave the test with the label still open, so the edit is ended here,
    // before the inherited chart goes.
    ~ProcessMap() override { EndTextEdit(); }

    CDiagramObject& Place(Point centre) {
        // The mode is set for one shape only, so each call sets it again. The selector has to be
        // current.
        dynamic_cast<CSelectorTool*>(CurrentTool())->SetMode(SelectorMode::Shape, false);
        Click(centre);
        test::PumpMessages();
        return *ObjectsOf(chart, ObjectType::Shape).back();
    }
    CLine& Connect(const CDiagramObject& from, const CDiagramObject& to, CommandId lineType) {
        Command(lineType);
        Drag(from.GetBounds().Center(), to.GetBounds().Center(), 0, 8);
        return *ObjectsOf(chart, ObjectType::Line).back()->AsLine();
    }
};

TEST_F(ProcessMap, ShapesConnectorsAndALabelMakeATidyMap) {
    // The palette's class: a shape of the chart's library.
    CShape& model = AddShape(chart, Rect::FromSize({0, 0}, {kInch, kInch / 2}));
    // The class taken from the model's library entry stays in use after the model itself is
    // deleted.
    chart.SetCurrentShapeClass(std::make_unique<LibraryShapeSource>(chart.GetShapeClassList().GetEntries().front()));
    DeleteObject(model);
    // Counted after the model has gone, so exactly the four placed shapes are added.
    const std::size_t before = ObjectsOf(chart, ObjectType::Shape).size();

    CDiagramObject& order = Place({kInch, kInch});
    CDiagramObject& check = Place({3 * kInch, kInch});
    CDiagramObject& ship = Place({5 * kInch, kInch});
    CDiagramObject& refuse = Place({3 * kInch, 2 * kInch + kInch / 2});
    ASSERT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), before + 4);

    CLine& first = Connect(order, check, drawing_commands::kRightAngleConnectorLine);
    CLine& second = Connect(check, ship, drawing_commands::kRightAngleConnectorLine);
    CLine& third = Connect(check, refuse, drawing_commands::kRightAngleConnectorLine);
    for (const CLine* line : {&first, &second, &third}) {
        EXPECT_NE(line->GetConnectedObject(LineEnd::Source), nullptr);
        EXPECT_NE(line->GetConnectedObject(LineEnd::Destination), nullptr);
    }
    EXPECT_EQ(first.GetConnectedObject(LineEnd::Destination), &check);
    EXPECT_EQ(third.GetConnectedObject(LineEnd::Destination), &refuse);

    // A label on the branch down.
    tools->ResetTool(SelectorMode::Text, false);
    const CPtsArray& down = third.GetPolyline();
    // Both shapes are centred at 3 inches across, so the branch is straight and the middle of its
    // ends lies on it: ends at 1 and 2 inches down give 1.5.
    Click(Point{(down.front().x + down.back().x) / 2, (down.front().y + down.back().y) / 2});
    // At a double-click time of 500 ms this waits 300 ms before the label is looked for.
    PumpFor(static_cast<int>(::GetDoubleClickTime()) / 2 + 50);
    ASSERT_EQ(third.GetAttachedTexts().size(), 1U);
    ReplacePlainText(*third.GetAttachedTexts()[0]->GetTextArea(0), "Refused");
    // The edit ends before the label is read back and the picture is taken.
    EndTextEdit();
    EXPECT_EQ(third.GetAttachedTextString(0).value_or(""), "Refused");
    chart.GetSelection().DeselectAll();
    ::RedrawWindow(ViewWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_process_map");
}

}  // namespace
}  // namespace ledgrove
