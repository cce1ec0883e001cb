// The object collection: a snapshot of every object of the samples, the searches that go on where the last one of
// their kind stopped, and the lists that scripts build.
#include <gtest/gtest.h>

#include "automation/dispatch/chart.h"
#include "automation/dispatch/objects.h"
#include "core/model/objects/object_iterator.h"
#include "object_fixture.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "samples/charts/sample_charts.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;
using test::ScriptHost;

class ObjectsScriptTest : public ObjectScriptTest {
protected:
    /// A snapshot of the chart, known to scripts by the name.
    void NameSnapshot(const std::string& name, CChart& of) {
        // The objects are gathered when the list is made, so the tests call this only after their
        // objects are on the chart.
        host.AddObject(name, CAutoObjects::Make(nullptr, &of, CAutoObjects::Fill::AllObjects).Get());
    }
    // Starts without objects but still belongs to the chart, so that a script can add to it and
    // group what it holds.
    void NameEmpty(const std::string& name) {
        host.AddObject(name, CAutoObjects::Make(nullptr, &chart, CAutoObjects::Fill::Empty).Get());
    }
    /// The unique id of what the expression answers, -1 for an empty wrapper.
    std::string IdOf(const std::string& expression) { return Evaluate(expression + ".UniqueID"); }
    static std::string Id(const CDiagramObject& object) { return std::to_string(object.GetId()); }
};

TEST_P(ObjectsScriptTest, ASnapshotHoldsEveryObjectOfEachSampleAndAScriptMovesAndResizesThemAll) {
    using Build = void (*)(CGrovDoc&);
    // The braces give each function the one pointer type, which the list needs to have a single
    // element type.
    for (Build build : {Build{samples::BuildOrderProcess}, Build{samples::BuildOrgChart},
                        Build{samples::BuildCauseAndEffect}, Build{samples::BuildConnectors}}) {
        // Each sample gets a document of its own, so its undo history starts clean and no change
        // reaches the next sample.
        CGrovDoc sample;
        build(sample);
        for (CChart& chartOfSample : sample.GetCharts()) {
            CChart* page = &chartOfSample;
            std::vector<CDiagramObject*> expected;
            // The model's own walk sets the order the script must meet, as the ids are compared as
            // one string further down.
            for (CDiagramObject& object : CObjectIterator{*page, IteratorKind::MasterAndLayers})
                expected.push_back(&object);
            // A chart without objects has nothing to walk, and is left out instead of being
            // compared with an empty answer.
            if (expected.empty())
                continue;
            // A new host for each chart keeps the names All and Walk from colliding with those of
            // the chart before.
            ScriptHost local{GetParam()};
            local.AddObject("All", CAutoObjects::Make(nullptr, page, CAutoObjects::Fill::AllObjects).Get());
            // Loading only defines Walk; nothing moves until it is called. It answers the ids in
            // the order met, moves each object by half an inch and widens only those of type 0,
            // the shapes.
            ASSERT_TRUE(
                local.Run(Pick("Function Walk()\n"
                               "  For Each o In All\n"
                               "    Walk = Walk & o.UniqueID & \",\"\n"
                               "    o.Left = o.Left + 0.5\n"
                               "    If o.Type = 0 Then o.Width = o.Width + 0.5\n"
                               "  Next\n"
                               "End Function\n",
                               "function Walk() {\n"
                               "  var text = '';\n"
                               "  for (var e = new Enumerator(All); !e.atEnd(); e.moveNext()) {\n"
                               "    var o = e.item();\n"
                               "    text += o.UniqueID + ',';\n"
                               "    o.Left = o.Left + 0.5;\n"
                               "    if (o.Type == 0) o.Width = o.Width + 0.5;\n"
                               "  }\n"
                               "  return text;\n"
                               "}\n")))
                << local.DescribeError();
            // Frames and ids are taken after the script is loaded and before it is called, so they
            // describe the untouched chart.
            std::vector<CPosition2D> before;
            std::string ids;
            for (CDiagramObject* object : expected) {
                before.push_back(object->GetNormalizedPosition());
                ids += Id(*object) + ",";
            }
            EXPECT_EQ(local.Evaluate("All.Count")->ToText(), std::to_string(expected.size()));
            // Marks the last step done before the walk. The script makes a step for each change,
            // so their number is not known here and the undo below runs back to this mark.
            const std::uint64_t mark = sample.GetUndoManager().GetLastDoneStep();
            const std::optional<Variant> walked = local.Call("Walk");
            ASSERT_TRUE(walked) << local.DescribeError();
            // The strings are equal only if the script met the same objects, each once and in the
            // same order.
            EXPECT_EQ(walked->ToText(), ids);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                // Objects whose place depends on others are passed over here, but the check after
                // the undo includes them.
                const CDiagramObject& object = *expected[i];
                // Lines follow their ends, attached objects their hosts, and lanes keep to the page's edge.
                if (object.IsKindOf(ObjectType::Line) || object.IsKindOf(ObjectType::Department) || object.IsAttached())
                    continue;
                const CPosition2D now = object.GetNormalizedPosition();
                if (object.IsKindOf(ObjectType::Shape)) {
                    // Half an inch to the right, then half an inch wider about the centre. A length read and
                    // written back may gain a unit, as lengths from scripts are rounded up.
                    EXPECT_NEAR(now.width, before[i].width + 720, 1) << Id(object);
                    // The move adds 720 units and the widening about the centre takes 360 of them
                    // back, which leaves 360.
                    EXPECT_NEAR(now.x, before[i].x + 360, 1) << Id(object);
                } else {
                    // What is no shape was moved but not widened, so it keeps the full 720.
                    EXPECT_NEAR(now.x, before[i].x + 720, 1) << Id(object);
                }
            }
            // Every change was a step of its own, and undoing them all restores the page.
            while (sample.GetUndoManager().GetLastDoneStep() != mark)
                ASSERT_TRUE(UndoLastEdit(sample));
            // Compared without tolerance: undo restores the recorded frames, so the unit that
            // rounding may add must be gone again.
            for (std::size_t i = 0; i < expected.size(); ++i)
                EXPECT_EQ(expected[i]->GetNormalizedPosition(), before[i]) << Id(*expected[i]);
        }
    }
}

