// A drawing object's text and its place in the chart as scripts change them: text and alignment, selection, layers,
// z-order, groups, deletion and copies, each change undoing as one step.
#include <gtest/gtest.h>

#include "core/model/layers/layer.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "core/text/model/rich_text.h"
#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

/// Refuses every deletion that is asked about.
class RefusingDeletes final : public EventPort {
public:
    // OnStyleChange is turned down as well as the deletion query; for other events the reply stays
    // as it came.
    void OnObjectEvent(CDiagramObject&, ObjectEvent event, const EventArguments&, EventReply& reply) override {
        if (event == ObjectEvent::OnQueryDelete || event == ObjectEvent::OnStyleChange)
            reply.proceed = false;
    }
    void OnChartEvent(CGrovDoc&, ChartEvent event, const EventArguments&, EventReply& reply) override {
        if (event == ChartEvent::OnQueryDeleteObjects)
            reply.proceed = false;
    }

private:
    // The port answers for as long as this object lives, so a test bounds the refusal with a block
    // and can delete normally after it.
    ScopedPort<EventPort> m_installed{*this};
};

/// Selects another object while a deletion is asked about, as a script's handler would.
class SelectingOnDelete final : public EventPort {
public:
    explicit SelectingOnDelete(CDiagramObject& other) : m_other{other} {}
    // The selection goes through the other object's wrapper, the way a script would reach it, and
    // the reply is left alone, so the deletion itself is not refused.
    void OnChartEvent(CGrovDoc&, ChartEvent event, const EventArguments&, EventReply&) override {
        if (event == ChartEvent::OnQueryDeleteObjects)
            CDispatchTarget::FromDispatch<CAutoObject>(CAutoObject::GetObjectDispatch(&m_other).Get())
                ->SetSelected(true);
    }

private:
    // Bound before the port below is installed, since members are set up in the order they are
    // declared. The object must outlive this handler.
    CDiagramObject& m_other;
    ScopedPort<EventPort> m_installed{*this};
};

class ObjectStructureTest : public ObjectScriptTest {
protected:
    // The member below is initialised before this body runs, so the shape already stands on the
    // chart when it gets its script name.
    ObjectStructureTest() { Name("Box", shape); }

    CShape& shape = AddShapeAt(0, 0, "ab");
};

TEST_P(ObjectStructureTest, TextReadsAsOneLineOrWithLineBreaksAndASetIsOneStep) {
    // One carriage return in the model parts the two lines. Text reads it as a space, TextLF as a
    // carriage return and a line feed.
    shape.GetTextArea(0)->SetText("ab\rcd");
    EXPECT_EQ(Evaluate("Box.Text"), "ab cd");
    EXPECT_EQ(Evaluate("Box.TextLF"), "ab\r\ncd");
    // Run takes the VBScript statement first and the JScript one second; a single argument serves
    // both engines.
    Run("Box.Text = \"Order received\"", "Box.Text = 'Order received'");
    EXPECT_EQ(shape.GetText(), "Order received");
    Run("Box.TextLF = \"Ship\"", "Box.TextLF = 'Ship'");
    EXPECT_EQ(Evaluate("Box.Text"), "Ship");
    // One undo takes back the TextLF set alone, so the text set before it shows again.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetText(), "Order received");

    // With its object gone the wrapper still answers, with -1 for the number and an empty string
    // for the text.
    DeleteObject(shape);
    EXPECT_EQ(Evaluate("Box.TextAlignment"), "-1");
    EXPECT_EQ(Evaluate("Box.Text"), "");
}

TEST_P(ObjectStructureTest, TextAlignmentPacksBothAxesIntoOneNumber) {
    Run("Box.TextAlignment = 4");
    EXPECT_EQ(Evaluate("Box.TextAlignment"), "4");
    // The mask keeps three bits from each half of the low byte, one field per axis. The value 4
    // puts 2 into both fields, and 8 below puts 4 into both.
    EXPECT_EQ(shape.GetTextArea(0)->GetFlags().ToBits() & 0x77u, 0x22u);
    Run("Box.TextAlignment = 8");
    EXPECT_EQ(shape.GetTextArea(0)->GetFlags().ToBits() & 0x77u, 0x44u);
    // A number past 8 is no error: the property then reads 100. It counts as a step too, as the
    // single undo below leads back to 8.
    Run("Box.TextAlignment = 9");
    EXPECT_EQ(Evaluate("Box.TextAlignment"), "100");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("Box.TextAlignment"), "8");
}

TEST_P(ObjectStructureTest, SelectionFollowsTheProperty) {
    Run("Box.Selected = True", "Box.Selected = true");
    EXPECT_TRUE(shape.IsSelected());
    // True reads as -1 and False as 0 in both engines, because the wrapper hands out automation
    // booleans.
    EXPECT_EQ(Evaluate("Box.Selected"), "-1");
    Run("Box.Selected = False", "Box.Selected = false");
    EXPECT_FALSE(shape.IsSelected());

    // Selecting while a deletion is asked about deletes the selection instead.
    CShape& other = AddShapeAt(3);
    {
        SelectingOnDelete selecting{other};
        // Box is not selected at this point. The handler makes the other shape the selection
        // halfway through, so that shape goes, Box stays, and Clear answers 0 for Box.
        EXPECT_EQ(Evaluate("Box.Clear()"), "0");
    }
    EXPECT_NE(shape.GetChart(), nullptr);
    EXPECT_EQ(other.GetChart(), nullptr);
}

