// Drawing a new connector with the mouse: the end follows the pointer, snaps to the connection point of the object
// under it, and the route is shown as the routing style will compute it. The release (after a drag) or a click on an
// object ends the gesture; a Direct line drawn click by click gathers a vertex at each click. The trackers that
// reshape a line's end or off-page stub reuse all of it and change only what they connect and how they finish.
#pragma once

#include <memory>
#include <vector>

#include "core/lines/line_types.h"
#include "core/model/objects/diagram_object.h"
#include "platform/base/flags.h"
#include "platform/graphics/geometry/point_list.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {

class CConnectFeedback;
class CLine;
class CRecordTipWnd;

/// The progress of a connector gesture.
enum class ConnectorState : std::uint16_t {
    /// The left button was down at the first pointer move: the release ends the gesture.
    DragMode = 0x1,
    /// The pointer is still over the object that the line starts at.
    OverSource = 0x2,
    StartHandled = 0x4,
    /// An object is under the pointer and the moving end is snapped to it.
    DestinationSnapped = 0x8,
    /// The start stays where it is: no snapping back onto the source object.
    SourceFinal = 0x20,
};

class CConnectorTool : public CTracker {
public:
    explicit CConnectorTool(RoutingStyle style);
    ~CConnectorTool() override;

    /// Started by a drag out of a selected shape: the release ends the gesture.
    void SetEndsAtButtonUp(bool ends) { m_endsAtButtonUp = ends; }

    RoutingStyle GetRoutingStyle() const { return m_style; }
    const CPtsArray& GetPoints() const { return m_points; }
    const CLineEndInfo& GetSource() const { return m_source; }
    const CLineEndInfo& GetDestination() const { return m_destination; }
    bool HasConnectorState(ConnectorState state) const { return m_state.Has(state); }

    /// Whether the moving end may attach to the object.
    virtual bool CanConnectTo(const CDiagramObject& object) const;
    /// Whether the gesture gives a line worth making.
    bool ShouldCreateLine() const;
    /// Makes the line, connects it and selects it, as one undo step.
    void Finish() override;

protected:
    void DrawFeedback() override;
    /// The rubber-band segment from the last vertex to the pointer.
    void OnCleanup() override;
    bool OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonUp(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnLButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) override;
    bool OnSetCursor(CTrackerHost& host) override;
    bool OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) override;

    /// Computes the route for the pointer and moves the point to the route's last point.
    void UpdatePreview(Point& point);
    /// Updates both ends from the objects near the point; true when the point was snapped to the destination.
    bool FindConnectTarget(Point& point);
    void DeleteConnectFeedback();

    // What the reshaping trackers set up.

    void SetPoints(CPtsArray points) {
        m_points = points;
        m_preview = std::move(points);
    }
    void SetSource(const CLineEndInfo& end) {
        m_source = end;
        HoldEnds();
    }
    void SetDestination(const CLineEndInfo& end) {
        m_destination = end;
        HoldEnds();
    }
    /// Frees each end whose object has left the chart since the gesture found it: an edit chosen while the gesture
    /// runs (Undo or Delete from the menu) can take it away, and a line must not end on an object off the chart.
    void ReleaseDepartedEnds();
    CLineEndInfo& Source() { return m_source; }
    CLineEndInfo& Destination() { return m_destination; }
    void SetConnectorState(Flags<ConnectorState> state, bool on = true) { m_state.Set(state, on); }
    void SetEditedLine(CLine& line);
    CLine* GetEditedLine() const;
    void SetBoltOffsets(BoltOffsets offsets) { m_bolt = offsets; }
    CChart* GetToolChart() const { return m_chart; }

private:
    std::vector<CDiagramObject*> CollectCandidates(Point point) const;
    CDiagramObject* PickTarget(const std::vector<CDiagramObject*>& candidates, Point point) const;
    AttachKind AttachEnd(CDiagramObject& object, UINT keyFlags, Point& point, CLineEndInfo& end) const;
    void RouteBetweenEnds(Point pointer, Point lastCommitted);
    void UpdateConnectFeedback();
    /// The record that the new line will get, when it leaves a shape with named records.
    void UpdateRecordTip(CTrackerHost& host, Point pointer);
    Point SnapPoint(Point point) const;
    void HoldEnds();

    RoutingStyle m_style;
    CPtsArray m_points;
    CPtsArray m_preview;
    CChart* m_chart = nullptr;
    CLineEndInfo m_source;
    CLineEndInfo m_destination;
    /// The ends' objects, kept alive for as long as the gesture names them.
    CObjectRef m_sourceHeld;
    CObjectRef m_destinationHeld;
    std::unique_ptr<CConnectFeedback> m_feedback;
    std::unique_ptr<CRecordTipWnd> m_recordTip;
    CObjectRef m_recordShape;
    CObjectRef m_editedLine;
    BoltOffsets m_bolt;
    Flags<ConnectorState> m_state;
    bool m_reshaping = false;
    bool m_endsAtButtonUp = false;
    /// The routing obstacles of the current layer when the gesture began.
    std::vector<Rect> m_obstacles;
};

}  // namespace ledgrove
