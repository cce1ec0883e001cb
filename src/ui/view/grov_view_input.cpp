// CGrovView's mouse and keys, handed to the frame's trackers, and the end of a tracker.
#include "ui/view/grov_view.h"

#include "core/document/grov_doc.h"
#include "core/document/vba_helper.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/selection/selection.h"
#include "core/text/editing/text_edit.h"
#include "platform/framework/input_state.h"
#include "platform/framework/ole_client_item.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/tracker.h"

namespace ledgrove {
namespace {

/// The item that a click in the view closes in place of anything else: one that is active in place. A control that
/// runs outside design mode lets a click of the left button through to the tools, and every control one of the right.
COleClientItem* FindItemClosedByClick(const CGrovDoc* document, bool leftButton) {
    // A view without a document has no embedded items, so the click goes on to the tools.
    if (!document)
        return nullptr;
    const bool designing = document->GetVbaHelper().IsDesignMode();
    for (COleClientItem* item : document->GetItems()) {
        // An item of another class fails the cast and counts as no control, so while it is active
        // in place either button closes it.
        const auto* ours = dynamic_cast<const CGrovCntrItem*>(item);
        const bool isControl = ours && ours->IsControl();
        if (item->IsInPlaceActive() && (!isControl || (leftButton && designing)))
            return item;
    }
    return nullptr;
}

}  // namespace

// Ending a tracker.

void CGrovView::EndTracking(CTracker* tracker) {
    if (!tracker)
        return;
    // Tracking and auto scroll stop before the tracker leaves its stack, so neither is still
    // running when Finish is called.
    tracker->StopTracking();
    tracker->StopAutoScroll();
    CTrackerStack* stack = tracker->GetStack();
    // The stack lets the gesture go; one that never reached a stack has no owner but this end.
    std::unique_ptr<CTracker> ended = stack ? stack->Take(*tracker, false) : nullptr;
    // A gesture without a stack is adopted here, so the one unique_ptr destroys it in both cases.
    // A tool is left out because it is not this function's to delete.
    if (!stack && !tracker->IsTool())
        ended.reset(tracker);
    // A cancelled tracker skips Finish but still goes through the rest of the clean-up.
    if (!tracker->IsCancelled())
        tracker->Finish();
    if (tracker->IsTool()) {
        // The frame's tool manager owns the tool: on Finished it restores the selector and deletes this one.
        if (const HWND frame = static_cast<CTool*>(tracker)->GetFrame())
            ::SendMessageA(frame, WM_COMMAND, frame_commands::kFinished, 0);
        // SendMessage returns once the frame has handled the command, so the tool may be gone by
        // now and nothing here may touch it again.
        return;
    }
    // The tool below hears of the end while the gesture still exists, since it is handed a
    // reference to it.
    if (CTool* tool = stack ? stack->FindTool() : nullptr)
        tool->OnChildTrackerEnded(*tracker);
    // The gesture is destroyed before the stack activates its new top, so the two never overlap.
    ended.reset();
    if (stack)
        stack->ActivateTop();
}

// Mouse.

void CGrovView::RouteMouse(const MouseEvent& mouse, TrackerCall call) {
    // Trackers work in logical units, so the client point is converted once here. The call returns
    // true to keep the tracker going and false when it is done, which ends it through EndTracking.
    // With no current tracker the event is dropped.
    const Point logical = ClientToLogical(mouse.point);
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
        tracker && !(tracker->*call)(*this, mouse.flags, logical))
        EndTracking(tracker);
}

