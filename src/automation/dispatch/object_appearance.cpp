// How a drawing object looks: its main colour, border, fill, pattern and gradient, shadow and 3-D effect, its font,
// and the document's default format.
#include "automation/dispatch/object.h"

#include "automation/dispatch/font.h"
#include "core/document/doc_defaults.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/undo/transactions.h"
#include "core/text/areas/text_area_ref.h"
#include "core/text/editing/formatter.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/bundles.h"
#include "platform/graphics/drawing/draw_info.h"
#include "resources/editing_ids.h"
#include "resources/objects_ids.h"

namespace ledgrove {
namespace {

/// Both of the system's colours read as white, as a fill shows them on paper.
std::int32_t PlainFill(std::int32_t color) {
    return IsSpecialColor(static_cast<COLORREF>(color)) ? static_cast<std::int32_t>(kWhite) : color;
}

// Lines, shadows and pattern colours go through here, so a system colour reads as the colour it
// resolves to, not as the white that PlainFill gives.
std::int32_t Resolved(std::int32_t color) {
    return static_cast<std::int32_t>(ResolveSpecialColor(static_cast<COLORREF>(color), true));
}

/// Applies the attributes together as one format step.
void ApplyAttributes(CDiagramObject& object, const CAttributeSet& attributes, unsigned label = IDS_UNDO_FORMAT) {
    // The transaction belongs to a chart, so an object outside one is left as it is.
    CChart* chart = object.GetChart();
    if (!chart)
        return;
    CObjectTransaction edit{*chart, label, CObjectSet{object}, Record::Format};
    // Begin can refuse the step. The attributes then stay untouched and End is not called.
    if (!edit.Begin())
        return;
    // Set between Begin and End, so that several attributes, such as a fill kind and its pattern,
    // are undone together.
    object.SetAttributes(attributes);
    edit.End();
}

// The single-attribute counterpart of ApplyAttributes: SetAttributeValue opens the transaction
// itself. A null object is ignored, which lets the setters pass GetDiagramObject() straight in.
void SetOne(CDiagramObject* object, Attribute attribute, std::int32_t value) {
    if (object)
        object->SetAttributeValue(attribute, value, UndoMode::OwnTransaction, IDS_UNDO_FORMAT);
}

// Both ends belong to the range. The setters use it to ignore a value outside their range, not to
// clamp it.
bool InRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

}  // namespace

// The kind of object decides which attribute counts as its main colour. The answer is 0 without an
// object or for another kind, and 0 is also black as a COLORREF, so the border and fill getters
// use -1 instead.
std::int32_t CAutoObject::GetColor() {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return 0;
    if (object->IsKindOf(ObjectType::Shape))
        return PlainFill(object->GetAttributeValue(Attribute::FillColor));
    if (object->IsKindOf(ObjectType::Line))
        return Resolved(object->GetAttributeValue(Attribute::LineColor));
    // Text keeps its colour in its font, so the font wrapper answers for it, and SetColor writes
    // through the same wrapper.
    if (object->IsKindOf(ObjectType::TextBlock))
        return CAutoFont{this, FontTarget::ObjectText}.GetColor();
    return 0;
}

// Tells the kinds apart in the same order as GetColor, so a colour that is set is read back from
// the same place. Objects of other kinds are left alone.
void CAutoObject::SetColor(std::int32_t value) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return;
    if (object->IsKindOf(ObjectType::Shape)) {
        SetOne(object, Attribute::FillColor, value);
    } else if (object->IsKindOf(ObjectType::Line)) {
        // The arrowheads take the line's colour.
        ApplyAttributes(
            *object,
            {{Attribute::LineColor, value}, {Attribute::SourceArrowColor, value}, {Attribute::DestArrowColor, value}},
            IDS_UNDO_FORMAT_LINE);
    } else if (object->IsKindOf(ObjectType::TextBlock)) {
        CAutoFont{this, FontTarget::ObjectText}.SetColor(value);
    }
}

// Queues the colour on the chart instead of setting it now. Until the queue runs, GetColor still
// gives the old colour.
void CAutoObject::CachedSetColor(std::int32_t value) {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    // The action captures the object and the value but not this wrapper, which may be gone by the
    // time the queue runs. It asks for the object's wrapper again and goes through SetColor, so
    // the kinds are treated alike on both paths.
    chart->QueueDeferredAction([object = CObjectRef{object}, value] {
        // The object had a chart when the action was queued but may have left it since; there is
        // then nothing to colour or repaint.
        CChart* owner = object->GetChart();
        if (!owner)
            return;
        // Invalidated before the change and again after it, so that both the old and the new look
        // are repainted.
        owner->InvalidateObjectTree(*object);
        const ComPtr<IDispatch> wrapper = GetObjectDispatch(object.Get());
        if (auto* target = CDispatchTarget::FromDispatch<CAutoObject>(wrapper.Get()))
            target->SetColor(value);
        owner->InvalidateObjectAndChildren(*object);
    });
}

