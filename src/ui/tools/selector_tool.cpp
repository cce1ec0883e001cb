// The selector's press, release, double-click, pointer, keys and modes.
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
using tool_view::ChartOf;
using tool_view::HandleUnits;
using tool_view::SendToolStateChanged;
using tool_view::ViewOf;

namespace {

/// An eighth of an inch, within which a press finds the objects near it.
constexpr int kNearDistance = kUnitsPerInch / 8;
constexpr int kIBeamCursor = 32513;
/// The system's resize cursors along a row and along a column (IDC_SIZEWE, IDC_SIZENS).
constexpr int kSizeAlongRows = 32644;
constexpr int kSizeAlongColumns = 32645;
/// No object answers a hit farther outside its bounds than this: a line takes a press an eighth of an inch away.
constexpr int kHitReach = kUnitsPerInch / 4;

bool HoldsCapture(HWND window) {
    return InputState::Get().GetCapture() == window;
}

CSelectorTool* g_timerOwner = nullptr;

/// With Ctrl held, a shape's handles that can take it across lanes show that they stretch it into them.
int StretchCursor(const CChart& chart, const HandleHit& hit) {
    const CDepartments& lanes = chart.GetDepartments();
    const int alongLanes = lanes.IsHorizontal() ? kSizeAlongRows : kSizeAlongColumns;
    if (hit.object && hit.object->AsShape() && hit.cursor >= system_cursors::kArrow && hit.cursor != alongLanes &&
        lanes.IsEnabled() && lanes.GetLaneCount() >= 2 && IsControlDown())
        return tool_cursors::kLaneSize;
    return hit.cursor;
}

}  // namespace

CDiagramObject* SelectorObjectAt(HWND window, Point logical, Flags<Hit>* hit) {
    const CChart* chart = ChartOf(window);
    if (!chart)
        return nullptr;
    const std::vector<CDiagramObject*> meeting =
        FindObjectsMeeting(*chart, tool_view::PointRect(logical).Inflated(kHitReach));
    // The lanes lie below everything else, and are not in the layers' lists.
    std::vector<CDiagramObject*> candidates(meeting.rbegin(), meeting.rend());
    if (const CDepartments& lanes = chart->GetDepartments(); lanes.IsEnabled())
        candidates.insert(candidates.end(), lanes.GetLanes().rbegin(), lanes.GetLanes().rend());
    for (CDiagramObject* object : candidates) {
        if (object->HasCapability(Capability::FixedPosition))
            continue;
        const HitResult result = object->HitTest(logical);
        if (hit)
            *hit = result.code;
        if (result.code.HasAny({Hit::OnBody, Hit::OnLabel}))
            return object;
    }
    return nullptr;
}

CDiagramObject* SelectedTextObjectNearFrame(HWND window, Point logical) {
    const CChart* chart = ChartOf(window);
    if (!chart)
        return nullptr;
    const int margin = 2 * HandleUnits(window);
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
    for (std::size_t steps = chart.GetSelection().GetCount(); CLine* bone = AsBone(outermost); --steps) {
        CDiagramObject* const parent = bone->GetConnectedObject(LineEnd::Destination);
        // A chain that closes on itself in a damaged file ends after every selected object was visited once.
        if (steps == 0 || !parent || parent == &object || !parent->IsSelected() || !AsBone(parent))
            break;
        outermost = parent;
    }
    return *outermost;
}

CTracker* CreateMoveTracker(CDiagramObject& object, HWND window) {
    const CChart* chart = ChartOf(window);
    // A department dragged alone goes to another place among the lanes.
    if (auto* department = dynamic_cast<CDepartment*>(&object);
        department && department->GetOwner() && chart && chart->GetSelection().GetCount() == 1 && object.IsSelected())
        return new CDepartmentMoveTracker(*department);
    return new CMoveTracker(window, chart ? &MoveLeader(object, *chart) : &object, &object);
}

CTracker* CreateResizeTracker(CDiagramObject& object, int handle, HWND window) {
    CChart* chart = ChartOf(window);
    return chart ? new CResizeTracker(chart->GetSelection(), object, handle) : nullptr;
}

