// Switching tools: the previous tool's handles go, the new one's come, and the old tool is finished and deleted.
#include "ui/tools/tool_manager.h"

#include <array>

#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/window.h"
#include "ui/tools/drawing_commands.h"
#include "ui/tools/figures/figure_tools.h"
#include "ui/tools/format_painter_tool.h"
#include "ui/tools/renumber_tool.h"
#include "ui/tools/selector_tool.h"
#include "ui/tools/view_mapping.h"
#include "ui/tools/zoom_tool.h"

namespace ledgrove {
namespace {

/// The chart of the frame's active view, whose views show the tools' handles.
CChart* GetActiveChart(HWND frame) {
    // A frame without an active view tracker gives null here, as does a current view that has no
    // chart, so callers test one pointer for both cases.
    const CActiveViewTracker* views = ActiveViewsOf(frame);
    return views ? views->GetCurrent().chart : nullptr;
}

void UpdateHandles(HWND frame, ViewHint hint) {
    if (CChart* chart = GetActiveChart(frame))
        chart->UpdateAllViews(hint);
}

/// The old tool takes its handles off the active view itself: the new one is already on the tracker stack, where a
/// view told to hide the handles would look for the tool that drew them.
void HideHandlesOf(CTool& tool, HWND frame) {
    const CActiveViewTracker* views = ActiveViewsOf(frame);
    const TrackedView* active = views ? views->GetCurrent().view : nullptr;
    // `TrackedView` and `CWnd` are separate sides of the view object, so the window is reached by
    // a cross-cast; with no active view the cast gives null and nothing is drawn.
    const auto* view = dynamic_cast<const CWnd*>(active);
    CTrackerHost* host = HostOfView(active);
    if (host && view && ::IsWindowVisible(view->GetSafeHwnd()))
        tool.RedrawHandles(*host, false);
}

}  // namespace

// No tool is made here: `m_current` stays empty until the first `SetTool` or `ResetTool`, and the
// other methods allow for that.
CToolManager::CToolManager(CTrackerStack& trackers, HWND frame, bool inPlace)
    : m_trackers(trackers), m_frame(frame), m_inPlace(inPlace) {}

CToolManager::~CToolManager() {
    // The last tool takes its options bar away as it goes, in place too, and keeps no place for another.
    m_inPlace = false;
    // Reset in the body, not left to member destruction: the tool holds a reference to this
    // manager and may still use it while it is destroyed.
    m_current.reset();
}

// Null for a null handle, for a window that is no `CToolFrame`, and for a frame that has no tools.
CToolManager* ToolManagerOf(HWND frame) {
    const auto* tools = frame ? dynamic_cast<const CToolFrame*>(CWnd::FromHandle(frame)) : nullptr;
    return tools ? tools->GetTools() : nullptr;
}

CToolManager* MainWindowTools() {
    return ToolManagerOf(Port<ViewPort>::Get().GetMainWindow());
}

bool IsDiagramViewActive(const CToolManager& manager) {
    const CActiveViewTracker* views = ActiveViewsOf(manager.GetFrame());
    return views && views->GetCurrent().kind == CActiveViewInfo::Kind::Chart && views->GetCurrent().view;
}

// Takes ownership of `tool`; null asks for a fresh selector. Only a real tool is refused without
// an active diagram view, so falling back to the selector works anywhere.
void CToolManager::SetTool(std::unique_ptr<CTool> tool) {
    if (tool && !IsDiagramViewActive(*this))
        return;  // the tool leaves its stack as it goes
    // The old tool lives on in this local until the new one is in place; until then `m_current` is
    // empty.
    std::unique_ptr<CTool> previous = std::move(m_current);
    m_finished = false;
    bool previousHadBar = false;
    if (previous) {
        m_previousKind = previous->GetKind();
        previousHadBar = previous->HasOptionsBar();
        // Must come before the new bar is shown: closing stores the dock state and rectangle that
        // `ShowOptionsBar` is given below.
        previous->CloseOptionsBar();
        HideHandlesOf(*previous, m_frame);
    }
    if (!tool)
        tool = MakeTool<CSelectorTool>();
    m_current = std::move(tool);
    // The new bar comes up where the last one was, or floating at the frame's top left.
    if (previousHadBar)
        m_current->ShowOptionsBar(m_savedBarDockState, m_savedBarRect);
    else
        m_current->ShowOptionsBar(0x1, std::nullopt);
    // By now the old handles are erased and `m_current` is the new tool, so the views redraw with
    // that one's handles alone.
    UpdateHandles(m_frame, ViewHint::AfterChange);
    if (previous) {
        m_previousKind = previous->GetKind();
        previous->Finish();
        // Read before the reset, since the tool is gone afterwards. The stack's top is activated
        // only once the old tool has left it.
        CTrackerStack* stack = previous->GetStack();
        previous.reset();
        if (stack)
            stack->ActivateTop();
    } else {
        // With nothing to go back to, `OnPreviousTool` ends up in the selector's plain mode.
        m_previousKind = ToolKind::Selector;
    }
    tool_view::SendToolStateChanged();
}

// Puts the frame in a selector mode. A tool that stays active is kept, any other is replaced by a
// new selector; without an active diagram view nothing changes.
void CToolManager::ResetTool(SelectorMode mode, bool singleUse) {
    if (!IsDiagramViewActive(*this))
        return;
    m_finished = false;
    if (m_current) {
        // Matters for a tool that stays active, as `SetTool`, which records the kind itself, is
        // then not called.
        m_previousKind = m_current->GetKind();
        if (!m_current->StaysActive())
            SetTool(nullptr);
    } else {
        SetTool(nullptr);
    }
    // The palette's pick becomes the chart's current shape class before the mode's bar names it or a press places it.
    if (mode == SelectorMode::Shape)
        Port<PalettePort>::Get().GetCurrentPaletteShape();
    // A kept tool that is no selector ignores the mode. Otherwise shape, text and line overwrite
    // `m_previousKind` with the mode just chosen, while plain leaves the kind of the tool before
    // it.
    if (auto* selector = dynamic_cast<CSelectorTool*>(m_current.get())) {
        selector->SetMode(mode, singleUse);
        if (mode == SelectorMode::Shape)
            m_previousKind = ToolKind::SelectorShape;
        else if (mode == SelectorMode::Text)
            m_previousKind = ToolKind::SelectorText;
        else if (mode == SelectorMode::Line)
            m_previousKind = ToolKind::SelectorLine;
    }
    // `SetTool` may have sent this already, but before the mode was set; this one reports the
    // final state.
    tool_view::SendToolStateChanged();
}

// The switch is posted, not made here, so the current tool is not replaced and deleted inside the
// command that finishes it. `m_finished` holds until `SetTool` or `ResetTool` clears it.
void CToolManager::OnFinished() {
    m_finished = true;
    ::PostMessageA(m_frame, WM_COMMAND, tool_commands::kSelectorTool, 0);
}

void CToolManager::OnShapeMode() {
    ResetTool(SelectorMode::Shape, CBarWnd::IsDoubleClickRun());
}

void CToolManager::OnTextTool() {
    ResetTool(SelectorMode::Text, CBarWnd::IsDoubleClickRun());
}

// Toggles between the plain selector and the last tool. From the zoom tool, the first command
// brings the selector and records `Zoom`; the second finds the selector current and makes a zoom
// tool again.
void CToolManager::OnPreviousTool() {
    if (!IsToolOfKind(m_current.get(), ToolKind::Selector)) {
        SetTool(nullptr);
    } else if (const auto mode = SelectorModeOfKind(m_previousKind)) {
        ResetTool(*mode, false);
    } else {
        // The argument is evaluated first, so the kind is read before `SetTool` overwrites it. A
        // null result simply gives a new selector.
        SetTool(CreateToolOfKind(*this, m_previousKind));
    }
}

void CToolManager::OnUpdateToolButton(CCmdUI& ui) {
    // Any command other than the shape and text ones is checked against the plain selector.
    const ToolKind kind = ui.GetId() == tool_commands::kShapeTool  ? ToolKind::SelectorShape
                          : ui.GetId() == tool_commands::kTextTool ? ToolKind::SelectorText
                                                                   : ToolKind::Selector;
    ui.Enable(true);
    ui.SetCheck(IsToolOfKind(m_current.get(), kind));
}

// Drawing commands get the first chance; the table sees only what they leave. Its size is written
// out, so a new entry needs the count raised too.
bool CToolManager::OnCmdMsg(const CommandMessage& message) {
    if (RouteDrawingCommand(*this, message))
        return true;
    static constexpr std::array<CommandEntry<CToolManager>, 7> kCommands{{
        {tool_commands::kFinished, &CToolManager::OnFinished},
        {tool_commands::kReset, &CToolManager::OnFinished},
        {tool_commands::kCancel, &CToolManager::OnFinished},
        {tool_commands::kSelectorTool, &CToolManager::OnSelectorTool, &CToolManager::OnUpdateToolButton},
        {tool_commands::kShapeTool, &CToolManager::OnShapeMode, &CToolManager::OnUpdateToolButton},
        {tool_commands::kTextTool, &CToolManager::OnTextTool, &CToolManager::OnUpdateToolButton},
        {tool_commands::kPreviousTool, &CToolManager::OnPreviousTool},
    }};
    return Dispatch(*this, std::span{kCommands}, message);
}

std::optional<SelectorMode> SelectorModeOfKind(ToolKind kind) {
    switch (kind) {
    case ToolKind::Selector:
        return SelectorMode::Plain;
    case ToolKind::SelectorText:
        return SelectorMode::Text;
    case ToolKind::SelectorShape:
        return SelectorMode::Shape;
    case ToolKind::SelectorLine:
        return SelectorMode::Line;
    default:
        return std::nullopt;
    }
}

// Makes a tool for `manager` without making it current; the caller passes it to `SetTool`. Null
// means that no tool was made.
std::unique_ptr<CTool> CreateToolOfKind(CToolManager& manager, ToolKind kind) {
    if (kind == ToolKind::Zoom)
        return manager.MakeTool<CZoomTool>();
    if (const auto mode = SelectorModeOfKind(kind)) {
        // Selector kinds are not built: the mode is set on the main window's manager, which need
        // not be `manager`, and control runs on to the switch.
        if (CToolManager* main = MainWindowTools())
            main->ResetTool(*mode, false);
    }
    if (kind == ToolKind::FormatPainter) {
        // It paints what the active chart's selection holds now.
        const CActiveViewTracker* views = ActiveViewsOf(manager.GetFrame());
        // Without a chart or a selection there is nothing to paint from, so no painter is made.
        if (const CChart* chart = views ? views->GetCurrent().chart : nullptr;
            chart && !chart->GetSelection().IsEmpty())
            return manager.MakeTool<CFormatPainterTool>(*chart);
    }
    if (kind == ToolKind::Renumber)
        return manager.MakeTool<CRenumberTool>();
    // Figure kinds share their numbers with `ToolKind`, hence the cast. For `CRectangleTool` the
    // third argument is true for the square and circle kinds and the fourth for the rounded ones,
    // so a rounded square passes both. For `CPolygonTool` the second marks the smoothed and curved
    // kinds, the third the polygons as against the lines.
    switch (static_cast<FigureKind>(kind)) {
    case FigureKind::Rectangle:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Rectangle, false, false);
    case FigureKind::RoundedRectangle:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Rectangle, false, true);
    case FigureKind::Square:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Rectangle, true, false);
    case FigureKind::RoundedSquare:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Rectangle, true, true);
    case FigureKind::Circle:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Ellipse, true, false);
    case FigureKind::Ellipse:
        return manager.MakeTool<CRectangleTool>(false, FigureFamily::Ellipse, false, false);
    case FigureKind::Polygon:
        return manager.MakeTool<CPolygonTool>(false, false, true);
    case FigureKind::SmoothedPolygon:
        return manager.MakeTool<CPolygonTool>(false, true, true);
    case FigureKind::JointedLine:
        return manager.MakeTool<CPolygonTool>(false, false, false);
    case FigureKind::CurvedLine:
        return manager.MakeTool<CPolygonTool>(false, true, false);
    }
    // Any other kind: the caller keeps the selector.
    return nullptr;
}

}  // namespace ledgrove
