// Where a drawing object lies: its edges, centre and size in the user's unit.
#include "automation/dispatch/object.h"

#include <cmath>

#include "automation/dispatch/coercion.h"
#include "automation/dispatch/points.h"
#include "automation/dispatch/preferences.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "platform/graphics/geometry/position.h"
#include "platform/graphics/geometry/xform.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// A left or top edge worked out in 64 bits, when it lies within the coordinates that a drawing holds.
std::optional<std::int32_t> EdgeOnTheDrawing(std::int64_t edge) {
    // Checked while still in 64 bits, because narrowing first could wrap a far edge round to a
    // valid-looking one. Both limits themselves are allowed.
    if (edge < -kCoordinateLimit || edge > kCoordinateLimit)
        return std::nullopt;
    return static_cast<std::int32_t>(edge);
}

/// The normalised frame with its left (or top) edge moved to where `edge` puts it for `value`, from the frame; nothing
/// for no object, a length beyond the drawing or an edge beyond its coordinates.
template <class Edge>
void MoveEdge(CDiagramObject* object, double value, std::int32_t CPosition2D::*side, Edge&& edge) {
    if (!object)
        return;
    const std::optional<std::int32_t> units = CAutoObject::FromUserUnits(value);
    if (!units)
        return;
    // Only one side of this frame is changed below. The width and height stay, so the object moves
    // without being resized.
    CPosition2D frame = object->GetNormalizedPosition();
    // The value is passed on as 64 bits, so taking a width or height from it cannot overflow
    // before the check.
    const std::optional<std::int32_t> moved = EdgeOnTheDrawing(edge(frame, std::int64_t{*units}));
    if (!moved)
        return;
    frame.*side = *moved;
    CAutoObject::MoveObject(*object, frame);
}

/// Mirrors a shape about its centre as one undo step; every call mirrors it once more.
void Flip(CDiagramObject* object, ShapeTransform operation) {
    // Lines, text blocks and other objects that are not shapes are left alone.
    CShape* shape = object ? object->AsShape() : nullptr;
    CChart* chart = shape ? shape->GetChart() : nullptr;
    if (!chart)
        return;
    CObjectTransaction edit{*chart, IDS_UNDO_ROTATE, CObjectSet{*shape}};
    if (!edit.Begin())
        return;
    // The transaction is opened without a Record kind, and the flip adds its own undo record. It
    // must come before Transform. The manager is null when nothing is being recorded.
    if (CUndoManager* undo = shape->GetRecordingUndoManager())
        undo->Record<CRotateFlipUndo>(*shape);
    shape->Transform(operation);
    // Handlers hear of the turn after the shape has changed but while the transaction is still
    // open.
    FireObjectEvent(*shape, ObjectEvent::OnRotateFinished);
    edit.End();
}

/// Turns the object about its centre to the absolute rotation, in tenths of a degree, as one undo step.
void RotateTo(CDiagramObject* object, std::int32_t turn) {
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    CPosition2D frame = object->GetPosition();
    // Rotate takes a relative turn, so the present angle is subtracted: from 300 to 900 tenths it
    // turns by 600. Asking for the present angle turns by 0.
    frame.Rotate(frame.GetCenterPt(), turn - frame.angle);
    CObjectTransaction edit{*chart, IDS_UNDO_ROTATE, CObjectSet{*object}, Record::Geometry};
    if (!edit.Begin())
        return;
    object->SetPosition(frame, PositionChange::Adjust);
    FireObjectEvent(*object, ObjectEvent::OnRotateFinished);
    edit.End();
}

