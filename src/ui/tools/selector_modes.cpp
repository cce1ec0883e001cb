// The selector's modes (shape, line and text) with their bar, what it does when a gesture that it started ends, and its
// own command.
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

// Runs when a gesture that the selector started has ended. A sticky mode outlasts it; otherwise
// the shape and line modes end here, and text mode ends unless it was asked to stay.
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
    // The request to keep text mode holds for one gesture and is used up here.
    m_keepTextMode = false;
    // The mode is restored after the clearing above, which would otherwise switch it off again at
    // once.
    if (m_restoreMode)
        RestoreManagerMode();
    m_restoreMode = false;
    SendToolStateChanged();
}

// The toggles flip a mode, so each is called only when its bit is off; otherwise restoring an
// active mode would end it. Without a manager the previous kind is taken as the plain selector,
// and no mode is switched on.
void CSelectorTool::RestoreManagerMode() {
    const CToolManager* manager = MainWindowTools();
    const ToolKind previous = manager ? manager->GetPreviousKind() : ToolKind::Selector;
    if (previous == ToolKind::SelectorText && !(m_modes & kTextBit))
        ToggleTextMode();
    else if (previous == ToolKind::SelectorShape && !(m_modes & kShapeBit))
        ToggleShapeMode();
    else if (previous == ToolKind::SelectorLine && !(m_modes & kLineBit))
        ToggleLineMode();
    SendToolStateChanged();
}

// Despite its name it clears text mode alone. Shape and line bits stay, and the kind is worked out
// again from them, which lets the toggles call this before they flip their own bit.
void CSelectorTool::ClearModes() {
    if (m_modes & kTextBit) {
        // The bit goes before the text edit is ended, so code that runs during the ending already
        // finds text mode off.
        m_modes &= ~kTextBit;
        if (IsTextEditActive())
            EndTextEdit();
    }
    m_kind = m_modes & kShapeBit  ? ToolKind::SelectorShape
             : m_modes & kLineBit ? ToolKind::SelectorLine
                                  : ToolKind::Selector;
    m_pressed = false;
}

// Drops the shape and line bits too, which ClearModes leaves. It does not touch m_sticky: SetMode
// gives that its new value afterwards.
void CSelectorTool::ClearAll() {
    ClearModes();
    m_modes = 0;
    m_kind = ToolKind::Selector;
    RemoveOptionsBar();
    SendToolStateChanged();
}

// The toggles call this last, because the bar is built from the mode bits and they must be final
// by then.
void CSelectorTool::AfterToggle() {
    m_pressed = false;
    UpdateModeBar();
    SendToolStateChanged();
}

void CSelectorTool::UpdateModeBar() {
    // A sticky mode shows its bar with the Finished button; a mode that ends after one gesture shows none.
    const bool shown = m_sticky && (m_modes & (kShapeBit | kLineBit | kTextBit)) != 0;
    // The old bar is removed in either case, so that changing from one sticky mode to another does
    // not leave the wrong bar up.
    RemoveOptionsBar();
    if (!shown)
        return;
    if (m_modes & kShapeBit) {
        const CChart* chart = GetChart();
        // Without a chart or a current shape class the bar still appears, with an empty title.
        ShapeSource* source = chart ? chart->GetCurrentShapeClass() : nullptr;
        SetOptionsBar(IDS_OPTIONS_BAR, {});
        SetOptionsBarTitle(source ? source->GetShapeDefinition().GetShapeClass().GetName() : std::string{});
    } else {
        SetOptionsBar((m_modes & kLineBit) ? IDS_LINE_MODE_BAR : IDS_TEXT_MODE_BAR, {});
    }
    const CToolManager& manager = GetToolManager();
    // The bar is shown with the dock state and rectangle that the tool manager has saved.
    ShowOptionsBar(manager.GetSavedBarDockState(), manager.GetSavedBarRect());
}

