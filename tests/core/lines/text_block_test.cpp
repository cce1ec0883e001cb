// The text block: fitting its frame, its records, and following a line as its label.
#include "core/lines/commands/text_attachment.h"
#include "core/model/styles/font_style.h"
#include "core/text/model/rich_text.h"
#include "line_test.h"
#include "support/core/chart_state.h"

namespace ledgrove {
namespace {

// Checks how a text block's frame follows its text, and how a block that hangs on a line or a
// shape follows its host. Align and Retype change a block directly, while the tests of Undo work
// through chart edits and compare the chart's records before and after. The label tests attach a
// block, change the host or the text, and then look at the point by which the label hangs: its
// centre, the middle of a side, or a corner.
class TextBlockTest : public LineTest {
protected:
    // Sets just the two alignments in an otherwise fresh style. They decide which edges stay put
    // when the frame is fitted again.
    static void Align(CTextBlock& block, StyleAlign horizontal, StyleAlign vertical) {
        CFontStyle style;
        style.horizontalAlign = horizontal;
        style.verticalAlign = vertical;
        block.SetCharFormat(style, 0);
    }

    // Passes false and fits the frame itself with Recalc. The test that undoes a change of text
    // passes true and makes no such call.
    static void Retype(CTextBlock& block, std::string_view text) {
        block.SetText(0, text, false);
        block.Recalc();
    }
};

TEST_F(TextBlockTest, TheFrameGrowsAwayFromTheEdgesThatTheTextIsAlignedTo) {
    CTextBlock& block = AddTextBlock(chart, {3000, 3000}, "a");
    EXPECT_FALSE(block.HasVisibleFrame());
    Align(block, StyleAlign::End, StyleAlign::End);
    const Rect small = block.GetBounds();
    // The carriage return starts a second line, so the frame has to grow both ways. Aligned to its
    // end and bottom, it does so to the left and upward.
    Retype(block, "a good deal more\rin two lines");
    EXPECT_EQ(block.GetBounds().BottomRight(), small.BottomRight());
    EXPECT_GT(block.GetBounds().Width(), 4 * small.Width());
    EXPECT_GT(block.GetBounds().Height(), small.Height());
    Retype(block, "a");
    // Going back to the short text must give the very same frame, with no drift from growing and
    // shrinking.
    EXPECT_EQ(block.GetBounds(), small);
}

TEST_F(TextBlockTest, ATurnedOrMirroredFrameStaysSoAsItGrows) {
    CTextBlock& block = AddTextBlock(chart, {}, "a");
    Align(block, StyleAlign::Start, StyleAlign::Start);
    // The negative width makes the frame mirrored, and the quarter turn sets it on its side.
    block.SetPosition({3000, 3000, -400, 400, kQuarterTurn}, PositionChange::Placement);
    const Point corner = block.GetNormalizedPosition().TopLeft();
    Retype(block, "far more than fits");
    // Growth makes the width more negative; a fit that stored a plain positive width would lose
    // the mirroring. The text is still one line, so the height keeps its 400.
    EXPECT_LT(block.GetPosition().width, -400);
    EXPECT_EQ(block.GetPosition().height, 400);
    EXPECT_EQ(block.GetPosition().angle, kQuarterTurn);
    EXPECT_EQ(block.GetNormalizedPosition().TopLeft(), corner);
}

TEST_F(TextBlockTest, AFixedFrameWrapsAndATurnedTextSwapsItsSides) {
    CTextBlock& block = AddTextBlock(chart, {3000, 3000}, "several words that need room");
    const Rect upright = block.GetBounds();
    block.RotateTextDirection(0, false);
    EXPECT_EQ(block.GetBounds().Height(), upright.Width());
    // Turning about the centre halves odd sizes, hence the tolerance of one unit.
    EXPECT_NEAR(block.GetBounds().Center().x, upright.Center().x, 1);
    // Turns the text back, so that the fixed frame below is tried with upright text.
    block.RotateTextDirection(0, true);

    block.SetTextSizing(TextSizing::Fixed);
    Place(block, {3000, 3000, 3800, 3100});
    // A fixed frame keeps the width it was given, 3800 - 3000, and makes room by growing downward
    // as the words wrap.
    EXPECT_EQ(block.GetBounds().Width(), 800);
    EXPECT_GT(block.GetBounds().Height(), 2 * upright.Height());
}

TEST_F(TextBlockTest, AFrameWithoutWidthComesBackWithTheTextThatUndoRestores) {
    CTextBlock& block = AddTextBlock(chart, {3000, 3000}, "");
    block.SetTextSizing(TextSizing::Fixed);
    Place(block, {3000, 3000, 3000, 3100});
    // The rest means something only if the frame really has no width, so the test stops here
    // otherwise.
    ASSERT_EQ(block.GetPosition().width, 0);
    block.SetText(0, "One line", true);
    // Taken after the first text is in, as this is the depth that Undo has to bring back.
    const int depth = block.GetPosition().height;
    const Bytes before = GetRecords(chart);
    block.SetText(0, "First line\rSecond line", true);
    EXPECT_GT(block.GetPosition().height, depth);
    Undo();
    EXPECT_TRUE(IsSameState(GetRecords(chart), before));
    EXPECT_EQ(block.GetPosition().height, depth);
}

TEST_F(TextBlockTest, AShadowFillsAHollowFrameAndIsStored) {
    CTextBlock& block = AddTextBlock(chart, {900, 900}, "shadowed");
    block.SetRecordLabel(true);
    // With no fill the shadow alone must make the frame count as visible, and it widens the area
    // to redraw beyond the right edge.
    block.SetAttributes({{Attribute::FillKind, FillKind::None}, {Attribute::ShadowKind, 1}});
    EXPECT_TRUE(block.HasVisibleFrame());
    EXPECT_GT(block.GetDrawBounds().right, block.GetBounds().right);

    const CObjectRef copy = block.Clone();
    EXPECT_EQ(copy->GetText(), "shadowed");
    EXPECT_EQ(copy->GetPosition(), block.GetPosition());
    EXPECT_EQ(copy->GetAttributeValue(Attribute::ShadowKind), 1);
    EXPECT_TRUE(copy->AsTextBlock()->IsRecordLabel());
    // The copy still returns its text, but as a record label it does not report the capability to
    // hold text.
    EXPECT_FALSE(copy->HasCapability(Capability::HasText));

    // Stored in either older format, the block must come back with its text and its corner.
    for (const int version : {6, 7}) {
        const CObjectRef old = Reread(block, version);
        EXPECT_EQ(old->GetText(), "shadowed");
        EXPECT_EQ(old->GetBounds().TopLeft(), (Point{900, 900})) << version;
    }
}

TEST_F(TextBlockTest, LabelsFollowTheirLineAndTurnWithIt) {
    CLine& line = AddPath({{2000, 2000}, {4000, 2000}, {4000, 2200}, {6000, 2200}});
    const CTextBlock& onSegment = AddLabel(line, "on", 7);
    const CTextBlock& atEnd = AddLabel(line, "end", kTextAtDestination);
    const CTextBlock& beside = AddLabel(line, "beside", kTextBesideLine, 100, 50);
    // The middle of the third segment, which runs from x 4000 to 6000.
    EXPECT_EQ(onSegment.GetBounds().Center(), (Point{5000, 2200}));
    EXPECT_EQ(GetSidePoint(Anchor::Left, atEnd.GetBounds()), (Point{6000, 2200}));
    // The label starts 100 along the line and 50 above it: 2000 + 100 and 2000 - 50.
    EXPECT_EQ(GetSidePoint(Anchor::BottomLeft, beside.GetBounds()), (Point{2100, 1950}));
    // Three labels are attached, yet the count is 2; the one at the destination is fetched by its
    // end.
    EXPECT_EQ(line.GetTextCount(), 2);
    EXPECT_EQ(line.GetEndText(LineEnd::Destination), &atEnd);
    const Bytes before = GetRecords(chart);

    // The third segment is gone, and the line runs the other way.
    Edit([&] { line.SetPoints({{8000, 5000}, {4000, 5000}}); }, CObjectSet{line});
    // The centre was 3200 along a path of 4200, about 76 per cent. It now lies 3040 along a path
    // of 4000, which is 76 per cent: 8000 - 3040 = 4960.
    EXPECT_EQ(onSegment.GetBounds().Center(), (Point{4960, 5000}));
    EXPECT_EQ(GetSidePoint(Anchor::Right, atEnd.GetBounds()), (Point{4000, 5000}));
    // Still 100 from the start and 50 above, but the line now runs left. The label therefore hangs
    // by its other bottom corner, and its text is aligned to the right, toward the start.
    EXPECT_EQ(beside.GetBounds().BottomRight(), (Point{7900, 4950}));
    EXPECT_EQ(GetHorizontalAlignment(beside.GetTextArea(0)->GetFlags()), HorizontalAlignment::Right);
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
}

// Its centre lies square to the line from the first point, and its sides farther off, so it hangs at the very start.
TEST_F(TextBlockTest, ALabelAtTheFirstPointOfItsLineComesBackThroughUndo) {
    const Point start{1000, 1000};
    CLine& line = AddPath({start, start + Point{2000, 2000}});
    CTextBlock& label = AddTextBlock(chart, {}, "start");
    const Size size = label.GetBounds().GetSize();
    // Moving the centre right and up by the same amount keeps it square to a line that falls at 45
    // degrees. For a label 240 high that is 30 each way, so its distance along the line is 0.
    const int aside = size.cy / 8;
    MoveObject(label, start.x + aside - size.cx / 2 - label.GetBounds().left,
               start.y - aside - size.cy / 2 - label.GetBounds().top);
    AttachTextToLine(chart, label, line);
    // Makes sure that the label really hangs at the very start, which is the case this test is
    // about.
    ASSERT_EQ(label.GetHostConnection()->GetHostPoint().GetSegmentPlace(), (SegmentPlace{1, 0}));
    const Bytes before = GetRecords(chart);

    MoveObject(line, 500, 0);
    Undo();
    EXPECT_TRUE(IsSameState(GetRecords(chart), before));
}

TEST_F(TextBlockTest, ALabelThatANewFontRefitsKeepsThePointByWhichItHangs) {
    CLine& line = AddPath({{2000, 2000}, {6000, 2000}});
    CTextBlock& atEnd = AddLabel(line, "end", kTextAtDestination);
    const Rect small = atEnd.GetBounds();
    CFontStyle large;
    large.size = PointsToSize(30);
    StyleText(atEnd, large);
    EXPECT_GT(atEnd.GetBounds().Width(), 2 * small.Width());
    // The wider frame grows away from the line's end, and the middle of its left side stays on it.
    EXPECT_EQ(GetSidePoint(Anchor::Left, atEnd.GetBounds()), (Point{6000, 2000}));

    // So the next layout leaves it where it is.
    const Bytes fitted = GetRecords(chart);
    // The edit does nothing itself; naming the label is what has it laid out again.
    Edit([] {}, CObjectSet{atEnd});
    EXPECT_TRUE(IsSameState(GetRecords(chart), fitted));
}

// The layout aligns a label toward its line when it places it, and Undo and Redo place it again: they give the text
// the alignment that the step gave it, and not the layout's.
TEST_F(TextBlockTest, AnAlignmentChosenForALabelBesideItsLineComesBackThroughUndoAndRedo) {
    CLine& line = AddPath({{2000, 2000}, {6000, 2000}});
    CTextBlock& beside = AddLabel(line, "beside", kTextBesideLine, 100, 50);
    const Bytes placed = GetRecords(chart);
    CFontStyle right;
    // Opposite to what the layout chooses for this label, so a layout that overrode the step would
    // show at once.
    right.horizontalAlign = StyleAlign::End;
    right.verticalAlign = StyleAlign::Start;
    StyleText(beside, right);
    const Bytes aligned = GetRecords(chart);
    EXPECT_EQ(GetHorizontalAlignment(beside.GetTextArea(0)->GetFlags()), HorizontalAlignment::Right);
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetRecords(chart), placed));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetRecords(chart), aligned));

    // A move of its line places it anew, toward the line.
    MoveObject(line, 0, 500);
    EXPECT_EQ(GetHorizontalAlignment(beside.GetTextArea(0)->GetFlags()), HorizontalAlignment::Left);
    ASSERT_TRUE(Undo());
    // Undoing the move must bring back the chosen alignment along with the place, although the
    // move had replaced it.
    EXPECT_TRUE(IsSameState(GetRecords(chart), aligned));
}

