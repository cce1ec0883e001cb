// Making connectors, attaching texts to them, and laying out trees.
#include "core/lines/commands/text_attachment.h"
#include "core/lines/commands/tree_layout.h"
#include "line_test.h"

namespace ledgrove {
namespace {

// Runs the line commands on small charts and checks the sides, places and attachments they leave
// behind. Shapes are set at known points and joined, the change runs inside Edit or through a
// command that works on the selection, and the resulting positions are compared with exact
// numbers. Several tests then call Undo and expect the former state. The tree tests share one
// measure: shapes 1440 wide, with a step of 2880 to the side or 2160 downwards from parent to
// child.
std::pair<Side, Side> SidesOf(const CLine& line) {
    return {line.GetEndSide(LineEnd::Source), line.GetEndSide(LineEnd::Destination)};
}

class LineCommandTest : public LineTest {
protected:
    void Select(std::initializer_list<CDiagramObject*> objects) {
        chart.GetSelection().DeselectAll();
        chart.GetSelection().AddSet(SetOf(objects));
    }
};

TEST_F(LineCommandTest, ConnectorsChooseTheirSides) {
    CShape& a = AddShape(Point{1000, 1000});
    CShape& level = AddShape(Point{5000, 1200});
    CShape& below = AddShape(Point{5000, 4000});
    EXPECT_EQ(FillEndsBetweenObjects(a, level).destination.side, Side::Left);
    Edit([&] {
        EXPECT_EQ(SidesOf(DrawConnector(chart, a, below)), std::pair(Side::Right, Side::Top));
        EXPECT_EQ(SidesOf(DrawFreeConnector(chart, {0, 0}, {100, 50})), std::pair(Side::Right, Side::Top));
        CLine& line = DrawConnectorToObject(chart, below, {0, 1560});
        EXPECT_TRUE(line.EndsAt(below));
        // The line starts at y 1560, beside the shape that begins at y 1200, so its new end goes
        // to the left side.
        EXPECT_TRUE(ReconnectDestination(chart, line, level));
        EXPECT_EQ(line.GetEndSide(LineEnd::Destination), Side::Left);
    });
}

TEST_F(LineCommandTest, ConnectShapesChainsTheSelectionInOneStep) {
    CShape& top = AddShape(Point{1000, 1000});
    CShape& middle = AddShape(Point{1000, 3000});
    CShape& beside = AddShape(Point{4000, 3000});
    Select({&top, &middle, &beside});
    ConnectSelectedShapes(chart);

    ASSERT_EQ(chart.GetSelection().GetCount(), 1);
    const CLine& last = *chart.GetSelection().GetFirstObject()->AsLine();
    EXPECT_TRUE(last.StartsAt(middle) && last.EndsAt(beside));
    EXPECT_EQ(SidesOf(last), std::pair(Side::Right, Side::Left));
    EXPECT_EQ(SidesOf(*top.GetConnections().front()->GetAttached().AsLine()), std::pair(Side::Bottom, Side::Top));
    Undo();
    // One Undo removes both lines, which leaves the three shapes.
    EXPECT_EQ(chart.GetObjectCount(), 3);
}

TEST_F(LineCommandTest, ATextGoesOntoTheNearerLineAndComesOffAgain) {
    CTextBlock& text = AddTextBlock(chart, {2000, 2000}, "A label of some length");
    const Rect free = text.GetBounds();
    Select({&text});
    EXPECT_FALSE(CanAttachTextToLine(chart));

    AddPath({{free.left + 20, 0}, {free.left + 20, 5000}});
    // This line passes 30 units below the text's centre, while the upright one passes near its
    // left edge. The horizontal line wins, and the text moves until its centre lies on it.
    const CLine& nearer = AddPath({{0, free.Center().y + 30}, {9000, free.Center().y + 30}});
    ASSERT_TRUE(CanAttachTextToLine(chart));
    AttachSelectedTextToLine(chart);
    EXPECT_EQ(nearer.GetAttachedText(0), &text);
    EXPECT_EQ(text.GetBounds().Center().y, nearer.GetFirstPoint().y);

    ASSERT_TRUE(CanDetachTextFromLine(chart));
    DetachSelectedTextFromLine(chart);
    EXPECT_FALSE(text.IsAttached());
    // The first Undo takes back the detaching and the second the attaching, after which the text
    // must stand in its old place.
    Undo();
    Undo();
    EXPECT_FALSE(text.IsAttached());
    EXPECT_EQ(text.GetBounds(), free);
}

TEST_F(LineCommandTest, ATextAwayFromTheLineIsAttachedWhereItStands) {
    CLine& line = AddPath({{0, 4000}, {9000, 4000}});
    CTextBlock& text = AddTextBlock(chart, {7000, 3000}, "aside");
    const Rect free = text.GetBounds();
    Select({&text, &line});
    AttachSelectedTextToLine(chart);
    EXPECT_EQ(text.GetBounds(), free);
    // The text begins at x 7000 on a path from 0 to 9000, closer to the far end, so its offset is
    // counted from Destination.
    EXPECT_EQ(text.GetHostConnection()->GetHostPoint().GetPathOffset().from, LineEnd::Destination);

    CLine& grouped = AddPath({{0, 6000}, {9000, 6000}});
    AddGroup(chart, SetOf({&grouped, &AddShape(Point{0, 7000})}));
    // The text still hangs on the first line here. A line inside a group does not take it, and the
    // call leaves it attached to neither.
    AttachTextToLine(chart, text, grouped);
    EXPECT_FALSE(text.IsAttached());
}

TEST_F(LineCommandTest, ATreeIsLaidOutFromItsRootWhicheverWayItsLinesRun) {
    CShape& root = AddShape(Point{5000, 5000});
    CShape& child = AddShape(Point{9000, 6000});
    CShape& grandchild = AddShape(Point{14'000, 12'000});
    CShape& feeder = AddShape(Point{500, 500});
    AddLine(root, child, Side::Bottom, Side::Top);
    AddLine(child, grandchild, Side::Right, Side::Left);
    // Here the root is the destination, yet feeder is laid out as its child, on the side where the
    // line meets the root.
    AddLine(feeder, root, Side::Right, Side::Left);
    // This line closes a circle back to the root; the layout must still end, with the root unmoved
    // and grandchild where the line from child puts it.
    AddLine(grandchild, root, Side::Top, Side::Top);
    const Bytes before = GetRecords(chart);

    Edit([&] { ArrangeTree(root); });
    EXPECT_EQ(root.GetBounds().TopLeft(), (Point{5000, 5000}));
    EXPECT_EQ(child.GetBounds().TopLeft(), (Point{5000, 7160}));
    EXPECT_EQ(grandchild.GetBounds().TopLeft(), (Point{7880, 7160}));
    EXPECT_EQ(feeder.GetBounds().TopLeft(), (Point{2120, 5000}));
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(LineCommandTest, ChildrenBelowAShapeStandSideBySideInTheRoomTheirOwnRowsNeed) {
    // The children stand in the order they stood, the row centred under the root; the child with two of its own gets
    // the room of their row, which is centred under it.
    CShape& root = AddShape(Point{5000, 1000});
    CShape& left = AddShape(Point{1000, 5000});
    CShape& right = AddShape(Point{9000, 3000});
    CShape& middle = AddShape(Point{4000, 9000});
    CShape& first = AddShape(Point{0, 0});
    CShape& second = AddShape(Point{20'000, 0});
    // The lines are added left, right, middle, and below that second, first, so the expected order
    // can come from the positions but not from the order of joining.
    for (CShape* child : {&left, &right, &middle})
        AddLine(root, *child, Side::Bottom, Side::Top);
    for (CShape* grandchild : {&second, &first})
        AddLine(right, *grandchild, Side::Bottom, Side::Top);
    const Bytes before = GetRecords(chart);

    Edit([&] { ArrangeTree(root); });
    // The row: 1440 + 360 + 1440 + 360 + (1440 + 360 + 1440) units wide, centred on the root's 5720.
    EXPECT_EQ(left.GetBounds().TopLeft(), (Point{2300, 3160}));
    // The row is 6840 wide and starts at 5720 - 3420 = 2300; middle follows after 1440 + 360, at
    // 4100.
    EXPECT_EQ(middle.GetBounds().TopLeft(), (Point{4100, 3160}));
    // The room for right runs from 5900 to 9140. The shape is centred in it at 7520, so it starts
    // at 6800, and its children fill the room from 5900.
    EXPECT_EQ(right.GetBounds().TopLeft(), (Point{6800, 3160}));
    EXPECT_EQ(first.GetBounds().TopLeft(), (Point{5900, 5320}));
    EXPECT_EQ(second.GetBounds().TopLeft(), (Point{7700, 5320}));
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

TEST_F(LineCommandTest, AChildJoinedBeyondTwoSidesOfItsParentEndsWhereItsLastLinePutsIt) {
    // Below the root by the first line, then beside it by the second: the row beside the root is centred on the
    // root's middle height, where the row below it is centred on its middle width.
    CShape& root = AddShape(Point{5000, 5000});
    CShape& child = AddShape(Point{9000, 12'000});
    AddLine(root, child, Side::Bottom, Side::Top);
    AddLine(root, child, Side::Right, Side::Left);
    Edit([&] { ArrangeTree(root); });
    EXPECT_EQ(child.GetBounds().TopLeft(), (Point{7880, 5000}));
}

TEST_F(LineCommandTest, AChildMovedLeftPushesWhatIsInItsWayToTheLeft) {
    CShape& parent = AddShape(Point{1000, 1000});
    CShape& child = AddShape(Point{6000, 3160});
    // Its left edge lies between 1000 and 2440, where child will stand, so it has to give way:
    // 1000 - 360 - 1440 = -800.
    CShape& inTheWay = AddShape(Point{2000, 3160});
    AddLine(parent, child, Side::Bottom, Side::Top);
    Edit([&] { ArrangeTree(parent); });
    EXPECT_EQ(child.GetBounds().TopLeft(), (Point{1000, 3160}));
    // It keeps the clearance of a quarter inch from the child's new left edge.
    EXPECT_EQ(inTheWay.GetBounds().TopLeft(), (Point{-800, 3160}));
}

TEST_F(LineCommandTest, AChildOnItsWayToItsPlaceLeavesItsBrothersAndSistersWhereTheyWerePut) {
    // The second child rises through the first one's place.
    CShape& root = AddShape(Point{5000, 1000});
    CShape& left = AddShape(Point{1000, 5000});
    // This one starts almost below the final place of left, which spans 4100 to 5540, and has to
    // get to 5900 without pushing it.
    CShape& right = AddShape(Point{4000, 5000});
    Join(root, Side::Bottom, left, Side::Top, RoutingStyle::RightAngle);
    Join(root, Side::Bottom, right, Side::Top, RoutingStyle::RightAngle);
    Edit([&] { ArrangeTree(root); });
    EXPECT_EQ(left.GetBounds().TopLeft(), (Point{4100, 3160}));
    EXPECT_EQ(right.GetBounds().TopLeft(), (Point{5900, 3160}));
}

TEST_F(LineCommandTest, DirectLinesReadFromAFileAreLaidOutByTheSidesTheirEndsLieOn) {
    // A direct line keeps no sides in a file: read back, the layout takes them from where its ends lie.
    CShape& root = AddShape(Point{5000, 1000});
    CShape& left = AddShape(Point{1000, 5000});
    CShape& right = AddShape(Point{4000, 5000});
    Join(root, Side::Bottom, left, Side::Top, RoutingStyle::Direct);
    Join(root, Side::Bottom, right, Side::Top, RoutingStyle::Direct);
    // Its own child is laid out after it has moved.
    CShape& below = AddShape(Point{0, 9000});
    Join(right, Side::Bottom, below, Side::Top, RoutingStyle::Direct);
    CChart& copy = Reload();
    // The references above belong to the first document, so shapes in the reloaded chart are found
    // again by their ids.
    const auto read = [&](const CShape& shape) { return copy.FindObjectById(shape.GetId()); };
    ASSERT_NE(read(root), nullptr);
    CObjectTransaction edit{copy, kNoUndoLabel, {}, Record::Geometry};
    ASSERT_TRUE(edit.Begin());
    ArrangeTree(*read(root)->AsShape());
    edit.End();
    EXPECT_EQ(read(left)->GetBounds().TopLeft(), (Point{4100, 3160}));
    EXPECT_EQ(read(right)->GetBounds().TopLeft(), (Point{5900, 3160}));
    EXPECT_EQ(read(below)->GetBounds().TopLeft(), (Point{5900, 5320}));
}

TEST_F(LineCommandTest, APlacedChildPushesAndDragsOthers) {
    CShape& parent = AddShape(Point{0, 3000});
    CShape& child = AddShape(Point{1500, 3000});
    CShape& inTheWay = AddShape(Point{3040, 3100});
    CShape& above = AddShape(Point{1500, 500});
    const CLine& line = AddLine(parent, child);
    AddLine(above, child, Side::Bottom, Side::Top);
    Edit([&] { PlaceChildShape(line, parent, {.spacing = 720}); });
    // The parent's right edge is 1440 and the spacing 720, so child moves from 1500 to 2160;
    // above, joined to it from the top, moves by the same 660.
    EXPECT_EQ(child.GetBounds().left, 2160);
    EXPECT_EQ(above.GetBounds().left, 2160);
    // It stood 100 to the right of child's old edge at 2940 and keeps that gap, so it ends at
    // 3700.
    EXPECT_EQ(inTheWay.GetBounds().left, child.GetBounds().right + 100);
}

TEST_F(LineCommandTest, AChainOfThousandsOfShapesIsPushed) {
    std::vector<CShape*> shapes;
    std::vector<CLine*> lines;
    {
        const CNoUndoTransaction bulk{document};
        for (int i = 0; i < 5000; ++i) {
            shapes.push_back(&AddShape(Rect::FromSize({i * 1000, 1000}, {400, 400})));
            if (i > 0)
                lines.push_back(&AddLine(*shapes[i - 1], *shapes[i]));
        }
    }
    const int lastLeft = shapes.back()->GetBounds().left;
    // The gaps are 600, so a spacing of 700 moves the second shape by 100, and that push has to
    // travel through 4999 shapes to the last one. Handling it by one nested call per shape would
    // make the stack thousands of frames deep.
    Edit([&] { PlaceChildShape(*lines.front(), *shapes.front(), {.spacing = 700}); });
    EXPECT_EQ(shapes.back()->GetBounds().left, lastLeft + 100);
}

}  // namespace
}  // namespace ledgrove
