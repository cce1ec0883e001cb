// Paste Special into the text being edited.
#include "ui/text/text_paste_special.h"

#include "core/editing/transfer/commands/text_edit_commands.h"
#include "core/text/clipboard/text_formats.h"
#include "platform/base/text/resource_strings.h"
#include "resources/text_ids.h"

namespace ledgrove {

// The dialog lists the formats in the order of this array, the program's own before plain text.
int AddTextPasteFormats(TextPasteEntries& list, IDataObject& data) {
    const std::pair<CLIPFORMAT, UINT> formats[] = {
        {GetNativeTextFormat(), IDS_PASTE_NATIVE_TEXT},
        {GetNativeCharsFormat(), IDS_PASTE_NATIVE_CHARS},
        {CF_TEXT, IDS_PASTE_PLAIN_TEXT},
        {CF_OEMTEXT, IDS_PASTE_OEM_TEXT},
    };
    int added = 0;
    for (const auto& [format, name] : formats) {
        FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        // Zero is no valid clipboard format, so it is passed over before the data is asked.
        if (format == 0 || data.QueryGetData(&wanted) != S_OK)
            continue;
        // The entries keep bare pointers into these strings. A deque leaves its elements where
        // they are when it grows at the end, whereas a vector could move them and leave the
        // pointers dangling.
        const std::string& text = list.names.emplace_back(LoadResString(name));
        list.entries.push_back({wanted, text.c_str(), text.c_str(), OLEUIPASTE_PASTEONLY, 0});
        ++added;
    }
    return added;
}

bool PasteSpecialIntoText(IDataObject& clipboard, HWND owner) {
    TextPasteEntries list;
    // The list has to live until the picked format is read, as the dialog works on its entries and
    // names.
    if (AddTextPasteFormats(list, clipboard) == 0)
        return false;
    OLEUIPASTESPECIALA dialog{.cbStruct = sizeof dialog,
                              .dwFlags = PSF_SELECTPASTE,
                              .hWndOwner = owner,
                              .lpSrcDataObj = &clipboard,
                              .arrPasteEntries = list.entries.data(),
                              .cPasteEntries = static_cast<int>(list.entries.size())};
    // Cancelling, an error and an index outside the entries all end without a paste, so the lookup
    // below stays in range.
    if (::OleUIPasteSpecialA(&dialog) != OLEUI_OK || dialog.nSelectedIndex < 0 ||
        dialog.nSelectedIndex >= static_cast<int>(list.entries.size()))
        return false;
    const CLIPFORMAT format = list.entries[static_cast<std::size_t>(dialog.nSelectedIndex)].fmtetc.cfFormat;
    return PasteIntoEditedText(clipboard, format);
}

}  // namespace ledgrove
