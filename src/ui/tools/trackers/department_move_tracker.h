// Dragging a department to another place in the order of the lanes, or of the departments of its kind. A thick line
// shows where it will go: before the lane under the pointer when the drag goes towards the first lane, after it when it
// goes towards the last.
#pragma once

#include "core/model/objects/object_types.h"
#include "platform/graphics/drawing/gdi.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CDepartment;
class CDepartments;

class CDepartmentMoveTracker : public CTracker {
public:
    explicit CDepartmentMoveTracker(CDepartment& department);

    /// The lane that the department goes next to; null before the first or after the last.
    CDepartment* GetTarget() const;
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost&, UINT, Point) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost&, UINT, Point logical) override;

private:
    CDepartments& GetLanes() const;
    /// The coordinate along which the lanes follow each other. Departments of the second kind follow each other in the
    /// same direction, before the first lane, and move only among themselves.
    int LaneAxis(Point point) const;
    /// Among the departments of the dragged one's kind.
    CDepartment* DepartmentAt(Point point) const;
    /// The department under the pointer that may become the target.
    CDepartment* CandidateAt(Point point) const;
    CDepartment* GetEnd(bool first) const;
    bool IsBeforeFirst(Point point) const;
    /// The drag goes towards the first lane.
    bool GoesBack() const { return LaneAxis(GetStartPoint()) >= LaneAxis(m_lanePoint); }

    CObjectRef m_department;
    /// The centre of the lane that the department would be dropped on.
    Point m_lanePoint;
    GdiPen m_insertionPen;
};

}  // namespace ledgrove
