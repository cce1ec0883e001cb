// The chart object's time units, its simulation clock and the document's log file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/dispatch/object.h"
#include "chart_script.h"
#include "core/data/fields/field_access.h"
#include "core/data/fields/field_templates.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Binary mode keeps each carriage return, so the expected texts can spell out \r\n. A file that
// cannot be opened reads as empty text.
std::string ReadFile(const std::string& path) {
    std::ifstream file{std::filesystem::path{path}, std::ios::binary};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class ChartSimulationTest : public ChartScriptTest {
protected:
    // Keeps a reference to each wrapper that a test names in the script.
    std::vector<ComPtr<IDispatch>> wrappers;

    // Defines a small script function and calls it with the path as an argument, so the
    // backslashes of a Windows path need no escaping in script text. Gives the script's answer as
    // text, or the host's error after "failed: ".
    std::string OpenLog(const std::string& path) {
        EXPECT_TRUE(host.Run(Pick("Function OpenLog(p)\n  OpenLog = Chart.CreateLogFile(p)\nEnd Function\n",
                                  "function OpenLog(p) { return Chart.CreateLogFile(p); }\n")))
            << host.DescribeError();
        const std::optional<Variant> opened = host.CallWith("OpenLog", Variant::FromText(path));
        return opened ? opened->ToText() : "failed: " + host.DescribeError();
    }
};

TEST_P(ChartSimulationTest, TimeUnitsFollowTheChartsWorkingDayAndWeek) {
    Run("Chart.FieldsHoursPerDay = 8");
    Run("Chart.FieldsDaysPerWeek = 5");
    // The day is 8 hours of 3600000 ms, which is 28800000; the week is 5 of those days, 144000000.
    EXPECT_EQ(Evaluate("Chart.msDay"), "28800000");
    EXPECT_EQ(Evaluate("Chart.msWeek"), "144000000");
    EXPECT_EQ(Evaluate("Chart.msTMU") + "|" + Evaluate("Chart.msSecond") + "|" + Evaluate("Chart.msMinute") + "|" +
                  Evaluate("Chart.msHour"),
              "36|1000|60000|3600000");
    EXPECT_EQ(Evaluate("Chart.CurTime"), "0") << "no run is in progress";
    Call("Chart.Run");
    Call("Chart.Stop");
    document.RemoveChart(0);
    // The TMU is a fixed 36 ms and needs no chart. The day and the week come from the chart's own
    // settings, so they drop to 0 once it is gone.
    EXPECT_EQ(Evaluate("Chart.msTMU") + "|" + Evaluate("Chart.msDay") + "|" + Evaluate("Chart.msWeek"), "36|0|0");
}

TEST_P(ChartSimulationTest, TheLogHasALineForEachTextOrObjectWithItsFieldsBetweenTabs) {
    // No log is open yet, so this text must not turn up in the file read at the end.
    Run(Pick("Chart.Log \"lost\", \"\"", "Chart.Log('lost', '')"));
    EXPECT_EQ(OpenLog(test::TempPath("missing\\run.log")), "0") << "a folder that is not there";
    std::filesystem::create_directory(test::TempPath("logs"));
    EXPECT_EQ(OpenLog(test::TempPath("logs")), "0") << "a folder is no file";
    const std::string path = test::TempPath("run.log");
    EXPECT_NE(OpenLog(path), "0");

    FieldTemplateTable& fields = document.GetFieldTemplates();
    fields.templates.push_back({.name = "Cost", .id = 1});
    fields.templates.push_back({.name = "Owner", .id = 2});
    // Ids 1 and 2 were given out by hand above, so the next free one is 3.
    fields.nextId = 3;
    CShape& shape = AddShapeAt(0);
    shape.SetName("A");
    // Only Cost gets a value. Owner stays empty but still takes its column, hence the two tabs
    // between x and done.
    ASSERT_TRUE(CFieldAccess{document}.SetValue(shape, 1, "x"));
    wrappers.push_back(CAutoObject::GetObjectDispatch(&shape));
    host.AddObject("A", wrappers.back().Get());

    Run(Pick("Chart.Log \"Start\", \"\"", "Chart.Log('Start', '')"));
    Run(Pick("Chart.Log A, \"done\"", "Chart.Log(A, 'done')"));
    // The application is an object but not one of a chart, so its line holds the error text
    // instead of a name and fields.
    Run(Pick("Chart.Log App, \"\"", "Chart.Log(App, '')"));
    Call("Chart.CloseLogFile");
    EXPECT_EQ(ReadFile(path),
              "Start\r\nA\t" + std::to_string(shape.GetId()) + "\tx\t\tdone\r\nERROR - UNKNOWN OBJECT\r\n");

    // A new log empties the file it opens.
    EXPECT_NE(OpenLog(path), "0");
    Call("Chart.CloseLogFile");
    EXPECT_EQ(ReadFile(path), "");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartSimulationTest);

}  // namespace
}  // namespace ledgrove
