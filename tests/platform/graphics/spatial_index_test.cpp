// The spatial index against a plain scan.
#include "platform/graphics/geometry/spatial_index.h"

#include <random>

#include <gmock/gmock.h>

namespace ledgrove {
namespace {

/// Items that are a rectangle or none, changed at random, and what a plain scan of them finds.
struct RandomItems {
    explicit RandomItems(unsigned seed) : random{seed} {}

    int Below(int limit) { return static_cast<int>(random() % limit); }
    // Sizes run from 0 to 89, so empty rectangles come up too.
    Rect AnyRect() { return Rect::FromSize({Below(1000), Below(1000)}, {Below(90), Below(90)}); }

    std::vector<std::optional<Rect>*> Touching(const Rect& area) {
        std::vector<std::optional<Rect>*> found;
        for (auto& item : items) {
            if (item && item->Touches(area))
                found.push_back(&item);
        }
        return found;
    }

    std::mt19937 random;
    // The addresses of these items are what the index stores, so the vector must keep its 300
    // elements in place and not grow.
    std::vector<std::optional<Rect>> items = std::vector<std::optional<Rect>>(300);
};

TEST(SpatialIndex, AnswersAsAScanDoesThroughAdditionsMovesAndRemovals) {
    RandomItems test{1};
    SpatialIndex<std::optional<Rect>> index;
    for (int round = 0; round < 200; ++round) {
        // Every twentieth round, the first included, makes 400 changes and the others four, so the
        // index is filled in one burst and then altered little by little.
        for (int changes = round % 20 == 0 ? 400 : 4; changes > 0; --changes) {
            auto& item = test.items[test.Below(300)];
            item = test.Below(4) == 0 ? std::nullopt : std::optional{test.AnyRect()};
            // The item has already changed here, so the index has to know the old rectangle by
            // itself. Either call may also meet an item that the index does not hold.
            item ? index.Set(&item, *item) : index.Remove(&item);
        }
        const Rect area = test.AnyRect();
        ASSERT_THAT(index.Query(area), testing::UnorderedElementsAreArray(test.Touching(area)));
    }
}

TEST(SpatialIndex, BareOneAnswersAsAScanDoesWhereItsCallerKeepsTheRectangles) {
    RandomItems test{2};
    BareSpatialIndex<std::optional<Rect>> index;
    for (int round = 0; round < 300; ++round) {
        // Some rounds change an item twice or more before the query, so that it leaves the index while it waits.
        index.Reserve(round % 3 == 0 ? 50 : 0);
        for (int changes = round % 20 == 0 ? 400 : 4 + round % 3; changes > 0; --changes) {
            auto& item = test.items[test.Below(round % 2 == 0 ? 300 : 5)];
            // This index has to be told the old rectangle, so the removal must come before the
            // item changes.
            if (item)
                index.Remove(&item, *item);
            item = test.Below(4) == 0 ? std::nullopt : std::optional{test.AnyRect()};
            if (item)
                index.Insert(&item, *item);
        }
        // Queries must be right both straight after a Settle and without one.
        if (round % 7 == 0)
            index.Settle();
        const Rect area = test.AnyRect();
        const std::vector<std::optional<Rect>*> expected = test.Touching(area);
        // The bounds must be exact, also after a removal has made them smaller, and absent when no
        // item has a rectangle.
        std::optional<Rect> hull;
        for (const auto& item : test.items) {
            if (item)
                hull = hull ? hull->Hull(*item) : *item;
        }
        ASSERT_EQ(index.GetBounds(), hull);
        std::vector<std::pair<std::optional<Rect>*, Rect>> visited;
        index.VisitWithBounds(
            area, [&](std::optional<Rect>* item, const Rect& bounds) { visited.emplace_back(item, bounds); });
        // Equal counts come first, since the loop below would accept a visit that misses items.
        ASSERT_EQ(visited.size(), expected.size());
        for (const auto& [item, bounds] : visited)
            ASSERT_EQ(bounds, **item);
        ASSERT_THAT(index.Query(area), testing::UnorderedElementsAreArray(expected));
    }
    index.Clear();
    ASSERT_EQ(index.GetBounds(), std::nullopt);
}

}  // namespace
}  // namespace ledgrove
