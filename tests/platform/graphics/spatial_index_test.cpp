// The spatial index against a plain scan.
#include "platform/graphics/geometry/spatial_index.h"

#include <random>

#include <gmock/gmock.h>

namespace ledgrove {
namespace {

TEST(SpatialIndex, AnswersAsAScanDoesThroughAdditionsMovesAndRemovals) {
    std::mt19937 random{1};
    const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
    const auto anyRect = [&] { return Rect::FromSize({below(1000), below(1000)}, {below(90), below(90)}); };

    std::vector<std::optional<Rect>> items(300);
    SpatialIndex<std::optional<Rect>> index;
    for (int round = 0; round < 200; ++round) {
        for (int changes = round % 20 == 0 ? 400 : 4; changes > 0; --changes) {
            auto& item = items[below(300)];
            item = below(4) == 0 ? std::nullopt : std::optional{anyRect()};
            item ? index.Set(&item, *item) : index.Remove(&item);
        }
        const Rect area = anyRect();
        std::vector<std::optional<Rect>*> expected;
        for (auto& item : items) {
            if (item && item->Touches(area))
                expected.push_back(&item);
        }
        ASSERT_THAT(index.Query(area), testing::UnorderedElementsAreArray(expected));
    }
}

}  // namespace
}  // namespace ledgrove
