// The paths out of a shape as scripts select among them, and the data accumulated along a path or a set of lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/dispatch/field_accumulation.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

/// A shape with three ways out, each one line to a shape of its own.
class PathsTest : public ObjectScriptTest {
protected:
    // Lines collects the three lines directly, while Paths is what the start shape finds by
    // itself. Both are made before any test adds fields or deletes objects, so the tests also show
    // how existing collections follow later changes.
    PathsTest() {
        Name("Start", start);
        Name("First", first);
        host.AddObject("Lines", MakeRef<CAutoAccFieldValues>(SetOf({&first, &second, &third}))->GetDispatch());
        Run(Pick("Set Paths = Start.GetAvailablePaths()", "var Paths = Start.GetAvailablePaths()"));
    }

    FieldId AddField(const std::string& name, FieldType type, AccumulationMethod method) {
        return AddFieldTemplate(document.GetFieldTemplates(), {.name = name, .type = type, .method = method});
    }
    // ASSERT_TRUE leaves only this helper when it fails; the calling test goes on with the value
    // unset.
    void Set(CDiagramObject& object, FieldId id, const std::string& text) {
        ASSERT_TRUE(CFieldAccess{document}.SetValue(object, id, text)) << text;
    }
    // The order of these members matters: the lines take the shapes as arguments, so the shapes
    // must be initialised first.
    CShape& start = AddShapeAt(0, 1);
    CShape& up = AddShapeAt(2, 0);
    CShape& across = AddShapeAt(2, 1);
    CShape& down = AddShapeAt(2, 2);
    CLine& first = AddLine(start, up);
    CLine& second = AddLine(start, across);
    CLine& third = AddLine(start, down);
};

TEST_P(PathsTest, EachPathHasItsEndsItsLinesAndOneObject) {
    EXPECT_EQ(Evaluate("Paths.Count"), "3");
    EXPECT_EQ(Evaluate(Pick("Paths.Item(1) Is Paths.Item(1)", "Paths.Item(1) == Paths.Item(1)")), "-1");
    // Positions run from 1 to 3. Outside them Item still answers an object, one whose Valid is 0,
    // so a script can test it without an error.
    EXPECT_EQ(Evaluate("Paths.Item(4).Valid"), "0");
    EXPECT_EQ(Evaluate("Paths.Item(0).Valid"), "0");
    Run(Pick("Set path = Paths.Item(1)", "var path = Paths.Item(1)"));
    EXPECT_EQ(Evaluate("path.Origin.UniqueID"), std::to_string(start.GetId()));
    const std::string destination = Evaluate("path.Destination.UniqueID");
    // The order of the paths is not fixed by this test, so any of the three destinations will do
    // for path 1.
    EXPECT_TRUE(destination == std::to_string(up.GetId()) || destination == std::to_string(across.GetId()) ||
                destination == std::to_string(down.GetId()))
        << destination;
    EXPECT_EQ(Evaluate("path.Count"), "1");
    EXPECT_EQ(Evaluate("path.Chart.Valid"), "-1");
    Run(Pick("path.ResetSearch", "path.ResetSearch()"));
    // Line() steps along the path from call to call. With one line, the calls give the line, then
    // an invalid object, then the line again.
    EXPECT_EQ(Evaluate("path.Line().Valid"), "-1");
    EXPECT_EQ(Evaluate("path.Line().Valid"), "0") << "the destination ends the walk";
    EXPECT_EQ(Evaluate("path.Line().Valid"), "-1") << "and it starts again";
    EXPECT_EQ(Evaluate(Pick("Start.GetAvailablePaths() Is Nothing", "Start.GetAvailablePaths() == null")), "0");
    EXPECT_EQ(Evaluate(Pick("First.GetAvailablePaths() Is Nothing", "First.GetAvailablePaths() == null")), "-1")
        << "only a shape has paths";

    // The path objects belong to their collection.
    Run(Pick("Set Paths = Nothing", "Paths = null"));
    // VBScript counts references and lets go of the collection at once. The other engine frees it
    // only when garbage is collected, so the test forces that before looking at the path.
    if (!IsVBScript())
        host.Run("CollectGarbage();\n");
    // The script still holds the path object, but without its collection it only answers defaults.
    EXPECT_EQ(Evaluate("path.Valid"), "0");
    EXPECT_EQ(Evaluate("path.Count"), "0");
    EXPECT_EQ(Evaluate("path.Origin.Valid"), "0");
}

