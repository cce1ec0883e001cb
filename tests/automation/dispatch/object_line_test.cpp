// The line facet: a connector's format, routing, ends and points as scripts change them.
#include <gtest/gtest.h>

#include "automation/dispatch/chart.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"
#include "object_fixture.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "support/core/calling_undo.h"

namespace ledgrove {
namespace {

using test::CallingUndo;
using test::ObjectScriptTest;

/// Notes which objects heard a line arrive and leave.
class LineEndEvents final : public EventPort {
public:
    // Records the object that the event is raised on and lets other events pass. The reply is left
    // untouched, so listening does not alter the outcome.
    void OnObjectEvent(CDiagramObject& object, ObjectEvent event, const EventArguments&, EventReply&) override {
        if (event == ObjectEvent::OnLineAttach)
            attached.push_back(&object);
        if (event == ObjectEvent::OnLineDeattach)
            detached.push_back(&object);
    }

    // Objects are kept as plain pointers in the order they were told, repeats included, so
    // comparing a whole list also catches an event raised twice.
    std::vector<CDiagramObject*> attached;
    std::vector<CDiagramObject*> detached;

private:
    // Declared last, so both lists exist before the port is installed and are destroyed after it
    // is released.
    ScopedPort<EventPort> m_installed{*this};
};

// Joins A to B with a line and keeps C free as a place to move an end to. Scripts hold the line's
// facet in L, fetched once in the constructor, so the tests also show that one facet follows the
// line through edits and undo.
class LineFacetTest : public ObjectScriptTest {
protected:
    LineFacetTest() {
        Name("A", a);
        Name("B", b);
        Name("C", c);
        Name("Wire", line);
        // VBScript needs Set to assign an object. The names above must be registered first, since
        // this statement looks up Wire.
        Run(Pick("Set L = Wire.Line", "var L = Wire.Line"));
    }

    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(3);
    CShape& c = AddShapeAt(3, 3);
    CLine& line = AddLine(a, b);
};

TEST_P(LineFacetTest, FormatRowsMapOntoTheLinesAttributes) {
    Run("L.Color = 255");
    for (Attribute attribute : {Attribute::LineColor, Attribute::SourceArrowColor, Attribute::DestArrowColor})
        EXPECT_EQ(line.GetAttributeValue(attribute), 255);
    // Color wrote the stem and both arrowheads, while StemColor writes the stem alone, so the
    // arrowhead keeps its 255.
    Run("L.StemColor = 65280");
    EXPECT_EQ(line.GetAttributeValue(Attribute::LineColor), 65280);
    EXPECT_EQ(line.GetAttributeValue(Attribute::DestArrowColor), 255);
    Run("L.StemStyle = 0");
    EXPECT_EQ(line.GetAttributeValue(Attribute::LineStyle), -2);
    EXPECT_EQ(Evaluate("L.StemStyle"), "0");
    Run("L.StemWidth = 3");
    EXPECT_EQ(Evaluate("L.StemWidth"), "3");
    Run("L.DestArrowStyle = 57");
    Run("L.DestArrowStyle = 5");
    EXPECT_EQ(Evaluate("L.DestArrowStyle"), "5");
    Run("L.SourceArrowSize = 6");
    Run("L.SourceArrowSize = 2");
    EXPECT_EQ(Evaluate("L.SourceArrowSize"), "2");
    Run("L.CrossoverStyle = 2");
    EXPECT_EQ(Evaluate("L.CrossoverStyle"), "2");
    Run("L.FatLine = True", "L.FatLine = true");
    EXPECT_EQ(Evaluate("L.FatLine2"), "-1");
    // FatLine was the last change, so one undo clears it and CrossoverStyle keeps the 2 from the
    // step before.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Evaluate("L.FatLine"), "0");
    EXPECT_EQ(Evaluate("L.CrossoverStyle"), "2");

    // The facet of another kind answers its defaults and changes nothing.
    EXPECT_EQ(Evaluate("A.Line.Color & \",\" & A.Line.StemWidth", "A.Line.Color + ',' + A.Line.StemWidth"), "0,1");
    Run("A.Line.Color = 255");
    EXPECT_NE(a.GetAttributeValue(Attribute::LineColor), 255);
}

TEST_P(LineFacetTest, RoutingNumbersStandForFiveStyles) {
    Run("L.Routing = 3");
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::OrgChart);
    EXPECT_EQ(Evaluate("L.Type"), "3");
    // 5 is outside the known numbers and is ignored: the style stays OrgChart, set by 3. Type and
    // Routing are two names for the same setting, as the read above and the write below show.
    Run("L.Routing = 5");
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::OrgChart);
    Run("L.Type = 0");
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::Direct);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(line.GetRoutingStyle(), RoutingStyle::OrgChart);
}

