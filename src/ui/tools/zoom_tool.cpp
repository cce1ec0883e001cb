// Zooming into a dragged band.
#include "ui/tools/zoom_tool.h"

#include "platform/base/text/resource_strings.h"
#include "resources/editing_ids.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {

CZoomTool::CZoomTool(CToolManager& tools) : CTool(tools, ToolKind::Zoom) {
    SetOptions({TrackerOption::NoCapture, TrackerOption::Tool});
    SetOptionsBar(IDS_ZOOM_BAR, {});
}

// A track that does not begin is ended on the host at once, so no idle tracker stays behind; the
// click counts as handled either way.
bool CZoomTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    auto* tracker = MakeGesture<CRubberBandTracker>();
    if (!tracker->BeginTrack(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
    return true;
}

bool CZoomTool::OnSetCursor(CTrackerHost&) {
    // Loaded once, on the first call; a failed load is kept too, and the system cross then serves
    // every time.
    static const HCURSOR zoom = ::LoadCursorA(GetResourceModule(), "ZoomCurs");
    ::SetCursor(zoom ? zoom : ::LoadCursor(nullptr, IDC_CROSS));
    return true;
}

void CRubberBandTracker::Finish() {
    CTrackerHost* view = GetHost();
    if (!view)
        return;
    // A plain click gives a band such as (50, 50, 50, 50), with no extent to zoom to, and leaves
    // the view as it was.
    Rect band = GetBand().Normalized();
    if (band.Width() == 0 || band.Height() == 0)
        return;
    view->ZoomToRect(band, true, 0);
    view->OnZoomChanged();
    tool_view::SendToolStateChanged();
}

}  // namespace ledgrove
