// A diagram view with its tools beside a script host in either language, for the tests that compare a change made
// with the editor's own tools with the same change made by a script.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "automation/drawing/page_pixels.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/script_host.h"
#include "support/core/chart_state.h"
#include "ui/tools/tool_fixture.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove::test {

class ScriptedToolTest : public ToolTest, public testing::WithParamInterface<ScriptLanguage> {
protected:
    ScriptedToolTest() { SetUndoLevels(kUnlimitedUndoLevels); }
    ~ScriptedToolTest() override { SetUndoLevels(kDefaultUndoLevels); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }
    std::uint64_t LastStep() const { return document.GetUndoManager().GetLastDoneStep(); }
    /// Runs statements, which must add to the chart's history.
    void RunStep(const std::string& vbscript, const std::string& jscript) {
        const std::uint64_t before = LastStep();
        ASSERT_TRUE(host.Run(IsVBScript() ? vbscript + "\n" : jscript + ";\n")) << host.DescribeError();
        EXPECT_NE(LastStep(), before) << vbscript;
    }
    /// Leaves the selector current and undoes the editor's steps, which must be that many, back to the state before
    /// them.
    void UndoBackTo(const Bytes& before, int steps) {
        Command(tool_commands::kSelectorTool);
        for (int step = 0; step < steps; ++step)
            ASSERT_TRUE(Undo()) << step;
        ASSERT_TRUE(IsSameState(GetState(chart), before));
    }
    void ExpectAsTheEditorLeftIt(const Bytes& state, const std::vector<std::uint32_t>& drawn) {
        EXPECT_TRUE(IsSameState(GetState(chart), state));
        EXPECT_TRUE(DrawPage(chart) == drawn) << "the page draws as the editor's commands left it";
    }

    ScriptHost host{GetParam()};
};

}  // namespace ledgrove::test
