// What the searches of all kinds of text share, and the order in which an object hands them out.
#include "core/text/search/text_search.h"

#include "core/data/fields/field_templates.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "core/text/search/field_value_search.h"
#include "core/text/search/rich_text_search.h"

namespace ledgrove {
namespace {

// An index below kMasterLayer leaves the chart as it is, and so does the layer that is already
// current.
void MakeLayerCurrent(CChart& chart, int layer) {
    if (layer == chart.GetCurrentLayerIndex() || layer < kMasterLayer) {
        return;
    }
    // The open edit has to end while the layer it belongs to is still current.
    EndTextEdit();
    const bool isMaster = layer == kMasterLayer;
    chart.SetMasterLayerCurrent(isMaster);
    chart.SetEditAllLayers(isMaster);
    // For the master layer only the two flags change; the index of the ordinary layer stays as it
    // was.
    if (!isMaster) {
        chart.SetCurrentLayerIndex(layer);
    }
    chart.RefreshAfterLayerChange();
}

void SelectAlone(CChart& chart, CDiagramObject& object) {
    CChartSelection& selection = chart.GetSelection();
    // An object that is already selected alone keeps its open edit, and the views are not updated.
    if (selection.GetCount() == 1 && selection.GetFirstObject() == &object) {
        return;
    }
    EndTextEdit();
    // The views take the handles of the selection away before it changes and show those of the match after.
    chart.UpdateAllViews(ViewHint::BeforeChange);
    selection.SelectOnly(object);
    if (object.GetGroup()) {
        selection.SetFocusMember(&object);
    }
    chart.UpdateAllViews(ViewHint::AfterChange);
    chart.RepaintInvalidRects();
}

}  // namespace

void CTextSearch::SetRange(TextRange range) {
    // In a text of 10 characters, {4, 2} has its end before its start and becomes {4, 10}.
    m_range = TextRange{range.first, range.end < range.first ? GetLength() : range.end}.ClampedTo(GetLength());
}

std::string CTextSearch::NextWord(int maxLength, WordOptions options) {
    ScannedWord word = ScanWord(GetChars(), m_range.end, maxLength, options);
    m_range = word.range;
    return std::move(word.text);
}

bool CTextSearch::Find(std::string_view pattern, FindOptions options) {
    const std::optional<TextRange> match = FindPattern(GetChars(), m_range.end, pattern, options);
    // A failed search keeps the old range, so another pattern can be tried from the same place.
    m_range = match.value_or(m_range);
    return match.has_value();
}

bool CTextSearch::Replace(std::string_view replacement, ReplacementCase replacementCase) {
    const TextRange match = m_range.ClampedTo(GetLength());
    // An empty range has no first character whose case could be followed, and at the end of the
    // text reading one would go out of bounds.
    const bool followsMatch = replacementCase == ReplacementCase::FollowMatch && !match.IsEmpty();
    // Both branches become a string_view. The string from FollowCase lives only until this
    // statement ends, so ReplaceChars must not keep the view.
    const std::optional<int> end =
        ReplaceChars(match, followsMatch ? FollowCase(replacement, GetChars()[match.first].code) : replacement);
    if (end) {
        // The empty range behind the new characters keeps the next search out of them: if "a" at
        // {3, 4} becomes "aa", it goes on from 5.
        m_range = {*end, *end};
    }
    return end.has_value();
}

bool CTextSearch::ShowMatch() {
    CChart* chart = m_object->GetChart();
    if (!chart) {
        return false;
    }
    // The editor comes last, because the two steps before it can end a text edit and OpenEditor
    // expects the object to be selected.
    MakeLayerCurrent(*chart, m_object->GetLayerIndex());
    SelectAlone(*chart, *m_object);
    OpenEditor(*chart, m_range);
    return true;
}

// The cursor moves on before the scope is checked, so a part that is out of scope or absent falls
// through to the next within the same call. With notes and fields in scope, a new cursor passes
// the text, hands out the note and is left at field 0.
Ref<CTextSearch> CreateTextSearch(CDiagramObject& object, SearchScopes scope, SearchCursor& cursor) {
    if (!object.HasSearchableContent(scope)) {
        cursor = {};
        return nullptr;
    }
    if (cursor.part == SearchScope::Text) {
        cursor.part = SearchScope::Notes;
        if (scope.Has(SearchScope::Text) && object.HasTextArea(0)) {
            return MakeRef<CRichTextSearch>(object, SearchScope::Text);
        }
    }
    if (cursor.part == SearchScope::Notes) {
        cursor.part = SearchScope::Fields;
        if (scope.Has(SearchScope::Notes) && object.GetNote()) {
            return MakeRef<CRichTextSearch>(object, SearchScope::Notes);
        }
    }
    return scope.Has(SearchScope::Fields) ? CreateFieldValueSearch(object, cursor) : nullptr;
}

Ref<CTextSearch> CreateFieldValueSearch(CDiagramObject& object, SearchCursor& cursor) {
    const CChart* chart = object.GetChart();
    // At the end the index stays equal to the number of templates, so further calls go on
    // returning null.
    if (!chart || cursor.field >= std::ssize(chart->GetFieldTemplates().templates)) {
        return nullptr;
    }
    const FieldTemplate& field = chart->GetFieldTemplates().templates[static_cast<std::size_t>(cursor.field++)];
    return MakeRef<CFieldValueSearch>(object, field.id);
}

}  // namespace ledgrove
