// Where a text format command's style goes, and how it gets there.
#include "core/editing/format/text_format_target.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/document/grov_doc.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/text_editor_port.h"
#include "core/ports/view_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/areas/text_areas.h"
#include "core/text/editing/formatter.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/text_area_undo.h"
#include "resources/objects_ids.h"
#include "resources/text_ids.h"

namespace ledgrove {
namespace {

/// Line spacing moves in these steps: of percent of the line, or of points.
constexpr int kPercentStep = 25;
constexpr int kPointStep = 5;

// The caller owns the result, a copy of the formatter's reading, so editing it leaves the text
// alone until it is applied.
std::unique_ptr<CFontStyle> ReadEditStyle(CRichText& text) {
    auto style = std::make_unique<CFontStyle>();
    CRTFormatter{text}.GetEditStyle(*style);
    return style;
}

// Goes through the objects in the selection's order and skips those whose area 0 yields no text.
// Null when none has one.
CRichText* FindFirstText(const CChart& chart) {
    for (const CDiagramObject& object : chart.GetSelection().GetObjects()) {
        if (CRichText* text = object.GetTextArea(0))
            return text;
    }
    return nullptr;
}

/// The note window's editor is the one that last took the focus when it is not the in-place editor.
CRichText* GetNoteEditorText() {
    CRichText* focused = GetFocusedRichText();
    return focused && focused != GetActiveTextEditor() ? focused : nullptr;
}

}  // namespace

// The tests run in order of precedence: a focused text other than the in-place editor wins even
// while that editor is open, and the selected objects count only when neither text is being
// edited.
CTextFormatTarget::CTextFormatTarget(CChart& chart, bool setDefaults)
    : m_chart{&chart}, m_document{chart.GetDocument()}, m_setDefaults{setDefaults} {
    const SelectionFormat& format = chart.GetSelection().GetFormat();
    if (CRichText* note = GetNoteEditorText()) {
        m_kind = TextFormatKind::Note;
        m_text = note;
        m_ownStyle = ReadEditStyle(*note);
        // A note takes characters' formats only.
        m_ownStyle->verticalAlign = StyleAlign::Center;
        m_ownStyle->horizontalAlign = StyleAlign::Center;
        m_ownStyle->opaque = OnOff::On;
        m_ownStyle->rotation = StyleRotation::None;
        m_ownStyle->angle = 0;
    } else if (CRichText* edited = GetActiveTextEditor()) {
        m_kind = TextFormatKind::Editor;
        m_text = edited;
        m_ownStyle = ReadEditStyle(*edited);
        // What the editor showed behind the text as it opened, not what it shows now: a text made opaque and then
        // not opaque again in one edit gets its fill back.
        m_background = GetTextEditBackground().value_or(
            Port<TextEditorPort>::Get().GetEditorBackground().value_or(::GetSysColor(COLOR_WINDOW)));
    } else if (format.objectsWithText == 0) {
        // There is no working copy here: m_style points at the chart's own default style, so an
        // edit through GetStyle() changes the default at once, before Apply.
        m_kind = TextFormatKind::Defaults;
        m_style = &chart.GetDefaultFontStyle(DefaultFont::Shape);
    } else {
        m_kind = TextFormatKind::Selection;
        m_ownStyle = std::make_unique<CFontStyle>(format.fontStyle);
        m_count = format.objectsWithText;
        // With several texts m_text stays null, so GetText() yields a text for a selection only
        // when exactly one object has any.
        if (m_count == 1)
            m_text = FindFirstText(chart);
    }
    if (m_ownStyle)
        m_style = m_ownStyle.get();
    // Copied last, after the note's fields were overwritten above, so those fixed values do not
    // show up in GetChanges as edits.
    m_saved = *m_style;
}

// The caller's style is edited in place and must outlive the target. m_setDefaults keeps its
// false.
CTextFormatTarget::CTextFormatTarget(CChart* chart, CGrovDoc& document, CFontStyle& style)
    : m_chart{chart}, m_document{document}, m_kind{TextFormatKind::Style}, m_style{&style}, m_saved{style} {}

// The area and the style are held by pointer and must outlive the target. The text may be null,
// which ApplyToTextArea allows for.
CTextFormatTarget::CTextFormatTarget(CTextAreaRef& area, CChart& chart, int index, CFontStyle& style)
    : m_chart{&chart},
      m_document{chart.GetDocument()},
      m_kind{TextFormatKind::TextArea},
      m_style{&style},
      m_saved{style},
      m_text{area.GetTextArea(index)},
      m_area{&area},
      m_areaIndex{index} {}

// Works on a copy of m_saved, so the saved style stays intact and the method can be called again
// after further edits.
CFontStyle CTextFormatTarget::GetChanges() const {
    CFontStyle changes = m_saved;
    changes.ReduceToChanges(*m_style);
    return changes;
}

bool CTextFormatTarget::Apply() {
    // Comes before any event or change. The null test is for a style of a document without a
    // chart.
    if (m_chart && m_chart->IsProtected())
        return true;
    switch (m_kind) {
    case TextFormatKind::None:
        return false;
    case TextFormatKind::TextArea:
        ApplyToTextArea();
        return true;
    case TextFormatKind::Defaults:
        // The working style is the default itself, so there is nothing to write and only the view
        // is told.
        Port<ViewPort>::Get().OnDefaultFormatChanged();
        break;
    case TextFormatKind::Editor:
        if (!ApplyToEditor())
            return false;
        break;
    case TextFormatKind::Note:
        ApplyToNote();
        break;
    case TextFormatKind::Selection:
        m_chart->GetSelection().GetCmdTarget().ApplyFontStyle(*m_style);
        break;
    case TextFormatKind::Style:
        return true;
    }
    // Only the defaults, the editor, the note and the selection get here; the style and text area
    // kinds have returned above, as has a change that the editor's object refused.
    if (m_setDefaults)
        UpdateDefaults();
    return true;
}

bool CTextFormatTarget::ApplyToEditor() {
    const CChartSelection& selection = m_chart->GetSelection();
    // Object events are raised only when exactly one object is selected. With none or several the
    // text is formatted without asking.
    CDiagramObject* object = selection.GetCount() == 1 ? selection.GetFirstObject() : nullptr;
    if (object && !QueryObjectEvent(*object, ObjectEvent::OnFontChange))
        return false;
    // Follows the query above, since a refusal must leave the text as it was.
    CRTFormatter{*m_text}.ApplyEditStyle(*m_style);
    Port<TextEditorPort>::Get().SetEditorBackground(m_style->opaque == OnOff::On ? ::GetSysColor(COLOR_WINDOW)
                                                                                 : m_background);
    m_text->Reformat();
    Port<TextEditorPort>::Get().RefreshEditor();
    if (object)
        FireObjectEvent(*object, ObjectEvent::OnFontChangeFinished);
    // With m_setDefaults set the notification is left to UpdateDefaults, which Apply calls next.
    if (!m_setDefaults)
        FireChartNotify(*m_chart, ClientEvent::FontChanged);
    return true;
}

void CTextFormatTarget::ApplyToNote() {
    // The note keeps its own alignment, opacity and direction.
    CFontStyle characters = *m_style;
    // Unset in a copy, so the working style, and what GetChanges derives from it, stays whole.
    characters.verticalAlign = StyleAlign::Unset;
    characters.horizontalAlign = StyleAlign::Unset;
    characters.opaque = OnOff::Unset;
    characters.rotation = StyleRotation::Unset;
    characters.angle = kUnsetValue;
    CRTFormatter{*m_text}.ApplyEditStyle(characters);
    m_text->Reformat();
}

void CTextFormatTarget::ApplyToTextArea() {
    // A refused change returns before anything is recorded, and without the CommitChange that
    // pairs with BeginChange.
    if (!m_area->BeginChange(IDS_UNDO_FORMAT))
        return;
    if (m_text) {
        // Must come before the formatter touches the text, or undo would record the new state.
        m_area->RecordTextUndo(m_areaIndex);
        CRTFormatter{*m_text}.ApplyFontStyle(*m_style);
    }
    m_area->CommitChange();
}

void CTextFormatTarget::UpdateDefaults() {
    // The range test relies on the enum's values: 1 to 4 pass, while None (0), Style (5) and
    // TextArea (9) do not. The handler is asked last, so only when there is something to change.
    if (m_kind < TextFormatKind::Defaults || m_kind > TextFormatKind::Selection || !m_chart ||
        !QueryChartEvent(*m_chart, ChartEvent::OnQueryDefaultFontChange))
        return;
    const CFontStyle changes = GetChanges();
    const SelectionFormat& format = m_chart->GetSelection().GetFormat();
    // With 2 departments among 2 objects only the department default changes; with 2 among 5 both
    // defaults change; with no department only the shape default does. Only the changed fields are
    // applied, so the rest of each default survives.
    if (format.departments == 0 || format.departments != format.objects)
        m_chart->GetDefaultFontStyle(DefaultFont::Shape).ApplySetFields(changes);
    if (format.departments > 0)
        m_chart->GetDefaultFontStyle(DefaultFont::Department).ApplySetFields(changes);
    if (m_kind != TextFormatKind::Selection || m_count == 0)
        FireChartNotify(*m_chart, ClientEvent::FontChanged);
}

void ChangeLineSpacing(CDiagramObject& object, bool increase) {
    const CTextAreas* areas = object.GetTextAreas();
    CChart* chart = object.GetChart();
    for (int index = 0; areas && index < areas->GetCount(); ++index) {
        CRichText* text = object.GetTextArea(index);
        if (!text || text->IsEmpty())
            continue;
        // The first paragraph's unit decides the step for the whole text; the empty texts skipped
        // above may have no paragraph to read. Decreasing gives -5 in points and -25 in percent.
        const bool inPoints = text->GetParagraphs()[0].spacing.unit == SpacingUnit::Points;
        const int step = (inPoints ? kPointStep : kPercentStep) * (increase ? 1 : -1);
        // An object that is not on a chart has no undo manager to record in, but its spacing still
        // changes.
        if (chart)
            chart->GetDocument().GetUndoManager().Record<CTextAreaUndo>(object, index);
        text->AdjustSpacing(step);
    }
    // Runs once, after the last area has its new spacing, and also when no area had text to
    // change.
    FitObjectToText(object, FitMode::Height, true);
}

}  // namespace ledgrove
