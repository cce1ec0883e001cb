// The diagram object: name, geometry with its move and resize steps, kind, selection, layer and deletion.
#include "automation/objectmodel/om_diagram_object.h"

#include "automation/objectmodel/events/om_object_events.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_connector.h"
#include "automation/objectmodel/om_department.h"
#include "automation/objectmodel/om_diagram.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_field_value.h"
#include "automation/objectmodel/om_layer.h"
#include "automation/objectmodel/om_ole_object.h"
#include "automation/objectmodel/om_property_list.h"
#include "automation/objectmodel/om_shape.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/editing/selection/selection_cmd_target.h"
#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/object_set.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/text/editing/text_edit.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// The least length of a shape's side: a sixteenth of an inch.
constexpr std::int32_t kLeastShapeSide = kUnitsPerInch / 16;
/// The greatest: the drawing's whole inches.
constexpr std::int32_t kGreatestShapeSide = kDrawingBounds.right / kUnitsPerInch * kUnitsPerInch;

/// Tenths of a degree, truncated towards zero.
std::int32_t ToTenths(double degrees) {
    const double tenths = degrees * 10.0;
    if (!(tenths >= -2147483648.0 && tenths < 2147483648.0))
        ThrowOmError(E_INVALIDARG);
    return static_cast<std::int32_t>(tenths);
}

CChart& ChartOf(const CDiagramObject& object) {
    CChart* chart = object.GetChart();
    // An object taken off its chart (deleted, and held by the history) has nothing to be changed on.
    if (!chart)
        ThrowOmError(E_UNEXPECTED);
    return *chart;
}

}  // namespace

std::int32_t ClampToCoordinates(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kCoordinateLimit, kCoordinateLimit));
}

std::string COmObject::GetName() const {
    return Native().GetName();
}

void COmObject::SetName(const std::string& name) {
    Native().SetName(name);
}

ComPtr<IOmPropertyLists> COmObject::GetPropertyLists() const {
    ComPtr<IOmPropertyLists> lists;
    ThrowIfFailed(GetOmPropertyLists(&Native().GetPropertyLists(), kOmModelVersion, lists.Put()));
    return lists;
}

std::int32_t COmObject::GetUniqueID() const {
    return static_cast<std::int32_t>(Native().GetId());
}

std::int32_t COmObject::GetLeft() const {
    return Native().GetNormalizedPosition().x;
}

std::int32_t COmObject::GetTop() const {
    return Native().GetNormalizedPosition().y;
}

std::int32_t COmObject::GetWidth() const {
    return Native().GetNormalizedPosition().width;
}

std::int32_t COmObject::GetHeight() const {
    return Native().GetNormalizedPosition().height;
}

std::int32_t COmObject::GetRight() const {
    const CPosition2D frame = Native().GetNormalizedPosition();
    return ClampToCoordinates(std::int64_t{frame.x} + frame.width);
}

std::int32_t COmObject::GetBottom() const {
    const CPosition2D frame = Native().GetNormalizedPosition();
    return ClampToCoordinates(std::int64_t{frame.y} + frame.height);
}

std::int32_t COmObject::GetCenterX() const {
    const CPosition2D frame = Native().GetNormalizedPosition();
    return ClampToCoordinates(std::int64_t{frame.x} + frame.width / 2);
}

std::int32_t COmObject::GetCenterY() const {
    const CPosition2D frame = Native().GetNormalizedPosition();
    return ClampToCoordinates(std::int64_t{frame.y} + frame.height / 2);
}

void COmObject::Move(const CPosition2D& normalized) {
    CDiagramObject& object = Native();
    ChartOf(object);
    const CObjectRef keep{&object};
    if (!AskObjectEvent(object, ObjectEvent::OnMove))
        return;
    // A handler may have deleted the object, or closed its document.
    CChart& chart = ChartOf(object);
    const CPosition2D before = object.GetNormalizedPosition();
    CObjectTransaction edit{chart, IDS_UNDO_MOVE, CObjectSet{object}, Record::Geometry};
    if (!edit.Begin())
        return;
    object.SetNormalizedPosition(normalized, PositionChange::Placement);
    edit.End();
    const CPosition2D after = object.GetNormalizedPosition();
    if (after.x != before.x || after.y != before.y || after.width != before.width || after.height != before.height ||
        after.angle != before.angle)
        TellObjectEvent(object, ObjectEvent::OnMoveFinished);
}

