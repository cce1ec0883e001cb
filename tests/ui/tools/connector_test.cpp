// Drawing connectors in line mode and reshaping them by their handles: what the ends attach to, the route of each
// style, the vertices of clicks, and one undo step for each gesture.
#include "core/app/preferences.h"
#include "core/editing/tracking/move_objects.h"
#include "core/lines/line.h"
#include "core/model/undo/undo_manager.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/trackers/connector_tool.h"
#include "ui/tools/trackers/line_point_trackers.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;

// Whole-number division drops a half unit: 3 and 6 give 4.
Point MidPoint(Point a, Point b) {
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// Two shapes at the same height, four inches apart from left edge to left edge, and the chart's
// state with them in place. A test that adds shapes or lines of its own before the gesture must
// empty the undo list and take start again, or the comparison would include its own preparation.
class Connectors : public ToolTest {
protected:
    Connectors() {
        // The shapes are member initializers and so already exist here. Their steps go, and the
        // state is taken with both of them on the chart.
        document.GetUndoManager().RemoveAll();
        start = GetState(chart);
        m_allowFree = GetPreferences().allowNonConnectedLines;
    }
    ~Connectors() override {
        // The preference and the current routing style are not held by the fixture and would carry
        // over into the next test, so both are set back here.
        GetPreferences().allowNonConnectedLines = m_allowFree;
        SetCurrentRoutingStyle(RoutingStyle::RightAngle);
    }

    static Point Middle(const CDiagramObject& object) { return object.GetBounds().Center(); }
    /// Line mode with the style, as its line-type command sets it.
    void UseLineType(CommandId command) {
        ::SendMessageA(frame.GetSafeHwnd(), WM_COMMAND, command, 0);
        test::PumpMessages();
        // A failed ASSERT leaves only this function, and the test that called it goes on.
        ASSERT_TRUE(IsToolOfKind(CurrentTool(), ToolKind::SelectorLine));
    }
    // A snapshot of the lines on the chart at this moment; after a gesture that adds or removes
    // one, it has to be asked for again.
    std::vector<CLine*> Lines() const {
        std::vector<CLine*> lines;
        for (CDiagramObject* object : ObjectsOf(chart, ObjectType::Line))
            lines.push_back(object->AsLine());
        return lines;
    }
    /// Whether any segment of the line passes through the rectangle's inside.
    static bool Crosses(const CLine& line, const Rect& rect) {
        const CPtsArray& points = line.GetPolyline();
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The box around one segment. For a horizontal or vertical segment it is the segment
            // itself, which makes the test exact for right-angle routes; a slanted segment's box
            // covers more than the segment does.
            const Rect box{std::min(points[i - 1].x, points[i].x), std::min(points[i - 1].y, points[i].y),
                           std::max(points[i - 1].x, points[i].x), std::max(points[i - 1].y, points[i].y)};
            // The comparisons are strict, so a route along the very edge does not count as
            // crossing. A level segment at y 100 has top and bottom 100 and still crosses a
            // rectangle from 50 to 150, as 100 < 150 and 100 > 50.
            if (box.left < rect.right && box.right > rect.left && box.top < rect.bottom && box.bottom > rect.top)
                return true;
        }
        return false;
    }

    CShape& left = AddShape(chart, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}));
    CShape& right = AddShape(chart, Rect::FromSize({5 * kInch, kInch}, {kInch, kInch / 2}));
    Bytes start;

private:
    bool m_allowFree = false;
};

