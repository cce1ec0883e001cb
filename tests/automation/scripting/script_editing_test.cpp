// Changing event scripts: merged code and removed procedures, the whole text through the editor, each change one
// undo step; the passwords that guard them; and the text of their error report.
#include <gtest/gtest.h>

#include "automation/scripting/event_script_host.h"
#include "automation/scripting/script_consent.h"
#include "automation/scripting/script_editing.h"
#include "automation/scripting/script_procedures.h"
#include "core/data/simulation/runplan_data.h"
#include "core/model/scripts/event_script.h"
#include "core/model/scripts/script_password.h"
#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

const CLSID kVBScript = GetScriptEngineClass(ScriptLanguage::VBScript);
const CLSID kJScript = GetScriptEngineClass(ScriptLanguage::JScript);

// Consent is granted without a prompt, and the editor and the password prompt are replaced by
// callbacks that read the members below. A test sets those members first, then calls the editing
// function and checks what was recorded.
class ScriptEditingTest : public ChartTest {
protected:
    // The marker keeps an object without a script apart from one whose script is empty.
    static std::string TextOf(const CDiagramObject& object) {
        return object.GetEventScript() ? object.GetEventScript()->GetItem().GetScriptText() : "(none)";
    }
    // Handlers are tied to an object through this name: id 12 gives Object12, and its move handler
    // is Object12_OnMove.
    std::string Name(const CDiagramObject& object) const { return "Object" + std::to_string(object.GetId()); }

    ScopedScriptConsentAsker allowed{[](CGrovDoc&, const ScriptHoldings&) { return true; }};
    // What the editor returns at its next call; it stays in force until a test replaces it, so a
    // second call returns the same text again.
    std::optional<EditedScript> edited;
    std::vector<ScriptEditRequest> requests;
    std::vector<std::string> entries;
    // Both the number of entries handed out and the index of the next one, so a test that refills
    // the entries must also set it back to 0.
    int asked = 0;
    // Declared after the members its callbacks use, so it is destroyed before them. The callbacks
    // read the members at call time, which lets a test change the answers after construction.
    ScopedScriptEditing editing{[this](const ScriptEditRequest& request) {
                                    requests.push_back(request);
                                    return edited;
                                },
                                [this]() -> std::optional<std::string> {
                                    if (asked >= static_cast<int>(entries.size()))
                                        return std::nullopt;
                                    return entries[static_cast<std::size_t>(asked++)];
                                }};
};

TEST_F(ScriptEditingTest, MergedCodeMakesTheScriptReplacesAProcedureOfTheSameEventAndUndoesAsOneStep) {
    CShape& shape = AddShapeAt(0);
    const std::string name = Name(shape);
    const std::string onMove = "Sub " + name + "_OnMove(value, cancel)\r\n  value.Value = False\r\nEnd Sub\r\n";
    EXPECT_TRUE(EditObjectScript(&shape, -1, -1, onMove, true)) << "the merged text is loaded at once";
    EXPECT_EQ(TextOf(shape), onMove);
    ASSERT_TRUE(shape.GetEventScript()->GetItem().GetHandlerIds());
    // One procedure in the text gives exactly one handler id.
    EXPECT_EQ(*shape.GetEventScript()->GetItem().GetHandlerIds(), std::vector<std::int32_t>{4});
    EXPECT_TRUE(document.IsModified());

    // The different case and parameter names show that neither counts when a procedure is matched
    // to its event.
    const std::string onMove2 = "Sub " + name + "_onmove(v, c)\r\n  v.Value = True\r\nEnd Sub\r\n";
    const std::string onClick = "Sub " + name + "_OnClick(cancel)\r\nEnd Sub\r\n";
    EditObjectScript(&shape, -1, -1, onMove2 + onClick, true);
    EXPECT_EQ(TextOf(shape), onMove2 + onClick) << "the same event's procedure is replaced, a new one appended";

    ASSERT_TRUE(Undo());
    EXPECT_EQ(TextOf(shape), onMove);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(shape.GetEventScript(), nullptr) << "a script left blank leaves its object";
    ASSERT_TRUE(Redo());
    EXPECT_EQ(TextOf(shape), onMove);
    // The merge names no language, so a new script is expected to be VBScript, and redo must bring
    // that back along with the text.
    EXPECT_EQ(shape.GetEventScript()->GetItem().GetEngine(), kVBScript);
}

