// A shape's connect points through the dual model: fractions of the frame stored as thousandths, items by place,
// moves through the shape's handle events, each change one undo step, and the same through scripts.
#include <gmock/gmock.h>

#include <functional>

#include "automation/objectmodel/om_connect_point.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/wrapper_port.h"
#include "core/model/shapes/shape.h"
#include "platform/base/com/variant.h"
#include "platform/graphics/geometry/position.h"
#include "resources/object_model_ids.h"
#include "support/automation/om_script_objects.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/calling_undo.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// Checks one shape's connect points from both ends: changes go in through the wrapper m_points or
// a script, and come back from m_shape.GetControlPoints() or the wrapper again. The constructor
// body asks for the wrappers only after the members have installed the port and added the shape.
class ConnectPoints : public DocumentFixture {
protected:
    ConnectPoints() {
        PlaceObject(m_shape, CPosition2D{1000, 1000, 2000, 1000, 0});
        EXPECT_EQ(GetOmConnectPoints(&m_shape, kOmModelVersion, m_points.Put()), S_OK);
        EXPECT_EQ(GetOmShape(&m_shape, kOmModelVersion, m_wrapper.Put()), S_OK);
    }

    ComPtr<IOmConnectPoint> Item(LONG number) {
        ComPtr<IOmConnectPoint> point;
        EXPECT_EQ(m_points->get_Item(Variant::FromInt(number), point.Put()), S_OK);
        return point;
    }

    // Handlers in the scripts are named Shape_ plus the event, so the name bound for events has to
    // be the one the shape was added under.
    void AddScriptObjects(ScriptHost& host) {
        host.AddObject("Points", m_points.Get());
        host.AddObject("Shape", m_wrapper.Get());
        host.BindEvents("Shape");
    }

    OmWrapperPort m_port;
    // Stays below m_port, which it is built from, and above the ComPtr members: destruction runs
    // in reverse, so the wrappers are released while the port is still installed.
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_shape = AddShapeAt(0);
    ComPtr<IOmConnectPoints> m_points;
    ComPtr<IOmShape> m_wrapper;
};

// 0.0005 gives half a thousandth and is stored as 0; -0.0015 gives -1.5 and is stored as -1, where
// rounding down would give -2. 0.57 has to come out as 570, not 569, although it has no exact
// binary form. 1.5 and -0.25 lie outside the frame and are kept.
TEST_F(ConnectPoints, FractionsAreStoredAsThousandthsCutTowardZeroWithoutARange) {
    const struct {
        double x, y;
        Point stored;
    } cases[] = {{0.5, 0, {500, 0}}, {0.0005, 0.999, {0, 999}}, {1.5, -0.25, {1500, -250}}, {0.57, -0.0015, {570, -1}}};
    for (const auto& added : cases)
        EXPECT_EQ(m_points->Add(added.x, added.y), S_OK);
    LONG count = 0;
    EXPECT_EQ(m_points->get_Count(&count), S_OK);
    EXPECT_EQ(count, 4);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(m_shape.GetControlPoints()[i], cases[i].stored) << i;
    // Starts at a value no case yields, so a getter that writes nothing shows. The second point
    // reads 0, not 0.0005, because the lost part is not kept anywhere.
    double x = -1;
    EXPECT_EQ(Item(1)->get_X(&x), S_OK);
    EXPECT_EQ(x, 0.5);
    EXPECT_EQ(Item(2)->get_X(&x), S_OK);
    EXPECT_EQ(x, 0);
}