TEST_F(Connectors, EachRoutingStyleConnectsTwoShapesAsOneStepAndRightAngleGoesAroundAShapeBetween) {
    // This shape covers 3 to 3.5 inches across and 0.75 to 1.75 down. The centres of the outer two
    // are at a height of 1.25, so a straight route between them would run through it.
    CShape& between = AddShape(chart, Rect::FromSize({3 * kInch, kInch - kInch / 4}, {kInch / 2, kInch}));
    document.GetUndoManager().RemoveAll();
    start = GetState(chart);
    struct Case {
        CommandId command;
        RoutingStyle style;
    };
    for (const Case test : {Case{drawing_commands::kRightAngleConnectorLine, RoutingStyle::RightAngle},
                            Case{drawing_commands::kDirectConnectorLine, RoutingStyle::Direct},
                            Case{drawing_commands::kCurvedConnectorLine, RoutingStyle::Curved},
                            Case{drawing_commands::kOrgChartConnectorLine, RoutingStyle::OrgChart},
                            Case{drawing_commands::kLightningBoltConnectorLine, RoutingStyle::LightningBolt}}) {
        SCOPED_TRACE(static_cast<int>(test.style));
        UseLineType(test.command);
        Drag(Middle(left), Middle(right));
        const std::vector<CLine*> lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        CLine& line = *lines[0];
        EXPECT_EQ(line.GetRoutingStyle(), test.style);
        EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), &left);
        EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &right);
        EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&line}));
        if (test.style == RoutingStyle::RightAngle) {
            // The window is painted before the picture is taken, so the new line is on it.
            view->UpdateWindow();
            test::TakeScreenshot(frame.GetSafeHwnd(), "tools_connector_around");
            EXPECT_FALSE(Crosses(line, between.GetBounds())) << "the route goes around the shape between";
        }
        ExpectOneStep(start);
        // ExpectOneStep leaves the line on the chart. Taking it away here lets the next style
        // start from the same chart and again find exactly one line.
        ASSERT_TRUE(Undo());
        // Without the sticky flag the selector leaves line mode after one line.
        EXPECT_FALSE(IsToolOfKind(CurrentTool(), ToolKind::SelectorLine));
    }
}

TEST_F(Connectors, ClicksOfADirectLineAddVerticesThatTheLineKeepsAndAClickOnAShapeEndsIt) {
    UseLineType(drawing_commands::kDirectConnectorLine);
    const Point free{kInch, 3 * kInch};
    const Point bend{3 * kInch, 3 * kInch};
    Click(free);
    // The flags are 0, so the pointer moves with no button down: this line is made by separate
    // clicks and not by a drag.
    MoveTo(bend, 0);
    Click(bend);
    MoveTo(Middle(right), 0);
    Click(Middle(right));
    const std::vector<CLine*> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    const CLine& line = *lines[0];
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), nullptr) << "a free start";
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &right);
    ASSERT_EQ(line.GetPoints().size(), 3U) << "the clicked vertex stays";
    EXPECT_EQ(line.GetPoints()[0], free);
    EXPECT_EQ(line.GetPoints()[1], bend);
    // The end may lie exactly on the shape's edge, so the bounds are widened by one unit before
    // the test.
    EXPECT_TRUE(right.GetBounds().Inflated(1, 1).Contains(line.GetPoints()[2]));
    ExpectOneStep(start);
}

TEST_F(Connectors, ADirectLineWithAVertexMayEndOnTheShapeItStartedFrom) {
    UseLineType(drawing_commands::kDirectConnectorLine);
    // The path goes from the shape down to 3 inches, across to x = 3 inches, and back. These two
    // vertices off the shape give the loop a course of its own although both ends have the same
    // object.
    const Point below{Middle(left).x, 3 * kInch};
    const Point beside{3 * kInch, 3 * kInch};
    Click(Middle(left));
    MoveTo(below, 0);
    Click(below);
    MoveTo(beside, 0);
    Click(beside);
    MoveTo(Middle(left), 0);
    Click(Middle(left));
    const std::vector<CLine*> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Source), &left);
    EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Destination), &left) << "a loop back to the start";
    ExpectOneStep(start);
}

