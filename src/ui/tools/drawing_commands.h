// The commands that make a drawing tool current: the figure and line tools, the line types that connectors are drawn
// with, point editing, zooming and renumbering; and the gestures that the selector starts in its shape, line and text
// modes.
#pragma once

#include "core/editing/commands/command_ids.h"
#include "core/lines/line_types.h"
#include "platform/framework/command_target.h"
#include "ui/tools/tool.h"

namespace ledgrove {

class CToolManager;
struct HandleHit;

namespace drawing_commands {
using cmd::kCauseAndEffectLine;
using cmd::kConnectorLineTool;
using cmd::kCurvedConnectorLine;
using cmd::kDirectConnectorLine;
using cmd::kDrawCircle;
using cmd::kDrawCurvedLine;
using cmd::kDrawEllipse;
using cmd::kDrawJointedLine;
using cmd::kDrawPolygon;
using cmd::kDrawRectangle;
using cmd::kDrawRoundedRectangle;
using cmd::kDrawRoundedSquare;
using cmd::kDrawSmoothedPolygon;
using cmd::kDrawSquare;
using cmd::kEditPoints;
using cmd::kLightningBoltConnectorLine;
using cmd::kLineTool;
using cmd::kOrgChartConnectorLine;
using cmd::kRenumberTool;
using cmd::kRightAngleConnectorLine;
using cmd::kZoomTool;
}  // namespace drawing_commands

/// The style of the connectors that the line mode draws; Right Angle until a line-type command changes it.
RoutingStyle GetCurrentRoutingStyle();
void SetCurrentRoutingStyle(RoutingStyle style);

/// The frame's tool manager offers its commands here first; true when one was taken.
bool RouteDrawingCommand(CToolManager& manager, const CommandMessage& message);

// What the selector's presses start. Each answers the new tracker, already on the stack, or null.

/// Shape mode: a shape of the current class, placed from the press.
CTracker* CreateShapePress(CTrackerHost& host, Point logical);
/// Line mode: a connector in the current routing style.
CTracker* CreateLinePress();
/// Text mode, away from editable text: a new text block, or a label when the click falls on a line.
CTracker* CreateTextPress(CDiagramObject* host);
/// A press on a handle that the drawing trackers serve (a line's points, a shape's control handles, the ends of a
/// two-point shape); null for any other.
CTracker* CreateDrawingHandleTracker(const HandleHit& hit);

}  // namespace ledgrove
