// The drawing commands of the frame, and the trackers that the selector's modes start.
#include "ui/tools/drawing_commands.h"

#include <array>

#include "core/app/messages.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/guides/grid_snap.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "platform/controls/bars/bar_window.h"
#include "resources/drawing_ids.h"
#include "resources/palettes_ids.h"
#include "ui/tools/figures/figure_tools.h"
#include "ui/tools/figures/point_edit_tool.h"
#include "ui/tools/next_number_ctrl.h"
#include "ui/tools/renumber_tool.h"
#include "ui/tools/tool_manager.h"
#include "ui/tools/trackers/connector_tool.h"
#include "ui/tools/trackers/line_end_trackers.h"
#include "ui/tools/trackers/place_shape_tracker.h"
#include "ui/tools/trackers/shape_handle_trackers.h"
#include "ui/tools/trackers/text_create_tracker.h"
#include "ui/tools/view_mapping.h"
#include "ui/tools/zoom_tool.h"

namespace ledgrove {
namespace {

// One style serves the whole program. The line type commands and SetCurrentRoutingStyle write it,
// and CreateLinePress hands the value of that moment to the new connector.
RoutingStyle g_routingStyle = RoutingStyle::RightAngle;

struct LineType {
    CommandId command;
    RoutingStyle style;
};
// The table is read both ways: from command to style when a line type is picked, and from style to
// command when the picked one is marked.
constexpr std::array<LineType, 6> kLineTypes{{
    {drawing_commands::kDirectConnectorLine, RoutingStyle::Direct},
    {drawing_commands::kRightAngleConnectorLine, RoutingStyle::RightAngle},
    {drawing_commands::kCurvedConnectorLine, RoutingStyle::Curved},
    {drawing_commands::kOrgChartConnectorLine, RoutingStyle::OrgChart},
    {drawing_commands::kCauseAndEffectLine, RoutingStyle::CauseAndEffect},
    {drawing_commands::kLightningBoltConnectorLine, RoutingStyle::LightningBolt},
}};

/// The command that shows a style: the edited forms show as their automatic ones.
CommandId CommandOfStyle(RoutingStyle style) {
    switch (style) {
    case RoutingStyle::RightAngleEdited:
    case RoutingStyle::CurvedEdited:
    case RoutingStyle::OrgChartEdited:
        return drawing_commands::kRightAngleConnectorLine;
    default:
        for (const LineType& type : kLineTypes) {
            if (type.style == style)
                return type.command;
        }
        // A style without a row shows as the direct line, so one of the line types is marked
        // whatever the current style is.
        return drawing_commands::kDirectConnectorLine;
    }
}

struct FigureCommand {
    CommandId command;
    FigureFamily family;
    bool constrained;
    bool rounded;
};
// The figures differ only in what they pass to the same tool: `constrained` parts square from
// rectangle and circle from ellipse. A further figure of these families needs only a row.
constexpr std::array<FigureCommand, 6> kFigureCommands{{
    {drawing_commands::kDrawSquare, FigureFamily::Rectangle, true, false},
    {drawing_commands::kDrawRectangle, FigureFamily::Rectangle, false, false},
    {drawing_commands::kDrawCircle, FigureFamily::Ellipse, true, false},
    {drawing_commands::kDrawRoundedSquare, FigureFamily::Rectangle, true, true},
    {drawing_commands::kDrawRoundedRectangle, FigureFamily::Rectangle, false, true},
    {drawing_commands::kDrawEllipse, FigureFamily::Ellipse, false, false},
}};

struct PolygonCommand {
    CommandId command;
    bool smooth;
    bool closed;
};
constexpr std::array<PolygonCommand, 4> kPolygonCommands{{
    {drawing_commands::kDrawPolygon, false, true},
    {drawing_commands::kDrawSmoothedPolygon, true, true},
    {drawing_commands::kDrawJointedLine, false, false},
    {drawing_commands::kDrawCurvedLine, true, false},
}};

/// Runs the command, or answers its enabling, through `ui`.
template <typename Run>
bool Handle(const CommandMessage& message, Run run) {
    // A message with an update object only asks for the command's state, so `run` must not be
    // called for it. Both ways answer true, which ends the routing.
    if (CCmdUI* ui = message.GetUpdate()) {
        ui->Enable(true);
        return true;
    }
    run();
    return true;
}

}  // namespace

RoutingStyle GetCurrentRoutingStyle() {
    return g_routingStyle;
}

void SetCurrentRoutingStyle(RoutingStyle style) {
    g_routingStyle = style;
}

// True means that the id belongs here, even when the command could do nothing; false leaves the
// message to others. Each branch answers a state query before it acts, as otherwise merely
// updating a button would start a tool.
bool RouteDrawingCommand(CToolManager& manager, const CommandMessage& message) {
    const CommandId id = message.GetId();
    for (const LineType& type : kLineTypes) {
        if (type.command != id)
            continue;
        if (CCmdUI* ui = message.GetUpdate()) {
            ui->Enable(true);
            ui->SetRadio(CommandOfStyle(g_routingStyle) == id);
            return true;
        }
        // Picking a line type arms the line mode with it.
        g_routingStyle = type.style;
        manager.ResetTool(SelectorMode::Line, false);
        return true;
    }
    // These commands arm the line mode with the routing style as it stands, unlike the line types
    // above.
    if (id == drawing_commands::kLineTool || id == drawing_commands::kConnectorLineTool) {
        if (CCmdUI* ui = message.GetUpdate()) {
            ui->Enable(true);
            ui->SetCheck(IsToolOfKind(manager.GetCurrentTool(), ToolKind::SelectorLine));
            return true;
        }
        manager.ResetTool(SelectorMode::Line, false);
        return true;
    }
    // While points are already being edited this branch is skipped, and the id passes the tests
    // below to the final false, so the message goes on to others.
    if (id == drawing_commands::kEditPoints && !dynamic_cast<CPointEditTool*>(manager.GetCurrentTool())) {
        CChart* chart = GetActiveChart();
        // Exactly one object must be selected; with none or several `only` is null, as it is
        // without a chart.
        CDiagramObject* only =
            chart && chart->GetSelection().GetCount() == 1 ? chart->GetSelection().GetFirstObject() : nullptr;
        if (CCmdUI* ui = message.GetUpdate()) {
            ui->Enable(chart && !chart->IsProtected() && only && only->IsKindOf(ObjectType::TextBlock));
            ui->SetCheck(false);
            return true;
        }
        // The conditions are tested again because a command can arrive without its state having
        // been asked. `only` comes first: when it is set there is a chart, so the chart can be
        // used after it.
        if (!only || chart->IsProtected() || !QueryObjectEvent(*only, ObjectEvent::OnEditPoints) ||
            !only->IsKindOf(ObjectType::TextBlock))
            return true;
        // An object without an outline has no points to edit, so the person is told and the
        // current tool stays.
        if (!only->GetGeometry() || only->GetGeometry()->empty()) {
            ShowMessage({.text = LoadResString(IDS_OUTLINE_NOT_EDITABLE),
                         .id = IDS_OUTLINE_NOT_EDITABLE,
                         .icon = MessageIcon::Information,
                         .suppressible = true});
            return true;
        }
        manager.UseTool<CPointEditTool>();
        return true;
    }
    if (id == drawing_commands::kRenumberTool) {
        if (CCmdUI* ui = message.GetUpdate()) {
            const CChart* chart = GetActiveChart();
            ui->Enable(chart && !chart->IsProtected());
            ui->SetCheck(IsToolOfKind(manager.GetCurrentTool(), ToolKind::Renumber));
            return true;
        }
        manager.UseTool<CRenumberTool>();
        return true;
    }
    if (id == kNextShapeNumber) {
        CChart* chart = GetActiveChart();
        if (CCmdUI* ui = message.GetUpdate()) {
            UpdateNextNumberBox(*ui, chart);
            return true;
        }
        // The control that changed sends the command; its counters become the chart's next number.
        const MSG& sent = CWnd::GetCurrentMessage();
        const auto* control =
            dynamic_cast<const CNextNumberCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(sent.lParam)));
        // With no chart, a protected chart or another kind of sender the number stays as it is,
        // yet the command still counts as handled.
        if (chart && control && !chart->IsProtected())
            chart->SetNextNumber(control->GetCounters());
        return true;
    }
    if (id == drawing_commands::kZoomTool) {
        if (CCmdUI* ui = message.GetUpdate()) {
            ui->Enable(true);
            ui->SetCheck(IsToolOfKind(manager.GetCurrentTool(), ToolKind::Zoom));
            return true;
        }
        manager.UseTool<CZoomTool>();
        return true;
    }
    for (const FigureCommand& figure : kFigureCommands) {
        if (figure.command == id)
            return Handle(message, [&] {
                // Handle calls this before it returns, so capturing by reference is sound, and the
                // double-click state is read while the click that ran the command is being
                // handled.
                manager.UseTool<CRectangleTool>(CBarWnd::IsDoubleClickRun(), figure.family, figure.constrained,
                                                figure.rounded);
            });
    }
    for (const PolygonCommand& polygon : kPolygonCommands) {
        if (polygon.command == id)
            return Handle(message, [&] {
                manager.UseTool<CPolygonTool>(CBarWnd::IsDoubleClickRun(), polygon.smooth, polygon.closed);
            });
    }
    return false;
}

