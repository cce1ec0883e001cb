// The sequences of events that surround a change of a line's ends. A null object is a free end.
#pragma once

#include <functional>

namespace ledgrove {

class CConnection;
class CDiagramObject;
class CLine;

/// Asks the macro handlers of the shapes concerned, then the line's; false at the first veto.
[[nodiscard]] bool FireConnectorEndsQuery(CDiagramObject* previousSource, CDiagramObject* previousDestination,
                                          CDiagramObject* newSource, CDiagramObject* newDestination, CLine& line);
/// Tells the same handlers, after the change.
void FireConnectorEndsChanged(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line);
/// Whether a change of ends also fires the object events of the objects that the ends leave and join.
enum class EndObjectEvents : bool { No, Yes };

/// Runs `change`, which moves the line's ends to the given objects, when the handlers agree: they are asked before and
/// told after, and an undo or a redo of the change asks and tells them in the same order. False, and nothing changed,
/// at a veto.
bool ChangeLineEnds(CLine& line, CDiagramObject* newSource, CDiagramObject* newDestination,
                    const std::function<void()>& change, EndObjectEvents objectEvents = EndObjectEvents::No);

/// The macro event for a deleted object, before which a line lets go of its ends.
void FireOnDelete(CDiagramObject& object);
/// A line that is being deleted asks its ends to let go, which they cannot refuse, and tells them and itself that
/// they did. Its own deletion is told after this.
void AnnounceLineDeletion(CLine& line);

/// Fires the detach and attach object events of the objects that the line's ends left and joined.
void FireLineEndChangeEvents(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line);
/// Fires one of those events on `host`, when the connection is that of a line end.
void FireLineConnectionEvent(CDiagramObject& host, CLine& line, const CConnection& connection, bool attach);

}  // namespace ledgrove
