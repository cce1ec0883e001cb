// Makes connectors in one call, between objects or points, and moves their ends to other objects.
#pragma once

#include "core/lines/line_types.h"

namespace ledgrove {

class CChart;
class CLine;

/// The style of every connector that is not drawn with a tool.
inline constexpr RoutingStyle kCurrentRoutingStyle = RoutingStyle::RightAngle;

// `Side::Any` lets the operation choose. Making a connector expects an open transaction.

/// An end on that side of the object: for a shape at the middle of the side, for a line near the middle of its bounds.
CLineEndInfo AttachAtSide(CDiagramObject& object, Side side);
LineEnds FillEndsBetweenObjects(CDiagramObject& from, CDiagramObject& to, Side fromSide = Side::Any,
                                Side toSide = Side::Any);

/// When a handler refuses the ends, the line stays with its route and both ends free.
CLine& CreateConnector(CChart& chart, LineEnds ends, RoutingStyle style);
CLine& DrawFreeConnector(CChart& chart, Point from, Point to);
/// Attaches both ends, whatever the handlers answer.
CLine& DrawConnector(CChart& chart, CDiagramObject& from, CDiagramObject& to, Side fromSide = Side::Any,
                     Side toSide = Side::Any);
CLine& DrawConnectorToObject(CChart& chart, CDiagramObject& object, Point from, Side side = Side::Any);

/// Each is one transaction of its own, and false when that is refused.
bool ReconnectSource(CChart& chart, CLine& line, CDiagramObject& object, Side side = Side::Any);
bool ReconnectDestination(CChart& chart, CLine& line, CDiagramObject& object, Side side = Side::Any);

/// Chains the selected objects in the order of their selection, in one transaction, and selects the last connector.
void ConnectSelectedShapes(CChart& chart);

}  // namespace ledgrove
