// The sequences of events that surround a change of a line's ends. A null object is a free end.
#pragma once

namespace ledgrove {

class CConnection;
class CDiagramObject;
class CLine;

/// Asks the macro handlers of the shapes concerned, then the line's; false at the first veto.
[[nodiscard]] bool FireConnectorEndsQuery(CDiagramObject* previousSource, CDiagramObject* previousDestination,
                                          CDiagramObject* newSource, CDiagramObject* newDestination, CLine& line);
/// Tells the same handlers, after the change.
void FireConnectorEndsChanged(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line);
/// The macro event for a deleted object, before which a line lets go of its ends.
void FireOnDelete(CDiagramObject& object);

/// Fires the detach and attach object events of the objects that the line's ends left and joined.
void FireLineEndChangeEvents(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line);
/// Fires one of those events on `host`, when the connection is that of a line end.
void FireLineConnectionEvent(CDiagramObject& host, CLine& line, const CConnection& connection, bool attach);

}  // namespace ledgrove