TEST_P(ObjectsScriptTest, SearchesGoOnWhereTheLastOfTheirKindStopped) {
    CShape& a = AddShapeAt(0, 0, "Order received");
    CShape& b = AddShapeAt(2, 0, "Check stock");
    CLine& line = AddLine(a, b);
    CShape& c = AddShapeAt(4, 0, "Ship order");
    // Named once both shapes, the line and the third shape are there. The first two shapes come
    // before the third in the list, which the searches below rely on.
    NameSnapshot("All", chart);

    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(a));
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(b));
    // A list keeps one search position, not one for each kind. Asking for a line gives up the
    // shape search, so the next shape is the first one again.
    EXPECT_EQ(IdOf("All.ItemFromLines()"), Id(line));
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(a)) << "another kind of search restarted it";
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(b));
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(c));
    // A finished search answers an empty wrapper and does not begin again by itself; ResetSearch,
    // a First call or a search of another kind is needed.
    EXPECT_EQ(Evaluate("All.ItemFromShapes().Valid"), "0");
    EXPECT_EQ(Evaluate("All.ItemFromShapes().Valid"), "0") << "past the end until reset";
    Run("All.ResetSearch()");
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(a));
    // The First form starts over, so the same shape comes twice; the plain form would have gone on
    // to the second.
    EXPECT_EQ(IdOf("All.FirstItemFromShapes()"), Id(a));

    // The unique id always searches the whole list.
    EXPECT_EQ(IdOf("All.ItemFromUniqueID(" + Id(c) + ")"), Id(c));
    // The object asked for lies before the one just found, which a search that went on from there
    // would miss.
    EXPECT_EQ(IdOf("All.ItemFromUniqueID(" + Id(a) + ")"), Id(a));
    // An unknown id gives an empty wrapper, and its UniqueID is -1.
    EXPECT_EQ(IdOf("All.ItemFromUniqueID(99999)"), "-1");

    // Types by number or by name, in any case; the type's arguments are not part of the search's kind.
    EXPECT_EQ(IdOf("All.FirstItemFromType(1)"), Id(line));
    EXPECT_EQ(IdOf(Pick("All.FirstItemFromType(\"lINE\")", "All.FirstItemFromType('lINE')")), Id(line));
    EXPECT_EQ(IdOf("All.FirstItemFromType(0)"), Id(a));
    // Goes on from the shape that the number 0 found just above: a type given by name continues
    // the search of a type given by number.
    EXPECT_EQ(IdOf(Pick("All.ItemFromType(\"Shape\")", "All.ItemFromType('Shape')")), Id(b));
    EXPECT_EQ(Evaluate("All.FirstItemFromType(9).Valid"), "0");
    EXPECT_EQ(Evaluate("All.CountOfType(0)"), "3");
    // The name object takes in every kind, here three shapes and one line.
    EXPECT_EQ(Evaluate(Pick("All.CountOfType(\"object\")", "All.CountOfType('object')")), "4");
    EXPECT_EQ(Evaluate("All.ShapeCount & \"/\" & All.LineCount", "All.ShapeCount + '/' + All.LineCount"), "3/1");

    // Text, external ids, attachments.
    EXPECT_EQ(IdOf(Pick("All.FirstItemFromText(\"order\")", "All.FirstItemFromText('order')")), Id(a));
    EXPECT_EQ(IdOf(Pick("All.ItemFromText(\"order\")", "All.ItemFromText('order')")), Id(c));
    EXPECT_EQ(Evaluate(Pick("All.ItemFromText(\"order\").Valid", "All.ItemFromText('order').Valid")), "0");
    c.SetExternalId(77);
    EXPECT_EQ(IdOf("All.FirstItemFromExternalID(77)"), Id(c));
    Name("A", a);
    Name("L", line);
    // Attachment works both ways: from a shape the search finds the line, from the line it finds
    // the shapes at its two ends. The third shape has no line and is not found.
    EXPECT_EQ(IdOf("All.FirstItemFromAttachments(A)"), Id(line));
    // Another object in the brackets starts from the beginning here because the First form is
    // used; the plain form below then goes on to the line's other end.
    EXPECT_EQ(IdOf("All.FirstItemFromAttachments(L)"), Id(a));
    EXPECT_EQ(IdOf("All.ItemFromAttachments(L)"), Id(b));
    EXPECT_EQ(Evaluate("All.ItemFromAttachments(L).Valid"), "0");

    // A deleted object's wrapper stays in the snapshot and is skipped.
    DeleteObject(b);
    // Count includes the place of the deleted shape, while ShapeCount and the searches leave it
    // out. A script that loops up to Count must therefore check Deleted.
    EXPECT_EQ(Evaluate("All.Count"), "4");
    EXPECT_EQ(Evaluate("All.ShapeCount"), "2");
    EXPECT_EQ(IdOf("All.FirstItemFromShapes()"), Id(a));
    EXPECT_EQ(IdOf("All.ItemFromShapes()"), Id(c));
    // Items count from 1, so 2 is the deleted shape's place and still gives its wrapper. A number
    // past the end, such as 9, gives an empty one instead.
    EXPECT_EQ(Evaluate("All.Item(2).Deleted"), "-1");
    EXPECT_EQ(Evaluate("All.Item(9).Valid"), "0");
}

