// A chart's page layout through the dispatch model, with the handlers that are asked before each change, and the
// master items, which read as empty.
#include <gtest/gtest.h>

#include "automation/scripting/event_pass.h"
#include "chart_script.h"
#include "core/model/page/page_layout.h"
#include "core/ports/port.h"

namespace ledgrove {
namespace {

using test::ChartScriptTest;

// Drives a chart's page layout from script, then checks the outcome both through script and in the
// chart's own setup. The fixture gives the page known sizes and binds two counting handlers: one
// is asked before a change and can refuse it, the other is told afterwards. Comparing the two
// counts shows whether a setter was let through. The counts and the refuse flag live in the script
// engine, so a test turns refusal on by running a line of script. The last test covers the master
// items, which accept most assignments without keeping them.
class PageLayoutTest : public ChartScriptTest {
protected:
    PageLayoutTest() {
        PageSetup setup = chart.GetPageLayout().GetSetup();
        // Multiplying before dividing keeps the half inch: 17 / 2 on its own is 8 in whole
        // numbers.
        setup.paper = {kUnitsPerInch * 17 / 2, kUnitsPerInch * 11};
        // Left, top, right and bottom are 0.5, 1, 0.25 and 0.75 inch. All four differ, so a test
        // notices when two sides are mixed up.
        setup.margins = {kUnitsPerInch / 2, kUnitsPerInch, kUnitsPerInch / 4, kUnitsPerInch * 3 / 4};
        setup.orientation = PageOrientation::Portrait;
        chart.GetPageLayout().SetSetup(setup);
        // Whatever the setup above did to the flag is dropped, so a later IsModified reflects what
        // the script changed.
        document.SetModifiedFlag(false);
        Run(IsVBScript() ? "Set Page = Chart.PageLayout" : "var Page = Chart.PageLayout");
        // In VBScript the three variables start Empty, which counts as 0 in a sum and as False in
        // a condition, so only the other language needs starting values. Heard adds 0 because an
        // Empty count would otherwise join as no text at all.
        EXPECT_TRUE(
            host.Run(Pick("Dim asked, told, refuse\n"
                          "Sub Chart_OnQueryPageSetupChange(value)\n"
                          "  asked = asked + 1\n"
                          "  If refuse Then value.Value = False\n"
                          "End Sub\n"
                          "Sub Chart_OnPageSetupChanged()\n"
                          "  told = told + 1\n"
                          "End Sub\n",
                          "var asked = 0, told = 0, refuse = false;\n"
                          "function Chart_OnQueryPageSetupChange(value) {\n"
                          "  asked++;\n"
                          "  if (refuse) value.Value = false;\n}\n"
                          "function Chart_OnPageSetupChanged() { told++; }\n")))
            << host.DescribeError();
        host.BindEvents("Chart");
    }

    const PageSetup& Setup() const { return chart.GetPageLayout().GetSetup(); }
    /// How often the handlers heard of a change: "asked,told".
    std::string Heard() { return Evaluate(Pick("(asked + 0) & \",\" & (told + 0)", "asked + ',' + told")); }

