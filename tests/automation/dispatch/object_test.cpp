// The drawing object's wrapper: one per object on a chart, its defaults once the object is gone, its identity and
// the position rows that move and size the object as one undo step each.
#include <gtest/gtest.h>

#include "automation/dispatch/chart.h"
#include "core/lines/line.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/transactions.h"
#include "object_fixture.h"
#include "platform/graphics/attributes/attribute_set.h"

namespace ledgrove {
namespace {

using test::ObjectScriptTest;

class ObjectWrapperTest : public ObjectScriptTest {};

TEST_P(ObjectWrapperTest, AnObjectOnAChartHasOneWrapperAndAnObjectOffItAFreshEmptyOneEachTime) {
    CShape& shape = AddShapeAt(0);
    const ComPtr<IDispatch> first = CAutoObject::GetObjectDispatch(&shape);
    const ComPtr<IDispatch> second = CAutoObject::GetObjectDispatch(&shape);
    // Wrappers are compared by their interface pointers. Both are held here, so equal pointers do
    // mean one living wrapper.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(CAutoObject::Find(shape), CDispatchTarget::FromDispatch<CAutoObject>(first.Get()));

    const auto loose = MakeRef<CShape>();
    const ComPtr<IDispatch> a = CAutoObject::GetObjectDispatch(loose.Get());
    // The first wrapper is still held while the second is made. Had it been released, the second
    // could have received the same address and the comparison would prove nothing.
    const ComPtr<IDispatch> b = CAutoObject::GetObjectDispatch(loose.Get());
    EXPECT_NE(a.Get(), b.Get());
    host.AddObject("Loose", a.Get());
    // A wrapper that never had an object on a chart answers Valid with 0. One whose object was
    // deleted later keeps answering -1, as the next test shows.
    EXPECT_EQ(Evaluate("Loose.Valid"), "0");
    EXPECT_EQ(Evaluate("Loose.Deleted"), "-1");
    EXPECT_EQ(Evaluate("Loose.Left"), "-1");
    // No object at all gives a null pointer, not an empty wrapper.
    EXPECT_EQ(CAutoObject::GetObjectDispatch(nullptr).Get(), nullptr);
}

TEST_P(ObjectWrapperTest, AWrapperHeldAcrossItsObjectsDeletionAnswersDefaultsAndChangesNothing) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    EXPECT_EQ(Evaluate("Box.Deleted"), "0");
    EXPECT_EQ(Evaluate("Box.Valid"), "-1");
    // Deletes through the model and not through the wrapper, so the wrapper has to learn of it
    // from the object.
    DeleteObject(shape);
    struct Case {
        const char* expression;
        const char* expected;
    };
    // Valid stays -1 after the deletion, so a script has to ask Deleted to learn that the object
    // is gone. StretchType is the one default here that is neither a flag nor -1.
    for (const Case& c :
         {Case{"Box.Deleted", "-1"}, Case{"Box.Valid", "-1"}, Case{"Box.Left", "-1"}, Case{"Box.Width", "-1"},
          Case{"Box.CenterY", "-1"}, Case{"Box.Type", "-1"}, Case{"Box.UniqueID", "-1"}, Case{"Box.StretchType", "0"}})
        EXPECT_EQ(Evaluate(c.expression), c.expected) << c.expression;
    // Sets on a wrapper without an object run without a script error and are dropped.
    Run("Box.Left = 3");
    Run("Box.Width = 2");
    Run("Box.ExternalID = 7");
    EXPECT_EQ(Evaluate("Box.Left"), "-1");