TEST_P(ObjectsScriptTest, ShapesAreFoundByTheirNumberAsTextOrNumber) {
    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(2);
    // The numbers are read from the shapes instead of being written down, so the test does not
    // depend on how the chart formats them.
    const std::string first = a.FormatNumber();
    const std::string second = b.FormatNumber();
    ASSERT_FALSE(second.empty());
    NameSnapshot("All", chart);
    // The joined strings are temporaries that last until the whole comparison is evaluated, so the
    // pointers given to Pick stay good while the script text is made and run.
    EXPECT_EQ(IdOf(Pick(("All.FirstItemFromNumber(\"" + second + "\")").c_str(),
                        ("All.FirstItemFromNumber('" + second + "')").c_str())),
              Id(b));
    // Only a number made of digits alone can be written in a script without quotes, so another
    // format passes over this check.
    if (first.find_first_not_of("0123456789") == std::string::npos) {
        EXPECT_EQ(IdOf("All.FirstItemFromNumber(" + first + ")"), Id(a));
    }
    // Numbers are compared as text, not by value: with a zero in front the same number no longer
    // matches.
    EXPECT_EQ(Evaluate(IsVBScript() ? "All.FirstItemFromNumber(\"0" + second + "\").Valid"
                                    : "All.FirstItemFromNumber('0" + second + "').Valid"),
              "0");
}

