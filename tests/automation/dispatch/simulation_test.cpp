// A script's view of a running simulation of the order process: the fields it defines, accumulated along each way
// out of the shape where the entity stands, the entity itself and its paths.
#include <gtest/gtest.h>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "automation/dispatch/object.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/runplan_data.h"
#include "samples/charts/sample_charts.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"
#include "support/core/recording_ports.h"
#include "ui/shell/editor_ports.h"
#include "ui/simulation/run_control.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// Runs the sample order process and checks what a script can read about an entity while it moves.
// The script defines a field named Wait, writes 2 to the lines of each page, and creates the
// entity. During the run, a listener for OnExecute calls back into the script, whose functions
// Seen and Walked compare totals with line counts, and their answers are collected as text. The
// assertions read that text only once the run is over. The same test runs for both script
// languages, so each script exists in two texts that define the same names.
class OrderProcessRunTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    // The body runs after the members below are built, so the host is ready for its first object.
    // The sample has to be built first, because the wrapper given to the script as Chart stands
    // for the document's chart 0.
    OrderProcessRunTest() {
        samples::BuildOrderProcess(document);
        host.AddObject("Chart", GetAutoChart(document.GetChart(0)).Get());
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    // Both texts passed here must define the same function names, since the C++ side calls
    // SetWaits, Seen and Walked without regard to the language.
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    void Run(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n")) << host.DescribeError();
    }
    /// What the script's Seen answers for the object's wrapper.
    std::string Seen(CDiagramObject& place) {
        // The wrapper travels as a dispatch pointer inside a Variant. Detach gives up the smart
        // pointer's reference without releasing it, so from here on the argument carries that
        // reference.
        Variant argument;
        argument.vt = VT_DISPATCH;
        argument.pdispVal = CAutoObject::GetObjectDispatch(&place).Detach();
        std::vector<Variant> arguments{std::move(argument)};
        const std::optional<Variant> answer = host.Call("Seen", arguments);
        // A failed call becomes text that cannot equal an expected answer such as "0,0,1", so the
        // engine's own error message appears in the failed comparison.
        return answer ? answer->ToText() : "failed: " + host.DescribeError();
    }

    // Members are built in this order and destroyed in reverse. The script host therefore goes
    // first and drops its objects while the document, the ports and the application still exist.
    ScopedAutoApp application;
    CGrovDoc document;
    EditorDocumentPort documentPort;
    ScopedPort<DocumentPort> installedDocumentPort{documentPort};
    ScriptedUser user{Answer::Ok};
    EventLog events;
    ScriptHost host{GetParam()};
};

