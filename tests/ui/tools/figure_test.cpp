// Placing shapes in shape mode and drawing free figures: the size and place of what is made, the connector from a
// pressed shape, the split of a crossed line, and one undo step for each figure.
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/objects/text_block.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "platform/graphics/symbols/symbol.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/figure_tools.h"
#include "ui/tools/selector_tool.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;

class Figures : public ToolTest {
protected:
    Figures() { document.GetUndoManager().RemoveAll(); }

    CSelectorTool* Selector() const { return dynamic_cast<CSelectorTool*>(CurrentTool()); }
    void ShapeMode() {
        if (chart.GetShapeClassList().GetEntries().empty())
            AddShape(chart, Rect::FromSize({0, 0}, {kInch, kInch / 2}));
        chart.SetCurrentShapeClass(
            std::make_unique<LibraryShapeSource>(chart.GetShapeClassList().GetEntries().front()));
        ASSERT_NE(Selector(), nullptr);
        Selector()->SetMode(SelectorMode::Shape, true);
    }
    std::vector<CDiagramObject*> Of(ObjectType type) const { return ObjectsOf(chart, type); }
    /// The shape mode with nothing selected and no step to undo; the page as the Undo of a placed shape must give it
    /// back.
    Bytes ReadyToPlace() {
        chart.GetSelection().DeselectAll();
        ShapeMode();
        document.GetUndoManager().RemoveAll();
        return GetState(chart);
    }
};

TEST_F(Figures, AShapePutDownOverTheFreeEndOfACauseAndEffectLineTakesThatEnd) {
    ShapeMode();
    CLine* spine = nullptr;
    {
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        spine = &chart.CreateLine();
        spine->SetRoutingStyle(RoutingStyle::CauseAndEffect);
        spine->SetPoints({{kInch, 4 * kInch}, {5 * kInch, 4 * kInch}});
        chart.InvalidateObjectAndChildren(*spine);
        edit.End();
    }
    chart.GetSelection().DeselectAll();
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);
    const std::size_t shapes = Of(ObjectType::Shape).size();
    // The new shape's left side comes to the line's free end.
    Drag({2 * kInch, 6 * kInch}, {5 * kInch + kInch / 2 + kInch / 20, 4 * kInch}, 0, 6);
    ASSERT_EQ(Of(ObjectType::Shape).size(), shapes + 1);
    CDiagramObject& placed = *Of(ObjectType::Shape).back();
    EXPECT_TRUE(IsHostOf(placed, *spine)) << "the line's end carries the shape";
    EXPECT_EQ(placed.GetBounds().left, 5 * kInch) << "its side on the end";
    ExpectOneStep(before);
}

TEST_F(Figures, AClickPlacesAShapeOfTheClassAtItsSizeAndADragFromAShapeConnectsTheNewOne) {
    ShapeMode();
    const std::size_t before = Of(ObjectType::Shape).size();
    const Bytes empty = GetState(chart);
    const Point centre{2 * kInch, 2 * kInch};
    Click(centre);
    auto shapes = Of(ObjectType::Shape);
    ASSERT_EQ(shapes.size(), before + 1);
    CDiagramObject& placed = *shapes.back();
    EXPECT_EQ(placed.GetBounds().Center(), centre);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&placed}));
    ExpectOneStep(empty);

    // A drag that starts on the placed shape puts the new one where the drag ends, joined by a connector.
    document.GetUndoManager().RemoveAll();
    const Bytes one = GetState(chart);
    const Point target{5 * kInch, 2 * kInch};
    Drag(centre, target, 0, 8);
    shapes = Of(ObjectType::Shape);
    ASSERT_EQ(shapes.size(), before + 2);
    EXPECT_EQ(shapes.back()->GetBounds().Center(), target);
    const auto lines = Of(ObjectType::Line);
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0]->AsLine()->GetConnectedObject(LineEnd::Source), &placed);
    EXPECT_EQ(lines[0]->AsLine()->GetConnectedObject(LineEnd::Destination), shapes.back());
    ExpectOneStep(one);

    // A click on a shape selects it and ends shape mode, placing nothing.
    frame.messages.clear();
    Click(centre);
    test::PumpMessages();
    EXPECT_EQ(Of(ObjectType::Shape).size(), before + 2);
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&placed}));
}