TEST_F(ScriptEditingTest, MergedCodeUndoneAndRedoneGivesTheChartAsItWasBeforeAndAfter) {
    // Text that is no procedure of the object's events, a handler, and a handler written for another object.
    for (const std::string code : {"First", "Sub Object1_OnMove()\r\nEnd Sub\r\n", "1"}) {
        CShape& shape = AddShapeAt(0);
        // Taken after the shape is added, because the undo below takes back the script edit and
        // leaves the shape.
        const Bytes before = GetRecords(chart);
        EditObjectScript(&shape, -1, -1, code, true);
        const Bytes after = GetRecords(chart);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(GetRecords(chart), before) << code;
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), after) << code;
        // Once more over the script that the first made.
        EditObjectScript(&shape, -1, -1, code, true);
        // Undoing this second merge must lead back to the state after the first, not to the chart
        // without a script.
        const Bytes again = GetRecords(chart);
        ASSERT_TRUE(Undo());
        EXPECT_EQ(GetRecords(chart), after) << code;
        ASSERT_TRUE(Redo());
        EXPECT_EQ(GetRecords(chart), again) << code;
    }
}

TEST_F(ScriptEditingTest, RemovingAProcedureAnswersWhetherOneWasRemoved) {
    CShape& shape = AddShapeAt(0);
    const std::string name = Name(shape);
    EXPECT_FALSE(RemoveObjectEventScript(&shape, "OnMove")) << "no script";
    EditObjectScript(&shape, -1, -1,
                     "Sub " + name + "_OnMove(v, c)\r\nEnd Sub\r\nSub " + name + "_OnClick(c)\r\nEnd Sub\r\n", true);
    EXPECT_FALSE(RemoveObjectEventScript(&shape, "OnSize"));
    EXPECT_TRUE(RemoveObjectEventScript(&shape, "OnMove"));
    EXPECT_EQ(TextOf(shape), "Sub " + name + "_OnClick(c)\r\nEnd Sub\r\n");
    // The name matches in any case, and taking out the last procedure takes the script off the
    // shape.
    EXPECT_TRUE(RemoveObjectEventScript(&shape, "onclick"));
    EXPECT_EQ(shape.GetEventScript(), nullptr);
}

TEST_F(ScriptEditingTest, TheEditorChangesTextAndLanguageAndADocumentsUnchangedScriptRecordsNothing) {
    CShape& shape = AddShapeAt(0);
    edited = EditedScript{kJScript, "function " + Name(shape) + "_OnMove(v, c) { v.Value = false; }\n"};
    // With the last argument false the text goes to the editor as its message; with true, as in
    // the tests above, it is the code to merge.
    EXPECT_TRUE(EditObjectScript(&shape, 3, 4, "an error", false));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line, 3);
    EXPECT_EQ(requests[0].message, "an error");
    EXPECT_EQ(requests[0].objectName, Name(shape));
    EXPECT_EQ(shape.GetEventScript()->GetItem().GetEngine(), kJScript);

    edited = EditedScript{kVBScript, "Sub Chart1_OnOpen()\r\nEnd Sub\r\n"};
    EXPECT_TRUE(EditDocumentScript(&document, -1, -1, {}, false));
    const std::uint64_t step = document.GetUndoManager().GetLastDoneStep();
    // The editor still returns the text set above, so there is no change to record and the last
    // undo step must stay the same.
    EXPECT_FALSE(EditDocumentScript(&document, -1, -1, {}, false)) << "the same text and language";
    EXPECT_EQ(document.GetUndoManager().GetLastDoneStep(), step);
    EXPECT_EQ(GetDocumentEventScript(&document, "OnOpen", nullptr, true), "Sub Chart1_OnOpen()\r\nEnd Sub\r\n");
    EXPECT_EQ(GetDocumentEventScript(&document, "OnClose", nullptr, true), "");

    CShape loose;
    EXPECT_FALSE(EditObjectScript(&loose, -1, -1, {}, false)) << "an object on no chart";
}

TEST_F(ScriptEditingTest, APasswordIsAskedUpToThreeTimesTrimmedAndAProgramsPasswordIsTakenAsItStands) {
    CShape& shape = AddShapeAt(0);
    // The password sits on the document's script while the shape has no script of its own, so the
    // checks on the shape below depend on the document.
    const CEventScriptRef script = NewDocumentEventScript(document);
    script->SetPassword(ScriptPassword::FromText("secret"));
    document.GetSimulationData().SetEventScripts(script);

    EXPECT_TRUE(CheckObjectScriptPassword(shape, "secret")) << "the document's password guards the object";
    EXPECT_EQ(asked, 0);
    entries = {"wrong", "  secret  "};
    // The program's " secret" fails because of its blank, which leads to the prompt. There "wrong"
    // fails and "  secret  " passes once trimmed, making two entries used.
    EXPECT_TRUE(CheckObjectScriptPassword(shape, " secret")) << "a program's blanks count";
    EXPECT_EQ(asked, 2);
    asked = 0;
    // The right password stands fourth, so a false result with three entries used proves that the
    // prompting stops before it.
    entries = {"a", "b", "c", "secret"};
    EXPECT_FALSE(CheckDocumentScriptPassword(document));
    EXPECT_EQ(asked, 3);

    CGrovDoc open;
    StartDocument(open);
    asked = 0;
    EXPECT_TRUE(CheckDocumentScriptPassword(open));
    EXPECT_EQ(asked, 0) << "nothing protected, nothing asked";
}