CTracker* CreateLineHandleTracker(CLine& line, int code, HWND) {
    // A bone offers only its tail here; its other points move the whole line.
    if (AsBone(&line) && code == -1)
        return new CBoneTailTracker(line);
    if (line.GetRoutingStyle() == RoutingStyle::CauseAndEffect)
        return nullptr;
    return CreateLineReshapeTracker(line, -code);
}

// Life.

CSelectorTool::CSelectorTool(HWND frame, HWND view) : CTool(frame, view, ToolKind::Selector) {
    SetOptions(Flags<TrackerOption>{TrackerOption::OwnKeys, TrackerOption::Tool} |
               Flags<TrackerOption>::FromBits(0x1000));
    SetClickMode(ClickMode::DistanceAndTime);
}

CSelectorTool::~CSelectorTool() {
    KillDoubleClickTimer();
}

bool CSelectorTool::KeepsTextEdit() {
    // Plain again, kind and all, so that the view ends the edit that text mode began.
    m_modes = 0;
    m_sticky = false;
    m_kind = ToolKind::Selector;
    return true;
}

std::optional<HandleHit> CSelectorTool::HitTestHandles(HWND window, Point logical) {
    if (m_modes & kTextBit)
        return std::nullopt;
    return CTool::HitTestHandles(window, logical);
}

void CSelectorTool::CancelChildTracker(HWND window) {
    CTool::CancelChildTracker(window);
}

// The double-click timer: while it runs, a second press on the object is a double-click, not a new gesture.

void CSelectorTool::StartDoubleClickTimer(HWND window) {
    KillDoubleClickTimer();
    if (::SetTimer(window, kDoubleClickTimer, InputState::Get().GetDoubleClickTime(), DoubleClickTimeOut)) {
        m_timerWindow = window;
        g_timerOwner = this;
    }
}

void CSelectorTool::KillDoubleClickTimer() {
    if (m_timerWindow)
        ::KillTimer(m_timerWindow, kDoubleClickTimer);
    m_timerWindow = nullptr;
    if (g_timerOwner == this)
        g_timerOwner = nullptr;
}

void CALLBACK CSelectorTool::DoubleClickTimeOut(HWND window, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(window, id);
    if (CSelectorTool* owner = g_timerOwner) {
        owner->m_doubleClickArmed = false;
        owner->m_timerWindow = nullptr;
        g_timerOwner = nullptr;
    }
}

// The press.

bool CSelectorTool::OnLButtonDown(HWND window, UINT keyFlags, Point logical) {
    if (!m_altThrough && (m_modes & kTextBit))
        TextPress(window, keyFlags, logical);
    else if (!m_altThrough && (m_modes & kShapeBit)) {
        KillDoubleClickTimer();
        StartChild(CreateShapePress(window, logical), window, keyFlags, logical);
    } else if (!m_altThrough && (m_modes & kLineBit))
        StartChild(CreateLinePress(), window, keyFlags, logical);
    else
        PlainPress(window, keyFlags, logical);
    return true;
}

void CSelectorTool::StartChild(CTracker* tracker, HWND window, UINT keyFlags, Point logical) {
    if (!tracker)
        return;
    if (!tracker->BeginTrack(window, keyFlags, logical)) {
        if (CGrovView* view = ViewOf(window))
            view->EndTracking(tracker);
    }
}

CTracker* CSelectorTool::CreateHandleTracker(const HandleHit& hit, HWND window) {
    CDiagramObject& object = *hit.object;
    if (hit.code == handle_codes::kFrameBand) {
        const SelectionFormat& format = ChartOf(window)->GetSelection().GetFormat();
        if (auto* department = dynamic_cast<CDepartment*>(&object);
            department && department->GetOwner() && format.objects == 1 && format.departments == 1) {
            ChartOf(window)->GetSelection().ClickSelect(object, false);
            return new CDepartmentMoveTracker(*department);
        }
        return CreateMoveTracker(object, window);
    }
    if (hit.code == handle_codes::kTextAttach && object.AsTextBlock())
        return new CLabelAttachTracker(*object.AsTextBlock());
    if (CLine* line = object.AsLine()) {
        CTracker* tracker = CreateLineHandleTracker(*line, hit.code, window);
        return tracker ? tracker : CreateMoveTracker(object, window);
    }
    if (hit.code == handle_codes::kControlHandle)
        return CreateDrawingHandleTracker(hit);
    if (CTracker* own = CreateDrawingHandleTracker(hit))
        return own;
    if (hit.code >= 0 && hit.code < kSizingHandleCount)
        return CreateResizeTracker(object, hit.code, window);
    return nullptr;
}

