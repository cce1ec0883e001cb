// Wrappers and model objects may die in either order.
#include "core/ports/wrapper_link.h"

#include "support/core/chart_test.h"

namespace ledgrove {
namespace {

// These tests tie wrappers to native objects through each object's WrapperCache, then end the two
// sides in varying order. Link adds an object to a wrapper's links, while SetOwner moves the
// wrapper on and Relink takes it back one step. The optionals and the undo history decide when an
// object dies, and OnOwnerGone counts the losses a wrapper hears of.
struct Native {
    WrapperCache cache;
};

struct Wrapper : WrapperLink {
    void OnOwnerGone() noexcept override { ++ownerLosses; }
    int ownerLosses = 0;
};

struct ChartBoundWrapper : Wrapper {
    bool IsChartBound() const override { return true; }
};

TEST(WrapperLinks, EitherSideMayDieFirst) {
    std::optional<Native> owner{std::in_place};
    std::optional<Native> list{std::in_place};
    Wrapper survivor;
    survivor.Link(&*owner, &owner->cache);
    survivor.Link(&*list, &list->cache);
    {
        ChartBoundWrapper shortLived;
        shortLived.Link(&*owner, &owner->cache);
        EXPECT_EQ(owner->cache.Find<ChartBoundWrapper>(), &shortLived);
    }
    EXPECT_EQ(owner->cache.Find<ChartBoundWrapper>(), nullptr);
    // A copied cache starts empty: survivor is still linked to the original, yet the copy counts
    // 0.
    EXPECT_EQ(Native{*owner}.cache.GetCount(), 0u);

    list.reset();
    // Links count from 0, so index 1 is the dead list, while the first link still gives the owner.
    EXPECT_EQ(survivor.GetLinkAt(1), nullptr);
    EXPECT_EQ(survivor.GetOwner(), &*owner);
    owner.reset();
    EXPECT_EQ(survivor.GetOwner(), nullptr);
    // Two linked objects have died, but one loss is reported.
    EXPECT_EQ(survivor.ownerLosses, 1);
}

TEST(WrapperLinks, AMovedWrapperNeverReturnsToADeadOwner) {
    Native outermost;
    std::optional<Native> outer{std::in_place};
    Native inner;
    Wrapper wrapper;
    wrapper.SetOwner(&outermost, &outermost.cache);
    wrapper.SetOwner(&*outer, &outer->cache);
    wrapper.SetOwner(&inner, &inner.cache);

    outer.reset();
    EXPECT_EQ(wrapper.GetOwner(), &inner);
    // The step back from inner leads to outer, which is dead, so it gives null instead of a stale
    // pointer. The next step still reaches outermost.
    wrapper.Relink();
    EXPECT_EQ(wrapper.GetOwner(), nullptr);
    EXPECT_EQ(inner.cache.GetCount(), 0u);
    wrapper.Relink();
    EXPECT_EQ(wrapper.GetOwner(), &outermost);
    wrapper.Relink();
    EXPECT_EQ(wrapper.GetOwner(), nullptr);
}

using WrappersOfObjects = ChartTest;

TEST_F(WrappersOfObjects, LoseTheObjectWhenItLeavesItsChartOrWhenItDies) {
    CShape& shape = AddShapeAt(0);
    ChartBoundWrapper bound;
    Wrapper lasting;
    bound.Link(&shape, &shape.GetWrapperCache());
    lasting.Link(&shape, &shape.GetWrapperCache());

    // Deletion keeps the shape alive for undo. A chart-bound wrapper lets go at once, the other
    // when clearing the history destroys the shape.
    DeleteObject(shape);
    EXPECT_EQ(bound.GetOwner(), nullptr);
    EXPECT_EQ(lasting.GetOwner(), &shape);
    document.GetUndoManager().RemoveAll();
    EXPECT_EQ(lasting.GetOwner(), nullptr);
}

}  // namespace
}  // namespace ledgrove
