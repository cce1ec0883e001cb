// A drawing object's text and its place in the chart: selection, text and alignment, rich text, layer, z-order,
// groups, deletion and duplication.
#include "automation/dispatch/object.h"

#include "automation/dispatch/coercion.h"
#include "automation/dispatch/layer.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/ports/view_port.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/clipboard/text_formats.h"
#include "core/text/editing/text_edit.h"
#include "core/text/model/rich_text.h"
#include "platform/base/text/strings.h"
#include "resources/chart_ids.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// The alignment bits of a text area for TextAlignment's values 0 to 8: top, middle, bottom, each left, centre, right.
constexpr std::uint32_t kAlignmentBits[] = {0x11, 0x12, 0x14, 0x21, 0x22, 0x24, 0x41, 0x42, 0x44};

/// The 1-based number of the chart's layer that the value names: a number, a name as the layers' collection finds
/// it, or a layer's wrapper, which gives its layer's number; nothing when none does.
std::optional<int> FindLayerNumber(const CChart& chart, const VARIANT& value) {
    // A number is returned without a range check, so the caller has to compare it with the layer
    // count, as SetLayer does.
    const std::int32_t number = AutoVariantPeekLong(value);
    if (number != kMissingLong)
        return number;
    // Lookups by name and by wrapper yield indexes from 0; adding 1 brings all three forms to the
    // same count from 1.
    if (const std::optional<int> index = FindLayerByText(chart, AutoVariantPeekString(value)))
        return *index + 1;
    if (const CLayer* layer = LayerFromDispatch(AutoVariantToDispatch(value)))
        return layer->GetLayerIndex() + 1;
    return std::nullopt;
}

}  // namespace

bool CAutoObject::GetSelected() const {
    const CDiagramObject* object = GetDiagramObject();
    return object && object->IsSelected();
}

void CAutoObject::SetSelected(bool value) {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    // What the person is typing is kept, as a click elsewhere keeps it.
    if (IsTextEditActive())
        EndTextEdit();
    // A handler of the before-delete event that changes the selection has the selection deleted in place of the
    // objects at hand.
    chart->RequestDeleteSelection();
    // The selection changes between the two view updates, so views are told both before and after
    // it.
    chart->UpdateAllViews(ViewHint::BeforeChange);
    if (value) {
        chart->GetSelection().Add(*object);
    } else {
        chart->GetSelection().Deselect(*object);
    }
    chart->UpdateAllViews(ViewHint::AfterChange);
}

std::string CAutoObject::GetText() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? object->GetText() : std::string{};
}

void CAutoObject::SetText(const std::string& value) {
    CDiagramObject* object = GetDiagramObject();
    // Text goes only into an existing first text area; an object without one is left alone and no
    // error is reported.
    if (object && object->GetTextCount() > 0 && object->HasTextArea(0))
        object->SetText(0, value, true);
}

std::string CAutoObject::GetTextLF() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? object->GetRawText() : std::string{};
}

void CAutoObject::SetTextLF(const std::string& value) {
    SetText(value);
}

// Adds a vertical part of 0, 3 or 6 to a horizontal part of 0, 1 or 2, matching the order of
// kAlignmentBits. Middle with Right gives 3 + 2 = 5, and entry 5 is 0x24. Without a text area the
// result is -1.
std::int16_t CAutoObject::GetTextAlignment() const {
    const CDiagramObject* object = GetDiagramObject();
    const CRichText* text = object ? object->GetTextArea(0) : nullptr;
    if (!text)
        return -1;
    const TextFlags flags = text->GetFlags();
    const bool top = flags.Has(TextFlag::Top);
    const bool middle = flags.Has(TextFlag::Middle);
    const bool bottom = flags.Has(TextFlag::Bottom);
    // 100 stays when not exactly one vertical flag is set, so 100 to 102 mark a vertical alignment
    // that the values 0 to 8 can't express.
    std::int16_t value = 100;
    if (top + middle + bottom == 1)
        value = top ? 0 : middle ? 3 : 6;
    if (flags.Has(TextFlag::Center))
        value += 1;
    else if (flags.Has(TextFlag::Right))
        value += 2;
    return value;
}

void CAutoObject::SetTextAlignment(std::int16_t value) {
    CDiagramObject* object = GetDiagramObject();
    CRichText* text = object ? object->GetTextArea(0) : nullptr;
    if (!text || !object->GetChart())
        return;
    CTextAreaRef areas{*object};
    if (!areas.BeginChange(IDS_UNDO_FONT))
        return;
    // The old text state has to be recorded before the flags change, or undo would have nothing to
    // return to.
    areas.RecordTextUndo(0);
    TextFlags flags = text->GetFlags();
    // 0x77 covers every bit used in kAlignmentBits. Clearing them all first keeps an old alignment
    // from combining with the new one, while the other flags survive.
    flags = TextFlags::FromBits(flags.ToBits() & ~0x77u);
    // The range check also guards the table's nine entries. A value outside it adds no bit, so the
    // area is left with none of the alignment bits.
    if (value >= 0 && value <= 8)
        flags = TextFlags::FromBits(flags.ToBits() | kAlignmentBits[value]);
    // Width and height are handed back as they were; only the flags differ. Recalc then brings the
    // object up to date inside the same change.
    text->SetLayout(flags, text->GetBoxWidth(), text->GetHeight());
    object->Recalc();
    areas.CommitChange();
}