TEST_F(Connectors, AnEndOfADirectLineDraggedToAnotherShapeKeepsTheBendsOfTheLine) {
    CShape& lower = AddShape(chart, Rect::FromSize({5 * kInch, 4 * kInch}, {kInch, kInch / 2}));
    UseLineType(drawing_commands::kDirectConnectorLine);
    const Point bend{3 * kInch, 3 * kInch};
    Click(Middle(left));
    MoveTo(bend, 0);
    Click(bend);
    MoveTo(Middle(right), 0);
    Click(Middle(right));
    ASSERT_EQ(Lines().size(), 1U);
    CLine& line = *Lines()[0];
    ASSERT_EQ(line.GetPoints().size(), 3U);
    // Making the line was a step too. It is dropped here so that only the drag of the end is
    // counted.
    document.GetUndoManager().RemoveAll();
    start = GetState(chart);

    // No click selects the line first: a line just drawn is the selection, so its end can be
    // dragged straight away.
    Drag(line.GetLastPoint(), Middle(lower));
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &lower);
    ASSERT_EQ(line.GetPoints().size(), 3U) << "the bend stays";
    EXPECT_EQ(line.GetPoints()[1], bend);
    EXPECT_TRUE(lower.GetBounds().Inflated(1, 1).Contains(line.GetLastPoint()));
    ExpectOneStep(start);
}

TEST_F(Connectors, ByDefaultALineFromAShapeToEmptySpaceKeepsAFreeEndThere) {
    // The value comes from a fresh PreferenceValues and not from a literal, so this test fails if
    // the default itself changes.
    GetPreferences().allowNonConnectedLines = PreferenceValues{}.allowNonConnectedLines;
    UseLineType(drawing_commands::kRightAngleConnectorLine);
    const Point empty{3 * kInch, 4 * kInch};
    Drag(Middle(left), empty);
    ASSERT_EQ(Lines().size(), 1U);
    EXPECT_EQ(Lines()[0]->GetConnectedObject(LineEnd::Source), &left);
    EXPECT_EQ(Lines()[0]->GetConnectedObject(LineEnd::Destination), nullptr);
    EXPECT_EQ(Lines()[0]->GetLastPoint(), empty);
    ExpectOneStep(start);
}

TEST_F(Connectors, ShortOrUnconnectedLinesAndCancelledGesturesMakeNothing) {
    GetPreferences().allowNonConnectedLines = false;
    UseLineType(drawing_commands::kRightAngleConnectorLine);
    Drag(Middle(left), Point{3 * kInch, 4 * kInch});
    EXPECT_TRUE(Lines().empty()) << "no destination while free lines are not allowed";

    GetPreferences().allowNonConnectedLines = true;
    UseLineType(drawing_commands::kRightAngleConnectorLine);
    // The ends are a tenth of an inch apart, 0.1 against the limit of 0.125, and neither is on a
    // shape.
    Drag(Point{3 * kInch, 4 * kInch}, Point{3 * kInch + kInch / 10, 4 * kInch});
    EXPECT_TRUE(Lines().empty()) << "an eighth of an inch or less between free ends";

    UseLineType(drawing_commands::kRightAngleConnectorLine);
    Press(Middle(left));
    MoveTo(Middle(right));
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    // The release that follows Escape lands on a shape where a line could have ended, and must not
    // finish the cancelled one.
    Release(Middle(right));
    EXPECT_TRUE(Lines().empty()) << "Escape cancels";

    UseLineType(drawing_commands::kRightAngleConnectorLine);
    Drag(Point{3 * kInch, 4 * kInch}, Point{3 * kInch, 6 * kInch});
    ASSERT_EQ(Lines().size(), 1U) << "a free line where they are allowed";
    EXPECT_EQ(Lines()[0]->GetConnectedObject(LineEnd::Destination), nullptr);
    // The first Undo takes the free line and the second must find nothing. So the three gestures
    // before, which made no line, have left no empty steps either.
    EXPECT_FALSE(Undo() && Undo()) << "one step";
}

