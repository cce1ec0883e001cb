// What a diagram view paints and how it is told to paint again: the chart with its feedback and handles, the areas
// marked to be repainted, and the updates that a change of the document sends.
#include "ui/view/grov_view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/app/messages.h"
#include "core/app/preferences.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/editing/commands/command_kinds.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/page/page_layout.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/ports/view_port.h"
#include "core/text/editing/text_edit.h"
#include "platform/base/system/handles.h"
#include "platform/framework/application.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/framework/ole_client_item.h"
#include "platform/framework/splitter.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/drawing/palette.h"
#include "resources/view_ids.h"
#include "ui/common/main_window_messages.h"
#include "ui/controls/record_windows.h"
#include "ui/search/find_replace_dialog.h"
#include "ui/text/text_format_commands.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/view/context_menu.h"
#include "ui/view/drop_target.h"
#include "ui/view/in_place_editor.h"
#include "ui/view/tool_cmd_target.h"
#include "ui/view/zoom_window.h"

namespace ledgrove {

// Paints the chart from the bottom up and turns change notices into invalidated areas, so that the
// next paint shows them. OnDraw lays down background, grid, objects, page breaks, guidelines,
// handles and the tracker's feedback, in that order, each over the last. Update receives the
// notices, also those that come through OnUpdate, and sends rectangles through InvalidateLogical
// or InvalidateClient, which drop what lies outside the window. Handles belong to the active view,
// and DrawToolHandles can paint them outside a normal paint. Panes of one splitter also take their
// origin and zoom from each other here.
void CGrovView::OnDraw(HDC dc, const Rect&) {
    if (!m_initialised)
        return;
    CChart* chart = GetChart();
    if (!chart)
        return;
    // The flag is cleared before the call, so if UpdateExtents causes it to be set again, the next
    // paint still sees it.
    if (std::exchange(m_extentsStale, false))
        UpdateExtents();
    DrawBackground(dc, *chart);
    // With repainting switched off in the document's options, the background is still painted but
    // nothing of the chart is.
    if (!chart->GetDocument().GetOptions().repaint)
        return;

    RECT clipBox{};
    const int clipKind = ::GetClipBox(dc, &clipBox);
    // An empty or failed clip box falls back to the whole client area instead of using a rectangle
    // that holds nothing useful.
    const Rect clientClip = clipKind == NULLREGION || clipKind == ERROR ? GetClientRect() : FromWin32(clipBox);
    // Only what the window shows, which is what any clip box lies in: the whole plane would overflow the grid.
    const Rect logicalClip = ClientToLogical(clientClip.Intersection(GetClientRect()));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    if (GetPreferences().showGridDots)
        DrawGrid(dc, logicalClip);

    CDrawInfo info{dc, logicalClip};
    PrepareDrawInfo(info);
    if (!GetPreferences().showSnapSheets)
        info.SetOptions(DrawOption::NoSnapSheets);
    const bool master = chart->IsMasterLayerCurrent();
    // The master layer is drawn even when the chart counts no objects, and it shows no page
    // breaks.
    if (master || chart->GetObjectCount() > 0)
        chart->Draw(info, nullptr, master);
    if (!master)
        chart->DrawPageBreaks(info);
    chart->DrawEntities(info);
    if (chart->GetGuidelinesOn())
        chart->GetGuidelines().Draw(info);
    CTrackerStack* stack = GetTrackerStack();
    // During a text edit no handles are painted, which is why the in-place editor invalidates them
    // when it opens.
    if (IsActiveView() && !IsTextEditActive() && stack) {
        if (CTool* tool = stack->FindTool())
            tool->DrawAllHandles(*chart, info, true);
    }
    // The feedback of a running gesture was painted over by this repaint, so the tracker puts it
    // back last, on top of everything else.
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack()))
        tracker->RestoreFeedback(info);
}

// Widening adds a margin twice: the one in logical units grows with the zoom, while the one in
// pixels stays the same at any zoom. The result says whether any of the area is in view, and
// Update relies on it.
bool CGrovView::InvalidateLogical(const Rect& logical, bool widen) {
    Rect client = LogicalToClient(widen ? logical.Inflated(kRepaintMarginUnits) : logical).Normalized();
    if (widen)
        client = client.Inflated(kRepaintMarginPixels);
    // An exact rectangle around a level line has no height and would invalidate nothing. One from
    // (10,20) to (50,20) becomes (9,19) to (51,21).
    if (client.Width() == 0 || client.Height() == 0)
        client = client.Inflated(1);
    return InvalidateClient(client);
}

