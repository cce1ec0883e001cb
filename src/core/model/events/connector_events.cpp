// The order in which the shapes at a line's ends, and the line itself, hear of a change of those ends.
#include "core/model/events/connector_events.h"

#include "core/lines/connections/connection.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/events/events.h"
#include "core/model/events/macro_events.h"
#include "core/model/undo/undo_manager.h"

#include <memory>

namespace ledgrove {
namespace {

/// Holds both objects, because a handler may delete them in mid-sequence.
struct EndChange {
    CObjectRef previous;
    CObjectRef next;
    bool isSource;

    // An end that stays free, or moves to another point of the same object, is no change and fires
    // nothing of its own.
    [[nodiscard]] bool IsChange() const { return previous != next; }
};

using EndChanges = std::array<EndChange, 2>;

// Reads the new ends from the line itself, so it has to be called after the change has been made.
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
    // A free end or an object that is no shape counts as agreeing, so it cannot veto.
    return !object || !object->IsKindOf(ObjectType::Shape) || FireMacroEvent(*object, event, arguments);
}

// The line hears first, then the object it left. When an end moves from one object straight to
// another, `!end.next` is false and the old object is told that the end is not free.
void AnnounceDisconnect(CLine& line, const EndChange& end, bool lineDeleted) {
    if (!end.previous)
        return;
    FireMacroEvent(line, ObjectMacroEvent::ConnectorOnDisconnect, ObjectArgument{end.previous.Get()});
    TellShape(end.previous, ObjectMacroEvent::ShapeOnDisconnect, {&line, end.isSource, !end.next, lineDeleted});
}

/// The ends of one line before and after one change of them.
struct LineEndsChange {
    CObjectRef line;
    std::array<CObjectRef, 2> before;
    std::array<CObjectRef, 2> after;

    [[nodiscard]] CLine& GetLine() const { return *line->AsLine(); }
};

std::array<CObjectRef, 2> GetEnds(const CLine& line) {
    return {line.GetConnectedObject(LineEnd::Source), line.GetConnectedObject(LineEnd::Destination)};
}

/// Recorded on both sides of a change of ends, so that the actions that undo and redo the change itself run between
/// the question and the news. An undo or a redo cannot be refused: as for a deleted line, the handlers are asked, but
/// their answer is not used. Kept by value in the step.
class CLineEndsNotice final {
public:
    enum class Side : bool { Before, After };

    CLineEndsNotice(std::shared_ptr<const LineEndsChange> change, Side side)
        : m_change{std::move(change)}, m_side{side} {}

    // Steps are undone last to first, so the After notice runs first and asks about going from
    // `after` back to `before`. The change is then undone, and the Before notice tells; by then
    // the line has its old ends again, which FireConnectorEndsChanged reads from it.
    void Undo() {
        if (m_side == Side::After)
            Ask(m_change->after, m_change->before);
        else
            FireConnectorEndsChanged(m_change->after[0].Get(), m_change->after[1].Get(), m_change->GetLine());
    }

    // Forwards the roles swap: the Before notice asks, the change is redone, and the After notice
    // tells, with `before` as the ends that were left.
    void Redo() {
        if (m_side == Side::Before)
            Ask(m_change->before, m_change->after);
        else
            FireConnectorEndsChanged(m_change->before[0].Get(), m_change->before[1].Get(), m_change->GetLine());
    }

private:
    void Ask(const std::array<CObjectRef, 2>& from, const std::array<CObjectRef, 2>& to) const {
        std::ignore =
            FireConnectorEndsQuery(from[0].Get(), from[1].Get(), to[0].Get(), to[1].Get(), m_change->GetLine());
    }

    // Both notices of a change share one record, so the Before notice sees the final `after`
    // although it was recorded earlier.
    std::shared_ptr<const LineEndsChange> m_change;
    Side m_side;
};

}  // namespace