TEST_P(LineFacetTest, EndsAreReadAndMovedWithTheirEvents) {
    EXPECT_EQ(Evaluate("L.Source.UniqueID"), std::to_string(a.GetId()));
    EXPECT_EQ(Evaluate("L.Destination.UniqueID"), std::to_string(b.GetId()));
    {
        // Listening is limited to this block, so the later moves of the end are not recorded. The
        // one reconnection must tell B that the line left and C that it arrived, once each.
        LineEndEvents events;
        EXPECT_EQ(Evaluate("L.ReconnectDest(C)"), "-1");
        EXPECT_EQ(events.detached, (std::vector<CDiagramObject*>{&b}));
        EXPECT_EQ(events.attached, (std::vector<CDiagramObject*>{&c}));
    }
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &c);
    EXPECT_EQ(Evaluate("L.ReconnectDest(Wire)"), "0") << "not to the line itself";
    Run("L.Destination = B");
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &b);
    Run("L.SourceDirection = 2");
    EXPECT_EQ(Evaluate("L.SourceDirection"), "2");
    EXPECT_EQ(line.GetEndSide(LineEnd::Source), Side::Bottom);
    // The first undo takes back the direction. The second takes back the assignment of B and so
    // returns the end to C, not to the state before the first reconnection.
    ASSERT_TRUE(Undo());
    EXPECT_NE(line.GetEndSide(LineEnd::Source), Side::Bottom);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(line.GetConnectedObject(LineEnd::Destination), &c);
}

TEST_P(LineFacetTest, CachedRoutesAndDirectionsWaitForTheFlush) {
    // The flush is a command of the chart, so the script needs the chart by name as well.
    host.AddObject("Chart", GetAutoChart(chart).Get());
    const std::vector<Point> before = line.GetPoints();
    const Side sourceSide = line.GetEndSide(LineEnd::Source);
    Run(Pick("Set P = L.Points", "var P = L.Points"));
    // P is the script's own list: adding a point to it leaves the line alone until the list is
    // handed back.
    Run(Pick("P.Add 0.5, 3", "P.Add(0.5, 3)"));
    EXPECT_EQ(Evaluate("L.CachedRouteLine(P, False)", "L.CachedRouteLine(P, false)"), "-1");
    Run(Pick("L.CachedSetDirection True, 2", "L.CachedSetDirection(true, 2)"));
    EXPECT_EQ(line.GetPoints(), before) << "nothing changes before the flush";
    EXPECT_EQ(line.GetEndSide(LineEnd::Source), sourceSide);
    // Both waiting commands, the route and the direction, take effect with this one call.
    Run(Pick("Chart.FlushCommandCache", "Chart.FlushCommandCache()"));
    EXPECT_NE(line.GetPoints(), before);
    EXPECT_EQ(line.GetEndSide(LineEnd::Source), Side::Bottom);
    EXPECT_EQ(Evaluate("A.Line.CachedRouteLine(P, False)", "A.Line.CachedRouteLine(P, false)"), "0") << "no line";
}