// Each call makes a new font wrapper bound to this object's text; two calls give two wrappers over
// the same text.
ComPtr<IDispatch> CAutoObject::GetFont() {
    return MakeRef<CAutoFont>(this, FontTarget::ObjectText)->Share();
}

// Works in two parts inside one object transaction: the default attributes for shapes and lines,
// then the default font for an object of any kind that has text.
void CAutoObject::ApplyDefaults() {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_MOVE, CObjectSet{*object}, Record::Format};
    if (!edit.Begin())
        return;
    // Lines take the same default set as shapes.
    if (object->IsKindOf(ObjectType::Shape) || object->IsKindOf(ObjectType::Line))
        object->SetAttributes(chart->GetDefaultAttributes(DefaultAttributes::Shape));
    // Only the first text area is restyled. HasTextArea is asked first because the area is
    // dereferenced below.
    if (object->GetTextCount() > 0 && object->HasTextArea(0)) {
        CTextAreaRef areas{*object};
        // The text has a change of its own within the object's transaction. If it is refused, the
        // attributes set above stay and the outer step still ends normally.
        if (areas.BeginChange(IDS_UNDO_MOVE)) {
            // The undo copy has to be taken before the formatter runs, or it would hold the new
            // font.
            areas.RecordTextUndo(0);
            CRTFormatter{*object->GetTextArea(0)}.ApplyFontStyle(chart->GetDefaultFontStyle(DefaultFont::Shape));
            // A new font changes how the text is laid out, so the text is reformatted first and
            // the object recalculated from the result.
            object->GetTextArea(0)->Reformat();
            object->Recalc();
            areas.CommitChange();
        }
    }
    edit.End();
}

// Gives false, with nothing changed, for no chart, a value out of range or a refused transaction.
// All four numbers are checked before anything is built from them, so one bad number rejects the
// whole call.
bool CAutoObject::ApplyFillGradient(std::int16_t type, std::int16_t first, std::int16_t second, std::int16_t angle) {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart || !InRange(type, 1, 3) || !InRange(first, 0, 100) || !InRange(second, 0, 100) ||
        !InRange(angle, 0, 360))
        return false;
    // Callers count the types from 1 and the kinds count from 0, and the angle is stored times
    // ten: type 2 with 20, 80 and 45 becomes kind 1 with 20, 80 and 450. The range check has
    // already made sure that both percentages fit in a byte.
    const GRADIENTDATA gradient{static_cast<GradientKind>(type - 1), static_cast<std::uint8_t>(first),
                                static_cast<std::uint8_t>(second), angle * 10};
    CObjectTransaction edit{*chart, IDS_UNDO_FORMAT, CObjectSet{*object}, Record::Format};
    if (!edit.Begin())
        return false;
    // The fill kind goes along with the gradient, because a shape with a solid fill would
    // otherwise keep it and only store the gradient.
    object->SetAttributes({{Attribute::Gradient, gradient.ToAttr()},
                           {Attribute::FillKind, static_cast<std::int32_t>(FillKind::Gradient)}});
    edit.End();
    return true;
}

// Without an object the answer is -1, which is no plain RGB value and so differs from black.
std::int32_t CAutoObject::GetBorderColor() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? Resolved(object->GetAttributeValue(Attribute::LineColor)) : -1;
}

void CAutoObject::SetBorderColor(std::int32_t value) {
    SetOne(GetDiagramObject(), Attribute::LineColor, value);
}

// Gives the automation number for a stored line style: 0 for no line, otherwise one more than the
// stored number. None is tested first, apart from the range, and an unknown number reads as 1.
std::int16_t BorderStyleOf(std::int32_t lineStyle) {
    const auto style = static_cast<LineStyle>(lineStyle);
    if (style == LineStyle::None)
        return 0;
    if (style < LineStyle::Solid || style > LineStyle::Null)
        return 1;
    return static_cast<std::int16_t>(lineStyle + 1);
}

std::int16_t CAutoObject::GetBorderStyle() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    return BorderStyleOf(object->GetAttributeValue(Attribute::LineStyle));
}