bool ChangeLineEnds(CLine& line, CDiagramObject* newSource, CDiagramObject* newDestination,
                    const std::function<void()>& change, EndObjectEvents objectEvents) {
    const auto ends = std::make_shared<LineEndsChange>(CObjectRef{&line}, GetEnds(line),
                                                       std::array<CObjectRef, 2>{newSource, newDestination});
    const std::array<CObjectRef, 2>& before = ends->before;
    if (!FireConnectorEndsQuery(before[0].Get(), before[1].Get(), newSource, newDestination, line))
        return false;
    // A line outside a chart has no undo manager to record in, but its handlers are still asked
    // and told.
    CChart* const chart = line.GetChart();
    if (chart)
        chart->GetUndoManager().Record<CLineEndsNotice>(ends, CLineEndsNotice::Side::Before);
    change();
    // The ends that the line really has now replace the requested ones, so that undo and redo
    // report what `change` did.
    ends->after = GetEnds(line);
    if (chart)
        chart->GetUndoManager().Record<CLineEndsNotice>(ends, CLineEndsNotice::Side::After);
    // Object events go out before the macro news. CLineEndsNotice does not repeat them on undo and
    // redo; it sends the macro events alone.
    if (objectEvents == EndObjectEvents::Yes)
        FireLineEndChangeEvents(before[0].Get(), before[1].Get(), line);
    FireConnectorEndsChanged(before[0].Get(), before[1].Get(), line);
    return true;
}

// Asks the shapes at both ends first, then the line about letting go, then the line about
// connecting. If the source moves from shape A to shape B, the order is A's query to disconnect,
// B's query to connect, the line's query to disconnect from A, and its query to connect with B and
// the unchanged destination. The first refusal ends the round, and with no change nobody is asked.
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
    // Taken once, so a handler that moves the line again does not alter which ends the rest of
    // this round reports.
    const EndChanges ends = ChangesToPresentEnds(previousSource, previousDestination, line);
    for (const EndChange& end : ends) {
        if (!end.IsChange())
            continue;
        AnnounceDisconnect(line, end, false);
        TellShape(end.next, ObjectMacroEvent::ShapeOnConnect, {&line, end.isSource});
    }
    // Comes once even if both ends changed, and also when the line has just let go, with null for
    // a free end.
    if (IsAnyChange(ends))
        FireMacroEvent(line, ObjectMacroEvent::ConnectorOnConnect, GetNextEnds(ends));
}

void AnnounceLineDeletion(CLine& line) {
    const CObjectRef keepAlive{&line};
    // The line still holds its ends here, so the new ends are given as null; ChangesToPresentEnds
    // would find no change.
    const EndChanges ends{{{line.GetConnectedObject(LineEnd::Source), nullptr, true},
                           {line.GetConnectedObject(LineEnd::Destination), nullptr, false}}};
    // The ends are asked to let go, but cannot stop the deletion.
    std::ignore = FireConnectorEndsQuery(ends[0].previous.Get(), ends[1].previous.Get(), nullptr, nullptr, line);
    for (const EndChange& end : ends)
        AnnounceDisconnect(line, end, true);
}

// FireObjectEvent makes the same announcement for ObjectEvent::OnDelete, so calling both for a
// line repeats it.
void FireOnDelete(CDiagramObject& object) {
    const CObjectRef keepAlive{&object};
    if (CLine* line = object.AsLine())
        AnnounceLineDeletion(*line);
    FireMacroEvent(object, ObjectMacroEvent::OnDelete);
}

void FireLineEndChangeEvents(CDiagramObject* previousSource, CDiagramObject* previousDestination, CLine& line) {
    const CObjectRef keepAlive{&line};
    for (const EndChange& end : ChangesToPresentEnds(previousSource, previousDestination, line)) {
        if (!end.IsChange())
            continue;
        // One set serves both events, so the object that is left learns whether another takes its
        // place.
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
    // A detach is reported as leaving the end free, whether or not another object is about to take
    // it.
    FireObjectEvent(host, attach ? ObjectEvent::OnLineAttach : ObjectEvent::OnLineDeattach,
                    LineEndArguments{&line, connection.IsLineEnd(LineEnd::Source), !attach});
}

}  // namespace ledgrove
