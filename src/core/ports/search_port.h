// The windows in which a search shows a match that is not on the chart itself: that of notes, and that of properties.
#pragma once

#include "core/data/fields/field_id.h"
#include "core/ports/port.h"
#include "core/text/model/text_range.h"

#include <optional>
#include <string>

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

    /// Brings up the note window on the object, and starts editing its note.
    virtual void EditNote(CDiagramObject&) {}
    /// Without taking the window's contents.
    virtual void EndNoteEdit() {}
    virtual void FocusNote() {}

    /// Opens the properties of the selected object, with a range of one field's value selected.
    virtual void EditField(FieldId, TextRange) {}
    virtual void EndFieldEdit() {}
    virtual void FocusFields() {}
    /// Nothing while no field is being edited.
    virtual std::optional<EditorSelection> GetFieldSelection() { return std::nullopt; }
};

}  // namespace ledgrove
