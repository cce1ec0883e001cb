// The chart object as scripts see it: one wrapper a chart, its identity, its events, and what it answers once its
// chart has gone.
#include <gtest/gtest.h>

#include "automation/dispatch/undo_block.h"
#include "chart_script.h"
#include "core/model/events/events.h"
#include "core/ports/event_port.h"
#include "core/ports/port.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

/// Hands the user event to the wrapper of the document's current chart, as the event switch does.
class UserEventRelay : public EventPort {
public:
    // Lets through only a user event that carries its five values, and only while the document has
    // a current chart. The values go on to the wrapper's sinks in the order they came.
    void OnChartEvent(CGrovDoc& document, ChartEvent event, const EventArguments& arguments, EventReply&) override {
        // Gives null when the arguments belong to another kind of event, which the check below
        // turns away.
        const auto* values = std::get_if<UserEventArguments>(&arguments);
        CChart* chart = document.GetCurrentChart();
        if (event != ChartEvent::OnUserEvent || !values || !chart)
            return;
        // Counted after the checks, so events that are turned away do not show in the number.
        ++fired;
        // Holds a reference to the wrapper for as long as the sinks run.
        const ComPtr<IDispatch> wrapper = GetAutoChart(*chart);
        AutoChartFromDispatch(wrapper.Get())
            ->FireEvent(static_cast<DISPID>(event), {*values->values[0], *values->values[1], *values->values[2],
                                                     *values->values[3], *values->values[4]});
    }

    int fired = 0;
    // Ties the installation to the relay's lifetime: a test only has to keep a relay as a local
    // variable.
    ScopedPort<EventPort> installed{*this};
};

class ChartObjectTest : public ChartScriptTest {};

TEST_P(ChartObjectTest, AChartHasOneWrapperThatKnowsTheApplicationAndTheDocumentsName) {
    // Asking again gives the same object, and FindAutoChart finds that one too.
    EXPECT_EQ(GetAutoChart(chart).Get(), wrapper.Get());
    EXPECT_EQ(FindAutoChart(chart), AutoChartFromDispatch(wrapper.Get()));
    // A dispatch pointer to something other than a chart gives null, so callers can use the
    // function as a test of type.
    EXPECT_EQ(AutoChartFromDispatch(GetApplicationDispatch().Get()), nullptr);
    // Evaluate shows a true flag as -1 and a false one as 0, in both script languages.
    EXPECT_EQ(Evaluate("Chart.Valid"), "-1");
    EXPECT_EQ(Evaluate(Pick("Chart.Application Is App", "Chart.Application == App")), "-1");
    EXPECT_EQ(Evaluate(Pick("Chart.Parent Is App", "Chart.Parent == App")), "-1");
    EXPECT_EQ(Evaluate(Pick("Chart.Basic Is Chart.Basic", "Chart.Basic == Chart.Basic")), "-1");
    EXPECT_EQ(Evaluate("Chart.Basic.Left(\"Ledger\", 3)"), "Led");

    // A document never saved is known by its title, which is also the chart's default value.
    document.SetTitle("Plan 4");
    EXPECT_EQ(Evaluate("Chart.FullName"), "Plan 4");
    // Joining the object itself to a text makes the script engine ask for its default value. The
    // function does this in a variable of its own, so no property is named.
    ASSERT_TRUE(host.Run(Pick("Function Shown()\n  Set c = Chart\n  Shown = \"\" & c\nEnd Function\n",
                              "function Shown() { var c = Chart; return '' + c; }\n")))
        << host.DescribeError();
    const std::optional<Variant> shown = host.Call("Shown");
    ASSERT_TRUE(shown) << host.DescribeError();
    EXPECT_EQ(shown->ToText(), "Plan 4");
    // Once there is a path, it takes the place of the title.
    document.SetPathName("C:\\plans\\Plan 4.grv", false);
    EXPECT_EQ(Evaluate("Chart.FullName"), "C:\\plans\\Plan 4.grv");
}

TEST_P(ChartObjectTest, ItsIdentityCannotBeSet) {
    // Each of the five must fail with the script's own error 383 and not silently ignore the
    // value.
    for (const char* property : {"Chart.Valid", "Chart.Application", "Chart.Parent", "Chart.Basic", "Chart.FullName"})
        EXPECT_EQ(ErrorOfSetting(property, "0"), "383: This property is read-only and cannot be set.") << property;
    EXPECT_EQ(Evaluate("Chart.Valid"), "-1");
}

