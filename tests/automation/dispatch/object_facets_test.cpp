// The facets of a drawing object: made anew on every read, each for one kind, and reached by name through AsType.
#include <gtest/gtest.h>

#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

// Sets up one object of each of three kinds, with a second shape to hold the line's other end, all
// known to scripts by name. The tests ask the same questions of matching and non-matching facets,
// and change the drawing directly to see how a facet already handed out responds.
class ObjectFacetsTest : public ObjectScriptTest {
protected:
    ObjectFacetsTest() {
        Name("A", a);
        Name("B", b);
        Name("Wire", line);
        Name("Label", text);
    }

    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(3);
    // Members are initialised in the order of declaration, so the line has to follow the two
    // shapes it joins.
    CLine& line = AddLine(a, b);
    CTextBlock& text = AddTextBlock(chart, {100, 6000}, "Yes");
};

TEST_P(ObjectFacetsTest, AsTypeAnswersTheFacetOfTheObjectsKindAndTypeTestsIgnoreCase) {
    EXPECT_EQ(Evaluate(Pick("A.IsA(\"sHAPE\")", "A.IsA('sHAPE')")), "-1");
    EXPECT_EQ(Evaluate(Pick("Wire.IsA(\"object\")", "Wire.IsA('object')")), "-1");
    EXPECT_EQ(Evaluate(Pick("A.IsA(\"Line\")", "A.IsA('Line')")), "0");
    EXPECT_EQ(Evaluate("A.TypeName & Wire.TypeName & Label.TypeName", "A.TypeName + Wire.TypeName + Label.TypeName"),
              "ShapeLineTextBlock");
    EXPECT_EQ(Evaluate(Pick("Wire.AsType(\"line\").Source.UniqueID", "Wire.AsType('line').Source.UniqueID")),
              std::to_string(a.GetId()));
    // Asking for a facet of the wrong kind still yields an object, and its Valid property tells
    // that it does not apply.
    EXPECT_EQ(Evaluate(Pick("A.AsType(\"Line\").Valid", "A.AsType('Line').Valid")), "0");
    EXPECT_EQ(Evaluate(Pick("A.AsType(\"Object\").UniqueID", "A.AsType('Object').UniqueID")),
              std::to_string(a.GetId()));
    EXPECT_EQ(Evaluate(Pick("A.AsType(\"Shape\").Parent.UniqueID", "A.AsType('Shape').Parent.UniqueID")),
              std::to_string(a.GetId()));
    // Two reads of the same facet give two different objects, so scripts cannot compare facets by
    // identity.
    EXPECT_EQ(Evaluate(Pick("A.Shape Is A.Shape", "A.Shape == A.Shape")), "0");
    DeleteObject(a);
    // The wrapper outlives the object: its type becomes Invalid, it is no longer even an Object,
    // and its facets can still be read, with empty answers.
    EXPECT_EQ(Evaluate("A.TypeName"), "Invalid");
    EXPECT_EQ(Evaluate(Pick("A.IsA(\"Object\")", "A.IsA('Object')")), "0");
    EXPECT_EQ(Evaluate("A.Shape.ShapeName"), "");
}

TEST_P(ObjectFacetsTest, AGroupFacetListsItsMembersAndUngroupsOnce) {
    CGroup& group = AddGroup(chart, SetOf({&a, &b}));
    Name("G", group);
    // The facet is kept in a variable so that the same one is asked before and after ungrouping;
    // reading it from G again would make a new one.
    Run(Pick("Set F = G.AsType(\"Group\")", "var F = G.AsType('Group')"));
    EXPECT_EQ(Evaluate("F.Objects.Count"), "2");
    EXPECT_EQ(Evaluate("F.Objects.Item(1).UniqueID"), std::to_string(a.GetId()));
    EXPECT_EQ(Evaluate("F.Parent.UniqueID"), std::to_string(group.GetId()));
    // The empty string in front makes JavaScript join text; without it, true + false would be
    // added up to 1.
    EXPECT_EQ(Evaluate("F.Valid & F.Deleted", "'' + F.Valid + F.Deleted"), Pick("TrueFalse", "truefalse"));
    Run("F.UnGroup()", "F.UnGroup()");
    EXPECT_EQ(a.GetGroup(), nullptr);
    // Valid stays true once the group is gone, so it is Deleted that tells a script the group no
    // longer exists.
    EXPECT_EQ(Evaluate("F.Valid & F.Deleted", "'' + F.Valid + F.Deleted"), Pick("TrueTrue", "truetrue"));
    EXPECT_EQ(Evaluate(Pick("F.Objects Is Nothing", "F.Objects == null")), "-1");
    EXPECT_EQ(Evaluate("G.Deleted"), "-1");
    ASSERT_TRUE(Undo());
    EXPECT_NE(a.GetGroup(), nullptr);
}

TEST_P(ObjectFacetsTest, TextBlockAndOleFacetsAnswerForTheirKindOnly) {
    ASSERT_TRUE(AddLine(a, b).AttachText(text, -3));
    EXPECT_EQ(Evaluate("Label.TextBlock.AttachedToLine"), "-1");
    // Taken after attaching, so the comparison below shows that letting go of the line leaves the
    // block where the line had put it.
    const CPosition2D place = text.GetPosition();
    Run("Label.TextBlock.UnattachFromLine()", "Label.TextBlock.UnattachFromLine()");
    EXPECT_EQ(Evaluate("Label.TextBlock.AttachedToLine"), "0");
    EXPECT_EQ(text.GetPosition(), place);
    EXPECT_EQ(Evaluate("A.TextBlock.AttachedToLine"), "0");
    EXPECT_EQ(Evaluate("A.OLE.ObjectType"), "");
    Run("A.OLE.DoVerb(0)", "A.OLE.DoVerb(0)");
    // On a facet of the wrong kind, reading ObjectType and calling DoVerb pass quietly, but
    // assigning ObjectType raises a script error.
    EXPECT_TRUE(Fails("A.OLE.ObjectType = \"x\""));
}

LEDGROVE_OBJECT_ENGINES(ObjectFacetsTest);

}  // namespace
}  // namespace ledgrove