bool CAutoObject::Clear() {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return false;
    CObjectSet objects{*object};
    // Handlers may keep the object from being deleted, so success is read afterwards from whether
    // this wrapper still has an object.
    chart->DeleteObjects(objects, IDS_UNDO_DELETE);
    // An object that a handler kept keeps this wrapper too.
    return GetDiagramObject() == nullptr;
}

void CAutoObject::CachedClear_() {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    // Returns at once and deletes later, when the chart runs its queued actions. The action holds
    // a CObjectRef instead of this wrapper, and asks for the chart again because the object may
    // have left it by then.
    chart->QueueDeferredAction([object = CObjectRef{object}] {
        if (CChart* owner = object->GetChart()) {
            CObjectSet objects{*object};
            owner->DeleteObjects(objects, IDS_UNDO_DELETE);
        }
    });
}

ComPtr<IDispatch> CAutoObject::Duplicate() {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return nullptr;
    CObjectSet objects{*object};
    // The set goes in with the original and is read afterwards for the copy, which lies one inch
    // away in both directions.
    chart->DuplicateObjects(objects, {kUnitsPerInch, kUnitsPerInch}, true);
    CDiagramObject* copy = objects.IsEmpty() ? nullptr : objects.GetAt(0);
    // An empty set, or one that still holds the original, means that no copy was made, and the
    // result is null.
    return copy && copy != object ? GetObjectDispatch(copy) : nullptr;
}

void CAutoObject::RestorePicture() {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_RESIZE, CObjectSet{*object}, Record::Geometry};
    if (!edit.Begin())
        return;
    // Fired between Begin and End, so that geometry changed by the event's handlers falls into
    // this one undo step.
    FireObjectEvent(*object, ObjectEvent::OnSizeFinished);
    edit.End();
}

void CAutoObject::RunOnObjectAlone(std::uint16_t command) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !object->GetChart())
        return;
    // A selection built for this call limits the command to the one object, whatever the person
    // has selected in the chart.
    CSelection alone{*object};
    alone.ExecuteCommand(command);
}

void CAutoObject::ToBack() {
    RunOnObjectAlone(cmd::kSendToBack);
}

void CAutoObject::ToFront() {
    RunOnObjectAlone(cmd::kBringToFront);
}

bool CAutoObject::ApplyRichText(IUnknown* data) {
    const ComPtr<IDataObject> source = QueryAs<IDataObject>(data);
    const std::optional<std::string> rtf = source ? GetRTFData(*source) : std::nullopt;
    CDiagramObject* object = GetDiagramObject();
    CRichText* text = object ? object->GetTextArea(0) : nullptr;
    CChart* chart = object ? object->GetChart() : nullptr;
    // Everything needed is checked before the transaction opens, so data without RTF leaves the
    // present text untouched.
    if (!rtf || !text || !chart)
        return false;
    CTextTransaction edit{*chart, IDS_UNDO_TEXT, 0, CObjectSet{*object}};
    if (!edit.Begin())
        return false;
    // Emptied first, so that the RTF replaces the old text and is not added to it.
    text->SetText("");
    const bool applied = text->ReadRTF(*rtf).has_value();
    text->SelectAll();
    text->Reformat();
    object->Recalc();
    // Text blocks take their size from their text, so they are fitted again and the size event is
    // fired while the edit is still open.
    if (object->IsKindOf(ObjectType::TextBlock)) {
        FitObjectToText(*object, FitMode::Auto, true);
        FireObjectEvent(*object, ObjectEvent::OnSizeFinished);
    }
    edit.End();
    return applied;
}

Variant CAutoObject::GetLayer() const {
    const CDiagramObject* object = GetDiagramObject();
    const int index = object ? object->GetLayerIndex() : -1;
    // Layers count from 1 for scripts, so index 0 reads as 1, and 0 means no layer or no object.
    return Variant::FromShort(static_cast<std::int16_t>(index >= 0 ? index + 1 : 0));
}

void CAutoObject::SetLayer(const VARIANT& value) {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    const std::optional<int> number = FindLayerNumber(*chart, value);
    // An unknown name or a number outside 1 to the layer count leaves the object on its layer.
    if (!number || *number < 1 || *number > chart->GetLayerCount())
        return;
    CSelection alone{*object};
    alone.GetCmdTarget().MoveObjectsToLayer(*number - 1);
}

ComPtr<IDispatch> CAutoObject::GetEnclosingGroup() const {
    const CDiagramObject* object = GetDiagramObject();
    CGroup* group = object ? object->GetGroup() : nullptr;
    // An object outside any group gives an empty wrapper, not null, so a script can still use the
    // result as an object.
    return group ? GetObjectDispatch(group) : NewEmpty(GetOwnerChart());
}

ComPtr<IDispatch> CAutoObject::GetOutermostEnclosingGroup() const {
    const CDiagramObject* object = GetDiagramObject();
    CGroup* outermost = object ? object->GetGroup() : nullptr;
    // Climbs until a group has no group of its own: for a shape in A, with A in B, the result is
    // B.
    while (outermost && outermost->GetGroup())
        outermost = outermost->GetGroup();
    return outermost ? GetObjectDispatch(outermost) : NewEmpty(GetOwnerChart());
}

}  // namespace ledgrove