TEST_P(ChartObjectTest, AWrapperWhoseChartHasGoneAnswersItsDefaultsButStillKnowsTheApplication) {
    // Installed before the chart goes, so that an event fired afterwards would reach it.
    const UserEventRelay relay;
    document.RemoveChart(0);
    // The fixture still holds the wrapper, so the object lives on while its pointer to the chart
    // has been cleared.
    EXPECT_EQ(AutoChartFromDispatch(wrapper.Get())->GetChart(), nullptr);
    EXPECT_EQ(Evaluate("Chart.Valid"), "0");
    EXPECT_EQ(Evaluate("Chart.FullName"), "");
    EXPECT_EQ(Evaluate(Pick("Chart.Application Is App", "Chart.Application == App")), "-1");
    // The 0 says that the Basic object is still there, unlike members that need the chart.
    EXPECT_EQ(Evaluate(Pick("Chart.Basic Is Nothing", "Chart.Basic == null")), "0");
    Run(Pick("Chart.UserEvent 1, 2, 3, 4, 5", "Chart.UserEvent(1, 2, 3, 4, 5)"));
    EXPECT_EQ(relay.fired, 0);

    // A new chart of the document has a wrapper of its own.
    CChart& another = document.AddChart("Second");
    // The old wrapper is still held, so a differing address proves that it was not attached to the
    // new chart.
    const ComPtr<IDispatch> second = GetAutoChart(another);
    EXPECT_NE(second.Get(), wrapper.Get());
    EXPECT_TRUE(AutoChartFromDispatch(second.Get())->GetValid());
}

TEST_P(ChartObjectTest, AWrapperMadeForNoChartIsNeverValid) {
    const ComPtr<IDispatch> detached = MakeDetachedChartDispatch();
    host.AddObject("Lost", detached.Get());
    // The first wrapper is alive while the second is made, so the two cannot share an address by
    // chance.
    EXPECT_NE(detached.Get(), MakeDetachedChartDispatch().Get()) << "each is new";
    EXPECT_EQ(Evaluate("Lost.Valid"), "0");
    EXPECT_EQ(Evaluate("Lost.FullName"), "");
    EXPECT_EQ(Evaluate(Pick("Lost.Parent Is App", "Lost.Parent == App")), "-1");
}

TEST_P(ChartObjectTest, AUserEventReachesTheChartsSinksWithItsFiveValuesInOrder) {
    const UserEventRelay relay;
    // The handler is found by its name: the object's name in the script, an underscore and the
    // event's name. It adds to what it has seen, so a second call would show as a second group
    // after the semicolon.
    ASSERT_TRUE(
        host.Run(Pick("Dim seen\n"
                      "Sub Chart_OnUserEvent(a, b, c, d, e)\n"
                      "  seen = seen & a & \",\" & b & \",\" & c & \",\" & d & \",\" & e & \";\"\n"
                      "End Sub\n",
                      "var seen = '';\n"
                      "function Chart_OnUserEvent(a, b, c, d, e) {\n"
                      "  seen += a + ',' + b + ',' + c + ',' + d + ',' + e + ';';\n}\n")))
        << host.DescribeError();
    host.BindEvents("Chart");
    Run(Pick("Chart.UserEvent 1, \"two\", 3.5, True, \"five\"", "Chart.UserEvent(1, 'two', 3.5, true, 'five')"));
    EXPECT_EQ(relay.fired, 1);
    // The flag arrives as a real boolean, which each language writes in its own way: True in
    // VBScript, true in JScript.
    EXPECT_EQ(Evaluate("seen"), Pick("1,two,3.5,True,five;", "1,two,3.5,true,five;"));
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartObjectTest);

TEST(ChartWrapperTest, TheChartsReferenceKeepsItsWrapperBetweenClients) {
    CGrovDoc document;
    CChart& chart = StartDocument(document);
    // The reference that GetAutoChart returns ends with this statement. The bare pointer stays
    // good only because the chart holds a reference of its own.
    IDispatch* first = GetAutoChart(chart).Get();
    // Every client has let go; the chart still holds the wrapper.
    EXPECT_EQ(FindAutoChart(chart), AutoChartFromDispatch(first));
    EXPECT_EQ(GetAutoChart(chart).Get(), first);
}

}  // namespace
}  // namespace ledgrove