/// The frame that SetPosition gives: left and top, and the sizes that were given; nothing for a length beyond the
/// drawing.
std::optional<CPosition2D> PositionFrom(const CDiagramObject& object, double x, double y, const VARIANT& width,
                                        const VARIANT& height) {
    const std::optional<std::int32_t> left = CAutoObject::FromUserUnits(x);
    const std::optional<std::int32_t> top = CAutoObject::FromUserUnits(y);
    if (!left || !top)
        return std::nullopt;
    // Starts from the present frame, so a size that is not given keeps its value.
    CPosition2D frame = object.GetNormalizedPosition();
    frame.x = *left;
    frame.y = *top;
    // Each argument is paired with the side it sets, so width and height follow the same rules.
    for (const auto& [argument, side] : {std::pair{&width, &frame.width}, std::pair{&height, &frame.height}}) {
        const double value = AutoVariantToDouble(*argument);
        // An omitted argument converts to this marker, which is not a length and must not reach
        // FromUserUnits.
        if (value == kMissingDouble)
            continue;
        // One unusable size rejects the whole frame, so the object is never moved without the size
        // that was asked for.
        const std::optional<std::int32_t> units = CAutoObject::FromUserUnits(value);
        if (!units)
            return std::nullopt;
        *side = *units;
    }
    return frame;
}

}  // namespace

// The bottom edge is not stored but added up from the top and the height. The sum saturates, so a
// frame near the end of the range cannot wrap to a negative edge.
double CAutoObject::GetBottom() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1.0;
    const CPosition2D frame = object->GetNormalizedPosition();
    return ToUserUnits(SaturatedSum(frame.y, frame.height));
}

// Moves the object and keeps its height: with a height of 200, a bottom at 500 units puts the top
// at 300.
void CAutoObject::SetBottom(double value) {
    MoveEdge(GetDiagramObject(), value, &CPosition2D::y,
             [](const CPosition2D& frame, std::int64_t units) { return units - frame.height; });
}

double CAutoObject::GetCenterX() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetPosition().GetCenterPt().x) : -1.0;
}

void CAutoObject::SetCenterX(double value) {
    // The left edge moves by the value less the centre, which puts it half the width before the value.
    MoveEdge(GetDiagramObject(), value, &CPosition2D::x,
             [](const CPosition2D& frame, std::int64_t units) { return units - frame.width / 2; });
}

double CAutoObject::GetCenterY() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetPosition().GetCenterPt().y) : -1.0;
}

// Halving drops the remainder: with a height of 101, a centre at 500 units puts the top at 450.
void CAutoObject::SetCenterY(double value) {
    MoveEdge(GetDiagramObject(), value, &CPosition2D::y,
             [](const CPosition2D& frame, std::int64_t units) { return units - frame.height / 2; });
}

double CAutoObject::GetHeight() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().height) : -1.0;
}

// Height and width share Resize, which may also move the edge to keep the centre in place.
void CAutoObject::SetHeight(double value) {
    Resize(value, false);
}

double CAutoObject::GetLeft() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().x) : -1.0;
}

void CAutoObject::SetLeft(double value) {
    MoveEdge(GetDiagramObject(), value, &CPosition2D::x, [](const CPosition2D&, std::int64_t units) { return units; });
}

double CAutoObject::GetRight() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1.0;
    const CPosition2D frame = object->GetNormalizedPosition();
    return ToUserUnits(SaturatedSum(frame.x, frame.width));
}

// Moves the object as SetBottom does and keeps the width; use SetWidth to stretch it.
void CAutoObject::SetRight(double value) {
    MoveEdge(GetDiagramObject(), value, &CPosition2D::x,
             [](const CPosition2D& frame, std::int64_t units) { return units - frame.width; });
}

// A missing object reads as 0, the same as one that stretches about its centre, and not as -1.
std::int16_t CAutoObject::GetStretchType() const {
    const CDiagramObject* object = GetDiagramObject();
    return object && object->HasFlag(ObjectFlag::StretchFromCorner) ? 1 : 0;
}

// Any value other than 0 sets the flag. Nothing is noted when the flag already has that state.
void CAutoObject::SetStretchType(std::int16_t value) {
    CDiagramObject* object = GetDiagramObject();
    if (!object || object->HasFlag(ObjectFlag::StretchFromCorner) == (value != 0))
        return;
    object->SetFlag(ObjectFlag::StretchFromCorner, value != 0);
    NoteChange(*object);
}

