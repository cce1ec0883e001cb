// The guideline follows the pointer on the grid, moves to a sibling view, and is placed as one undo step.
#include "ui/tools/trackers/guideline_tracker.h"

#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_action.h"
#include "platform/framework/input_state.h"
#include "resources/editing_ids.h"
#include "ui/tools/tool.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// The strip that a guideline's repaint covers beside its coordinate.
constexpr int kRepaintStrip = 19;
constexpr COLORREF kGuideFeedback = RGB(0x80, 0x80, 0x80);

/// The chart's guidelines as they were, given back by Undo and taken again by Redo.
class CGuidelinesUndo final : public CExchangeUndo {
public:
    // The copy is taken on construction, so the action has to be recorded before the guidelines
    // change.
    CGuidelinesUndo(CChart& chart) : m_chart(chart), m_kept(chart.GetGuidelines()) {}

private:
    // Swapping leaves the replaced guidelines in m_kept, so the same call serves Undo and Redo in
    // turn.
    void Exchange() override {
        std::swap(m_kept, m_chart.GetGuidelines());
        m_chart.InvalidateRectNow();
    }

    CChart& m_chart;
    CGuidelines m_kept;
};

/// The step of a nudge by the arrows, counted apart from the other trackers'.
int NextGuidelineKeyStep(UINT keyData) {
    // Bit 30 of the key data is set while a key repeats, so a fresh press starts again. The press
    // gives 2 / 2 = 1, the repeats 1, 2, 2, 3 and so on, and from the fourteenth repeat the step
    // stays at 16 / 2 = 8.
    static int counter = 1;
    if (!(keyData & (1U << 30)))
        counter = 1;
    counter = std::min(counter + 1, 16);
    return counter / 2;
}

}  // namespace

CGuidelineTracker::CGuidelineTracker(CChart& chart, int index, GuidelineKind kind, const Rect& area)
    : CTracker(TrackerOption::OwnKeys, ClickMode::Immediate),
      m_chart(chart),
      m_index(index),
      m_kind(kind),
      m_area(area) {}

bool CGuidelineTracker::OnLButtonDown(CTrackerHost&, UINT, Point) {
    m_waiting = false;
    return true;
}

bool CGuidelineTracker::OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    // When the pointer is over a sibling view, that view takes the capture and this track ends
    // here; the position is left for later tracks to set.
    if (CTrackerHost* under = host.OtherViewAt(InputState::Get().GetCursorPos(), true)) {
        TransferCapture(*under);
        return true;
    }
    const Point snapped = SnapToGrid(m_chart.GetGrid(), logical);
    const bool copy = (keyFlags & MK_CONTROL) != 0;
    const bool horizontal = m_kind == GuidelineKind::Horizontal;
    // The cursor is set before the test for an unchanged position, so that pressing or releasing
    // Ctrl shows even while the line stays on the same grid step.
    SetToolCursor(copy ? (horizontal ? guideline_cursors::kCopyHorizontal : guideline_cursors::kCopyVertical)
                       : (horizontal ? tool_cursors::kHorizontalGuide : tool_cursors::kVerticalGuide));
    const int coordinate = horizontal ? snapped.y : snapped.x;
    // An empty position never equals a coordinate, so the first track draws. Later ones redraw
    // only when the snapped coordinate changes.
    if (m_position == coordinate)
        return true;
    // Drawing uses XOR, so a line is erased by drawing it again at the same place. Tracking
    // therefore stops before m_position takes the new coordinate.
    StopTracking();
    m_position = coordinate;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CGuidelineTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const HDC dc = info.GetDC();
    if (!dc || !m_position)
        return;
    const bool horizontal = m_kind == GuidelineKind::Horizontal;
    const Point from = info.LPtoDP(horizontal ? Point{m_area.left, *m_position} : Point{*m_position, m_area.top});
    const Point to = info.LPtoDP(horizontal ? Point{m_area.right, *m_position} : Point{*m_position, m_area.bottom});
    const GdiPen pen(kGuideFeedback);
    const ScopedSelect pens(dc, pen);
    const ScopedRop2 rop(dc, R2_XORPEN);
    ::MoveToEx(dc, from.x, from.y, nullptr);
    ::LineTo(dc, to.x, to.y);
}

