// The shape: attributes applied as the Format commands apply them, text, fitting, number, snap-sheet name and the
// return to the class's definition.
#include "automation/objectmodel/om_shape.h"

#include "automation/dispatch/object.h"
#include "automation/objectmodel/event_info.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_connect_point.h"
#include "automation/objectmodel/om_department_membership.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_diagram_object.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_format_shape.h"
#include "automation/objectmodel/om_graphic.h"
#include "automation/objectmodel/om_library_entry.h"
#include "automation/objectmodel/om_note_text.h"
#include "automation/objectmodel/om_path.h"
#include "automation/objectmodel/om_record.h"
#include "automation/objectmodel/om_shape_links.h"
#include "automation/objectmodel/om_shape_number.h"
#include "automation/objectmodel/om_text_block.h"
#include "core/data/simulation/run_path_set.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet_names.h"
#include "core/model/objects/object_set.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/symbol_undo.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/fit_to_text.h"
#include "core/text/areas/text_area_ref.h"
#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/attributes/gradient_table.h"
#include "resources/define_shape_ids.h"
#include "resources/editing_ids.h"
#include "resources/object_model_ids.h"
#include "resources/objects_ids.h"

#include <olectl.h>

namespace ledgrove {
namespace {

// Lets a script read and change one native shape. Plain reads go straight to the shape, while
// attribute writes meet in Apply, which runs the editor's command on a selection holding that
// shape alone. Text, symbol and class changes open an edit of their own and stop without an error
// when its Begin refuses. Related objects come from GetOm functions, whose failed results are
// thrown. ChartOf guards the changes that need a chart: it throws before anything is touched when
// the shape has none.
CChart& ChartOf(const CShape& shape) {
    CChart* chart = shape.GetChart();
    // A shape taken off its chart (deleted, and held by the history) has nothing to be changed on.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    return *chart;
}

/// The 3-D styles that a script may choose, counted from 1; 0 is none.
constexpr std::int32_t kStock3DStyles = 16;

// Both bounds are allowed values. The setters call this before their first Apply, so a refused
// value leaves the shape as it was.
void RequireRange(std::int32_t value, std::int32_t least, std::int32_t most) {
    if (value < least || value > most)
        ThrowOmError(IDE_OM_BAD_VALUE);
}

}  // namespace

ComPtr<IOmObject> COmShape::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IDispatch> COmShape::GetDispatchShape() const {
    CShape& shape = Native();
    // The object's one wrapper of that model, made now when it has none, hands out its shape.
    const ComPtr<IDispatch> object = CAutoObject::GetObjectDispatch(&shape);
    // The reference in `object` is held until the method returns, so the wrapper looked up here
    // stays referenced while its shape is fetched. No wrapper gives null, not an error.
    CAutoObject* wrapper = CAutoObject::Find(shape);
    return wrapper ? wrapper->GetShape() : nullptr;
}

ComPtr<IOmConnectPoints> COmShape::GetConnectPoints() const {
    ComPtr<IOmConnectPoints> points;
    ThrowIfFailed(GetOmConnectPoints(&Native(), kOmModelVersion, points.Put()));
    return points;
}

ComPtr<IOmShapeLinks> COmShape::GetLinks() const {
    ComPtr<IOmShapeLinks> links;
    ThrowIfFailed(GetOmShapeLinks(&Native(), kOmModelVersion, links.Put()));
    return links;
}

ComPtr<IOmObjectRecords> COmShape::GetRecords() const {
    ComPtr<IOmObjectRecords> records;
    ThrowIfFailed(GetOmObjectRecords(&Native().GetRecordList(), kOmModelVersion, records.Put()));
    return records;
}

ComPtr<IOmApplication> COmShape::GetApplication() const {
    return GetOmApplicationInterface();
}

// Unlike the neighbouring getters this one throws for a shape that has left its chart, since it is
// the chart that the diagram wraps.
ComPtr<IOmDiagram> COmShape::GetDiagram() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&ChartOf(Native()), kOmModelVersion, diagram.Put()));
    return diagram;
}

// Goes through GetOmShape, and so through the shape's wrapper cache, instead of handing out a
// pointer made from this object.
ComPtr<IOmShape> COmShape::GetShape() const {
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(&Native(), kOmModelVersion, shape.Put()));
    return shape;
}

std::int32_t COmShape::Read(Attribute attribute) const {
    return Native().GetAttributeValue(attribute);
}

