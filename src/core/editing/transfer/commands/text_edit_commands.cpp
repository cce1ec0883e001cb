// Cut, copy, paste, clear and select all within the edited text.
#include "core/editing/transfer/commands/text_edit_commands.h"

#include "core/ports/text_editor_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/com/data_source.h"

namespace ledgrove {

// Applies the Edit menu's commands to the text that is being edited, which is looked up anew at
// each step. TextEditDo first asks TextEditCanDo, then runs the command and has the editor window
// refreshed if it succeeded. Pasting goes through PasteIntoEditedText, which can also be called
// directly with a data object and so does its own refresh.
CRichText* GetActiveEditText() {
    return IsTextEditActive() ? GetActiveTextEditor() : GetFocusedRichText();
}

bool IsAnyTextEditActive() {
    return GetActiveEditText() != nullptr;
}

bool TextEditCanDo(TextEditCommand command) {
    const CRichText* const text = GetActiveEditText();
    // Cut, copy and clear need a selection. Paste is allowed without a look at the clipboard, so
    // it can still fail later.
    return text && (command == TextEditCommand::Paste || command == TextEditCommand::SelectAll || text->HasSelection());
}

namespace {

bool DoTextEditCommand(CRichText& text, TextEditCommand command) {
    switch (command) {
    case TextEditCommand::Cut:
        return text.Cut();
    case TextEditCommand::Copy:
        return text.PutOnClipboard();
    case TextEditCommand::Paste: {
        const ComPtr<IDataObject> clipboard = GetClipboardDataObject();
        return clipboard && PasteIntoEditedText(*clipboard);
    }
    case TextEditCommand::Clear:
        text.DeleteSelection();
        return true;
    case TextEditCommand::SelectAll:
        text.SelectAll();
        return true;
    }
    return false;
}

}  // namespace

bool TextEditDo(TextEditCommand command) {
    // The order matters: TextEditCanDo is false without a text, which makes the dereference after
    // it valid.
    if (!TextEditCanDo(command) || !DoTextEditCommand(*GetActiveEditText(), command))
        return false;
    // The editor window shows what the command did.
    Port<TextEditorPort>::Get().RefreshEditor();
    return true;
}

bool PasteIntoEditedText(IDataObject& data, CLIPFORMAT format) {
    CRichText* const text = GetActiveEditText();
    if (!text || !text->Paste(data, format, kDrawingBounds.Width()))
        return false;
    Port<TextEditorPort>::Get().RefreshEditor();
    return true;
}

}  // namespace ledgrove
