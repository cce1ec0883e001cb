// The one in-place text edit of the process: which text it changes, how it begins, and what ending it does.
#pragma once

#include "core/text/editing/text_blocks.h"
#include "core/text/model/text_range.h"

#include <optional>
#include <string_view>

namespace ledgrove {

class CChart;
class CDiagramObject;
class CRichText;

struct TextEditOptions {
    CharCode firstChar = 0;  ///< Typed as soon as the edit is open; without one the whole text is selected.
    bool byClick = false;    ///< The edit begins with a mouse press in the text.
    bool selectAll = false;
    bool updateViews = true;  ///< Before the editor opens.
    bool skipEvent = false;   ///< Handlers are not asked whether the text may be edited.
    bool undoable = true;
    int area = 0;
    std::optional<int> caret{};  ///< By default at the end of the text.
};

/// Ends any open edit and begins one on the chart's selection. The whole edit is one undo step. False, with a beep
/// unless the text is locked or a handler refused, when nothing opened.
bool BeginTextEdit(CChart& chart, const TextEditOptions& options = {});
/// For a character typed in a view; tab, escape and return begin nothing.
bool BeginTextEditOnKey(CChart& chart, CharCode code);
/// Takes what was typed: fits the object to it, announces the change and closes the undo step.
void EndTextEdit();
/// Closes the editor and opens it again within the same edit, as is needed when the text was turned.
void ReopenTextEdit(int area, int caret);

bool IsTextEditActive();
/// Null while no edit is open.
CRichText* GetActiveTextEditor();
/// The colour that the editor window took from the object as it opened; nothing while no edit is open.
std::optional<COLORREF> GetTextEditBackground();
/// Whether the text is being edited in a grow mode, in which the editor decides its size.
bool IsEditorRichText(const CRichText& text);
void FocusTextEditor();
/// Where the open edit's text area lies now, in page units: the editor follows it when the view scrolls or zooms.
std::optional<Rect> GetTextEditFrame();
/// The text whose editor window last took the keyboard focus: the in-place editor's, or the note window's. Null
/// when that editor closed.
void SetFocusedRichText(CRichText* text);
CRichText* GetFocusedRichText();

/// The selected object whose text an edit would change. A connector without a label is given one.
CDiagramObject* FindTextEditTarget(CChart& chart);

constexpr bool IsPrintableKey(CharCode code) {
    return code >= ' ';
}

/// Puts new characters into a text, each with the format of the one that stood at its position.
void ReplacePlainText(CRichText& text, std::string_view bytes);

}  // namespace ledgrove