// The common end of the attribute setters. ChartOf is called only for its exception; its result is
// not needed. The temporary selection supplies the command target, so the user's own selection on
// the chart plays no part and is not changed here.
void COmShape::Apply(const CAttributeSet& attributes) {
    CShape& shape = Native();
    ChartOf(shape);
    CSelection alone{shape};
    alone.GetCmdTarget().ApplyAttributes(attributes, ObjectType::Shape);
}

// Wraps one value in a set of its own. A caller whose values belong together, such as
// SetPresetGradient, fills one set and calls the other overload once.
void COmShape::Apply(Attribute attribute, std::int32_t value) {
    CAttributeSet attributes;
    attributes.SetAttribute(attribute, value);
    Apply(attributes);
}

// OleTranslateColor turns an OLE colour into a plain RGB value before it is stored. The system
// colour 0x80000005, the window background, becomes whatever RGB the system has for it at this
// moment, so the stored colour does not follow a later change of the system's colours; 0x000000FF,
// a plain red, is stored as it is. A value that cannot be translated is reported as a bad first
// argument, and nothing is applied.
void COmShape::ApplyColor(Attribute attribute, std::int32_t color) {
    COLORREF translated = 0;
    if (FAILED(::OleTranslateColor(static_cast<OLE_COLOR>(color), nullptr, &translated)))
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    Apply(attribute, static_cast<std::int32_t>(translated));
}

// Every colour reads the window's colours as the system has them, the window's text as text and not as background.

std::int32_t COmShape::GetFillColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::FillColor), false));
}

void COmShape::SetFillColor(std::int32_t color) {
    ApplyColor(Attribute::FillColor, color);
}

std::int32_t COmShape::GetPatternColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::SecondColor), false));
}

void COmShape::SetPatternColor(std::int32_t color) {
    ApplyColor(Attribute::SecondColor, color);
}

std::int32_t COmShape::GetBorderColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::LineColor), false));
}

void COmShape::SetBorderColor(std::int32_t color) {
    ApplyColor(Attribute::LineColor, color);
}

std::int32_t COmShape::GetShadowColor() const {
    return static_cast<std::int32_t>(ResolveSpecialColor(Read(Attribute::ShadowColor), false));
}

void COmShape::SetShadowColor(std::int32_t color) {
    ApplyColor(Attribute::ShadowColor, color);
}

std::int32_t COmShape::GetFillType() const {
    return Read(Attribute::FillKind);
}

// The range runs over the enumeration from None to Gradient, so a new kind must lie between these
// two to be accepted here.
void COmShape::SetFillType(std::int32_t kind) {
    RequireRange(kind, static_cast<std::int32_t>(FillKind::None), static_cast<std::int32_t>(FillKind::Gradient));
    Apply(Attribute::FillKind, kind);
}

// Reading can change the shape. One that has no symbol of its own is first given a duplicate of
// the symbol it shows, so that edits through the returned graphic reach this shape and not the
// shared symbol. When there is no symbol at all, nothing is duplicated and the link is made with
// null.
ComPtr<IOmGraphic> COmShape::GetGraphic() const {
    CShape& shape = Native();
    if (!shape.GetOwnSymbol() && shape.GetSymbol())
        shape.SetSymbol(shape.GetSymbol()->Duplicate());
    ComPtr<IOmGraphic> graphic;
    ThrowIfFailed(
        GetOmGraphic(COmGraphicLink::CreateForObject(shape.GetSymbol(), &shape), 0, kOmModelVersion, graphic.Put()));
    return graphic;
}

// Takes a graphic by value: the shape gets a duplicate, so later changes to the given graphic do
// not reach it.
void COmShape::SetGraphic(IUnknown* graphic) {
    CShape& shape = Native();
    CSymbol* given = GetSymbolOfGraphic(graphic);
    if (!given)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    // The link names the symbol that the shape has before the change, and the scope must begin on
    // it before that symbol is released or replaced below.
    const std::unique_ptr<COmGraphicLink> link = COmGraphicLink::CreateForObject(shape.GetSymbol(), &shape);
    CGraphicEditScope scope{*link};
    if (!scope.Begin())
        return;
    // A graphic that equals the class's own is not stored as a copy. The shape drops its symbol
    // instead and shows the class's again. The pointer comparison comes first and spares the full
    // IsEqual when the script hands back the class's very symbol. A shape without a class always
    // gets a copy.
    const CSymbol* classGraphic = shape.GetShapeClass() ? shape.GetShapeClass()->GetSymbol() : nullptr;
    if (classGraphic && (given == classGraphic || given->IsEqual(*classGraphic)))
        shape.ReleaseSymbol();
    else
        shape.SetSymbol(given->Duplicate());
}

