// The points of a connector line through the dual model: a detached copy that scripts read and change, given back to
// the line as one undo step; through both script engines.
#include <gmock/gmock.h>

#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_connector_points.h"
#include "automation/objectmodel/wrapper_port.h"
#include "resources/object_model_ids.h"
#include "support/automation/script_host.h"
#include "support/automation/scripted_fixture.h"
#include "support/core/document_fixture.h"
#include "support/sandbox.h"

namespace ledgrove::test {
namespace {

// Runs scripts against the points of one direct line between two shapes, then compares
// m_line.GetPoints() with the list taken before the run. Scripts reach the line under the name
// Line; no events are bound, so nothing in them can react to a change.
class ConnectorPoints : public DocumentFixture {
protected:
    void AddScriptObjects(ScriptHost& host) {
        ComPtr<IOmConnector> connector;
        EXPECT_EQ(GetOmConnector(&m_line, kOmModelVersion, connector.Put()), S_OK);
        host.AddObject("Line", connector.Get());
    }

    OmWrapperPort m_port;
    ScopedPort<WrapperPort> m_installed{m_port};
    CShape& m_source = AddShapeAt(0);
    CShape& m_destination = AddShapeAt(2);
    CLine& m_line = AddLine(m_source, m_destination, Side::Right, Side::Left, RoutingStyle::Direct);
};

using VBScriptPoints = InVBScript<ConnectorPoints>;
using JScriptPoints = InJScript<ConnectorPoints>;

// Each read of Line.Points gives a separate copy: moving X in pts by 100 leaves other behind, so
// seen is 100. With n points in the line, pts grows to n + 1 while other still lists n. kept
// outlives pts and can still be written. Errors are let through only for the last access, so an
// earlier failure still fails the run.
TEST_F(VBScriptPoints, ACopyThatChangesNothingUntilItIsGivenBack) {
    const CPtsArray before = m_line.GetPoints();
    ASSERT_TRUE(
        m_host.Run("Set pts = Line.Points\n"
                   "Set other = Line.Points\n"
                   "count = pts.Count\n"
                   "pts.Item(1).X = pts.Item(1).X + 100\n"
                   "seen = pts.Item(1).X - other.Item(1).X\n"
                   "pts.Add 5, 6\n"
                   "Set last = pts.Item(pts.Count)\n"
                   "added = pts.Count & \" \" & last.X & \" \" & last.Y\n"
                   "Set kept = pts.Item(2)\n"
                   "Set pts = Nothing\n"
                   "kept.Y = 7\n"
                   "alive = kept.Y\n"
                   "For Each p In other\n"
                   "  listed = listed + 1\n"
                   "Next\n"
                   "On Error Resume Next\n"
                   "Set p = other.Item(0)\n"
                   "refused = Hex(Err.Number)\n"))
        << m_host.DescribeError();
    EXPECT_EQ(Evaluate("count & \" \" & seen & \" \" & added & \" \" & alive & \" \" & listed & \" \" & refused"),
              std::to_string(before.size()) + " 100 " + std::to_string(before.size() + 1) + " 5 6 7 " +
                  std::to_string(before.size()) + " 80050600");
    EXPECT_EQ(m_line.GetPoints(), before);
}

// With n points, the Add repeats the last one as point n + 1, so the destination end stays put.
// Point n, the former last, then becomes a bend halfway across and 500 above the first point;
// counted from zero it is before.size() - 1, the index checked below.
TEST_F(JScriptPoints, GivenBackTheyBecomeTheLinesPointsInOneUndoStep) {
    const CPtsArray before = m_line.GetPoints();
    ASSERT_TRUE(
        m_host.Run("var pts = Line.Points;\n"
                   "var middle = pts.Item(1);\n"
                   "pts.Add(pts.Item(pts.Count).X, pts.Item(pts.Count).Y);\n"
                   "pts.Item(pts.Count - 1).X = (pts.Item(1).X + pts.Item(pts.Count).X) / 2;\n"
                   "pts.Item(pts.Count - 1).Y = pts.Item(1).Y - 500;\n"
                   "Line.SetPoints(pts, 1);\n"))
        << m_host.DescribeError();
    ComPtr<IOmConnector> connector;
    ASSERT_EQ(GetOmConnector(&m_line, kOmModelVersion, connector.Put()), S_OK);
    // The refused null must leave the points and the history alone, since the single Undo below
    // has to take back the script's SetPoints.
    EXPECT_EQ(connector->SetPoints(nullptr, 1), IDE_OM_BAD_ARGUMENT);
    ASSERT_EQ(m_line.GetPoints().size(), before.size() + 1);
    EXPECT_EQ(m_line.GetPoints()[before.size() - 1].y, before.front().y - 500);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(m_line.GetPoints(), before);
}

}  // namespace
}  // namespace ledgrove::test
