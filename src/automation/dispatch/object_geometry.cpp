// Where a drawing object lies: its edges, centre and size in the user's unit.
#include "automation/dispatch/object.h"

#include <cmath>

#include "automation/dispatch/preferences.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// The normalised frame with one edge moved to `value`, by `place` from the frame; nothing for no object or a length
/// beyond the drawing.
template <class Place>
void MoveEdge(CDiagramObject* object, double value, Place&& place) {
    if (!object)
        return;
    const std::optional<std::int32_t> units = CAutoObject::FromUserUnits(value);
    if (!units)
        return;
    CPosition2D frame = object->GetNormalizedPosition();
    place(frame, *units);
    CAutoObject::MoveObject(*object, frame);
}

}  // namespace

double CAutoObject::GetBottom() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1.0;
    const CPosition2D frame = object->GetNormalizedPosition();
    return ToUserUnits(frame.y + frame.height);
}

void CAutoObject::SetBottom(double value) {
    MoveEdge(GetDiagramObject(), value, [](CPosition2D& frame, std::int32_t units) { frame.y = units - frame.height; });
}

double CAutoObject::GetCenterX() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetPosition().GetCenterPt().x) : -1.0;
}

void CAutoObject::SetCenterX(double value) {
    MoveEdge(GetDiagramObject(), value,
             [](CPosition2D& frame, std::int32_t units) { frame.x += units - (frame.x + frame.width / 2); });
}

double CAutoObject::GetCenterY() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetPosition().GetCenterPt().y) : -1.0;
}

void CAutoObject::SetCenterY(double value) {
    MoveEdge(GetDiagramObject(), value,
             [](CPosition2D& frame, std::int32_t units) { frame.y += units - (frame.y + frame.height / 2); });
}

double CAutoObject::GetHeight() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().height) : -1.0;
}

void CAutoObject::SetHeight(double value) {
    Resize(value, false);
}

double CAutoObject::GetLeft() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().x) : -1.0;
}

void CAutoObject::SetLeft(double value) {
    MoveEdge(GetDiagramObject(), value, [](CPosition2D& frame, std::int32_t units) { frame.x = units; });
}

double CAutoObject::GetRight() const {
    const CDiagramObject* object = GetDiagramObject();
    if (!object)
        return -1.0;
    const CPosition2D frame = object->GetNormalizedPosition();
    return ToUserUnits(frame.x + frame.width);
}

void CAutoObject::SetRight(double value) {
    MoveEdge(GetDiagramObject(), value, [](CPosition2D& frame, std::int32_t units) { frame.x = units - frame.width; });
}

std::int16_t CAutoObject::GetStretchType() const {
    const CDiagramObject* object = GetDiagramObject();
    return object && object->HasFlag(ObjectFlag::StretchFromCorner) ? 1 : 0;
}

void CAutoObject::SetStretchType(std::int16_t value) {
    if (CDiagramObject* object = GetDiagramObject())
        object->SetFlag(ObjectFlag::StretchFromCorner, value != 0);
}

double CAutoObject::GetTop() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().y) : -1.0;
}

void CAutoObject::SetTop(double value) {
    MoveEdge(GetDiagramObject(), value, [](CPosition2D& frame, std::int32_t units) { frame.y = units; });
}

double CAutoObject::GetWidth() const {
    const CDiagramObject* object = GetDiagramObject();
    return object ? ToUserUnits(object->GetNormalizedPosition().width) : -1.0;
}

void CAutoObject::SetWidth(double value) {
    Resize(value, true);
}

void CAutoObject::Resize(double value, bool width) {
    CDiagramObject* object = GetDiagramObject();
    if (!object)
        return;
    if (object->IsKindOf(ObjectType::Shape)) {
        // A shape is at least a sixteenth of an inch and at most as large as the drawing.
        const double scale = AutoIsMetric() ? 2.54 : 1.0;
        const double lowest = static_cast<double>(kUnitsPerInch / 16) / kUnitsPerInch * scale;
        const double highest = static_cast<double>(kDrawingBounds.right / kUnitsPerInch) * scale;
        value = std::fmin(std::fmax(value, lowest), highest);
    }
    const std::optional<std::int32_t> length = FromUserUnits(value);
    if (!length)
        return;
    CPosition2D frame = object->GetNormalizedPosition();
    std::int32_t& side = width ? frame.width : frame.height;
    std::int32_t& edge = width ? frame.x : frame.y;
    if (*length == side)
        return;
    // The object keeps its centre, unless it stretches from its top left corner.
    if (!object->HasFlag(ObjectFlag::StretchFromCorner))
        edge -= (*length - side) / 2;
    side = *length;
    ResizeObject(*object, frame);
}

}  // namespace ledgrove
