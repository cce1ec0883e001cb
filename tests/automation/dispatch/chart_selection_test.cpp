// The chart object's selection, clipboard and arrangement members.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/data/links/link_array.h"
#include "core/document/doc_defaults.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/selection/selection.h"
#include "core/model/styles/font_style.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Sets a selection in the model, calls a member of the chart's wrapper from a script and checks
// the selection, object counts, bounds or drawing order that follow. Each test starts from the
// same four objects: two shapes, the line that joins them and a text block, and the expected
// counts build on those. The selection is an unwritten argument of members such as Align, Clear
// and Copy, so tests set it before they call them. Results are read from the model wherever the
// script's own answer would not prove the effect.
constexpr int kInch = kUnitsPerInch;

class ChartSelectionTest : public ChartScriptTest {
protected:
    ChartSelectionTest() {
        // Both shapes get the same name, so that choosing by name has to find two, and both texts
        // contain Box, so that a replacement has two places to count in this chart.
        first.SetName("Process");
        second.SetName("Process");
        first.SetText(0, "Box one", true);
        second.SetText(0, "Box two", true);
    }

    void SelectOnly(std::initializer_list<CDiagramObject*> objects) {
        CChartSelection& selection = chart.GetSelection();
        selection.DeselectAll();
        for (CDiagramObject* object : objects)
            selection.Add(*object);
    }
    std::vector<CDiagramObject*> Selected() const { return ListOf(chart.GetSelection().GetObjects()); }
    int ObjectCount() const { return chart.GetAllObjects().GetCount(); }
    /// The script's object of that name, for a drawing object.
    void Name(const std::string& name, CDiagramObject& object) {
        // The wrapper's reference is kept in the fixture while the script knows the object by
        // name.
        wrappers.push_back(CAutoObject::GetObjectDispatch(&object));
        host.AddObject(name, wrappers.back().Get());
    }

    // Members are initialised in the order they are declared, so the line has to come after the
    // two shapes it joins. The constructor's body runs after all of them.
    CShape& first = AddShapeAt(0);
    CShape& second = AddShapeAt(2, 1);
    CLine& line = AddLine(first, second);
    CTextBlock& label = AddTextBlock(chart, {6 * kInch, 4 * kInch}, "Label");
    std::vector<ComPtr<IDispatch>> wrappers;
};

TEST_P(ChartSelectionTest, TheCountsSortTheSelectionIntoShapesLinesAndOthers) {
    SelectOnly({&first, &second, &line, &label});
    EXPECT_EQ(Evaluate("Chart.SelectedShapeCount"), "2");
    EXPECT_EQ(Evaluate("Chart.SelectedLineCount"), "1");
    EXPECT_EQ(Evaluate("Chart.SelectedObjectCount"), "4");
    // Of the four selected objects two are shapes and one is a line, which leaves the text block
    // as the other.
    EXPECT_EQ(Evaluate("Chart.SelectedOtherCount"), "1");
    EXPECT_EQ(Evaluate("Chart.Objects.Count"), "4");
    // A new collection starts empty; it does not take over the four selected objects.
    EXPECT_EQ(Evaluate("Chart.MakeCollection.Count"), "0");
}

TEST_P(ChartSelectionTest, SelectPicksByKindAndSelectShapeTypeByExactName) {
    // Starting with the line selected shows that category 0 replaces the selection and does not
    // add to it.
    SelectOnly({&line});
    Run(Pick("Chart.Select 0", "Chart.Select(0)"));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&first, &second})) << "shapes only";
    Run(Pick("Chart.Select 1", "Chart.Select(1)"));
    EXPECT_EQ(Selected(), std::vector<CDiagramObject*>{&line});
    Run(Pick("Chart.Select 9", "Chart.Select(9)"));
    EXPECT_EQ(Selected(), std::vector<CDiagramObject*>{&line}) << "an unknown category changes nothing";
    // Select_ is a second name for the same member. Category 2 takes all four objects and category
    // 3, below, none.
    Run(Pick("Chart.Select_ 2", "Chart.Select_(2)"));
    EXPECT_EQ(Selected().size(), 4u);
    Run(Pick("Chart.Select 3", "Chart.Select(3)"));
    EXPECT_TRUE(Selected().empty());

    const std::string name = first.GetName();
    ASSERT_FALSE(name.empty());
    std::string otherCase = name;
    // Swaps the case of each letter, so Process becomes pROCESS: the same word, but not an exact
    // match.
    for (char& character : otherCase)
        character = static_cast<char>(std::islower(static_cast<unsigned char>(character)) ? std::toupper(character)
                                                                                          : std::tolower(character));
    Run(IsVBScript() ? "Chart.SelectShapeType \"" + otherCase + "\"" : "Chart.SelectShapeType('" + otherCase + "')");
    EXPECT_TRUE(Selected().empty()) << "other capitals";
    Run(Pick(("Chart.SelectShapeType \"" + name + "\"").c_str(), ("Chart.SelectShapeType('" + name + "')").c_str()));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&first, &second}));
    Call("Chart.DeselectAll");
    EXPECT_TRUE(Selected().empty());
}