void COmObject::Resize(const CPosition2D& normalized) {
    CDiagramObject& object = Native();
    ChartOf(object);
    const CObjectRef keep{&object};
    if (!AskObjectEvent(object, ObjectEvent::OnSize))
        return;
    CChart& chart = ChartOf(object);
    CObjectTransaction edit{chart, IDS_UNDO_RESIZE, CObjectSet{object}, Record::Geometry};
    if (!edit.Begin())
        return;
    object.SetNormalizedPosition(normalized, PositionChange::Adjust);
    // Fitting the shape to its text later comes back to the size given here: the one that the shape took, whose sides
    // are not negative. A shape with a side of 0 takes its sides as it keeps them, a mirrored one negative, at each
    // change of its place, also one that only puts it back into its lanes in an undo: then those are its size.
    if (object.IsKindOf(ObjectType::Shape)) {
        const CPosition2D placed = object.GetNormalizedPosition();
        const CPosition2D kept = object.GetRawPosition();
        object.SetNominalSize(placed.width == 0 || placed.height == 0 ? Size{kept.width, kept.height}
                                                                      : Size{placed.width, placed.height});
    }
    edit.End();
    TellObjectEvent(object, ObjectEvent::OnSizeFinished);
}

void COmObject::SetLeft(std::int32_t left) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.x = ClampToCoordinates(left);
    Move(frame);
}

void COmObject::SetTop(std::int32_t top) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.y = ClampToCoordinates(top);
    Move(frame);
}

void COmObject::SetRight(std::int32_t right) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.x = ClampToCoordinates(std::int64_t{right} - frame.width);
    Move(frame);
}

void COmObject::SetBottom(std::int32_t bottom) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.y = ClampToCoordinates(std::int64_t{bottom} - frame.height);
    Move(frame);
}

void COmObject::SetCenterX(std::int32_t x) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.x = ClampToCoordinates(std::int64_t{x} - frame.width / 2);
    Move(frame);
}

void COmObject::SetCenterY(std::int32_t y) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.y = ClampToCoordinates(std::int64_t{y} - frame.height / 2);
    Move(frame);
}

void COmObject::ResizeSide(std::int32_t length, bool width) {
    CDiagramObject& object = Native();
    length = object.IsKindOf(ObjectType::Shape) ? std::clamp(length, kLeastShapeSide, kGreatestShapeSide)
                                                : ClampToCoordinates(length);
    CPosition2D frame = object.GetNormalizedPosition();
    std::int32_t& side = width ? frame.width : frame.height;
    std::int32_t& edge = width ? frame.x : frame.y;
    if (length == side)
        return;
    // The object keeps its centre, unless it stretches from its top left corner.
    if (!object.HasFlag(ObjectFlag::StretchFromCorner))
        edge = ClampToCoordinates(edge + (std::int64_t{length} - side) / -2);
    side = length;
    Resize(frame);
}

void COmObject::SetWidth(std::int32_t width) {
    ResizeSide(width, true);
}

void COmObject::SetHeight(std::int32_t height) {
    ResizeSide(height, false);
}

std::int32_t COmObject::GetType() const {
    switch (Native().GetType()) {
    case ObjectType::Shape:
        return 0;
    case ObjectType::Department:
        return 1;
    case ObjectType::OleObject:
        return 3;
    case ObjectType::Line:
        return 4;
    case ObjectType::TextBlock:
        return 5;
    case ObjectType::Group:
        return 6;
    case ObjectType::Legend:
        return 7;
    default:
        return 8;
    }
}

void COmObject::DoRepaint() {
    Native().Redraw();
}

ComPtr<IOmDiagram> COmObject::GetParent() const {
    ComPtr<IOmDiagram> diagram;
    ThrowIfFailed(GetOmDiagram(&ChartOf(Native()), kOmModelVersion, diagram.Put()));
    return diagram;
}

ComPtr<IOmApplication> COmObject::GetApplication() const {
    return GetOmApplicationInterface();
}

