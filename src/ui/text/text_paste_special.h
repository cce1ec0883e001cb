// Paste Special while a text is being edited: the text formats that the clipboard offers, and the paste of the one the
// person picks into the edited text.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/base/system/win32.h"

#include <oledlg.h>

namespace ledgrove {

/// The entries of a Paste Special list and the texts they point to, which stay in place while entries are added.
struct TextPasteEntries {
    std::vector<OLEUIPASTEENTRYA> entries;
    std::deque<std::string> names;
};

/// Adds the text formats that the data offers (the two of the program's own, plain text, plain text of the OEM code
/// page), each in global memory with its description; answers how many were added.
int AddTextPasteFormats(TextPasteEntries& list, IDataObject& data);

/// Runs the system's Paste Special dialog with only the text formats and pastes the one picked into the edited text.
/// False when there is nothing to paste or the person cancels.
bool PasteSpecialIntoText(IDataObject& clipboard, HWND owner);

}  // namespace ledgrove