TEST_F(Figures, ALanesHeaderRefusesANewShapeWithTheNoDropCursor) {
    ShapeMode();
    {
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        chart.GetDepartments().AppendDepartment("Sales");
        edit.End();
    }
    chart.UpdateLayout(true);
    chart.GetSelection().DeselectAll();
    document.GetUndoManager().RemoveAll();
    const CDepartment& lane = *chart.GetDepartments().GetAt(0);
    const Point header = lane.GetHeaderBox().Center();
    const Point inside{lane.GetHeaderBox().right + 2 * kInch, lane.GetStrip().Center().y};
    const std::size_t before = Of(ObjectType::Shape).size();

    Press(inside);
    for (const Point at : {inside + Point{-kInch, 0}, header, header})
        MoveTo(at);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_NO));
    Release(header);
    EXPECT_EQ(Of(ObjectType::Shape).size(), before) << "nothing is placed on the header";
    EXPECT_FALSE(document.GetUndoManager().CanUndo());

    Click(inside);
    EXPECT_EQ(Of(ObjectType::Shape).size(), before + 1) << "the lane itself takes one";
}

TEST_F(Figures, AShapeDroppedAcrossADirectLineSplitsIt) {
    CShape& from = AddShape(chart, Rect::FromSize({kInch, 2 * kInch}, {kInch, kInch / 2}));
    CShape& to = AddShape(chart, Rect::FromSize({7 * kInch, 2 * kInch}, {kInch, kInch / 2}));
    CLine& line = AddLine(from, to, Side::Right, Side::Left, RoutingStyle::Direct);
    ShapeMode();
    document.GetUndoManager().RemoveAll();
    const Bytes before = GetState(chart);
    Click(Point{4 * kInch, line.GetFirstPoint().y});
    const auto lines = Of(ObjectType::Line);
    ASSERT_EQ(lines.size(), 2U);
    CDiagramObject* placed = Of(ObjectType::Shape).back();
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Source), &from);
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), placed);
    CLine& second = *lines[1]->AsLine();
    EXPECT_EQ(second.GetConnectedObject(LineEnd::Source), placed);
    EXPECT_EQ(second.GetConnectedObject(LineEnd::Destination), &to);
    ExpectOneStep(before);
}

// Undo gives the split line back each field of its ends: side, point, kind and what it rests on, whatever the route.
TEST_F(Figures, UndoOfAShapePlacedAcrossALineGivesTheLineItsEndsBack) {
    struct Case {
        RoutingStyle style;
        bool across;  ///< The shapes stand side by side, else one above the other.
    };
    const std::vector<Case> cases{{RoutingStyle::Direct, true},
                                  {RoutingStyle::RightAngle, true},
                                  {RoutingStyle::OrgChart, false},
                                  {RoutingStyle::RightAngle, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.style));
        SCOPED_TRACE(test.across);
        // The shape below stands to the right, so that the line has a middle run across.
        const Point far = test.across ? Point{7 * kInch, 2 * kInch} : Point{5 * kInch, 7 * kInch};
        CShape& from = AddShape(chart, Rect::FromSize({kInch, 2 * kInch}, {kInch, kInch / 2}));
        CShape& to = AddShape(chart, Rect::FromSize(far, {kInch, kInch / 2}));
        CLine& line = test.across ? AddLine(from, to, Side::Right, Side::Left, test.style)
                                  : AddLine(from, to, Side::Bottom, Side::Top, test.style);
        const Bytes before = ReadyToPlace();
        const LineEnds ends = line.GetEnds();
        const CPtsArray points = line.GetPoints();
        // Put down on the middle of the middle run, the shape takes the line's end there from another side.
        const std::size_t count = points.size();
        Click(MiddleOf(points[(count - 1) / 2], points[count / 2]));
        ASSERT_EQ(Of(ObjectType::Line).size(), 2U);
        ASSERT_NE(line.GetConnectedObject(LineEnd::Destination), &to) << "the line was split";
        ASSERT_TRUE(Undo());
        EXPECT_EQ(line.GetEnds().source, ends.source);
        EXPECT_EQ(line.GetEnds().destination, ends.destination);
        EXPECT_EQ(line.GetEndSide(LineEnd::Destination), ends.destination.side);
        EXPECT_EQ(line.GetPoints(), points);
        EXPECT_TRUE(IsSameState(GetState(chart), before));
        ASSERT_TRUE(Redo());
        ASSERT_TRUE(Undo());
        EXPECT_TRUE(IsSameState(GetState(chart), before)) << "after a redo and a second undo";
        for (CDiagramObject* object : Of(ObjectType::Line))
            DeleteObject(*object);
        for (CDiagramObject* object : Of(ObjectType::Shape))
            DeleteObject(*object);
    }
}

