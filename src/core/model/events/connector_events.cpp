// The order in which the shapes at a line's ends, and the line itself, hear of a change of those ends.
#include "core/model/events/connector_events.h"

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"

namespace ledgrove {
namespace {

/// Holds both objects, because a handler may delete them in mid-sequence.
struct EndChange {
    CObjectRef previous;
    CObjectRef next;
    bool isSource;

    [[nodiscard]] bool IsChange() const { return previous != next; }
};

using EndChanges = std::array<EndChange, 2>;

EndChanges ChangesToPresentEnds(CDiagramObject* previousSource, CDiagramObject* previousDestination,
                                const CLine& line) {
    return {{{previousSource, line.GetConnectedObject(LineEnd::Source), true},
             {previousDestination, line.GetConnectedObject(LineEnd::Destination), false}}};
}

bool IsAnyChange(const EndChanges& ends) {
    return std::ranges::any_of(ends, &EndChange::IsChange);
}

ConnectorEndsArguments GetNextEnds(const EndChanges& ends) {
    return {ends[0].next.Get(), ends[1].next.Get()};
}

/// Other kinds of object have no such events.
bool TellShape(const CObjectRef& object, ObjectMacroEvent event, const LineEndArguments& arguments) {
    return !object || !object->IsKindOf(ObjectType::Shape) || FireMacroEvent(*object, event, arguments);
}

void AnnounceDisconnect(CLine& line, const EndChange& end, bool lineDeleted) {
    if (!end.previous)
        return;
    FireMacroEvent(line, ObjectMacroEvent::ConnectorOnDisconnect, ObjectArgument{end.previous.Get()});
    TellShape(end.previous, ObjectMacroEvent::ShapeOnDisconnect, {&line, end.isSource, !end.next, lineDeleted});
}

}  // namespace

bool FireConnectorEndsQuery(CDiagramObject* previousSource, CDiagramObject* previousDestination,
                            CDiagramObject* newSource, CDiagramObject* newDestination, CLine& line) {
    const CObjectRef keepAlive{&line};
    const EndChanges ends{{{previousSource, newSource, true}, {previousDestination, newDestination, false}}};
    const auto shapesAgree = [&](const EndChange& end) {
        const LineEndArguments arguments{&line, end.isSource, !end.next};
        return !end.IsChange() || (TellShape(end.previous, ObjectMacroEvent::ShapeOnQueryDisconnect, arguments) &&
                                   TellShape(end.next, ObjectMacroEvent::ShapeOnQueryConnect, arguments));
    };
    const auto lineLetsGo = [&](const EndChange& end) {
        return !end.IsChange() || !end.previous ||
               FireMacroEvent(line, ObjectMacroEvent::ConnectorOnQueryDisconnect, ObjectArgument{end.previous.Get()});
    };
    return !IsAnyChange(ends) || (std::ranges::all_of(ends, shapesAgree) && std::ranges::all_of(ends, lineLetsGo) &&
                                  FireMacroEvent(line, ObjectMacroEvent::ConnectorOnQueryConnect, GetNextEnds(ends)));
}

void FireConnectorEndsChanged(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line) {
    const CObjectRef keepAlive{&line};
    const EndChanges ends = ChangesToPresentEnds(previousSource, previousDestination, line);
    for (const EndChange& end : ends) {
        if (!end.IsChange())
            continue;
        AnnounceDisconnect(line, end, false);
        TellShape(end.next, ObjectMacroEvent::ShapeOnConnect, {&line, end.isSource});
    }
    if (IsAnyChange(ends))
        FireMacroEvent(line, ObjectMacroEvent::ConnectorOnConnect, GetNextEnds(ends));
}

void FireOnDelete(CDiagramObject& object) {
    const CObjectRef keepAlive{&object};
    if (CLine* line = object.AsLine()) {
        const EndChanges ends{{{line->GetConnectedObject(LineEnd::Source), nullptr, true},
                               {line->GetConnectedObject(LineEnd::Destination), nullptr, false}}};
        // The ends are asked to let go, but cannot stop the deletion.
        std::ignore = FireConnectorEndsQuery(ends[0].previous.Get(), ends[1].previous.Get(), nullptr, nullptr, *line);
        for (const EndChange& end : ends)
            AnnounceDisconnect(*line, end, true);
    }
    FireMacroEvent(object, ObjectMacroEvent::OnDelete);
}

void FireLineEndChangeEvents(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line) {
    const CObjectRef keepAlive{&line};
    for (const EndChange& end : ChangesToPresentEnds(previousSource, previousDestination, line)) {
        if (!end.IsChange())
            continue;
        const LineEndArguments arguments{&line, end.isSource, !end.next};
        if (end.previous)
            FireObjectEvent(*end.previous, ObjectEvent::OnLineDeattach, arguments);
        if (end.next)
            FireObjectEvent(*end.next, ObjectEvent::OnLineAttach, arguments);
    }
}

void FireLineConnectionEvent(CDiagramObject& host, CLine& line, const CConnection& connection, bool attach) {
    if (connection.GetAttachedPoint().GetKind() != AttachKind::AtLineEnd)
        return;
    FireObjectEvent(host, attach ? ObjectEvent::OnLineAttach : ObjectEvent::OnLineDeattach,
                    LineEndArguments{&line, connection.IsLineEnd(LineEnd::Source), !attach});
}

}  // namespace ledgrove
