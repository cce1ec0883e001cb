// A chart whose drawing objects a script reaches through their wrappers, in either engine.
#pragma once

#include <string>

#include "automation/dispatch/object.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"

namespace ledgrove::test {

class ObjectScriptTest : public ChartTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }

    /// The object's wrapper, known to scripts by the name.
    void Name(const std::string& name, CDiagramObject& object) {
        host.AddObject(name, CAutoObject::GetObjectDispatch(&object).Get());
    }
    /// The value as text; the failure's description when it failed.
    std::string Evaluate(const std::string& expression) {
        const std::optional<Variant> value = host.Evaluate(expression);
        return value ? value->ToText() : "failed: " + host.DescribeError();
    }
    std::string Evaluate(const char* vbscript, const char* jscript) {
        return Evaluate(std::string{Pick(vbscript, jscript)});
    }
    /// One statement, which must succeed.
    void Run(const std::string& statement) {
        EXPECT_TRUE(host.Run(IsVBScript() ? statement + "\n" : statement + ";\n"))
            << statement << ": " << host.DescribeError();
    }
    void Run(const char* vbscript, const char* jscript) { Run(std::string{Pick(vbscript, jscript)}); }
    /// Whether the statement failed in the script.
    bool Fails(const std::string& statement) { return !host.Run(IsVBScript() ? statement + "\n" : statement + ";\n"); }

    /// An inch is 1440 units.
    static CPosition2D Inches(double left, double top, double width, double height) {
        return {static_cast<int>(left * 1440), static_cast<int>(top * 1440), static_cast<int>(width * 1440),
                static_cast<int>(height * 1440)};
    }

    ScriptHost host{GetParam()};
};

inline std::string EngineName(const testing::TestParamInfo<ScriptLanguage>& info) {
    return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
}

}  // namespace ledgrove::test

#define LEDGROVE_OBJECT_ENGINES(Suite)                                                                          \
    INSTANTIATE_TEST_SUITE_P(                                                                                   \
        Engines, Suite,                                                                                         \
        testing::Values(::ledgrove::test::ScriptLanguage::VBScript, ::ledgrove::test::ScriptLanguage::JScript), \
        ::ledgrove::test::EngineName)
