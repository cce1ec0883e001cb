// The editor with its main frame, and a script that knows the dispatch model's application as "App", in either
// engine.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "automation/dispatch/chart.h"
#include "core/document/grov_doc.h"
#include "core/ports/port.h"
#include "support/automation/script_host.h"
#include "support/ui/recording_user.h"
#include "support/windows.h"
#include "ui/shell/editor.h"
#include "ui/shell/editor_ports.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove::test {

class EditorScriptTest : public testing::TestWithParam<ScriptLanguage> {
protected:
    EditorScriptTest();
    ~EditorScriptTest() override;

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    const char* Pick(const char* vbscript, const char* jscript) const { return IsVBScript() ? vbscript : jscript; }
    /// The value of an expression, as text, or why it failed.
    std::string Evaluate(const std::string& expression);
    /// Runs a statement, then lets the windows take their messages.
    void Run(const std::string& statement);
    /// Calls a method without arguments.
    void Call(const std::string& method) { Run(IsVBScript() ? method : method + "()"); }
    /// Calls a procedure of one text argument, `Sub`/`function` NAME(p) with the body given in either language.
    std::string CallWithText(const std::string& procedure, const std::string& argument);

    CMainFrame& Frame() { return editor.GetMainFrame(); }
    CGrovDoc* ActiveDocument() { return dynamic_cast<CGrovDoc*>(Frame().GetActiveDocument()); }
    CGrovView* ActiveView();
    /// A saved document of one page with `shapes` shapes; its path.
    static std::string WriteDocument(const std::string& name, int shapes);

    ScopedAutoApp application;
    CEditor editor{[] { return std::make_unique<CGrovView>(); }};
    /// After the editor's, so that it answers in its place.
    RecordingUser user{Answer::No};
    ScopedPort<UserPort> installedUser{user};
    ScriptHost host{GetParam()};
};

/// The engine's name, in the tests' names.
inline std::string EngineName(const testing::TestParamInfo<ScriptLanguage>& info) {
    return info.param == ScriptLanguage::VBScript ? "VBScript" : "JScript";
}

}  // namespace ledgrove::test

/// Runs the suite in both engines.
#define LEDGROVE_EDITOR_SCRIPT_TESTS(Suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                                 \
                             testing::Values(test::ScriptLanguage::VBScript, test::ScriptLanguage::JScript), \
                             test::EngineName)
