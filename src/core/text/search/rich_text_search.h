// The search through the main text of an object, or through the note of a shape.
#pragma once

#include "core/text/search/text_search.h"

namespace ledgrove {

/// The selection of a text being edited, or its caret when nothing is selected.
EditorSelection GetEditorSelection(const CRichText& text);

class CRichTextSearch final : public CTextSearch {
public:
    /// `part` is SearchScope::Text or SearchScope::Notes.
    CRichTextSearch(CDiagramObject& object, SearchScope part)
        : CTextSearch(object), m_isNote(part == SearchScope::Notes) {}

    /// The start of the text while it is in no editor.
    std::optional<EditorSelection> GetSelection() const override;
    void EndEdit() override;
    void Activate() override;

private:
    const CRTCharTable& GetChars() const override;
    std::optional<int> ReplaceChars(TextRange range, std::string_view bytes) override;
    void OpenEditor(CChart& chart, TextRange range) override;

    /// Looked up each time, since an undo or an event handler may replace it or take it away.
    CRichText* GetText() const;

    bool m_isNote;
};

}  // namespace ledgrove
