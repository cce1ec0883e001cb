// The shape note wrapper.
#include "automation/objectmodel/om_note_text.h"

#include <algorithm>

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_paragraph.h"
#include "automation/objectmodel/om_shape.h"
#include "automation/objectmodel/om_text_range.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/model/rich_text.h"
#include "core/text/undo/text_area_undo.h"
#include "resources/object_model_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

// Reads and edits the note of a shape, starting from the shape on every call. Readers go through
// GetNote, which throws when there is no note; SetText alone can make one. Both writers keep one
// order: find the chart, begin a transaction, record the old state, change the note, end the
// transaction. Ranges and paragraphs are separate wrappers, made from the shape once a note is
// known to exist.
constexpr PlainTextOptions kNoteWithSpaces =
    PlainTextOptions{PlainTextOption::ParagraphsAsSpaces} | PlainTextOption::KeepTabs;
constexpr PlainTextOptions kNoteWithLineBreaks =
    PlainTextOptions{PlainTextOption::ParagraphsAsLineBreaks} | PlainTextOption::KeepTabs;

CChart& ChartOfNote(const CShape& shape) {
    CChart* chart = shape.GetChart();
    // A shape off its chart is held by the history, which alone may change it.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    return *chart;
}

}  // namespace

CRichText& COmShapeNote::GetNote() const {
    CRichText* note = Native().GetNote();
    if (!note)
        ThrowOmError(IDE_OM_NO_TEXT);
    return *note;
}

std::string COmShapeNote::GetText() const {
    return GetNote().GetText(kNoteWithSpaces);
}

std::string COmShapeNote::GetTextLF() const {
    return GetNote().GetText(kNoteWithLineBreaks);
}

void COmShapeNote::SetText(const std::string& text) {
    CShape& shape = Native();
    // This may throw, and does so before a transaction exists, so a refused call leaves nothing
    // open.
    CChart& chart = ChartOfNote(shape);
    CObjectTransaction edit{chart, IDS_UNDO_TEXT, CObjectSet{shape}};
    // When the transaction does not begin, the note stays as it was and the caller gets no error.
    if (!edit.Begin())
        return;
    // Saves the note as it is, or that there is none.
    chart.GetDocument().GetUndoManager().Record<CNoteUndo>(shape);
    // The note is made only after the record above; made earlier, it would be saved as the old
    // state and undo could not take it away.
    if (!shape.GetNote())
        shape.SetNote(CreateEmptyNote(chart));
    shape.GetNote()->SetText(text);
    // The new text is laid out at once, unlike the change in SetTabSpacing, which waits for the
    // next layout.
    shape.GetNote()->Reformat();
    edit.End();
}

ComPtr<IOmTextRange> COmShapeNote::TextRange(std::int32_t start, std::int32_t end) const {
    const int count = GetNote().GetCharCount();
    // An empty text answers an empty range, whatever was asked.
    const std::optional<TextBounds> bounds = count > 0 ? TextRangeBounds(count, start, end) : TextBounds{};
    // The default TextBounds of an empty note counts as a value, so only positions outside a note
    // with text end up here.
    if (!bounds)
        ThrowOmError(IDE_OM_BAD_TEXT_RANGE);
    ComPtr<IOmTextRange> range;
    ThrowIfFailed(GetOmTextRange(Native(), 0, bounds->first, bounds->last, true, kOmModelVersion, range.Put()));
    return range;
}

ComPtr<IOmParagraphs> COmShapeNote::GetParagraphs() const {
    // Called only for its exception, so that no paragraphs object is made for a shape without a
    // note.
    GetNote();
    ComPtr<IOmParagraphs> paragraphs;
    ThrowIfFailed(GetOmParagraphs(Native(), 0, true, kOmModelVersion, paragraphs.Put()));
    return paragraphs;
}

std::int16_t COmShapeNote::GetTabSpacing() const {
    // The setting is unsigned. SetTabSpacing stores only 1 to 32767, so what it wrote comes back
    // unchanged.
    return static_cast<std::int16_t>(GetNote().GetSettings().indentStep);
}

void COmShapeNote::SetTabSpacing(std::int16_t spacing) {
    // Looked up first, so that a shape without a note answers that there is no text even when the
    // spacing is bad as well.
    GetNote();
    // This also protects the conversion to unsigned below, where -1 would turn into 65535.
    if (spacing <= 0)
        ThrowOmError(IDE_OM_VALUE_NOT_1_TO_4);
    CShape& shape = Native();
    CChart& chart = ChartOfNote(shape);
    CObjectTransaction edit{chart, IDS_UNDO_TEXT, CObjectSet{shape}};
    if (!edit.Begin())
        return;
    // Only settings change here, so the record is asked for the layout alone; it has to come
    // before SetSettings to hold the old spacing.
    chart.GetDocument().GetUndoManager().Record<CNoteUndo>(shape, TextSnapshot::LayoutOnly);
    CRichText& note = GetNote();
    // A copy is changed and written back whole, which keeps the note's other settings as they are.
    RichTextSettings settings = note.GetSettings();
    settings.indentStep = static_cast<std::uint16_t>(spacing);
    note.SetSettings(settings);
    edit.End();
}

ComPtr<IOmApplication> COmShapeNote::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShape> COmShapeNote::GetParent() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

HRESULT GetOmShapeNote(CShape* shape, int version, IOmShapeNote** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The wrapper is tied to the shape's cache, not to the note, so it outlives a note that is
    // removed and replaced. The null test guards the call to GetWrapperCache.
    return MakeOm<COmShapeNote>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