void CSelectorTool::PlainPress(HWND window, UINT keyFlags, Point logical) {
    CChart* chart = ChartOf(window);
    if (!chart)
        return;
    CChartSelection& selection = chart->GetSelection();
    m_doubleClickArmed = true;
    m_pressObject = nullptr;
    if (!m_pressed)
        SetTrackStart(logical);
    selection.SetAnchor(nullptr);
    selection.SetPreviousAnchor(nullptr);

    std::optional<HandleHit> hit;
    if (!chart->IsProtected())
        hit = HitTestHandles(window, logical);
    Flags<Hit> hitFlags;
    CDiagramObject* object = hit ? hit->object : SelectorObjectAt(window, logical, &hitFlags);
    if (!object && !hit && !m_altThrough) {
        // A press just outside an unselected shape's outline takes its frame band.
        CObjectSet near;
        CollectObjectsNear(*chart, tool_view::PointRect(logical), kNearDistance, near);
        for (CDiagramObject& candidate : near) {
            if (auto band = HitTestObjectHandles(window, candidate, logical);
                band && band->code == handle_codes::kFrameBand) {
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
    const bool lost = !HoldsCapture(window);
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
            if (const CGrovView* shown = ViewOf(window))
                tracker = new CGuidelineTracker(*chart, guide->index, guide->kind, shown->GetVisibleRect());
        } else {
            chart->UpdateAllViews(ViewHint::BeforeChange);
            selection.DeselectAll();
            chart->UpdateAllViews(ViewHint::AfterChange);
        }
    } else if (!hit) {
        if (object->IsSelected()) {
            StartDoubleClickTimer(window);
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
            chart->UpdateAllViews(ViewHint::BeforeChange);
            selection.SelectOnly(*object);
            selection.SetAnchor(object);
            chart->UpdateAllViews(ViewHint::AfterChange);
        }
        CShape* labelled = hitFlags.Has(Hit::OnLabel) ? object->AsShape() : nullptr;
        if (HoldsCapture(window) && !handled && labelled && (tracker = StartShapeLabelDrag(*labelled, logical))) {
            handled = true;
        } else if (HoldsCapture(window) && !handled) {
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
                tracker = CreateMoveTracker(*object, window);
            }
        }
        if (!HoldsCapture(window))
            m_pressed = false;
    } else {
        tracker = CreateHandleTracker(*hit, window);
        handled = tracker == nullptr;
    }
    ReleaseCapture();

    if (!tracker) {
        if (handled || !InputState::Get().IsKeyDownNow(VK_LBUTTON))
            return;
        tracker = new CSelectBandTracker(this);
    }
    StartChild(tracker, window, keyFlags, logical);
}

void CSelectorTool::TextPress(HWND window, UINT keyFlags, Point logical) {
    CChart* chart = ChartOf(window);
    if (!chart)
        return;
    m_doubleClickArmed = true;
    if (!m_pressed) {
        SetTrackStart(logical);
        m_pressed = true;
    }
    chart->GetSelection().SetAnchor(nullptr);
    chart->GetSelection().SetPreviousAnchor(nullptr);
    CDiagramObject* object = SelectorObjectAt(window, logical);
    // A press while a text is typed ends that edit, and is then the plain selector's press: only a mode chosen to
    // stay goes on to the text pressed.
    if (IsTextEditActive() && !m_sticky) {
        ToggleTextMode(window);
        if (object)
            PlainPress(window, keyFlags, logical);
        else if (InputState::Get().IsKeyDownNow(VK_LBUTTON))
            StartChild(new CSelectBandTracker(this), window, keyFlags, logical);
        return;
    }
    if (object && object->HasCapability(Capability::EditableText)) {
        m_doubleClickArmed = false;
        chart->UpdateAllViews(ViewHint::BeforeChange);
        chart->GetSelection().SelectOnly(*object);
        chart->UpdateAllViews(ViewHint::AfterChange);
        BeginTextEdit(*chart);
        return;
    }
    // Away from editable text the press makes a new text.
    m_keepTextMode = true;
    StartChild(CreateTextPress(object), window, keyFlags, logical);
}