TEST_F(ScriptEditingTest, TheErrorReportGivesTheLineTheDescriptionAndTheFailingLineUnlessTheScriptIsProtected) {
    CShape& shape = AddShapeAt(0);
    const std::string name = Name(shape);
    EXPECT_FALSE(
        EditObjectScript(&shape, -1, -1, "Sub " + name + "_OnMove(v, c)\r\n  x = 1\r\n  If Then\r\nEnd Sub\r\n", true));
    const std::optional<std::string> message = DescribeScriptErrorFor(&shape, &chart);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->starts_with("Script error in line 3:\r\n")) << *message;
    EXPECT_TRUE(message->ends_with("\r\n  If Then")) << *message;
    EXPECT_FALSE(DescribeScriptErrorFor(nullptr, &chart)) << "the document's script holds no error";

    // Protecting the script after the error keeps the report but must drop the quoted source line
    // from it.
    shape.GetEventScript()->SetPassword(ScriptPassword::FromText("secret"));
    const std::optional<std::string> guarded = DescribeScriptErrorFor(&shape, &chart);
    ASSERT_TRUE(guarded);
    EXPECT_EQ(guarded->find("If Then"), std::string::npos);
}

TEST(ScriptProceduresTest, ProceduresAreFoundByTheirItemAndEventInEitherLanguage) {
    // The End If must not be taken for the end of the Sub, and the lower-case function keyword
    // must still be recognised.
    const std::string vb =
        "Dim x\r\nPrivate Sub Object12_OnMove(v, c)\r\n  If x Then\r\n  End If\r\nEnd Sub\r\n"
        "function Object12_OnSize()\r\nEnd Function\r\nSub Object1_OnMove()\r\nEnd Sub\r\n";
    const std::vector<ScriptProcedure> found = FindScriptProcedures(vb, ScriptLanguage::VBScript);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].name, "Object12_OnMove");
    // The range runs from the Private keyword through the line break after End Sub, with the end
    // exclusive, so cutting it out leaves no blank line.
    EXPECT_EQ(vb.substr(found[0].begin, found[0].end - found[0].begin),
              "Private Sub Object12_OnMove(v, c)\r\n  If x Then\r\n  End If\r\nEnd Sub\r\n");
    // Object1 is a prefix of Object12, so a plain prefix test would wrongly find Object12_OnSize
    // here.
    EXPECT_FALSE(FindEventProcedure(vb, ScriptLanguage::VBScript, "Object1", "OnSize")) << "not Object12's";

    // Braces in strings and comments must both be skipped. The real ones go 1, 2, 1, 0 and end at
    // the function's last line. Counting the one in the comment as well would end it a line early,
    // and counting the one in the string would never bring it back to 0.
    const std::string js =
        "var s = '}';\nfunction Object12::OnMove(v, c) {\n  if (v) { s = \"{\"; } // }\n}\n"
        "function helper() { return 1; }\n";
    const std::vector<ScriptProcedure> scripts = FindScriptProcedures(js, ScriptLanguage::JScript);
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0].name, "Object12::OnMove");
    EXPECT_EQ(js.substr(scripts[0].begin, scripts[0].end - scripts[0].begin),
              "function Object12::OnMove(v, c) {\n  if (v) { s = \"{\"; } // }\n}\n");
    // The item is compared without regard to case, and the event comes back as the procedure
    // spells it.
    EXPECT_EQ(HandledEventName("Object12::OnMove", "object12"), "OnMove");
    // After Object12 comes a 3 and not a separator, so the name belongs to another object.
    EXPECT_EQ(HandledEventName("Object123_OnMove", "Object12"), std::nullopt);
    EXPECT_EQ(RemoveEventProcedure(js, ScriptLanguage::JScript, "Object12", "OnMove"),
              "var s = '}';\nfunction helper() { return 1; }\n");
}

}  // namespace
}  // namespace ledgrove