CTracker* CreateShapePress(CTrackerHost& host, Point logical) {
    CChart* chart = host.GetChart();
    if (!chart)
        return nullptr;
    // The shape is placed on the grid, but the hit test below takes the unsnapped point, because
    // snapping could move it off the object that was really pressed.
    const Point centre = SnapToGrid(chart->GetGrid(), logical);
    const Ref<CShape> shape = MakeShapeOfCurrentClass(*chart, centre);
    if (!shape) {
        ShowMessageById(IDS_CATALOG_SHAPE_UNREADABLE, MessageIcon::Information);
        return nullptr;
    }
    CDiagramObject* under = chart->HitTest(logical);
    return MakeGesture<CPlaceShapeTracker>(host, *shape, chart->GetCurrentShapeClass(), under);
}

CTracker* CreateTextPress(CDiagramObject* host) {
    return MakeGesture<CTextCreateTracker>(host);
}

CTracker* CreateLinePress() {
    return MakeGesture<CConnectorTool>(g_routingStyle);
}

// Null means that no special tracker applies to the handle, which includes the sizing handles of
// ordinary shapes.
CTracker* CreateDrawingHandleTracker(const HandleHit& hit) {
    CDiagramObject* object = hit.object;
    if (!object)
        return nullptr;
    CShape* shape = object->AsShape();
    if (!shape)
        return nullptr;
    // Control handles are numbered after the sizing handles, so a smaller index is not one of
    // them.
    if (hit.code == handle_codes::kControlHandle && hit.index >= kSizingHandleCount)
        return MakeGesture<CControlHandleTracker>(*shape, hit.index);
    // A shape drawn as one line of two points is reshaped by its ends, not resized.
    const auto geometry = shape->GetGeometry();
    // The shape must consist of a single figure with exactly two points; a second figure or a
    // third point leaves it to ordinary sizing.
    if (hit.code >= 0 && hit.code < kSizingHandleCount && geometry && geometry->size() == 1 &&
        (*geometry)[0].GetPointCount() == 2) {
        const std::vector<Point> ends = (*geometry)[0].GetPoints();
        const auto distance = [&](Point end) {
            // The coordinates are widened before subtracting, so that far apart points cannot
            // overflow. The sum of both offsets is enough to compare: for ends (0, 0) and (100, 0)
            // and a press at (90, 5) it gives 95 and 15, so end 1 is taken. A tie goes to end 0.
            return std::abs(std::int64_t{end.x} - hit.point.x) + std::abs(std::int64_t{end.y} - hit.point.y);
        };
        if (CChart* chart = shape->GetChart())
            chart->GetSelection().SelectOnly(*shape);
        return MakeGesture<CTwoPointShapeTracker>(*shape, distance(ends[1]) < distance(ends[0]) ? 1 : 0);
    }
    return nullptr;
}

}  // namespace ledgrove
