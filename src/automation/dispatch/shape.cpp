// The shape facet.
#include "automation/dispatch/shape.h"

#include <deque>

#include "automation/dispatch/chart.h"
#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "automation/dispatch/font.h"
#include "core/app/file_types.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/document/grov_doc.h"
#include "core/editing/selection/replace_shape.h"
#include "core/editing/transfer/readers/paste_data_reader.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_set.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_notes.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "resources/chart_ids.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"
#include "resources/properties_ids.h"
#include "ui/palettes/palette_host.h"

namespace ledgrove {
namespace {

/// Takes back a change of the link marker, and makes it again.
class CLinkIndicatorUndo final : public CExchangeUndo {
public:
    // Saves the marker as it is when the record is made, so the record must be made before the
    // change.
    explicit CLinkIndicatorUndo(CShape& shape) : m_shape{&shape}, m_saved{shape.GetUseLinkIndicator()} {}

private:
    // Swaps the saved and the present value, so the same step serves undo and redo. If the marker
    // was off and is now on, the first call turns it off and saves on, and the next turns it on
    // again.
    void Exchange() override {
        const bool present = m_shape->GetUseLinkIndicator();
        m_shape->SetUseLinkIndicator(m_saved);
        m_saved = present;
        // The flag has to be set before Recalc, so that the recalculation finds the text layout
        // pending.
        m_shape->SetFlag(ObjectFlag::TextLayoutPending);
        m_shape->Recalc();
    }