    // Undo brings the object back; it is the same object, but the old wrapper does not stand for it again.
    ASSERT_TRUE(Undo());
    // The object is fetched from the chart again instead of through the reference from before the
    // deletion.
    CDiagramObject* back = ObjectsOf(chart, ObjectType::Shape).front();
    EXPECT_EQ(Evaluate("Box.Deleted"), "-1");
    // Find only looks up a wrapper and makes none, so it answers null until Name asks for a new
    // one below.
    EXPECT_EQ(CAutoObject::Find(*back), nullptr);
    Name("Again", *back);
    EXPECT_EQ(Evaluate("Again.Deleted"), "0");
}

TEST_P(ObjectWrapperTest, ReadOnlyPropertiesRefuseASetAndTheDefaultValueIsTheUniqueId) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    // A read-only property raises a script error, unlike a set on a wrapper whose object is gone,
    // which passes silently.
    EXPECT_TRUE(Fails("Box.UniqueID = 5"));
    EXPECT_TRUE(Fails("Box.Type = 1"));
    EXPECT_EQ(Evaluate("Box.UniqueID"), std::to_string(shape.GetId()));
    // Adding 0 makes the engine ask the object for its default value; the bare name would give the
    // object itself.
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
    // Scripts compare these numbers as literals, for example o.Type = 0 to pick out the shapes, so
    // a changed value would break them without an error.
    EXPECT_EQ(Evaluate("A.Type"), "0");
    EXPECT_EQ(Evaluate("L.Type"), "1");
    EXPECT_EQ(Evaluate("T.Type"), "2");
    EXPECT_EQ(Evaluate("G.Type"), "7");
}

TEST_P(ObjectWrapperTest, EdgesMoveTheObjectAndKeepItsSize) {
    CShape& shape = AddShapeAt(0);
    // Inches takes left, top, width and height. The right edge is then 1 + 3 = 4, the bottom 1 + 2
    // = 3 and the horizontal centre 1 + 3 / 2 = 2.5.
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    EXPECT_EQ(Evaluate("Box.Left"), "1");
    EXPECT_EQ(Evaluate("Box.Right"), "4");
    EXPECT_EQ(Evaluate("Box.Bottom"), "3");
    EXPECT_EQ(Evaluate("Box.CenterX"), "2.5");
    Run("Box.Left = 2");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 1, 3, 2));
    // The right edge is at 2 + 3 = 5 already, so nothing moves. Setting it to 6 below gives a left
    // edge of 6 - 3 = 3.
    Run("Box.Right = 5");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 1, 3, 2));
    Run("Box.Right = 6");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 1, 3, 2));
    Run("Box.Top = 0.5");
    Run("Box.Bottom = 4");
    // Bottom has the last word over Top: 4 - 2 puts the top edge at 2, and the earlier 0.5 is
    // gone.
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 2, 3, 2));
    Run("Box.CenterX = 2");
    Run("Box.CenterY = 2");
    // The near edges come from the centres: 2 - 3 / 2 = 0.5 across and 2 - 2 / 2 = 1 down.
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 3, 2));
    // Beyond the drawing: ignored.
    Run("Box.Left = 1000000");
    // At 1440 units to the inch this would be 1440000000, which 32 bits can still hold. The limit
    // for an edge is therefore tighter than the range of the type.
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 3, 2));

    // Each change was one step.
    ASSERT_TRUE(Undo());
    // The ignored set left no step, so the first undo takes back CenterY, from 1 to 2, and the
    // second takes back CenterX, from 0.5 to 3.
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 2, 3, 2));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(3, 2, 3, 2));
}

TEST_P(ObjectWrapperTest, TheFarEdgesOfAFrameAtTheCoordinateLimitReadAsTheLimit) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    // A frame that a damaged file can hold: its far edges lie beyond what a coordinate holds.
    PlaceObject(shape, CPosition2D{INT32_MAX - 100, INT32_MAX - 10, 1440, 720});
    // The true sums pass the limit by different amounts, 1440 - 100 for the right edge and 720 -
    // 10 for the bottom. They can only be equal when both are held at the limit.
    EXPECT_EQ(Evaluate(Pick("Box.Right = Box.Bottom", "Box.Right == Box.Bottom")), "-1");
    // A sum that wrapped round would be negative and so fall below the near edge.
    EXPECT_EQ(Evaluate("Box.Right > Box.Left"), "-1");
    EXPECT_EQ(Evaluate("Box.Bottom > Box.Top"), "-1");
}

