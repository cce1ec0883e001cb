// The scripts that come with the samples, run as a person runs them: one builds an order process through the editor
// and saves it, the other opens that diagram and tells its pages, its shapes and the totals of its number fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/outside/cscript_run.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "platform/base/text/resource_strings.h"
#include "support/core/chart_test.h"
#include "support/program_run.h"
#include "support/sandbox.h"

namespace ledgrove {
namespace {

/// A script of the samples' folder beside the programs, quoted for a command line.
std::string SampleScript(const char* name) {
    return GetOwnFolder() + "samples\\" + name;
}

std::string Quoted(const std::string& text) {
    return '"' + text + '"';
}

class SampleScripts : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(test::TestProgramRun("/RegServer", "ledgrove-edit.exe").WaitForExitCode(), 0u); }
    void TearDown() override {
        EXPECT_EQ(test::TestProgramRun("/UnregServer", "ledgrove-edit.exe").WaitForExitCode(), 0u);
    }
};

TEST_F(SampleScripts, OneBuildsAnOrderProcessAndTheOtherTellsItsPagesShapesAndFieldTotals) {
    const std::string map = test::TempPath("Order process.gro");
    std::string built;
    ASSERT_EQ(test::RunCscript(SampleScript("build-process-map.vbs"), Quoted(map), built), 0u) << built;
    EXPECT_EQ(built, "Saved 5 steps and 4 lines as " + map + ".\r\n");
    {
        // The steps stand apart from left to right, in their order, each joined to the next.
        CGrovDoc document;
        ASSERT_TRUE(document.OnOpenDocument(map.c_str())) << "the editor's own file";
        const CChart& chart = document.GetChart(0);
        std::vector<CDiagramObject*> steps = ObjectsOf(chart, ObjectType::Shape);
        ASSERT_EQ(steps.size(), 5u);
        std::ranges::sort(steps, {}, [](const CDiagramObject* step) { return step->GetBounds().left; });
        std::vector<std::string> texts;
        for (std::size_t index = 0; index < steps.size(); ++index) {
            texts.push_back(steps[index]->GetText());
            if (index > 0) {
                EXPECT_LT(steps[index - 1]->GetBounds().right, steps[index]->GetBounds().left)
                    << steps[index - 1]->GetText() << " and " << steps[index]->GetText() << " overlap";
            }
        }
        EXPECT_EQ(texts,
                  (std::vector<std::string>{"Receive order", "Check stock", "Pick and pack", "Ship", "Send invoice"}));
        EXPECT_EQ(ObjectsOf(chart, ObjectType::Line).size(), 4u);
    }

    std::string report;
    ASSERT_EQ(test::RunCscript(SampleScript("report.js"), Quoted(map), report), 0u) << report;
    EXPECT_EQ(report,
              "Order process.gro: 1 page(s), 1 across and 1 down\r\n"
              "  1. Receive order, Cost 12, Hours 0.5\r\n"
              "  2. Check stock, Cost 8, Hours 0.25\r\n"
              "  3. Pick and pack, Cost 20, Hours 1.5\r\n"
              "  4. Ship, Cost 35, Hours 24\r\n"
              "  5. Send invoice, Cost 5, Hours 0.25\r\n"
              "5 shape(s)\r\n"
              "Total Cost: 80\r\n"
              "Total Hours: 26.5\r\n");
}

TEST_F(SampleScripts, TheReportTellsOfAFileThatIsNotThereAndHowItIsRun) {
    std::string report;
    EXPECT_EQ(test::RunCscript(SampleScript("report.js"), Quoted(test::TempPath("none.gro")), report), 2u);
    EXPECT_EQ(report, "There is no file " + test::TempPath("none.gro") + ".\r\n");
    EXPECT_EQ(test::RunCscript(SampleScript("report.js"), {}, report), 2u);
    EXPECT_EQ(report, "Usage: cscript report.js FILE\r\n");
}

}  // namespace
}  // namespace ledgrove