TEST_P(ObjectsScriptTest, AScriptBuildsAListGroupsItAndAnEmptyListGivesNothing) {
    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(2);
    Name("A", a);
    Name("B", b);
    NameEmpty("List");
    EXPECT_EQ(Evaluate("List.Count"), "0");
    EXPECT_EQ(Evaluate("List.FirstItemFromAll().Valid"), "0");
    // Group answers no object at all for an empty list, where the searches and MakeNewShape answer
    // an empty wrapper. A script must test it for Nothing or null, not for Valid.
    EXPECT_EQ(Evaluate(Pick("List.Group() Is Nothing", "List.Group() == null")), "-1");
    EXPECT_EQ(Evaluate("List.MakeNewShape().Valid"), "0");
    // Add answers -1 when the object went in and 0 when it did not, so a duplicate shows only in
    // the answer.
    EXPECT_EQ(Evaluate("List.Add(A)"), "-1");
    EXPECT_EQ(Evaluate("List.Add(A)"), "0") << "the object is there already";
    EXPECT_EQ(Evaluate("List.Add(B)"), "-1");
    EXPECT_EQ(Evaluate("List.HasObject(B)"), "-1");
    EXPECT_EQ(Evaluate("List.Count"), "2");

    // What stands for no object in the list is no element of it.
    host.AddObject("Nobody", CAutoObject::NewEmpty(&chart).Get());
    // An empty wrapper matches nothing in the list, and the answer is 0 instead of an error.
    EXPECT_EQ(Evaluate("List.Remove(Nobody)"), "0");
    // Another wrapper of an object in the list finds the object but is no element.
    EXPECT_EQ(Evaluate("List.HasObject(A.Shape)"), "-1");
    // Remove looks for the wrapper itself, and A.Shape is a different one for the same object. Add
    // and HasObject look at the object behind it, so Add refuses it as a duplicate.
    EXPECT_EQ(Evaluate("List.Remove(A.Shape)"), "0");
    EXPECT_EQ(Evaluate("List.Add(A.Shape)"), "0");
    EXPECT_EQ(Evaluate("List.Remove(B)"), "-1");
    EXPECT_EQ(Evaluate("List.Count"), "1");
    // Puts the second shape back after its removal, as the group below is expected to hold both.
    Run("List.Add(B)");

    EXPECT_EQ(Evaluate("List.Group().Type"), "7");
    ASSERT_NE(a.GetGroup(), nullptr);
    // The first check rules out null, so equal pointers here mean that both shapes are in the same
    // group.
    EXPECT_EQ(a.GetGroup(), b.GetGroup());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(a.GetGroup(), nullptr) << "the group was one step";
}