// A text on the segment of a line that a placed shape takes away moves onto what is left of the line, and Undo puts it
// back on its segment: the line is calculated on the way back before its route returns.
TEST_F(Figures, UndoOfAShapePlacedAcrossALineGivesItsTextItsSegmentBack) {
    CShape& from = AddShape(chart, Rect::FromSize({kInch, 2 * kInch}, {kInch, kInch / 2}));
    CShape& to = AddShape(chart, Rect::FromSize({7 * kInch, 5 * kInch}, {kInch, kInch / 2}));
    CLine& line = AddLine(from, to, Side::Right, Side::Top, RoutingStyle::Direct);
    CTextBlock& label = AddTextBlock(chart, line.GetPoints().front(), "No");
    {
        // Across and then down, the text on the way down.
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        const CPtsArray ends = line.GetPoints();
        line.SetPoints({ends.front(), {ends.back().x, ends.front().y}, ends.back()});
        line.AttachText(label, 2);
        label.UpdateAttached();
        edit.End();
    }
    const Bytes before = ReadyToPlace();
    const Rect placed = label.GetBounds();
    const CPtsArray points = line.GetPoints();
    Click(MiddleOf(points[0], points[1]));
    ASSERT_EQ(Of(ObjectType::Line).size(), 2U);
    ASSERT_EQ(line.GetPoints().size(), 2U) << "the line keeps its first segment alone";
    EXPECT_NE(label.GetBounds(), placed);
    const Bytes after = GetState(chart);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(label.GetBounds(), placed);
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    ASSERT_TRUE(Redo());
    EXPECT_TRUE(IsSameState(GetState(chart), after));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before)) << "after a redo and a second undo";
}

TEST(FigureSymbols, ARoundedFigureTakesHalfItsShorterSideAsRoundingUpToTheLargestThatItCanHold) {
    const struct {
        FigureKind kind;
        Rect rect;
        int rounding;
    } cases[] = {
        {FigureKind::RoundedRectangle, {0, 0, 200, 80}, 40},
        {FigureKind::RoundedSquare, {0, 0, 90, 90}, 45},
        {FigureKind::Rectangle, {0, 0, 200, 80}, 0},
        // Half the side no longer fits the sixteen bits that carry it: the largest that does.
        {FigureKind::RoundedRectangle, {0, 0, 300000, 200000}, 65535},
        {FigureKind::RoundedSquare, {0, 0, 200000, 200000}, 65535},
    };
    for (const auto& [kind, rect, rounding] : cases) {
        SCOPED_TRACE(rect.Width());
        const Ref<CSymbol> symbol = MakeFigureSymbol(kind, rect);
        ASSERT_TRUE(symbol);
        EXPECT_EQ(symbol->GetRounding(CPosition2D{rect}), rounding);
    }
}

