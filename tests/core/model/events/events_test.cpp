// The switch, the guard, and the order of the events around a line's ends.
#include "core/model/events/events.h"

#include "core/model/events/connector_events.h"
#include "core/model/events/macro_events.h"
#include "support/core/chart_test.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using enum ObjectMacroEvent;

class Events : public ChartTest {
protected:
    CShape& a = AddShapeAt(0);
    CShape& b = AddShapeAt(0, 1);
    CShape& c = AddShapeAt(1);
    // The line already runs from b to c, so the tests pass a as the source that it had before. The
    // log is declared after it, so none of this setup is recorded.
    CLine& line = AddLine(b, c);
    EventLog events;
};

TEST_F(Events, TheSwitchSilencesMacroEventsAndNests) {
    events.Veto({OnQuerySelect, &a});
    {
        const ScopedEventsOff outer;
        { const ScopedEventsOff inner; }
        // The inner switch has ended, yet events must stay off until the outer one ends too.
        // Meanwhile the query answers yes without reaching the veto, which counts again after the
        // block.
        EXPECT_TRUE(FireOnQuerySelect(a));
        EXPECT_TRUE(events.Take().empty());
    }
    EXPECT_FALSE(FireOnQuerySelect(a));
}

TEST_F(Events, AFailingReceiverCancelsButKeepsItsAnswer) {
    events.On({ObjectEvent::OnMove, &a}, [](const EventArguments&, EventReply& reply) {
        // Set before the throw, so it has to survive. The exception does not reach the caller but
        // turns into the cancelled flag.
        reply.proceed = false;
        throw std::runtime_error{"handler"};
    });
    const EventReply reply = FireObjectEvent(a, ObjectEvent::OnMove);
    EXPECT_TRUE(reply.cancelled);
    EXPECT_FALSE(reply.proceed);
}

TEST_F(Events, CancellingVetoesOnlyTheQueriesWithoutAProceedFlag) {
    for (const ChartEvent event : {ChartEvent::OnQueryDeleteObjects, ChartEvent::OnPaste})
        events.On({event}, [](const EventArguments&, EventReply& reply) { reply.cancelled = true; });
    EXPECT_FALSE(QueryChartEvent(chart, ChartEvent::OnQueryDeleteObjects));
    // The handler cancelled but left the proceed flag alone, and for this event that flag decides.
    EXPECT_TRUE(QueryChartEvent(chart, ChartEvent::OnPaste));
}

TEST_F(Events, MovingASourceAsksAndTellsInOrder) {
    EXPECT_TRUE(FireConnectorEndsQuery(&a, &c, &b, &c, line));
    EXPECT_EQ(events.Take(), (LoggedEvents{{ShapeOnQueryDisconnect, &a},
                                           {ShapeOnQueryConnect, &b},
                                           {ConnectorOnQueryDisconnect, &line},
                                           {ConnectorOnQueryConnect, &line}}));
    // Only the former ends are passed; the new ones, b and c, come from the line itself. The
    // target is c both before and after, so it is told nothing.
    FireConnectorEndsChanged(&a, &c, line);
    EXPECT_EQ(events.Take(), (LoggedEvents{{ConnectorOnDisconnect, &line},
                                           {ShapeOnDisconnect, &a},
                                           {ShapeOnConnect, &b},
                                           {ConnectorOnConnect, &line}}));
    FireLineEndChangeEvents(&a, &c, line);
    EXPECT_EQ(events.Take(), (LoggedEvents{{ObjectEvent::OnLineDeattach, &a}, {ObjectEvent::OnLineAttach, &b}}));
}

TEST_F(Events, TheFirstVetoEndsTheQueryAndUnchangedEndsAskNobody) {
    events.Veto({ShapeOnQueryDisconnect, &a});
    // The target changes as well, from none to c, but the refusal by a comes first and nobody
    // after it is asked.
    EXPECT_FALSE(FireConnectorEndsQuery(&a, nullptr, &b, &c, line));
    EXPECT_EQ(events.Take(), (LoggedEvents{{ShapeOnQueryDisconnect, &a}}));

    EXPECT_TRUE(FireConnectorEndsQuery(&a, &c, &a, &c, line));
    FireConnectorEndsChanged(&b, &c, line);
    EXPECT_TRUE(events.Take().empty());
}

TEST_F(Events, ADeletedLineLetsGoOfItsEndsEvenWhenTheyRefuse) {
    events.Veto({ShapeOnQueryDisconnect, &c});
    FireOnDelete(line);
    // The refusal by c is recorded but not obeyed. Both ends are asked first, then each is let go
    // in turn, the source before the target, and OnDelete comes last.
    EXPECT_EQ(events.Take(), (LoggedEvents{{ShapeOnQueryDisconnect, &b},
                                           {ShapeOnQueryDisconnect, &c},
                                           {ConnectorOnDisconnect, &line},
                                           {ShapeOnDisconnect, &b},
                                           {ConnectorOnDisconnect, &line},
                                           {ShapeOnDisconnect, &c},
                                           {OnDelete, &line}}));
}

}  // namespace
}  // namespace ledgrove
