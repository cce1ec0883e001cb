// Lines between pages: their stubs, markers and numbers.
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/commands/command_ids.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "line_test.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_state.h"

namespace ledgrove {
namespace {

constexpr int kNextPage = 12'000;

class OffPageTest : public LineTest {
protected:
    OffPageTest() { connectors.SetEnabled(true); }

    CLine& AddAcrossPages(int y) { return AddLine(AddShape(Point{1000, y}), AddShape(Point{kNextPage, y})); }
    /// Pages that keep their number however the drawing grows, so that their size follows it.
    void FitPages(int across, int down) {
        CPageLayout& pages = chart.GetPageLayout();
        PageSetup setup = pages.GetSetup();
        setup.scaleMode = PageScaleMode::FixedPages;
        setup.pagesAcross = across;
        setup.pagesDown = down;
        pages.SetSetup(setup);
    }

    COffPageConnectors& connectors = chart.GetOffPageConnectors();
};

TEST_F(OffPageTest, IdentifiersAreLettersOrNumbers) {
    for (const auto& [number, label] :
         {std::pair{0, "A"}, {25, "Z"}, {26, "AA"}, {52, "BA"}, {701, "ZZ"}, {702, "AAA"}})
        EXPECT_EQ(connectors.FormatLabel(number), label);
    connectors.SetLabelStyle(OffPageLabelStyle::Numbers);
    EXPECT_EQ(connectors.FormatLabel(0), "1");
    connectors.SetLabelStyle(OffPageLabelStyle{2});
    EXPECT_EQ(connectors.FormatLabel(0), "");
}

TEST_F(OffPageTest, ALineIsMarkedWhileItsEndsLieOnDifferentPages) {
    CShape& to = AddShape(Point{5000, 3000});
    const CLine& line = AddLine(AddShape(Point{1000, 1000}), to);
    const CPtsArray route = line.GetPoints();
    EXPECT_FALSE(line.IsOffPageMarked());

    MoveObject(to, kNextPage, 0);
    EXPECT_EQ(line.GetOffPageBreak(), 2);
    EXPECT_EQ(line.GetOffPageNumber(), 0);
    EXPECT_EQ(line.GetEndMarkerBounds(LineEnd::Source).left, line.GetPoints()[1].x);
    EXPECT_EQ(line.GetEndMarkerBounds(LineEnd::Destination).right, line.GetPoints()[2].x);
    EXPECT_TRUE(AddPath({{8000, 0}, {8000, 9000}}).GetCrossings().empty());

    Undo();
    Undo();
    EXPECT_EQ(line.GetPoints(), route);
    EXPECT_EQ(connectors.GetCount(), 0);
    Redo();
    EXPECT_TRUE(line.IsOffPageMarked());
    connectors.SetEnabled(false);
    EXPECT_TRUE(IsOrthogonalPath(line.GetPoints()));
    EXPECT_EQ(line.GetEndMarkerBounds(LineEnd::Source), Rect{});
}

TEST_F(OffPageTest, NumbersCloseUpWhenALineGoes) {
    const CLine& first = AddAcrossPages(1000);
    CLine& second = AddAcrossPages(3000);
    const CLine& third = AddAcrossPages(5000);
    Delete({&second});
    EXPECT_EQ(first.GetOffPageNumber(), 0);
    EXPECT_EQ(third.GetOffPageNumber(), 1);
}

TEST_F(OffPageTest, MarkersAtOnePointStandInARowOrShareANumber) {
    CShape& target = AddShape(Point{kNextPage, 1000});
    const CLine& unrelated = AddAcrossPages(7000);
    CLine& first = AddLine(AddShape(Point{1000, 1000}), target);
    CLine& second = AddLine(AddShape(Point{1000, 3000}), target);
    const auto markerOf = [](const CLine& line) { return line.GetEndMarkerBounds(LineEnd::Destination); };
    EXPECT_EQ(markerOf(second).left, markerOf(first).left);
    EXPECT_GT(markerOf(second).top, markerOf(first).bottom);

    connectors.SetShareNumbers(true);
    EXPECT_EQ(second.GetOffPageNumber(), 1);
    EXPECT_EQ(markerOf(second), markerOf(first));
    connectors.SetShareNumbers(false);
    EXPECT_EQ(second.GetOffPageNumber(), 2);

    connectors.SetShareNumbers(true);
    Delete({&second});
    EXPECT_EQ(unrelated.GetOffPageNumber(), 0);
    EXPECT_EQ(first.GetOffPageNumber(), 1);
    EXPECT_EQ(connectors.GetCount(), 2);
}

// The markers of a row close up when a line leaves it, and that is part of the step: Undo opens the row again, and
// Redo closes it, whichever place the line had.
TEST_F(OffPageTest, ARowThatClosesUpWhenALineGoesOpensAgainOnUndo) {
    for (const int leaving : {0, 1}) {
        SCOPED_TRACE(leaving);
        CShape& target = AddShape(Point{kNextPage, 1000 + 10'000 * leaving});
        std::vector<CLine*> row;
        for (const int y : {1000, 3000, 5000})
            row.push_back(&AddLine(AddShape(Point{1000, y + 10'000 * leaving}), target));
        const Rect last = row[2]->GetEndMarkerBounds(LineEnd::Destination);
        const Bytes before = GetState(chart);
        Delete({row[static_cast<std::size_t>(leaving)]});
        EXPECT_LT(row[2]->GetEndMarkerBounds(LineEnd::Destination).top, last.top) << "the row closed up";
        const Bytes after = GetState(chart);
        Undo();
        EXPECT_TRUE(IsSameState(GetState(chart), before));
        Redo();
        EXPECT_TRUE(IsSameState(GetState(chart), after));
    }
}

TEST_F(OffPageTest, AMarkerKeepsOffOtherShapes) {
    const CLine& roomy = AddAcrossPages(1000);
    AddShape(Point{3200, 3000});
    const CLine& cramped = AddAcrossPages(3000);
    EXPECT_LT(cramped.GetSegmentEnds(1).GetLength(), roomy.GetSegmentEnds(1).GetLength());
}

TEST_F(OffPageTest, StubsPlacedByHandFollowTheirEndsAndAreStored) {
    CShape& from = AddShape(Point{1000, 1000});
    CLine& line = AddLine(from, AddShape(Point{5000, 1000}));
    Format(line, {{Attribute::OffPage, true}});
    CPtsArray points = line.GetPoints();
    points[1].x += 111;
    line.SetPoints(points);
    line.SetEndPlacedByUser(LineEnd::Source);
    MoveObject(from, 0, 500);
    EXPECT_EQ(line.GetPoints()[1], (points[1] + Point{0, 500}));
    EXPECT_EQ(line.GetPoints()[2], points[2]);

    CLine& loaded = *Reload().FindObjectById(line.GetId())->AsLine();
    loaded.Recalc();
    EXPECT_EQ(loaded.GetPoints(), line.GetPoints());

    Format(line, {{Attribute::OffPage, false}});
    EXPECT_FALSE(line.IsOffPageMarked());
    EXPECT_TRUE(IsOrthogonalPath(line.GetPoints()));
}

// The format step records the line's format before its route, so Undo gives the route back while the line is still
// forced: the route must come back with the state that laid it out, as a line of its own style.
TEST_F(OffPageTest, UndoingAForcedMarkerGivesTheLineItsOwnStyleAndRouteBack) {
    CShape& from = AddShape(Point{1000, 1000});
    CLine& line = AddLine(from, AddShape(Point{5000, 3000}));
    Edit([&] { line.SetRoutingStyle(RoutingStyle::Curved); }, CObjectSet{line});
    const Bytes before = GetRecords(chart);
    {
        CFormatTransaction edit{chart, kNoUndoLabel, CObjectSet{line}};
        ASSERT_TRUE(edit.Begin());
        line.SetAttributes({{Attribute::OffPage, true}});
        edit.End();
    }
    ASSERT_TRUE(line.IsOffPageMarked());
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::RightAngle);
    const Bytes forced = GetRecords(chart);
    Undo();
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::Curved);
    EXPECT_TRUE(IsSameState(GetRecords(chart), before));
    Redo();
    EXPECT_TRUE(IsSameState(GetRecords(chart), forced));
}

// A format that gives a line its stubs moves what rests on the line: its label and a line that ends on it follow it in
// the format's step, as they would have followed a move.
TEST_F(OffPageTest, AFormatThatMarksALineLaysOutWhatRestsOnIt) {
    CShape& from = AddShape(Point{1000, 1000});
    CLine& line = AddLine(from, AddShape(Point{6000, 3000}));
    CTextBlock& label = AddLabel(line, "Goods", 1);
    CLine& bone = AddPath({{3000, 6000}, line.GetSegmentEnds(1).from + Point{0, 200}});
    Edit([&] { bone.ConnectDestination({.object = &line, .point = bone.GetLastPoint()}); }, CObjectSet{bone});
    const Rect labelBefore = label.GetBounds();
    {
        CFormatTransaction edit{chart, kNoUndoLabel, CObjectSet{line}};
        ASSERT_TRUE(edit.Begin());
        line.SetAttributes({{Attribute::OffPage, true}});
        edit.End();
    }
    ASSERT_TRUE(line.IsOffPageMarked());
    const Bytes formatted = GetState(chart);
    Edit([&] { chart.InvalidateObjectAndChildren(line); });
    EXPECT_TRUE(IsSameState(GetState(chart), formatted)) << "what rests on the line had not followed it";
    EXPECT_NE(label.GetBounds(), labelBefore);
}

// Pages fitted to the drawing move as it grows: a line whose ends they no longer part loses its markers in the same
// step, whether nothing touched it or it was routed before the pages were fitted, and Undo and Redo give it back as it
// was with the pages of each state.
TEST_F(OffPageTest, PagesFittedToAGrowingDrawingUnmarkALineThatTheyNoLongerPartInTheSameStep) {
    FitPages(2, 1);
    struct Case {
        const char* name;
        bool moveEnd;
    };
    for (const Case test :
         {Case{"a shape added far to the right", false}, Case{"the line's end moved far down", true}}) {
        SCOPED_TRACE(test.name);
        CShape& from = AddShape(Point{1000, 1000});
        CShape& to = AddShape(Point{9000, 1000});
        CLine& line = AddLine(from, to);
        ASSERT_TRUE(line.IsOffPageMarked()) << "the ends lie on the two pages";
        const Bytes before = GetState(chart);

        if (test.moveEnd)
            MoveObject(to, 0, 30'000);
        else
            AddShape(Point{40'000, 1000});
        EXPECT_FALSE(line.IsOffPageMarked()) << "both ends are on the first page now";
        const Bytes after = GetState(chart);
        Undo();
        EXPECT_TRUE(line.IsOffPageMarked());
        EXPECT_TRUE(IsSameState(GetState(chart), before));
        Redo();
        EXPECT_FALSE(line.IsOffPageMarked());
        EXPECT_TRUE(IsSameState(GetState(chart), after));
        for (int step = 0; step < 4; ++step)
            Undo();
    }
}

// A stub ends short of its page's edge. A shape added beyond the drawing's edge, beside a stub that runs toward it,
// widens the pages fitted to the drawing, which gives the stub room only once the step has re-laid the line: Undo gives
// the line back while those pages and the shape are still there, and must keep its stubs as they were.
TEST_F(OffPageTest, UndoAndRedoKeepTheStubsThatTheLineHadWhileThePagesAreFittedAgain) {
    FitPages(1, 1);
    for (const int gap : {100, 300}) {
        SCOPED_TRACE(gap);
        CShape& from = AddShape(Point{1000, 1000});
        CShape& to = AddShape(Point{8000, 1000});
        CLine& line = AddLine(from, to, Side::Right, Side::Right);
        Format(line, {{Attribute::OffPage, true}});
        const Bytes before = GetState(chart);
        AddShape(Point{to.GetBounds().right + gap, 1000});
        const Bytes after = GetState(chart);
        Undo();
        EXPECT_TRUE(IsSameState(GetState(chart), before));
        Redo();
        EXPECT_TRUE(IsSameState(GetState(chart), after));
        for (int step = 0; step < 5; ++step)
            Undo();
    }
}

// Lanes take their length from the drawing's extent, which the stubs of a line into the right side of the last shape
// reach beyond. Pages that no longer part the line's ends give it back its route in the step that moved them, and the
// lanes then follow the drawing as the step leaves it, as Undo and Redo of the step lay them out.
TEST_F(OffPageTest, LanesFollowTheDrawingAsThePagesLeaveTheLinesOfIt) {
    CDepartments& lanes = chart.GetDepartments();
    Edit([&] {
        lanes.SetLayout({.orientation = LaneOrientation::Horizontal});
        lanes.AppendDepartment("Sales");
    });
    FitPages(2, 1);
    CShape& to = AddShape(Point{14'000, 1000});
    const CLine& line = AddLine(AddShape(Point{1000, 1000}), to, Side::Right, Side::Right);
    ASSERT_TRUE(line.IsOffPageMarked());
    const Bytes before = GetState(chart);

    MoveObject(to, 0, 30'000);
    ASSERT_FALSE(line.IsOffPageMarked()) << "the pages grew with the drawing, and both ends lie on the first";
    const Bytes after = GetState(chart);
    Edit([&] { chart.UpdateLayout(true); });
    EXPECT_TRUE(IsSameState(GetState(chart), after)) << "the lanes' length followed the drawing with the stubs";
    Undo();
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    Redo();
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

// A line keeps its stubs until something lays it out again, though the pages may have grown since and left them more
// room. A restack calculates the line again, which lays the stubs out in the room that the pages give them now: Undo of
// the restack gives the line the stubs that it had.
TEST_F(OffPageTest, UndoingARestackGivesALineTheStubsThatItHad) {
    FitPages(2, 1);
    CLine& line = AddLine(AddShape(Point{1000, 1000}), AddShape(Point{5000, 1000}));
    const CPtsArray stubs = line.GetPoints();
    AddShape(Point{1000, 4000});
    ASSERT_TRUE(line.IsOffPageMarked());
    ASSERT_EQ(line.GetPoints(), stubs) << "the pages grew, and nothing laid the line out";

    const Bytes before = GetState(chart);
    chart.GetSelection().SelectOnly(line);
    ASSERT_TRUE(chart.ExecuteCommand(cmd::kSendToBack));
    ASSERT_NE(GetState(chart), before) << "the stubs took the room";
    const Bytes after = GetState(chart);
    Undo();
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    Redo();
    EXPECT_TRUE(IsSameState(GetState(chart), after));
}

// A step leaves no line to be calculated by the next paint, which would lay out its stubs afresh with no step: the page
// would then depend on whether a paint came between. The pages grow with a shape that lies apart from a line across
// them, whose stubs keep the room that they had; a format of the line lays them out in the room that the pages give
// now, and its Undo gives them back, with the line's format, as they were.
TEST_F(OffPageTest, DrawingTheChartAfterAStepChangesNothing) {
    const BitmapCanvas canvas{{10, 10}};
    const auto expectDrawingChangesNothing = [&](const char* after) {
        const Bytes state = GetState(chart);
        CDrawInfo info{canvas, std::nullopt};
        chart.Draw(info);
        EXPECT_TRUE(IsSameState(GetState(chart), state)) << "drawn after " << after;
    };
    FitPages(2, 1);
    CLine& line = AddLine(AddShape(Point{1000, 1000}), AddShape(Point{5000, 1000}));
    const CPtsArray stubs = line.GetPoints();
    AddShape(Point{1000, 4000});
    ASSERT_TRUE(line.IsOffPageMarked());
    expectDrawingChangesNothing("the pages grew");
    Format(line, {{Attribute::LineColor, 0x00FF00}});
    ASSERT_NE(line.GetPoints(), stubs) << "laid out again, the stubs take the room that the pages give them";
    expectDrawingChangesNothing("the format");
    Undo();
    EXPECT_EQ(line.GetPoints(), stubs);
    expectDrawingChangesNothing("Undo");
    Redo();
    expectDrawingChangesNothing("Redo");
}

}  // namespace
}  // namespace ledgrove