TEST_P(ObjectWrapperTest, AnEdgeWorkedOutBeyondTheDrawingsCoordinatesIsRefusedAndOneWithinTakesTheObjectThere) {
    // Frames that a damaged file or the other model can leave: far out, or as wide and high as a coordinate holds.
    const CPosition2D far{INT32_MAX - 100, INT32_MAX - 100, 1440, 720};
    // Half of this width is 1073741823 units, so centring the frame near 0 puts its left edge more
    // than a thousand million units to the left.
    const CPosition2D huge{0, 0, INT32_MAX, INT32_MAX};
    const CPosition2D farLeft{INT32_MIN + 100, 0, 1440, 720};
    // Stands for the case's own frame in the table below. No expected frame has a width of -1, so
    // the mark cannot be mistaken for a result.
    const CPosition2D unchanged{-1, -1, -1, -1};
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    struct Case {
        CPosition2D frame;
        const char* statement;
        CPosition2D expected;
    };
    // A set is judged by the edge it works out, not by where the frame was: far is brought back by
    // CenterX = 2, yet refused for Width = 2, because growing about its centre leaves the left
    // edge at INT32_MAX - 820.
    for (const Case& c : {
             // Traces: far with CenterX = 2 gives 2880 - 720 = 2160. For huge, CenterX = 1 gives a
             // left edge of -1073740383, which is taken, and CenterX = -1 gives -1073743263, which
             // is refused. Both fit in 32 bits, so fitting the type is not enough. For farLeft,
             // Width = 100 would push the left edge below INT32_MIN, while Right = 1 gives 1440 -
             // 1440 = 0.
             Case{far, "Box.CenterX = 2", {2 * 1440 - 720, far.y, 1440, 720}},
             Case{far, "Box.CenterY = 2", {far.x, 2 * 1440 - 360, 1440, 720}},
             Case{huge, "Box.CenterX = 1", {1440 - INT32_MAX / 2, 0, INT32_MAX, INT32_MAX}},
             Case{huge, "Box.CenterX = -1", unchanged},
             Case{huge, "Box.CenterY = -1", unchanged},
             Case{huge, "Box.Right = 1", unchanged},
             Case{huge, "Box.Bottom = 1", unchanged},
             Case{huge, "Box.Left = 1", {1440, 0, INT32_MAX, INT32_MAX}},
             Case{farLeft, "Box.Width = 100", unchanged},
             Case{farLeft, "Box.Right = 1", {0, 0, 1440, 720}},
             Case{far, "Box.Width = 2", unchanged},
             Case{huge, "Box.Height = 1", {0, (INT32_MAX - 1440) / 2, INT32_MAX, 1440}},
         }) {
        // Every case starts from its own frame, so a refused or accepted set does not carry over
        // into the next one.
        PlaceObject(shape, c.frame);
        Run(c.statement);
        // A refused set must leave the whole frame as it was placed, the other axis included.
        const CPosition2D expected = c.expected.width == -1 ? c.frame : c.expected;
        EXPECT_EQ(shape.GetNormalizedPosition(), expected) << c.statement;
    }
}

TEST_P(ObjectWrapperTest, WidthAndHeightGrowAboutTheCentreUnlessStretchedAndShapesKeepTheirLimits) {
    CShape& shape = AddShapeAt(0);
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    // The centre stays at 1 + 3 / 2 = 2.5, so a width of 4 moves the left edge to 2.5 - 2 = 0.5.
    Run("Box.Width = 4");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 4, 2));
    // With StretchType 1 the near edge stays and the far one moves: the height grows from 2 to 3
    // while the top remains at 1.
    Run("Box.StretchType = 1");
    EXPECT_EQ(Evaluate("Box.StretchType"), "1");
    Run("Box.Height = 3");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(0.5, 1, 4, 3));
    Run("Box.StretchType = 0");
    // The size is raised to a sixteenth of an inch, 1440 / 16 = 90 units, instead of being
    // refused. The height of 500 below is likewise cut to 100 inches.
    Run("Box.Width = 0.01");
    EXPECT_EQ(shape.GetNormalizedPosition().width, 1440 / 16);
    Run("Box.Height = 500");
    EXPECT_EQ(shape.GetNormalizedPosition().height, 100 * 1440);

    // The same size again is no step at all.
    ASSERT_TRUE(Undo());
    // The undo takes back the cut height alone and returns to the 3 inches set before it.
    EXPECT_EQ(shape.GetNormalizedPosition().height, 3 * 1440);
    // The text of the next undo serves as the witness: a new step would change it, and would also
    // drop the step waiting to be redone.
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

