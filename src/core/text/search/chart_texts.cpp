// The texts of a chart as a ring, through which a search goes once around.
#include "core/text/search/chart_texts.h"

#include "core/model/chart/chart.h"

namespace ledgrove {

// Walks the texts of a chart's objects one at a time, from the starting text around to it again.
// The constructor settles the start and keeps it as an index and a cursor. A caller then repeats
// Find until it fails and calls NextText, until that returns false. Once the round has wrapped to
// its starting text, the stop position limits which matches Find accepts.
ChartTexts::ChartTexts(CChart& chart, SearchScopes scope) : m_scope(scope) {
    const auto isInScope = [scope](const CDiagramObject& object) { return object.HasSearchableContent(scope); };
    m_objects = chart.CollectObjects(CollectScope::All, isInScope, CollectOrder::Reading).objects;
    const CObjectSet selected = chart.CollectObjects(CollectScope::Selection, isInScope).objects;
    if (selected.GetCount() == 1 && m_objects.Contains(*selected.GetAt(0))) {
        while (m_objects.GetAt(m_index) != selected.GetAt(0)) {
            ++m_index;
        }
        StartInEditor();
    }
    if (!m_text) {
        m_cursor = {};
        TakeNextOfObject();
    }
    m_startIndex = m_index;
    m_startCursor = m_cursor;
}

void ChartTexts::StartInEditor() {
    // A text that answers no selection is passed over. When none answers, m_text ends up null and
    // the constructor starts at the object's first text.
    for (TakeNextOfObject(); m_text; TakeNextOfObject()) {
        if (const std::optional<EditorSelection> selection = m_text->GetSelection()) {
            m_startSelection = selection->range;
            m_stopPosition = m_startSelection.end;
            m_text->SetRange({m_stopPosition, m_stopPosition});
            return;
        }
    }
}

void ChartTexts::TakeNextOfObject() {
    CDiagramObject* object = m_objects.GetAt(m_index);
    m_text = object && object->GetChart() ? CreateTextSearch(*object, m_scope, m_cursor) : nullptr;
}

bool ChartTexts::Find(std::string_view pattern, FindOptions options) {
    if (!m_text || !m_text->Find(pattern, options)) {
        return false;
    }
    // With the stop at 12, a returning round accepts a match from 9 to 14 but not one that begins
    // at 12.
    return !(m_wrapped && IsInStartText()) || m_text->GetRange().first < m_stopPosition;
}

bool ChartTexts::Replace(std::string_view replacement, ReplacementCase replacementCase) {
    const TextRange match = m_text->GetRange();
    const int formerLength = m_text->GetLength();
    if (!m_text->Replace(replacement, replacementCase)) {
        return false;
    }
    // After wrapping, the stop moves with the text: from 20 to 22 when three characters become
    // five.
    if (IsInStartText() && match.first < m_stopPosition) {
        // What replaces the starting selection is not to be searched when the round comes back to it.
        m_stopPosition = m_wrapped ? m_stopPosition + m_text->GetLength() - formerLength : match.first;
    }
    return true;
}

bool ChartTexts::NextText() {
    const bool isLastObject = m_wrapped && m_index == m_startIndex;
    if (m_objects.IsEmpty() || (isLastObject && (IsInStartText() || !m_text))) {
        return false;
    }
    // An object's last text is followed by a null one, for which this still returns true. The next
    // call then moves to the following object with a fresh cursor.
    if (!m_text) {
        m_index = (m_index + 1) % m_objects.GetCount();
        m_wrapped = m_wrapped || m_index == 0;
        m_cursor = {};
    }
    TakeNextOfObject();
    return true;
}

}  // namespace ledgrove