// Scripts count patterns from 1, the attribute from 0: pattern 1 is stored as 0 and pattern 32 as
// 31. SetFillPattern takes the same 1 off again.
std::int16_t COmShape::GetFillPattern() const {
    return static_cast<std::int16_t>(Read(Attribute::Pattern) + 1);
}

void COmShape::SetFillPattern(std::int16_t pattern) {
    RequireRange(pattern, 1, 32);
    Apply(Attribute::Pattern, pattern - 1);
}

std::int32_t COmShape::GetBorderStyle() const {
    return Read(Attribute::LineStyle);
}

void COmShape::SetBorderStyle(std::int32_t style) {
    RequireRange(style, static_cast<std::int32_t>(LineStyle::None), static_cast<std::int32_t>(LineStyle::DashDotDot));
    Apply(Attribute::LineStyle, style);
}

// Only the low 16 bits of the attribute fit the answer: a stored 70000 would read as 4464. The
// setter takes 16 bits as well, so a width written here reads back unchanged.
std::int16_t COmShape::GetBorderWidth() const {
    return static_cast<std::int16_t>(Read(Attribute::LineWidth));
}

void COmShape::SetBorderWidth(std::int16_t width) {
    Apply(Attribute::LineWidth, width);
}

std::int32_t COmShape::GetShadowOffset() const {
    return Read(Attribute::ShadowOffset);
}

void COmShape::SetShadowOffset(std::int32_t offset) {
    Apply(Attribute::ShadowOffset, offset);
}

std::int32_t COmShape::GetShadowType() const {
    return Read(Attribute::ShadowKind);
}

// The new shadow is applied first and the 3-D effect is cleared after it. Taking the shadow away
// leaves the 3-D attribute alone, so kNoShadow never removes an effect that a script has set.
void COmShape::SetShadowType(std::int32_t kind) {
    RequireRange(kind, kNoShadow, kLastShadowKind);
    Apply(Attribute::ShadowKind, kind);
    // A shadow and a 3-D effect exclude each other.
    if (kind != kNoShadow)
        Apply(Attribute::ThreeDKind, kNo3D);
}

// The attribute lies one below the script's number: style 1 is stored as 0, style 16 as 15, and
// style 0, no effect, as -1, which reads back as 0.
std::int32_t COmShape::GetStock3DStyle() const {
    return Read(Attribute::ThreeDKind) + 1;
}

// The counterpart of SetShadowType: any real style clears the shadow, while style 0 removes the
// effect and leaves the shadow as it is.
void COmShape::SetStock3DStyle(std::int32_t style) {
    RequireRange(style, 0, kStock3DStyles);
    Apply(Attribute::ThreeDKind, style - 1);
    if (style != 0)
        Apply(Attribute::ShadowKind, kNoShadow);
}

std::int16_t COmShape::GetThreeDDepth() const {
    return static_cast<std::int16_t>(Read(Attribute::ThreeDDepth));
}

void COmShape::SetThreeDDepth(std::int16_t depth) {
    Apply(Attribute::ThreeDDepth, depth);
}

std::int16_t COmShape::GetPresetGradient() const {
    CGradientTable& gallery = GetPredefinedGradients();
    // The count is taken before the lookup, because FindOrAdd may add an entry. An index at or
    // beyond this count was not in the table before the call, and answers 0, as a negative index
    // does. An index of 4 answers position 5.
    const int count = gallery.GetCount();
    const int index = gallery.FindOrAdd(GRADIENTDATA::FromAttr(Read(Attribute::Gradient)));
    return static_cast<std::int16_t>(index >= 0 && index < count ? index + 1 : 0);
}

// Position 1 is the table's entry 0. A position without an entry throws before anything is
// applied.
void COmShape::SetPresetGradient(std::int16_t position) {
    const std::optional<GRADIENTDATA> gradient = GetPredefinedGradients().GetGradientData(position - 1);
    if (position < 1 || !gradient)
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    // The gradient and the fill kind travel in one set and so in one command; the gradient alone
    // would leave a shape of another fill kind with that kind.
    CAttributeSet attributes;
    attributes.SetAttribute(Attribute::Gradient, gradient->ToAttr());
    attributes.SetAttribute(Attribute::FillKind, FillKind::Gradient);
    Apply(attributes);
}