TEST_P(ObjectWrapperTest, RotationReadsInQuarterTurnsAndAngleInDegreesWithTheOppositeSign) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    // Turns the shape through the model, in tenths of a degree, so that reading is tested apart
    // from the script's own sets.
    const auto turnedBy = [&](int tenths) {
        CPosition2D frame = shape.GetPosition();
        frame.angle = tenths;
        PlaceObject(shape, frame);
    };
    struct Case {
        int tenths;
        const char* rotation;
        const char* angle;
    };
    // The angle is rounded to whole degrees before the quarter turn is chosen: 444 tenths read as
    // 44 and still count as turn 0, while 445 round to 45 and count as turn 1. The sign is
    // reversed and kept within half a turn, so 3500 reads as 360 - 350 = 10 and 1800 as 180, not
    // -180.
    for (const Case& c : {Case{0, "0", "0"}, Case{3500, "0", "10"}, Case{444, "0", "-44"}, Case{445, "1", "-45"},
                          Case{900, "1", "-90"}, Case{1800, "2", "180"}, Case{2700, "3", "90"}}) {
        turnedBy(c.tenths);
        EXPECT_EQ(Evaluate("Box.Rotation"), c.rotation) << c.tenths;
        EXPECT_EQ(Evaluate("Box.Angle"), c.angle) << c.tenths;
    }
    Run("Box.Rotation = 2");
    EXPECT_EQ(shape.GetPosition().angle, 1800);
    // Only 0 to 3 are quarter turns. A 7 is not wrapped round to 3, which would be 2700 tenths,
    // but sets the angle to 0.
    Run("Box.Rotation = 7");
    EXPECT_EQ(shape.GetPosition().angle, 0);
    // Angle is set in radians although it reads in degrees: half of pi becomes 900 tenths, which
    // the table above reads back as -90.
    Run(Pick("Box.Angle = 3.14159265358979 / 2", "Box.Angle = Math.PI / 2"));
    EXPECT_EQ(shape.GetPosition().angle, 900);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetPosition().angle, 0) << "each turn is a step";
    // Shear accepts a set without an error, changes nothing and reads 0.
    Run("Box.Shear = 1");
    EXPECT_EQ(Evaluate("Box.Shear"), "0");
}

TEST_P(ObjectWrapperTest, AFlipMirrorsAShapeEachTimeAndReadsFalse) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    const CPosition2D before = shape.GetPosition();
    Run("Box.FlippedVertical = True", "Box.FlippedVertical = true");
    // The property holds no state to read back. Setting it is a command, which is why the False
    // below flips the shape just as True did.
    EXPECT_EQ(Evaluate("Box.FlippedVertical"), "0");
    // The position carries the mirroring as well as the frame, so comparing positions is enough to
    // tell a flipped shape from an unflipped one.
    EXPECT_NE(shape.GetPosition(), before);
    Run("Box.FlippedVertical = False", "Box.FlippedVertical = false");
    EXPECT_EQ(shape.GetPosition(), before) << "two flips restore the shape";
    Run("Box.FlippedHorizontal = True", "Box.FlippedHorizontal = true");
    EXPECT_NE(shape.GetPosition(), before);
    // The two vertical flips are steps of their own and stay; only the horizontal flip is taken
    // back, which already gives the first position.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetPosition(), before);

    // A text block is no shape: nothing happens.
    CTextBlock& text = AddTextBlock(chart, {100, 4000}, "Note");
    Name("Label", text);
    const CPosition2D placed = text.GetPosition();
    Run("Label.FlippedHorizontal = True", "Label.FlippedHorizontal = true");
    EXPECT_EQ(text.GetPosition(), placed);
}