TEST_P(ChartSelectionTest, ArrangingNeedsShapesOrTextBlocksAndAKnownCode) {
    // A line alone cannot be arranged: the call answers 0, and the bounds copied beforehand must
    // still hold.
    SelectOnly({&line});
    const Rect lineBounds = line.GetBounds();
    EXPECT_EQ(Evaluate("Chart.Align(0)"), "0");
    EXPECT_EQ(line.GetBounds(), lineBounds);
    SelectOnly({&first, &second});
    // None of the codes 8, 4 and -1 is known to its member. The three answers of 0 are joined as
    // text, hence "000".
    EXPECT_EQ(Evaluate("Chart.Align(8)") + Evaluate("Chart.SpaceEvenly(4)") + Evaluate("Chart.MakeSameSize(-1)"),
              "000");
    EXPECT_EQ(Evaluate("Chart.Align(0)"), "-1");
    EXPECT_EQ(first.GetBounds().left, second.GetBounds().left) << "left edges";
    EXPECT_EQ(Evaluate("Chart.Align(3)"), "-1");
    EXPECT_EQ(first.GetBounds().top, second.GetBounds().top) << "top edges";
    EXPECT_EQ(Evaluate("Chart.SpaceEvenly(0)"), "-1");

    // Walks the chart anew at each call, since the order changes between the checks. The walk goes
    // from back to front, so the frontmost object comes last.
    const auto order = [this] { return ListOf(CObjectIterator{chart, [](const CDiagramObject&) { return true; }}); };
    SelectOnly({&first});
    Call("Chart.ToFront");
    EXPECT_EQ(order().back(), &first);
    Call("Chart.ToBack");
    EXPECT_EQ(order().front(), &first);
}

TEST_P(ChartSelectionTest, ClearDeletesTheSelectionAndDuplicateCopiesIt) {
    SelectOnly({&second});
    // The copy makes 5 objects and becomes the selection itself, so the Clear that follows removes
    // the copy and leaves the original 4.
    EXPECT_EQ(Evaluate("Chart.Duplicate"), "-1");
    EXPECT_EQ(ObjectCount(), 5);
    EXPECT_EQ(Evaluate("Chart.Clear"), "-1");
    EXPECT_EQ(ObjectCount(), 4) << "the duplicate was the selection";
    Call("Chart.DeselectAll");
    EXPECT_EQ(Evaluate("Chart.Clear_"), "-1") << "true also with nothing to delete";
    EXPECT_EQ(ObjectCount(), 4);
}

TEST_P(ChartSelectionTest, CopyAndPasteGoThroughTheClipboardToThePlaceGiven) {
    SelectOnly({&first});
    EXPECT_EQ(Evaluate("Chart.Copy"), "-1");
    // Depends on the Copy just before it, which put the data for format 0 on the clipboard.
    EXPECT_EQ(Evaluate("Chart.ClipboardFormatAvailable(0)"), "-1");
    EXPECT_EQ(Evaluate("Chart.ClipboardFormatAvailable(9)"), "0");
    Run("Chart.DrawSpacingX = 2");
    // The arguments place the top left corner of the pasted object. The draw position moves on
    // from its own place, not from that of the paste: 1 plus the spacing of 2 gives 3, where 2
    // plus 2 would give 4.
    EXPECT_EQ(Evaluate("Chart.Paste(2, 3)"), "-1");
    ASSERT_EQ(ObjectCount(), 5);
    // Asserted before front is used, which is undefined on an empty vector.
    ASSERT_EQ(Selected().size(), 1u);
    EXPECT_EQ(Selected().front()->GetBounds().TopLeft(), (Point{2 * kInch, 3 * kInch}));
    EXPECT_EQ(Evaluate("Chart.DrawPositionX"), "3") << "the draw position moved on";
    EXPECT_EQ(Evaluate("Chart.Paste(2, 3000)"), "0") << "off the drawing";
    EXPECT_EQ(ObjectCount(), 5);
}

TEST_P(ChartSelectionTest, ReplaceTextCountsItsReplacementsInEveryChart) {
    // A second chart with one more match: the two shapes and this one make the 3 replacements
    // expected below, though the script calls only the first chart.
    CChart& other = document.AddChart("Other");
    AddShape(other, {0, 0, kInch, kInch}, "Box three");
    EXPECT_EQ(Evaluate("Chart.ReplaceText(\"\", \"Crate\")"), "0");
    // The third argument asks for matching case, and box does not match Box. Nothing may be
    // replaced here, or the next call could not count 3.
    EXPECT_EQ(Evaluate("Chart.ReplaceText(\"box\", \"Crate\", True)"), "0") << "case matters when asked";
    EXPECT_EQ(Evaluate("Chart.ReplaceText(\"Box\", \"Crate\")"), "3");
    EXPECT_EQ(first.GetTextArea(0)->GetText(PlainTextOption::ParagraphsAsSpaces), "Crate one");
}