bool CGuidelineTracker::OnLButtonUp(CTrackerHost& host, UINT, Point) {
    const POINT cursor = ToWin32(host.ScreenToView(InputState::Get().GetCursorPos()));
    const RECT client = ToWin32(host.GetViewArea());
    // PtInRect leaves out the right and bottom edges: in a view 800 wide, a release at x = 800 is
    // already outside and marks the guideline for removal.
    if (!::PtInRect(&client, cursor))
        m_remove = true;
    return false;
}

bool CGuidelineTracker::OnKeyDown(CTrackerHost&, UINT virtualKey, UINT keyData) {
    // Until a press or StartFollowing ends the waiting, keys other than Escape are swallowed
    // without effect.
    if (m_waiting)
        return virtualKey == VK_ESCAPE ? OnCancel() : true;
    const int step = NextGuidelineKeyStep(keyData);
    switch (virtualKey) {
    case VK_RETURN:
        return false;
    case VK_ESCAPE:
        return OnCancel();
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: {
        const Point cursor = InputState::Get().GetCursorPos();
        const int dx = virtualKey == VK_LEFT ? -step : virtualKey == VK_RIGHT ? step : 0;
        const int dy = virtualKey == VK_UP ? -step : virtualKey == VK_DOWN ? step : 0;
        // An arrow moves the pointer, not the guideline. OnTrack remains the one place that sets
        // the position, and nudges are snapped to the grid like mouse moves.
        InputState::Get().SetCursorPos(cursor + Point{dx, dy});
        return true;
    }
    default:
        return true;
    }
}

void CGuidelineTracker::Finish() {
    CGuidelines& guidelines = m_chart.GetGuidelines();
    // Index -1 marks a new guideline, and an index beyond the current count is treated the same
    // way.
    const bool existing = m_index >= 0 && m_index < guidelines.GetCount(m_kind);
    // A new guideline that never moved, or was let go outside the view, is not placed.
    if (!m_position && !(existing && m_remove))
        return;
    const bool horizontal = m_kind == GuidelineKind::Horizontal;
    // A horizontal guideline at 100 gives a strip from 100 to 119 over the width of the area.
    const auto strip = [&](int at) {
        return horizontal ? Rect{m_area.left, at, m_area.right, at + kRepaintStrip}
                          : Rect{at, m_area.top, at + kRepaintStrip, m_area.bottom};
    };
    if (m_remove && !existing)
        return;
    CChartTransaction edit{m_chart, IDS_UNDO_GUIDELINE};
    if (!edit.Begin())
        return;
    // The old guidelines are recorded once the step is open and before the first change below;
    // otherwise Undo would give back the changed ones.
    m_chart.GetDocument().GetUndoManager().Record<CGuidelinesUndo>(m_chart);
    // The old strip is invalidated first, because its coordinate can no longer be read once the
    // guideline has been moved or removed.
    if (existing)
        m_chart.InvalidateRect(strip(guidelines.GetAt(m_kind, m_index)));
    if (m_remove) {
        guidelines.RemoveAt(m_kind, m_index);
    } else if (existing && !(GetKeyFlags() & MK_CONTROL)) {
        // Ctrl is read at the release. Held, it sends an existing guideline to the branch below,
        // which adds a second one and leaves the first where it was.
        guidelines.SetAt(m_kind, m_index, *m_position);
    } else {
        guidelines.Add(m_kind, *m_position);
    }
    // A guideline removed without ever having been tracked has no new position to repaint.
    if (m_position)
        m_chart.InvalidateRect(strip(*m_position));
    edit.End();
}

void BeginGuidelineTrack(CTrackerHost& view, GuidelineKind kind, Point logical) {
    CChart* chart = view.GetChart();
    if (!chart)
        return;
    auto* tracker = MakeGesture<CGuidelineTracker>(*chart, -1, kind, view.GetShownRect());
    // It follows the pointer at once, and a click or Enter places it.
    tracker->StartFollowing();
    // When tracking does not start, the tracker just made is handed back to the view to be ended.
    if (!tracker->Track(view, 0, logical))
        view.EndTracking(tracker);
}

}  // namespace ledgrove