    // Declared before the port that refers to it, so it is built first and destroyed last. Both
    // exist before the constructor body runs its scripts.
    CEventPass pass;
    ScopedPort<EventPort> installed{pass};
};

TEST_P(PageLayoutTest, LengthsAreInTheUsersUnitButWidthIsInLogicalUnits) {
    EXPECT_EQ(Evaluate("Page.PageWidth") + "," + Evaluate("Page.PageHeight"), "8.5,11");
    EXPECT_EQ(Evaluate("Page.MarginLeft") + "," + Evaluate("Page.MarginTop") + "," + Evaluate("Page.MarginRight") +
                  "," + Evaluate("Page.MarginBottom"),
              "0.5,1,0.25,0.75");
    // 11 less the margins of 1 and 0.75 leaves 9.25, whereas Width is the full paper width with no
    // margin taken off.
    EXPECT_EQ(Evaluate("Page.Height"), "9.25") << "the page within its top and bottom margins";
    EXPECT_EQ(Evaluate("Page.Width"), std::to_string(kUnitsPerInch * 17 / 2));
    EXPECT_EQ(Evaluate("Page.PaperSize"), "Letter");
    // Evaluate returns text, so + joins digits: "00" is two zeros, and the "11" below is one page
    // each way.
    EXPECT_EQ(Evaluate("Page.Orientation") + Evaluate("Page.PageOrder"), "00");
    EXPECT_EQ(Evaluate("Page.PagesAcross") + Evaluate("Page.PagesDown"), "11");
    EXPECT_EQ(Evaluate("Page.PrintBlankPages"), "-1");
    EXPECT_EQ(Evaluate("Page.Parent.Valid"), "-1");
    EXPECT_NE(ErrorOfSetting("Page.Width", "3"), "none") << "read-only";
    EXPECT_NE(ErrorOfSetting("Page.Height", "3"), "none");
}

TEST_P(PageLayoutTest, EachChangeIsAskedMarksTheDocumentAndIsAnnounced) {
    Run("Page.MarginTop = 1.5");
    EXPECT_EQ(Setup().margins.top, kUnitsPerInch * 3 / 2);
    EXPECT_EQ(Heard(), "1,1");
    EXPECT_TRUE(document.IsModified());
    EXPECT_FALSE(document.GetUndoManager().CanUndo()) << "not undoable";

    // A count of 0 becomes 1. The value was 1 already, yet the assignment is still asked and
    // announced, which the six assignments behind "6,6" include.
    Run("Page.PagesAcross = 0");
    EXPECT_EQ(Setup().pagesAcross, 1);
    Run("Page.PagesDown = 3");
    EXPECT_EQ(Setup().pagesDown, 3);
    EXPECT_EQ(Evaluate("Chart.PageCount"), "3");
    Run("Page.PageOrder = 1");
    EXPECT_EQ(Setup().pageOrder, PageOrder::DownThenAcross);
    EXPECT_EQ(Evaluate("Page.PageOrder"), "1") << "read as it was set";
    Run("Page.PageOrder = 0");
    EXPECT_EQ(Evaluate("Page.PageOrder"), "0");
    Run("Page.PrintBlankPages = False");
    // The option says the opposite of the property and belongs to the document, not to the page
    // setup, so comparing setups alone would miss it.
    EXPECT_TRUE(document.GetOptions().skipBlankPages);
    EXPECT_EQ(Evaluate("Page.PrintBlankPages"), "0");
    EXPECT_EQ(Heard(), "6,6");
}

TEST_P(PageLayoutTest, AHandlerThatRefusesKeepsEverySetterFromChangingAnything) {
    Run("refuse = True");
    // A copy, because Setup() returns a reference to the live setup, and comparing that with
    // itself would prove nothing.
    const PageSetup before = Setup();
    // Each value differs from the fixture's, so a setter that ignored the refusal would show.
    for (const char* change :
         {"Page.MarginLeft = 2", "Page.MarginTop = 2", "Page.MarginRight = 2", "Page.MarginBottom = 2",
          "Page.Orientation = 1", "Page.PageHeight = 14", "Page.PageWidth = 14", "Page.PageOrder = 1",
          "Page.PaperSize = \"A4\"", "Page.PrintBlankPages = False", "Page.PagesAcross = 4", "Page.PagesDown = 4"})
        Run(change);
    EXPECT_EQ(Setup(), before);
    EXPECT_FALSE(document.GetOptions().skipBlankPages);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(Heard(), "12,0") << "asked every time, never announced";
}

TEST_P(PageLayoutTest, PageSizesOutsideTheirRangeAreRefusedAfterTheQuestion) {
    Run("Page.PageHeight = 100");
    EXPECT_EQ(Setup().paper.cy, kUnitsPerInch * 100);
    Run("Page.PageHeight = 100.5");
    EXPECT_EQ(Setup().paper.cy, kUnitsPerInch * 100);
    // The smallest height is both margins plus an inch: 1 + 0.75 + 1 = 2.75. So 2.7 leaves the
    // height alone and 2.75 is taken.
    Run("Page.PageHeight = 2.7");
    EXPECT_EQ(Setup().paper.cy, kUnitsPerInch * 100) << "below both margins and an inch";
    Run("Page.PageHeight = 2.75");
    EXPECT_EQ(Setup().paper.cy, kUnitsPerInch * 11 / 4);
    // The same rule for the width gives 0.5 + 0.25 + 1 = 1.75, so 1.5 is too narrow.
    Run("Page.PageWidth = 1.5");
    EXPECT_EQ(Setup().paper.cx, kUnitsPerInch * 17 / 2);
    Run("Page.PageWidth = 4");
    EXPECT_EQ(Setup().paper.cx, kUnitsPerInch * 4);
    // All six assignments were asked about, but only 100, 2.75 and 4 were carried out and
    // announced.
    EXPECT_EQ(Heard(), "6,3");
    Run("Page.MarginLeft = 1000000");
    EXPECT_EQ(Setup().margins.left, kUnitsPerInch / 2) << "a length beyond the drawing";
}

TEST_P(PageLayoutTest, PapersAreNamedWithinAToleranceAndChosenByAPartOfTheirName) {
    PageSetup setup = Setup();
    // One side is 100 units over and the other 100 under, which still passes. At 101 units the
    // paper has no name.
    setup.paper = {kUnitsPerInch * 17 / 2 + 100, kUnitsPerInch * 11 - 100};
    chart.GetPageLayout().SetSetup(setup);
    EXPECT_EQ(Evaluate("Page.PaperSize"), "Letter");
    setup.paper.cx += 1;
    chart.GetPageLayout().SetSetup(setup);
    EXPECT_EQ(Evaluate("Page.PaperSize"), "");

    Run("Page.PaperSize = \"a4\"");
    EXPECT_EQ(Evaluate("Page.PaperSize"), "A4");
    // The match ignores case and may lie inside the name, as "egal" does in "Legal".
    Run("Page.PaperSize = \"egal\"");
    EXPECT_EQ(Evaluate("Page.PaperSize"), "Legal");
    EXPECT_EQ(Setup().paper, (Size{kUnitsPerInch * 17 / 2, kUnitsPerInch * 14}));
    Run("Page.PaperSize = \"Papyrus\"");
    EXPECT_EQ(Evaluate("Page.PaperSize"), "Legal");
    EXPECT_EQ(Heard(), "3,3") << "a name that no paper has is still announced";

    // A turned page has the same paper, lying the other way.
    Run("Page.Orientation = 1");
    EXPECT_EQ(Evaluate("Page.PaperSize"), "Legal");
    // The chosen paper follows the current orientation: 11 by 17 upright is stored as 17 by 11
    // here.
    Run("Page.PaperSize = \"tabloid\"");
    EXPECT_EQ(Setup().paper, (Size{kUnitsPerInch * 17, kUnitsPerInch * 11}));
}

TEST_P(PageLayoutTest, TurningThePageTurnsItsMarginsAndItsSizesOnce) {
    Run("Page.Orientation = 1");
    EXPECT_EQ(Evaluate("Page.Orientation"), "1");
    EXPECT_EQ(Evaluate("Page.PageWidth") + "," + Evaluate("Page.PageHeight"), "11,8.5")
        << "sizes are kept as the paper lies";
    // Turning swaps left with top and right with bottom: 0.5, 1, 0.25, 0.75 becomes 1, 0.5, 0.75,
    // 0.25.
    EXPECT_EQ(Evaluate("Page.MarginLeft") + "," + Evaluate("Page.MarginTop") + "," + Evaluate("Page.MarginRight") +
                  "," + Evaluate("Page.MarginBottom"),
              "1,0.5,0.75,0.25");
    // Setting the orientation the page already has must not swap again, or the width would fall
    // back to 8.5.
    Run("Page.Orientation = 1");
    EXPECT_EQ(Evaluate("Page.PageWidth"), "11");
    Run("Page.Orientation = 0");
    EXPECT_EQ(Evaluate("Page.PageWidth") + "," + Evaluate("Page.MarginLeft"), "8.5,0.5");
}

TEST_P(PageLayoutTest, APageLayoutOutlivingItsChartAnswersItsDefaults) {
    // The script's Page variable keeps the layout object alive. The "00" below is a width of 0, an
    // empty paper name and 0 pages.
    document.RemoveChart(0);
    EXPECT_EQ(Evaluate("Page.PageWidth") + Evaluate("Page.PaperSize") + Evaluate("Page.PagesAcross"), "00");
    Run("Page.MarginTop = 2");
    EXPECT_EQ(Heard(), "0,0");
    EXPECT_EQ(Evaluate(Pick("Chart.PageLayout Is Nothing", "Chart.PageLayout == null")), "-1");
}

TEST_P(PageLayoutTest, MasterItemsReadAsEmptyAndIgnoreEveryChange) {
    Run(IsVBScript() ? "Set Items = Chart.MasterItems" : "var Items = Chart.MasterItems");
    EXPECT_EQ(Evaluate(Pick("Items.Logo Is Items.Logo", "Items.Logo === Items.Logo")), "0") << "a new one each time";
    for (const char* item : {"ChartName", "Date", "Logo", "PageNumber", "Text1", "Text2", "Time"})
        EXPECT_EQ(Evaluate(std::string{"Items."} + item + ".Valid"), "0") << item;
    EXPECT_EQ(Evaluate(Pick("Items.Parent Is Chart", "Items.Parent === Chart")), "-1");
    Run("Items.DateShown = True");
    Run("Items.DateStyle = 4");
    Run("Items.LogoPathname = \"logo.bmp\"");
    Call("Items.ShowAll");
    Run(Pick("Items.UpdateDateAndTime 1, 2", "Items.UpdateDateAndTime(1, 2)"));
    // The assignments above raised no error, yet nothing stuck: DateShown is still 0, and
    // DateStyle reads 1 although 4 was set.
    EXPECT_EQ(Evaluate("Items.DateShown") + Evaluate("Items.TimeShown") + Evaluate("Items.LogoShown"), "000");
    EXPECT_EQ(Evaluate("Items.DateStyle") + "," + Evaluate("Items.Range") + "," + Evaluate("Items.LogoPathname"),
              "1,0,");
    // Replacing an item itself does raise an error, unlike the assignments above.
    EXPECT_NE(ErrorOfSetting("Items.Logo", "1"), "none");
    EXPECT_FALSE(document.IsModified());
}

LEDGROVE_CHART_SCRIPT_TESTS(PageLayoutTest);

}  // namespace
}  // namespace ledgrove
