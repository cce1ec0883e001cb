// The windows in which a search shows a match that is not on the chart itself: that of notes, and that of properties.
#pragma once

#include "core/data/fields/field_id.h"
#include "core/ports/port.h"
#include "core/text/model/text_range.h"

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

class CDiagramObject;

/// What is selected in an editor. An empty range is the caret.
struct EditorSelection {
    TextRange range;
    std::string text;
};

class SearchPort {
public:
    virtual ~SearchPort() = default;

    /// Brings up the note window on the object, and starts editing its note with the range selected.
    virtual void EditNote(CDiagramObject&, TextRange) {}
    /// Without taking the window's contents.
    virtual void EndNoteEdit() {}
    virtual void FocusNote() {}
    /// What is selected in the note window while it shows the object's note; nothing otherwise.
    virtual std::optional<EditorSelection> GetNoteSelection(CDiagramObject&) { return std::nullopt; }
    /// A replacement changed the object's note: a note window that shows it shows the new text, with the caret there.
    virtual void OnNoteReplaced(CDiagramObject&, int /*caret*/) {}

    /// Opens the properties of the selected object, with a range of one field's value selected.
    virtual void EditField(FieldId, TextRange) {}
    virtual void EndFieldEdit() {}
    virtual void FocusFields() {}
    /// What is selected in the editor of that field's value; nothing while that field is not being edited.
    virtual std::optional<EditorSelection> GetFieldSelection(FieldId) { return std::nullopt; }
    /// A replacement changed the field's value: its editor, when open, replaces its selection by the same text, as
    /// an edit that the editor's Undo takes back, and shows the caret there.
    virtual void OnFieldReplaced(FieldId, std::string_view /*replacement*/, int /*caret*/) {}
};

}  // namespace ledgrove
