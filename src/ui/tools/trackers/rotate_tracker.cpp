// The turn follows the pointer's angle around the centre; every pivot is taken before any object turns.
#include "ui/tools/trackers/rotate_tracker.h"

#include <cmath>
#include <vector>

#include "core/lines/connections/connection_list.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Fifteen degrees, in tenths.
constexpr int kRotationStep = 150;

// Rounds to the nearest step, halves away from zero: 74 gives 0, 75 gives 150. Integer division
// cuts toward zero, so negative angles are mirrored first; -100 gives -150, where adding the half
// directly would give 0.
int RoundToStep(int angle) {
    const int half = kRotationStep / 2;
    return angle >= 0 ? (angle + half) / kRotationStep * kRotationStep
                      : -((-angle + half) / kRotationStep * kRotationStep);
}

}  // namespace

CRotateTracker::CRotateTracker(CSelection& selection, CDiagramObject& pressed)
    : CTracker(TrackerOption::EscapeCancels, ClickMode::Immediate), m_selection(selection) {
    // A pressed member of a group stands for the whole group. The cast gives both branches one
    // type.
    CDiagramObject* reference = pressed.GetGroup() ? static_cast<CDiagramObject*>(pressed.GetGroup()) : &pressed;
    m_reference = reference;
    const CPosition2D position = reference->GetPosition();
    m_centre = position.GetCenterPt();
    m_baseRotation = position.angle;
}

bool CRotateTracker::OnLButtonDown(CTrackerHost&, UINT, Point logical) {
    m_press = logical;
    return true;
}

bool CRotateTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    int angle = CPosition2D::CalcAngle(m_centre, m_press) - CPosition2D::CalcAngle(m_centre, logical);
    // The step applies to the rotation that results, not to the turn. With a base of 100 and a
    // turn of 40, -60 rounds to 0 and the angle becomes 100, which brings the reference object to
    // exactly 0.
    if (!(keyFlags & MK_SHIFT))
        angle = RoundToStep(angle - m_baseRotation) + m_baseRotation;
    if (angle == m_angle && HasState(TrackerState::Tracked))
        return true;
    // The outlines depend on m_angle, so tracking stops before the angle changes and drawing
    // follows it.
    StopTracking();
    m_angle = angle;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

// m_centre serves only to measure the pointer's turn. Here an ungrouped object turns about its own
// centre and a group's member about the group's; an object that cannot rotate keeps its position.
CPosition2D CRotateTracker::GetRotatedPosition(const CDiagramObject& object) const {
    CPosition2D position = object.GetPosition();
    if (!object.HasCapability(Capability::Rotatable))
        return position;
    const Point pivot = object.GetGroup() ? object.GetGroup()->GetPosition().GetCenterPt() : position.GetCenterPt();
    // Negated because m_angle counts the pointer's turn in the opposite sense to the objects'
    // rotation.
    position.Rotate(pivot, -m_angle);
    return position;
}

void CRotateTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (!info.GetDC())
        return;
    for (CDiagramObject& object : m_selection.GetObjects())
        object.DrawTrackingOutline(info, GetRotatedPosition(object));
}

void CRotateTracker::Finish() {
    if (m_angle == 0)
        return;
    CChart& chart = m_selection.GetChart();
    const CObjectSet objects = m_selection.GetObjects();
    CObjectTransaction edit{chart, IDS_UNDO_ROTATE, objects, Record::Geometry};
    if (!edit.Begin())
        return;
    // The pivots come from present positions, and a group's centre could shift once some of the
    // objects have been placed.
    std::vector<CPosition2D> positions;
    for (const CDiagramObject& object : objects)
        positions.push_back(GetRotatedPosition(object));
    for (int index = 0; index < objects.GetCount(); ++index) {
        CDiagramObject& object = *objects.GetAt(index);
        object.SetPosition(positions[static_cast<std::size_t>(index)], PositionChange::Placement);
        // Attach points are taken from the turned object, so this follows SetPosition, and it
        // precedes the event so that handlers find them up to date.
        chart.GetConnections().UpdateAttachPoints(object);
        FireObjectEvent(object, ObjectEvent::OnRotateFinished);
    }
    edit.End();
}

}  // namespace ledgrove
