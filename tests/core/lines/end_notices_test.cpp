// Whatever the edit that moves a line's ends, their handlers are asked before and told after, and a veto keeps them.
#include "core/model/events/macro_events.h"
#include "line_test.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using enum ObjectMacroEvent;

/// What an end that moves from one object to another asks and tells, when nobody refuses.
LoggedEvents EndMoved(const CLine& line, const CShape& from, const CShape& to) {
    // All four questions come before the four notices, so a refusal stops the move before anyone
    // has been told of it. Tests below rely on this order when they cut the list after the
    // questions.
    return {{ShapeOnQueryDisconnect, &from},
            {ShapeOnQueryConnect, &to},
            {ConnectorOnQueryDisconnect, &line},
            {ConnectorOnQueryConnect, &line},
            {ConnectorOnDisconnect, &line},
            {ShapeOnDisconnect, &from},
            {ShapeOnConnect, &to},
            {ConnectorOnConnect, &line}};
}

class EndNotices : public LineTest {
protected:
    /// The events of the ends, without those of the layout that follows.
    LoggedEvents TakeEndEvents() {
        // Taking empties the log, so each comparison covers just the steps since the last one.
        // Asking for this event type also keeps the std::get below valid, as it throws on any
        // other alternative.
        LoggedEvents taken = events.Take<ObjectMacroEvent>();
        std::erase_if(taken, [](const LoggedEvent& event) {
            const auto id = ToUnderlying(std::get<ObjectMacroEvent>(event.id));
            // Ids are grouped in hundreds, and division drops the last two digits: 1201 and 1250
            // would both give 12. What shares a hundred with neither of the two connect events is
            // removed.
            return id / 100 != ToUnderlying(ShapeOnConnect) / 100 && id / 100 != ToUnderlying(ConnectorOnConnect) / 100;
        });
        return taken;
    }

    // Members are built in the order of declaration. The shapes must precede the lines that join
    // them, and the log must stay last so that it does not record the setup.
    CShape& a = AddShapeAt(0);
    CShape& middle = AddShapeAt(1);
    CShape& end = AddShapeAt(2);
    CLine& line = AddLine(a, middle);
    CLine& onward = AddLine(middle, end);
    EventLog events;
};

TEST_F(EndNotices, AJoinAsksAndTellsAndSoDoItsUndoAndRedo) {
    const Bytes before = GetRecords(chart);
    // With the middle shape gone, the first line takes over the far end of the second. Only the
    // move of that one end is expected in the log.
    Delete({&middle});
    ASSERT_TRUE(line.EndsAt(end));
    EXPECT_EQ(TakeEndEvents(), EndMoved(line, middle, end));
    const Bytes after = GetRecords(chart);

    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    // Undo is an end move like any other with the two shapes swapped, so it asks and tells in
    // full.
    EXPECT_EQ(TakeEndEvents(), EndMoved(line, end, middle));
    Redo();
    EXPECT_EQ(GetRecords(chart), after);
    EXPECT_EQ(TakeEndEvents(), EndMoved(line, middle, end));

    // Going back in the history is asked about, but cannot be refused.
    events.Veto({ShapeOnQueryDisconnect, &end});
    Undo();
    EXPECT_EQ(GetRecords(chart), before);
    EXPECT_EQ(TakeEndEvents().front(), (LoggedEvent{ShapeOnQueryDisconnect, &end}));
}