TEST_F(Connectors, DraggingAnEndReconnectsItOrLeavesItFreeAndKeepsTheOrderOfThePoints) {
    CShape& lower = AddShape(chart, Rect::FromSize({5 * kInch, 3 * kInch}, {kInch, kInch / 2}));
    CLine& line = AddLine(left, right, Side::Right, Side::Left, RoutingStyle::Direct);
    document.GetUndoManager().RemoveAll();
    start = GetState(chart);
    // AddLine puts the line on the chart without the pointer, so it is selected by a click on its
    // middle before its ends are dragged.
    Click(MidPoint(line.GetPolyline()[0], line.GetPolyline()[1]));
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{&line}));

    Drag(line.GetLastPoint(), Middle(lower));
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &lower);
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), &left);
    EXPECT_TRUE(lower.GetBounds().Inflated(1, 1).Contains(line.GetLastPoint()));
    ExpectOneStep(start);

    // The source end dropped on empty space: free there, and the first point is still the source's.
    const Point empty{3 * kInch, 5 * kInch};
    Drag(line.GetFirstPoint(), empty);
    // Freeing the source must not turn the line round: the first point is the one that moved, and
    // the destination still holds the shape of the first drag.
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), nullptr);
    EXPECT_EQ(line.GetFirstPoint(), empty);
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &lower);
}

TEST_F(Connectors, AMovedRightAngleSegmentIsFixedByHandAndSurvivesTheNextMoveOfAShape) {
    CShape& lower = AddShape(chart, Rect::FromSize({5 * kInch, 3 * kInch}, {kInch, kInch / 2}));
    CLine& line = AddLine(left, lower, Side::Right, Side::Left, RoutingStyle::RightAngle);
    document.GetUndoManager().RemoveAll();
    start = GetState(chart);
    // Four points make three segments: out of the shape, the vertical middle leg between points 1
    // and 2, and into the other shape.
    ASSERT_EQ(line.GetPoints().size(), 4U);
    const Point a = line.GetPoints()[1];
    const Point b = line.GetPoints()[2];
    ASSERT_EQ(a.x, b.x) << "a vertical middle leg";
    // An eighth of an inch along the first leg, which is level because the middle one is vertical,
    // the click is on the line and outside the shape.
    Click(line.GetFirstPoint() + Point{kInch / 8, 0});
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{&line}));

    // The handle in the middle of the segment drags it sideways.
    const int moved = a.x + kInch / 2;
    Drag(MidPoint(a, b), Point{moved, MidPoint(a, b).y});
    ASSERT_EQ(line.GetPoints().size(), 4U);
    // Only x changes. The middle leg keeps its height, and the level legs on either side grow or
    // shrink to meet it.
    EXPECT_EQ(line.GetPoints()[1], (Point{moved, a.y}));
    EXPECT_EQ(line.GetPoints()[2], (Point{moved, b.y}));
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::RightAngleEdited);
    // Guards the index in the next check. Segment 1 is the one from point 1 to point 2, the leg
    // that was dragged.
    ASSERT_GT(line.GetFixedSegments().size(), 1U);
    EXPECT_TRUE(line.GetFixedSegments()[1]);
    ExpectOneStep(start);

    // The next move of a shape routes the rest afresh; the segment placed by hand stays where it was put.
    MoveObject(lower, 0, kInch / 2);
    const CPtsArray& after = line.GetPoints();
    // A fresh route may have another number of points, so the leg is looked for by its x and not
    // by its index.
    EXPECT_TRUE(std::ranges::any_of(after, [&](Point point) { return point.x == moved; }));
}

// Dragging the middle of a Lightning Bolt shapes its zigzag, and the chart keeps that zigzag for the next bolts: it is
// saved with the page, so Undo gives the page's zigzag back with the line's.
TEST_F(Connectors, AReshapedLightningBoltIsOneStepWithTheZigzagThatNewBoltsTake) {
    CLine& bolt = AddLine(left, right, Side::Right, Side::Left, RoutingStyle::LightningBolt);
    document.GetUndoManager().RemoveAll();
    start = GetState(chart);
    const Size zigzag = chart.GetSettings().zigzagStep;
    Click(MidPoint(bolt.GetPoints()[0], bolt.GetPoints()[1]));
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{&bolt}));
    const Point middle = bolt.GetPoints()[1];
    Drag(middle, middle + Point{kInch / 2, kInch / 2});
    // Without this the next comparison could hold for a drag that changed nothing, if the line and
    // the chart had agreed from the start.
    ASSERT_NE(chart.GetSettings().zigzagStep, zigzag);
    EXPECT_EQ(chart.GetSettings().zigzagStep, (Size{bolt.GetStyleParams().along, bolt.GetStyleParams().across}));
    ExpectOneStep(start);
}

