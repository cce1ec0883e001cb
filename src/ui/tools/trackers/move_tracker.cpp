// The move: snapped outlines while the pointer moves, then one transaction that moves, or copies, the selection.
#include "ui/tools/trackers/move_tracker.h"

#include <array>
#include <cmath>

#include "core/app/preferences.h"
#include "core/editing/tracking/move_objects.h"
#include "core/editing/tracking/reattach.h"
#include "core/editing/transfer/commands/ole_commands.h"
#include "core/editing/transfer/drop_source.h"
#include "core/editing/transfer/server_item.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/objects/text_block.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/transactions.h"
#include "platform/base/scope.h"
#include "platform/framework/input_state.h"
#include "resources/chart_ids.h"
#include "resources/editing_ids.h"
#include "ui/tools/tool.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
namespace {

/// The selected objects that move together: fixed ones stay.
CObjectSet MovableSelection(const CChart& chart) {
    // The result may be empty although objects are selected, when each of them has FixedPosition.
    // DragOut then has nothing to take out.
    CObjectSet moved;
    for (CDiagramObject& object : chart.GetSelection().GetObjects()) {
        if (!object.HasCapability(Capability::FixedPosition))
            moved.Append(object);
    }
    return moved;
}

// The offset is added in logical units, before the mapping to device units, so the outline lands
// right at any scale. Fewer than two points draw nothing.
void DrawPolyline(HDC dc, CDrawInfo& info, std::span<const Point> logical, Point offset) {
    std::vector<POINT> device;
    device.reserve(logical.size());
    for (const Point point : logical)
        device.push_back(ToWin32(info.LPtoDP(point + offset)));
    if (device.size() >= 2)
        ::Polyline(dc, device.data(), static_cast<int>(device.size()));
}

}  // namespace

bool IsCurrentTrackerCopying() {
    // With no current tracker, or one of another kind, the cast gives null and the answer is
    // false. Trackers derived from CMoveTracker pass the cast too.
    const auto* move = dynamic_cast<const CMoveTracker*>(CTracker::GetCurrent());
    return move && move->IsCopying();
}

// The mouse.

CMoveTracker::CMoveTracker(CTrackerHost& host, CDiagramObject* dragged, CDiagramObject* pressed, GridOrigin grid)
    : CTracker({TrackerOption::EscapeCancels, TrackerOption::AutoScroll}, ClickMode::Immediate),
      m_dragged(dragged),
      m_pressed(pressed) {
    CChart* chart = host.GetChart();
    // A press on an unselected object, or anywhere on a protected chart, gets ClickOnly. The other
    // presses, including those without a dragged object, get DistanceAndTime.
    const bool protectedChart = chart && chart->IsProtected();
    SetClickMode((!dragged || dragged->IsSelected()) && !protectedChart ? ClickMode::DistanceAndTime
                                                                        : ClickMode::ClickOnly);
    // Without a dragged object both positions stay default-built. The offset is always their
    // difference, so it is still the pointer's travel.
    if (dragged)
        m_start = m_current = dragged->GetPosition();
    // Snapping needs both the chart and a dragged object. Without the context OnTrack follows the
    // pointer unsnapped and Reattach returns at once.
    if (chart && dragged)
        m_snap.emplace(*chart, *dragged, m_start, grid);
    // The set is taken once, at the press. A derived tracker can replace it through
    // SetMovedObjects.
    if (chart)
        m_moved = MovableSelection(*chart);
    m_rulers.Start(host);
}

CMoveTracker::~CMoveTracker() = default;

void CMoveTracker::OnHostGone(const CTrackerHost& host) {
    m_rulers.OnHostGone(host);
    CTracker::OnHostGone(host);
}

bool CMoveTracker::IsCopying() const {
    // Ctrl is read afresh at each call, so the cursor, the snapping and the final command can
    // change between move and copy during one drag.
    return (GetKeyFlags() & MK_CONTROL) && IsDragging();
}