// Reverses BorderStyleOf: 0 stores None, and 1 to 5 store 0 to 4, so 3 is stored as 2. Other
// values are ignored.
void CAutoObject::SetBorderStyle(std::int16_t value) {
    if (InRange(value, 0, 5))
        SetOne(GetDiagramObject(), Attribute::LineStyle,
               value == 0 ? static_cast<std::int32_t>(LineStyle::None) : value - 1);
}

// The width is numbered one above its size in points: a line of 2 points reads as 3, and a line of
// 0 points as 1.
std::int16_t CAutoObject::GetBorderWidth() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    const auto width = static_cast<std::int16_t>(object->GetAttributeValue(Attribute::LineWidth));
    return static_cast<std::int16_t>(CDrawInfo::LPtoPointSize(width) + 1);
}

// Takes 1 to 5, which stand for 0 to 4 points, the reverse of GetBorderWidth's added one.
void CAutoObject::SetBorderWidth(std::int16_t value) {
    if (InRange(value, 1, 5))
        SetOne(GetDiagramObject(), Attribute::LineWidth, CDrawInfo::PointSizetoLP(value - 1));
}

// Treats system colours as GetColor does for a shape, but reads the attribute for any kind of
// object and gives -1 without one.
std::int32_t CAutoObject::GetFillColor() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? PlainFill(object->GetAttributeValue(Attribute::FillColor)) : -1;
}

void CAutoObject::SetFillColor(std::int32_t value) {
    SetOne(GetDiagramObject(), Attribute::FillColor, value);
}

// Numbers 0 and 1 come from the fill kind, and the stored pattern is read only for the other
// kinds. A gradient fill therefore also answers with the pattern stored beside it.
std::int16_t CAutoObject::GetFillPattern() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    const std::int32_t kind = object->GetAttributeValue(Attribute::FillKind);
    if (kind == static_cast<std::int32_t>(FillKind::None))
        return 0;
    if (kind == static_cast<std::int32_t>(FillKind::Solid))
        return 1;
    const std::int32_t pattern = object->GetAttributeValue(Attribute::Pattern);
    // A stored 33 reads as 2 and a stored 0 as 3; the rest read one higher, so 1 gives 2 and 31
    // gives 32.
    return static_cast<std::int16_t>(pattern == 33 ? 2 : pattern == 0 ? 3 : pattern + 1);
}

// Values 0 and 1 change only the fill kind, so the stored pattern stays. From 2 on, the kind and
// the pattern are set in one step.
void CAutoObject::SetFillPattern(std::int16_t value) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !InRange(value, 0, 33))
        return;
    if (value == 0) {
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::None)}});
    } else if (value == 1) {
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Solid)}});
    } else {
        // Both 2 and 33 store 1, and 3 stores 0; the rest store one less, so 4 stores 3.
        // GetFillPattern gives 2, 3 and 4 back as they were set, while 33 comes back as 2.
        const std::int32_t pattern = value == 2 || value == 33 ? 1 : value == 3 ? 0 : value - 1;
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Pattern)},
                                  {Attribute::Pattern, pattern}});
    }
}

// Spells out each kind's number, so the answers do not depend on how FillKind is numbered. An
// unknown kind gives -1, as a missing object does.
std::int16_t CAutoObject::GetFillType() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    switch (static_cast<FillKind>(object->GetAttributeValue(Attribute::FillKind))) {
    case FillKind::None:
        return 0;
    case FillKind::Solid:
        return 1;
    case FillKind::Pattern:
        return 2;
    case FillKind::Gradient:
        return 3;
    default:
        return -1;
    }
}

// Choosing a pattern or a gradient also resets its details, and choosing none or solid leaves them
// stored. Values other than 0 to 3 do nothing.
void CAutoObject::SetFillType(std::int16_t value) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return;
    switch (value) {
    case 0:
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::None)}});
        break;
    case 1:
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Solid)}});
        break;
    case 2:
        // Starts from pattern 0, which GetFillPattern reports as 3, whatever pattern was stored
        // before.
        ApplyAttributes(*object,
                        {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Pattern)}, {Attribute::Pattern, 0}});
        break;
    case 3:
        // Writes a default gradient over the stored one. SetGradientType is the call that keeps
        // the stored settings.
        ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Gradient)},
                                  {Attribute::Gradient, GRADIENTDATA{}.ToAttr()}});
        break;
    default:
        break;
    }
}

