// The shape labels collection, one shape label, its font and the label transaction.
#include "automation/objectmodel/om_shape_label.h"

#include "automation/com/enumerator.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_text_field.h"
#include "automation/objectmodel/om_variants.h"
#include "core/data/textfields/variant_fields.h"
#include "core/model/chart/chart.h"
#include "core/model/labels/label_undo.h"
#include "core/model/labels/shape_label.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/styles/font_style.h"
#include "core/text/areas/text_area_ref.h"
#include "resources/object_model_ids.h"
#include "resources/properties_ids.h"

namespace ledgrove {
namespace {

/// The preset that stands for automatic placement in `Add`, and for no preset in the position's reader.
constexpr std::int32_t kNoPreset = 29;
/// Where wrapping starts when a label is first told to wrap.
constexpr int kFirstWrapWidth = 1440;

/// The chart of the label's shape; E_FAIL for a label whose shape is on none.
CChart& ChartOfLabelHost(const CDiagramObject* host) {
    // A missing host and a host without a chart end in the same error. The label transaction calls
    // this while constructing its base, so the error comes before a transaction exists.
    CChart* chart = host ? host->GetChart() : nullptr;
    if (!chart)
        ThrowOmError(E_FAIL);
    return *chart;
}

// Both 0 and 2 give no rotation, so an orientation written as 2 reads back as 0.
LabelRotation RotationOfOrientation(std::int32_t orientation) {
    switch (orientation) {
    case 1:
        return LabelRotation::Downward;
    case 3:
        return LabelRotation::Upward;
    default:
        return LabelRotation::None;
    }
}

}  // namespace

// CShapeLabelTransaction

CShapeLabelTransaction::CShapeLabelTransaction(CShapeLabel& label, UndoLabel undoLabel)
    : CChartTransaction{ChartOfLabelHost(label.GetHost()), undoLabel}, m_label{label} {}

// The label is invalidated here at its old place and again in End at its new one, so both areas
// are repainted. The record is taken before the caller changes anything, which lets undo return to
// the earlier state. When the chart transaction refuses, nothing is recorded and the caller must
// not change the label.
bool CShapeLabelTransaction::Begin() {
    if (!CChartTransaction::Begin())
        return false;
    m_label.Invalidate();
    RecordLabelChange(m_label);
    return true;
}

void CShapeLabelTransaction::End() {
    m_label.Invalidate();
    CChartTransaction::End();
}

// COmShapeLabels

std::int32_t COmShapeLabels::GetCount() const {
    return Native().GetCount();
}

ComPtr<IOmShapeLabel> COmShapeLabels::GetItem(const VARIANT& index) const {
    std::int32_t number = 0;
    VariantToLong(index, number);
    CShapeLabelList& labels = Native();
    // Callers count from 1 and the list from 0: with three labels, 3 reads slot 2, while 0 and 4
    // raise the error.
    if (number < 1 || number > labels.GetCount())
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    ComPtr<IOmShapeLabel> label;
    ThrowIfFailed(GetOmShapeLabel(&labels.GetAt(number - 1), kOmModelVersion, label.Put()));
    return label;
}

ComPtr<IUnknown> COmShapeLabels::GetNewEnum() const {
    return MakeObjectEnumerator(Native().GetLabels(), [&](CShapeLabel& label) {
        ComPtr<IOmShapeLabel> wrapper;
        ThrowIfFailed(GetOmShapeLabel(&label, kOmModelVersion, wrapper.Put()));
        return wrapper;
    });
}

ComPtr<IOmApplication> COmShapeLabels::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmObject> COmShapeLabels::GetParent() const {
    ComPtr<IOmObject> object;
    if (CDiagramObject* host = Native().GetHost())
        ThrowIfFailed(GetOmObject(host, kOmModelVersion, object.Put()));
    else
        ThrowIfFailed(MakeOm<COmObject>(object.Put(), {}));
    return object;
}

// Everything that can refuse the label (no chart, no field, a label the same as an existing one)
// is tested before the transaction opens, so a refusal leaves no undo step. A position of 29 looks
// for a free preset and 0 to 28 name one. Other numbers, such as -1 or 40, raise no error and keep
// the default place, unlike SetPosition, which rejects them.
ComPtr<IOmShapeLabel> COmShapeLabels::Add(std::int32_t kind, const VARIANT& value, std::int32_t position) {
    CShapeLabelList& labels = Native();
    CDiagramObject* host = labels.GetHost();
    CChart* chart = host ? host->GetChart() : nullptr;
    // A shape on no chart, or a kind and value that make no field, are refused without error information.
    if (!chart)
        ThrowOmResultOnly(E_FAIL);
    std::unique_ptr<CTextField> field = CreateTextFieldFromVariant(static_cast<TextFieldKind>(kind), value, chart);
    if (!field)
        ThrowOmResultOnly(E_FAIL);
    auto made = std::make_unique<CShapeLabel>();
    made->SetField(std::move(field), true);
    if (labels.FindSame(*made))
        ThrowOmError(IDE_OM_LABEL_ADD_FAILED);
    // Chosen before the label joins the list, whose default place is no preset anyway.
    LabelPosition place;
    if (position == kNoPreset) {
        const CShapeLabelList* lists[] = {&labels};
        place = ChooseFreePreset(lists, nullptr);
    } else if (position >= 0 && position < kNoPreset) {
        place = LabelPosition::FromPreset(static_cast<LabelPreset>(position));
    }
    CChartTransaction edit{*chart, IDS_UNDO_SHAPE_LABELS};
    // A refused transaction gives a null label without throwing; the new label is still owned here
    // and is freed on return.
    if (!edit.Begin())
        return nullptr;
    // Recorded while the list does not yet hold the new label. Add then takes ownership, and the
    // reference that it returns is the one to use from there on.
    RecordLabelAddition(labels);
    CShapeLabel& label = labels.Add(std::move(made));
    label.SetPosition(place, true);
    label.Invalidate();
    ComPtr<IOmShapeLabel> wrapper;
    // The result is kept until the transaction has ended. If wrapping fails, the label stays added
    // as a complete undo step and only then is the error raised.
    const HRESULT wrapped = GetOmShapeLabel(&label, kOmModelVersion, wrapper.Put());
    edit.End();
    ThrowIfFailed(wrapped);
    return wrapper;
}

// The result pointer is optional: without it the label is still added and its wrapper reference is
// released. It is cleared first, so that early exits and errors leave null behind. The owner is
// tested before the inner Add, which reads the native list at once.
STDMETHODIMP COmShapeLabels::Add(LONG kind, VARIANT value, LONG position, IOmShapeLabel** label) {
    if (label)
        *label = nullptr;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    return Guard([&] {
        ComPtr<IOmShapeLabel> added = Add(kind, value, position);
        if (label)
            *label = added.Detach();
    });
}

HRESULT GetOmShapeLabels(CShapeLabelList* labels, int version, IOmShapeLabels** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmShapeLabels>(result, {labels, labels ? &labels->GetWrapperCache() : nullptr});
}

// COmShapeLabel

template <class Change>
void COmShapeLabel::ChangeLabel(Change&& change) {
    // Every property writer of the label comes through here, after checking its argument. The
    // transaction needs a chart, so writing to a label whose shape is on none raises E_FAIL
    // although reading works. A refused Begin leaves the property as it was, without an error.
    // Nothing compares old and new values, so writing the current value goes through a transaction
    // too.
    CShapeLabel& label = Native();
    CShapeLabelTransaction edit{label, IDS_UNDO_SHAPE_LABELS};
    if (!edit.Begin())
        return;
    change(label);
    edit.End();
}

ComPtr<IOmApplication> COmShapeLabel::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmShapeLabels> COmShapeLabel::GetParent() const {
    ComPtr<IOmShapeLabels> labels;
    ThrowIfFailed(GetOmShapeLabels(Native().GetOwner(), kOmModelVersion, labels.Put()));
    return labels;
}

ComPtr<IOmTextField> COmShapeLabel::GetTextField() const {
    CShapeLabel& label = Native();
    const CDiagramObject* host = label.GetHost();
    // Reading the field does not require a chart: a label without one is passed on with a null
    // document.
    const CChart* chart = host ? host->GetChart() : nullptr;
    ComPtr<IOmTextField> field;
    ThrowIfFailed(GetOmTextField(CTextAreaRef{label, chart ? &chart->GetDocument() : nullptr}, 0, 0, false,
                                 kOmModelVersion, field.Put()));
    return field;
}

bool COmShapeLabel::GetHidden() const {
    return Native().IsHidden();
}

void COmShapeLabel::SetHidden(bool hidden) {
    ChangeLabel([&](CShapeLabel& label) { label.SetHidden(hidden); });
}

bool COmShapeLabel::GetFrozen() const {
    return Native().IsFrozen();
}

void COmShapeLabel::SetFrozen(bool frozen) {
    ChangeLabel([&](CShapeLabel& label) { label.SetFrozen(frozen); });
}

bool COmShapeLabel::GetShowName() const {
    return Native().ShowsNames();
}

void COmShapeLabel::SetShowName(bool show) {
    ChangeLabel([&](CShapeLabel& label) { label.SetShowNames(show); });
}

// A place that matches no preset reads as 29, a number that SetPosition refuses. Copying the
// position of such a label to another therefore raises an error.
std::int32_t COmShapeLabel::GetPosition() const {
    const std::optional<LabelPreset> preset = Native().GetLabelPosition().FindPresetPosition();
    return preset ? static_cast<std::int32_t>(*preset) : kNoPreset;
}

void COmShapeLabel::SetPosition(std::int32_t position) {
    // 29 gets an error of its own because it means "no preset" and names no place. The accepted
    // range is 0 to 28.
    if (position == kNoPreset)
        ThrowOmError(E_INVALIDARG);
    if (position < 0 || position > kNoPreset)
        ThrowOmError(IDE_OM_BAD_VALUE);
    ChangeLabel([&](CShapeLabel& label) {
        label.SetPosition(LabelPosition::FromPreset(static_cast<LabelPreset>(position)), true);
    });
}

ComPtr<IOmTextFont> COmShapeLabel::GetFont() const {
    ComPtr<IOmTextFont> font;
    ThrowIfFailed(GetOmShapeLabelFont(&Native(), kOmModelVersion, font.Put()));
    return font;
}

std::int32_t COmShapeLabel::GetOrientation() const {
    switch (Native().GetLabelPosition().rotation) {
    case LabelRotation::None:
        return 0;
    case LabelRotation::Downward:
        return 1;
    case LabelRotation::Upward:
        return 3;
    }
    // Reached only when the stored rotation is none of the three handled values.
    ThrowOmError(E_FAIL);
}

void COmShapeLabel::SetOrientation(std::int32_t orientation) {
    if (orientation < 0 || orientation > 3)
        ThrowOmError(IDE_OM_BAD_VALUE);
    ChangeLabel([&](CShapeLabel& label) {
        // Changes a copy of the whole position, so the label keeps its place and offsets while it
        // turns.
        LabelPosition position = label.GetLabelPosition();
        position.rotation = RotationOfOrientation(orientation);
        label.SetPosition(position, true);
    });
}

bool COmShapeLabel::GetWordWrap() const {
    // No separate wrap flag is read: a label wraps exactly when it has a maximum width.
    return Native().GetMaxWidth() != CShapeLabel::kNoMaxWidth;
}

void COmShapeLabel::SetWordWrap(bool wrap) {
    // Turning wrapping on leaves an existing width alone, so 2000 stays 2000. Turning it off
    // discards the width, and turning it on again starts from 1440.
    ChangeLabel([&](CShapeLabel& label) {
        if (!wrap)
            label.SetMaxWidth(CShapeLabel::kNoMaxWidth);
        else if (label.GetMaxWidth() == CShapeLabel::kNoMaxWidth)
            label.SetMaxWidth(kFirstWrapWidth);
    });
}

std::int32_t COmShapeLabel::GetMaxWidth() const {
    const int width = Native().GetMaxWidth();
    // The internal mark for "no maximum" is reported as 0, so callers never see its stored value.
    return width == CShapeLabel::kNoMaxWidth ? 0 : width;
}

void COmShapeLabel::SetMaxWidth(std::int32_t width) {
    ChangeLabel([&](CShapeLabel& label) { label.SetMaxWidth(width); });
}

std::int32_t COmShapeLabel::GetHorizontalAlignment() const {
    switch (Native().GetFontStyle().horizontalAlign) {
    case StyleAlign::Start:
        return 0;
    case StyleAlign::End:
        return 1;
    // Centre, and any alignment other than start or end, reads as 2.
    default:
        return 2;
    }
}

void COmShapeLabel::SetHorizontalAlignment(std::int32_t alignment) {
    if (alignment < 0 || alignment > 2)
        ThrowOmError(IDE_OM_BAD_VALUE);
    // The order must match the numbers that the reader returns: 0 start, 1 end, 2 centre. The
    // range check above keeps the index inside the table.
    constexpr StyleAlign kStored[] = {StyleAlign::Start, StyleAlign::End, StyleAlign::Center};
    ChangeLabel([&](CShapeLabel& label) {
        CFontStyle style = label.GetFontStyle();
        style.horizontalAlign = kStored[alignment];
        label.SetFontStyle(style);
    });
}

std::int32_t COmShapeLabel::GetOffsetX() const {
    return Native().GetLabelPosition().offset.cx;
}

void COmShapeLabel::SetOffsetX(std::int32_t offset) {
    ChangeLabel([&](CShapeLabel& label) {
        // Only the horizontal offset is replaced: from (10, 20), writing 50 gives (50, 20), with
        // the rotation kept.
        LabelPosition position = label.GetLabelPosition();
        position.offset.cx = offset;
        label.SetPosition(position, false);
    });
}

std::int32_t COmShapeLabel::GetOffsetY() const {
    return Native().GetLabelPosition().offset.cy;
}

void COmShapeLabel::SetOffsetY(std::int32_t offset) {
    ChangeLabel([&](CShapeLabel& label) {
        LabelPosition position = label.GetLabelPosition();
        position.offset.cy = offset;
        label.SetPosition(position, false);
    });
}

void COmShapeLabel::DoDelete() {
    CShapeLabel& label = Native();
    CShapeLabelList* labels = label.GetOwner();
    // A label without an owner, or one that its owner's list does not contain, is refused before a
    // transaction opens.
    const std::optional<int> index = labels ? labels->IndexOf(label) : std::nullopt;
    if (!index)
        ThrowOmError(E_UNEXPECTED);
    // Uses the plain chart transaction because the label transaction touches its label again in
    // End, by which time this one has left the list.
    CChartTransaction edit{ChartOfLabelHost(labels->GetHost()), IDS_UNDO_SHAPE_LABELS};
    if (!edit.Begin())
        return;
    // The label is invalidated and recorded while it is still in the list. Removal comes last, and
    // the label reference must not be used after it.
    label.Invalidate();
    RecordLabelRemoval(label);
    labels->RemoveAt(*index);
    edit.End();
}

HRESULT GetOmShapeLabel(CShapeLabel* label, int version, IOmShapeLabel** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmShapeLabel>(result, {label, label ? &label->GetWrapperCache() : nullptr});
}

// COmShapeLabelFont

CFontStyle COmShapeLabelFont::ReadStyle() const {
    return Native().GetFontStyle();
}

void COmShapeLabelFont::ChangeStyle(const std::function<void(CFontStyle&)>& change) {
    CShapeLabel& label = Native();
    CShapeLabelTransaction edit{label, IDS_UNDO_SHAPE_LABELS};
    if (!edit.Begin())
        return;
    // The callback edits a copy, which is stored whole once it returns. If it throws, the label's
    // style has not been touched.
    CFontStyle style = label.GetFontStyle();
    change(style);
    label.SetFontStyle(style);
    edit.End();
}

std::int32_t COmShapeLabelFont::ReportOnOff(OnOff value) {
    // On is reported as -1, the value of VARIANT_TRUE; any other state reads as 0.
    return value == OnOff::On ? -1 : 0;
}

HRESULT GetOmShapeLabelFont(CShapeLabel* label, int version, IOmTextFont** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The font wrapper is linked to the label itself and shares the label's cache with the label's
    // own wrapper. A null label passes a null cache and is not dereferenced.
    return GetCachedOm<COmShapeLabelFont>(result, {label, label ? &label->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
