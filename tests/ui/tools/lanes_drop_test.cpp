// Dragging a department to another place among the lanes, and dropping objects that were dragged in from elsewhere.
#include <memory>
#include <string>
#include <vector>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/model/chart/transfer_context.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/file.h"
#include "support/core/chart_state.h"
#include "tool_fixture.h"
#include "ui/tools/trackers/department_move_tracker.h"
#include "ui/tools/trackers/drop_tracker.h"

namespace ledgrove {
namespace {

constexpr int kInch = kUnitsPerInch;

class Lanes : public ToolTest {
protected:
    Lanes() {
        CChartTransaction edit{chart, 0};
        EXPECT_TRUE(edit.Begin());
        for (const char* name : {"Sales", "Stock", "Billing"})
            chart.GetDepartments().AppendDepartment(name);
        edit.End();
        chart.UpdateLayout(true);
        document.GetUndoManager().RemoveAll();
    }

    std::vector<std::string> Order(DepartmentKind kind = DepartmentKind::Lane) const {
        std::vector<std::string> names;
        for (const CDepartment* lane : chart.GetDepartments().GetDepartmentsOfKind(kind))
            names.push_back(lane->GetName());
        return names;
    }
    CDepartment& Lane(int index) const { return *chart.GetDepartments().GetAt(index); }
    /// A point inside the lane, the given part of the way across it.
    Point Across(int index, double part) const { return Across(Lane(index), part); }
    Point Across(const CDepartment& department, double part) const {
        const Rect strip = department.GetStrip();
        const CDepartments& lanes = chart.GetDepartments();
        const int across = lanes.Across(strip.TopLeft()) +
                           static_cast<int>((lanes.Across(strip.BottomRight()) - lanes.Across(strip.TopLeft())) * part);
        return lanes.MakePoint(lanes.Along(strip.Center()), across);
    }
    void DragLane(int index, Point to) {
        MakeGesture<CDepartmentMoveTracker>(Lane(index));
        Drag(Across(index, 0.5), to);
    }
};

TEST_F(Lanes, ALaneDraggedPastANeighboursCentreGoesToItsOtherSideAsOneStep) {
    using Names = std::vector<std::string>;
    // Into the first lane but not past its centre: the lane stays where it is.
    DragLane(1, Across(0, 0.75));
    EXPECT_EQ(Order(), (Names{"Sales", "Stock", "Billing"}));
    EXPECT_FALSE(Undo()) << "no step for a drop on itself";

    DragLane(1, Across(0, 0.25));
    EXPECT_EQ(Order(), (Names{"Stock", "Sales", "Billing"}));
    DragLane(0, Across(2, 0.75));
    EXPECT_EQ(Order(), (Names{"Sales", "Billing", "Stock"}));

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (Names{"Stock", "Sales", "Billing"}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (Names{"Sales", "Stock", "Billing"}));
    EXPECT_FALSE(Undo());
}

TEST_F(Lanes, AClickOnALanesHeaderSelectsItAndADragFromTheHeaderMovesIt) {
    using Names = std::vector<std::string>;
    const auto header = [&](int index) { return Lane(index).GetHeaderBox().Center(); };
    Click(header(2));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{&Lane(2)}));
    PumpFor(static_cast<int>(::GetDoubleClickTime()) + 50);
    // From the header of the selected lane.
    Drag(header(2), Across(0, 0.25));
    EXPECT_EQ(Order(), (Names{"Billing", "Sales", "Stock"}));
    // And from that of a lane not selected before the press.
    Drag(header(1), Across(2, 0.75));
    EXPECT_EQ(Order(), (Names{"Billing", "Stock", "Sales"}));
    EXPECT_EQ(Selected(), (std::vector<CDiagramObject*>{chart.GetDepartments().FindByName("Sales")}));
    ASSERT_TRUE(Undo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(), (Names{"Sales", "Stock", "Billing"}));
    EXPECT_FALSE(Undo());
}

TEST_F(Lanes, EscapeLeavesTheLanesInTheirOrder) {
    view->UpdateWindow();
    MakeGesture<CDepartmentMoveTracker>(Lane(2));
    Press(Across(2, 0.5));
    MoveTo(Across(1, 0.25));
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_lane_move");
    KeyDown(VK_ESCAPE);
    Release(Across(1, 0.25));
    EXPECT_EQ(Order(), (std::vector<std::string>{"Sales", "Stock", "Billing"}));
    EXPECT_FALSE(Undo());
}