TEST_P(PathsTest, MarksAreSetByNumberOrObjectAndWalkedFromTheFirstPath) {
    EXPECT_EQ(Evaluate("Paths.Selection"), "0");
    EXPECT_EQ(Evaluate("Paths.SelectAll()"), "-1");
    // Selection is the lowest marked number, not how many are marked: with all three marked it is
    // 1.
    EXPECT_EQ(Evaluate("Paths.Selection"), "1");
    EXPECT_EQ(Evaluate("Paths.DeselectAll()"), "-1");
    // A number outside the set still answers -1, whereas an argument that names no path, further
    // down, answers 0.
    EXPECT_EQ(Evaluate("Paths.SelectPath(9)"), "-1") << "a number outside the set changes nothing";
    EXPECT_EQ(Evaluate("Paths.Selection"), "0");
    EXPECT_EQ(Evaluate("Paths.SelectPath(Paths.Item(3))"), "-1");
    EXPECT_EQ(Evaluate("Paths.SelectPath(2)"), "-1");
    // Path 3 was marked before path 2, and the answer is 2: position decides, not the order of
    // marking.
    EXPECT_EQ(Evaluate("Paths.Selection"), "2");
    // The first call answers path 1, selected or not; then the selected ones after it.
    Run(Pick("Paths.ResetSearch", "Paths.ResetSearch()"));
    EXPECT_EQ(Evaluate("Paths.ItemFromSelected().Destination.UniqueID"),
              Evaluate("Paths.Item(1).Destination.UniqueID"));
    EXPECT_EQ(Evaluate(Pick("Paths.ItemFromSelected() Is Paths.Item(2)", "Paths.ItemFromSelected() == Paths.Item(2)")),
              "-1");
    EXPECT_EQ(Evaluate(Pick("Paths.ItemFromSelected() Is Paths.Item(3)", "Paths.ItemFromSelected() == Paths.Item(3)")),
              "-1");
    // After the last marked path the walk ends with an invalid object.
    EXPECT_EQ(Evaluate("Paths.ItemFromSelected().Valid"), "0");
    EXPECT_EQ(Evaluate("Paths.DeselectPath(Paths.Item(2))"), "-1");
    EXPECT_EQ(Evaluate("Paths.Selection"), "3");
    // Another collection's path, a chart and text name no path.
    Run(Pick("Set other = Start.GetAvailablePaths()", "var other = Start.GetAvailablePaths()"));
    EXPECT_EQ(Evaluate("Paths.SelectPath(other.Item(1))"), "0");
    EXPECT_EQ(Evaluate(Pick("Paths.SelectPath(\"one\")", "Paths.SelectPath('one')")), "0");
    EXPECT_EQ(Evaluate("other.Selection"), "0") << "each collection has marks of its own";
}