TEST_F(Connectors, AClickPutsAPointIntoTheSelectedLine) {
    CShape& lower = AddShape(chart, Rect::FromSize({5 * kInch, 3 * kInch}, {kInch, kInch / 2}));
    CLine& direct = AddLine(left, right, Side::Right, Side::Left, RoutingStyle::Direct);
    CLine& angled = AddLine(left, lower, Side::Bottom, Side::Left, RoutingStyle::RightAngle);
    document.GetUndoManager().RemoveAll();
    struct Case {
        CLine* line;
        std::size_t added;
    };
    // A direct line takes just the new point. A right-angle line takes two, as a single point set
    // into a straight leg could not be moved aside without slanting one of its neighbours.
    for (const Case test : {Case{&direct, 1}, Case{&angled, 2}}) {
        CLine& line = *test.line;
        const std::size_t before = line.GetPoints().size();
        // The middle of the last segment. The index comes from the count of points, so it relies
        // on the polyline having the same points as the line.
        const Point on = MidPoint(line.GetPolyline()[before - 2], line.GetPolyline()[before - 1]);
        chart.GetSelection().SelectOnly(line);
        // The cursor is put at the place of the coming click before the command starts, so its
        // position and the mouse message agree.
        input.SetCursor(view->ClientToScreen(Client(on + Point{0, 20})));
        BeginInsertLinePoint(line, *view);
        Click(on + Point{0, 20});
        EXPECT_EQ(line.GetPoints().size(), before + test.added);
        const CPtsArray& points = line.GetPoints();
        if (IsOrthogonal(line.GetRoutingStyle())) {
            for (std::size_t i = 1; i < points.size(); ++i)
                EXPECT_TRUE(points[i - 1].x == points[i].x || points[i - 1].y == points[i].y) << "orthogonal " << i;
        } else {
            // The click was 20 units below the line. On this level segment the nearest point is
            // straight above the pointer, and that is the point expected.
            EXPECT_TRUE(std::ranges::find(points, on) != points.end()) << "on the line, not at the pointer";
        }
        EXPECT_TRUE(Undo());
        EXPECT_EQ(line.GetPoints().size(), before);
    }
}

/// No end of any line rests on an object that is not on the chart.
void ExpectEndsOnChart(const CChart& chart, const std::vector<CLine*>& lines) {
    for (const CLine* line : lines) {
        for (const LineEnd end : {LineEnd::Source, LineEnd::Destination}) {
            // Null means a free end, which is fine. An object that was deleted but is still held
            // by the line shows itself by no longer belonging to this chart.
            const CDiagramObject* const object = line->GetConnectedObject(end);
            EXPECT_TRUE(!object || object->GetChart() == &chart) << "end " << static_cast<int>(end);
        }
    }
}

