// Moving the selected objects: by the mouse, with the outlines following the pointer, snapping to what lies near and
// copying with Ctrl at the release; and by the arrow keys. A press without a drag is a selection click.
#pragma once

#include <optional>

#include "core/editing/tracking/snap_context.h"
#include "core/model/objects/object_set.h"
#include "ui/tools/trackers/connect_feedback.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/tools/trackers/tracker_host.h"

namespace ledgrove {

class CMoveTracker : public CTracker {
public:
    /// `dragged` is the object whose outline follows the pointer, `pressed` the one under the press. A new object
    /// snaps its centre to the page's grid; a moved one travels in whole grid steps from where it was.
    CMoveTracker(CTrackerHost& host, CDiagramObject* dragged, CDiagramObject* pressed,
                 GridOrigin grid = GridOrigin::StartPosition);
    ~CMoveTracker() override;

    void SetGrabOffset(Point offset) { m_grabOffset = offset; }
    /// Ctrl is held and the drag has begun.
    bool IsCopying() const;
    bool HasMoved() const { return m_current != m_start; }
    const CPosition2D& GetCurrentPosition() const { return m_current; }
    const CObjectSet& GetMovedObjects() const { return m_moved; }
    void Finish() override;

protected:
    /// For a tracker whose objects are not the selection.
    void SetMovedObjects(CObjectSet objects) { m_moved = std::move(objects); }
    void DisableDragOut() { m_dragOutEnabled = false; }
    /// What the drag has found to snap to and to attach to; null once released.
    CTrackSnapContext* GetSnapContext() { return m_snap ? &*m_snap : nullptr; }
    void ReleaseSnapContext();
    Point GetMoveOffset() const { return m_current.TopLeft() - m_start.TopLeft(); }

    void DrawFeedback() override { DrawHoldFeedback(); }
    void DrawHoldFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override;
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost&) override;
    void OnHostGone(const CTrackerHost& host) override;

private:
    void DrawObjectOutline(CDrawInfo& info, CDiagramObject& object, Point offset);
    void MoveSelection(CChart& chart);
    void CopySelection(CChart& chart);
    void ClickSelect(CChart& chart);
    /// Ties the dragged object to what the drag found, inside the open transaction.
    void Reattach(CChart& chart, CDiagramObject& dragged, Point offset);
    /// Once the pointer leaves the window, the objects are dragged on between windows and programs. False when that
    /// drag ended elsewhere, which ends this one too.
    bool DragOut();
    /// A drag that moved the objects elsewhere takes them off this chart, as one step.
    void RemoveMovedAway(CChart& chart);

    CPosition2D m_start;
    CPosition2D m_current;
    /// The view whose rulers show the span of the drag instead of the selection's.
    CRulersTracking m_rulers;
    std::optional<Point> m_grabOffset;
    CObjectRef m_dragged;
    CObjectSet m_moved;
    std::optional<CTrackSnapContext> m_snap;
    CObjectRef m_pressed;
    /// The frame of the shape that the drag lines up with.
    std::optional<CSnapTargetFeedback> m_snapTarget;
    bool m_dragOutEnabled = true;
};

/// Moves the selection by the arrow keys: each press steps the outlines, the key's release moves the objects.
class CKeyboardMoveTracker : public CTracker {
public:
    CKeyboardMoveTracker(CTrackerHost& host, CDiagramObject& first);

    Point GetOffset() const { return m_offset; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;
    bool OnKeyUp(CTrackerHost& host, UINT virtualKey, UINT keyData) override;

private:
    Point SnappedEnd() const;

    bool m_firstKey = true;
    Point m_offset;
    double m_step = 5.0;
};

/// A click on an object: Shift toggles it; otherwise it becomes the only selected object, or, when it was selected
/// before the press, the object below it at the point does.
void ClickSelectAt(CChart& chart, CDiagramObject& pressed, Point point, bool toggle);

/// Whether the main window's current tracker is a move that copies.
bool IsCurrentTrackerCopying();

}  // namespace ledgrove
