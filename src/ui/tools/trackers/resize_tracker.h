// Resizing the selection by one of the eight handles of a selected object: the pressed object follows the pointer,
// snapped to guidelines and the grid, and every other selected object scales by the same factors. Shift resizes
// about the centre.
#pragma once

#include "core/model/objects/object_set.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/tools/trackers/tracker_host.h"

namespace ledgrove {

class CSelection;

class CResizeTracker : public CTracker {
public:
    CResizeTracker(CSelection& selection, CDiagramObject& object, int handle);

    /// The handle dragged to `point` on a frame that lay at `start`: the new frame, whose opposite edges stay.
    static CPosition2D ResizePosition(int handle, Point point, const CPosition2D& start);
    /// Where an object of the selection goes for the pressed object's present frame.
    CPosition2D ComputeObjectPosition(const CDiagramObject& object) const;
    const CPosition2D& GetCurrentPosition() const { return m_current; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    void OnHostGone(const CTrackerHost& host) override;

private:
    int m_handle;
    Point m_offset;
    CSelection& m_selection;
    CObjectRef m_object;
    CPosition2D m_start;
    CPosition2D m_current;
    /// The window whose rulers show the frames as they are dragged, until the tracker ends.
    CRulersTracking m_rulers;
};

}  // namespace ledgrove
