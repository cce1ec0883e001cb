// The drawing object's wrapper: one per object on a chart, its defaults once the object is gone, its identity and
// the position rows that move and size the object as one undo step each.
#include <gtest/gtest.h>

#include "object_fixture.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

class ObjectWrapperTest : public ObjectScriptTest {};

TEST_P(ObjectWrapperTest, AnObjectOnAChartHasOneWrapperAndAnObjectOffItAFreshEmptyOneEachTime) {
    CShape& shape = AddShapeAt(0);
    const ComPtr<IDispatch> first = CAutoObject::GetObjectDispatch(&shape);
    const ComPtr<IDispatch> second = CAutoObject::GetObjectDispatch(&shape);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(CAutoObject::Find(shape), CDispatchTarget::FromDispatch<CAutoObject>(first.Get()));

    const auto loose = MakeRef<CShape>();
    const ComPtr<IDispatch> a = CAutoObject::GetObjectDispatch(loose.Get());
    const ComPtr<IDispatch> b = CAutoObject::GetObjectDispatch(loose.Get());
    EXPECT_NE(a.Get(), b.Get());
    host.AddObject("Loose", a.Get());
    EXPECT_EQ(Evaluate("Loose.Valid"), "0");
    EXPECT_EQ(Evaluate("Loose.Deleted"), "-1");
    EXPECT_EQ(Evaluate("Loose.Left"), "-1");
    EXPECT_EQ(CAutoObject::GetObjectDispatch(nullptr).Get(), nullptr);
}

TEST_P(ObjectWrapperTest, AWrapperHeldAcrossItsObjectsDeletionAnswersDefaultsAndChangesNothing) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    EXPECT_EQ(Evaluate("Box.Deleted"), "0");
    EXPECT_EQ(Evaluate("Box.Valid"), "-1");
    DeleteObject(shape);
    struct Case {
        const char* expression;
        const char* expected;
    };
    for (const Case& c :
         {Case{"Box.Deleted", "-1"}, Case{"Box.Valid", "-1"}, Case{"Box.Left", "-1"}, Case{"Box.Width", "-1"},
          Case{"Box.CenterY", "-1"}, Case{"Box.Type", "-1"}, Case{"Box.UniqueID", "-1"}, Case{"Box.StretchType", "0"}})
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
    Run("Box.Left = 3");
    Run("Box.Width = 2");
    Run("Box.ExternalID = 7");
    EXPECT_EQ(Evaluate("Box.Left"), "-1");

    // Undo brings the object back; it is the same object, but the old wrapper does not stand for it again.
    ASSERT_TRUE(Undo());
    CDiagramObject* back = ObjectsOf(chart, ObjectType::Shape).front();
    EXPECT_EQ(Evaluate("Box.Deleted"), "-1");
    EXPECT_EQ(CAutoObject::Find(*back), nullptr);
    Name("Again", *back);
    EXPECT_EQ(Evaluate("Again.Deleted"), "0");
}

TEST_P(ObjectWrapperTest, ReadOnlyPropertiesRefuseASetAndTheDefaultValueIsTheUniqueId) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    EXPECT_TRUE(Fails("Box.UniqueID = 5"));
    EXPECT_TRUE(Fails("Box.Type = 1"));
    EXPECT_EQ(Evaluate("Box.UniqueID"), std::to_string(shape.GetId()));
    EXPECT_EQ(Evaluate(Pick("Box + 0", "Box + 0")), std::to_string(shape.GetId()));
    Run("Box.ExternalID = 4242");
    EXPECT_EQ(shape.GetExternalId(), 4242u);
    EXPECT_EQ(Evaluate("Box.ExternalID"), "4242");
}

TEST_P(ObjectWrapperTest, TypeNumbersFollowTheKind) {
    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(2);
    CLine& line = AddLine(a, b);
    CTextBlock& text = AddTextBlock(chart, {100, 4000}, "Note");
    CGroup& group = AddGroup(chart, SetOf({&a, &b}));
    Name("A", a);
    Name("L", line);
    Name("T", text);
    Name("G", group);
    EXPECT_EQ(Evaluate("A.Type"), "0");
    EXPECT_EQ(Evaluate("L.Type"), "1");
    EXPECT_EQ(Evaluate("T.Type"), "2");
    EXPECT_EQ(Evaluate("G.Type"), "7");
}

TEST_P(ObjectWrapperTest, EdgesMoveTheObjectAndKeepItsSize) {
    CShape& shape = AddShapeAt(0);
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    EXPECT_EQ(Evaluate("Box.Left"), "1");
    EXPECT_EQ(Evaluate("Box.Right"), "4");
    EXPECT_EQ(Evaluate("Box.Bottom"), "3");
    EXPECT_EQ(Evaluate("Box.CenterX"), "2.5");
    Run("Box.Left = 2");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 1, 3, 2));
    Run("Box.Right = 5");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 1, 3, 2));
    Run("Box.Right = 6");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 1, 3, 2));
    Run("Box.Top = 0.5");
    Run("Box.Bottom = 4");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 2, 3, 2));
    Run("Box.CenterX = 2");
    Run("Box.CenterY = 2");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 3, 2));
    // Beyond the drawing: ignored.
    Run("Box.Left = 1000000");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 3, 2));

    // Each change was one step.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 2, 3, 2));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 2, 3, 2));
}

TEST_P(ObjectWrapperTest, WidthAndHeightGrowAboutTheCentreUnlessStretchedAndShapesKeepTheirLimits) {
    CShape& shape = AddShapeAt(0);
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    Run("Box.Width = 4");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 4, 2));
    Run("Box.StretchType = 1");
    EXPECT_EQ(Evaluate("Box.StretchType"), "1");
    Run("Box.Height = 3");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 4, 3));
    Run("Box.StretchType = 0");
    Run("Box.Width = 0.01");
    EXPECT_EQ(shape.GetNormalizedPosition().width, 1440 / 16);
    Run("Box.Height = 500");
    EXPECT_EQ(shape.GetNormalizedPosition().height, 100 * 1440);

    // The same size again is no step at all.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition().height, 3 * 1440);
    const std::string before = document.GetUndoManager().GetUndoText();
    Run("Box.Height = 3");
    EXPECT_EQ(document.GetUndoManager().GetUndoText(), before);
    EXPECT_TRUE(Redo()) << "nothing new was recorded, so the undone step can be redone";

    // A line is not limited.
    CShape& other = AddShapeAt(3);
    CLine& line = AddLine(shape, other);
    Name("Wire", line);
    EXPECT_EQ(Evaluate("Wire.Type"), "1");
}

LEDGROVE_OBJECT_ENGINES(ObjectWrapperTest);

}  // namespace
}  // namespace ledgrove