// A label hung beside its line where it stands is left there by the layout: on either side of a segment that runs
// either way, measured from either end, and touching the line from the side that an offset of 0 is on.
TEST_F(TextBlockTest, ALabelAttachedBesideItsLineWhereItStandsStaysThere) {
    // Each gives the top left corner for a label of some size at some gap. They capture nothing
    // and share one signature, so that all four fit the same kind of function pointer.
    const auto above = [](Size size, int gap) { return Point{3000, 2000 - gap - size.cy}; };
    const auto below = [](Size, int gap) { return Point{3000, 2000 + gap}; };
    const auto right = [](Size, int gap) { return Point{4000 + gap, 2500}; };
    const auto left = [](Size size, int gap) { return Point{4000 - gap - size.cx, 2500}; };
    using Place = Point (*)(Size, int);
    const std::tuple<Point, Point, Place, int> cases[] = {
        {{2000, 2000}, {6000, 2000}, above, 100}, {{2000, 2000}, {6000, 2000}, above, 0},
        {{2000, 2000}, {6000, 2000}, below, 100}, {{6000, 2000}, {2000, 2000}, above, 0},
        {{6000, 2000}, {2000, 2000}, below, 300}, {{4000, 1000}, {4000, 5000}, right, 0},
        {{4000, 1000}, {4000, 5000}, left, 100},  {{4000, 5000}, {4000, 1000}, right, 200},
        {{4000, 5000}, {4000, 1000}, left, 100},
    };
    for (const auto& [from, to, place, gap] : cases) {
        for (const LineEnd end : kLineEnds) {
            CLine& line = AddPath({from, to});
            CTextBlock& label = AddTextBlock(chart, {}, "a label");
            // Worked out from the label's own size, which depends on how wide its text turns out.
            const Point corner = place(label.GetBounds().GetSize(), gap);
            MoveObject(label, corner.x - label.GetBounds().left, corner.y - label.GetBounds().top);
            const Rect stands = label.GetBounds();
            // Measured from the place where the label already stands, so hanging it by this point
            // should not move it at all. Both ends are tried, as the distance may be counted from
            // either.
            const PathOffset beside = line.GetDistanceAndOffset(stands, end);
            Edit(
                [&] {
                    chart.GetConnections().Connect(
                        line, label, {CAttachPoint::BesideLine(beside), CAttachPoint::AtAnchor(Anchor::Centre)});
                },
                CObjectSet{label});
            EXPECT_EQ(label.GetBounds(), stands) << from.x << "," << from.y << " to " << to.x << "," << to.y << " at "
                                                 << corner.x << "," << corner.y << " from " << static_cast<int>(end);
        }
    }
}

