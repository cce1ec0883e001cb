// Turning the selection about the pressed object's centre by the pointer's turn around it, in steps of 15 degrees
// unless Shift is held.
#pragma once

#include "core/model/objects/object_set.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CSelection;

class CRotateTracker : public CTracker {
public:
    CRotateTracker(CSelection& selection, CDiagramObject& pressed);

    /// In tenths of a degree, as the pointer turned; the objects' rotation lessens by it.
    int GetAngle() const { return m_angle; }
    CPosition2D GetRotatedPosition(const CDiagramObject& object) const;
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnLButtonDblClk(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    Point m_press;
    Point m_centre;
    CSelection& m_selection;
    CObjectRef m_reference;
    int m_angle = 0;
    int m_baseRotation = 0;
};

}  // namespace ledgrove
