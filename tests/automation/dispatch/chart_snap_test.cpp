// The chart object's snap-sheet members and its queue of deferred work, on a chart without a view.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/lines/line.h"
#include "core/model/selection/selection.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

class ChartSnapTest : public ChartScriptTest {
protected:
    void Name(const std::string& name, CDiagramObject& object) {
        wrappers.push_back(CAutoObject::GetObjectDispatch(&object));
        host.AddObject(name, wrappers.back().Get());
    }
    int ObjectCount() const { return chart.GetAllObjects().GetCount(); }

    CShape& from = AddShapeAt(0);
    CShape& to = AddShapeAt(3);
    std::vector<ComPtr<IDispatch>> wrappers;
};

TEST_P(ChartSnapTest, ACachedLineIsConnectedAtOnceAndItsRepaintWaitsForTheFlush) {
    Name("From", from);
    Name("Target", to);
    Run(Pick("Set queued = Chart.CachedDrawLine(From, Target)", "queued = Chart.CachedDrawLine(From, Target)"));
    EXPECT_EQ(Evaluate("queued.Valid"), "-1");
    const std::optional<Variant> line = host.Evaluate("queued");
    ASSERT_TRUE(line && line->vt == VT_DISPATCH);
    auto* connector = dynamic_cast<CLine*>(AutoObjectFromDispatch(line->pdispVal));
    ASSERT_NE(connector, nullptr);
    EXPECT_EQ(connector->GetConnectedObject(LineEnd::Source), &from);
    EXPECT_EQ(connector->GetConnectedObject(LineEnd::Destination), &to);
    Call("Chart.FlushCommandCache");
    Call("Chart.FlushCommandCache");
    EXPECT_EQ(ObjectCount(), 3) << "a flush changes nothing on the chart";
    EXPECT_EQ(Evaluate("Chart.CachedDrawLine(From, Chart).Valid"), "0");
}

TEST_P(ChartSnapTest, SnapSheetsNeedAGridOfAKnownClassAndAView) {
    EXPECT_EQ(Evaluate("Chart.InsertZezaDador(\"No.SuchGrid\").Valid"), "0");
    EXPECT_EQ(Evaluate("Chart.InsertZezaDadorEx(\"No.SuchGrid\").Valid"), "0");
    EXPECT_EQ(ObjectCount(), 2);

    Name("From", from);
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(From)"), "-1") << "attached to nothing";
    EXPECT_EQ(Evaluate("Chart.UnSnapObject(Chart)"), "0");
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate(Pick("Chart.InsertZezaDador(\"No.SuchGrid\") Is Nothing",
                            "Chart.InsertZezaDador('No.SuchGrid') == null")),
              "-1");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartSnapTest);

}  // namespace
}  // namespace ledgrove
