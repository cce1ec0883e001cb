// A shape's text areas, the texts in them, and its note.
#include <algorithm>

#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/formatter.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {

// The shape's own areas win over those of its class, and null means that it has neither. Areas
// that come from the class are the class's own object, so changing them through this pointer
// changes them for the class.
CTextAreas* CShape::FindTextAreas() const {
    if (m_textAreas)
        return m_textAreas.get();
    return m_shapeClass ? &m_shapeClass->GetTextAreas() : nullptr;
}

// Own areas start as a copy of the class's, and ones that already exist are kept. Giving them up
// brings the class's areas back into use.
void CShape::SetOwnTextAreas(bool own) {
    if (!own)
        m_textAreas.reset();
    else if (!m_textAreas)
        m_textAreas = std::make_unique<CTextAreas>(m_shapeClass ? m_shapeClass->GetTextAreas() : CTextAreas{});
    NoteBoundsChanged();
}

// Counts the areas, not the entries of m_texts; the two can differ, as areas may have no text.
int CShape::GetTextCount() const {
    const CTextAreas* areas = FindTextAreas();
    return areas ? areas->GetCount() : 0;
}

std::optional<int> CShape::HitTestTextArea(Point point) const {
    const CTextAreas* areas = FindTextAreas();
    return areas ? areas->HitTest(*this, point) : std::nullopt;
}

// Null stands both for an index out of range and for an area without text.
CRichText* CShape::GetTextArea(int index) const {
    return index >= 0 && index < std::ssize(m_texts) ? m_texts[index].get() : nullptr;
}

// Takes over the text; a null one empties the area. An index past the end grows the list with
// empty entries: with one text, index 3 makes four entries, and 1 and 2 stay null.
void CShape::SetTextArea(std::unique_ptr<CRichText> text, int index) {
    if (index < 0)
        return;
    if (index >= std::ssize(m_texts))
        m_texts.resize(index + 1);
    if (text)
        text->SetOwner(this);
    m_texts[index] = std::move(text);
    NoteBoundsChanged();
}

// Opens an empty entry at the index, which moves the later texts up by one, and lets SetTextArea
// fill it. At or past the end nothing has to move, and SetTextArea grows the list itself.
void CShape::InsertTextArea(std::unique_ptr<CRichText> text, int index) {
    if (index >= 0 && index < std::ssize(m_texts))
        m_texts.emplace(m_texts.begin() + index);
    SetTextArea(std::move(text), index);
}

// Index 0 is never erased, as the later texts would move down and one of them would become the
// first text.
void CShape::RemoveTextArea(int index) {
    if (index >= 1 && index < std::ssize(m_texts))
        m_texts.erase(m_texts.begin() + index);
    NoteBoundsChanged();
}

// Does nothing outside a chart, because both the style and the font table come from it. An
// existing text is never replaced.
void CShape::InitDefaultText(int index) {
    if (HasTextArea(index) || !GetChart())
        return;
    const CFontStyle& style = GetChart()->GetDefaultFontStyle(DefaultFont::Shape);
    SetTextArea(CRichText::Create(style.GetAlignmentFlags() | kShapeTextFlags, GetChart()->GetFontTable(), {1, 1},
                                  style.GetTextFormat(), style.color),
                index);
}

// Entries may be null, and a text object without characters does not count as text.
bool CShape::HasAnyText() const {
    return std::ranges::any_of(m_texts, [](const auto& text) { return text && !text->IsEmpty(); });
}

bool CShape::HasAnyTextField() const {
    return std::ranges::any_of(m_texts, [](const auto& text) { return text && !text->GetFields().IsEmpty(); });
}

void CShape::Recalc() {
    // Cleared before the layout runs, so that a request made during it would not be lost.
    SetFlag(ObjectFlag::TextLayoutPending, false);
    if (const CTextAreas* areas = FindTextAreas())
        areas->UpdateTextLayout(*this);
    NoteBoundsChanged();
}

void CShape::SetText(int area, std::string_view text, bool asEdit) {
    // An edit fits the shape within its own step. Fitted again here, a frame that a fit cannot settle would change
    // outside any step: unrecorded, or recorded into a block that a script holds open, merging its steps.
    const bool fittedInEdit = asEdit && GetChart();
    // An edit of a shape that is in no chart is not counted as fitted and gets its fit below, like
    // a plain change.
    CDiagramObject::SetText(area, text, asEdit);
    if (!fittedInEdit)
        FitShapeToTextAreas(*this);
    NoteBoundsChanged();
}

void CShape::SetCharFormat(const CFontStyle& style, int area) {
    // A negative area means the first text here.
    CRichText* text = GetTextArea(std::max(area, 0));
    if (!text)
        return;
    CRTFormatter{*text}.ApplyFontStyle(style);
    text->Reformat();
    // The layout has to be current before the shape is fitted to it.
    Recalc();
    FitShapeToTextAreas(*this);
}

void CShape::GetCharFormat(CFontStyle& style, int area) const {
    if (CRichText* text = GetTextArea(std::max(area, 0)))
        CRTFormatter{*text}.GetFontStyle(style);
}

bool CShape::UpdateFields(std::optional<TextFieldKind> kind) {
    const bool changed = CDiagramObject::UpdateFields(kind);
    if (m_labels)
        m_labels->UpdateFields(kind);
    return changed;
}

void CShape::Refresh() {
    UpdateFields(TextFieldKind::DataValue);
    UpdateFields(TextFieldKind::DataValues);
}

// Hands the previous note to the caller; if the result is ignored, that note is destroyed. Null
// removes the note.
std::unique_ptr<CRichText> CShape::SetNote(std::unique_ptr<CRichText> note) {
    if (note)
        note->SetOwner(this);
    NoteBoundsChanged();
    return std::exchange(m_note, std::move(note));
}

}  // namespace ledgrove