void COmObject::DoDraw(std::int32_t dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    CDiagramObject& object = Native();
    // A device context's handle keeps its meaning in 32 bits, sign-extended.
    const auto target = reinterpret_cast<HDC>(static_cast<std::intptr_t>(dc));
    // A number that names no device context would have the drawing make its pens and brushes for nothing, and keep
    // what it could not select.
    switch (::GetObjectType(target)) {
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
        break;
    default:
        ThrowOmError(E_INVALIDARG);
    }
    CDrawInfo info{target};
    const Rect bounds = object.GetDrawBounds();
    info.SetLogicalRect(bounds);
    info.SetOutputRect(FitKeepingAspect(bounds, Rect{left, top, right, bottom}));
    info.SetOptions(Flags<DrawOption>{DrawOption::Picture} | DrawOption::NoEditingAids);
    object.Draw(info);
}

bool COmObject::GetSelected() const {
    return Native().IsSelected();
}

void COmObject::SetSelected(bool selected) {
    CDiagramObject& object = Native();
    CChart& chart = ChartOf(object);
    EndTextEdit();
    chart.UpdateAllViews(ViewHint::BeforeChange);
    if (selected)
        chart.GetSelection().Add(object);
    else
        chart.GetSelection().Deselect(object);
    chart.UpdateAllViews(ViewHint::AfterChange);
}

double COmObject::GetRotation() const {
    return Native().GetNormalizedPosition().angle / 10;
}

void COmObject::SetRotation(double degrees) {
    const std::int32_t turn = ToTenths(degrees);
    CDiagramObject& object = Native();
    CChart& chart = ChartOf(object);
    CPosition2D frame = object.GetPosition();
    // The frame turns by the difference within a turn, and keeps the angle as given, which names the same direction.
    frame.Rotate(frame.GetCenterPt(), NormalizeAngle(std::int64_t{turn} - frame.angle));
    frame.angle = turn;
    CObjectTransaction edit{chart, IDS_UNDO_ROTATE, CObjectSet{object}, Record::Geometry};
    if (!edit.Begin())
        return;
    object.SetPosition(frame, PositionChange::Adjust);
    TellObjectEvent(object, ObjectEvent::OnRotateFinished);
    edit.End();
}

STDMETHODIMP COmObject::get_Layer(IOmLayer** layer) {
    if (!layer)
        return E_POINTER;
    *layer = nullptr;
    if (IsOwnerGone())
        return E_UNEXPECTED;
    ComPtr<IOmLayer> found;
    const HRESULT answer = Guard([&] { found = GetLayer(); });
    if (FAILED(answer))
        return answer;
    // The master layer has no layer object: a failure without error information, not even an earlier call's.
    if (!found) {
        ::SetErrorInfo(0, nullptr);
        return E_FAIL;
    }
    *layer = found.Detach();
    return S_OK;
}

ComPtr<IOmLayer> COmObject::GetLayer() const {
    const CDiagramObject& object = Native();
    const CChart* chart = object.GetChart();
    int index = object.GetLayerIndex();
    // A group's member answers the current layer, which is none while the master layer is edited.
    if (chart && index == -2)
        index = chart->GetCurrentLayerIndex();
    CLayer* found = chart && index >= 0 ? chart->GetLayer(index) : nullptr;
    if (!found)
        return nullptr;
    ComPtr<IOmLayer> layer;
    ThrowIfFailed(GetOmLayer(found, kOmModelVersion, layer.Put()));
    return layer;
}

void COmObject::SetLayer(IOmLayer* layer) {
    if (!layer)
        ThrowOmError(IDE_OM_BAD_ARGUMENT, {1});
    const ComPtr<IOmLayer> held{layer};
    SHORT position = 0;
    ThrowIfFailed(held->get_Index(&position));
    CDiagramObject& object = Native();
    CChart& chart = ChartOf(object);
    if (position < 1 || position > chart.GetLayerCount())
        return;
    CSelection alone{object};
    alone.GetCmdTarget().MoveObjectsToLayer(position - 1);
}

void COmObject::DoSetSize(std::int32_t width, std::int32_t height) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.width = ClampToCoordinates(width);
    frame.height = ClampToCoordinates(height);
    Resize(frame);
}

void COmObject::DoSetPosition(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height,
                              double angle) {
    CPosition2D frame = Native().GetNormalizedPosition();
    frame.x = ClampToCoordinates(left);
    frame.y = ClampToCoordinates(top);
    if (width != -1)
        frame.width = ClampToCoordinates(width);
    if (height != -1)
        frame.height = ClampToCoordinates(height);
    if (angle != -1.0)
        frame.angle = ToTenths(angle);
    Move(frame);
}