TEST_P(LineFacetTest, PointsAreCountedFromEitherEndAndKeptInRange) {
    const std::vector<Point> points = line.GetPoints();
    // At least two points are needed for the first and the last to be different entries, or the
    // index checks below would prove nothing.
    ASSERT_GE(points.size(), 2u);
    // Scripts read inches and the model holds 1440 units to the inch, so a point at 720 reads as
    // 0.5. The small tolerance allows for digits lost when the number passes through text.
    const auto at = [&](const char* expression) { return std::stod(Evaluate(expression)) * 1440; };
    EXPECT_EQ(Evaluate("L.PointCount"), std::to_string(points.size()));
    // Negative numbers count from the end, with -1 as the last point. Positive ones start at 1; 0
    // falls to the first point and 100 to the last instead of failing.
    EXPECT_NEAR(at("L.PointX(-1)"), points.back().x, 0.01);
    EXPECT_NEAR(at("L.PointY(-1)"), points.back().y, 0.01);
    EXPECT_NEAR(at("L.PointX(0)"), points.front().x, 0.01);
    EXPECT_NEAR(at("L.PointX(1)"), points.front().x, 0.01);
    EXPECT_NEAR(at("L.PointX(100)"), points.back().x, 0.01);
    EXPECT_EQ(Evaluate("L.Points.Count"), std::to_string(points.size()));

    // A curved line takes 3k + 1 points only, and the answer is true all the same.
    Run("L.Routing = 2");
    const std::vector<Point> curved = line.GetPoints();
    Run(Pick("Set P = L.Points", "var P = L.Points"));
    // Taking one point from 3k + 1 leaves 3k, for instance 3 out of 4, which cannot form a curve,
    // so the line must keep its old points.
    Run("P.Remove(1)");
    EXPECT_EQ(Evaluate("L.RouteLine(P, False)", "L.RouteLine(P, false)"), "-1");
    EXPECT_EQ(line.GetPoints(), curved);
    EXPECT_EQ(Evaluate("A.Line.RouteLine(P, False)", "A.Line.RouteLine(P, false)"), "0");
}

TEST_P(LineFacetTest, ARouteThatNoEditMayTakeNowIsRefused) {
    Run(Pick("Set P = L.Points", "var P = L.Points"));
    const std::vector<Point> before = line.GetPoints();
    std::string answer;
    CUndoManager& undo = document.GetUndoManager();
    undo.BeginBlock(kNoUndoLabel);
    // The recorded step calls the lambda when it is undone, which makes the script try to route
    // the line while the undo manager is in the middle of an undo.
    undo.Record<CallingUndo>([&] { answer = Evaluate("L.RouteLine(P, False)", "L.RouteLine(P, false)"); });
    undo.EndBlock();
    ASSERT_TRUE(undo.Undo());
    // The answer starts out empty, so 0 also proves that the script ran during the undo.
    EXPECT_EQ(answer, "0") << "nothing was done";
    EXPECT_EQ(line.GetPoints(), before);
    EXPECT_EQ(Evaluate("L.RouteLine(P, False)", "L.RouteLine(P, false)"), "-1") << "once the history is at rest";
}

TEST_P(LineFacetTest, ATextBlockIsAttachedAtAPlaceOnTheLine) {
    CTextBlock& text = AddTextBlock(chart, {100, 6000}, "Yes");
    Name("Label", text);
    EXPECT_EQ(Evaluate("L.AttachText(Label, -7)"), "-1");
    EXPECT_TRUE(text.IsAttached());
    EXPECT_EQ(Evaluate("L.AttachText(A)"), "0") << "a shape is no text block";
    // One undo is enough to detach the label, so the refused attempt with the shape left no step
    // of its own.
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(text.IsAttached());
}

LEDGROVE_OBJECT_ENGINES(LineFacetTest);

}  // namespace
}  // namespace ledgrove