bool CGrovView::InvalidateClient(const Rect& client) {
    // An edit far from what the window shows asks the system nothing.
    if (!client.Intersects(GetClientRect()))
        return false;
    InvalidateRect(client, true);
    return true;
}

// An inactive view shows no handles, so it has nothing to invalidate.
void CGrovView::InvalidateToolHandles() const {
    CTrackerStack* stack = GetTrackerStack();
    if (CTool* tool = stack && IsActiveView() ? stack->FindTool() : nullptr)
        tool->InvalidateHandles(*this);
}

void CGrovView::DrawToolHandles(bool show) {
    CChart* chart = GetChart();
    CTrackerStack* stack = GetTrackerStack();
    CTool* tool = stack ? stack->FindTool() : nullptr;
    if (!chart || !tool || !m_hWnd)
        return;
    const WindowDC dc{m_hWnd};
    // Declared after the context, so that the context's state is restored before the context
    // itself is released.
    const ScopedSaveDC saved{dc};
    CDrawInfo info{dc, GetVisibleRect()};
    PrepareDrawInfo(info);
    tool->DrawAllHandles(*chart, info, show);
}

void CGrovView::OnUpdate(CView* sender, LPARAM hint) {
    // The hint is the kind of update itself.
    Update(sender, static_cast<ViewUpdate>(hint));
}

void CGrovView::Update(CView* sender, ViewUpdate update, const RepaintArea& area) {
    if (!m_hWnd || !IsWindowVisible())
        return;
    switch (update) {
    case ViewUpdate::Repaint:
    case ViewUpdate::RepaintExact:
    case ViewUpdate::RepaintNow:
        if (const Rect* rect = std::get_if<Rect>(&area)) {
            // A rectangle out of view leaves the switch here, so RepaintNow does not force a paint
            // for a change that cannot be seen.
            if (!InvalidateLogical(*rect, update != ViewUpdate::RepaintExact))
                break;
        } else {
            Invalidate(true);
        }
        // UpdateWindow paints the invalid area before it returns, without waiting for the message
        // queue.
        if (update == ViewUpdate::RepaintNow)
            UpdateWindow();
        break;
    case ViewUpdate::ShowHandles:
    case ViewUpdate::HideHandles:
        if (IsActiveView()) {
            CTrackerStack* stack = GetTrackerStack();
            if (CTool* tool = stack ? stack->FindTool() : nullptr)
                tool->RedrawHandles(*this, update == ViewUpdate::ShowHandles);
        }
        break;
    case ViewUpdate::AlignPanes:
        // The sender must be another diagram view under the same parent, and a parent that is a
        // frame rules it out, since then the views are not panes of a splitter.
        if (const auto* other = dynamic_cast<CGrovView*>(sender); other && other != this &&
                                                                  other->GetParent() == GetParent() && GetParent() &&
                                                                  !dynamic_cast<CFrameWnd*>(GetParent())) {
            const PanePlace own = CSplitterWnd::RowColFromId(static_cast<UINT>(GetDlgCtrlID()));
            const PanePlace theirs = CSplitterWnd::RowColFromId(static_cast<UINT>(other->GetDlgCtrlID()));
            Point origin = GetOrigin();
            // Panes of one column share the horizontal origin and panes of one row the vertical
            // one. A pane at row 0, column 1 takes just x from one at row 1, column 1; diagonal
            // panes take neither, but still the zoom.
            if (own.column == theirs.column)
                origin.x = other->GetOrigin().x;
            if (own.row == theirs.row)
                origin.y = other->GetOrigin().y;
            if (origin != GetOrigin()) {
                SetOrigin(origin);
                Invalidate(true);
            }
            SetZoom(other->GetZoom(), false);
        }
        break;
    case ViewUpdate::RepaintSplitter:
        if (sender && sender->GetParent() == GetParent() && GetParent() && !dynamic_cast<CFrameWnd*>(GetParent())) {
            Invalidate(true);
        }
        break;
    case ViewUpdate::Extents:
        UpdateExtents();
        break;
    case ViewUpdate::RepaintRects:
        if (const auto* rects = std::get_if<std::span<const Rect>>(&area)) {
            // Each rectangle is invalidated on its own, not as one hull, and gets the pixel margin
            // without the logical one.
            for (const Rect& rect : *rects)
                InvalidateClient(LogicalToClient(rect).Normalized().Inflated(kRepaintMarginPixels));
        }
        break;
    default:
        // A kind with no case of its own repaints the whole view.
        Invalidate(true);
        break;
    }
}

}  // namespace ledgrove