bool CMoveTracker::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    // Back at the start, so that HasMoved is false until a drag step changes the position.
    m_current = m_start;
    // An offset given beforehand through SetGrabOffset is kept. Otherwise it is measured here: a
    // corner at (100, 100) pressed at (130, 110) gives (30, 10).
    if (!m_grabOffset)
        m_grabOffset = logical - m_start.TopLeft();
    return OnTrack(host, keyFlags, logical);
}

bool CMoveTracker::OnLButtonUp(CTrackerHost&, UINT, Point) {
    ReleaseCapture();
    return false;
}

bool CMoveTracker::OnSetCursor(CTrackerHost&) {
    SetToolCursor(IsCopying() ? tool_cursors::kCopy : tool_cursors::kMove);
    return true;
}

bool CMoveTracker::OnTrack(CTrackerHost&, UINT keyFlags, Point logical) {
    if (!IsDragging())
        return true;
    // Each step starts from m_start, not from the last position, so snapping corrections never add
    // up. Start (100, 100), press at (130, 110), pointer now at (180, 115): moved is (50, 5) and
    // the unsnapped result (150, 105).
    CPosition2D next = m_start;
    const Point moved = logical - GetStartPoint();
    next.Translate(moved.x, moved.y);
    if (m_snap)
        next = m_snap->SnapPosition(
            next, TrackStep{.pointer = logical, .gridOnly = (keyFlags & MK_SHIFT) != 0, .copying = IsCopying()});
    // The feedback object is built on the first step that has a snap context and after that only
    // given new targets.
    if (m_snap) {
        if (!m_snapTarget)
            m_snapTarget.emplace(*GetHost());
        m_snapTarget->SetTarget(m_snap->GetTargetShape());
    }
    // An unchanged position needs no redraw. The first step must still get past this test, even
    // with no movement, or the outlines would not appear at all.
    if (next == m_current && HasState(TrackerState::Tracked))
        return true;
    if (CTrackerHost* host = GetHost())
        host->ShowRulerSpan(next.GetRectBounds());
    // m_current is still the position at which the visible outlines were drawn. It may change only
    // after tracking has stopped, because the drawing code reads it.
    StopTracking();
    // A false result means that the drag ended outside this window, so this tracker is cancelled
    // and m_current keeps its old value.
    if (m_dragOutEnabled && !DragOut()) {
        Cancel();
        return false;
    }
    m_current = next;
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

void CMoveTracker::DrawHoldFeedback() {
    CDrawInfo& info = GetDrawInfo();
    if (!info.GetDC())
        return;
    // One offset, taken from the snapped position of the dragged object, serves the whole set, so
    // the objects keep their places relative to each other.
    const Point offset = m_current.TopLeft() - m_start.TopLeft();
    for (CDiagramObject& object : m_moved)
        DrawObjectOutline(info, object, offset);
}

void CMoveTracker::DrawObjectOutline(CDrawInfo& info, CDiagramObject& object, Point offset) {
    const HDC dc = info.GetDC();
    // There are three ways to draw: a line as its polyline, shapes with a figure and text blocks
    // by their own outline, and the rest as a plain frame.
    if (const CLine* line = object.AsLine()) {
        DrawPolyline(dc, info, line->GetPolyline(), offset);
        return;
    }
    // A shape that has not found its class yet, as one dragged in from elsewhere, shows its frame.
    const bool hasFigure = !object.AsShape() || object.GetSymbol();
    if (hasFigure && (object.IsKindOf(ObjectType::Shape) || object.IsKindOf(ObjectType::TextBlock))) {
        // The dragged object takes m_current itself, so whatever snapping changed in the position
        // shows. The others take their own position, moved by the offset.
        CPosition2D position = &object == m_dragged.Get() ? m_current : object.GetPosition();
        if (&object != m_dragged.Get())
            position.Translate(offset.x, offset.y);
        object.DrawTrackingOutline(info, position);
        return;
    }
    const Rect bounds = object.GetBounds().Translated(offset);
    // The first corner is repeated because Polyline does not close the figure. The bounds are
    // already translated, hence the empty offset in the call below.
    const std::array corners{bounds.TopLeft(), Point{bounds.right, bounds.top}, bounds.BottomRight(),
                             Point{bounds.left, bounds.bottom}, bounds.TopLeft()};
    DrawPolyline(dc, info, corners, {});
}

// Out of the window.

bool CMoveTracker::DragOut() {
    // True lets the drag go on here, which includes having nothing to drag out and a pointer still
    // over this view. For that test the point goes from logical to client to screen coordinates.
    CTrackerHost* const host = GetHost();
    CChart* chart = GetChart();
    if (!host || !chart || m_moved.IsEmpty() || host->ShowsAt(host->ViewToScreen(ToClient(GetCurrentPoint()))))
        return true;
    StopAutoScroll();
    // The drag runs a loop of its own, which follows the pointer itself.
    ReleaseDrawInfo();
    ReleaseCapture();
    DWORD effect = DROPEFFECT_NONE;
    bool goesOn = false;
    SetRunningOwnLoop(true);
    // The flag is cleared on each way out of this function, exceptions included.
    const ScopeExit loopEnded{[this] { SetRunningOwnLoop(false); }};
    // Stays null unless exactly one object moves and it is an OLE object. The other cases go out
    // together as a server item.
    auto* const single = m_moved.GetCount() == 1 ? dynamic_cast<COleObject*>(m_moved.GetAt(0)) : nullptr;
    if (single && IsCopiedAsItem(*single)) {
        // An OLE object alone is dragged as itself, so that any program can take it.
        effect = host->DragDataOut(*GetItemClipboardData(*single->GetItem()), goesOn);
    } else {
        CGrovSrvrItem item{*chart};
        item.SetObjects(m_moved);
        // The point of the objects, where they still stand, that the pointer holds.
        effect = host->DragItemOut(item, GetCurrentPoint() - GetMoveOffset());
        goesOn = item.WasDroppedOnSource();
    }
    // Back in its own window, the drag goes on as a move here.
    if (goesOn)
        SetCapture();
    else if (effect == DROPEFFECT_MOVE)
        RemoveMovedAway(*chart);
    // After a copy or a refused drop nothing is deleted, yet the result is still false, so OnTrack
    // cancels this drag as well.
    return goesOn;
}

void CMoveTracker::RemoveMovedAway(CChart& chart) {
    // Only objects that still belong to this chart are deleted, as the drop may already have taken
    // some off it. If none are left, no delete command is issued.
    CObjectSet gone;
    for (CDiagramObject& object : m_moved) {
        if (object.GetChart() == &chart)
            gone.Append(object);
    }
    if (!gone.IsEmpty())
        chart.DeleteObjects(gone, IDS_UNDO_DRAG_OUT);
}

// The end of the drag.

void CMoveTracker::ReleaseSnapContext() {
    // The feedback was given its target by the snap context, so it goes first. Afterwards OnTrack
    // no longer snaps and Reattach does nothing.
    m_snapTarget.reset();
    m_snap.reset();
}

void CMoveTracker::Finish() {
    // Only the frame around the target goes now. The snap context must stay, because Reattach
    // reads from it what the drag found.
    m_snapTarget.reset();
    CChart* chart = GetChart();
    if (!chart)
        return;
    if (!IsDragging()) {
        ClickSelect(*chart);
        return;
    }
    // Copying is tested before HasMoved, so a Ctrl drag that ends exactly where it began still
    // makes copies. A plain move back to the start changes nothing.
    if (IsCopying())
        CopySelection(*chart);
    else if (HasMoved())
        MoveSelection(*chart);
}

void CMoveTracker::Reattach(CChart& chart, CDiagramObject& dragged, Point offset) {
    if (!m_snap)
        return;
    // A text block is passed on whatever the drag found, whereas shapes and lines are tied only
    // when the matching attachment exists. The offset matters to labels alone: the full one for a
    // move, zero for copies that already stand at the end.
    if (CTextBlock* text = dragged.AsTextBlock()) {
        ReattachLabel(chart, *text, *m_snap, offset);
    } else if (CShape* shape = dragged.AsShape()) {
        if (m_snap->Find<LineEndAttachment>())
            AttachShapeToLineEnd(chart, *shape, *m_snap);
    } else if (CLine* line = dragged.AsLine()) {
        if (m_snap->Find<BoneAttachment>())
            RehangBone(chart, *line, *m_snap);
    }
}

void CMoveTracker::MoveSelection(CChart& chart) {
    CChartTransaction edit{chart, IDS_UNDO_MOVE};
    if (!edit.Begin())
        return;
    const Point offset = m_current.TopLeft() - m_start.TopLeft();
    // The dragged object is tied first, while it still stands at its old place, and therefore
    // needs the offset. MoveObjects then shifts the set.
    if (CDiagramObject* dragged = m_dragged.Get())
        Reattach(chart, *dragged, offset);
    MoveObjects(chart, m_moved, offset, DraggedObject{m_dragged.Get(), GetCurrentPoint()});
    edit.End();
}

void CMoveTracker::CopySelection(CChart& chart) {
    // This is the whole selection, not m_moved, so objects with a fixed position are copied too.
    CObjectSet copies = chart.GetSelection().GetObjects();
    CObjectTransaction edit{chart, IDS_UNDO_DUPLICATE};
    if (!edit.Begin())
        return;
    chart.UpdateAllViews(ViewHint::BeforeChange);
    chart.GetSelection().DeselectAll();
    // DuplicateObjects puts the copies into the same set, so the dragged object is remembered by
    // its index. If it was second, index 1 later yields its copy. The index stays -1 when it is
    // not in the selection.
    int draggedIndex = -1;
    for (int index = 0; index < copies.GetCount(); ++index) {
        if (copies.GetAt(index) == m_dragged.Get())
            draggedIndex = index;
    }
    const Point offset = m_current.TopLeft() - m_start.TopLeft();
    // The copies are created with the offset applied, which is why Reattach and MoveObjects get a
    // zero offset below.
    chart.DuplicateObjects(copies, Size{offset.x, offset.y}, false);
    for (CDiagramObject& copy : copies)
        edit.GetObjects().AddUnique(copy);
    // The originals were deselected above, so the copies alone are selected from here on.
    chart.GetSelection().AddSet(copies);
    CDiagramObject* dragged = draggedIndex >= 0 ? copies.GetAt(draggedIndex) : nullptr;
    if (dragged)
        Reattach(chart, *dragged, {});
    MoveObjects(chart, copies, {}, DraggedObject{dragged, GetCurrentPoint()});
    edit.End();
}

void CMoveTracker::ClickSelect(CChart& chart) {
    // The object under the press may be missing, and then the click changes nothing. The point is
    // that of the press, not of the release.
    if (CDiagramObject* pressed = m_pressed.Get())
        ClickSelectAt(chart, *pressed, GetStartPoint(), (GetKeyFlags() & MK_SHIFT) != 0);
}

void ClickSelectAt(CChart& chart, CDiagramObject& pressed, Point point, bool toggle) {
    CChartSelection& selection = chart.GetSelection();
    if (toggle) {
        selection.ClickSelect(pressed, true);
        // A toggle leaves no anchor, so it does not count as the object last clicked.
        selection.SetAnchor(nullptr);
        return;
    }
    // With A lying over B, a click on A while A is the previous anchor but not the current one
    // selects B. If nothing lies below, A itself is selected.
    CDiagramObject* target = &pressed;
    if (selection.GetAnchor() != &pressed && selection.GetPreviousAnchor() == &pressed) {
        // A click on the object that was already selected goes down through the objects stacked at the point.
        if (CDiagramObject* below = chart.HitTestNext(&pressed, point))
            target = below;
    } else {
        // A click on any other object ends the descent through the stack.
        selection.SetPreviousAnchor(nullptr);
    }
    selection.ClickSelect(*target, false);
    selection.SetAnchor(target);
}

// The keys.

CKeyboardMoveTracker::CKeyboardMoveTracker(CTrackerHost& host, CDiagramObject& first)
    : CTracker({TrackerOption::OwnKeys, TrackerOption::AutoScroll, TrackerOption::EscapeCancels},
               ClickMode::Immediate) {
    const CChart* chart = host.GetChart();
    // The length of a hundred grid steps is divided by a hundred to keep fractions: 1250 units for
    // a hundred steps give a step of 12.5. Without snapping the step stays at 5 units.
    if (chart && GetPreferences().snapToGrid)
        m_step = GridStepsToUnits(chart->GetGrid(), 100) * 0.01;
    SetTrackStart(first.GetBounds().TopLeft());
}

Point CKeyboardMoveTracker::SnappedEnd() const {
    const CChart* chart = GetChart();
    // Only the end point is snapped. m_offset keeps the raw sum of the key presses, so snapping
    // never feeds back into it.
    const Point end = GetStartPoint() + m_offset;
    return chart ? SnapToGrid(chart->GetGrid(), end) : end;
}

bool CKeyboardMoveTracker::OnKeyDown(CTrackerHost&, UINT virtualKey, UINT keyData) {
    StopTracking();
    if (m_firstKey) {
        // The selection may have changed since construction, so the first key takes the start from
        // the object that is now first in it.
        if (const CChart* chart = GetChart(); chart && !chart->GetSelection().IsEmpty())
            SetTrackStart(chart->GetSelection().GetFirstObject()->GetBounds().TopLeft());
        m_firstKey = false;
    }
    // The low word of the key data is the repeat count, so several repeats can arrive in one
    // message. Three repeats at a step of 12.5 give 37.5, truncated to 37.
    const int steps = static_cast<int>(LOWORD(keyData));
    const int by = static_cast<int>(std::trunc(steps * m_step));
    switch (virtualKey) {
    case VK_LEFT:
        m_offset.x -= by;
        break;
    case VK_UP:
        m_offset.y -= by;
        break;
    case VK_RIGHT:
        m_offset.x += by;
        break;
    case VK_DOWN:
        m_offset.y += by;
        break;
    // Other keys leave the offset alone, and the outlines are drawn again where they were.
    default:
        break;
    }
    DrawFeedback();
    ToggleFeedbackShown();
    return true;
}

bool CKeyboardMoveTracker::OnKeyUp(CTrackerHost&, UINT virtualKey, UINT) {
    // Escape cancels. The release of another key returns false, the same answer with which the
    // mouse move reports its button release.
    if (virtualKey == VK_ESCAPE)
        return OnCancel();
    return false;
}

void CKeyboardMoveTracker::DrawFeedback() {
    CDrawInfo& info = GetDrawInfo();
    const CChart* chart = GetChart();
    if (!info.GetDC() || !chart)
        return;
    // The outlines show the snapped travel rather than the raw offset. Each position is a local
    // copy, so the objects themselves stay put while the keys are down.
    const Point moved = SnappedEnd() - GetStartPoint();
    for (CDiagramObject& object : chart->GetSelection().GetObjects()) {
        CPosition2D position = object.GetPosition();
        position.Translate(moved.x, moved.y);
        object.DrawTrackingOutline(info, position);
    }
}

void CKeyboardMoveTracker::Finish() {
    CChart* chart = GetChart();
    // Presses that cancel out, such as one step right and one left, give a zero offset and move
    // nothing.
    if (!chart || chart->GetSelection().IsEmpty() || m_offset == Point{})
        return;
    // The set is copied before the move, and its first object plays the part of the dragged one.
    const CObjectSet objects = chart->GetSelection().GetObjects();
    MoveObjects(*chart, objects, m_offset, DraggedObject{objects.GetAt(0), SnappedEnd()});
}

}  // namespace ledgrove
