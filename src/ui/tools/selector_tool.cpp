// The selector's press, release, double-click, pointer and keys; its modes and its command have a file of their own.
#include "ui/tools/selector_tool.h"

#include <array>
#include <ranges>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/diagramtypes/shapeclasses/shape_source.h"
#include "core/editing/commands/command_ids.h"
#include "core/editing/tracking/snap_context.h"
#include "core/editing/tracking/snap_geometry.h"
#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/guidelines.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/model/selection/selection_format.h"
#include "core/model/shapes/shape.h"
#include "core/text/editing/text_edit.h"
#include "platform/framework/input_state.h"
#include "platform/framework/window.h"
#include "resources/editing_ids.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/band_tracker.h"
#include "ui/tools/trackers/bone_tail_tracker.h"
#include "ui/tools/trackers/connector_tool.h"
#include "ui/tools/trackers/department_move_tracker.h"
#include "ui/tools/trackers/guideline_tracker.h"
#include "ui/tools/trackers/label_attach_tracker.h"
#include "ui/tools/trackers/line_end_trackers.h"
#include "ui/tools/trackers/move_tracker.h"
#include "ui/tools/trackers/resize_tracker.h"
#include "ui/tools/trackers/shape_label_tracker.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/tools/view_mapping.h"

namespace ledgrove {
using tool_view::SendToolStateChanged;

namespace {

/// An eighth of an inch, within which a press finds the objects near it.
constexpr int kNearDistance = kUnitsPerInch / 8;
/// No object answers a hit farther outside its bounds than this: a line takes a press an eighth of an inch away.
constexpr int kHitReach = kUnitsPerInch / 4;

// A click handler or a view update can run code that takes the mouse away, so the press asks this
// again after such calls and does not rely on an earlier answer.
bool HoldsCapture(const CTrackerHost& host) {
    return host.HoldsMouse();
}

// The time-out is a static function that receives only the view and the timer's id, so this is how
// it finds the selector that started the timer. There is one slot for all selectors, and a
// selector clears it only while it is the owner.
CSelectorTool* g_timerOwner = nullptr;

/// With Ctrl held, a shape's handles that can take it across lanes show that they stretch it into them.
int StretchCursor(const CChart& chart, const HandleHit& hit) {
    // The cursor along the lanes stays as it is, since that handle does not cross a lane border.
    // With horizontal lanes and Ctrl held, a shape's north-south handle gets the lane cursor,
    // while its west-east handle keeps its own. At least two enabled lanes are needed.
    const CDepartments& lanes = chart.GetDepartments();
    const int alongLanes = lanes.IsHorizontal() ? system_cursors::kSizeWE : system_cursors::kSizeNS;
    if (hit.object && hit.object->AsShape() && hit.cursor >= system_cursors::kArrow && hit.cursor != alongLanes &&
        lanes.IsEnabled() && lanes.GetLaneCount() >= 2 && IsControlDown())
        return tool_cursors::kLaneSize;
    return hit.cursor;
}

}  // namespace

CDiagramObject* SelectorObjectAt(CTrackerHost& host, Point logical, Flags<Hit>* hit) {
    const CChart* chart = host.GetChart();
    if (!chart)
        return nullptr;
    // The search square reaches kHitReach to each side of the point, so an object that answers
    // hits a little outside its bounds is still found. It only narrows the candidates; HitTest
    // below decides. The list is walked backwards so that the topmost object comes first.
    const std::vector<CDiagramObject*> meeting =
        FindObjectsMeeting(*chart, tool_view::PointRect(logical).Inflated(kHitReach));
    // The lanes lie below everything else, and are not in the layers' lists.
    std::vector<CDiagramObject*> candidates(meeting.rbegin(), meeting.rend());
    if (const CDepartments& lanes = chart->GetDepartments(); lanes.IsEnabled())
        candidates.insert(candidates.end(), lanes.GetLanes().rbegin(), lanes.GetLanes().rend());
    for (CDiagramObject* object : candidates) {
        if (object->HasCapability(Capability::FixedPosition))
            continue;
        // The caller's flags are overwritten by each object tested, so they describe the returned
        // object only when the result is not null. After a miss they hold the code of the last
        // object tried.
        const HitResult result = object->HitTest(logical);
        if (hit)
            *hit = result.code;
        if (result.code.HasAny({Hit::OnBody, Hit::OnLabel}))
            return object;
    }
    return nullptr;
}

CDiagramObject* SelectedTextObjectNearFrame(CTrackerHost& host, Point logical) {
    const CChart* chart = host.GetChart();
    if (!chart)
        return nullptr;
    // The margin follows the handle size in logical units. A handle of 50 units, for example,
    // gives a margin of 100. A point inside the outline does not count, however close to the edge
    // it is.
    const int margin = 2 * host.HandleUnits();
    for (CDiagramObject& object : chart->GetSelection().GetObjects()) {
        const CPosition2D position = object.GetNormalizedPosition();
        if (object.HasCapability(Capability::EditableText) && !position.HitTest(logical) &&
            position.Near(logical, margin))
            return &object;
    }
    return nullptr;
}

CDiagramObject& MoveLeader(CDiagramObject& object, const CChart& chart) {
    if (chart.GetSelection().GetCount() <= 1)
        return object;
    // A label whose host moves too is dragged by its host.
    if (const CConnection* host = object.IsKindOf(ObjectType::TextBlock) ? object.GetHostConnection() : nullptr;
        host && host->GetHost().IsSelected())
        return host->GetHost();
    // A bone whose parent moves too is dragged by the outermost selected bone that it hangs from.
    CDiagramObject* outermost = &object;
    // For an object that is no bone the loop ends at once and the object leads itself. The count
    // bounds the climb: with three objects selected, at most three parents are followed and the
    // fourth round breaks. The test against the object itself catches only a ring that leads back
    // to the start; the count also ends a ring farther up.
    for (std::size_t steps = chart.GetSelection().GetCount(); CLine* bone = AsBone(outermost); --steps) {
        CDiagramObject* const parent = bone->GetConnectedObject(LineEnd::Destination);
        // A chain that closes on itself in a damaged file ends after every selected object was visited once.
        if (steps == 0 || !parent || parent == &object || !parent->IsSelected() || !AsBone(parent))
            break;
        outermost = parent;
    }
    return *outermost;
}

CTracker* CreateMoveTracker(CDiagramObject& object, CTrackerHost& host) {
    const CChart* chart = host.GetChart();
    // A department dragged alone goes to another place among the lanes.
    if (auto* department = dynamic_cast<CDepartment*>(&object);
        department && department->GetOwner() && chart && chart->GetSelection().GetCount() == 1 && object.IsSelected())
        return MakeGesture<CDepartmentMoveTracker>(*department);
    // The tracker gets both the leader and the object actually pressed, which differ when a
    // selected label or bone hangs from something that moves with it.
    return MakeGesture<CMoveTracker>(host, chart ? &MoveLeader(object, *chart) : &object, &object);
}

CTracker* CreateResizeTracker(CDiagramObject& object, int handle, CTrackerHost& host) {
    CChart* chart = host.GetChart();
    // The whole selection is handed over along with the object whose handle was pressed. Without a
    // chart the result is null, which callers must expect.
    return chart ? MakeGesture<CResizeTracker>(chart->GetSelection(), object, handle) : nullptr;
}

CTracker* CreateLineHandleTracker(CLine& line, int code, CTrackerHost&) {
    // A bone offers only its tail here; its other points move the whole line.
    if (AsBone(&line) && code == -1)
        return MakeGesture<CBoneTailTracker>(line);
    // Null here does not end the press: CreateHandleTracker answers it with a move of the whole
    // line.
    if (line.GetRoutingStyle() == RoutingStyle::CauseAndEffect)
        return nullptr;
    // The handle codes of line points are negative and the reshape tracker takes the positive
    // number, so code -3 becomes point 3.
    return CreateLineReshapeTracker(line, -code);
}

// Life.

CSelectorTool::CSelectorTool(CToolManager& tools) : CTool(tools, ToolKind::Selector) {
    SetOptions(Flags<TrackerOption>{TrackerOption::OwnKeys, TrackerOption::Tool} |
               Flags<TrackerOption>::FromBits(0x1000));
    SetClickMode(ClickMode::DistanceAndTime);
}

CSelectorTool::~CSelectorTool() {
    // Both the running timer and the global owner pointer would outlive this object, and a later
    // time-out would then write into it.
    KillDoubleClickTimer();
}

bool CSelectorTool::KeepsTextEdit() {
    // Plain again, kind and all, so that the view ends the edit that text mode began.
    m_modes = 0;
    m_sticky = false;
    m_kind = ToolKind::Selector;
    return true;
}

std::optional<HandleHit> CSelectorTool::HitTestHandles(CTrackerHost& host, Point logical) {
    // With no handles answering in text mode, a press or the pointer over a selected object's
    // handle is not taken for the start of a resize.
    if (m_modes & kTextBit)
        return std::nullopt;
    return CTool::HitTestHandles(host, logical);
}

void CSelectorTool::CancelChildTracker() {
    CTool::CancelChildTracker();
}

// The double-click timer: while it runs, a second press on the object is a double-click, not a new gesture.

void CSelectorTool::StartDoubleClickTimer(CTrackerHost& host) {
    // The old timer may run on another view. It has to stop before m_timerView is overwritten, as
    // that pointer is the only record of where it runs.
    KillDoubleClickTimer();
    // The view and the owner are noted only when the timer really started, so KillDoubleClickTimer
    // has nothing to stop after a failure.
    if (host.StartTimer(kDoubleClickTimer, InputState::Get().GetDoubleClickTime(), DoubleClickTimeOut)) {
        m_timerView = &host;
        g_timerOwner = this;
    }
}

void CSelectorTool::OnHostGone(const CTrackerHost& host) {
    CTool::OnHostGone(host);
    // The pointer is dropped without stopping the timer, since the view is going. Kept, it would
    // be used by the next KillDoubleClickTimer.
    if (m_timerView == &host)
        m_timerView = nullptr;
}

void CSelectorTool::KillDoubleClickTimer() {
    // A null view means that no timer runs, so this may be called at any time and repeatedly.
    if (m_timerView)
        m_timerView->StopTimer(kDoubleClickTimer);
    m_timerView = nullptr;
    if (g_timerOwner == this)
        g_timerOwner = nullptr;
}

void CSelectorTool::DoubleClickTimeOut(CTrackerHost& host, UINT_PTR id) {
    // Stopping the timer at its first tick makes it count a single interval. The owner's fields
    // are then cleared by hand, because the timer no longer needs a stop through
    // KillDoubleClickTimer.
    host.StopTimer(id);
    if (CSelectorTool* owner = g_timerOwner) {
        owner->m_doubleClickArmed = false;
        owner->m_timerView = nullptr;
        g_timerOwner = nullptr;
    }
}

// The press.

bool CSelectorTool::OnLButtonDown(CTrackerHost& host, UINT keyFlags, Point logical) {
    // The modes are asked in a fixed order: text, shape, line, then the plain press. While
    // m_altThrough is set all of them are passed over, and the press acts as the plain selector's.
    if (!m_altThrough && (m_modes & kTextBit))
        TextPress(host, keyFlags, logical);
    else if (!m_altThrough && (m_modes & kShapeBit)) {
        KillDoubleClickTimer();
        StartChild(CreateShapePress(host, logical), host, keyFlags, logical);
    } else if (!m_altThrough && (m_modes & kLineBit))
        StartChild(CreateLinePress(), host, keyFlags, logical);
    else
        PlainPress(host, keyFlags, logical);
    return true;
}

void CSelectorTool::StartChild(CTracker* tracker, CTrackerHost& host, UINT keyFlags, Point logical) {
    // Callers pass on what a factory returned without testing it, so null simply means that no
    // gesture starts.
    if (!tracker)
        return;
    if (!tracker->BeginTrack(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
}

CTracker* CSelectorTool::CreateHandleTracker(const HandleHit& hit, CTrackerHost& host) {
    // The hit must name an object, and the host must have a chart; PlainPress has made sure of
    // both. The order of the cases matters: the frame band comes first because it moves an object
    // of any kind, and lines leave before the sizing handles, whose codes start at 0. A null
    // result tells PlainPress that the press is used up.
    CDiagramObject& object = *hit.object;
    if (hit.code == handle_codes::kFrameBand) {
        const SelectionFormat& format = host.GetChart()->GetSelection().GetFormat();
        if (auto* department = dynamic_cast<CDepartment*>(&object);
            department && department->GetOwner() && format.objects == 1 && format.departments == 1) {
            host.GetChart()->GetSelection().ClickSelect(object, false);
            return MakeGesture<CDepartmentMoveTracker>(*department);
        }
        return CreateMoveTracker(object, host);
    }
    if (hit.code == handle_codes::kTextAttach && object.AsTextBlock())
        return MakeGesture<CLabelAttachTracker>(*object.AsTextBlock());
    if (CLine* line = object.AsLine()) {
        CTracker* tracker = CreateLineHandleTracker(*line, hit.code, host);
        return tracker ? tracker : CreateMoveTracker(object, host);
    }
    // A control handle belongs to the drawing handles alone, so a null from there is final. Any
    // other code that they decline can still be a sizing handle, from 0 up to one less than
    // kSizingHandleCount.
    if (hit.code == handle_codes::kControlHandle)
        return CreateDrawingHandleTracker(hit);
    if (CTracker* own = CreateDrawingHandleTracker(hit))
        return own;
    if (hit.code >= 0 && hit.code < kSizingHandleCount)
        return CreateResizeTracker(object, hit.code, host);
    return nullptr;
}

void CSelectorTool::PlainPress(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return;
    CChartSelection& selection = chart->GetSelection();
    m_doubleClickArmed = true;
    m_pressObject = nullptr;
    // While a press is already under way its starting point is kept, because OnTrack and the
    // release measure from it.
    if (!m_pressed)
        SetTrackStart(logical);
    // The anchor must start out null. Further down, and again at the release, an anchor equal to
    // the object means that this very press selected it, which is how a first click is told from a
    // second one.
    selection.SetAnchor(nullptr);
    selection.SetPreviousAnchor(nullptr);

    std::optional<HandleHit> hit;
    if (!chart->IsProtected())
        hit = HitTestHandles(host, logical);
    Flags<Hit> hitFlags;
    // A handle wins over whatever body lies under the point, so the handles of a selected object
    // can be reached even where another object covers them.
    CDiagramObject* object = hit ? hit->object : SelectorObjectAt(host, logical, &hitFlags);
    if (!object && !hit && !m_altThrough) {
        // A press just outside an unselected shape's outline takes its frame band.
        CObjectSet near;
        CollectObjectsNear(*chart, tool_view::PointRect(logical), kNearDistance, near);
        for (CDiagramObject& candidate : near) {
            if (auto band = HitTestObjectHandles(host, candidate, logical);
                band && band->code == handle_codes::kFrameBand) {
                // The candidate is selected before the click event fires, and the band stored as
                // the hit sends the press down the handle branch, where it becomes a move.
                selection.ClickSelect(candidate, false);
                hit = band;
                object = &candidate;
                break;
            }
        }
    }

    // The click event; a handler that takes it ends the press.
    SetCapture();
    const EventReply reply =
        object ? FireObjectEvent(*object, ObjectEvent::OnClick, PointArgument{ToObjectThousandths(*object, logical)})
               : FireChartEvent(*chart, ChartEvent::OnClick, PointArgument{logical});
    // The capture was taken just before the event, so if it is gone now, the handler did something
    // that took the mouse. The press then no longer counts as held, and neither OnTrack nor the
    // release will act on it.
    const bool lost = !HoldsCapture(host);
    if (reply.cancelled) {
        m_pressed = false;
        ReleaseCapture();
        return;
    }
    m_pressed = !lost;

    CTracker* tracker = nullptr;
    bool handled = false;
    if (!object) {
        std::optional<GuidelineHit> guide;
        if (!lost && chart->GetGuidelinesOn())
            guide = chart->GetGuidelines().HitTest(logical);
        if (guide) {
            // A guideline is tried only where no object was hit, so objects lying over a guideline
            // are pressed first. Dragging one leaves the selection as it is.
            tracker = MakeGesture<CGuidelineTracker>(*chart, guide->index, guide->kind, host.GetShownRect());
        } else {
            chart->UpdateAllViews(ViewHint::BeforeChange);
            selection.DeselectAll();
            chart->UpdateAllViews(ViewHint::AfterChange);
        }
    } else if (!hit) {
        if (object->IsSelected()) {
            // The timer starts only if the object was selected before this press.
            StartDoubleClickTimer(host);
            // The text area is remembered for the rotate commands. A miss and a negative answer
            // both become area 0.
            m_textArea = std::max(0, object->HitTestTextArea(logical).value_or(0));
        }
        if (keyFlags & MK_SHIFT) {
            // The handles are drawn by exclusive-or: those of the selection as it was go first.
            chart->UpdateAllViews(ViewHint::BeforeChange);
            if (!object->IsSelected()) {
                selection.Add(*object);
                selection.SetAnchor(object);
            } else {
                selection.Remove(*object);
            }
            chart->UpdateAllViews(ViewHint::AfterChange);
            handled = true;
        } else if (!object->IsSelected() || selection.GetCount() >= 2) {
            // A plain press on one of several selected objects narrows the selection to that
            // object. A press on the sole selected object changes nothing here and leaves the
            // anchor null, which the test for a second press below relies on.
            chart->UpdateAllViews(ViewHint::BeforeChange);
            selection.SelectOnly(*object);
            selection.SetAnchor(object);
            chart->UpdateAllViews(ViewHint::AfterChange);
        }
        CShape* labelled = hitFlags.Has(Hit::OnLabel) ? object->AsShape() : nullptr;
        // The capture is asked again because the view updates above may have lost it. A label drag
        // is tried before the move, so pressing a shape's label moves the label where that is
        // possible.
        if (HoldsCapture(host) && !handled && labelled && (tracker = StartShapeLabelDrag(*labelled, logical))) {
            handled = true;
        } else if (HoldsCapture(host) && !handled) {
            selection.SetFocusMember(object);
            if (!m_sticky && !m_altThrough && object->HasCapability(Capability::EditableText) &&
                selection.GetAnchor() != object) {
                // A second press on a selected text: the release may begin editing, and a drag moves it.
                m_pressObject = object;
                selection.SetPreviousAnchor(object);
                handled = true;
            } else {
                // The anchor stays only when this press selected the object: a click then does not go on below.
                selection.SetPreviousAnchor(object);
                tracker = CreateMoveTracker(*object, host);
            }
        }
        if (!HoldsCapture(host))
            m_pressed = false;
    } else {
        tracker = CreateHandleTracker(*hit, host);
        // A handle with no tracker counts as handled; otherwise the press would go on to draw a
        // rubber band.
        handled = tracker == nullptr;
    }
    ReleaseCapture();

    if (!tracker) {
        // The rubber band needs the button to be down still, because the click handler may have
        // run long enough for the user to let go. The key state is read at this moment, not from
        // the flags of the message.
        if (handled || !InputState::Get().IsKeyDownNow(VK_LBUTTON))
            return;
        tracker = MakeGesture<CSelectBandTracker>(this);
    }
    StartChild(tracker, host, keyFlags, logical);
}

void CSelectorTool::TextPress(CTrackerHost& host, UINT keyFlags, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return;
    m_doubleClickArmed = true;
    if (!m_pressed) {
        SetTrackStart(logical);
        m_pressed = true;
    }
    chart->GetSelection().SetAnchor(nullptr);
    chart->GetSelection().SetPreviousAnchor(nullptr);
    CDiagramObject* object = SelectorObjectAt(host, logical);
    // A press while a text is typed ends that edit, and is then the plain selector's press: only a mode chosen to
    // stay goes on to the text pressed.
    if (IsTextEditActive() && !m_sticky) {
        // Text mode is left first, so that the press handed on to PlainPress finds the handles
        // answering again.
        ToggleTextMode();
        if (object)
            PlainPress(host, keyFlags, logical);
        else if (InputState::Get().IsKeyDownNow(VK_LBUTTON))
            StartChild(MakeGesture<CSelectBandTracker>(this), host, keyFlags, logical);
        return;
    }
    if (object && object->HasCapability(Capability::EditableText)) {
        m_doubleClickArmed = false;
        chart->UpdateAllViews(ViewHint::BeforeChange);
        // BeginTextEdit is given the chart and not the object, so the object has to be the sole
        // selection before it is called.
        chart->GetSelection().SelectOnly(*object);
        chart->UpdateAllViews(ViewHint::AfterChange);
        BeginTextEdit(*chart);
        return;
    }
    // Away from editable text the press makes a new text.
    m_keepTextMode = true;
    StartChild(CreateTextPress(object), host, keyFlags, logical);
}

// Release, double-click and moves.

bool CSelectorTool::OnLButtonUp(CTrackerHost& host, UINT, Point logical) {
    CChart* chart = host.GetChart();
    CDiagramObject* object = SelectorObjectAt(host, logical);
    // A release over empty space gives up a mode that was not chosen to stay.
    if (!object && !m_sticky && !m_altThrough)
        RestoreManagerMode();
    // The press object is read before it is cleared, and it is cleared whatever follows, so a
    // later move cannot turn a finished press into a drag.
    const bool pressedText = m_pressObject.Get() != nullptr;
    m_pressObject = nullptr;
    // Editing takes two clicks. The first selects the object and makes it the anchor, so this test
    // fails; the second finds it selected, leaves the anchor null and sets the press object, so
    // its release opens the text.
    if (chart && object && pressedText && object->IsSelected() && !chart->GetSelection().GetAnchor() &&
        object->HasCapability(Capability::EditableText) && !chart->IsProtected() && m_pressed) {
        if (const std::optional<int> area = object->HitTestTextArea(logical)) {
            m_textArea = *area;
            // The caret goes where the text was pressed, in the text area that was pressed.
            BeginTextEdit(*chart, TextEditOptions{.byClick = true, .area = *area});
        } else {
            ClickSelectAt(*chart, *object, GetStartPoint(), false);
        }
    }
    m_pressed = false;
    return true;
}

bool CSelectorTool::OnLButtonDblClk(CTrackerHost& host, UINT keyFlags, Point logical) {
    // The double-click has arrived, so the wait for it is over.
    KillDoubleClickTimer();
    CChart* chart = host.GetChart();
    if (!chart)
        return true;
    CChartSelection& selection = chart->GetSelection();
    if (CDiagramObject* object = SelectorObjectAt(host, logical); object && !object->IsSelected())
        selection.ClickSelect(*object, false);
    // Only a single selected object gets the event and is launched, and a handler that cancels the
    // event prevents the launch. With none or several selected, the chart gets the event.
    if (selection.GetCount() == 1) {
        CDiagramObject& object = *selection.GetFirstObject();
        const EventReply reply =
            FireObjectEvent(object, ObjectEvent::OnDoubleClick, PointArgument{ToObjectThousandths(object, logical)});
        if (!reply.cancelled)
            host.LaunchObject(object, keyFlags | (IsAltDown() ? 0x20U : 0U), logical);
    } else {
        FireChartEvent(*chart, ChartEvent::OnDoubleClick, PointArgument{logical});
    }
    return true;
}

bool CSelectorTool::OnTrack(CTrackerHost& host, UINT keyFlags, Point logical) {
    CDiagramObject* object = m_pressObject.Get();
    if (!m_pressed || !object || m_modes != 0 || CTracker::GetCurrent() != this || !object->IsSelected())
        return true;
    // The comparison is made in client pixels, since the system's double-click distances are
    // pixels and would mean different lengths at different zooms.
    const Point from = host.ToClient(GetStartPoint());
    const Rect still =
        tool_view::PointRect(from).Inflated(::GetSystemMetrics(SM_CXDOUBLECLK), ::GetSystemMetrics(SM_CYDOUBLECLK));
    // The full distance is allowed on each side: with a metric of 4, the rectangle reaches 4
    // pixels left and 4 pixels right of the press. Moves inside it are taken for an unsteady hand,
    // and the press can still become a click into the text.
    if (still.Contains(host.ToClient(logical)))
        return true;
    KillDoubleClickTimer();
    CTracker* tracker = nullptr;
    if (CShape* shape = object->AsShape()) {
        // A drag from inside a selected shape draws a new connector from it once the pointer leaves the shape.
        if (!shape->HitTest(logical).code.IsEmpty())
            return true;
        m_pressObject = nullptr;
        const CChart* chart = host.GetChart();
        if (!chart || chart->IsProtected())
            return true;
        ToggleLineMode();
        m_pressed = true;
        tracker = CreateLinePress();
        if (auto* connector = dynamic_cast<CConnectorTool*>(tracker))
            connector->SetEndsAtButtonUp(true);
    } else {
        // The press on a selected text turns into a move of the selection from where it began.
        m_pressObject = nullptr;
        tracker = CreateMoveTracker(*object, host);
    }
    // The tracker begins at the point of the press and is then moved to the present point, so the
    // distance covered while the press was undecided is not lost.
    if (!tracker->BeginTrack(host, keyFlags, GetStartPoint())) {
        host.EndTracking(tracker);
        return true;
    }
    if (!tracker->Track(host, keyFlags, logical)) {
        host.EndTracking(tracker);
    }
    return true;
}

// The pointer.

bool CSelectorTool::OnSetCursor(CTrackerHost& host) {
    // The tests below follow the order of the press, so that the cursor announces what a press at
    // this point would start. While a child gesture is current, the cursor is left to it.
    if (CTracker::GetCurrent() != this)
        return false;
    if (!m_altThrough && (m_modes & kTextBit)) {
        SetToolCursor(system_cursors::kTextBeam);
        return true;
    }
    CChart* chart = host.GetChart();
    const Point logical = host.ToLogical(host.ScreenToView(InputState::Get().GetCursorPos()));
    if (!chart || chart->IsProtected()) {
        SetToolCursor(system_cursors::kArrow);
        return true;
    }
    if (const auto hit = HitTestHandles(host, logical)) {
        SetToolCursor(StretchCursor(*chart, *hit));
        return true;
    }
    std::optional<int> chosen;
    CObjectSet near;
    CollectObjectsNear(*chart, tool_view::PointRect(logical), kNearDistance, near);
    for (CDiagramObject& object : near) {
        // An object whose frame the pointer misses only proposes a cursor through its band. The
        // search goes on, and a later object holding the pointer inside its frame, or a guideline,
        // takes precedence. Among several proposals the last one stays.
        if (!object.HitTest(logical).code.Has(Hit::InFrame)) {
            if (const auto band = HitTestObjectHandles(host, object, logical))
                chosen = band->cursor == tool_cursors::kMove ? tool_cursors::kMove : system_cursors::kTextBeam;
            continue;
        }
        if (!m_sticky && !m_altThrough && object.HasCapability(Capability::EditableText)) {
            const auto own = HitTestObjectHandles(host, object, logical);
            // Over editable text the move cursor shows only on a move handle. Elsewhere a selected
            // text shows the beam, as a click there opens it, and an unselected one the arrow, as
            // a click there only selects it.
            if (!own || own->cursor != tool_cursors::kMove) {
                SetToolCursor(object.IsSelected() ? system_cursors::kTextBeam : system_cursors::kArrow);
                return true;
            }
        }
        SetToolCursor(tool_cursors::kMove);
        return true;
    }
    if (chart->GetGuidelinesOn()) {
        if (const auto guide = chart->GetGuidelines().HitTest(logical)) {
            SetToolCursor(guide->kind == GuidelineKind::Horizontal ? tool_cursors::kHorizontalGuide
                                                                   : tool_cursors::kVerticalGuide);
            return true;
        }
    }
    if (chosen)
        SetToolCursor(*chosen);
    else
        SetToolCursor(system_cursors::kArrow);
    return true;
}

// Keys.

bool CSelectorTool::OnKeyDown(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    CChart* chart = host.GetChart();
    if (virtualKey == VK_ESCAPE) {
        // ClearModes ends text mode and its edit but keeps shape and line mode, so the bits and
        // the kind are reset here as well.
        ClearModes();
        m_modes = 0;
        m_kind = ToolKind::Selector;
        return OnCancel();
    }
    // The arrow keys have consecutive codes, from VK_LEFT 0x25 through up and right to VK_DOWN
    // 0x28, so a range test covers the four. While a text is edited they are left to the caret.
    if (chart && !chart->GetSelection().IsEmpty() && virtualKey >= VK_LEFT && virtualKey <= VK_DOWN &&
        !chart->IsProtected() && !IsTextEditActive()) {
        CDiagramObject& first = MoveLeader(*chart->GetSelection().GetFirstObject(), *chart);
        CTracker* tracker = MakeGesture<CKeyboardMoveTracker>(host, first);
        if (!tracker->KeyDown(host, virtualKey, keyData)) {
            host.EndTracking(tracker);
        }
        // The key is used up even when the tracker declined it and was ended.
        return true;
    }
    return CTool::OnKeyDown(host, virtualKey, keyData);
}

bool CSelectorTool::OnKeyUp(CTrackerHost& host, UINT virtualKey, UINT keyData) {
    CTracker* current = CTracker::GetCurrent();
    // A released key goes to a running gesture, such as a keyboard move, and an answer of false
    // ends that gesture. Tools are left out, since the selector itself may be the current tracker
    // and would otherwise call itself.
    if (current && !current->IsTool() && !current->KeyUp(host, virtualKey, keyData))
        host.EndTracking(current);
    return true;
}

bool CSelectorTool::OnCancel() {
    CTracker::OnCancel();
    if (CTrackerHost* host = GetHost())
        host->PostMouse(WM_MOUSEMOVE, 0, {0, 0});
    return true;
}

}  // namespace ledgrove
