// The rotate tool's handles, press, pointer and keys.
#include "ui/tools/rotate_tool.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "platform/framework/input_state.h"
#include "resources/editing_ids.h"
#include "ui/tools/trackers/move_tracker.h"
#include "ui/tools/trackers/rotate_tracker.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
CRotateTool::CRotateTool(HWND frame, HWND view) : CTool(frame, view, ToolKind::Rotate) {
    SetOptionsBar(IDS_ROTATE_BAR, {});
}

std::vector<Point> CRotateTool::GetRotationHandles(const CDiagramObject& object) {
    if (!object.HasCapability(Capability::Rotatable))
        return {};
    const std::vector<Point> handles = object.GetHandles();
    if (handles.size() == kSizingHandleCount)
        return {handles[0], handles[2], handles[5], handles[7]};
    if (handles.size() >= 2)
        return {handles.front(), handles.back()};
    return {};
}

void CRotateTool::DrawObjectHandles(CDiagramObject& object, CDrawInfo& info, bool) {
    if (!info.GetDC())
        return;
    const CXorDrawDC dc(info.GetDC());
    for (const Point handle : GetRotationHandles(object))
        DrawCentreMark(dc, info.LPtoDP(handle));
}

std::optional<HandleHit> CRotateTool::HitTestHandles(HWND window, Point logical) {
    const CChart* chart = tool_view::ChartOf(window);
    if (!chart)
        return std::nullopt;
    const Point device = tool_view::ToClient(window, logical);
    for (CDiagramObject& object : chart->GetSelection().GetObjects()) {
        const std::vector<Point> handles = GetRotationHandles(object);
        for (std::size_t index = 0; index < handles.size(); ++index) {
            const Point handle = tool_view::ToClient(window, handles[index]);
            const Rect square = tool_view::PointRect(handle).Inflated(kHandleHalfSize);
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

bool CRotateTool::OnLButtonDown(HWND window, UINT keyFlags, Point logical) {
    CChart* chart = tool_view::ChartOf(window);
    if (!chart)
        return true;
    CChartSelection& selection = chart->GetSelection();
    CTracker* tracker = nullptr;
    std::optional<HandleHit> hit;
    if (!chart->IsProtected())
        hit = HitTestHandles(window, logical);
    if (hit) {
        if (hit->object->HasCapability(Capability::Rotatable))
            tracker = new CRotateTracker(selection, *hit->object);
    } else if (CDiagramObject* object = chart->HitTest(logical)) {
        const bool shift = (keyFlags & MK_SHIFT) != 0;
        if (object->HasCapability(Capability::Rotatable)) {
            RedrawHandles(window, false);
            if (shift) {
                selection.Add(*object);
            } else {
                if (!object->IsSelected())
                    selection.SelectOnly(*object);
                tracker = new CMoveTracker(window, object, object);
            }
            RedrawHandles(window, true);
        } else if (!shift) {
            RedrawHandles(window, false);
            selection.DeselectAll();
            RedrawHandles(window, true);
        }
    }
    if (tracker && !tracker->BeginTrack(window, keyFlags, logical)) {
        if (CGrovView* view = tool_view::ViewOf(window))
            view->EndTracking(tracker);
    }
    return true;
}

bool CRotateTool::OnSetCursor(HWND window) {
    POINT cursor = ToWin32(InputState::Get().GetCursorPos());
    ::ScreenToClient(window, &cursor);
    const Point logical = tool_view::ToLogical(window, FromWin32(cursor));
    if (HitTestHandles(window, logical)) {
        SetToolCursor(tool_cursors::kRotate);
    } else if (const CChart* chart = tool_view::ChartOf(window); chart && chart->HitTest(logical)) {
        SetToolCursor(tool_cursors::kMove);
    } else {
        SetToolCursor(system_cursors::kArrow);
    }
    return true;
}

bool CRotateTool::OnKeyDown(HWND window, UINT virtualKey, UINT keyData) {
    if (virtualKey == VK_DELETE)
        return true;
    return CTool::OnKeyDown(window, virtualKey, keyData);
}

}  // namespace ledgrove