TEST_P(ChartSelectionTest, SetDefaultsTakesTheLookOfAShapeAndGroupTakesACollection) {
    CAttributeSet red;
    red.SetAttribute(Attribute::FillColor, RGB(200, 0, 0));
    {
        // The model is changed directly here, so the edit needs a transaction of its own, ended
        // before the script touches the shape.
        CObjectTransaction edit{chart, kNoUndoLabel};
        ASSERT_TRUE(edit.Begin());
        // The shape is taken off the chart's defaults first, so that the red is its own look and
        // not theirs.
        first.SetUseDefaultAttributes(false);
        first.SetAttributes(red);
        edit.End();
    }
    Name("One", first);
    Run(Pick("Chart.SetDefaults One", "Chart.SetDefaults(One)"));
    // RGB yields an unsigned value and attributes are compared as signed 32-bit numbers, hence the
    // cast.
    EXPECT_EQ(chart.GetDefaultAttributes(DefaultAttributes::Shape).GetAttribute(Attribute::FillColor),
              static_cast<std::int32_t>(RGB(200, 0, 0)));
    Run(Pick("Chart.SetDefaults Chart", "Chart.SetDefaults(Chart)"));

    // The text's place in its frame goes with the font: bottom right here.
    Run("One.TextAlignment = 8");
    // Asserted, so that a wrong default below can only come from SetDefaults and not from an
    // alignment that was never set.
    ASSERT_EQ(Evaluate("One.TextAlignment"), "8");
    Run(Pick("Chart.SetDefaults One", "Chart.SetDefaults(One)"));
    const CFontStyle& font = chart.GetDefaultFontStyle(DefaultFont::Shape);
    EXPECT_EQ(font.horizontalAlign, StyleAlign::End);
    EXPECT_EQ(font.verticalAlign, StyleAlign::End);

    Run(Pick("Set pair = Chart.MakeCollection", "pair = Chart.MakeCollection"));
    Name("Two", second);
    Run(Pick("pair.Add One", "pair.Add(One)"));
    Run(Pick("pair.Add Two", "pair.Add(Two)"));
    // The group is made of the objects in the collection; this test sets no selection at all.
    // Passing the chart's wrapper instead of a collection, below, gives an invalid object.
    EXPECT_EQ(Evaluate("Chart.Group(pair).Valid"), "-1");
    EXPECT_NE(first.GetGroup(), nullptr);
    EXPECT_EQ(Evaluate("Chart.Group(Chart).Valid"), "0");
}

TEST_P(ChartSelectionTest, GroupAndLinkMovesTheSelectionToAPageThatTheNewShapeLinksToAndAccumulates) {
    EXPECT_EQ(Evaluate("Chart.GroupAndLink.Valid"), "0") << "nothing selected";
    // The refused call must not leave an empty page behind.
    ASSERT_EQ(document.GetChartCount(), 1);

    SelectOnly({&first, &second, &line});
    // Goes to the host directly because the object itself is needed, not its text. The variant
    // also holds the reference while the shape behind it is looked up.
    const std::optional<Variant> made = host.Evaluate("Chart.GroupAndLink");
    ASSERT_TRUE(made && made->vt == VT_DISPATCH);
    CShape* shape = dynamic_cast<CShape*>(AutoObjectFromDispatch(made->pdispVal));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(document.GetChartCount(), 2);
    // Of the four objects three have moved to the new page and one shape was added in their place:
    // 4 - 3 + 1 = 2.
    EXPECT_EQ(ObjectCount(), 2) << "the label and the new shape";
    EXPECT_EQ(shape->GetChart(), &chart);
    EXPECT_EQ(document.GetChart(1).GetAllObjects().GetCount(), 3);
    const CLink* link = shape->GetLinks()->GetFirst();
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->GetAccumulateData()) << "the totals of the linked page are gathered unless the script says no";

    SelectOnly({&label});
    // Sets the second argument and leaves the first to its default. VBScript can leave the place
    // empty; JScript has no syntax for that and passes null.
    const std::optional<Variant> other =
        host.Evaluate(Pick("Chart.GroupAndLink(, False)", "Chart.GroupAndLink(null, false)"));
    ASSERT_TRUE(other && other->vt == VT_DISPATCH);
    const CShape* labelLink = dynamic_cast<CShape*>(AutoObjectFromDispatch(other->pdispVal));
    ASSERT_NE(labelLink, nullptr);
    EXPECT_FALSE(labelLink->GetLinks()->GetFirst()->GetAccumulateData());
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartSelectionTest);

}  // namespace
}  // namespace ledgrove
