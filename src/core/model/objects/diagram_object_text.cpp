// What every kind of object does with its texts.
#include "core/data/fields/field_templates.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/model/rich_text.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// A missing text reads as an empty string, so callers need not check that the area exists. The
// keepTabs argument decides the KeepTabs option whatever the given options say.
std::string GetPlainText(const CRichText* text, PlainTextOptions options, bool keepTabs) {
    return text ? text->GetText(options.Set(PlainTextOption::KeepTabs, keepTabs)) : std::string{};
}

}  // namespace

// The base has nowhere to keep a text: the one passed in is owned by the parameter and destroyed
// with it. Kinds with text areas override this.
void CDiagramObject::SetTextArea(std::unique_ptr<CRichText> /*text*/, int /*index*/) {}

std::string CDiagramObject::GetText(bool keepTabs) const {
    return GetPlainText(GetTextArea(0), PlainTextOption::ParagraphsAsSpaces, keepTabs);
}

std::string CDiagramObject::GetRawText(bool keepTabs) const {
    return GetPlainText(GetTextArea(0), PlainTextOption::ParagraphsAsLineBreaks, keepTabs);
}

// Without asEdit, or outside a chart, the text is simply replaced: no events, no undo step and no
// fitting of the shape. The view is read again after a handler has run, so its storage must
// outlive whatever handlers may do.
void CDiagramObject::SetText(int area, std::string_view text, bool asEdit) {
    if (!HasTextArea(area))
        return;
    if (!asEdit || !m_chart) {
        GetTextArea(area)->SetText(text);
        return;
    }

    // A handler may do anything to the object, so all is looked up again after the event.
    const CObjectRef keepAlive{this};
    // The handler can refuse the edit, take the object off the chart or remove the area, and each
    // of these ends the call with the text unchanged.
    if (!QueryObjectEvent(*this, ObjectEvent::OnTextEdit) || !m_chart || !HasTextArea(area))
        return;
    // Copied before the change, because OnTextChange reports the old text along with the new.
    const std::string previousText = GetTextArea(area)->GetText();
    {
        CTextTransaction edit{*m_chart, IDS_UNDO_TEXT, area, CObjectSet{*this}};
        if (!edit.Begin())
            return;
        GetTextArea(area)->SetText(text);
        // Within the edit, so that undo takes back the text and the frame together.
        if (CShape* shape = AsShape())
            FitShapeToTextAreas(*shape);
        edit.End();
    }
    // Fired once the transaction has gone out of scope, so what the handler does is not part of
    // this edit.
    FireObjectEvent(*this, ObjectEvent::OnTextChange, TextChangeArguments{text, previousText});
}

void CDiagramObject::RotateTextDirection(int area, bool backwards) {
    CRichText* text = GetTextArea(area);
    if (!text)
        return;
    // One quarter turn either way. Going backwards from zero turns passes -1, so
    // DirectionFromQuarterTurns has to accept values outside a single full turn.
    text->SetDirection(DirectionFromQuarterTurns(GetQuarterTurns(text->GetDirection()) + (backwards ? -1 : 1)));
    Recalc();
}

// The compound assignment does not short-circuit, so every area is updated even after one has
// changed; a single Redraw then covers them all.
bool CDiagramObject::UpdateFields(std::optional<TextFieldKind> kind) {
    bool changed = false;
    for (int area = 0; area < GetTextCount(); ++area) {
        if (CRichText* text = GetTextArea(area))
            changed |= text->UpdateFields(kind);
    }
    if (changed)
        Redraw();
    return changed;
}

// Field values count only while the chart has field templates. For the text scope the kind alone
// decides, so a shape with an empty text still qualifies.
bool CDiagramObject::HasSearchableContent(Flags<SearchScope> scope) const {
    if (scope.Has(SearchScope::Fields) && m_chart && !m_chart->GetFieldTemplates().IsEmpty() && m_fieldValues)
        return true;
    if (scope.Has(SearchScope::Text) && (IsKindOf(ObjectType::Shape) || IsKindOf(ObjectType::TextBlock)))
        return true;
    return scope.Has(SearchScope::Notes) && GetNote() != nullptr;
}

void CDiagramObject::SetTextSizing(TextSizing sizing) {
    m_textSizing = sizing;
    if (sizing != TextSizing::GrowToFit || !IsKindOf(ObjectType::TextBlock))
        return;
    // The grow flags are added to those already set, so the text's other flags survive.
    if (CRichText* text = GetTextArea(0))
        text->SetFlags(text->GetFlags() | kGrowFlags);
}

}  // namespace ledgrove
