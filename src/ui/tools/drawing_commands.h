// The commands that make a drawing tool current: the figure and line tools, the line types that connectors are drawn
// with, point editing, zooming and renumbering; and the gestures that the selector starts in its shape, line and text
// modes.
#pragma once

#include "core/lines/line_types.h"
#include "platform/framework/command_target.h"
#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;
struct HandleHit;

namespace drawing_commands {
constexpr CommandId kLineTool = 32773;
constexpr CommandId kConnectorLineTool = 32821;
constexpr CommandId kRenumberTool = 32874;
constexpr CommandId kZoomTool = 32875;
constexpr CommandId kDirectLine = 32983;
constexpr CommandId kRightAngleLine = 32984;
constexpr CommandId kCurvedLine = 32985;
constexpr CommandId kOrgChartLine = 32986;
constexpr CommandId kCauseAndEffectLine = 32987;
constexpr CommandId kLightningBoltLine = 33279;
constexpr CommandId kSquare = 33040;
constexpr CommandId kRectangle = 33043;
constexpr CommandId kCircle = 33044;
constexpr CommandId kRoundedRectangle = 33046;
constexpr CommandId kSmoothedPolygon = 33047;
constexpr CommandId kEllipse = 33048;
constexpr CommandId kPolygon = 33049;
constexpr CommandId kRoundedSquare = 33050;
constexpr CommandId kJointedLine = 33143;
constexpr CommandId kCurvedFreeLine = 36103;
constexpr CommandId kEditPoints = 33194;
}  // namespace drawing_commands

/// The style of the connectors that the line mode draws; Right Angle until a line-type command changes it.
RoutingStyle GetCurrentRoutingStyle();
void SetCurrentRoutingStyle(RoutingStyle style);

/// The frame's tool manager offers its commands here first; true when one was taken.
bool RouteDrawingCommand(CToolManager& manager, const CommandMessage& message);

// What the selector's presses start. Each answers the new tracker, already on the stack, or null.

/// Shape mode: a shape of the current class, placed from the press.
CTracker* CreateShapePress(HWND window, Point logical);
/// Line mode: a connector in the current routing style.
CTracker* CreateLinePress();
/// Text mode, away from editable text: a new text block, or a label when the click falls on a line.
CTracker* CreateTextPress(CDiagramObject* host);
/// A press on a handle that the drawing trackers serve (a line's points, a shape's control handles, the ends of a
/// two-point shape); null for any other.
CTracker* CreateDrawingHandleTracker(const HandleHit& hit);

}  // namespace ledgrove
