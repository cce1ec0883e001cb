// Where a search shows a match that is not on the chart itself: in the note window, and in the editor of a field's
// value on the Shape Properties sheet.
#pragma once

#include <windows.h>

#include "core/ports/search_port.h"

namespace ledgrove {

class EditorSearchPort final : public SearchPort {
public:
    void EditNote(CDiagramObject& object, TextRange range) override;
    void EndNoteEdit() override;
    void FocusNote() override;
    std::optional<EditorSelection> GetNoteSelection(CDiagramObject& object) override;
    void OnNoteReplaced(CDiagramObject& object, int caret) override;

    void EditField(FieldId field, TextRange range) override;
    void EndFieldEdit() override;
    void FocusFields() override;
    std::optional<EditorSelection> GetFieldSelection(FieldId field) override;
    void OnFieldReplaced(FieldId field, std::string_view replacement, int caret) override;

private:
    /// The editor of the field's value on the open sheet, while it edits that field.
    static HWND GetFieldEditor(FieldId field);

    /// The field that the search showed last.
    FieldId m_field{};
};

}  // namespace ledgrove