TEST_F(TextBlockTest, ALeaderLineRunsFromTheFacingSideToTheHost) {
    CShape& host = AddShape(Rect{1000, 1000, 2000, 2000});
    CTextBlock& label = AddTextBlock(chart, {}, "note");
    const CAttachPair pair{CAttachPoint::FromCentre(Anchor::Centre, {3000, 0}), CAttachPoint::AtAnchor(Anchor::Centre)};
    Edit([&] { chart.GetConnections().Connect(host, label, pair); }, CObjectSet{label});
    MoveObject(host, 0, 1000);
    // The host's centre went from (1500, 1500) to (1500, 2500), and the label keeps its 3000 to
    // the right of it.
    EXPECT_EQ(label.GetBounds().Center(), (Point{4500, 2500}));
    EXPECT_EQ(label.GetHostAttachPoint(), (Point{2000, 2500}));
    EXPECT_EQ(label.GetLeaderEnd(), GetSidePoint(Anchor::Left, label.GetBounds()));
    // The leader line is drawn as part of the label, so the area to redraw has to reach back to
    // the host's side.
    EXPECT_LE(label.GetDrawBounds().left, 2000);
}

TEST_F(TextBlockTest, ASelectedLeaderLabelStaysWhereItIsPut) {
    CLine& line = AddPath({{1000, 1000}, {5000, 1000}});
    CTextBlock& label = AddTextBlock(chart, {}, "note");
    const CAttachPair pair{CAttachPoint::NearLine({250, 0}, {0, 800}), CAttachPoint::AtAnchor(Anchor::None)};
    Edit([&] { chart.GetConnections().Connect(line, label, pair); }, CObjectSet{label});
    // The 250 puts the point a quarter of the way along the line, 1000 of its 4000, and the label
    // lies 800 below it.
    EXPECT_EQ(label.GetBounds().Center(), (Point{2000, 1800}));

    chart.GetSelection().SelectOnly(label);
    MoveObject(label, 500, 0);
    chart.GetSelection().DeselectAll();
    MoveObject(line, 0, 100);
    EXPECT_NEAR(label.GetBounds().Center().x, 2500, 1);
    EXPECT_NEAR(label.GetBounds().Center().y, 1900, 1);
    // The move changed the label's offset and not its point on the line, which stays at the
    // quarter and merely follows the line down.
    EXPECT_EQ(label.GetHostAttachPoint(), (Point{2000, 1100}));
}

}  // namespace
}  // namespace ledgrove