void CGrovView::OnLButtonDown(const MouseEvent& mouse) {
    // The click that closes an active item is used up by that: it neither moves the focus nor
    // reaches a tool.
    if (COleClientItem* item = FindItemClosedByClick(GetGrovDocument(), true)) {
        item->Deactivate();
        return;
    }
    if (::GetFocus() != m_hWnd)
        SetFocus();
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    const CChart* chart = GetChart();
    // In a protected chart a press goes through just for the selector and the zoom tool. With
    // another tool current, the frame is told Finished, which brings the selector back, and the
    // press itself is dropped.
    if (chart && chart->IsProtected() && !IsToolOfKind(tracker, ToolKind::Selector) &&
        !IsToolOfKind(tracker, ToolKind::Zoom)) {
        if (const HWND frame = GetTrackerFrame())
            ::SendMessageA(frame, WM_COMMAND, frame_commands::kFinished, 0);
        return;
    }
    // A press outside the text selector ends the running edit first, so that the tool starts on a
    // chart whose text is no longer being edited.
    if (!IsToolOfKind(tracker, ToolKind::SelectorText) && IsTextEditActive())
        EndTextEdit();
    RouteMouse(mouse, &CTracker::BeginTrack);
}

void CGrovView::OnLButtonUp(const MouseEvent& mouse) {
    RouteMouse(mouse, &CTracker::EndTrack);
}

void CGrovView::OnLButtonDblClk(const MouseEvent& mouse) {
    // The text edit gets the first chance; the tracker sees the double click when no edit began.
    if (!BeginTextEditAt(mouse))
        RouteMouse(mouse, &CTracker::LButtonDblClk);
}

bool CGrovView::BeginTextEditAt(const MouseEvent& mouse) {
    // A double click in the text of a shape or a text block types there; with a key held it is the selector's.
    CChart* chart = GetChart();
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    // A current tracker other than the selector rules out an edit, while no tracker at all allows
    // one. Alt is asked for separately because the key flags of a mouse message carry Shift and
    // Control but not Alt.
    if (!chart || chart->IsProtected() || IsTextEditActive() ||
        (tracker && !IsToolOfKind(tracker, ToolKind::Selector)) || mouse.IsShiftDown() || mouse.IsControlDown() ||
        ::ledgrove::IsAltDown())
        return false;
    const Point logical = ClientToLogical(mouse.point);
    CDiagramObject* object = chart->HitTest(logical, ObjectType::Any);
    if (!object || !(object->AsShape() || object->AsTextBlock()) || !object->HasCapability(Capability::EditableText))
        return false;
    // The object can be hit outside its text. An empty result then leaves the double click to the
    // selector, and a value names the area to edit.
    const std::optional<int> area = object->HitTestTextArea(logical);
    if (!area)
        return false;
    // The object becomes the sole selection before its edit opens, and the two view updates
    // bracket that change.
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().SelectOnly(*object);
    chart->UpdateAllViews(ViewHint::AfterChange);
    // A text block opens with all its text selected and ignores where the click fell; a shape
    // opens as begun by the click, with nothing selected in advance.
    const bool wholeText = object->AsTextBlock() != nullptr;
    return BeginTextEdit(*chart, TextEditOptions{.byClick = !wholeText, .selectAll = wholeText, .area = *area});
}

void CGrovView::OnRButtonDown(const MouseEvent& mouse) {
    // Passing false means that an active control is left running and the right click goes on to
    // the tracker.
    if (COleClientItem* item = FindItemClosedByClick(GetGrovDocument(), false)) {
        item->Deactivate();
        return;
    }
    RouteMouse(mouse, &CTracker::RButtonDown);
}

void CGrovView::OnRButtonUp(const MouseEvent& mouse) {
    RouteMouse(mouse, &CTracker::RButtonUp);
}

void CGrovView::OnRButtonDblClk(const MouseEvent& mouse) {
    RouteMouse(mouse, &CTracker::RButtonDblClk);
}

void CGrovView::OnMButtonDown(const MouseEvent& mouse) {
    RouteMouse(mouse, &CTracker::MButtonDown);
}

void CGrovView::OnMButtonUp(const MouseEvent& mouse) {
    RouteMouse(mouse, &CTracker::MButtonUp);
}