// Seen writes, for each way, the Wait total less twice the way's line count, then a comma, and
// last the number of entities at the place. A way of three lines that hold 2 each totals 6, and 6
// - 2 * 3 gives "0,"; two such ways with the order standing there read "0,0,1". Walked resets the
// search on the current way, asks for Count lines, and then once more, when the line must no
// longer be valid.
TEST_P(OrderProcessRunTest, AScriptReadsWhatEachWayOutGathersWhileTheEntityRuns) {
    // Every line of the chart waits two units, so each way out gathers two for each of its lines.
    ASSERT_TRUE(
        host.Run(Pick("Set wait = Chart.FieldTemplates.Add(\"Wait\", 5)\n"
                      "Sub SetWaits(page)\n"
                      "  Set lines = page.Objects\n"
                      "  Set line = lines.FirstItemFromLines()\n"
                      "  Do While line.Valid\n"
                      "    line.FieldValues.Item(\"Wait\").Value = 2\n"
                      "    Set line = lines.ItemFromLines()\n"
                      "  Loop\n"
                      "End Sub\n"
                      "Set order = Chart.CreateEntity(\"Order\")\n"
                      "Function Seen(place)\n"
                      "  Set ways = place.GetAvailablePaths()\n"
                      "  Seen = \"\"\n"
                      "  For i = 1 To ways.Count\n"
                      "    Set way = ways.Item(i)\n"
                      "    Seen = Seen & (way.FieldValues.Item(\"Wait\").Value - 2 * way.Count) & \",\"\n"
                      "  Next\n"
                      "  Seen = Seen & place.Entities.Count\n"
                      "End Function\n"
                      "Function Walked()\n"
                      "  Set way = order.CurrentPath\n"
                      "  Walked = way.Valid And way.FieldValues.Item(\"Wait\").Value = 2 * way.Count\n"
                      "  way.ResetSearch\n"
                      "  For i = 1 To way.Count\n"
                      "    Walked = Walked And way.Line().Type = 1\n"
                      "  Next\n"
                      "  Walked = Walked And Not way.Line().Valid\n"
                      "End Function\n",
                      "var wait = Chart.FieldTemplates.Add('Wait', 5);\n"
                      "function SetWaits(page) {\n"
                      "  var lines = page.Objects;\n"
                      "  for (var line = lines.FirstItemFromLines(); line.Valid; line = lines.ItemFromLines())\n"
                      "    line.FieldValues.Item('Wait').Value = 2;\n"
                      "}\n"
                      "var order = Chart.CreateEntity('Order');\n"
                      "function Seen(place) {\n"
                      "  var ways = place.GetAvailablePaths(), text = '';\n"
                      "  for (var i = 1; i <= ways.Count; ++i) {\n"
                      "    var way = ways.Item(i);\n"
                      "    text += (way.FieldValues.Item('Wait').Value - 2 * way.Count) + ',';\n"
                      "  }\n"
                      "  return text + place.Entities.Count;\n"
                      "}\n"
                      "function Walked() {\n"
                      "  var way = order.CurrentPath;\n"
                      "  var good = way.Valid && way.FieldValues.Item('Wait').Value == 2 * way.Count;\n"
                      "  way.ResetSearch();\n"
                      "  for (var i = 1; i <= way.Count; ++i)\n"
                      "    good = good && way.Line().Type == 1;\n"
                      "  return good && !way.Line().Valid;\n"
                      "}\n")))
        << host.DescribeError();
    // CreateEntity stands at the top level of the script, so it ran while the text was loaded and
    // the entity exists before the run starts.
    ASSERT_EQ(document.GetSimulationData().GetEntityCount(), 1);
    // The order goes through the credit check's page and back.
    ASSERT_GE(document.GetChartCount(), 2);
    // The script knows only the first chart by name, so the other pages are handed to it from
    // here. A line left without its 2 would upset the totals of the ways through it.
    for (CChart& page : document.GetCharts()) {
        Variant wrapper;
        wrapper.vt = VT_DISPATCH;
        wrapper.pdispVal = GetAutoChart(page).Detach();
        std::vector<Variant> arguments{std::move(wrapper)};
        ASSERT_TRUE(host.Call("SetWaits", arguments)) << host.DescribeError();
    }

    std::vector<std::string> seen;
    std::vector<std::string> walked;
    // Both questions are asked in the middle of the run, while the entity is where it executes. An
    // entity without a location adds nothing to `seen`, but Walked is still called because it goes
    // through the script's own `order`, so the two lists may differ in length.
    events.On({ObjectEvent::OnExecute}, [&](const EventArguments& arguments, EventReply&) {
        if (CDiagramObject* place = std::get<EntityArguments>(arguments).entity->GetLocation())
            seen.push_back(Seen(*place));
        // A true result may arrive as "-1" or as "True", and both are stored as "1". Other answers
        // keep their text, so a mismatch shows what the script really said.
        if (const std::optional<Variant> walk = host.Call("Walked"))
            walked.push_back(walk->ToText() == "-1" || walk->ToText() == "True" ? "1" : walk->ToText());
        else
            walked.push_back("failed: " + host.DescribeError());
    });
    // The listener must be registered before this call, because the events of the run are what
    // fill both lists.
    ASSERT_TRUE(ExecuteRunplan(document));
    ASSERT_GE(seen.size(), 2U) << "the entity passed at least two shapes";
    for (const std::string& answer : seen) {
        // Each way's total is twice its count of lines, and the entity stands where it executes.
        std::string expected;
        // Copies the leading "0," pairs of the answer, two characters at a time. "0,0,1" yields
        // "0,0," and with the final "1" it matches. "0,3,1" stops after the first pair, so "0,1"
        // is expected and the comparison fails. A place with no ways answers plain "1", which
        // passes.
        for (std::size_t at = 0; at + 1 < answer.size() && answer.compare(at, 2, "0,") == 0; at += 2)
            expected += "0,";
        EXPECT_EQ(answer, expected + "1") << answer;
    }

    // After the run: the entity rests at the decision, and its last way is walked line by line.
    EXPECT_EQ(Evaluate("Chart.Entities.Count"), "1");
    EXPECT_EQ(Evaluate("Chart.Entities.Item(1).Name"), "Order");
    EXPECT_EQ(Evaluate("order.Location.Text"), "Approved?");
    // The loop below would pass without checking anything if the list were empty.
    ASSERT_FALSE(walked.empty());
    for (const std::string& walk : walked)
        EXPECT_EQ(walk, "1") << "the way it takes: valid, its total twice its lines, and each line walked";
}

// The generator names each instance after its language, so a failure shows the engine instead of a
// parameter index.
INSTANTIATE_TEST_SUITE_P(Engines, OrderProcessRunTest,
                         testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript),
                         [](const testing::TestParamInfo<ScriptLanguage>& info) {
                             return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
                         });

}  // namespace
}  // namespace ledgrove