double CAutoObject::GetTop() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().y) : -1.0;
}

void CAutoObject::SetTop(double value) {
    MoveEdge(GetDiagramObject(), value, &CPosition2D::y, [](const CPosition2D&, std::int64_t units) { return units; });
}

double CAutoObject::GetWidth() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().width) : -1.0;
}

void CAutoObject::SetWidth(double value) {
    Resize(value, true);
}

// Gives false whether or not the shape has been mirrored. The setter ignores its value too, so
// setting false mirrors the shape just as setting true does.
bool CAutoObject::GetFlippedVertical() const {
    return false;
}

void CAutoObject::SetFlippedVertical(bool /*value*/) {
    Flip(GetDiagramObject(), ShapeTransform::FlipVertical);
}

bool CAutoObject::GetFlippedHorizontal() const {
    return false;
}

void CAutoObject::SetFlippedHorizontal(bool /*value*/) {
    Flip(GetDiagramObject(), ShapeTransform::FlipHorizontal);
}

std::int16_t CAutoObject::GetRotation() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1;
    // Rounds tenths to whole degrees: an angle of 896 becomes 901 / 10, which is 90.
    const std::int32_t degrees = (object->GetPosition().angle + 5) / 10;
    // Picks the nearest quarter turn. The added 3600 is ten full turns and brings a negative angle
    // above zero: -900 tenths gives -89 degrees, then 271, and (271 + 45) / 90 is 3.
    const std::int32_t quarter = (((degrees + 3600) % 360) + 45) / 90;
    // From 315 degrees on, the nearest quarter is the fourth, which is upright again: (320 + 45) /
    // 90 gives 4 and so 0.
    return static_cast<std::int16_t>(quarter == 4 ? 0 : quarter);
}

// Takes quarter turns, so 2 becomes 1800 tenths. Anything outside 1 to 3 sets the object upright;
// it is not ignored.
void CAutoObject::SetRotation(std::int16_t value) {
    const std::int32_t quarter = value >= 1 && value <= 3 ? value : 0;
    RotateTo(GetDiagramObject(), quarter * 900);
}

// Answers in whole degrees from -179 to 180, counted the opposite way to the stored angle.
double CAutoObject::GetAngle() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1.0;
    const double radians = object->GetPosition().angle * CPosition2D::pi / 1800;
    const auto degrees = static_cast<std::int32_t>(std::lround(radians * 57.29578));
    // The added 3780 is ten full turns and a half one. A stored 90 degrees gives 3870 % 360 = 270
    // and so -90, 0 gives 0, and 180 gives 180.
    return 180 - (((3780 + degrees) % 360 + 360) % 360);
}

// The value is an absolute angle in radians, not a turn to add to the present one.
void CAutoObject::SetAngle(double value) {
    RotateTo(GetDiagramObject(), CPosition2D::RadiansToTenthsOfDegrees(value));
}

ComPtr<IDispatch> CAutoObject::GetConnectPoints() const {
    return GetDiagramObject() ? MakePointsDispatch({}) : nullptr;
}

// Moves the object at once. If any number is unusable there is no frame, and the object stays
// where it is.
void CAutoObject::SetPosition(double x, double y, const VARIANT& width, const VARIANT& height) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return;
    if (const std::optional<CPosition2D> frame = PositionFrom(*object, x, y, width, height))
        MoveObject(*object, *frame);
}