TEST_F(ConnectPoints, ItemsCountFromOneAndTheParentIsTheShape) {
    ASSERT_EQ(m_points->Add(0.25, 0.75), S_OK);
    ComPtr<IOmConnectPoint> point;
    // With one point in the list, 0 and 2 lie just outside the valid range. The text "1" is not
    // converted to a number.
    for (const Variant& refused : {Variant::FromInt(0), Variant::FromInt(2), Variant::FromText("1"), Variant{}})
        EXPECT_EQ(m_points->get_Item(refused, point.Put()), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(m_points->get_Item(Variant::FromShort(1), point.Put()), S_OK);
    // point still holds the first wrapper, so the second cannot get the same address by chance.
    EXPECT_NE(point.Get(), Item(1).Get()) << "a new wrapper on every call";

    ComPtr<IOmShape> shape;
    EXPECT_EQ(m_points->get_Parent(shape.Put()), S_OK);
    EXPECT_EQ(shape.Get(), m_wrapper.Get());
    ComPtr<IOmConnectPoints> again;
    EXPECT_EQ(m_wrapper->get_ConnectPoints(again.Put()), S_OK);
    EXPECT_EQ(again.Get(), m_points.Get()) << "one wrapper a shape";
}

TEST_F(ConnectPoints, EachChangeIsOneUndoStep) {
    ASSERT_EQ(m_points->Add(0.1, 0.1), S_OK);
    ASSERT_EQ(m_points->Add(0.2, 0.2), S_OK);
    ASSERT_EQ(m_points->Add(0.3, 0.3), S_OK);
    const ComPtr<IOmConnectPoint> second = Item(2);
    const ComPtr<IOmConnectPoint> third = Item(3);

    // Leaves 0.1 and 0.3, so place 2 now reads the former third point. The refused changes on
    // third must add no undo step, or the Undo below would not bring the removed point back.
    EXPECT_EQ(second->Remove(), S_OK);
    double y = 0;
    EXPECT_EQ(second->get_Y(&y), S_OK);
    EXPECT_EQ(y, 0.3) << "the wrapper stands for its place";
    EXPECT_EQ(third->get_Y(&y), IDE_OM_ITEM_NOT_FOUND) << "past the end";
    EXPECT_EQ(third->put_X(0.5), IDE_OM_ITEM_NOT_FOUND);
    EXPECT_EQ(third->Remove(), IDE_OM_ITEM_NOT_FOUND);

    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetControlPoints(), (std::vector<Point>{{100, 100}, {200, 200}, {300, 300}}));
    EXPECT_EQ(second->put_Y(0.75), S_OK);
    EXPECT_EQ(m_shape.GetControlPoints()[1], (Point{200, 750}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetControlPoints()[1], (Point{200, 200}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_shape.GetControlPoints().size(), 2u) << "the last Add undone";
}

TEST_F(ConnectPoints, AShapeOffItsChartIsLeftToTheHistory) {
    chart.RemoveObject(m_shape);
    EXPECT_EQ(m_points->Add(0.5, 0.5), E_UNEXPECTED);
    EXPECT_TRUE(m_shape.GetControlPoints().empty());
}

TEST_F(ConnectPoints, AChangeWhileTheHistoryIsBusyIsRefusedWithItsCodeAlone) {
    ASSERT_EQ(m_points->Add(0.1, 0.2), S_OK);
    const ComPtr<IOmConnectPoint> first = Item(1);
    const std::function<HRESULT()> changes[] = {[&] { return m_points->Add(0.5, 0.5); },
                                                [&] { return first->put_X(0.5); }, [&] { return first->put_Y(0.5); },
                                                [&] { return first->Remove(); }};
    for (const auto& change : changes) {
        HRESULT refused = S_OK;
        ASSERT_TRUE(CallWhileUndoing(document, [&] { refused = change(); }));
        EXPECT_EQ(refused, E_FAIL);
        EXPECT_FALSE(TakesErrorInfo());
    }
    // Neither the four refused changes nor the undo run around each of them touches the first Add.
    EXPECT_EQ(m_shape.GetControlPoints(), (std::vector<Point>{{100, 200}}));
}

using VBScriptConnectPoints = InVBScript<ConnectPoints>;
using JScriptConnectPoints = InJScript<ConnectPoints>;

// The handler's X = 1 goes back through its argument, so 1.75 is stored as 1 while Y stays 0.5.
// heard has a single start and end, both for handle 2, the item's number, so the two Adds raise
// neither event. Move and correction share one step: one Undo restores 0.25 and keeps both points.
TEST_F(VBScriptConnectPoints, AHandleMoveHandlerCorrectsThePointAndUndoBringsTheFormerBack) {
    ASSERT_TRUE(
        m_host.Run("Dim heard\n"
                   "Sub Shape_OnHandleMoveStart(Handle, X, Y) : heard = heard & \"start\" & Handle & \";\" : End Sub\n"
                   "Sub Shape_OnHandleMove(Handle, X, Y)\n"
                   "    If X > 1 Then X = 1\n"
                   "End Sub\n"
                   "Sub Shape_OnHandleMoveFinished(Handle, X, Y) : heard = heard & \"end\" & Handle : End Sub\n"
                   "Points.Add 0.5, 0\n"
                   "Points.Add 0.25, 0.5\n"
                   "Points.Item(2).X = 1.75\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("heard"), "start2;end2");
    EXPECT_EQ(Evaluate("Points.Item(2).X & \",\" & Points.Item(2).Y"), "1,0.5");
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("Points.Item(2).X & \",\" & Points.Count"), "0.25,2");
    EXPECT_EQ(Evaluate("CStr(Points.Parent Is Shape)"), "True");
}

// Once item 1 is gone, the enumerator has to give the remaining Y values 0.8 and 0.7 in their
// order of adding.
TEST_F(JScriptConnectPoints, EnumeratesInOrderAndRemoves) {
    ASSERT_TRUE(
        m_host.Run("Points.Add(0.1, 0.9); Points.Add(0.2, 0.8); Points.Add(0.3, 0.7);\n"
                   "Points.Item(1).Remove();\n"
                   "var seen = [];\n"
                   "for (var e = new Enumerator(Points); !e.atEnd(); e.moveNext()) seen.push(e.item().Y);\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("seen.join(';') + ',' + Points.Count"), "0.8;0.7,2");
}

}  // namespace
}  // namespace ledgrove::test