void CGrovView::OnMouseMove(const MouseEvent& mouse) {
    const Point logical = ClientToLogical(mouse.point);
    // The ruler mark follows the mouse even when no tracker is current. It shows the point snapped
    // to the grid, while the tracker below gets the unsnapped one.
    if (const CChart* chart = GetChart())
        SetRulerCursorMark(::ledgrove::SnapToGrid(chart->GetGrid(), logical));
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
        tracker && !tracker->Track(*this, mouse.flags, logical))
        EndTracking(tracker);
}

LRESULT CGrovView::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    if (!tracker)
        return TRUE;
    // The delta is the high word, taken as signed.
    const auto signedParam = static_cast<std::int64_t>(static_cast<std::int32_t>(wParam));
    // A value whose size is below 65536 is taken whole as the delta; otherwise the signed high
    // word is used. So 0x00780000 gives 120, 0xFF880000 gives -120, and a plain 120 stays 120.
    const int delta = signedParam > -65536 && signedParam < 65536 ? static_cast<int>(signedParam)
                                                                  : static_cast<short>(HIWORD(wParam));
    // Wheel messages carry screen coordinates, unlike the other mouse messages. The casts to short
    // keep them negative on a monitor left of or above the primary one: 0xFFF6 is -10, not 65526.
    const Point screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (!tracker->MouseWheel(*this, LOWORD(wParam), delta, screen))
        EndTracking(tracker);
    return TRUE;
}

bool CGrovView::OnSetCursorMessage(Message& message) {
    // The cursor is the tracker's just over this window's own client area; for child windows and
    // borders false leaves the message to others.
    if (reinterpret_cast<HWND>(message.wParam) != m_hWnd || LOWORD(message.lParam) != HTCLIENT)
        return false;
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack()))
        tracker->SetCursor(*this);
    message.result = TRUE;
    return true;
}

// Keys.

void CGrovView::OnKeyDown(const KeyEvent& key) {
    // A current tracker gets the key before anything else and the function returns, so the Delete
    // handling below is reached just when there is none. MAKELONG puts the repeat count and the
    // flags back together in the layout of the message's lParam.
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack())) {
        if (!tracker->KeyDown(*this, key.key, MAKELONG(key.repeatCount, key.flags)))
            EndTracking(tracker);
        return;
    }
    if (IsTextEditActive()) {
        // During a text edit the key goes to the default handling, so that Delete does not remove
        // the selected object.
        Default();
        return;
    }
    CChart* chart = GetChart();
    if (key.key == VK_DELETE && chart && !chart->IsProtected() && !chart->GetSelection().IsEmpty()) {
        // The objects are held in a local set, because deleting them can change the selection they
        // came from.
        CObjectSet objects = chart->GetSelection().GetObjects();
        chart->DeleteObjects(objects);
    }
}

bool CGrovView::OnKeyUp(Message& message) {
    CTracker* tracker = CTracker::GetCurrent(GetTrackerStack());
    // False tells the caller that the key was not used; with a tracker the message counts as
    // handled even if the key ended it.
    if (!tracker)
        return false;
    const KeyEvent key = KeyEvent::From(message);
    if (!tracker->KeyUp(*this, key.key, MAKELONG(key.repeatCount, key.flags)))
        EndTracking(tracker);
    return true;
}

