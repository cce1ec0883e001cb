// The resize: the handle point snapped, the frames computed for every selected object, one transaction at the end.
#include "ui/tools/trackers/resize_tracker.h"

#include <vector>

#include "core/diagramtypes/lanes/departments.h"
#include "core/editing/tracking/sheet_snap.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/group.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/geometry_undo.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "core/text/areas/fit_to_text.h"
#include "resources/editing_ids.h"

namespace ledgrove {
namespace {

/// Which coordinates the dragged handle changes, and where the frame's origin moves with them.
struct HandleEffect {
    int width;  ///< -1 shrinks by dx, 1 grows by it, 0 keeps.
    int height;
    // The origin moves on exactly the axes whose size factor is -1: dragging a left or top edge
    // has to move x or y as well, or the far edge would move instead.
    bool shiftX;
    bool shiftY;
};

// Indexed by handle number, so the order must match that of GetHandles. Opposite handles add up to
// 7 (0 and 7, 3 and 4), which ComputeObjectPosition relies on to find its anchor.
constexpr std::array<HandleEffect, 8> kHandleEffects{{
    {-1, -1, true, true},  // top-left
    {0, -1, false, true},  // top
    {1, -1, false, true},  // top-right
    {-1, 0, true, false},  // left
    {1, 0, false, false},  // right
    {-1, 1, true, false},  // bottom-left
    {0, 1, false, false},  // bottom
    {1, 1, false, false},  // bottom-right
}};

// MulDiv answers -1 for a zero divisor, so a frame without width or height takes the delta
// unscaled.
int ScaleDelta(int delta, int to, int from) {
    return from == 0 ? delta : ::MulDiv(delta, to, from);
}

/// The cell of the sheet that carries the object, for the frame given; the frame takes the cell's place.
std::optional<CSnapSheetHit> SnapToCarrier(const CDiagramObject& object, CPosition2D& normalized) {
    CDiagramObject* const carrier = object.GetCarrier();
    CSnapSheet* const sheet = carrier ? carrier->AsSnapSheet() : nullptr;
    if (!sheet)
        return std::nullopt;
    const CPlacementRequest request{normalized, object.HasOption(ObjectOption::KeepAspectRatio), std::nullopt};
    std::optional<GridSnap> snap = sheet->Snap(request);
    if (!snap)
        return std::nullopt;
    // The position is read before the snap is moved into the hit. When there is no sheet or no
    // cell, `normalized` keeps the caller's value.
    normalized = snap->placement.position;
    return CSnapSheetHit{sheet, std::move(*snap)};
}

}  // namespace

// The clamp keeps the handle within 0 to 7, since it later indexes arrays without a check.
// m_current begins equal to m_start, which Finish reads as "nothing was resized".
CResizeTracker::CResizeTracker(CSelection& selection, CDiagramObject& object, int handle)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_handle(std::clamp(handle, 0, kSizingHandleCount - 1)),
      m_selection(selection),
      m_object(&object),
      m_start(object.GetNormalizedPosition()),
      m_current(m_start) {}

void CResizeTracker::OnHostGone(const CTrackerHost& host) {
    m_rulers.OnHostGone(host);
    CTracker::OnHostGone(host);
}

bool CResizeTracker::OnLButtonDown(CTrackerHost& host, UINT, Point logical) {
    const auto handles = m_start.GetHandles();
    // Keeps the distance between press and handle, so that the handle does not jump to the
    // pointer. With the handle at (500, 300) and a press at (503, 298) the offset is (-3, 2), and
    // a pointer at (600, 298) puts the handle at (597, 300).
    m_offset = handles[static_cast<std::size_t>(m_handle)] - logical;
    m_rulers.Start(host);
    return true;
}

// Works in the frame's own unturned coordinates, so that a drag on a turned frame still splits
// into width and height. Left handle, x 100, width 200, pointer 10 to the right: dx is 10, the
// width becomes 190 and x 110, and the right edge stays at 300. A handle dragged past the opposite
// edge gives a negative size. `handle` must be 0 to 7.
CPosition2D CResizeTracker::ResizePosition(int handle, Point point, const CPosition2D& start) {
    CPosition2D next = start;
    const Rect frame = start.GetRect();
    const Point pointer = start.UnMapPoint(frame, point);
    const Point grip = start.UnMapPoint(frame, start.GetHandles()[static_cast<std::size_t>(handle)]);
    const int dx = ScaleDelta(pointer.x - grip.x, next.width, start.width);
    const int dy = ScaleDelta(pointer.y - grip.y, next.height, start.height);
    const HandleEffect effect = kHandleEffects[static_cast<std::size_t>(handle)];
    next.width += effect.width * dx;
    next.height += effect.height * dy;
    if (effect.shiftX || effect.shiftY) {
        // The edges opposite the handle stay where they were, also on a turned frame.
        const Point origin{start.x + (effect.shiftX ? dx : 0), start.y + (effect.shiftY ? dy : 0)};
        const Point mapped = start.MapPoint(frame, origin);
        next.x = mapped.x;
        next.y = mapped.y;
    }
    return next;
}

bool CResizeTracker::OnTrack(CTrackerHost& host, UINT, Point logical) {
    Point point = logical + m_offset;
    if (CChart* chart = GetChart()) {
        const Snapped<Point> guided =
            chart->GetGuidelinesOn() ? chart->GetGuidelines().SnapPoint(point) : Snapped<Point>{point};
        point = guided.value;
        // Each axis snaps by itself: a vertical guideline settles x, a horizontal one y, and the
        // grid supplies only the coordinate that no guideline took.
        if (!(guided.toHorizontal && guided.toVertical)) {
            const Point grid = SnapToGrid(chart->GetGrid(), point);
            if (!guided.toVertical)
                point.x = grid.x;
            if (!guided.toHorizontal)
                point.y = grid.y;
        }
    }
    // Computed from m_start at every move, not from the previous frame, so rounding does not add
    // up over a long drag.
    const CPosition2D next = ResizePosition(m_handle, point, m_start);
    // The second condition lets the outlines appear while the frame still equals m_start.
    if (next != m_current || !HasState(TrackerState::Tracked)) {
        // DrawFeedback computes the outlines from m_current, so tracking stops while the old frame
        // is still in place, and the new one is drawn after the change.
        StopTracking();
        m_current = next;
        if (m_rulers.Tracks(host))
            host.ShowRulerSpan(m_current.GetNormalized().GetRectBounds());
        DrawFeedback();
        ToggleFeedbackShown();
    }
    return true;
}

// Reads the object's present position and the Shift state at the time of the call, so feedback and
// Finish agree as long as neither has changed between them.
CPosition2D CResizeTracker::ComputeObjectPosition(const CDiagramObject& object) const {
    CPosition2D out = object.GetPosition();
    if (m_current == m_start)
        return out;
    CPosition2D scaled = out.GetNormalized();
    // A start frame without width or height gives no ratio; the factor 1 leaves that direction as
    // it is.
    double sx = m_start.width == 0 ? 1.0 : static_cast<double>(m_current.width) / m_start.width;
    double sy = m_start.height == 0 ? 1.0 : static_cast<double>(m_current.height) / m_start.height;
    // Members of a group scale about a point of the group's frame, not of their own, and so keep
    // their arrangement.
    const CPosition2D reference = object.GetGroup() ? object.GetGroup()->GetNormalizedPosition() : scaled;
    Point anchor;
    if (GetKeyFlags() & MK_SHIFT) {
        anchor = reference.GetCenterPt();
        // About the centre both sides move, so the change counts double: 100 widened to 120 gives
        // 1.2, which becomes 1.4, 20 more on either side.
        sx = 2 * sx - 1;
        sy = 2 * sy - 1;
    } else {
        anchor = reference.GetHandles()[static_cast<std::size_t>(kSizingHandleCount - 1 - m_handle)];
    }
    scaled.Scale(anchor, sx, sy);
    scaled = scaled.GetNormalized();
    // A carried object keeps to its sheet's cells as it is resized.
    SnapToCarrier(object, scaled);
    out.SetNormalized(scaled);
    return out;
}

void CResizeTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (!info.GetDC())
        return;
    for (CDiagramObject& object : m_selection.GetObjects())
        object.DrawTrackingOutline(info, ComputeObjectPosition(object));
}

