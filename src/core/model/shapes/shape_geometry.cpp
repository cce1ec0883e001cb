// A shape's position, its handles and control points, and its hit test.
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/geometry/geometry.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/geometry/xform.h"
#include "platform/graphics/symbols/symbol.h"

#include <cmath>

namespace ledgrove {
namespace {

// Works out where a shape lies on the page and answers mouse actions against that place. While the
// shape is in a lane, m_position is kept relative to the lane's origin: GetPosition adds the
// origin and SetPosition takes it off again. Control points are kept in thousandths of the frame
// and go through the position's mapping in both directions. Code that changes the position or the
// control points ends with a recalculation or a bounds notice.
constexpr int kSmallestTarget = kUnitsPerInch / 4;
constexpr int kHitTolerance = kUnitsPerInch / 8;
constexpr double kThousand = 1000;

// Widens a short span about its middle to the smallest target, so that thin shapes can still be
// hit. If the target were 100, a start of 50 and a length of 20 would become 10 and 100.
void GrowToTarget(std::int32_t& start, std::int32_t& length) {
    if (length >= kSmallestTarget)
        return;
    start = SaturatedDifference(start, (kSmallestTarget - length) / 2);
    length = kSmallestTarget;
}

/// Cuts toward zero, but not a value that only lies below a whole number through its division by a thousand.
int ToThousandths(double fraction) {
    // A scaled value of 289.9999999 becomes 290, while 289.9 is still cut to 289. The slack takes
    // the sign of the value, so negative numbers behave alike.
    constexpr double kSlack = 1e-6;
    const double scaled = fraction * kThousand;
    return RoundToCoordinate(std::trunc(scaled + std::copysign(kSlack, scaled)));
}

}  // namespace

CPosition2D CShape::GetPosition() const {
    CPosition2D position = m_position;
    if (const CDepartment* lane = m_laneFlags.Has(LaneFlag::InLane) ? GetDepartment() : nullptr) {
        const Point origin = lane->GetOrigin();
        position.Translate(origin.x, origin.y);
    }
    const CDepartment* last = GetStretchLane();
    if (!last || !last->GetOwner() || m_laneFlags.Has(LaneFlag::StretchSuspended))
        return position;

    Rect rect = position.GetNormalized().GetRect();
    // A stretched shape ends at the last lane's corner plus the stored offset, not at its stored
    // size. With horizontal lanes, a lane top of 500 and an offset of 40 put the bottom edge at
    // 540. GetStretchLane gives a lane only if m_placement exists.
    const Point corner = last->GetPosition().TopLeft() + m_placement->secondLaneOffset;
    if (last->GetOwner()->IsHorizontal())
        rect.bottom = corner.y;
    else
        rect.right = corner.x;
    return CPosition2D{rect, m_position.angle};
}

void CShape::SetPosition(const CPosition2D& position, PositionChange change) {
    const Size before{m_position.width, m_position.height};
    const Size after{position.width, position.height};
    // The nominal size follows the actual one when there was no size yet or when a placement
    // changes it.
    if (before == Size{} || (change == PositionChange::Placement && after != before))
        SetNominalSize(after);

    m_position = position;
    if (m_laneFlags.Has(LaneFlag::InLane)) {
        if (const CDepartment* lane = GetDepartment()) {
            // Undoes what GetPosition adds: x 700 in a lane whose origin is at 200 is kept as 500.
            const Point back = -lane->GetOrigin();
            m_position.Translate(back.x, back.y);
        }
        if (const CDepartment* last = GetStretchLane())
            m_placement->secondLaneOffset =
                position.GetNormalized().GetRect().BottomRight() - last->GetPosition().TopLeft();
    }
    Recalc();

    // Catches a nominal size with a zero side that the first test let pass because the shape
    // already had a size.
    if (GetNominalSize().cx == 0 || GetNominalSize().cy == 0)
        SetNominalSize(after);
    NotifyPositionChanged(change);
}

void CShape::Offset(int dx, int dy) {
    // A shift is the same with or without the lane's origin, so the stored position is moved
    // directly. The nominal size stays as it is.
    m_position.Translate(dx, dy);
    NoteBoundsChanged();
}

CPosition2D CShape::GetFramePosition() const {
    // Connect points may lie outside the frame, which is then enlarged to take them in. Points
    // that reach to x -100 move the left edge out by a tenth of the width.
    const Rect reach = kThousandths.Hull(GetBoundingBox(GetClassConnectPoints()));
    const CPosition2D position = GetNormalizedPosition();
    return reach == kThousandths ? position : position.CreateMappedPosition(kThousandths, reach);
}

CPosition2D TransformPosition(CPosition2D position, ShapeTransform operation) {
    const Point centre = position.GetCenterPt();
    switch (operation) {
    case ShapeTransform::Rotate90:
        position.Rotate(centre, kQuarterTurn);
        break;
    case ShapeTransform::Rotate270:
        position.Rotate(centre, kFullTurn - kQuarterTurn);
        break;
    case ShapeTransform::FlipVertical:
        // A factor of -1 keeps the size but mirrors the position, which is why code that needs
        // ordered edges asks for GetNormalized first.
        position.Scale(centre, 1, -1);
        break;
    case ShapeTransform::FlipHorizontal:
        position.Scale(centre, -1, 1);
        break;
    }
    return position;
}

void CShape::Transform(ShapeTransform operation) {
    SetPosition(TransformPosition(GetPosition(), operation), PositionChange::Placement);
}

std::optional<CPolyGeometry> CShape::GetGeometry() const {
    if (!HasPolyGeometry())
        return std::nullopt;
    return GetSymbol()->GetActualGeometry(GetPosition());
}

std::vector<Point> CShape::GetHandles() const {
    const auto geometry = GetGeometry();
    // A figure of one segment with two points is held by its ends instead of by the base class's
    // handles.
    const bool isOneSegment = geometry && geometry->size() == 1 && (*geometry)[0].GetPointCount() == 2;
    return isOneSegment ? (*geometry)[0].GetPoints() : CDiagramObject::GetHandles();
}

void CShape::SetControlPoints(std::vector<Point> points) {
    m_controlPoints = std::move(points);
    NoteBoundsChanged();
}

std::vector<Point> CShape::GetSnapPoints() const {
    std::vector<Point> points = m_controlPoints;
    GetPosition().MapPoints(kThousandths, points);
    return points;
}

void CShape::OnMouse(Point point, int handle, DragPhase phase) {
    // Handles below kSizingHandleCount are for sizing, and the rest count the control points from
    // 0. Handlers are given the number counted from 1.
    const int index = handle - kSizingHandleCount;
    if (index < 0 || index >= std::ssize(m_controlPoints))
        return;

    // The point becomes thousandths of the frame and then a fraction, so 250 is passed on as 0.25.
    // What x and y hold after the handlers have run is stored.
    const Point place = GetPosition().UnMapPoint(kThousandths, point);
    double x = place.x / kThousand;
    double y = place.y / kThousand;
    const int number = index + 1;
    if (phase == DragPhase::Begin)
        FireShapeOnHandleMoveStart(*this, number, x, y);
    FireShapeOnHandleMove(*this, number, x, y);
    if (phase == DragPhase::End)
        FireShapeOnHandleMoveFinished(*this, number, x, y);

    // A handler may have taken control points away.
    if (index < std::ssize(m_controlPoints))
        m_controlPoints[index] = {ToThousandths(x), ToThousandths(y)};
    NoteBoundsChanged();
}

HitResult CShape::HitTest(Point point) const {
    const CPosition2D position = GetPosition();
    CPosition2D target = position.GetNormalized();
    GrowToTarget(target.x, target.width);
    GrowToTarget(target.y, target.height);

    HitResult hit;
    if (target.HitTest(point)) {
        hit.code.Set(Hit::InFrame);
        // A mirrored shape is hit where it is drawn.
        CPosition2D drawn = position;
        drawn.SetNormalized(target);
        const CSymbol* symbol = GetSymbol();
        // Without a symbol, or while selected, the whole target area counts as body; otherwise the
        // point must hit the drawn symbol within the tolerance.
        if (!symbol || IsSelected() || symbol->HitTest(point, drawn, kHitTolerance))
            hit.AddBody();
    }
    // Labels and text are tested apart from the frame, so a hit can be OnLabel without being
    // InFrame.
    if (m_labels && m_labels->HitTest(point))
        hit.code.Set(Hit::OnLabel);
    if (HitTestTextArea(point))
        hit.AddText();
    return hit;
}

}  // namespace ledgrove
