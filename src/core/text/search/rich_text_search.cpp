// The search through the main text of an object, or through the note of a shape.
#include "core/text/search/rich_text_search.h"

#include "core/model/chart/chart.h"
#include "core/ports/text_editor_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {

// Gives the search access to either an object's first text area or its note, chosen by m_isNote.
// Each operation fetches the text anew and copes with its absence. Main text is edited in place
// through the text editor, while a note is shown through SearchPort, which must be told of
// changes. A replacement runs inside a text change transaction and answers the position after the
// inserted characters.
EditorSelection GetEditorSelection(const CRichText& text) {
    const int caret = text.GetInsertionPosition();
    const TextRange range = text.HasSelection() ? text.GetSelection() : TextRange{caret, caret};
    return EditorSelection{range, text.GetChars().GetText(range, PlainTextOption::KeepTabs)};
}

CRichText* CRichTextSearch::GetText() const {
    return m_isNote ? GetSearchedObject().GetNote() : GetSearchedObject().GetTextArea(0);
}

const CRTCharTable& CRichTextSearch::GetChars() const {
    // The result is a reference, so the empty table for an absent text has to outlive the call.
    static const CRTCharTable kNoChars;
    const CRichText* text = GetText();
    return text ? text->GetChars() : kNoChars;
}

std::optional<EditorSelection> CRichTextSearch::GetSelection() const {
    const CRichText* text = GetText();
    if (!text) {
        return std::nullopt;
    }
    if (m_isNote) {
        if (std::optional<EditorSelection> shown = Port<SearchPort>::Get().GetNoteSelection(GetSearchedObject())) {
            return shown;
        }
    }
    // An unedited text still answers a selection, an empty one. With nullopt, ChartTexts would
    // pass over it when choosing where to start.
    return text->IsBeingEdited() ? GetEditorSelection(*text) : EditorSelection{};
}

void CRichTextSearch::OpenEditor(CChart& chart, TextRange range) {
    if (m_isNote) {
        // The note window edits a copy of the note: the match is shown there.
        Port<SearchPort>::Get().EditNote(GetSearchedObject(), range);
        return;
    }
    // An editor already open on this text is kept, and only its selection moves. In a chart that
    // is not the active one no editor is begun, but the selection is still set.
    if (GetActiveTextEditor() != GetText() && GetActiveChart() == &chart) {
        BeginTextEdit(chart, {.skipEvent = true});
    }
    if (CRichText* text = GetText()) {
        text->MoveCaret(range.end);
        text->SetSelection(range.first, range.end);
        // The editor window painted the text as it opened: it shows the match, with the caret at its end, once told.
        Port<TextEditorPort>::Get().RefreshEditor();
    }
}

void CRichTextSearch::EndEdit() {
    if (m_isNote) {
        Port<SearchPort>::Get().EndNoteEdit();
    } else {
        EndTextEdit();
    }
}

void CRichTextSearch::Activate() {
    const CChart* chart = GetSearchedObject().GetChart();
    if (m_isNote && chart && !chart->IsProtected()) {
        Port<SearchPort>::Get().FocusNote();
    }
}

std::optional<int> CRichTextSearch::ReplaceChars(TextRange range, std::string_view bytes) {
    CRichText* text = GetText();
    if (!text) {
        return std::nullopt;
    }
    CDiagramObject& object = GetSearchedObject();
    // The transaction opens before the text is touched and is ended below on both paths, also when
    // ReplaceRange inserts nothing.
    CTextChangeTransaction change{*text, TextUndo::Record, TextChange::Insert};
    object.Redraw();
    const std::optional<TextRange> inserted =
        text->ReplaceRange(range, MakeChars(bytes, text->GetFormatAt(range.first)), TextUndo::Record);
    if (inserted) {
        text->ClearSelection();
        text->MoveCaret(inserted->end);
        // Only a text block that grows with its text is fitted again, and this comes after the
        // insertion so that the new length counts.
        if (object.AsTextBlock() && object.GetTextSizing() == TextSizing::GrowToFit) {
            FitObjectToText(object, FitMode::Auto, true);
        }
        text->Reformat();
    }
    change.End();
    // The note window works on its own copy, so it has to hear of the replacement, here once the
    // change has ended.
    if (inserted && m_isNote) {
        Port<SearchPort>::Get().OnNoteReplaced(object, inserted->end);
    }
    return inserted ? std::optional{inserted->end} : std::nullopt;
}

}  // namespace ledgrove