TEST_P(ObjectStructureTest, ClearDeletesInOneStepUnlessAHandlerRefuses) {
    {
        RefusingDeletes refusing;
        EXPECT_EQ(Evaluate("Box.Clear()"), "0");
    }
    EXPECT_NE(shape.GetChart(), nullptr);
    EXPECT_EQ(Evaluate("Box.Deleted"), "0") << "the wrapper still stands for the object that stayed";
    // The refusing port left with its block, so the same call now succeeds. A second call finds no
    // object behind the wrapper and answers 0.
    EXPECT_EQ(Evaluate("Box.Clear()"), "-1");
    EXPECT_EQ(Evaluate("Box.Deleted"), "-1");
    EXPECT_EQ(Evaluate("Box.Clear()"), "0");
    EXPECT_TRUE(ObjectsOf(chart, ObjectType::Shape).empty());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 1u);
}

TEST_P(ObjectStructureTest, DuplicateAnswersACopyAnInchAwayWithItsOwnId) {
    // Each Evaluate that calls Duplicate leaves a copy on the chart. Three calls and the first
    // shape make the four counted below, and one undo removes just the last copy.
    EXPECT_EQ(Evaluate("Box.Duplicate().Left - Box.Left"), "1");
    EXPECT_EQ(Evaluate("Box.Duplicate().Top - Box.Top"), "1");
    EXPECT_NE(Evaluate("Box.Duplicate().UniqueID"), Evaluate("Box.UniqueID"));
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 4u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 3u);
}

TEST_P(ObjectStructureTest, LayersAreChosenByNumberNameOrPartOfAName) {
    // Scripts count layers from 1 and the model from 0, so Box.Layer = 2 lands on index 1.
    chart.SetLayerName(0, "Background");
    chart.AddLayer({.name = "Main"});
    EXPECT_EQ(Evaluate("Box.Layer"), "1");
    Run("Box.Layer = 2");
    EXPECT_EQ(shape.GetLayerIndex(), 1);
    // A name that equals the text is looked for first, then one that contains it, both without
    // regard to case.
    Run("Box.Layer = \"back\"", "Box.Layer = 'back'");
    EXPECT_EQ(shape.GetLayerIndex(), 0) << "no name equals it, Background holds it";
    Run("Box.Layer = \"MAIN\"", "Box.Layer = 'MAIN'");
    EXPECT_EQ(Evaluate("Box.Layer"), "2");
    // There are two layers, so neither 7 nor an unknown name moves the shape. They record no step
    // either: the undo below takes back the move to Main and returns to index 0.
    Run("Box.Layer = 7");
    Run("Box.Layer = \"Nowhere\"", "Box.Layer = 'Nowhere'");
    EXPECT_EQ(shape.GetLayerIndex(), 1);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetLayerIndex(), 0);
}

TEST_P(ObjectStructureTest, StackingAndGroupsAreReachedFromTheObject) {
    CShape& second = AddShapeAt(2);
    Name("Second", second);
    Run("Box.ToFront()", "Box.ToFront()");
    // A higher list order means nearer to the front.
    EXPECT_GT(shape.GetListOrder(), second.GetListOrder());
    Run("Box.ToBack()", "Box.ToBack()");
    EXPECT_LT(shape.GetListOrder(), second.GetListOrder());

    // Outside a group the property still answers a wrapper, an empty one whose Valid is 0, so a
    // script can chain on it.
    EXPECT_EQ(Evaluate("Box.EnclosingGroup.Valid"), "0");
    CGroup& inner = AddGroup(chart, SetOf({&shape, &second}));
    CShape& third = AddShapeAt(4);
    // The outer group holds the inner one as a member, which lets the nearest and the outermost
    // group of Box differ.
    CGroup& outer = AddGroup(chart, SetOf({&inner, &third}));
    EXPECT_EQ(Evaluate("Box.EnclosingGroup.UniqueID"), std::to_string(inner.GetId()));
    EXPECT_EQ(Evaluate("Box.OutermostEnclosingGroup.UniqueID"), std::to_string(outer.GetId()));
    // These two calls are only run; nothing is compared after them.
    Run("Box.RestorePicture()", "Box.RestorePicture()");
    Run("Box.Repaint()", "Box.Repaint()");
}

// Creates the suite once for each script engine. The engine is the test's parameter, which Run and
// Pick follow when they choose between the two spellings.
LEDGROVE_OBJECT_ENGINES(ObjectStructureTest);

}  // namespace
}  // namespace ledgrove