// Ends text mode, flips the shape bit and, if that is now on, drops the line bit, so the two are
// not on together. From line mode the first call gives shape mode and the second gives the plain
// selector.
void CSelectorTool::ToggleShapeMode() {
    ClearModes();
    m_modes ^= kShapeBit;
    if (m_modes & kShapeBit)
        m_modes &= ~kLineBit;
    m_kind = m_modes & kShapeBit ? ToolKind::SelectorShape : ToolKind::Selector;
    AfterToggle();
}

// The mirror of ToggleShapeMode: switching line mode on drops the shape bit.
void CSelectorTool::ToggleLineMode() {
    ClearModes();
    m_modes ^= kLineBit;
    if (m_modes & kLineBit)
        m_modes &= ~kShapeBit;
    m_kind = m_modes & kLineBit ? ToolKind::SelectorLine : ToolKind::Selector;
    AfterToggle();
}

void CSelectorTool::ToggleTextMode() {
    // Switching off is a path of its own: ClearModes ends the open text edit and resets the kind,
    // and the steps below are for switching on.
    if (m_modes & kTextBit) {
        ClearModes();
        AfterToggle();
        return;
    }
    ClearModes();
    // A gesture still under way is cancelled before the mode changes. A current tracker that is
    // itself a tool is left alone.
    if (CTracker* current = CTracker::GetCurrent(); current && !current->IsTool())
        current->Cancel();
    if (CTrackerHost* host = GetHost())
        host->ReleaseMouse();
    // Assigned, not flipped, so shape and line modes end here as well.
    m_modes = kTextBit;
    m_kind = ToolKind::SelectorText;
    if (CChart* chart = GetChart(); chart && m_pressed && !chart->GetSelection().IsEmpty())
        BeginTextEdit(*chart);
    AfterToggle();
}

void CSelectorTool::SetMode(SelectorMode mode, bool sticky) {
    // The bits are cleared first because the toggles flip them: asking for shape mode while it is
    // on would otherwise switch it off.
    ClearAll();
    switch (mode) {
    case SelectorMode::Plain:
        m_sticky = false;
        break;
    case SelectorMode::Shape:
        // Stickiness is set before the toggle, since the toggle ends in UpdateModeBar, which reads
        // it to decide whether a bar is shown.
        m_sticky = sticky;
        ToggleShapeMode();
        break;
    case SelectorMode::Text:
        m_sticky = sticky;
        ToggleTextMode();
        break;
    case SelectorMode::Line:
        m_sticky = sticky;
        ToggleLineMode();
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
    CToolManager& manager = GetToolManager();
    // The previous kind survives only if the manager was finished, and RestoreManagerMode can then
    // still read it. The finished state is cleared after this test, so it counts for one call.
    if (!manager.IsFinished())
        manager.ClearPreviousKind();
    manager.ClearFinished();
    SendToolStateChanged();
}

void CSelectorTool::OnUpdateSelectorTool(CCmdUI& ui) {
    // Checked while a mode stays after each use: the button then ends it.
    ui.SetCheck(m_sticky);
}

bool CSelectorTool::OnCmdMsg(const CommandMessage& message) {
    // Each entry pairs a command with its handler and the method that updates its state. Both
    // directions of text rotation share one update method.
    static constexpr std::array<CommandEntry<CSelectorTool>, 4> kCommands{{
        {tool_commands::kSelectorTool, &CSelectorTool::OnSelectorTool, &CSelectorTool::OnUpdateSelectorTool},
        {cmd::kRotateTextRight, &CSelectorTool::OnRotateTextRight, &CSelectorTool::OnUpdateRotateText},
        {cmd::kRotateTextLeft, &CSelectorTool::OnRotateTextLeft, &CSelectorTool::OnUpdateRotateText},
        {cmd::kInsertField, &CSelectorTool::OnInsertField, &CSelectorTool::OnUpdateInsertField},
    }};
    return Dispatch(*this, std::span{kCommands}, message);
}

}  // namespace ledgrove