TEST_P(PathsTest, RulesSelectByChanceOrByTheFieldsTotalAlongEachPath) {
    const FieldId cost = AddField("Cost", FieldType::NumberWhole, AccumulationMethod::Sum);
    std::vector<CLine*> lines;
    // Asks each path for its line instead of assuming an order, so that lines[0] belongs to path
    // 1, lines[1] to path 2 and lines[2] to path 3.
    for (int number = 1; number <= 3; ++number) {
        const std::string id = Evaluate("Paths.Item(" + std::to_string(number) + ").Line().UniqueID");
        lines.push_back(static_cast<CLine*>(document.FindObjectById(static_cast<std::uint32_t>(std::stoul(id)))));
    }
    Set(*lines[0], cost, "5");
    Set(*lines[1], cost, "2");
    Set(*lines[2], cost, "2");
    // The totals are 5, 2 and 2, so paths 2 and 3 share the smallest and the lower number is
    // answered. The field's name matches in either case, and -1 accepts a field of whatever type.
    EXPECT_EQ(Evaluate(Pick("Paths.SelectSmallestPath(\"cost\", -1)", "Paths.SelectSmallestPath('cost', -1)")), "2");
    EXPECT_EQ(Evaluate("Paths.Item(1).Valid"), "-1");
    EXPECT_EQ(Evaluate("Paths.Selection"), "2") << "paths 2 and 3 tie";
    // The largest total replaces the earlier marks: only the lowest marked number, now 1, is seen
    // afterwards.
    EXPECT_EQ(Evaluate(Pick("Paths.SelectLargestPath(\"Cost\", 5)", "Paths.SelectLargestPath('Cost', 5)")), "1");
    EXPECT_EQ(Evaluate(Pick("Paths.SelectLargestPath(\"Time\", -1)", "Paths.SelectLargestPath('Time', -1)")), "0");
    EXPECT_EQ(Evaluate("Paths.Selection"), "1") << "a field that no path carries changes no mark";

    Run(Pick("Paths.DeselectAll", "Paths.DeselectAll()"));
    // True limits the draw to marked paths, so with no marks there is nothing to draw and the
    // answer is 0.
    EXPECT_EQ(Evaluate(Pick("Paths.SelectRandomPath(True)", "Paths.SelectRandomPath(true)")), "0")
        << "none is selected";
    Run(Pick("Paths.SelectPath 2 : Paths.SelectPath 3", "Paths.SelectPath(2); Paths.SelectPath(3)"));
    const std::string chosen = Evaluate(Pick("Paths.SelectRandomPath(True)", "Paths.SelectRandomPath(true)"));
    // The draw is random, so the test accepts either marked path and then compares the mark with
    // the one drawn.
    EXPECT_TRUE(chosen == "2" || chosen == "3") << chosen;
    EXPECT_EQ(Evaluate("Paths.Selection"), chosen) << "only the chosen one stays selected";

    // Values 1, 3 and 0: the third path can never be drawn.
    Set(*lines[0], cost, "1");
    Set(*lines[1], cost, "-3");
    Set(*lines[2], cost, "0");
    // One draw could miss path 3 by luck. If all three were equally likely, 30 draws would miss it
    // about 5 times in a million.
    for (int draw = 0; draw < 30; ++draw) {
        const std::string path =
            Evaluate(Pick("Paths.SelectDistributedPath(\"Cost\", 5)", "Paths.SelectDistributedPath('Cost', 5)"));
        EXPECT_TRUE(path == "1" || path == "2") << path;
    }

    // A field that the chart does not have, or not of that type, draws no path and changes no mark.
    Run(Pick("Paths.DeselectAll : Paths.SelectPath 3", "Paths.DeselectAll(); Paths.SelectPath(3)"));
    // Cost is a whole number field, so asking for it with type 0, the number a text field reports,
    // finds nothing. Double quotes work in both languages, so no Pick is needed.
    for (const char* rule : {"\"Time\", -1", "\"Cost\", 0"}) {
        EXPECT_EQ(Evaluate(std::string{"Paths.SelectDistributedPath("} + rule + ")"), "0") << rule;
        EXPECT_EQ(Evaluate("Paths.Selection"), "3") << rule;
    }
}

