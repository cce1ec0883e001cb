// A document with one chart whose wrapper a script knows as "Chart", and the application as "App", in either engine.
#pragma once

#include <string>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "support/automation/engine_test.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {

/// The chart with the application and the chart's wrapper, which the engine's objects hold.
class ChartWithApplication : public ChartTest {
protected:
    ScopedAutoApp application;
    ComPtr<IDispatch> wrapper = GetAutoChart(chart);
};

class ChartScriptTest : public EngineTest<ChartWithApplication> {
protected:
    ChartScriptTest() {
        host.AddObject("App", GetApplicationDispatch().Get());
        host.AddObject("Chart", wrapper.Get());
        // Statements that both languages write alike may use VBScript's names of the two truth values.
        if (!IsVBScript()) {
            EXPECT_TRUE(host.Run("var True = true, False = false;\n")) << host.DescribeError();
        }
    }

    /// Calls a method without arguments.
    void Call(const std::string& method) { Run(IsVBScript() ? method : method + "()"); }
    /// The text of the error that setting a property raises, "number: text", or "none".
    std::string ErrorOfSetting(const std::string& property, const std::string& value);
};

}  // namespace ledgrove::test

/// Runs the suite in both engines.
#define LEDGROVE_CHART_SCRIPT_TESTS(Suite) LEDGROVE_BOTH_ENGINES(Suite)
