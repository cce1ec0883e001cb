// The dispatch model's drawing object taken into and out of the selection in the editor while the person types in a
// text: the typing is kept, as a click elsewhere keeps it.
#include <gtest/gtest.h>

#include "automation/dispatch/object.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "support/automation/script_host.h"
#include "support/core/chart_test.h"
#include "ui/palettes/palettes_fixture.h"

namespace ledgrove {
namespace {

using test::ScriptLanguage;

// Runs the started editor with two shapes on its chart, both handed to the script as dispatch
// objects. The script does nothing but set Selected. The C++ side opens the text edit beforehand,
// then checks the edit, the text and the selection.
class ObjectSelection : public Palettes, public testing::WithParamInterface<ScriptLanguage> {
protected:
    void SetUp() override {
        Start();
        chart = view()->GetChart();
        ASSERT_NE(chart, nullptr);
        shape = &AddShape(*chart, {1440, 1440, 2880, 2160}, "Check stock");
        other = &AddShape(*chart, {4320, 1440, 5760, 2160}, "Ship");
        script.AddObject("Box", CAutoObject::GetObjectDispatch(shape).Get());
        script.AddObject("Other", CAutoObject::GetObjectDispatch(other).Get());
    }
    void TearDown() override { EndTextEdit(); }

    bool IsVBScript() const { return GetParam() == ScriptLanguage::VBScript; }

    CChart* chart = nullptr;
    CShape* shape = nullptr;
    CShape* other = nullptr;
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam works in this
    // initializer.
    test::ScriptHost script{GetParam()};
};

TEST_P(ObjectSelection, ASelectionChangeEndsTheTextEditAndKeepsWhatWasTyped) {
    // False takes the edited shape itself out, which leaves neither shape selected. True adds the
    // other shape, which leaves both selected. So one expected value serves for both shapes.
    for (const bool select : {false, true}) {
        chart->GetSelection().SelectOnly(*shape);
        // The edit opens with a typed character, so its text differs from the shape's. Without
        // that difference the last text check would also pass if the typing were dropped.
        ASSERT_TRUE(BeginTextEdit(*chart, {.firstChar = 'T'}));
        ASSERT_TRUE(IsTextEditActive());
        // Copied now, because the editor is gone once the script has run.
        const std::string typed = GetActiveTextEditor()->GetText();
        ASSERT_NE(typed, "Check stock");
        ASSERT_TRUE(script.Run(select ? (IsVBScript() ? "Other.Selected = True\n" : "Other.Selected = true;\n")
                                      : (IsVBScript() ? "Box.Selected = False\n" : "Box.Selected = false;\n")));
        EXPECT_FALSE(IsTextEditActive());
        EXPECT_EQ(shape->GetText(), typed) << "what was typed is the shape's text";
        EXPECT_EQ(shape->IsSelected(), select);
        EXPECT_EQ(other->IsSelected(), select);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ObjectSelection, testing::Values(ScriptLanguage::VBScript, ScriptLanguage::JScript));

}  // namespace
}  // namespace ledgrove
