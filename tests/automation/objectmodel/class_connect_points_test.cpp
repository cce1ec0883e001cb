// A shape class's connect points through the dual model: fractions stored as thousandths, items by place, the
// default points traced on the class's graphic, changes made at once, and the same through scripts.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_connect_point_class.h"
#include "automation/objectmodel/om_shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_manager.h"
#include "resources/object_model_ids.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"

namespace ledgrove::test {
namespace {

// A rectangle's class is reached through a shape of the document, and its connect points are
// changed through the wrapper collection and read back from the class itself. The collection and
// its items hold no copies: an item stands for a place in the class's list, so deleting one point
// changes what other items refer to. The scripted variants see the same collection under the name
// Points.
class ClassConnectPoints : public DocumentFixture {
protected:
    ClassConnectPoints() {
        EXPECT_EQ(GetOmShapeClass(&m_class, &document, kOmModelVersion, m_wrapper.Put()), S_OK);
        EXPECT_EQ(m_wrapper->get_ConnectPoints(m_points.Put()), S_OK);
    }

    // Places count from 1. The collection hands out IDispatch, so the item's own interface has to
    // be queried for.
    ComPtr<IOmClassConnectPoint> Item(SHORT index) {
        ComPtr<IDispatch> point;
        EXPECT_EQ(m_points->get_Item(index, point.Put()), S_OK);
        return QueryAs<IOmClassConnectPoint>(point.Get());
    }

    void AddScriptObjects(ScriptHost& host) { host.AddObject("Points", m_points.Get()); }

    CShape& m_shape = AddShapeAt(0);
    CShapeClass& m_class = *m_shape.GetShapeClass();
    ComPtr<IOmShapeClass> m_wrapper;
    ComPtr<IOmClassConnectPoints> m_points;
};

TEST_F(ClassConnectPoints, TheDefaultPointsOfARectangleAreTheMiddlesOfItsSidesRightLeftTopBottom) {
    // Emptied first, so that the four points found below can only come from GenerateDefault.
    EXPECT_EQ(m_points->RemoveAll(), S_OK);
    EXPECT_TRUE(m_class.GetConnectPoints().empty());
    EXPECT_EQ(m_points->GenerateDefault(), S_OK);
    const std::vector<Point>& points = m_class.GetConnectPoints();
    ASSERT_EQ(points.size(), 4u);
    // Coordinates are thousandths of the shape's size, so 950 and 50 leave a margin of a twentieth
    // at the sides. The coordinate along each side must be exactly the middle, 500.
    EXPECT_GT(points[0].x, 950);
    EXPECT_LT(points[1].x, 50);
    EXPECT_LT(points[2].y, 50);
    EXPECT_GT(points[3].y, 950);
    EXPECT_EQ(points[0].y, 500);
    EXPECT_EQ(points[2].x, 500);
}

TEST_F(ClassConnectPoints, AddedPointsAreThousandthsAndChangesAreMadeAtOnce) {
    ASSERT_EQ(m_points->RemoveAll(), S_OK);
    // Noted after RemoveAll, and the modified flag is cleared next, so both checks further down
    // concern the additions and the move alone.
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    document.SetModifiedFlag(false);
    ComPtr<IDispatch> added;
    ASSERT_EQ(m_points->Add(0.5, 0, added.Put()), S_OK);
    // Fractions outside 0 to 1 are accepted. -0.0015 makes -1.5 thousandths and is stored as -1,
    // and 1.25 is stored as 1250.
    ASSERT_EQ(m_points->Add(-0.0015, 1.25, added.Put()), S_OK);
    EXPECT_EQ(m_class.GetConnectPoints(), (std::vector<Point>{{500, 0}, {-1, 1250}}));
    const ComPtr<IOmClassConnectPoint> second = QueryAs<IOmClassConnectPoint>(added.Get());
    EXPECT_EQ(second->put_X(0.3333), S_OK);
    double x = 0;
    EXPECT_EQ(Item(2)->get_X(&x), S_OK);
    // 0.3333 is 333.3 thousandths and was stored as 333, so a value written does not always read
    // back exactly.
    EXPECT_EQ(x, 0.333);
    // Class changes cannot be undone, yet they must still mark the document as modified.
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step) << "no undo step";
    EXPECT_TRUE(document.IsModified());

    const ComPtr<IOmClassConnectPoint> first = Item(1);
    // Deletes the point at (500, 0). The other point moves from place 2 to place 1, so first now
    // reads its x, while second still stands for place 2, where nothing is left.
    EXPECT_EQ(first->Delete(), S_OK);
    EXPECT_EQ(first->get_X(&x), S_OK);
    EXPECT_EQ(x, 0.333) << "the former second point";
    EXPECT_EQ(second->get_X(&x), IDE_OM_ITEM_NOT_FOUND) << "past the end";
    ComPtr<IDispatch> none;
    // One point remains, so 0 and 2 are the places just outside the valid range.
    for (const SHORT refused : {0, 2})
        EXPECT_EQ(m_points->get_Item(refused, none.Put()), IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IDispatch> parent;
    EXPECT_EQ(m_points->get_Parent(parent.Put()), S_OK);
    EXPECT_EQ(QueryAs<IOmShapeClass>(parent.Get()).Get(), m_wrapper.Get());
}

TEST_F(ClassConnectPoints, AClassThatWentAwayAnswersUnexpected) {
    // This class belongs to no document and fresh holds the reference to it, so Reset ends it even
    // though wrappers for it are still held.
    Ref<CShapeClass> fresh = MakeRef<CShapeClass>();
    ComPtr<IOmClassConnectPoints> points;
    ASSERT_EQ(GetOmClassConnectPoints(fresh.Get(), nullptr, kOmModelVersion, points.Put()), S_OK);
    ComPtr<IDispatch> point;
    ASSERT_EQ(points->Add(0.5, 0.5, point.Put()), S_OK);
    fresh.Reset();
    LONG count = 0;
    EXPECT_EQ(points->get_Count(&count), E_UNEXPECTED);
    // The Application is asked for still, and this process has none to give.
    ComPtr<IDispatch> application;
    EXPECT_EQ(points->get_Application(application.Put()), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(QueryAs<IOmClassConnectPoint>(point.Get())->Delete(), E_UNEXPECTED);
}

using VBScriptClassConnectPoints = InVBScript<ClassConnectPoints>;
using JScriptClassConnectPoints = InJScript<ClassConnectPoints>;

// The item returned by Add stays usable: p.Y turns 0.75 into 0.5 before the loop reads it. The
// final 2 is the count.
TEST_F(VBScriptClassConnectPoints, AddsMovesAndEnumerates) {
    ASSERT_TRUE(
        m_host.Run("Points.RemoveAll\n"
                   "Set p = Points.Add(0.25, 0.75)\n"
                   "p.Y = 0.5\n"
                   "Points.Add 1, 1\n"
                   "Dim seen\n"
                   "For Each point In Points : seen = seen & point.X & \"/\" & point.Y & \";\" : Next\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("seen & Points.Count"), "0.25/0.5;1/1;2");
}

// After the first point is deleted, item 1 is the point that was added second, hence 0.2.
TEST_F(JScriptClassConnectPoints, DeletesThroughTheItem) {
    ASSERT_TRUE(
        m_host.Run("Points.RemoveAll(); Points.Add(0.1, 0.1); Points.Add(0.2, 0.2);\n"
                   "Points.Item(1).Delete();\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("Points.Count + ',' + Points.Item(1).X"), "1,0.2");
}

}  // namespace
}  // namespace ledgrove::test
