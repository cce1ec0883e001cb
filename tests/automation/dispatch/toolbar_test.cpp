// The command bars' collection of a program without a main window: no bars, and wrappers of none that answer their
// defaults. The editor's own bars are driven in the scriptbars tests.
#include <gtest/gtest.h>

#include "chart_script.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

class ToolbarTest : public ChartScriptTest {};

TEST_P(ToolbarTest, WithoutAMainWindowThereAreNoBarsAndAWrapperOfNoneDoesNothing) {
    Run(IsVBScript() ? "Set Bars = App.Toolbars" : "var Bars = App.Toolbars");
    EXPECT_EQ(Evaluate("Bars.Count"), "0");
    for (const char* lookup : {"Bars.Item(1)", "Bars.Item(\"Standard\")", "Bars.Item()"}) {
        const std::string bar = lookup;
        EXPECT_EQ(Evaluate(bar + ".WindowHandle") + Evaluate(bar + ".Visible") + Evaluate(bar + ".Caption") +
                      Evaluate(bar + ".DockPosition"),
                  "000")
            << lookup;
    }
    Run(IsVBScript() ? "Set Bar = Bars.Item(1)" : "var Bar = Bars.Item(1)");
    Run("Bar.Visible = True");
    Run("Bar.Caption = \"Mine\"");
    Run("Bar.DockPosition = 2");
    EXPECT_EQ(Evaluate("Bar.Visible") + Evaluate("Bar.Caption") + Evaluate("Bar.DockPosition"), "00");
    EXPECT_EQ(Evaluate("App.CreatePoints.Count"), "0");
}

LEDGROVE_CHART_SCRIPT_TESTS(ToolbarTest);

}  // namespace
}  // namespace ledgrove
