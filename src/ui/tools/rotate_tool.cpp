// The rotate tool's handles, press, pointer and keys.
#include "ui/tools/rotate_tool.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"
#include "resources/editing_ids.h"
#include "ui/tools/trackers/move_tracker.h"
#include "ui/tools/trackers/rotate_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
CRotateTool::CRotateTool(CToolManager& tools) : CTool(tools, ToolKind::Rotate) {
    SetOptionsBar(IDS_ROTATE_BAR, {});
}

// An empty result means that the object can't be turned here: it then shows no marks and can't be
// hit by HitTestHandles.
std::vector<Point> CRotateTool::GetRotationHandles(const CDiagramObject& object) {
    if (!object.HasCapability(Capability::Rotatable))
        return {};
    const std::vector<Point> handles = object.GetHandles();
    // An object with the full set of sizing handles keeps four of them, the corners. The handles
    // between the corners are left out.
    if (handles.size() == kSizingHandleCount)
        return {handles[0], handles[2], handles[5], handles[7]};
    // A line with five points gives its first and its last. A single handle gives nothing, as
    // there is no second end.
    if (handles.size() >= 2)
        return {handles.front(), handles.back()};
    return {};
}

void CRotateTool::DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool) {
    if (!info.GetDC())
        return;
    // The marks are drawn in XOR, so drawing them a second time removes them. That is why the flag
    // for showing or hiding is not used.
    const CXorDrawDC dc(info.GetDC());
    for (const Point handle : GetRotationHandles(object))
        DrawCentreMark(dc, info.LPtoDP(handle));
}

std::optional<HandleHit> CRotateTool::HitTestHandles(CTrackerHost& host, Point logical) {
    const CChart* chart = host.GetChart();
    if (!chart)
        return std::nullopt;
    // The test is made in client coordinates, so the square around a handle keeps its size in
    // pixels whatever the zoom. The first match in the order of the selection wins.
    const Point device = host.ToClient(logical);
    for (CDiagramObject& object : chart->GetSelection().GetObjects()) {
        const std::vector<Point> handles = GetRotationHandles(object);
        for (std::size_t index = 0; index < handles.size(); ++index) {
            const Point handle = host.ToClient(handles[index]);
            const Rect square = tool_view::PointRect(handle).Inflated(kHandleHalfSize);
            // Code and index count within the rotation handles, not the object's own: the third
            // corner of a frame gives 2, although it is handle 5 of the object.
            if (square.Contains(device))
                return HandleHit{.markerKind = 2,
                                 .rect = square,
                                 .point = handle,
                                 .object = &object,
                                 .code = static_cast<int>(index),
                                 .index = static_cast<int>(index)};
        }
    }
    return std::nullopt;
}

bool CRotateTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    CChartSelection& selection = chart->GetSelection();
    CTracker* tracker = nullptr;
    std::optional<HandleHit> hit;
    if (!chart->IsProtected())
        hit = HitTestHandles(host, logical);
    // A handle starts a turn, and the body of an object that can turn starts a move. A press on
    // empty space changes nothing.
    if (hit) {
        if (hit->object->HasCapability(Capability::Rotatable))
            tracker = MakeGesture<CRotateTracker>(selection, *hit->object);
    } else if (CDiagramObject* object = chart->HitTest(logical)) {
        const bool shift = (keyFlags & MK_SHIFT) != 0;
        if (object->HasCapability(Capability::Rotatable)) {
            // The old marks must be taken away while the old selection still stands, and the new
            // ones drawn after it has changed. In XOR, another order would leave stray marks
            // behind.
            RedrawHandles(host, false);
            // Shift adds the object to the selection and starts no move.
            if (shift) {
                selection.Add(*object);
            } else {
                // An object that is already selected keeps the others selected with it. Only a
                // press on an unselected one replaces the selection.
                if (!object->IsSelected())
                    selection.SelectOnly(*object);
                tracker = MakeGesture<CMoveTracker>(host, object, object);
            }
            // An object that can't turn is not selected by this tool. A plain press on it clears
            // the selection, and with Shift the selection stays.
            RedrawHandles(host, true);
        } else if (!shift) {
            RedrawHandles(host, false);
            selection.DeselectAll();
            RedrawHandles(host, true);
        }
    }
    // Tracking begins after the handles are redrawn. A tracker that refuses to begin is handed
    // back to the host to be ended.
    if (tracker && !tracker->BeginTrack(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
    return true;
}

bool CRotateTool::OnSetCursor(CTrackerHost& host) {
    const Point logical = host.ToLogical(host.ScreenToView(InputState::Get().GetCursorPos()));
    // The cursor follows the order of the press: a handle first, then an object's body, then empty
    // space.
    if (HitTestHandles(host, logical)) {
        SetToolCursor(tool_cursors::kRotate);
    } else if (const CChart* chart = host.GetChart(); chart && chart->HitTest(logical)) {
        SetToolCursor(tool_cursors::kMove);
    } else {
        SetToolCursor(system_cursors::kArrow);
    }
    return true;
}

bool CRotateTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    // Delete is reported as handled without doing anything, so it does not reach the base class
    // while this tool is active.
    if (virtualKey == VK_DELETE)
        return true;
    return CTool::OnKeyDown(host, virtualKey, keyData);
}

}  // namespace ledgrove