// Release, double-click and moves.

bool CSelectorTool::OnLButtonUp(HWND window, UINT, Point logical) {
    CChart* chart = ChartOf(window);
    CDiagramObject* object = SelectorObjectAt(window, logical);
    if (!object && !m_sticky && !m_altThrough)
        RestoreManagerMode(window);
    const bool pressedText = m_pressObject.Get() != nullptr;
    m_pressObject = nullptr;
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

bool CSelectorTool::OnLButtonDblClk(HWND window, UINT keyFlags, Point logical) {
    KillDoubleClickTimer();
    CChart* chart = ChartOf(window);
    if (!chart)
        return true;
    CChartSelection& selection = chart->GetSelection();
    if (CDiagramObject* object = SelectorObjectAt(window, logical); object && !object->IsSelected())
        selection.ClickSelect(*object, false);
    if (selection.GetCount() == 1) {
        CDiagramObject& object = *selection.GetFirstObject();
        const EventReply reply =
            FireObjectEvent(object, ObjectEvent::OnDoubleClick, PointArgument{ToObjectThousandths(object, logical)});
        if (!reply.cancelled)
            object.Launch(ViewOf(window), keyFlags | (IsAltDown() ? 0x20U : 0U), logical);
    } else {
        FireChartEvent(*chart, ChartEvent::OnDoubleClick, PointArgument{logical});
    }
    return true;
}

bool CSelectorTool::OnTrack(HWND window, UINT keyFlags, Point logical) {
    CDiagramObject* object = m_pressObject.Get();
    if (!m_pressed || !object || m_modes != 0 || CTracker::GetCurrent() != this || !object->IsSelected())
        return true;
    const Point from = tool_view::ToClient(window, GetStartPoint());
    const Rect still =
        tool_view::PointRect(from).Inflated(::GetSystemMetrics(SM_CXDOUBLECLK), ::GetSystemMetrics(SM_CYDOUBLECLK));
    if (still.Contains(tool_view::ToClient(window, logical)))
        return true;
    KillDoubleClickTimer();
    CTracker* tracker = nullptr;
    if (CShape* shape = object->AsShape()) {
        // A drag from inside a selected shape draws a new connector from it once the pointer leaves the shape.
        if (!shape->HitTest(logical).code.IsEmpty())
            return true;
        m_pressObject = nullptr;
        const CChart* chart = ChartOf(window);
        if (!chart || chart->IsProtected())
            return true;
        ToggleLineMode(window);
        m_pressed = true;
        tracker = CreateLinePress();
        if (auto* connector = dynamic_cast<CConnectorTool*>(tracker))
            connector->SetEndsAtButtonUp(true);
    } else {
        // The press on a selected text turns into a move of the selection from where it began.
        m_pressObject = nullptr;
        tracker = CreateMoveTracker(*object, window);
    }
    if (!tracker->BeginTrack(window, keyFlags, GetStartPoint())) {
        if (CGrovView* view = ViewOf(window))
            view->EndTracking(tracker);
        return true;
    }
    if (!tracker->Track(window, keyFlags, logical)) {
        if (CGrovView* view = ViewOf(window))
            view->EndTracking(tracker);
    }
    return true;
}

// The pointer.

bool CSelectorTool::OnSetCursor(HWND window) {
    if (CTracker::GetCurrent() != this)
        return false;
    if (!m_altThrough && (m_modes & kTextBit)) {
        SetToolCursor(system_cursors::kTextBeam);
        return true;
    }
    CChart* chart = ChartOf(window);
    POINT cursor = ToWin32(InputState::Get().GetCursorPos());
    ::ScreenToClient(window, &cursor);
    std::array points{FromWin32(cursor)};
    ViewClientToLogical(window, points);
    const Point logical = points[0];
    if (!chart || chart->IsProtected()) {
        SetToolCursor(system_cursors::kArrow);
        return true;
    }
    if (const auto hit = HitTestHandles(window, logical)) {
        SetToolCursor(StretchCursor(*chart, *hit));
        return true;
    }
    std::optional<int> chosen;
    CObjectSet near;
    CollectObjectsNear(*chart, tool_view::PointRect(logical), kNearDistance, near);
    for (CDiagramObject& object : near) {
        if (!object.HitTest(logical).code.Has(Hit::InFrame)) {
            if (const auto band = HitTestObjectHandles(window, object, logical))
                chosen = band->cursor == tool_cursors::kMove ? tool_cursors::kMove : kIBeamCursor;
            continue;
        }
        if (!m_sticky && !m_altThrough && object.HasCapability(Capability::EditableText)) {
            const auto own = HitTestObjectHandles(window, object, logical);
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

bool CSelectorTool::OnKeyDown(HWND window, UINT virtualKey, UINT keyData) {
    CChart* chart = ChartOf(window);
    if (virtualKey == VK_ESCAPE) {
        ClearModes();
        m_modes = 0;
        m_kind = ToolKind::Selector;
        return OnCancel();
    }
    if (chart && !chart->GetSelection().IsEmpty() && virtualKey >= VK_LEFT && virtualKey <= VK_DOWN &&
        !chart->IsProtected() && !IsTextEditActive()) {
        CDiagramObject& first = MoveLeader(*chart->GetSelection().GetFirstObject(), *chart);
        CTracker* tracker = new CKeyboardMoveTracker(window, first);
        if (!tracker->KeyDown(window, virtualKey, keyData)) {
            if (CGrovView* view = ViewOf(window))
                view->EndTracking(tracker);
        }
        return true;
    }
    return CTool::OnKeyDown(window, virtualKey, keyData);
}

bool CSelectorTool::OnKeyUp(HWND window, UINT virtualKey, UINT keyData) {
    CTracker* current = CTracker::GetCurrent();
    if (current && !current->IsTool() && !current->KeyUp(window, virtualKey, keyData)) {
        if (CGrovView* view = ViewOf(window))
            view->EndTracking(current);
    }
    return true;
}

bool CSelectorTool::OnCancel() {
    CTracker::OnCancel();
    if (const HWND window = GetWindow())
        ::PostMessageA(window, WM_MOUSEMOVE, 0, 0);
    return true;
}

// Gestures that ended, and the modes.

void CSelectorTool::OnChildTrackerEnded(CTracker&) {
    m_altThrough = IsAltDown();
    if (!m_sticky) {
        // Text mode stays while the text that its press made is being typed.
        if ((m_modes & kTextBit) && !m_keepTextMode)
            ClearModes();
        m_modes &= ~(kShapeBit | kLineBit);
        if (!(m_modes & kTextBit))
            m_kind = ToolKind::Selector;
    }
    m_pressed = false;
    m_keepTextMode = false;
    if (m_restoreMode)
        RestoreManagerMode(GetWindow());
    m_restoreMode = false;
    SendToolStateChanged();
}

void CSelectorTool::RestoreManagerMode(HWND window) {
    const CToolManager* manager = CToolManager::FromFrame(Port<ViewPort>::Get().GetMainWindow());
    const ToolKind previous = manager ? manager->GetPreviousKind() : ToolKind::Selector;
    if (previous == ToolKind::SelectorText && !(m_modes & kTextBit))
        ToggleTextMode(window);
    else if (previous == ToolKind::SelectorShape && !(m_modes & kShapeBit))
        ToggleShapeMode(window);
    else if (previous == ToolKind::SelectorLine && !(m_modes & kLineBit))
        ToggleLineMode(window);
    SendToolStateChanged();
}

void CSelectorTool::ClearModes() {
    if (m_modes & kTextBit) {
        m_modes &= ~kTextBit;
        if (IsTextEditActive())
            EndTextEdit();
    }
    m_kind = m_modes & kShapeBit  ? ToolKind::SelectorShape
             : m_modes & kLineBit ? ToolKind::SelectorLine
                                  : ToolKind::Selector;
    m_pressed = false;
}

void CSelectorTool::ClearAll() {
    ClearModes();
    m_modes = 0;
    m_kind = ToolKind::Selector;
    RemoveOptionsBar();
    SendToolStateChanged();
}

void CSelectorTool::AfterToggle() {
    m_pressed = false;
    UpdateModeBar();
    SendToolStateChanged();
}

void CSelectorTool::UpdateModeBar() {
    // A sticky mode shows its bar with the Finished button; a mode that ends after one gesture shows none.
    const bool shown = m_sticky && (m_modes & (kShapeBit | kLineBit | kTextBit)) != 0;
    RemoveOptionsBar();
    if (!shown)
        return;
    if (m_modes & kShapeBit) {
        const CChart* chart = ChartOf(GetWindow());
        ShapeSource* source = chart ? chart->GetCurrentShapeClass() : nullptr;
        SetOptionsBar(IDS_OPTIONS_BAR, {});
        SetOptionsBarTitle(source ? source->GetShapeDefinition().GetShapeClass().GetName() : std::string{});
    } else {
        SetOptionsBar((m_modes & kLineBit) ? IDS_LINE_MODE_BAR : IDS_TEXT_MODE_BAR, {});
    }
    const CToolManager* manager = CToolManager::FromFrame(GetFrame());
    ShowOptionsBar(manager ? manager->GetSavedBarDockState() : 0x1,
                   manager ? manager->GetSavedBarRect() : std::nullopt);
}

void CSelectorTool::ToggleShapeMode(HWND) {
    ClearModes();
    m_modes ^= kShapeBit;
    if (m_modes & kShapeBit)
        m_modes &= ~kLineBit;
    m_kind = m_modes & kShapeBit ? ToolKind::SelectorShape : ToolKind::Selector;
    AfterToggle();
}

void CSelectorTool::ToggleLineMode(HWND) {
    ClearModes();
    m_modes ^= kLineBit;
    if (m_modes & kLineBit)
        m_modes &= ~kShapeBit;
    m_kind = m_modes & kLineBit ? ToolKind::SelectorLine : ToolKind::Selector;
    AfterToggle();
}

void CSelectorTool::ToggleTextMode(HWND window) {
    if (m_modes & kTextBit) {
        ClearModes();
        AfterToggle();
        return;
    }
    ClearModes();
    if (CTracker* current = CTracker::GetCurrent(); current && !current->IsTool())
        current->Cancel();
    if (HoldsCapture(window))
        InputState::Get().ReleaseCapture();
    m_modes = kTextBit;
    m_kind = ToolKind::SelectorText;
    if (CChart* chart = ChartOf(window); chart && m_pressed && !chart->GetSelection().IsEmpty())
        BeginTextEdit(*chart);
    AfterToggle();
}

void CSelectorTool::SetMode(SelectorMode mode, bool sticky) {
    ClearAll();
    const HWND window = GetWindow();
    switch (mode) {
    case SelectorMode::Plain:
        m_sticky = false;
        break;
    case SelectorMode::Shape:
        m_sticky = sticky;
        ToggleShapeMode(window);
        break;
    case SelectorMode::Text:
        m_sticky = sticky;
        ToggleTextMode(window);
        break;
    case SelectorMode::Line:
        m_sticky = sticky;
        ToggleLineMode(window);
        break;
    }
}

// Commands.

void CSelectorTool::OnSelectorTool() {
    m_pressed = false;
    m_modes = 0;
    m_sticky = false;
    m_kind = ToolKind::Selector;
    RemoveOptionsBar();
    if (CToolManager* manager = CToolManager::FromFrame(GetFrame())) {
        if (!manager->IsFinished())
            manager->ClearPreviousKind();
        manager->ClearFinished();
    }
    SendToolStateChanged();
}

void CSelectorTool::OnUpdateSelectorTool(CCmdUI& ui) {
    ui.SetCheck(m_sticky);
}

bool CSelectorTool::OnCmdMsg(const CommandMessage& message) {
    static constexpr std::array<CommandEntry<CSelectorTool>, 4> kCommands{{
        {tool_commands::kSelectorTool, &CSelectorTool::OnSelectorTool, &CSelectorTool::OnUpdateSelectorTool},
        {cmd::kRotateTextRight, &CSelectorTool::OnRotateTextRight, &CSelectorTool::OnUpdateRotateText},
        {cmd::kRotateTextLeft, &CSelectorTool::OnRotateTextLeft, &CSelectorTool::OnUpdateRotateText},
        {cmd::kInsertField, &CSelectorTool::OnInsertField, &CSelectorTool::OnUpdateInsertField},
    }};
    return Dispatch(*this, std::span{kCommands}, message);
}

}  // namespace ledgrove
