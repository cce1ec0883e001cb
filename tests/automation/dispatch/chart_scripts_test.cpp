// The chart object's members that read and replace its document's event script.
#include <gtest/gtest.h>

#include "chart_script.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_item.h"
#include "core/model/scripts/script_password.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Installs event scripts in the document through the chart's wrapper and reads them back, with and
// without a password. Two scripts are in play: the test's own in the host, and the document's,
// which Script reads straight from the model. Install calls a function that the constructor
// defines in the host, so text, password and language travel as arguments and need no quoting for
// either language.
class ChartScriptsTest : public ChartScriptTest {
protected:
    ChartScriptsTest() {
        EXPECT_TRUE(host.Run(Pick("Function Install(t, p, l)\n  Install = Chart.SetScriptText(t, p, l)\nEnd Function\n",
                                  "function Install(t, p, l) { return Chart.SetScriptText(t, p, l); }\n")))
            << host.DescribeError();
    }
    std::string Install(const std::string& text, Variant language, const std::string& password = {}) {
        const std::optional<Variant> done =
            host.CallWith("Install", Variant::FromText(text), Variant::FromText(password), std::move(language));
        return done ? done->ToText() : "failed: " + host.DescribeError();
    }
    CEventScript* Script() const { return document.GetSimulationData().GetEventScripts(); }
};

TEST_P(ChartScriptsTest, TheScriptIsReplacedInTheLanguageAskedForAndReadBack) {
    EXPECT_EQ(Evaluate("Chart.GetScriptText"), "") << "no script yet";
    const std::string vbscript = "Sub Chart1_OnClick(cancel)\nEnd Sub\n";
    // Cleared here so that the flag checked below can only come from the installation.
    document.SetModifiedFlag(false);
    EXPECT_EQ(Install(vbscript, Variant::FromInt(0)), "-1");
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(Evaluate("Chart.GetScriptText"), vbscript);
    EXPECT_EQ(Evaluate("Chart.GetScriptLanguage"), "VBScript");

    const std::string jscript = "function Chart1::OnClick(cancel) {}\n";
    EXPECT_EQ(Install(jscript, Variant::FromInt(1)), "-1");
    // The exact name of the other engine is left open; it only has to be present and different
    // from VBScript.
    EXPECT_NE(Evaluate("Chart.GetScriptLanguage"), "VBScript");
    EXPECT_FALSE(Evaluate("Chart.GetScriptLanguage").empty());

    // Unknown languages and numbers change nothing.
    EXPECT_EQ(Install("x = 1", Variant::FromInt(2)), "0");
    EXPECT_EQ(Install("x = 1", Variant::FromText("No.Such.Engine")), "0");
    EXPECT_EQ(Script()->GetItem().GetScriptText(), jscript);
    // A text that does not load is put back.
    EXPECT_EQ(Install("Sub (", Variant::FromInt(0)), "0");
    EXPECT_EQ(Script()->GetItem().GetScriptText(), jscript);
    EXPECT_NE(Evaluate("Chart.GetScriptLanguage"), "VBScript");
}

TEST_P(ChartScriptsTest, AProtectedScriptOpensOnlyToItsPassword) {
    EXPECT_EQ(Install("Dim a\n", Variant::FromInt(0)), "-1");
    Script()->SetPassword(ScriptPassword::FromText("tulip"));
    EXPECT_EQ(Evaluate("Chart.GetScriptText(\"rose\")"), "") << "no one to ask here";
    EXPECT_EQ(Evaluate("Chart.GetScriptText(\"tulip\")"), "Dim a\n");
    // A wrong password gives 0, and the same call with the right one replaces the text.
    EXPECT_EQ(Install("Dim b\n", Variant::FromInt(0), "rose"), "0");
    EXPECT_EQ(Install("Dim b\n", Variant::FromInt(0), "tulip"), "-1");
    EXPECT_EQ(Script()->GetItem().GetScriptText(), "Dim b\n");
    EXPECT_EQ(Evaluate("Chart.RemoveEventHandler(\"OnClick\", \"rose\")"), "0");
    // Without its chart the wrapper gives an empty text and 0, which join to "|0".
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("Chart.GetScriptText(\"tulip\")") + "|" + Evaluate("Chart.AddEventHandler(\"\", \"\")"), "|0");
}

LEDGROVE_CHART_SCRIPT_TESTS(ChartScriptsTest);

}  // namespace
}  // namespace ledgrove
