// Combining, cutting, taking apart and converting graphics.
#include "command_test.h"
#include "support/core/recording_ports.h"

namespace ledgrove {
namespace {

// Graphics are added at the coordinates they are drawn with, so the tests can compare bounds as
// plain numbers. A command leaves what it made selected, and Result picks it up from there.
class Graphics : public CommandTest {
protected:
    CTextBlock& AddBox(const Rect& rect) { return AddGraphic(CreateRectangle(rect)); }
    CTextBlock& AddPolyline(std::vector<Point> points) { return AddGraphic(CreatePolygon(points, false)); }

    CDiagramObject& Result() {
        // An EXPECT, because ASSERT cannot be used in a function that returns a value. The next
        // line still needs at least one selected object.
        EXPECT_EQ(selection.GetCount(), 1);
        return *selection.GetFirstObject();
    }

    std::vector<Rect> BoundsOnLayer() {
        std::vector<Rect> bounds;
        for (const CDiagramObject* object : OnLayer())
            bounds.push_back(object->GetBounds());
        return bounds;
    }
};

// The line has no area to combine, so it stays on the chart and stays selected. The veto against
// deleting the second box does not save it: combining takes it away all the same.
TEST_F(Graphics, CombiningTakesTheFirstFormatAndSparesWhatGaveNoOutline) {
    CLine& line = AddLine(AddShapeAt(0, 4), AddShapeAt(1, 4));
    CTextBlock &first = AddBox({1000, 1000, 3000, 3000}), &second = AddBox({2000, 2000, 4000, 4000});
    first.SetAttributeValue(Attribute::FillColor, RGB(0, 255, 0), UndoMode::OwnTransaction);
    events.Veto({ObjectEvent::OnQueryDelete, &second});

    Select({&line, &first, &second});
    Run(cmd::kJoin);
    EXPECT_NE(line.GetChart(), nullptr);
    EXPECT_EQ(second.GetChart(), nullptr);
    // Result expects a single selected object, and the line that was spared is still selected
    // beside the new graphic.
    selection.Remove(line);
    EXPECT_EQ(Result().GetBounds(), (Rect{1000, 1000, 4000, 4000}));
    // Two squares that overlap at one corner have a union with eight corners: three of each
    // square, and the two points where their edges cross.
    EXPECT_EQ((*Result().GetGeometry())[0].GetPointCount(), 8u);
    EXPECT_EQ(Result().GetAttributeValue(Attribute::FillColor), RGB(0, 255, 0));

    // Run leaves the join made, so both boxes have to be brought back before they can be
    // intersected.
    Undo();
    Select({&first, &second});
    Run(cmd::kIntersect);
    EXPECT_EQ(Result().GetBounds(), (Rect{2000, 2000, 3000, 3000}));
}

TEST_F(Graphics, JoinKeepsAHoleThatOutlineFills) {
    CTextBlock& bar = AddBox({1000, 1000, 4000, 2000});
    // The cup is open at the top between x 1500 and 3500, down to y 3000. The bar reaches down to
    // y 2000 and closes it, which leaves the hole {1500, 2000, 3500, 3000}. Join gives two
    // figures, the outer edge and the hole; Outline gives the outer edge alone.
    const std::vector<Point> cupPoints{{1000, 1500}, {1500, 1500}, {1500, 3000}, {3500, 3000},
                                       {3500, 1500}, {4000, 1500}, {4000, 3500}, {1000, 3500}};
    CTextBlock& cup = AddGraphic(CreatePolygon(cupPoints, true));
    for (const auto& [id, figures] : {std::pair{cmd::kJoin, 2u}, {cmd::kOutline, 1u}}) {
        Select({&bar, &cup});
        Run(id);
        EXPECT_EQ(Result().GetGeometry()->size(), figures);
        Undo();
    }
}

TEST_F(Graphics, DisjointAreasIntersectInNothing) {
    Select({&AddBox({1000, 1000, 2000, 2000}), &AddBox({3000, 1000, 4000, 2000})});
    Run(cmd::kIntersect);
    // An empty intersection still succeeds and is one undo step with one resulting object. Its
    // geometry may be absent or empty, and value_or accepts both.
    EXPECT_TRUE(Result().GetGeometry().value_or(CPolyGeometry{}).empty());
}

TEST_F(Graphics, PathsAreConnectedAndDisconnectedInPlace) {
    CTextBlock& first = AddPolyline({{1000, 1000}, {2000, 1000}, {2000, 2000}});
    CTextBlock& second = AddPolyline({{3000, 3000}, {4000, 3000}, {4000, 5000}});
    const std::vector<Rect> apart = BoundsOnLayer();
    // A single path is closed in place: the same object is looked at afterwards, not a new one.
    Select({&first});
    Run(cmd::kConnectClosed);
    EXPECT_TRUE(first.GetSymbol()->IsClosed());
    Undo();

    for (const bool closed : {false, true}) {
        Select({&first, &second});
        Run(closed ? cmd::kConnectClosed : cmd::kConnectOpen);
        EXPECT_EQ(Result().GetGeometry()->size(), 2u);
        EXPECT_EQ(Result().GetGeometry()->IsClosed(), closed);
        // The open connection is undone so that the closed one starts from two separate paths. The
        // closed one is kept, because Disconnect below takes it apart.
        if (!closed)
            Undo();
    }
    Run(cmd::kDisconnect);
    EXPECT_EQ(BoundsOnLayer(), apart);

    Undo();
    // Undo of Disconnect has brought the connected graphic back, and it is the only object on the
    // layer.
    Select({OnLayer().front()});
    events.Veto({ChartEvent::OnQueryDisconnect});
    ExpectNoChange(cmd::kDisconnect);
}

TEST_F(Graphics, SlicingLeavesTheCutterAndWhatItMisses) {
    CTextBlock &cut = AddBox({0, 0, 10, 10}), &missed = AddBox({5000, 1000, 6000, 2000});
    // The box is drawn 10 units wide and then stretched, so its symbol's own coordinates differ
    // from its place on the chart. The cut at x 1500 comes out right only if it is worked out in
    // chart coordinates.
    Place(cut, {1000, 1000, 3000, 2000});
    CTextBlock& cutter = AddPolyline({{1500, 500}, {1500, 2500}});
    Select({&cut, &cutter, &missed});
    Run(cmd::kSlice);
    EXPECT_THAT(BoundsOnLayer(),
                testing::UnorderedElementsAre(Rect{1000, 1000, 1500, 2000}, Rect{1500, 1000, 3000, 2000},
                                              Rect{5000, 1000, 6000, 2000}, cutter.GetBounds()));
    // The sliced object stays on the chart as one of the two pieces.
    EXPECT_NE(cut.GetChart(), nullptr);
}

TEST_F(Graphics, UngroupedPiecesLieWhereTheyWereSeen) {
    CTextBlock& graphic =
        AddGraphic(CreateGroup({CreateRectangle({0, 0, 100, 100}), CreateEllipse({300, 100, 400, 200})}));
    // The group is drawn 400 by 200 and placed 4000 by 1000, so x grows tenfold and y fivefold.
    // The rectangle would lie at {1000, 1000, 2000, 1500}, and the flip takes it to the right, to
    // {4000, 1000, 5000, 1500}. The pieces must keep both the scaling and the flip.
    Place(graphic, {1000, 1000, 5000, 2000});
    Select({&graphic});
    selection.GetCmdTarget().RotateOrFlip(ShapeTransform::FlipHorizontal);
    Run(cmd::kUngroup);
    EXPECT_EQ(BoundsOnLayer(), (std::vector<Rect>{{4000, 1000, 5000, 1500}, {1000, 1500, 2000, 2000}}));
}

TEST_F(Graphics, AFigureWhoseDeletionIsVetoedStaysBesideTheNewShape) {
    CTextBlock& kept = AddBox({1000, 1000, 2000, 2000});
    CTextBlock& taken = AddBox({3000, 1000, 4000, 2000});
    events.Veto({ObjectEvent::OnQueryDelete, &kept});
    Select({&kept, &taken});
    Run(cmd::kConvertToShape);
    EXPECT_EQ(kept.GetChart(), &chart);
    EXPECT_EQ(taken.GetChart(), nullptr);
    // Searched by type, not through Result, as the kept figure may still be selected. The shape
    // covers both figures, including the one that was not deleted.
    const CDiagramObject* const shape = selection.FindFirstOfType(ObjectType::Shape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetBounds(), (Rect{1000, 1000, 4000, 2000}));
}

TEST_F(Graphics, AShapeBecomesAGraphicOnlyWithTheUsersConsent) {
    Select({&AddBox({1000, 1000, 2000, 2000}), &AddBox({3000, 1000, 4000, 2000})});
    Run(cmd::kConvertToShape);
    ASSERT_TRUE(Result().IsKindOf(ObjectType::Shape));
    // The command is enabled and yet changes nothing here. ExpectNoChange alone could not tell
    // that from a disabled command, so the next line asks.
    ExpectNoChange(cmd::kUngroupShape);
    EXPECT_TRUE(IsEnabled(cmd::kUngroupShape));

    ScriptedUser user{Answer::No};
    ExpectNoChange(cmd::kConvertToGraphic);
    // The question is asked even though the answer is No. With at(), a missing message throws
    // instead of reading past the end.
    EXPECT_TRUE(user.messages.at(0).suppressible);
    user.answer = Answer::Yes;
    Run(cmd::kConvertToGraphic);
    EXPECT_TRUE(Result().IsKindOf(ObjectType::TextBlock));
    EXPECT_EQ(BoundsOnLayer(), (std::vector<Rect>{{1000, 1000, 4000, 2000}}));
}

}  // namespace
}  // namespace ledgrove
