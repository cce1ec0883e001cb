// The list of connections: undo, the stored form, and the order in which dependents are brought up to date.
#include "core/lines/connections/dependents.h"
#include "line_test.h"
#include "platform/base/exceptions.h"
#include "support/core/event_log.h"

namespace ledgrove {
namespace {

using testing::ElementsAre;

class ConnectionTest : public LineTest {
protected:
    // Used by nearly every test here: the host side is a point on one of its segments, the other
    // side the destination end of the attached line. In Connect the host comes first and the line
    // that hangs on it second.
    static CAttachPair EndOnLine() {
        return {CAttachPoint::OnSegment({1, 100}, 100), CAttachPoint::AtLineEnd(LineEnd::Destination)};
    }

    CLine& AddBar(int y) { return AddPath({{1000, y}, {2000, y}}); }

    CConnectionList& connections = chart.GetConnections();
};

TEST_F(ConnectionTest, UndoAndRedoKeepTheIdAndTellTheHost) {
    CLine& host = AddBar(1000);
    CLine& line = AddBar(2000);
    std::uint32_t id = 0;
    // Only the id is kept, because undoing this edit takes the connection away and redoing it
    // brings it back; the lookups below need the id to outlive that.
    Edit([&] { id = connections.Connect(host, line, EndOnLine()).GetId(); });
    CAttachPair moved = EndOnLine();
    moved.host = CAttachPoint::OnSegment({1, 50}, 50);
    Edit([&] { connections.SetPair(*connections.FindById(id), moved); });

    // The log starts after both edits, so it hears only the undos and redos. The second Undo
    // detaches the line and the first Redo attaches it; the steps that merely change the pair must
    // add nothing to either count.
    EventLog events;
    Undo();
    EXPECT_EQ(connections.FindById(id)->GetPair(), EndOnLine());
    Undo();
    EXPECT_TRUE(host.GetConnections().empty() && line.GetConnections().empty());
    Redo();
    Redo();
    EXPECT_EQ(connections.FindById(id)->GetPair(), moved);
    EXPECT_EQ(events.Count({ObjectEvent::OnLineDeattach, &host}), 1);
    EXPECT_EQ(events.Count({ObjectEvent::OnLineAttach, &host}), 1);
}

TEST_F(ConnectionTest, AnObjectsConnectionsKeepTheirOrderThroughUndoAndLoading) {
    CLine& line = AddBar(1000);
    CTextBlock& first = AddLabel(line, "first", 1);
    AddLabel(line, "second", 1);
    // Undo has to put the label back at its old index. Appending it instead would leave "second"
    // at index 0.
    Delete({&first});
    Undo();
    EXPECT_EQ(line.GetAttachedTextString(0), "first");
    EXPECT_EQ(Reload().FindObjectById(line.GetId())->AsLine()->GetAttachedTextString(0), "first");
}

TEST_F(ConnectionTest, ReadingDropsWhatCannotBeConnected) {
    const ObjectId a = AddBar(1000).GetId();
    const ObjectId b = AddBar(2000).GetId();
    // One record per reason to drop: an object tied to itself, an id that finds no object, and a
    // host point of the carried kind. The third differs from the fourth only in that point, and
    // the fourth alone survives.
    connections.AddUnresolved({a, a, EndOnLine()});
    connections.AddUnresolved({a, 999, EndOnLine()});
    connections.AddUnresolved({a, b, {CAttachPoint::Carried(1), EndOnLine().attached}});
    connections.AddUnresolved({a, b, EndOnLine()});
    connections.FixupAfterRead([&](ObjectId id) { return chart.FindObjectById(id); });
    EXPECT_EQ(connections.GetCount(), 1u);

    CMemFile hugeCount{Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}};
    CArchive ar{hugeCount, ArchiveMode::Load};
    EXPECT_THROW(connections.ReadAll(ar), CArchiveException);
}

TEST_F(ConnectionTest, ACycleReadFromAFileDoesNoHarm) {
    CLine& a = AddBar(1000);
    CLine& b = AddBar(2000);
    // Connect itself accepts the loop and even the line tied to itself. Reading back drops only
    // the last, which leaves the two connections that form the cycle.
    connections.Connect(a, b, EndOnLine());
    connections.Connect(b, a, EndOnLine());
    connections.Connect(a, a, EndOnLine());

    CChart& copy = Reload();
    ASSERT_EQ(copy.GetConnections().GetCount(), 2u);
    CDiagramObject& loaded = *copy.FindObjectById(a.GetId());
    // Through b the line is its own host, so each walk over hosts or dependents below ends only if
    // it remembers where it has been.
    EXPECT_TRUE(IsHostOf(loaded, loaded));
    EXPECT_FALSE(IsHostOf(loaded, AddBar(3000)));
    copy.InvalidateObjectTree(loaded);
    copy.UpdateLayout();
    CObjectSet doomed{loaded};
    copy.DeleteObjects(doomed);
    EXPECT_EQ(copy.GetConnections().GetCount(), 0u);
    MoveObject(a, 10, 10);
}

TEST_F(ConnectionTest, APendingConnectionNeverClosesACycle) {
    CLine& gone = AddBar(1000);
    CLine& line = AddBar(2000);
    CLine& heir = AddBar(3000);
    CLine& other = AddBar(4000);
    connections.Connect(line, heir, EndOnLine());
    // heir already hangs on line. Once gone is replaced by heir, this connection would hang line
    // on heir and close the loop, so it is dropped, while the one to other has no such path and is
    // made.
    connections.MakePending(connections.Connect(gone, line, EndOnLine()));
    connections.MakePending(connections.Connect(gone, other, EndOnLine()));
    connections.ResolvePending([&](ObjectId id) { return chart.FindObjectById(id); }, {{gone.GetId(), heir.GetId()}});
    EXPECT_FALSE(line.IsAttached());
    EXPECT_TRUE(other.EndsAt(heir));
}

TEST_F(ConnectionTest, HostsComeFirstHoweverLongTheChain) {
    std::vector<CDiagramObject*> chain;
    Edit([&] {
        // A walk that called itself once per link would go 20,000 calls deep here.
        for (int i = 0; i < 20'000; ++i)
            chain.push_back(&chart.CreateLine());
    });
    for (std::size_t i = 1; i < chain.size(); ++i)
        connections.Connect(*chain[i - 1], *chain[i], EndOnLine());

    CObjectSet ordered;
    // The last line is put in first, so the result cannot be right by insertion order alone; the
    // lines between are found as dependents.
    UpdateDirtyObjects(SetOf({chain.back(), chain.front()}), ordered);
    EXPECT_TRUE(std::ranges::equal(ListOf(ordered), chain));
    // The dependent is the first argument and the possible host the second, and indirect hosts
    // count.
    EXPECT_TRUE(IsHostOf(*chain.back(), *chain.front()));
}

TEST_F(ConnectionTest, OrderingAgainChangesNothingUnlessACycleWasCut) {
    CLine& a = AddBar(1000);
    CLine& b = AddBar(2000);
    CLine& c = AddBar(3000);
    connections.Connect(a, b, EndOnLine());
    connections.Connect(b, c, EndOnLine());
    CObjectSet chain = SetOf({&c, &a, &b});
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(OrderHostsFirst(chain));
        EXPECT_THAT(ListOf(chain), ElementsAre(&a, &b, &c));
    }

    connections.Connect(c, a, EndOnLine());
    CObjectSet cycle = SetOf({&a, &b, &c});
    EXPECT_FALSE(OrderHostsFirst(cycle));
    const auto once = ListOf(cycle);
    // Where a cycle was cut the result is false and a second pass gives another order, so
    // repeating until nothing changes is no way to settle a set.
    EXPECT_FALSE(OrderHostsFirst(cycle));
    EXPECT_NE(ListOf(cycle), once);
}

TEST_F(ConnectionTest, DependentsCanBeLimitedToThoseWithAllTheirHosts) {
    CShape& a = AddShape(Point{0, 0});
    CShape& b = AddShape(Point{3000, 0});
    const CLine& inside = AddLine(a, b);
    // This line has b in the set but not its other host, so neither it nor its label may appear in
    // the result.
    AddLabel(AddLine(b, AddShape(Point{6000, 0})), "outside", 1);
    CObjectSet result;
    UpdateDirtyObjects(SetOf({&a, &b}), result, DependentScope::WithAllHosts);
    EXPECT_THAT(ListOf(result), ElementsAre(&a, &b, &inside));
}

}  // namespace
}  // namespace ledgrove