TEST_F(EndNotices, AVetoKeepsTheEnd) {
    // This is the last of the four questions, so all four are asked before the refusal takes
    // effect.
    events.Veto({ConnectorOnQueryConnect, &line});
    Edit([&] { EXPECT_FALSE(ReconnectDestination(chart, line, end)); });
    EXPECT_TRUE(line.EndsAt(middle));
    EXPECT_TRUE(line.StartsAt(a));

    // Kept on a shape that goes, it goes with it.
    events.Veto({ShapeOnQueryDisconnect, &middle});
    Delete({&middle});
    EXPECT_EQ(line.GetChart(), nullptr);
    EXPECT_EQ(onward.GetChart(), nullptr);
    LoggedEvents expected = EndMoved(line, middle, end);
    // The log is not emptied between the refused reconnection and the deletion. The list thus
    // starts with the four questions of the first and goes on with the single one that ends the
    // attempt to join.
    expected.resize(4);
    expected.push_back({ShapeOnQueryDisconnect, &middle});
    // The line goes from the end that it still has, which is asked and told as for any line that goes.
    expected.insert(expected.end(), {{ShapeOnQueryDisconnect, &a},
                                     {ConnectorOnQueryDisconnect, &line},
                                     {ConnectorOnQueryConnect, &line},
                                     {ConnectorOnDisconnect, &line},
                                     {ShapeOnDisconnect, &a}});
    EXPECT_EQ(TakeEndEvents(), expected);
}

TEST_F(EndNotices, ADeletedLineAsksItsEndsToLetGoAndTellsThemThoughTheyRefuse) {
    // The line deleted first has no end on this shape, so its list shows the full run: both
    // shapes, then the line for each end, then the news from source to destination. The second
    // deletion shows the same run cut short at its first question.
    events.Veto({ShapeOnQueryDisconnect, &a});
    Delete({&onward});
    EXPECT_EQ(onward.GetChart(), nullptr);
    EXPECT_EQ(TakeEndEvents(), (LoggedEvents{{ShapeOnQueryDisconnect, &middle},
                                             {ShapeOnQueryDisconnect, &end},
                                             {ConnectorOnQueryDisconnect, &onward},
                                             {ConnectorOnQueryDisconnect, &onward},
                                             {ConnectorOnQueryConnect, &onward},
                                             {ConnectorOnDisconnect, &onward},
                                             {ShapeOnDisconnect, &middle},
                                             {ConnectorOnDisconnect, &onward},
                                             {ShapeOnDisconnect, &end}}));
    Delete({&line});
    EXPECT_EQ(line.GetChart(), nullptr) << "a refusal cannot keep a line that goes";
    EXPECT_EQ(TakeEndEvents(), (LoggedEvents{{ShapeOnQueryDisconnect, &a},
                                             {ConnectorOnDisconnect, &line},
                                             {ShapeOnDisconnect, &a},
                                             {ConnectorOnDisconnect, &line},
                                             {ShapeOnDisconnect, &middle}}))
        << "the first refusal ends the questions; the news all come";
}

TEST_F(EndNotices, ACopiedLineAsksAsANewOneDoes) {
    CObjectSet copies = SetOf({&a, &middle, &line});
    chart.DuplicateObjects(copies, {0, 3000}, true);
    ASSERT_EQ(copies.GetCount(), 3);
    // The call replaced the contents of the set with the copies, in the order of the originals.
    // That is why the indices match, and why the set is filled again before the second call.
    const CDiagramObject &copyOfA = *copies.GetAt(0), &copyOfMiddle = *copies.GetAt(1), &copy = *copies.GetAt(2);
    EXPECT_EQ(TakeEndEvents(), (LoggedEvents{{ShapeOnQueryConnect, &copyOfA},
                                             {ShapeOnQueryConnect, &copyOfMiddle},
                                             {ConnectorOnQueryConnect, &copy},
                                             {ShapeOnConnect, &copyOfA},
                                             {ShapeOnConnect, &copyOfMiddle},
                                             {ConnectorOnConnect, &copy}}));

    // No object is named, because the copy to be refused does not exist yet.
    events.Veto({ConnectorOnQueryConnect});
    copies = SetOf({&a, &middle, &line});
    chart.DuplicateObjects(copies, {0, 6000}, true);
    const CLine& refused = *copies.GetAt(2)->AsLine();
    // A refusal costs the copy its connections, both of them, but not its place in the chart.
    EXPECT_EQ(refused.GetChart(), &chart);
    EXPECT_EQ(refused.GetConnectedObject(LineEnd::Source), nullptr);
    EXPECT_EQ(refused.GetConnectedObject(LineEnd::Destination), nullptr);
}

}  // namespace
}  // namespace ledgrove
