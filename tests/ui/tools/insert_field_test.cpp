// Insert Field while a text is typed: the field chosen in the dialog stands at the caret, and the edit keeps it; the
// expression field's panel tries the expression typed and gives it to the field.
#include "tool_fixture.h"

#include <gmock/gmock.h>

#include "core/data/textfields/expression_field.h"
#include "core/data/textfields/text_field.h"
#include "core/editing/commands/command_ids.h"
#include "core/ports/macro_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/properties_ids.h"
#include "support/dialog_driver.h"
#include "support/windows.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;

// Runs the Insert Field command on a shape whose text "Page " is being edited in place. The answer
// to the dialog is registered with a driver before the command is executed, and the field is then
// read back from the active text editor. ExpressionPanel reuses this setup and adds a macro port
// that records each request, so dialog, panel and evaluation are checked together. The last test
// needs neither command nor dialog: it creates the panel on a bare host window.
class InsertFieldCommand : public ToolTest {
protected:
    // Sends the update through the same OnCmdMsg that executes the command, so the answer comes
    // from the view's own command routing.
    bool IsEnabled() {
        CCmdUI ui{cmd::kInsertField};
        view->OnCmdMsg(CommandMessage::Update(ui));
        return ui.IsEnabled();
    }

    // Must be declared before the port that is built from it: members are destroyed in reverse
    // order, so the port goes first.
    EditorEditDialogs dialogs;
    ScopedPort<EditDialogPort> installed{dialogs};
    ScopedInPlaceTextEditor editor;
    CShape& shape =
        AddShape(chart, Rect::FromSize({kUnitsPerInch, kUnitsPerInch}, {2 * kUnitsPerInch, kUnitsPerInch}), "Page ");
};

TEST_F(InsertFieldCommand, TheChosenFieldStandsAtTheCaretOfTheTextBeingTyped) {
    chart.GetSelection().SelectOnly(shape);
    EXPECT_FALSE(IsEnabled()) << "only while a text is typed";
    ASSERT_TRUE(BeginTextEdit(chart, {}));
    const HWND window = editor.Get().GetEditor()->GetSafeHwnd();
    // Puts the caret behind the five characters of "Page ", which is why the field's range is
    // expected to start at 5.
    test::SendKey(window, VK_END);
    ASSERT_TRUE(IsEnabled());
    test::DialogDriver driver;
    driver.Expect(IDD_INSERT_FIELD, [](DialogAtHand& dialog) {
        dialog.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Page Number");
        dialog.Press(IDOK);
    });
    view->OnCmdMsg(CommandMessage::Execute(cmd::kInsertField));
    EXPECT_TRUE(driver.AllAnswered());
    const CRichText& text = *GetActiveTextEditor();
    ASSERT_EQ(text.GetFields().GetCount(), 1);
    EXPECT_EQ(AsTextField(*text.GetFields()[0].field).GetKind(), TextFieldKind::PageNumber);
    EXPECT_EQ(text.GetFields()[0].range.first, 5) << "at the caret, after the text";
}

/// Knows the value of one expression; any other fails as a script with an error does.
class OneExpressionMacros final : public MacroPort {
public:
    std::optional<Variant> EvaluateFieldExpression(CGrovDoc& document, std::string_view expression,
                                                   CDiagramObject*) override {
        // Recorded before the expression is judged, so a failing one such as "Shout(" is logged
        // too.
        asked.emplace_back(expression);
        documents.push_back(&document);
        if (expression != "6 * 7")
            return std::nullopt;
        return Variant::FromInt(42);
    }
    std::vector<std::string> asked;
    std::vector<CGrovDoc*> documents;
};

class ExpressionPanel : public InsertFieldCommand {
protected:
    /// Runs Insert Field on the text being typed and chooses the expression field, whose panel `answer` is given.
    void InsertExpression(const std::function<void(DialogAtHand& dialog, DialogAtHand& panel)>& answer) {
        chart.GetSelection().SelectOnly(shape);
        ASSERT_TRUE(BeginTextEdit(chart, {}));
        test::DialogDriver driver;
        driver.Expect(IDD_INSERT_FIELD, [&](DialogAtHand& dialog) {
            dialog.SelectTreeItem(IDC_INSERT_FIELD_TREE, "Expression");
            // FindWindowEx looks at direct children only, and "#32770" is the window class of
            // dialogs, so this finds a dialog embedded in the outer one.
            const HWND panel = ::FindWindowExA(dialog.GetHwnd(), nullptr, "#32770", nullptr);
            // A failed ASSERT leaves only this lambda: `answer` is then not run, while the checks
            // after the command still are.
            ASSERT_TRUE(panel) << "the panel of the expression field";
            EXPECT_TRUE(::IsWindowVisible(panel));
            DialogAtHand panelAtHand{panel};
            EXPECT_EQ(panelAtHand.GetTemplateId(), IDD_EXPRESSION_FIELD);
            // Nothing here closes the dialog, so `answer` has to press IDOK or IDCANCEL on it.
            answer(dialog, panelAtHand);
        });
        view->OnCmdMsg(CommandMessage::Execute(cmd::kInsertField));
        EXPECT_TRUE(driver.AllAnswered());
    }