    // A counted reference, as the undo record may outlast the shape's place in the chart.
    Ref<CShape> m_shape;
    bool m_saved;
};

// Scripts are given the resolved colour, not the special value that may be stored for it.
std::int32_t ShapeResolved(std::int32_t color) {
    return static_cast<std::int32_t>(ResolveSpecialColor(static_cast<COLORREF>(color), true));
}

}  // namespace

const DispatchTable& CAutoShape::ClassDispatchTable() {
    return dispatch_tables::IAutoShape<CAutoShape>();
}

// The gate for many of the members below: null without an object, for an object of another kind
// and for a shape that is in no chart. Whoever gets a shape from here may therefore use its chart
// without testing it.
CShape* CAutoShape::GetShape() const {
    CDiagramObject* object = GetObjectOfKind(ObjectType::Shape);
    return object && object->GetChart() ? object->AsShape() : nullptr;
}

// The format rows are the drawing object's own, for a shape only.

std::int32_t CAutoShape::GetBorderColor() const {
    // The read needs only the parent object and answers -1 without one, while the write below asks
    // for a shape as well. Border style and width follow the same pattern.
    return GetParentObject() ? GetParentObject()->GetBorderColor() : -1;
}

void CAutoShape::SetBorderColor(std::int32_t value) {
    if (GetShape())
        GetParentObject()->SetBorderColor(value);
}

std::int16_t CAutoShape::GetBorderStyle() const {
    return GetParentObject() ? GetParentObject()->GetBorderStyle() : -1;
}

void CAutoShape::SetBorderStyle(std::int16_t value) {
    if (GetShape())
        GetParentObject()->SetBorderStyle(value);
}

std::int16_t CAutoShape::GetBorderWidth() const {
    return GetParentObject() ? GetParentObject()->GetBorderWidth() : -1;
}

void CAutoShape::SetBorderWidth(std::int16_t value) {
    if (GetShape())
        GetParentObject()->SetBorderWidth(value);
}

std::int32_t CAutoShape::GetFillColor() const {
    // Stricter than the border's reads: it needs a shape, and answers 0 instead of -1 without one.
    return GetShape() ? GetParentObject()->GetFillColor() : 0;
}

void CAutoShape::SetFillColor(std::int32_t value) {
    if (GetShape())
        GetParentObject()->SetFillColor(value);
}

std::int16_t CAutoShape::GetFillPattern() const {
    return GetParentObject() ? GetParentObject()->GetFillPattern() : 0;
}

void CAutoShape::SetFillPattern(std::int16_t value) {
    // Tests for the parent object alone, so this write is not limited to shapes here.
    if (GetParentObject())
        GetParentObject()->SetFillPattern(value);
}

std::int32_t CAutoShape::GetPatternColor() const {
    return GetParentObject() ? GetParentObject()->GetPatternColor() : -1;
}

void CAutoShape::SetPatternColor(std::int32_t value) {
    CDiagramObject* object = GetDiagramObject();
    // Compares with the stored attribute and passes on only a different colour, so setting the
    // present one does nothing.
    if (object && object->GetAttributeValue(Attribute::SecondColor) != value)
        GetParentObject()->SetPatternColor(value);
}

std::int32_t CAutoShape::GetShadowColor() const {
    const CShape* shape = GetShape();
    // Without a shape the answer is 0, which is also the value of black, so a script cannot tell
    // the two apart by it.
    return shape ? ShapeResolved(shape->GetAttributeValue(Attribute::ShadowColor)) : 0;
}

void CAutoShape::SetShadowColor(std::int32_t value) {
    if (GetShape())
        GetParentObject()->SetShadowColor(value);
}

std::int16_t CAutoShape::GetShadowOffset() const {
    return GetParentObject() ? GetParentObject()->GetShadowOffset() : -1;
}

void CAutoShape::SetShadowOffset(std::int16_t value) {
    if (GetParentObject())
        GetParentObject()->SetShadowOffset(value);
}

std::int16_t CAutoShape::GetShadowStyle() const {
    const CShape* shape = GetShape();
    // Read from the shape's attribute directly, while the write goes through the parent object.
    return shape ? static_cast<std::int16_t>(shape->GetAttributeValue(Attribute::ShadowKind)) : 0;
}

void CAutoShape::SetShadowStyle(std::int16_t value) {
    if (GetShape())
        GetParentObject()->SetShadowType(value);
}

// Links.

bool CAutoShape::GetIsLinked() const {
    CShape* shape = GetShape();
    const CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    // No shape, no links and no diagram link among the links all come out as false.
    return links && links->FindDiagramLink();
}

std::string CAutoShape::GetLinkedChartName() const {
    CShape* shape = GetShape();
    const CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    const CLink* link = links ? links->FindDiagramLink() : nullptr;
    return link ? link->GetPath() : std::string{};
}

void CAutoShape::SetLinkedChartName(const std::string& value) {
    CShape* shape = GetShape();
    CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    // Only an existing diagram link gets the new target. Without one the call has no effect; Link
    // is what adds one.
    if (CLink* link = links ? links->FindDiagramLink() : nullptr) {
        link->SetTarget(value);
        shape->GetChart()->SetModifiedFlag();
    }
}

bool CAutoShape::GetLinkFields() const {
    CShape* shape = GetShape();
    const CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    const CLink* link = links ? links->FindDiagramLink() : nullptr;
    // False both when the link does not accumulate data and when there is no diagram link.
    return link && link->GetAccumulateData();
}

void CAutoShape::SetLinkFields(bool value) {
    CShape* shape = GetShape();
    CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    if (CLink* link = links ? links->FindDiagramLink() : nullptr) {
        link->SetAccumulateData(value, true);
        shape->GetChart()->SetModifiedFlag();
    }
}

// The note.

ComPtr<IDispatch> CAutoShape::GetNoteFont() const {
    // A new font object for each request, bound to the parent object and directed at its note
    // rather than at its other text.
    return MakeRef<CAutoFont>(GetParentObject(), FontTarget::Note)->Share();
}

std::string CAutoShape::GetNoteText() const {
    const CShape* shape = GetShape();
    const CRichText* note = shape ? shape->GetNote() : nullptr;
    // Paragraph breaks come out as spaces, which gives a single line of text; GetNoteTextLF reads
    // the same note without this option.
    return note ? note->GetChars().GetText(kWholeText, PlainTextOption::ParagraphsAsSpaces) : std::string{};
}

std::string CAutoShape::GetNoteTextLF() const {
    const CShape* shape = GetShape();
    const CRichText* note = shape ? shape->GetNote() : nullptr;
    return note ? note->GetChars().GetText(kWholeText) : std::string{};
}

void CAutoShape::SetNoteText(const std::string& value) {
    CShape* shape = GetShape();
    if (!shape)
        return;
    SetShapeNoteText(*shape->GetChart(), *shape, value);
    // The new note calls for a new text layout, and the flag must be set before Recalc for that to
    // happen in this pass.
    shape->SetFlag(ObjectFlag::TextLayoutPending);
    shape->Recalc();
}

bool CAutoShape::ApplyRichNote(IUnknown* data) {
    const ComPtr<IDataObject> source = QueryAs<IDataObject>(data);
    const std::optional<std::string> rtf = source ? GetRTFData(*source) : std::nullopt;
    CShape* shape = GetShape();
    CRichText* note = shape ? shape->GetNote() : nullptr;
    // Both the data and a note are required before anything is cleared, so data without RTF leaves
    // the note as it was. A shape that has no note is not given one here.
    if (!rtf || !note)
        return false;
    note->SetText("");
    // The old text is already gone at this point, so the reformatting and the modified mark below
    // follow whether or not the RTF could be read.
    const bool applied = note->ReadRTF(*rtf).has_value();
    note->Reformat();
    // The note is saved with the document, which must not close without asking.
    shape->GetChart()->SetModifiedFlag();
    return applied;
}

// Number and name.

std::string CAutoShape::GetNumber() const {
    const CShape* shape = GetShape();
    return shape ? shape->FormatNumber() : std::string{};
}

bool CAutoShape::GetNumberShown() const {
    const CShape* shape = GetShape();
    return shape && shape->IsNumberShown();
}

void CAutoShape::SetNumberShown(bool value) {
    CShape* shape = GetShape();
    if (!shape)
        return;
    CObjectTransaction edit{*shape->GetChart(), IDS_UNDO_FORMAT, CObjectSet{*shape}, Record::Format};
    // When the transaction cannot begin, the number stays as it is.
    if (!edit.Begin())
        return;
    // Records its own undo, and so has to stand between Begin and End.
    shape->SetNumberShown(value, RecordUndo::Yes);
    edit.End();
}

std::string CAutoShape::GetShapeName() const {
    const CShape* shape = GetShape();
    return shape ? shape->GetName() : std::string{};
}

void CAutoShape::SetShapeName(const std::string& value) {
    CDiagramObject* object = GetDiagramObject();
    // The same name again returns early, so no change is noted where there is none.
    if (!object || object->GetName() == value)
        return;
    object->SetName(value);
    CAutoObject::NoteChange(*object);
}

// Edits.

void CAutoShape::DeleteLines() {
    CShape* shape = GetShape();
    if (!shape)
        return;
    // What hangs on the shape, and on that in turn; the host at a line's far end is not among it.
    CObjectSet collected{*shape};
    // `waiting` holds the objects whose attachments are still to be read, and `collected` holds
    // each object found so far once. With a line on the shape and a label on the line, the shape
    // yields the line, the line yields the label, and the walk ends when the label yields nothing
    // new.
    std::deque<CDiagramObject*> waiting{shape};
    while (!waiting.empty()) {
        CObjectSet attached;
        waiting.front()->GetAttachedObjects(attached);
        waiting.pop_front();
        for (CDiagramObject& object : attached) {
            // Without this test two objects that name each other as attached would keep the loop
            // running forever.
            if (!collected.Contains(object)) {
                collected.Append(object);
                waiting.push_back(&object);
            }
        }
    }
    // Shapes are left out, the starting one among them. A shape met on the way is kept too, but
    // what hangs on it has been collected and goes.
    CObjectSet doomed;
    for (CDiagramObject& object : collected) {
        if (!object.IsKindOf(ObjectType::Shape))
            doomed.Append(object);
    }
    // With nothing to delete the chart is not called at all.
    if (!doomed.IsEmpty())
        shape->GetChart()->DeleteObjects(doomed, IDS_UNDO_DELETE);
}

ComPtr<IDispatch> CAutoShape::Link() {
    CShape* shape = GetShape();
    CLinkArray* links = shape ? shape->GetLinks() : nullptr;
    if (!links)
        return nullptr;
    // A shape that already has a diagram link skips the edit, and the call only follows that link.
    if (!links->FindDiagramLink()) {
        CObjectTransaction edit{*shape->GetChart(), IDS_LINK_EDIT_CAPTION, CObjectSet{*shape}};
        if (!edit.Begin())
            return nullptr;
        // Recorded before the link is added, so that undo returns to the links without it.
        RecordLinkUndo(*shape);
        auto link = std::make_unique<CLink>();
        link->SetPath(MakeUniqueFileName());
        links->Add(std::move(link));
        links->UpdateOwnerShape();
        edit.End();
    }
    // A handler of the link's event may take the link, or the shape, away.
    CLink* link = GetShape() && shape->GetLinks() ? shape->GetLinks()->FindDiagramLink() : nullptr;
    if (!link)
        return nullptr;
    // The new document's path has no file yet: following it makes the document.
    link->Execute(true, MissingDocument::Create);
    // The answer is taken from whichever chart is active once the link has been followed: the
    // first chart of its document, or null when no chart is active.
    CChart* current = Port<ViewPort>::Get().GetActiveChart();
    return current ? GetAutoChart(current->GetDocument().GetChart(0)) : nullptr;
}

bool CAutoShape::ReplaceShape(const VARIANT& name) {
    CShape* shape = GetShape();
    CShapePaletteHost* host = GetMainPaletteHost();
    if (!shape || !host)
        return false;
    CChart& chart = *shape->GetChart();
    const std::string wanted = AutoVariantPeekString(name);
    // Owns the shape data found by path until the replacement is done; `source` only points to it.
    std::unique_ptr<CPasteDataReader> found;
    ShapeSource* source = nullptr;
    // The search starts at the second character, so a backslash at the very front does not make a
    // path: "\Box" is looked up as a name, "Flow\Box" as a path. For an empty name nothing is
    // found and the last branch applies.
    if (wanted.find('\\', 1) != std::string::npos) {
        found = host->FindPaletteShape(wanted);
        source = found.get();
    } else if (!wanted.empty()) {
        // The palette shape of that name becomes the current one, or the current one stays.
        host->SelectShapeByName(wanted, true);
        // The lookup's success is not asked for, so a name that no palette shape has still
        // replaces the shape, with the one that was current before.
        source = &host->GetCurrentPaletteShape();
    } else {
        // Without a name the chart's current shape class is used, which may be null; that is
        // caught below.
        source = chart.GetCurrentShapeClass();
    }
    if (!source)
        return false;
    // As the person's Replace Shape: the shape's handlers may refuse, or take the shape away.
    if (!FireShapeOnReplace(*shape) || !GetShape())
        return false;
    // Opened only after the handlers have agreed, so a refusal leaves no edit behind.
    CChartTransaction edit{chart, IDS_UNDO_REPLACE_SHAPE};
    if (!edit.Begin())
        return false;
    ReplaceShapeDefinition(*shape, *source);
    edit.End();
    // The event follows the finished edit, and the shape is looked up once more because `shape`
    // alone does not show whether it is still there.
    if (GetShape())
        FireObjectEvent(*shape, ObjectEvent::OnReplace);
    return true;
}

void CAutoShape::FitShapeToText() {
    CShape* shape = GetShape();
    if (!shape)
        return;
    CObjectTransaction edit{*shape->GetChart(), IDS_UNDO_RESIZE, CObjectSet{*shape}, Record::Geometry};
    if (!edit.Begin())
        return;
    FitObjectToText(*shape, FitMode::Auto, true);
    // Fired while the transaction is still open, unlike the event of ReplaceShape, which comes
    // after End.
    FireObjectEvent(*shape, ObjectEvent::OnSizeFinished);
    edit.End();
}

// Flags.

bool CAutoShape::GetUseLinkIndicator() const {
    const CShape* shape = GetShape();
    return shape && shape->GetUseLinkIndicator();
}

void CAutoShape::SetUseLinkIndicator(bool value) {
    CShape* shape = GetShape();
    if (!shape)
        return;
    CObjectTransaction edit{*shape->GetChart(), IDS_UNDO_FORMAT, CObjectSet{*shape}};
    if (!edit.Begin())
        return;
    // There is a manager only while undo is being recorded; otherwise the change is made without a
    // record. The record reads the marker's present value, so this must come before the new value
    // is set.
    if (CUndoManager* undo = shape->GetRecordingUndoManager())
        undo->Record<CLinkIndicatorUndo>(*shape);
    shape->SetUseLinkIndicator(value);
    shape->SetFlag(ObjectFlag::TextLayoutPending);
    shape->Recalc();
    edit.End();
}

bool CAutoShape::GetRotateTextWithShape() const {
    // Asks for the diagram object and not for a shape, so the option can be read and set for other
    // kinds of object as well.
    const CDiagramObject* object = GetDiagramObject();
    return object && object->HasOption(ObjectOption::RotateTextWithShape);
}

void CAutoShape::SetRotateTextWithShape(bool value) {
    CDiagramObject* object = GetDiagramObject();
    // An option that already has the value returns here, before a change is noted.
    if (!object || object->HasOption(ObjectOption::RotateTextWithShape) == value)
        return;
    object->SetOption(ObjectOption::RotateTextWithShape, value);
    CAutoObject::NoteChange(*object);
}

bool CAutoShape::GetAllowNumber() const {
    const CShape* shape = GetShape();
    return shape && shape->GetAllowNumber();
}

void CAutoShape::SetAllowNumber(bool value) {
    CShape* shape = GetShape();
    // The shape is tested first, as the comparison reads from it; an equal value then ends the
    // call without a noted change.
    if (!shape || shape->GetAllowNumber() == value)
        return;
    shape->SetAllowNumber(value);
    CAutoObject::NoteChange(*shape);
}

bool CAutoShape::GetAvoidMe() const {
    const CShape* shape = GetShape();
    return shape && shape->GetAvoidMe();
}

void CAutoShape::SetAvoidMe(bool value) {
    CShape* shape = GetShape();
    // The same guard as for AllowNumber: no shape or an unchanged value leaves everything as it
    // is.
    if (!shape || shape->GetAvoidMe() == value)
        return;
    shape->SetAvoidMe(value);
    // Called after the new value is in place, so whatever reacts to the change finds the shape in
    // its new state.
    CAutoObject::NoteChange(*shape);
}

}  // namespace ledgrove
