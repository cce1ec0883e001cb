// The search through the text that shows an object's value of one custom data field.
#include "core/text/search/field_value_search.h"

#include "core/app/messages.h"
#include "core/data/fields/field_access.h"
#include "core/data/values/field_names.h"
#include "core/model/chart/chart.h"

namespace ledgrove {

// Searches a character copy of a field's displayed value, taken once at construction, with a
// missing value read as empty text. The editor calls go through SearchPort with the field's
// identifier. A replacement is built in a second copy, checked against the field's type and stored
// in the object before it becomes the searched text.
CFieldValueSearch::CFieldValueSearch(CDiagramObject& object, FieldId field)
    : CTextSearch(object),
      m_field(field),
      m_chars(MakeChars(CFieldAccess::GetValueText(object, field).value_or(""), 0)) {}

std::optional<EditorSelection> CFieldValueSearch::GetSelection() const {
    return Port<SearchPort>::Get().GetFieldSelection(m_field);
}

void CFieldValueSearch::OpenEditor(CChart&, TextRange range) {
    Port<SearchPort>::Get().EditField(m_field, range);
}

void CFieldValueSearch::EndEdit() {
    Port<SearchPort>::Get().EndFieldEdit();
}

void CFieldValueSearch::Activate() {
    Port<SearchPort>::Get().FocusFields();
}

std::optional<int> CFieldValueSearch::ReplaceChars(TextRange range, std::string_view bytes) {
    CDiagramObject& object = GetSearchedObject();
    const CChart* chart = object.GetChart();
    const FieldTemplate* field = chart ? FindFieldTemplate(chart->GetFieldTemplates(), m_field) : nullptr;
    if (!field) {
        return std::nullopt;
    }
    const std::vector<CRTChar> inserted = MakeChars(bytes, 0);
    // Edits a copy, so that a refusal below leaves the searched text and its positions as they
    // were.
    CRTCharTable changed = m_chars;
    changed.Replace(range, inserted);
    const std::string typed = changed.GetText(
        kWholeText, PlainTextOptions{PlainTextOption::KeepTabs} | PlainTextOption::ParagraphsAsLineBreaks);

    // The whole resulting text must parse, not just the inserted part. On failure the match is
    // shown before the message, and nothing is stored.
    if (const FieldParseResult parsed = ParseFieldText(field->type, typed); !parsed) {
        ShowMatch();
        ShowMessage({.text = BuildParseErrorMessage(parsed, typed), .id = ToUnderlying(parsed.error)});
        return std::nullopt;
    }
    if (!CFieldAccess{*chart}.SetValue(object, m_field, typed)) {
        return std::nullopt;
    }
    m_chars = std::move(changed);
    // Counted in characters, not bytes: five characters put in at position 4 give an end of 9.
    const int end = range.first + static_cast<int>(inserted.size());
    Port<SearchPort>::Get().OnFieldReplaced(m_field, bytes, end);
    return end;
}

}  // namespace ledgrove