TEST_P(ObjectsScriptTest, AScriptWalksEachSampleThroughItsChartAndFormatsRetextsAndFindsItsObjects) {
    using Build = void (*)(CGrovDoc&);
    for (Build build : {Build{samples::BuildOrderProcess}, Build{samples::BuildOrgChart},
                        Build{samples::BuildCauseAndEffect}, Build{samples::BuildConnectors}}) {
        CGrovDoc sample;
        build(sample);
        CChart& page = sample.GetChart(0);
        ScriptHost local{GetParam()};
        // The only name given to the script is the chart; every object is reached from there
        // through Chart.Objects.
        local.AddObject("Chart", GetAutoChart(page).Get());
        // FindNamed keeps the list in a variable because the search position belongs to the list:
        // First starts the search, the plain form goes on, and the empty wrapper at the end stops
        // the loop with Valid 0.
        ASSERT_TRUE(
            local.Run(Pick("Function Retext()\n"
                           "  For Each o In Chart.Objects\n"
                           "    If o.Type = 0 Then\n"
                           "      o.Text = \"Step \" & o.UniqueID\n"
                           "      o.Color = 255\n"
                           "      o.Font.Bold = True\n"
                           "      Retext = Retext + 1\n"
                           "    End If\n"
                           "  Next\n"
                           "End Function\n"
                           "Function FindNamed(name)\n"
                           "  Set all = Chart.Objects\n"
                           "  Set o = all.FirstItemFromShapes()\n"
                           "  Do While o.Valid\n"
                           "    If o.Shape.ShapeName = name Then\n"
                           "      FindNamed = o.UniqueID\n"
                           "      Exit Function\n"
                           "    End If\n"
                           "    Set o = all.ItemFromShapes()\n"
                           "  Loop\n"
                           "  FindNamed = -1\n"
                           "End Function\n",
                           "function Retext() {\n"
                           "  var count = 0;\n"
                           "  for (var e = new Enumerator(Chart.Objects); !e.atEnd(); e.moveNext()) {\n"
                           "    var o = e.item();\n"
                           "    if (o.Type == 0) {\n"
                           "      o.Text = 'Step ' + o.UniqueID;\n"
                           "      o.Color = 255;\n"
                           "      o.Font.Bold = true;\n"
                           "      ++count;\n"
                           "    }\n"
                           "  }\n"
                           "  return count;\n"
                           "}\n"
                           "function FindNamed(name) {\n"
                           "  var all = Chart.Objects;\n"
                           "  for (var o = all.FirstItemFromShapes(); o.Valid; o = all.ItemFromShapes())\n"
                           "    if (o.Shape.ShapeName == name) return o.UniqueID;\n"
                           "  return -1;\n"
                           "}\n")))
            << local.DescribeError();
        // Collected before the script runs. The pointers are used again after the deletion and its
        // undo, which brings back the same objects.
        const std::vector<CDiagramObject*> shapes = ObjectsOf(page, ObjectType::Shape);
        const std::uint64_t mark = sample.GetUndoManager().GetLastDoneStep();
        const std::optional<Variant> retexted = local.Call("Retext");
        ASSERT_TRUE(retexted) << local.DescribeError();
        // The script counts only objects of type 0, so the total must agree with the model's own
        // count of shapes.
        EXPECT_EQ(retexted->ToText(), std::to_string(shapes.size()));
        for (CDiagramObject* shape : shapes) {
            // The script joined the text from the wrapper's UniqueID, so a match also shows that
            // each wrapper stood for its own shape.
            EXPECT_EQ(shape->GetText(), "Step " + std::to_string(shape->GetId()));
            EXPECT_EQ(shape->GetAttributeValue(Attribute::FillColor), 255);
        }

        // By shape name and by type.
        CDiagramObject& named = *shapes.back();
        // Named through the model, so the script can only find the name by reading it back through
        // the shape's wrapper.
        named.SetName("Wanted");
        EXPECT_EQ(local.CallWith("FindNamed", Variant::FromText("Wanted"))->ToText(), std::to_string(named.GetId()));
        // No shape has this name, so the loop runs through all of them and the function answers
        // its own -1.
        EXPECT_EQ(local.CallWith("FindNamed", Variant::FromText("Nobody"))->ToText(), "-1");
        EXPECT_EQ(local.Evaluate("Chart.Objects.CountOfType(0)")->ToText(), std::to_string(shapes.size()));

        // A wrapper held across its object's deletion.
        ASSERT_TRUE(local.Run(
            Pick("Set held = Chart.Objects.FirstItemFromShapes()", "var held = Chart.Objects.FirstItemFromShapes();")));
        // The variable was set at script level, which keeps the wrapper alive between these
        // separate calls.
        EXPECT_EQ(local.Evaluate("held.Clear()")->ToText(), "-1");
        EXPECT_EQ(local.Evaluate("held.Deleted")->ToText(), "-1");
        EXPECT_EQ(local.Evaluate("held.Left")->ToText(), "-1");
        // The shape is gone from the count, although the script still holds a wrapper for it.
        EXPECT_EQ(local.Evaluate("Chart.Objects.ShapeCount")->ToText(), std::to_string(shapes.size() - 1));

        // Runs back past the deletion and every text, colour and font change, however many steps
        // these made.
        while (sample.GetUndoManager().GetLastDoneStep() != mark)
            ASSERT_TRUE(UndoLastEdit(sample));
        // The deleted shape must be back as well, so the count agrees with the list taken at the
        // start.
        EXPECT_EQ(ObjectsOf(page, ObjectType::Shape).size(), shapes.size());
        EXPECT_NE(shapes.front()->GetAttributeValue(Attribute::FillColor), 255);
    }
}

LEDGROVE_OBJECT_ENGINES(ObjectsScriptTest);

}  // namespace
}  // namespace ledgrove