TEST_P(ObjectWrapperTest, AFlipUndoneGivesTheShapeBackToTheUnitWithItsNominalSizeAndRedoneAsItWasFlipped) {
    CShape& shape = AddShapeAt(0);
    Name("Box", shape);
    // Turned and odd-sized frames, whose centres are rounded: flipping again could end a unit off.
    for (const std::int32_t angle : {0, 300, 450, 1234, 2999}) {
        for (const char* flip : {"FlippedHorizontal", "FlippedVertical"}) {
            // Width and height are odd, so the centre lies half a unit off the grid: 1001 / 2 =
            // 500.5 and 723 / 2 = 361.5.
            CPosition2D frame{1441, 1443, 1001, 723, angle};
            PlaceObject(shape, frame);
            const CPosition2D before = shape.GetPosition();
            // The nominal size is held beside the frame and has to be restored with it, so it is
            // compared separately.
            const Size nominal = shape.GetNominalSize();
            Run(std::string{"Box."} + flip + " = " + Pick("True", "true"));
            // Kept for the redo, which must give exactly the flipped frame and not a newly
            // calculated one.
            const CPosition2D flipped = shape.GetPosition();
            const Size flippedNominal = shape.GetNominalSize();
            ASSERT_TRUE(Undo());
            EXPECT_EQ(shape.GetPosition(), before) << flip << " at " << angle;
            EXPECT_TRUE(shape.GetNominalSize() == nominal) << flip << " at " << angle;
            ASSERT_TRUE(Redo());
            EXPECT_EQ(shape.GetPosition(), flipped) << flip << " at " << angle;
            EXPECT_TRUE(shape.GetNominalSize() == flippedNominal) << flip << " at " << angle;
        }
    }
}

TEST_P(ObjectWrapperTest, ChangesThatAreNoUndoStepStillAskForTheDocumentToBeSaved) {
    Name("Box", AddShapeAt(0));
    const auto sheet = MakeRef<CSnapSheet>();
    // The sheet is added and placed inside one transaction, which carries no undo label. The
    // position is set before End so that it belongs to the same change.
    CChartTransaction adding{chart, kNoUndoLabel};
    ASSERT_TRUE(adding.Begin());
    chart.AddObject(*sheet);
    sheet->SetPosition(Inches(3, 3, 2, 1), PositionChange::Placement);
    adding.End();
    Name("Sheet", *sheet);
    CLine& line = AddLine(AddShapeAt(6), AddShapeAt(8));
    CTextBlock& label = AddTextBlock(chart, {9000, 3000}, "Label");
    // Without this attachment UnattachFromLine would have nothing to detach and the label's case
    // would change nothing.
    ASSERT_TRUE(line.AttachText(label, kTextAtSource));
    Name("Label", label);
    struct Case {
        const char* vbscript;
        const char* jscript;
    };
    // Most cases turn a value into its opposite, with Not or 1 - x, so each is a real change
    // whatever value it starts from.
    for (const Case& change : {
             Case{"Box.ExternalID = 9", "Box.ExternalID = 9"},
             Case{"Box.StretchType = 1 - Box.StretchType", "Box.StretchType = 1 - Box.StretchType"},
             Case{"Box.Shape.ShapeName = \"Receive\"", "Box.Shape.ShapeName = 'Receive'"},
             Case{"Box.Shape.AllowNumber = Not Box.Shape.AllowNumber",
                  "Box.Shape.AllowNumber = !Box.Shape.AllowNumber"},
             Case{"Box.Shape.AvoidMe = Not Box.Shape.AvoidMe", "Box.Shape.AvoidMe = !Box.Shape.AvoidMe"},
             Case{"Box.Shape.RotateTextWithShape = Not Box.Shape.RotateTextWithShape",
                  "Box.Shape.RotateTextWithShape = !Box.Shape.RotateTextWithShape"},
             Case{"Sheet.LockedToPage = Not Sheet.LockedToPage", "Sheet.LockedToPage = !Sheet.LockedToPage"},
             Case{"Sheet.AllowStyling = Not Sheet.AllowStyling", "Sheet.AllowStyling = !Sheet.AllowStyling"},
             Case{"Label.TextBlock.UnattachFromLine", "Label.TextBlock.UnattachFromLine()"},
             Case{"Box.Chart.NumberFont.Bold = Not Box.Chart.NumberFont.Bold",
                  "Box.Chart.NumberFont.Bold = !Box.Chart.NumberFont.Bold"},
         }) {
        // Cleared before each statement; otherwise the first change would keep the flag up and
        // hide a later one that forgot to raise it.
        document.SetModifiedFlag(false);
        Run(change.vbscript, change.jscript);
        EXPECT_TRUE(document.IsModified()) << change.vbscript;
    }
    // The same value again is no change.
    document.SetModifiedFlag(false);
    // ExternalID is still 9 and the name still Receive from the loop above, so both sets find the
    // value in place.
    Run("Box.ExternalID = 9");
    Run(Pick("Box.Shape.ShapeName = \"Receive\"", "Box.Shape.ShapeName = 'Receive'"));
    EXPECT_FALSE(document.IsModified());
}