    // Dereferences the active editor unchecked, so call it only while the text edit is open;
    // closing the dialog does not end that edit.
    const CRichText& Text() { return *GetActiveTextEditor(); }

    OneExpressionMacros macros;
    ScopedPort<MacroPort> installedMacros{macros};
};

TEST_F(ExpressionPanel, TestShowsTheValueAndOkGivesTheExpressionToTheField) {
    InsertExpression([&](DialogAtHand& dialog, DialogAtHand& panel) {
        EXPECT_EQ(panel.GetItemText(IDC_EXPRESSION_TEXT), "") << "a new field has no expression";
        panel.Press(IDC_EXPRESSION_TEST);
        EXPECT_TRUE(macros.asked.empty()) << "nothing to evaluate";
        panel.SetText(IDC_EXPRESSION_TEXT, "6 * 7");
        panel.Press(IDC_EXPRESSION_TEST);
        EXPECT_EQ(panel.GetItemText(IDC_EXPRESSION_RESULT), "42");
        test::TakeScreenshot(dialog.GetHwnd(), "insert_field_expression");
        // Follows a successful test on purpose: the result box still holds "42", so finding it
        // empty shows that a failure clears the old value.
        panel.SetText(IDC_EXPRESSION_TEXT, "Shout(");
        panel.Press(IDC_EXPRESSION_TEST);
        EXPECT_EQ(panel.GetItemText(IDC_EXPRESSION_RESULT), "") << "a failed evaluation shows no value";
        // The exact list also proves that the press with an empty box added no request.
        EXPECT_EQ(macros.asked, (std::vector<std::string>{"6 * 7", "Shout("}));
        EXPECT_THAT(macros.documents, testing::Each(&document)) << "the panel evaluates for the document";
        // The box holds the failed expression, so the good one is typed again; OK takes it without
        // another press of the test button.
        panel.SetText(IDC_EXPRESSION_TEXT, "6 * 7");
        dialog.Press(IDOK);
    });
    ASSERT_EQ(Text().GetFields().GetCount(), 1);
    const auto* field = dynamic_cast<const CExpressionTextField*>(&AsTextField(*Text().GetFields()[0].field));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetExpression(), "6 * 7");
}

TEST_F(ExpressionPanel, CancelInsertsNothing) {
    InsertExpression([](DialogAtHand& dialog, DialogAtHand& panel) {
        panel.SetText(IDC_EXPRESSION_TEXT, "6 * 7");
        dialog.Press(IDCANCEL);
    });
    EXPECT_EQ(Text().GetFields().GetCount(), 0);
}

TEST_F(ExpressionPanel, TheFieldsOwnExpressionIsShownAndKeptUntilOk) {
    CExpressionTextField field{"Now()"};
    EXPECT_TRUE(field.HasSettingsPanel());
    // A popup without WS_VISIBLE stays hidden and serves only as the panel's parent.
    const HWND host = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    const HWND panel = field.CreateSettingsPanel(host, {}, nullptr);
    ASSERT_TRUE(panel);
    DialogAtHand atHand{panel};
    EXPECT_EQ(atHand.GetItemText(IDC_EXPRESSION_TEXT), "Now()");
    atHand.SetText(IDC_EXPRESSION_TEXT, "Date()");
    EXPECT_EQ(field.GetExpression(), "Now()") << "only OK stores";
    ::SendMessageA(panel, WM_COMMAND, IDOK, 0);
    // SendMessage returns only after the panel has handled IDOK, so the stored expression can be
    // read at once.
    EXPECT_EQ(field.GetExpression(), "Date()");
    EXPECT_TRUE(::IsWindow(panel)) << "the panel does not end itself";
    ::DestroyWindow(host);
    // Destroying a window destroys its children, so the panel goes with its host.
    EXPECT_FALSE(::IsWindow(panel));
}

}  // namespace
}  // namespace ledgrove