void COmObject::DoClear() {
    CDiagramObject& object = Native();
    CObjectSet alone{object};
    ChartOf(object).DeleteObjects(alone);
}

ComPtr<IOmObject> COmObject::GetObject() const {
    ComPtr<IOmObject> object;
    ThrowIfFailed(GetOmObject(&Native(), kOmModelVersion, object.Put()));
    return object;
}

ComPtr<IOmShape> COmObject::GetShape() const {
    CDiagramObject& object = Native();
    if (!object.IsKindOf(ObjectType::Shape))
        ThrowOmError(IDE_OM_NOT_SHAPE);
    ComPtr<IOmShape> shape;
    ThrowIfFailed(GetOmShape(object.AsShape(), kOmModelVersion, shape.Put()));
    return shape;
}

ComPtr<IOmConnector> COmObject::GetLine() const {
    CDiagramObject& object = Native();
    if (!object.IsKindOf(ObjectType::Line))
        ThrowOmError(IDE_OM_NOT_CONNECTOR);
    ComPtr<IOmConnector> line;
    ThrowIfFailed(GetOmConnector(object.AsLine(), kOmModelVersion, line.Put()));
    return line;
}

ComPtr<IOmOleObject> COmObject::GetOLE() const {
    CDiagramObject& object = Native();
    if (!object.IsKindOf(ObjectType::OleObject))
        ThrowOmError(IDE_OM_NOT_OLE_OBJECT);
    ComPtr<IOmOleObject> ole;
    ThrowIfFailed(GetOmOleObject(object.AsOleObject(), kOmModelVersion, ole.Put()));
    return ole;
}

bool COmObject::GetInGroup() const {
    return Native().GetGroup() != nullptr;
}

ComPtr<IOmDepartment> COmObject::GetDepartment() const {
    CDepartment* lane = Native().AsDepartment();
    if (!lane)
        ThrowOmError(IDE_OM_NOT_DEPARTMENT);
    ComPtr<IOmDepartment> wrapper;
    ThrowIfFailed(GetOmDepartment(lane, kOmModelVersion, wrapper.Put()));
    return wrapper;
}

ComPtr<IOmFieldValues> COmObject::GetFieldValues() const {
    CDiagramObject& object = Native();
    if (!object.IsKindOf(ObjectType::Shape) && !object.IsKindOf(ObjectType::Line) &&
        !object.IsKindOf(ObjectType::OleObject))
        ThrowOmError(IDE_OM_NO_FIELD_VALUES);
    ComPtr<IOmFieldValues> values;
    ThrowIfFailed(GetOmFieldValues(&object, kOmModelVersion, values.Put()));
    return values;
}

std::optional<NativeObject> COmObject::DescribeNative() const {
    CDiagramObject& object = Native();
    CChart* chart = object.GetChart();
    return NativeObject{.document = chart ? &chart->GetDocument() : nullptr, .chart = chart, .object = &object};
}

Rect FitKeepingAspect(const Rect& bounds, const Rect& target) {
    const int boundsWidth = bounds.right - bounds.left;
    const int boundsHeight = bounds.bottom - bounds.top;
    const int targetWidth = target.right - target.left;
    const int targetHeight = target.bottom - target.top;
    if (boundsWidth == 0 || boundsHeight == 0 || targetWidth == 0 || targetHeight == 0)
        return target;
    const int boundsAspect = ::MulDiv(boundsWidth, 1000, boundsHeight);
    const int targetAspect = ::MulDiv(targetWidth, 1000, targetHeight);
    int width = targetWidth;
    int height = targetHeight;
    if (boundsAspect >= targetAspect)
        height = ::MulDiv(width, 1000, boundsAspect);
    else
        width = ::MulDiv(height, boundsAspect, 1000);
    const int dx = (targetWidth - width) / 2;
    const int dy = (targetHeight - height) / 2;
    return Rect{target.left + dx, target.top + dy, target.right - dx, target.bottom - dy};
}

HRESULT GetOmObject(CDiagramObject* object, int version, IOmObject** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return GetCachedOm<COmObject>(result, {object, object ? &object->GetWrapperCache() : nullptr});
}

ComPtr<IOmObject> OmObjectOf(CDiagramObject* object) {
    ComPtr<IOmObject> wrapper;
    if (object)
        GetOmObject(object, kOmModelVersion, wrapper.Put());
    return wrapper;
}

}  // namespace ledgrove