bool CGrovView::SelectNextOnLayer(bool backwards) {
    CChart* chart = GetChart();
    if (!chart || chart->GetSelection().IsEmpty())
        return false;
    CLayer* layer = chart->GetLayer(chart->GetCurrentLayerIndex());
    if (!layer)
        return false;
    // The order is the layer's own. With A, B, C and B selected, forwards gives C; backwards the
    // list is C, B, A, so the step after B gives A.
    std::vector<CDiagramObject*> order;
    for (CDiagramObject& object : *layer)
        order.push_back(&object);
    if (backwards)
        std::ranges::reverse(order);
    // With several objects selected, the step starts from the first one met in the chosen
    // direction. If the selection lies wholly on other layers, nothing is found and the character
    // is not used.
    const auto start = std::ranges::find_if(order, [](const CDiagramObject* object) { return object->IsSelected(); });
    if (start == order.end())
        return false;
    // After the last object the step wraps to the first; a lone object is followed by itself.
    CDiagramObject* next = std::next(start) == order.end() ? order.front() : *std::next(start);
    chart->UpdateAllViews(ViewHint::BeforeChange);
    chart->GetSelection().SelectOnly(*next);
    chart->UpdateAllViews(ViewHint::AfterChange);
    return true;
}

void CGrovView::HandleCharacter(UINT character) {
    if (CTracker* tracker = CTracker::GetCurrent(GetTrackerStack())) {
        // While a gesture is under way characters are swallowed; a tool may take one, and what it
        // refuses goes on below.
        if (!tracker->IsTool())
            return;
        if (auto* tool = dynamic_cast<CTool*>(tracker); tool && tool->OnCharacter(character))
            return;
    }
    if (IsTextEditActive()) {
        // Escape ends the edit first and then takes the selector out of text mode. Other
        // characters that arrive here during an edit are dropped.
        if (character == VK_ESCAPE) {
            EndTextEdit();
            LeaveTextMode();
        }
        return;
    }
    CChart* chart = GetChart();
    // While the document has a current run, a character neither steps the selection nor starts a
    // text.
    if (!chart || chart->GetDocument().GetCurrentRun())
        return;
    if (character == VK_TAB && SelectNextOnLayer(::ledgrove::IsShiftDown()))
        return;
    if (IsPrintableKey(static_cast<CharCode>(character)) && !chart->IsProtected()) {
        // The text mode is entered before the edit is tried and taken back if the key could not
        // start one, so a failed attempt does not leave the selector in it.
        EnterTextMode();
        if (!BeginTextEditOnKey(*chart, static_cast<CharCode>(character)))
            LeaveTextMode();
    }
}

void CGrovView::EnterTextMode() {
    if (CToolManager* tools = GetToolManager()) {
        tools->ResetTool(SelectorMode::Text, false);
        // The mode lasts for this edit only: a release away from objects does not bring it back as the tool chosen.
        tools->ClearPreviousKind();
    }
}

// The selector goes back to plain when it is in text mode and that mode is not sticky; a sticky
// one outlasts the edit. Any other tool is left as it is.
void CGrovView::LeaveTextMode() {
    const CTrackerStack* stack = GetTrackerStack();
    auto* selector = dynamic_cast<CSelectorTool*>(stack ? stack->FindTool() : nullptr);
    if (selector && IsToolOfKind(selector, ToolKind::SelectorText) && !selector->IsSticky())
        selector->SetMode(SelectorMode::Plain, false);
}

bool CGrovView::PreTranslateMessage(MSG& message) {
    if (message.hwnd == m_hWnd && message.message == WM_KEYDOWN) {
        // A gesture that is not a tool fails the cast, and its keys take the base class's way.
        auto* tool = dynamic_cast<CTool*>(CTracker::GetCurrent(GetTrackerStack()));
        // A key the tool claims goes straight to the window, past the base class's handling.
        // TranslateMessage still comes first, so that the key's character message is posted too.
        if (tool && tool->TakesKey(static_cast<UINT>(message.wParam))) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
            return true;
        }
    }
    return CDrawingView::PreTranslateMessage(message);
}

void CGrovView::OnChar(const KeyEvent& key) {
    HandleCharacter(key.key);
}

// Characters from an input method take the same path as typed ones, so tools, edits and
// type-to-edit treat both alike.
LRESULT CGrovView::OnImeChar(WPARAM wParam, LPARAM) {
    HandleCharacter(static_cast<UINT>(wParam));
    return TRUE;
}

}  // namespace ledgrove
