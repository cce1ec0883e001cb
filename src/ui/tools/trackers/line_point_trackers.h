// Editing the inner points of a selected connector by hand: dragging a vertex, a segment of a right-angle line, a
// Bezier point or the zigzag of a lightning bolt; and clicking where a new point goes. Each is one undo step.
#pragma once

#include "core/lines/line_types.h"
#include "core/model/objects/diagram_object.h"
#include "platform/graphics/geometry/point_list.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CLine;

class CLinePointTracker final : public CTracker {
public:
    /// `handle` counts the line's points from 1.
    CLinePointTracker(CLine& line, int handle);

    const CPtsArray& GetWorkingPoints() const { return m_working; }
    void Finish() override;

protected:
    void DrawFeedback() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    /// Moves the dragged point of the scratch list to `point`, which it may change.
    void MoveHandle(Point& point);
    void MoveSegment(Point point);
    void MoveBezierPoint(Point point);
    BoltOffsets BoltOffsetsFromPoint(Point point) const;

    CPtsArray m_working;
    CPtsArray m_scratch;
    CPtsArray m_start;
    RoutingStyle m_style;
    int m_index;
    Point m_grab;
    CObjectRef m_line;
    int m_break = 0;
};

/// Command 33330: a click on the selected line puts a new point there.
class CInsertLinePointTracker final : public CTracker {
public:
    explicit CInsertLinePointTracker(CLine& line);

    Point GetMark() const { return m_mark; }
    void Finish() override;

protected:
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost&, UINT, Point) override { return false; }
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;

private:
    void ProjectPoint();
    void DrawCross() const;
    void InsertIntoSegment(CLine& line);
    void SplitSpan(CLine& line);

    CPtsArray m_points;
    Point m_mark;
    RoutingStyle m_style;
    CObjectRef m_line;
    int m_segment = 0;
    int m_break = 0;
    bool m_crossShown = false;
};

/// Whether command 33330 may run on the chart's selection: one line, of style Direct to Curved Edited.
bool CanInsertLinePoint(const CLine& line);
/// Starts the insertion gesture on the line at the cursor, in the view's window.
void BeginInsertLinePoint(CLine& line, CTrackerHost& view);

}  // namespace ledgrove