// Reads the stored gradient whatever the fill kind is, so an answer here does not mean that the
// object is filled with a gradient.
std::int16_t CAutoObject::GetGradientType() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    return static_cast<std::int16_t>(GRADIENTDATA::FromAttr(object->GetAttributeValue(Attribute::Gradient)).kind);
}

// Also turns the fill into a gradient if it was something else. The number is the stored kind
// itself, not one higher as in ApplyFillGradient.
void CAutoObject::SetGradientType(std::int16_t value) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || !InRange(value, 0, 3))
        return;
    // The gradient is packed into one attribute, so it is unpacked, given the new kind and packed
    // again; its other settings carry over.
    GRADIENTDATA gradient = GRADIENTDATA::FromAttr(object->GetAttributeValue(Attribute::Gradient));
    gradient.kind = static_cast<GradientKind>(value);
    ApplyAttributes(*object, {{Attribute::FillKind, static_cast<std::int32_t>(FillKind::Gradient)},
                              {Attribute::Gradient, gradient.ToAttr()}});
}

std::int32_t CAutoObject::GetShadowColor() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? Resolved(object->GetAttributeValue(Attribute::ShadowColor)) : -1;
}

void CAutoObject::SetShadowColor(std::int32_t value) {
    SetOne(GetDiagramObject(), Attribute::ShadowColor, value);
}

// Shared by the shadow and 3-D getters. The attribute is narrowed to 16 bits, and a missing object
// reads as -1.
std::int16_t CAutoObject::GetShortAttribute(Attribute attribute) const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? static_cast<std::int16_t>(object->GetAttributeValue(attribute)) : -1;
}

std::int16_t CAutoObject::GetShadowType() const {
    return GetShortAttribute(Attribute::ShadowKind);
}

void CAutoObject::SetShadowType(std::int16_t value) {
    if (InRange(value, 0, 16))
        SetOne(GetDiagramObject(), Attribute::ShadowKind, value);
}

std::int16_t CAutoObject::GetShadowOffset() const {
    return GetShortAttribute(Attribute::ShadowOffset);
}

// The offset is stored as given, with no change of unit, so GetShadowOffset returns the same
// number.
void CAutoObject::SetShadowOffset(std::int16_t value) {
    if (InRange(value, 0, 5))
        SetOne(GetDiagramObject(), Attribute::ShadowOffset, value);
}

std::int16_t CAutoObject::GetStock3DStyle() const {
    return GetShortAttribute(Attribute::ThreeDKind);
}

// Here -1 is a style that can be set, so a -1 from GetStock3DStyle can mean that style as well as
// a missing object.
void CAutoObject::SetStock3DStyle(std::int16_t value) {
    if (InRange(value, -1, 19))
        SetOne(GetDiagramObject(), Attribute::ThreeDKind, value);
}

std::int16_t CAutoObject::GetThreeDDepth() const {
    return GetShortAttribute(Attribute::ThreeDDepth);
}

// The depth starts at 1; a 0 is ignored and does not switch the effect off.
void CAutoObject::SetThreeDDepth(std::int16_t value) {
    if (InRange(value, 1, 5))
        SetOne(GetDiagramObject(), Attribute::ThreeDDepth, value);
}

std::int32_t CAutoObject::GetPatternColor() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? Resolved(object->GetAttributeValue(Attribute::SecondColor)) : -1;
}

void CAutoObject::SetPatternColor(std::int32_t value) {
    SetOne(GetDiagramObject(), Attribute::SecondColor, value);
}

// Only a snap sheet can say no. Any other object, and a missing one, answers true.
bool CAutoObject::GetAllowStyling() const {
    const CDiagramObject* object = GetDiagramObject();
    const CSnapSheet* sheet = object ? object->AsSnapSheet() : nullptr;
    return !sheet || sheet->GetFormat().options.Has(SheetOption::CustomLines);
}

// Returns early for anything but a snap sheet, and when the option already has the value, so that
// no change is noted for nothing.
void CAutoObject::SetAllowStyling(bool value) {
    CDiagramObject* object = GetDiagramObject();
    CSnapSheet* sheet = object ? object->AsSnapSheet() : nullptr;
    if (!sheet || sheet->GetFormat().options.Has(SheetOption::CustomLines) == value)
        return;
    // Works on a copy of the whole format and hands it back through SetFormat, so the sheet's
    // other options are kept.
    SheetFormat format = sheet->GetFormat();
    format.options.Set(SheetOption::CustomLines, value);
    sheet->SetFormat(format);
    NoteChange(*sheet);
}

}  // namespace ledgrove
