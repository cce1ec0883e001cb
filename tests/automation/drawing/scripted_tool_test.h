// A diagram view with its tools beside a script host in either language, for the tests that compare a change made
// with the editor's own tools with the same change made by a script.
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "automation/drawing/page_pixels.h"
#include "automation/drawing/script_steps.h"
#include "support/core/chart_state.h"
#include "ui/tools/tool_fixture.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove::test {

class ScriptedToolTest : public ScriptSteps<ToolTest> {
protected:
    const CGrovDoc& StepDocument() const override { return document; }

    /// Leaves the selector current and undoes the editor's steps, which must be that many, back to the state before
    /// them.
    void UndoBackTo(const Bytes& before, int count) {
        Command(tool_commands::kSelectorTool);
        for (int step = 0; step < count; ++step)
            ASSERT_TRUE(Undo()) << step;
        ASSERT_TRUE(IsSameState(GetState(chart), before));
    }
    void ExpectAsTheEditorLeftIt(const Bytes& state, const std::vector<std::uint32_t>& drawn) {
        EXPECT_TRUE(IsSameState(GetState(chart), state));
        EXPECT_TRUE(DrawPage(chart) == drawn) << "the page draws as the editor's commands left it";
    }
};

}  // namespace ledgrove::test