TEST_F(Figures, ADraggedFigureBecomesASelectedTextBlockOfItsOutline) {
    struct Case {
        CommandId command;
        Point drag;
        Rect expected;
    };
    const Point start{2 * kInch, 2 * kInch};
    const std::vector<Case> cases{
        {drawing_commands::kDrawRectangle,
         {3 * kInch, 2 * kInch + kInch / 2},
         {start.x, start.y, 3 * kInch, 2 * kInch + kInch / 2}},
        // A square takes the larger distance and grows toward the pointer's quadrant.
        {drawing_commands::kDrawSquare,
         {3 * kInch, 2 * kInch - kInch / 4},
         {start.x, start.y - kInch, 3 * kInch, start.y}},
        {drawing_commands::kDrawCircle, {kInch, 2 * kInch + kInch / 2}, {kInch, start.y, start.x, 3 * kInch}},
        {drawing_commands::kDrawEllipse, {3 * kInch, 3 * kInch}, {start.x, start.y, 3 * kInch, 3 * kInch}},
        // Smaller than a line of the default text: the outline still gives the size, from the press point on.
        {drawing_commands::kDrawRectangle,
         {start.x + kInch / 8, start.y + kInch / 16},
         {start.x, start.y, start.x + kInch / 8, start.y + kInch / 16}},
        {drawing_commands::kDrawEllipse,
         {start.x - kInch / 8, start.y - kInch / 12},
         {start.x - kInch / 8, start.y - kInch / 12, start.x, start.y}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.command);
        const Bytes before = GetState(chart);
        Command(test.command);
        ASSERT_TRUE(dynamic_cast<CRectangleTool*>(CurrentTool()));
        Drag(start, test.drag);
        test::PumpMessages();
        const auto blocks = Of(ObjectType::TextBlock);
        ASSERT_EQ(blocks.size(), 1U);
        EXPECT_EQ(blocks[0]->GetBounds(), test.expected);
        EXPECT_NE(blocks[0]->GetSymbol(), nullptr);
        EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{blocks[0]}));
        EXPECT_TRUE(dynamic_cast<CSelectorTool*>(CurrentTool())) << "the selector comes back";
        ExpectOneStep(before);
        ASSERT_TRUE(Undo());
    }
    // A click makes nothing.
    Command(drawing_commands::kDrawRectangle);
    Click(start);
    EXPECT_TRUE(Of(ObjectType::TextBlock).empty());
}

TEST_F(Figures, APolygonGathersAPointPerClickAndEndsAtADoubleClickOrEscape) {
    Command(drawing_commands::kDrawPolygon);
    const std::vector<Point> corners{{kInch, kInch}, {3 * kInch, kInch}, {2 * kInch, 3 * kInch}};
    for (const Point corner : corners) {
        MoveTo(corner, 0);
        Click(corner);
    }
    auto* polygon = dynamic_cast<CPolygonTool*>(CurrentTool());
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->GetPoints(), corners);
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_polygon_gathering");
    // The double click's own press adds the last point again; it is dropped.
    Press(corners.back());
    Release(corners.back());
    test::SendMouse(ViewWindow(), WM_LBUTTONDBLCLK, Client(corners.back()), MK_LBUTTON);
    Release(corners.back());
    test::PumpMessages();
    auto blocks = Of(ObjectType::TextBlock);
    ASSERT_EQ(blocks.size(), 1U);
    EXPECT_EQ(blocks[0]->GetBounds(), (Rect{kInch, kInch, 3 * kInch, 3 * kInch}));
    EXPECT_TRUE(dynamic_cast<CSelectorTool*>(CurrentTool()));

    // Escape with one point drops it and keeps the tool; a jointed line of two points is an open line.
    Command(drawing_commands::kDrawJointedLine);
    Click(corners[0]);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    ASSERT_TRUE(dynamic_cast<CPolygonTool*>(CurrentTool()));
    EXPECT_TRUE(dynamic_cast<CPolygonTool*>(CurrentTool())->GetPoints().empty());
    Click(corners[0]);
    MoveTo(corners[1], 0);
    Click(corners[1]);
    KeyDown(VK_ESCAPE);
    KeyUp(VK_ESCAPE);
    test::PumpMessages();
    blocks = Of(ObjectType::TextBlock);
    ASSERT_EQ(blocks.size(), 2U);
    ASSERT_NE(blocks[1]->GetSymbol(), nullptr);
    EXPECT_FALSE(blocks[1]->GetSymbol()->IsClosed()) << "two points make an open line";
    EXPECT_TRUE(blocks[0]->GetSymbol()->IsClosed());
    EXPECT_TRUE(dynamic_cast<CSelectorTool*>(CurrentTool()));
}

}  // namespace
}  // namespace ledgrove
