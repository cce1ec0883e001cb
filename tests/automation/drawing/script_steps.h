// A fixture of tests that compare the editor's changes with the same changes made by scripts in either engine, each
// statement a step of a document's history.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "core/document/grov_doc.h"
#include "core/model/undo/undo_manager.h"
#include "support/automation/engine_test.h"

namespace ledgrove::test {

/// `Base` is the fixture that the scripts act on; `StepDocument` is the document whose history they add to.
template <class Base>
class ScriptSteps : public EngineTest<Base> {
protected:
    virtual const CGrovDoc& StepDocument() const = 0;

    std::uint64_t LastStep() const { return StepDocument().GetUndoManager().GetLastDoneStep(); }
    /// Runs statements, which must add to the document's history; `steps` counts them.
    void RunStep(const std::string& vbscript, const std::string& jscript) {
        const std::uint64_t before = LastStep();
        ASSERT_TRUE(this->host.Run(this->IsVBScript() ? vbscript + "\n" : jscript + ";\n"))
            << this->host.DescribeError();
        EXPECT_NE(LastStep(), before) << vbscript;
        ++steps;
    }

    int steps = 0;
};

}  // namespace ledgrove::test
