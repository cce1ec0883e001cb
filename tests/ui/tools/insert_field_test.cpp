// Insert Field while a text is typed: the field chosen in the dialog stands at the caret, and the edit keeps it.
#include "tool_fixture.h"

#include "core/data/textfields/text_field.h"
#include "core/editing/commands/command_ids.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "resources/properties_ids.h"
#include "support/dialog_driver.h"
#include "ui/dialogs/edit_dialogs.h"
#include "ui/view/in_place_editor.h"

namespace ledgrove {
namespace {

using test::DialogAtHand;

class InsertFieldCommand : public ToolTest {
protected:
    bool IsEnabled() {
        CCmdUI ui{cmd::kInsertField};
        view->OnCmdMsg(CommandMessage::Update(ui));
        return ui.IsEnabled();
    }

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

}  // namespace
}  // namespace ledgrove