// Ctrl, held while a shape's handle is dragged across the lanes, lets the shape reach into the lanes that it now
// covers; the handles that can do so show it.
TEST_F(Lanes, CtrlStretchesAResizedShapeIntoTheLanesThatItCovers) {
    CShape& shape = AddShape(chart, Rect::FromSize({2 * kInch, kInch / 4}, {kInch, kInch / 2}));
    chart.UpdateLayout(true);
    document.GetUndoManager().RemoveAll();
    ASSERT_EQ(shape.GetDepartment(), &Lane(0));
    Click(shape.GetBounds().Center());
    view->UpdateWindow();
    const Rect before = shape.GetBounds();
    const int pixel = UnitsPerPixel();
    const Point bottom{before.Center().x, before.bottom + 8 * pixel};
    const Point right{before.right + 8 * pixel, before.Center().y};

    const auto cursorAt = [&](Point logical, bool control) {
        if (control)
            input.Press(VK_CONTROL);
        input.SetCursor(view->ClientToScreen(Client(logical)));
        view->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(ViewWindow()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        input.Release(VK_CONTROL);
        return ::GetCursor();
    };
    EXPECT_EQ(cursorAt(bottom, false), ::LoadCursor(nullptr, IDC_SIZENS));
    EXPECT_EQ(cursorAt(bottom, true), ::LoadCursor(nullptr, IDC_SIZEALL)) << "across the lanes";
    EXPECT_EQ(cursorAt(right, true), ::LoadCursor(nullptr, IDC_SIZEWE)) << "along them";

    const Point into{bottom.x, Across(1, 0.5).y};
    input.Press(VK_CONTROL);
    Drag(bottom, into, MK_CONTROL);
    input.Release(VK_CONTROL);
    EXPECT_TRUE(shape.GetLaneFlags().Has(LaneFlag::Stretched));
    EXPECT_EQ(shape.GetDepartment(), &Lane(0));
    EXPECT_EQ(shape.GetSecondDepartment(), &Lane(1));
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(shape.GetLaneFlags().Has(LaneFlag::Stretched));
    EXPECT_EQ(shape.GetBounds(), before);

    // Without Ctrl the first lane grows to hold the shape.
    Drag(bottom, into);
    EXPECT_FALSE(shape.GetLaneFlags().Has(LaneFlag::Stretched));
    EXPECT_EQ(shape.GetSecondDepartment(), nullptr);
    EXPECT_GT(shape.GetBounds().bottom, before.bottom);
}

// The departments of the second kind lie before the first lane and keep to themselves: the selector drags one of
// them among the others of its kind, never into the lanes.
TEST_F(Lanes, ADepartmentOfTheSecondKindMovesAmongItsKindAlone) {
    using Names = std::vector<std::string>;
    CDepartments& departments = chart.GetDepartments();
    {
        CChartTransaction edit{chart, 0};
        ASSERT_TRUE(edit.Begin());
        LaneLayout layout = departments.GetLayout();
        layout.secondStripOn = true;
        departments.SetLayout(layout);
        for (const char* name : {"Plan", "Check", "Act"})
            departments.AppendDepartment(name, DepartmentKind::Second);
        edit.End();
        chart.UpdateLayout(true);
        document.GetUndoManager().RemoveAll();
    }
    const Names lanes{"Sales", "Stock", "Billing"};
    const Names kinds = Order(DepartmentKind::Second);
    ASSERT_EQ(kinds.size(), 3U);
    const auto second = [&](int index) -> CDepartment& {
        return *departments.GetDepartmentsOfKind(DepartmentKind::Second)[static_cast<std::size_t>(index)];
    };
    EXPECT_LT(departments.Across(second(2).GetStrip().BottomRight()),
              departments.Across(Lane(0).GetStrip().TopLeft()) + 1);

    // No click reaches one (nothing lists them for a hit), but a selection may hold one alone: dragged by its frame
    // to the first place.
    CDepartment& last = second(2);
    chart.GetSelection().ClickSelect(last, false);
    view->UpdateWindow();
    const auto band = [&](const CDepartment& department) {
        const Rect header = department.GetHeaderBox();
        return Point{header.right + 2 * UnitsPerPixel(), header.top + header.Height() / 4};
    };
    Drag(band(last), Across(second(0), 0.25));
    EXPECT_EQ(Order(DepartmentKind::Second), (Names{kinds[2], kinds[0], kinds[1]}));
    EXPECT_EQ(Order(), lanes);
    EXPECT_EQ(&second(0), &last);

    // Dragged at once into the lanes, it goes only as far as the last of its kind.
    view->UpdateWindow();
    Drag(band(last), Across(1, 0.5), 0, 1);
    EXPECT_EQ(Order(DepartmentKind::Second), (Names{kinds[0], kinds[1], kinds[2]}));
    EXPECT_EQ(Order(), lanes);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(DepartmentKind::Second), (Names{kinds[2], kinds[0], kinds[1]}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Order(DepartmentKind::Second), kinds);
    EXPECT_FALSE(Undo());
    ASSERT_TRUE(Redo());
    EXPECT_EQ(Order(DepartmentKind::Second), (Names{kinds[2], kinds[0], kinds[1]}));
}

class Drop : public ToolTest {
protected:
    Drop() { document.GetUndoManager().RemoveAll(); }

    /// What a drop target reads from data that carries the objects of another document.
    std::unique_ptr<CTransferReadContext> Carried(CObjectSet objects) {
        auto data = std::make_unique<CTransferReadContext>();
        const ComPtr<IStream> native = WriteNativeData(source, objects);
        ReadNativeData(chart, LockedGlobal{GetStreamGlobal(*native)}.GetBytes(), *data);
        return data;
    }

    CGrovDoc sourceDocument;
    CChart& source = StartDocument(sourceDocument);
};

TEST_F(Drop, DroppedObjectsLandWhereTheyWereLetGoSelectedAndAsOneStep) {
    CShape& first = AddShape(source, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}), "first");
    CShape& second = AddShape(source, Rect::FromSize({3 * kInch, kInch}, {kInch, kInch / 2}), "second");
    AddLine(first, second);
    const Bytes before = GetState(chart);

    const Point grab{kInch / 2, kInch / 4};
    view->UpdateWindow();
    MakeGesture<CDropMoveTracker>(*view, Carried(source.GetAllObjects().GetObjects()), grab);
    // The drop target follows the pointer without a button of this window, and ends the tracker at the drop.
    CTracker* tracker = CTracker::GetCurrent();
    ASSERT_NE(tracker, nullptr);
    const Point press = Point{kInch, kInch} + grab;
    const Point drop = press + Point{2 * kInch, kInch};
    ASSERT_TRUE(tracker->BeginTrack(*view, 0, press));
    ASSERT_TRUE(tracker->Track(*view, 0, press + Point{kInch, 0}));
    ASSERT_TRUE(tracker->Track(*view, 0, drop));
    EXPECT_TRUE(chart.GetAllObjects().IsEmpty()) << "nothing lands before the drop";
    view->UpdateWindow();
    test::TakeScreenshot(frame.GetSafeHwnd(), "tools_drop_outline");
    view->EndTracking(tracker);

    ASSERT_EQ(Selected().size(), 3U);
    const CShape* landed = nullptr;
    for (CDiagramObject* object : Selected()) {
        if (object->AsShape() && object->GetBounds().left < 4 * kInch)
            landed = object->AsShape();
    }
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->GetBounds().TopLeft(), (Point{3 * kInch, 2 * kInch}));
    ASSERT_TRUE(Undo());
    EXPECT_TRUE(IsSameState(GetState(chart), before));
    EXPECT_FALSE(Undo()) << "one step";
}

TEST_F(Drop, ACancelledDropAddsNothing) {
    AddShape(source, Rect::FromSize({kInch, kInch}, {kInch, kInch / 2}));
    MakeGesture<CDropMoveTracker>(*view, Carried(source.GetAllObjects().GetObjects()));
    CTracker* tracker = CTracker::GetCurrent();
    ASSERT_TRUE(tracker->BeginTrack(*view, 0, {kInch, kInch}));
    tracker->Cancel();
    view->EndTracking(tracker);
    EXPECT_TRUE(chart.GetAllObjects().IsEmpty());
    EXPECT_FALSE(Undo());
}

}  // namespace
}  // namespace ledgrove