void CResizeTracker::Finish() {
    if (m_current == m_start)
        return;
    CChart& chart = m_selection.GetChart();
    const CObjectSet objects = m_selection.GetObjects();
    CObjectTransaction edit{chart, IDS_UNDO_RESIZE, objects, Record::Geometry};
    if (!edit.Begin())
        return;
    // All frames are computed before the first object changes, because ComputeObjectPosition reads
    // the present frames of the object and its group. The loop below pairs them with the objects
    // by index.
    std::vector<CPosition2D> positions;
    positions.reserve(static_cast<std::size_t>(objects.GetCount()));
    for (const CDiagramObject& object : objects)
        positions.push_back(ComputeObjectPosition(object));
    for (int index = 0; index < objects.GetCount(); ++index) {
        CDiagramObject& object = *objects.GetAt(index);
        // A refusal skips this object alone; the others are still resized.
        if (!QueryObjectEvent(object, ObjectEvent::OnSize))
            continue;
        const CPosition2D& position = positions[static_cast<std::size_t>(index)];
        CShape* const shape = object.AsShape();
        // Ctrl lets the shape reach into the lanes that its new frame covers.
        if (shape && (GetKeyFlags() & MK_CONTROL) && chart.GetDepartments().IsEnabled())
            shape->SetUseSecondDepartment(true, false);
        CPosition2D normalized = position.GetNormalized();
        // ComputeObjectPosition snapped the frame already but dropped the hit. The snap is
        // repeated here to learn which cell to attach to once the position is set.
        const std::optional<CSnapSheetHit> sheet = shape ? SnapToCarrier(*shape, normalized) : std::nullopt;
        if (object.IsKindOf(ObjectType::TextBlock)) {
            chart.GetUndoManager().Record<CTextSizingUndo>(object);
            object.SetTextSizing(TextSizing::Fixed);
        }
        CPosition2D placed = position;
        placed.SetNormalized(normalized);
        object.SetPosition(placed, PositionChange::Placement);
        if (sheet)
            AttachToSnapSheet(object, *sheet);
        // The fit comes before OnSizeFinished, so handlers of that event see the shape with its
        // text fitted.
        if (shape)
            FitShapeToTextAreas(*shape);
        FireObjectEvent(object, ObjectEvent::OnSizeFinished);
    }
    // The registered programs hear of the resize with the chart's selection.
    FireChartNotify(chart, ClientEvent::Sized);
    edit.End();
}

}  // namespace ledgrove