TEST_P(ObjectWrapperTest, SetPositionMovesInOneStepAndKeepsWhatIsNotGiven) {
    CShape& shape = AddShapeAt(0);
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    // VBScript calls a method without brackets when the result is not used; JScript needs them.
    Run("Box.SetPosition 2, 3", "Box.SetPosition(2, 3)");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 3, 3, 2));
    // A width given here keeps the left edge at the position asked for, unlike Box.Width, which
    // grows about the centre.
    Run("Box.SetPosition 1, 1, 4", "Box.SetPosition(1, 1, 4)");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(1, 1, 4, 2));
    // Text that is no number counts as not given, so the width stays at 4 inches. The height is
    // 0.01 * 1440 = 14.4 units, rounded up to 15, and is not raised to the 90 that Box.Height
    // would insist on.
    Run(Pick("Box.SetPosition 1, 1, \"wide\", 0.01", "Box.SetPosition(1, 1, 'wide', 0.01)"));
    EXPECT_EQ(shape.GetNormalizedPosition(), (CPosition2D{1440, 1440, 4 * 1440, 15})) << "no size limit here";
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(1, 1, 4, 2));

    // The visible edges take in the shadow.
    shape.SetAttributeValue(Attribute::ShadowKind, 1, UndoMode::OwnTransaction);
    // VisibleRight lies further out than Right because the shadow set above reaches past the
    // frame.
    EXPECT_GT(std::stod(Evaluate("Box.VisibleRight")), std::stod(Evaluate("Box.Right")));
    EXPECT_EQ(Evaluate("Box.ConnectPoints.Count"), "0");
    EXPECT_EQ(Evaluate("Box.LockedToPage"), "0");
    // A shape drops this set without an error and goes on reading 0, while the snap sheet in the
    // test above takes it.
    Run("Box.LockedToPage = True", "Box.LockedToPage = true");
    EXPECT_EQ(Evaluate("Box.LockedToPage"), "0");
}

TEST_P(ObjectWrapperTest, CachedChangesWaitForTheChartsFlushAndThenUndoAsOneStep) {
    CShape& shape = AddShapeAt(0);
    CShape& doomed = AddShapeAt(3);
    PlaceObject(shape, Inches(1, 1, 3, 2));
    Name("Box", shape);
    Name("Doomed", doomed);
    host.AddObject("Chart", GetAutoChart(chart).Get());
    // The three calls only queue their work, on two different objects. The chart holds the queue,
    // so one flush carries out all of them.
    Run("Box.CachedSetPosition 2, 3", "Box.CachedSetPosition(2, 3)");
    Run("Box.CachedSetColor 255", "Box.CachedSetColor(255)");
    Run("Doomed.CachedClear_", "Doomed.CachedClear_()");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(1, 1, 3, 2)) << "nothing before the flush";
    // The shape marked for deletion is still on the chart, so its wrapper would go on answering
    // for it until the flush.
    EXPECT_NE(doomed.GetChart(), nullptr);
    Run("Chart.FlushCommandCache", "Chart.FlushCommandCache()");
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(2, 3, 3, 2));
    EXPECT_EQ(shape.GetAttributeValue(Attribute::FillColor), 255);
    EXPECT_EQ(doomed.GetChart(), nullptr);
    // The flush tells the wrapper of the deletion just as a direct Clear does.
    EXPECT_EQ(Evaluate("Doomed.Deleted"), "-1");
    // A single undo takes back the move, the colour and the deletion together, although they
    // touched two shapes.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetNormalizedPosition(), Inches(1, 1, 3, 2));
    EXPECT_NE(shape.GetAttributeValue(Attribute::FillColor), 255);
    EXPECT_EQ(ObjectsOf(chart, ObjectType::Shape).size(), 2u);
}

LEDGROVE_OBJECT_ENGINES(ObjectWrapperTest);

}  // namespace
}  // namespace ledgrove
