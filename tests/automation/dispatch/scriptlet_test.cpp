// Scriptlets made through the application: a caller loads a small script and calls it with values, and the script's
// handler of Scriptlet1's Invoke answers through the result holder.
#include <gtest/gtest.h>

#include <fstream>

#include "automation/dispatch/application.h"
#include "automation/dispatch/application_access.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

using test::ScriptHost;
using test::ScriptLanguage;

// The outer script, in VBScript, holds the application as App and one new scriptlet as s. The
// tests then load small inner scripts into s and call them, so two engines take part in each call
// that is answered.
class Scriptlets : public ChartTest {
protected:
    Scriptlets() {
        host.AddObject("App", GetApplicationDispatch().Get());
        // A constructor cannot use the ASSERT macros, because they return from the function. A
        // failure here is recorded and the test body still runs.
        EXPECT_TRUE(host.Run("Dim s\nSet s = App.CreateScriptlet()\n")) << host.DescribeError();
    }
    std::string Evaluate(const std::string& expression) { return host.ValueOrError(expression); }

    // Declared before the host, so the application outlasts the script that holds App and s.
    ScopedAutoApp application;
    ScriptHost host{ScriptLanguage::VBScript};
};

// The breaks are written as a backslash and an n, because a VBScript literal cannot span lines;
// the callers turn them into vbLf with Replace. The text must hold no double quotes, since it is
// pasted between two of them. The handler declares the result holder and ten values.
constexpr const char* kAdder =
    "Sub Scriptlet1_Invoke(result, a, b, c, d, e, f, g, h, i, j)\\n"
    "    result.Value = a + b\\n"
    "End Sub\\n";

TEST_F(Scriptlets, AVBScriptHandlerAnswersTheCallWithTheSumOfItsFirstTwoValues) {
    EXPECT_EQ(Evaluate("IsEmpty(s.Invoke(1, 2))"), "-1") << "no script yet";
    EXPECT_EQ(Evaluate("s.GetScriptText()"), "");
    EXPECT_EQ(Evaluate("s.GetScriptLanguage()"), "");
    ASSERT_EQ(Evaluate(std::string{"s.SetScriptText(Replace(\""} + kAdder + "\", \"\\n\", vbLf))"), "-1");
    EXPECT_EQ(Evaluate("s.Invoke(1, 2)"), "3");
    EXPECT_EQ(Evaluate("s.Invoke(40, 2, \"unused\")"), "42");
    // No language was given with the text, so the scriptlet took VBScript.
    EXPECT_EQ(Evaluate("s.GetScriptLanguage()"), "VBScript");
    EXPECT_NE(Evaluate("s.GetScriptText()").find("result.Value = a + b"), std::string::npos);
    EXPECT_EQ(Evaluate("s.ReadScriptFromRegistry(\"anything\")"), "0");
}

// A refused language must leave the loaded script and its engine as they were. The adder still
// answers 5 after two refusals, and only then does a known language replace it.
TEST_F(Scriptlets, TheLanguageIsAProgramIdOrANumberAndAnUnknownOneChangesNothing) {
    ASSERT_EQ(Evaluate(std::string{"s.SetScriptText(Replace(\""} + kAdder + "\", \"\\n\", vbLf), \"VBScript\")"), "-1");
    EXPECT_EQ(Evaluate("s.SetScriptText(\"whatever\", 7)"), "0");
    EXPECT_EQ(Evaluate("s.SetScriptText(\"whatever\", \"NoSuch.Language\")"), "0");
    EXPECT_EQ(Evaluate("s.Invoke(2, 3)"), "5") << "the script stays";
    // 1 stands for JScript and 0, further down, for VBScript. This handler names only two of the
    // ten values, which JScript allows.
    ASSERT_EQ(Evaluate("s.SetScriptText(\"function Scriptlet1::Invoke(result, a, b) { result.Value = a * b; }\", 1)"),
              "-1");
    EXPECT_EQ(Evaluate("s.GetScriptLanguage()"), "JScript");
    EXPECT_EQ(Evaluate("s.Invoke(6, 7)"), "42");
    // A script that does not handle the event leaves the result empty.
    ASSERT_EQ(Evaluate("s.SetScriptText(\"Dim x\", 0)"), "-1");
    EXPECT_EQ(Evaluate("IsEmpty(s.Invoke(6, 7))"), "-1");
}

TEST_F(Scriptlets, AScriptThatDoesNotLoadIsAnErrorAndAFileGivesItsWholeText) {
    // A text that does not parse raises an error in the caller's script, whereas an unknown
    // language only answers False.
    EXPECT_FALSE(host.Run("s.SetScriptText \"Sub Broken(\"\n"));
    ASSERT_TRUE(host.Error());
    const std::string path = test::TempFolder() + "scriptlet.vbs";
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before the scriptlet reads it.
    std::ofstream{path} << "Sub Scriptlet1_Invoke(result, a, b, c, d, e, f, g, h, i, j)\n"
                        << "    result.Value = a & \"-\" & VarType(j)\n"
                        << "End Sub\n";
    ASSERT_EQ(Evaluate("s.ReadScriptFromFile(\"" + path + "\")"), "-1");
    // The last value was not given. VarType shows it as 10, the error type that COM uses for a
    // missing argument.
    EXPECT_EQ(Evaluate("s.Invoke(\"first\")"), "first-10") << "a missing value reaches the script as missing";
    // A file that cannot be read is an error in the calling script too.
    EXPECT_FALSE(host.Run("s.ReadScriptFromFile \"C:\\no\\such\\file.vbs\"\n"));
}

TEST_F(Scriptlets, TheValuesGivenStayTheCallersAfterTheScriptHasReadThem) {
    ASSERT_EQ(Evaluate("s.SetScriptText(\"Sub Scriptlet1_Invoke(r, a, b, c, d, e, f, g, h, i, j)\" & vbLf & "
                       "\"r.Value = Len(a) + Len(e)\" & vbLf & \"End Sub\")"),
              "-1");
    // Texts this long go back to the system when freed: one freed by the call faults when it is read again.
    ASSERT_TRUE(host.Run("Dim t\nt = String(1000000, \"x\")\n")) << host.DescribeError();
    // The lengths 1000000 and 1000001 add up to 2000001. The fifth value is a temporary text,
    // while t belongs to the caller's script and is passed again in the next call.
    EXPECT_EQ(Evaluate("s.Invoke(t, 1, Null, True, t & \"y\")"), "2000001");
    EXPECT_EQ(Evaluate("s.Invoke(t, 1, Null, True, t & \"y\")"), "2000001");
    // The length alone could survive damage, so the whole text is compared as well.
    EXPECT_EQ(Evaluate("Len(t) & \" \" & (t = String(1000000, \"x\"))"), "1000000 True");
}

TEST_F(Scriptlets, TheScriptSeesTheApplicationAndTheSelectedObjectThroughScriptlet1) {
    ASSERT_EQ(Evaluate("s.SetScriptText(\"Sub Scriptlet1_Invoke(r, a, b, c, d, e, f, g, h, i, j)\" & vbLf & "
                       "\"r.Value = Scriptlet1.Application.Version & \"\" \"\" & Scriptlet1.SelectedObject.Valid\" & "
                       "vbLf & \"End Sub\")"),
              "-1");
    EXPECT_EQ(Evaluate("s.Invoke()"), "8.0 False") << "no view is active: an object bound to nothing";
}

}  // namespace
}  // namespace ledgrove
