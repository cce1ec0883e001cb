// The command bars' collection of a program without a main window: no bars, and wrappers of none that answer their
// defaults (the editor's own bars are driven in the scriptbars tests); the application's gradients and printer.
#include <gtest/gtest.h>

#include <winspool.h>

#include <vector>

#include "chart_script.h"
#include "core/app/grov_app.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/gradient_table.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Drives the application object from scripts when no main window exists. The first test reads and
// writes toolbar wrappers that stand for no bar, and the second compares the gradient count and
// the chosen printer with what the C++ side reports.
class ToolbarTest : public ChartScriptTest {};

TEST_P(ToolbarTest, WithoutAMainWindowThereAreNoBarsAndAWrapperOfNoneDoesNothing) {
    Run(IsVBScript() ? "Set Bars = App.Toolbars" : "var Bars = App.Toolbars");
    EXPECT_EQ(Evaluate("Bars.Count"), "0");
    for (const char* lookup : {"Bars.Item(1)", "Bars.Item(\"Standard\")", "Bars.Item()"}) {
        const std::string bar = lookup;
        // The four answers are joined into one text: the caption is empty and the other three are
        // 0, which makes "000".
        EXPECT_EQ(Evaluate(bar + ".WindowHandle") + Evaluate(bar + ".Visible") + Evaluate(bar + ".Caption") +
                      Evaluate(bar + ".DockPosition"),
                  "000")
            << lookup;
    }
    // Keeps one wrapper in a variable, so the writes and the reads after them reach the same
    // object.
    Run(IsVBScript() ? "Set Bar = Bars.Item(1)" : "var Bar = Bars.Item(1)");
    Run("Bar.Visible = True");
    Run("Bar.Caption = \"Mine\"");
    Run("Bar.DockPosition = 2");
    EXPECT_EQ(Evaluate("Bar.Visible") + Evaluate("Bar.Caption") + Evaluate("Bar.DockPosition"), "00");
    EXPECT_EQ(Evaluate("App.CreatePoints.Count"), "0");
}

TEST_P(ToolbarTest, TheApplicationCountsTheGradientsAndChoosesAPrinterByAPartOfItsName) {
    CGradientTable& gradients = GetPredefinedGradients();
    EXPECT_EQ(Evaluate("App.NumberOfGradients"), std::to_string(gradients.GetCount()));
    // The script's count is compared with the table's own count, so the check holds whether or not
    // this gradient was already there.
    gradients.FindOrAdd(GRADIENTDATA{.xPercent = 13, .yPercent = 87, .angle = 450});
    EXPECT_EQ(Evaluate("App.NumberOfGradients"), std::to_string(gradients.GetCount()));

    EXPECT_EQ(Evaluate("App.Printer"), FindDefaultPrinter());
    DWORD needed = 0;
    DWORD count = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    // The call above passes no buffer and only learns the size in bytes; the second call fills a
    // buffer of that size.
    std::vector<BYTE> buffer(needed);
    ASSERT_TRUE(needed > 0 && ::EnumPrintersA(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count) &&
                count > 0)
        << "the tests' prefix has a printer";
    // The name lies inside `buffer`, so it is copied into a string of its own.
    const std::string printer = reinterpret_cast<const PRINTER_INFO_4A*>(buffer.data())->pPrinterName;
    ASSERT_GE(printer.size(), 3u);
    // A known choice is set first, so that an assignment which matches nothing can be seen to
    // leave it unchanged.
    SelectProgramPrinter("Before");
    Run("App.Printer = \"No printer is called this\"");
    EXPECT_EQ(Evaluate("App.Printer"), "Before");
    Run("App.Printer = \"\"");
    EXPECT_EQ(Evaluate("App.Printer"), "Before");
    // Drops the first and last characters and lowers the rest, so "Office" would be asked for as
    // "ffic". The size check above keeps this part from being empty.
    Run("App.Printer = \"" + ToLower(printer.substr(1, printer.size() - 2)) + "\"");
    EXPECT_EQ(Evaluate("App.Printer"), printer) << "a part of the name, in another case";
    // The choice belongs to the program and not to the fixture, so it is cleared for later tests.
    SelectProgramPrinter({});
}

LEDGROVE_CHART_SCRIPT_TESTS(ToolbarTest);

}  // namespace
}  // namespace ledgrove