TEST_P(PathsTest, DataAccumulatesOverTheLinesByEachFieldsMethod) {
    // The order of adding sets the positions used below: Mean is 1, Plain 2, Label 3, Unused 4 and
    // Note 5.
    const FieldId mean = AddField("Mean", FieldType::NumberWhole, AccumulationMethod::Mean);
    const FieldId plain = AddField("Plain", FieldType::NumberWhole, AccumulationMethod::None);
    const FieldId label = AddField("Label", FieldType::Text, AccumulationMethod::None);
    AddField("Unused", FieldType::NumberWhole, AccumulationMethod::Sum);
    AddField("Note", FieldType::Text, AccumulationMethod::None);
    // The third line gets no number and is left out of the mean: (2 + 4) / 2 is 3, where counting
    // it as 0 would give 2.
    for (const auto& [line, number] : {std::pair{&first, "2"}, {&second, "4"}}) {
        Set(*line, mean, number);
        Set(*line, plain, number);
    }
    Set(first, label, "a");
    Set(third, label, "c");
    EXPECT_EQ(Evaluate("Lines"), "5") << "the default value is the count";
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"mean\").Value", "Lines.Item('mean').Value")), "3");
    // A number field without a method is added up, 2 + 4 = 6, and its template goes on reporting
    // method 0.
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Plain\").Value", "Lines.Item('Plain').Value")), "6") << "summed";
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Plain\").FieldTemplate.AccumulationMethod",
                            "Lines.Item('Plain').FieldTemplate.AccumulationMethod")),
              "0");
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Label\").Value", "Lines.Item('Label').Value")), "c") << "the last one";
    // The second line is set last but comes before the third in the collection, so "c" stays: the
    // order of the lines decides, not the order of setting.
    Set(second, label, "b");
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Label\").Value", "Lines.Item('Label').Value")), "c");
    Run(Pick("Set unused = Lines.Item(4)", "var unused = Lines.Item(4)"));
    // A number field that no line carries is still listed. Its Value is 0, so only IsEmpty and the
    // blank FormattedValue tell it from a real zero.
    EXPECT_EQ(Evaluate("unused.IsEmpty"), "-1");
    EXPECT_EQ(Evaluate("unused.FormattedValue"), "");
    EXPECT_EQ(Evaluate("unused.Value"), "0");
    EXPECT_EQ(Evaluate("Lines.Item(5).Value"), "");
    EXPECT_EQ(Evaluate("Lines.Item(5).Compare(1)"), "-1");
    // Plain totals 6, which is more than 5, hence 1; a smaller value gives -1.
    EXPECT_EQ(Evaluate("Lines.Item(2).Compare(5)"), "1");
    EXPECT_EQ(Evaluate(Pick("Lines.Item(1).Name & Lines.Item(3).Type", "Lines.Item(1).Name + Lines.Item(3).Type")),
              "Mean0");
    // Beyond the last field the answer is Nothing, unlike Paths.Item, which gives an invalid
    // object.
    EXPECT_EQ(Evaluate(Pick("Lines.Item(6) Is Nothing", "Lines.Item(6) == null")), "-1");
    // The second argument is a type that must fit as well: Mean is a number field, so asking for
    // it as type 0 finds none.
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Mean\", 0) Is Nothing", "Lines.Item('Mean', 0) == null")), "-1");

    Set(third, label, "Delta");
    // Values compare with regard to case, unlike field names: "Delta" sorts before "delta", so the
    // answer is -1 and not 0.
    EXPECT_EQ(Evaluate(Pick("Lines.Item(3).Compare(\"delta\")", "Lines.Item(3).Compare('delta')")), "-1");

    // A line deleted after the collection was made drops out of the next reading, along a path too.
    Run(Pick("Set along = Paths.Item(1).FieldValues", "var along = Paths.Item(1).FieldValues"));
    DeleteObject(second);
    // Only the first line's 2 is left to average.
    EXPECT_EQ(Evaluate(Pick("Lines.Item(\"Mean\").Value", "Lines.Item('Mean').Value")), "2");
    // Count is the number of fields, not of lines, so it stays 5 whichever line path 1 runs along.
    EXPECT_EQ(Evaluate("along.Count"), "5");
}

TEST_P(PathsTest, PathsWhoseOriginOrChartIsGoneAnswerTheirDefaults) {
    // The field has to exist, or the rules below would answer 0 for lack of it and show nothing
    // about the missing origin.
    AddField("Cost", FieldType::NumberWhole, AccumulationMethod::Sum);
    Run(Pick("Set path = Paths.Item(1)", "var path = Paths.Item(1)"));
    EXPECT_EQ(Evaluate("path.Valid"), "-1");
    DeleteObject(start);
    for (const char* rule : {"SelectSmallestPath", "SelectLargestPath"})
        EXPECT_EQ(Evaluate(std::string{"Paths."} + rule + Pick("(\"Cost\", -1)", "('Cost', -1)")), "0") << rule;
    EXPECT_EQ(Evaluate("path.Origin.Valid"), "0");

    // A path held beyond its chart stands for nothing, as does its collection.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("path.Valid") + "," + Evaluate("path.Count") + "," + Evaluate("path.Name"), "0,0,");
    EXPECT_EQ(Evaluate("path.Origin.Valid") + Evaluate("path.Destination.Valid") + Evaluate("path.Chart.Valid"), "000");
    EXPECT_EQ(Evaluate("Paths.Count") + Evaluate("Paths.Selection") + Evaluate("Paths.Item(1).Valid"), "000");
    // SelectAll answered -1 while the chart existed; now it reports failure with 0.
    EXPECT_EQ(Evaluate("Paths.SelectAll()") +
                  Evaluate(Pick("Paths.SelectLargestPath(\"Cost\", -1)", "Paths.SelectLargestPath('Cost', -1)")),
              "00");
}

LEDGROVE_OBJECT_ENGINES(PathsTest);

}  // namespace
}  // namespace ledgrove
