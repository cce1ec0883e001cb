// A fixture of tests that run in both script engines: the engine is the test's parameter, and statements and
// expressions that both languages write alike are written once.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/automation/script_host.h"

namespace ledgrove::test {

/// `Base` is the fixture that the scripts act on; its members are made before the engine and go after it.
template <class Base>
class EngineTest : public Base, public testing::WithParamInterface<ScriptLanguage> {
protected:
    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    /// The text in the engine's language.
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    /// The value of an expression as text, or why it failed.
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }
    std::string Evaluate(const char* vbscript, const char* jscript) {
        return Evaluate(std::string{Pick(vbscript, jscript)});
    }
    /// Runs one statement; a failure fails the test.
    void Run(const std::string& statement) {
        EXPECT_TRUE(host.Run(Statement(statement))) << statement << ": " << host.DescribeError();
    }
    void Run(const char* vbscript, const char* jscript) { Run(std::string{Pick(vbscript, jscript)}); }
    /// Whether the statement failed in the script.
    bool Fails(const std::string& statement) { return !host.Run(Statement(statement)); }

    ScriptHost host{GetParam()};

private:
    std::string Statement(const std::string& statement) const {
        return IsVBScript() ? statement + "\n" : statement + ";\n";
    }
};

/// The engine's name, in the tests' names.
inline std::string EngineName(const testing::TestParamInfo<ScriptLanguage>& info) {
    return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
}

}  // namespace ledgrove::test

/// Runs the suite in both engines.
#define LEDGROVE_BOTH_ENGINES(Suite)                                                                            \
    INSTANTIATE_TEST_SUITE_P(                                                                                   \
        Engines, Suite,                                                                                         \
        testing::Values(::ledgrove::test::ScriptLanguage::VBScript, ::ledgrove::test::ScriptLanguage::JScript), \
        ::ledgrove::test::EngineName)
