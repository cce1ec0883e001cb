// The Edit menu's commands, as they act on the text that is being edited in place.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

class CRichText;

enum class TextEditCommand { Cut = 1, Copy = 2, Paste = 3, Clear = 4, SelectAll = 5 };

/// The text that the Edit menu acts on: the one edited in place, else the note window's while its editor has the
/// keyboard; null when neither.
CRichText* GetActiveEditText();
bool IsAnyTextEditActive();

/// False for all of them while no text is edited.
bool TextEditCanDo(TextEditCommand command);
/// Pastes from the clipboard.
bool TextEditDo(TextEditCommand command);
/// A format of 0 takes the best one.
bool PasteIntoEditedText(IDataObject& data, CLIPFORMAT format = 0);

}  // namespace ledgrove