void CAutoObject::CachedSetPosition(double x, double y, const VARIANT& width, const VARIANT& height) {
    CDiagramObject* object = GetDiagramObject();
    CChart* chart = object ? object->GetChart() : nullptr;
    if (!chart)
        return;
    // The frame is worked out now, from where the object is now; the flush moves it there.
    const std::optional<CPosition2D> frame = PositionFrom(*object, x, y, width, height);
    if (!frame)
        return;
    // Captures the object and the finished frame by value, because this wrapper may not outlive
    // the queue.
    chart->QueueDeferredAction([object = CObjectRef{object}, frame = *frame] {
        // The chart is asked for again, since the object may have left it after the call was
        // queued.
        CChart* owner = object->GetChart();
        if (!owner)
            return;
        owner->InvalidateObjectTree(*object);
        // Recorded before the frame changes, so that undo holds the old place. No transaction is
        // opened here, and without a recording manager the move goes unrecorded.
        if (CUndoManager* undo = object->GetRecordingUndoManager())
            undo->Record<CObjectUndo>(*object);
        object->SetNormalizedPosition(frame, PositionChange::Placement);
        // The second invalidation covers the new place, as the one before the move covered the
        // old.
        owner->InvalidateObjectAndChildren(*object);
    });
}

// False for anything but a snap sheet, whereas GetAllowStyling answers true there.
bool CAutoObject::GetLockedToPage() const {
    const CDiagramObject* object = GetDiagramObject();
    const CSnapSheet* sheet = object ? object->AsSnapSheet() : nullptr;
    return sheet && sheet->GetFormat().options.Has(SheetOption::FixedPosition);
}

void CAutoObject::SetLockedToPage(bool value) {
    CDiagramObject* object = GetDiagramObject();
    CSnapSheet* sheet = object ? object->AsSnapSheet() : nullptr;
    if (!sheet || sheet->GetFormat().options.Has(SheetOption::FixedPosition) == value)
        return;
    // The format is copied, changed in one option and set as a whole, so the other options
    // survive.
    SheetFormat format = sheet->GetFormat();
    format.options.Set(SheetOption::FixedPosition, value);
    sheet->SetFormat(format);
    NoteChange(*sheet);
}

// The visible edges come from the bounds of what is drawn, which can differ from the frame that
// GetLeft and its fellows read.
double CAutoObject::GetVisibleLeft() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetDrawBounds().left) : -1.0;
}

double CAutoObject::GetVisibleRight() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetDrawBounds().right) : -1.0;
}

double CAutoObject::GetVisibleTop() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetDrawBounds().top) : -1.0;
}

double CAutoObject::GetVisibleBottom() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetDrawBounds().bottom) : -1.0;
}

void CAutoObject::Resize(double value, bool width) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return;
    if (object->IsKindOf(ObjectType::Shape)) {
        // A shape is at least a sixteenth of an inch and at most as large as the drawing.
        const double scale = AutoIsMetric() ? 2.54 : 1.0;
        // The limits are put in the user's unit, as the value is: about 0.0625 in inches, or 0.159
        // in centimetres.
        const double lowest = static_cast<double>(kUnitsPerInch / 16) / kUnitsPerInch * scale;
        const double highest = static_cast<double>(kDrawingBounds.right / kUnitsPerInch) * scale;
        // Shapes are clamped where other objects are refused. A value that is not a number becomes
        // the lowest, since fmax returns its other argument.
        value = std::fmin(std::fmax(value, lowest), highest);
    }
    const std::optional<std::int32_t> length = FromUserUnits(value);
    if (!length)
        return;
    CPosition2D frame = object->GetNormalizedPosition();
    // Both are references into the frame, so the assignments below change the frame that is passed
    // on.
    std::int32_t& side = width ? frame.width : frame.height;
    std::int32_t& edge = width ? frame.x : frame.y;
    // The same length returns before ResizeObject, so it counts as no change.
    if (*length == side)
        return;
    // The object keeps its centre, unless it stretches from its top left corner.
    if (!object->HasFlag(ObjectFlag::StretchFromCorner)) {
        // Half the growth goes to each side: a side of 100 at edge 200 that grows to 160 moves the
        // edge to 170, and the centre stays at 250. An odd difference is cut towards zero, so
        // growing by 5 moves the edge by 2.
        const std::optional<std::int32_t> moved = EdgeOnTheDrawing(edge - (std::int64_t{*length} - side) / 2);
        if (!moved)
            return;
        edge = *moved;
    }
    // Set only now, because the edge above is worked out from the old length.
    side = *length;
    ResizeObject(*object, frame);
}

}  // namespace ledgrove
