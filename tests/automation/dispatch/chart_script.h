// A document with one chart whose wrapper a script knows as "Chart", and the application as "App", in either engine.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {

class ChartScriptTest : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    ChartScriptTest() {
        host.AddObject("App", GetApplicationDispatch().Get());
        host.AddObject("Chart", wrapper.Get());
        // Statements that both languages write alike may use VBScript's names of the two truth values.
        if (!IsVBScript()) {
            EXPECT_TRUE(host.Run("var True = true, False = false;\n")) << host.DescribeError();
        }
    }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    /// The text in the engine's language.
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    /// The value of an expression that both languages write alike, as text, or why it failed.
    std::string Evaluate(const std::string& expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        return value ? value->ToText() : "failed: " + host.DescribeError();
    }
    std::string Evaluate(const char* vbscript, const char* jscript) {
        return Evaluate(std::string{Pick(vbscript, jscript)});
    }
    /// Runs one statement; a failure fails the test.
    void Run(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n"))
            << statement << ": " << host.DescribeError();
    }
    /// Calls a method without arguments.
    void Call(const std::string& method) { Run(IsVBScript() ? method : method + "()"); }
    /// The text of the error that setting a property raises, "number: text", or "none".
    std::string ErrorOfSetting(const std::string& property, const std::string& value);

    ScopedAutoApp application;
    ComPtr<IDispatch> wrapper = GetAutoChart(chart);
    ScriptHost host{GetParam()};
};

/// The engine's name, in the tests' names.
inline std::string EngineName(const testing::TestParamInfo<ScriptLanguage>& info) {
    return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
}

}  // namespace ledgrove::test

/// Runs the suite in both engines.
#define LEDGROVE_CHART_SCRIPT_TESTS(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                 \
                             testing::Values(test::ScriptLanguage::VBScript, test::ScriptLanguage::JScript), \
                             test::EngineName)