TEST_F(Connectors, AnEndAttachesToTheTopmostShapeUnderThePointerWhereverThatShapeLastMoved) {
    // Two shapes overlap where the line ends: the one made later lies on top.
    AddShape(chart, Rect::FromSize({5 * kInch, 3 * kInch}, {kInch, kInch}));
    // The two share the area from 5.5 to 6 inches across and 3.5 to 4 down. The first case ends at
    // (5.75, 3.75), inside both.
    CShape& over = AddShape(chart, Rect::FromSize({5 * kInch + kInch / 2, 3 * kInch + kInch / 2}, {kInch, kInch}));
    const Point oldMiddle = Middle(right);
    // The shape's centre goes from (5.5, 1.25) to (5.5, 6.25) inches. The old centre was copied
    // before, so one case can end where nothing lies any more and would catch a search that still
    // used the old place.
    ASSERT_TRUE(MoveObjects(chart, CObjectSet{right}, {0, 5 * kInch}));
    GetPreferences().allowNonConnectedLines = true;
    struct Case {
        const char* name;
        Point end;
        CDiagramObject* destination;
    };
    for (const Case test :
         {Case{"where the two overlap", {5 * kInch + 3 * kInch / 4, 3 * kInch + 3 * kInch / 4}, &over},
          Case{"where a shape went", Middle(right), &right}, Case{"where it was", oldMiddle, nullptr}}) {
        SCOPED_TRACE(test.name);
        UseLineType(drawing_commands::kDirectConnectorLine);
        Drag(Middle(left), test.end);
        const std::vector<CLine*> lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Source), &left);
        EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Destination), test.destination);
        // Takes back the line alone, so each case finds one line and the moved shape stays where
        // it went.
        ASSERT_TRUE(Undo());
    }
}

TEST_F(Connectors, AnEndWhoseObjectLeavesTheChartWhileTheGestureRunsEndsFree) {
    // An edit chosen while a gesture runs, Undo or Delete from the menu, can take away what the gesture has found.
    GetPreferences().allowNonConnectedLines = true;
    const Point bend{3 * kInch, 3 * kInch};
    struct Case {
        const char* name;
        bool doubleClick;
    };
    for (const Case test : {Case{"a click on the snapped end", false}, Case{"a double click in empty space", true}}) {
        SCOPED_TRACE(test.name);
        CShape& from = AddShape(chart, Rect::FromSize({kInch, 4 * kInch}, {kInch, kInch / 2}));
        CShape& to = AddShape(chart, Rect::FromSize({5 * kInch, 4 * kInch}, {kInch, kInch / 2}));
        UseLineType(drawing_commands::kDirectConnectorLine);
        Click(Middle(from));
        MoveTo(bend, 0);
        Click(bend);
        MoveTo(Middle(to), 0);
        // By now the gesture has a source on one shape, a vertex, and an end snapped to the other.
        // Both shapes go before the last click, so finishing the line must check what it remembers
        // against the chart.
        DeleteObject(from);
        DeleteObject(to);
        // The click is where the pointer is, so the gesture still has the end snapped to the shape that went.
        const Point last = test.doubleClick ? Point{5 * kInch, 6 * kInch} : Middle(to);
        if (test.doubleClick)
            MoveTo(last, 0);
        Press(last);
        if (test.doubleClick)
            test::SendMouse(ViewWindow(), WM_LBUTTONDBLCLK, Client(last), MK_LBUTTON);
        Release(last);
        const std::vector<CLine*> lines = Lines();
        ASSERT_EQ(lines.size(), 1U) << "a line with free ends";
        ExpectEndsOnChart(chart, lines);
        EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Source), nullptr);
        EXPECT_EQ(lines[0]->GetConnectedObject(LineEnd::Destination), nullptr);
        // The next round expects exactly one line again, so this one is removed.
        DeleteObject(*lines[0]);
    }

    // The same for an end dragged onto a shape that then goes.
    CLine& line = AddLine(left, right, Side::Right, Side::Left, RoutingStyle::Direct);
    CShape& third = AddShape(chart, Rect::FromSize({5 * kInch, 6 * kInch}, {kInch, kInch / 2}));
    Click(MidPoint(line.GetPolyline()[0], line.GetPolyline()[1]));
    ASSERT_EQ(Selected(), (std::vector<CDiagramObject*>{&line}));
    Press(line.GetLastPoint());
    MoveTo(Middle(third));
    // A second move within the same shape, so that the end is resting on it when the shape is
    // deleted under the held button.
    MoveTo(Middle(third) + Point{10, 0});
    DeleteObject(third);
    Release(Middle(third));
    ExpectEndsOnChart(chart, Lines());
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), &left);
    // The end does not go back to the shape it was attached to before the drag; it stays free, and
    // the source is untouched.
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), nullptr);
}

}  // namespace
}  // namespace ledgrove