ComPtr<IOmShapeNumber> COmShape::GetNumber() const {
    ComPtr<IOmShapeNumber> number;
    ThrowIfFailed(GetOmShapeNumber(&Native(), kOmModelVersion, number.Put()));
    return number;
}

ComPtr<IOmShapeNote> COmShape::GetShapeText() const {
    ComPtr<IOmShapeNote> note;
    ThrowIfFailed(GetOmShapeNote(&Native(), kOmModelVersion, note.Put()));
    return note;
}

// The answer wraps the new text block, not this shape. When the conversion yields no block, the
// script gets the error for a shape without attached text.
ComPtr<IOmTextBlock> COmShape::ConvertToTextBlock() {
    CShape& shape = Native();
    // A shape off its chart is held by the history, which alone may change it.
    if (!shape.GetChart())
        ThrowOmError(E_UNEXPECTED);
    CTextBlock* block = shape.ConvertToGraphic();
    if (!block)
        ThrowOmError(IDE_OM_NO_ATTACHED_TEXT);
    ComPtr<IOmTextBlock> wrapper;
    ThrowIfFailed(GetOmTextBlock(block, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

bool COmShape::GetNumberShown() const {
    return Native().IsNumberShown();
}

// Works as Apply does: the chart is checked for its exception, then the editor's own command runs
// on this shape alone.
void COmShape::SetNumberShown(bool shown) {
    CShape& shape = Native();
    ChartOf(shape);
    CSelection alone{shape};
    alone.GetCmdTarget().SetShapeNumbersShown(shown);
}

std::string COmShape::GetText() const {
    return Native().GetText(true);
}

// The transaction covers just this shape and is opened before the text changes. When Begin
// refuses, the text stays and the script sees no error.
void COmShape::SetText(const std::string& text) {
    CShape& shape = Native();
    CTextTransaction edit{ChartOf(shape), IDS_UNDO_TEXT, 0, CObjectSet{shape}};
    if (!edit.Begin())
        return;
    // As a text edit: OnTextEdit may refuse, OnTextChange follows, and the shape grows to hold the text.
    shape.SetText(0, text, true);
    edit.End();
}

// Differs from GetText only in reading the raw text. Writing makes no such difference: SetTextLF
// hands its text to SetText.
std::string COmShape::GetTextLF() const {
    return Native().GetRawText(true);
}

void COmShape::SetTextLF(const std::string& text) {
    SetText(text);
}

// Each call builds a new path set from the shape and gives its ownership to the wrapper being
// made.
ComPtr<IOmSimPaths> COmShape::GetPaths() const {
    ComPtr<IOmSimPaths> paths;
    ThrowIfFailed(GetOmSimPaths(std::make_unique<CRunPathSet>(Native()), kOmModelVersion, paths.Put()));
    return paths;
}

ComPtr<IOmShapeDepartments> COmShape::GetDepartments() const {
    ComPtr<IOmShapeDepartments> departments;
    ThrowIfFailed(GetOmShapeDepartments(&Native(), kOmModelVersion, departments.Put()));
    return departments;
}

ComPtr<IOmDepartment> COmShape::GetDepartment() const {
    return GetShapeLane(Native(), false);
}

// Moves the shape itself to the department, whereas SetCurrentDepartment goes to
// SetShapeCurrentLane. The two getters share one helper and differ in its flag: false for the
// department, true for the current one.
void COmShape::SetDepartment(IDispatch* department) {
    MoveShapeToLane(Native(), department);
}

ComPtr<IOmDepartment> COmShape::GetCurrentDepartment() const {
    return GetShapeLane(Native(), true);
}

void COmShape::SetCurrentDepartment(IDispatch* department) {
    SetShapeCurrentLane(Native(), department);
}

ComPtr<IOmShapeDepartmentNames> COmShape::GetDepartmentNames() const {
    ComPtr<IOmShapeDepartmentNames> names;
    ThrowIfFailed(GetOmShapeDepartmentNames(&Native(), kOmModelVersion, names.Put()));
    return names;
}

// The mode is cast straight to FitMode, so the range check, from -1 to 3, must come first to keep
// other numbers out of the enumeration.
void COmShape::DoFitToText(std::int32_t mode) {
    RequireRange(mode, -1, 3);
    CShape& shape = Native();
    ChartOf(shape);
    FitObjectToText(shape, static_cast<FitMode>(mode), true);
}

// Two different errors: a null argument is a bad argument, while an object that is no library
// entry is reported as not being a shape. Both are raised before the chart is asked for.
void COmShape::DoReplaceShape(IUnknown* entry) {
    if (!entry)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    const COmLibraryEntry* wrapper = LibraryEntryBehind(entry);
    if (!wrapper)
        ThrowOmError(IDE_OM_NOT_SHAPE);
    CShape& shape = Native();
    CChart& chart = ChartOf(shape);
    // An entry that has an owner is shared by reference; one without an owner is cloned for this
    // chart's document.
    CShapeLibEntry& definition = wrapper->GetEntry();
    // A palette entry is its wrapper's own, which the chart must not take over: the chart gets a copy.
    LibraryShapeSource source{definition.GetOwner()
                                  ? Ref<CShapeLibEntry>{&definition}
                                  : definition.Clone(&chart.GetDocument(), NewGuid::No, WithProject::Yes)};
    CSelection alone{shape};
    alone.GetCmdTarget().ReplaceShapes(source);
}

// An empty name counts as no link, just as a missing one does.
bool COmShape::GetSnapSheetLinked() const {
    const std::optional<std::string>& name = Native().GetSnapSheetName();
    return name && !name->empty();
}

// Only false on a linked shape does anything, by removing the name. True changes nothing, because
// a link needs a name, which SetSnapSheetName supplies.
void COmShape::SetSnapSheetLinked(bool linked) {
    CShape& shape = Native();
    if (!linked && GetSnapSheetLinked())
        CSnapSheetData{ChartOf(shape)}.RemoveSnapSheetName(shape);
}

// The link is checked first because the optional name is dereferenced below; without a name the
// script gets an error, not an empty string.
std::string COmShape::GetSnapSheetName() const {
    if (!GetSnapSheetLinked())
        ThrowOmError(IDE_OM_NO_SNAP_SHEET);
    return *Native().GetSnapSheetName();
}

void COmShape::SetSnapSheetName(const std::string& name) {
    CShape& shape = Native();
    CSnapSheetData{ChartOf(shape)}.AssignSnapSheetName(shape, name);
}

// Gives up the shape's own text areas and its own symbol, so that the class's definition applies
// again. One outer transaction encloses both parts.
void COmShape::DoRevertToClass() {
    CShape& shape = Native();
    CObjectTransaction edit{ChartOf(shape), IDS_UNDO_DEFINE_SHAPE, CObjectSet{shape}, Record::Geometry};
    if (!edit.Begin())
        return;
    CTextAreaRef areas{shape};
    // A refused change of the text areas skips only that part; the symbol is still released below.
    if (areas.BeginChange(IDS_UNDO_DEFINE_SHAPE)) {
        areas.SetUseDefinitionAreas(true);
        areas.CommitChange();
    }
    // The undo record must be made while the shape still has its symbol, so it stands before
    // ReleaseSymbol. Without a recording manager the symbol goes unrecorded.
    if (CUndoManager* undo = shape.GetRecordingUndoManager())
        undo->Record<CSymbolUndo>(shape);
    shape.ReleaseSymbol();
    edit.End();
}

// Being in a second department is not stored by itself: it is read from the lane flag Stretched.
bool COmShape::GetInSecondDepartment() const {
    return Native().GetLaneFlags().Has(LaneFlag::Stretched);
}

bool COmShape::GetAllowAutoFit() const {
    return Native().IsAutoFitAllowed();
}

void COmShape::SetAllowAutoFit(bool allowed) {
    Native().SetAutoFitAllowed(allowed);
}

// Works for a shape off its chart too: chart and document are then null, and the object is still
// given.
std::optional<NativeObject> COmShape::DescribeNative() const {
    CShape& shape = Native();
    CChart* chart = shape.GetChart();
    return NativeObject{.document = chart ? &chart->GetDocument() : nullptr, .chart = chart, .object = &shape};
}

// The version and the result pointer are checked before the shape is looked at. A null shape is
// passed on with a null cache, so the shape is not dereferenced here.
HRESULT GetOmShape(CShape* shape, int version, IOmShape** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmShape>(result, {shape, shape ? &shape->GetWrapperCache() : nullptr});
}

}  // namespace ledgrove
