// Object sets keep their order, their members alive, and their speed.
#include "core/model/objects/object_set.h"

#include "support/core/chart_test.h"
#include "support/core/plain_object.h"

#include <gmock/gmock.h>

#include <random>

namespace ledgrove {
namespace {

using testing::ElementsAre;

// Compares object sets with a plain list under random changes, and checks changes during a loop,
// removal from very large sets, sorting, bounds and the expansion of groups. The array made here
// holds one reference to each object, so objects outlive their removal from a set, and reference
// counts can be worked out from that one plus the places in the set.
CObjectArray MakeObjects(int count) {
    CObjectArray objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(MakeRef<PlainObject>());
    return objects;
}

TEST(ObjectSet, BehavesLikeAListUnderRandomChanges) {
    const CObjectArray objects = MakeObjects(60);
    std::mt19937 random{1};
    CObjectSet set;
    std::vector<CDiagramObject*> list;
    for (int step = 0; step < 5000; ++step) {
        CDiagramObject& object = *objects[random() % objects.size()];
        // Points at the first occurrence and is used for the erase below, so the list must not
        // change in between.
        const auto found = std::ranges::find(list, &object);
        const bool isMember = found != list.end();
        ASSERT_EQ(set.Contains(object), isMember);

        // Phases of 500 steps alternate: in the first the set mostly grows, in the next it mostly
        // shrinks, so it passes through many sizes.
        const bool growing = step / 500 % 2 == 0;
        if (const unsigned choice = random() % 8; choice == 0) {
            // Append takes an object that is already a member, so the set can hold it several
            // times.
            set.Append(object);
            list.push_back(&object);
        } else if (growing && choice < 6) {
            ASSERT_EQ(set.AddUnique(object), !isMember);
            if (!isMember)
                list.push_back(&object);
        } else {
            // Remove takes out one occurrence, the first, just as erasing at the found position
            // does in the list.
            ASSERT_EQ(set.Remove(object), isMember);
            if (isMember)
                list.erase(found);
        }
        ASSERT_EQ(ListOf(set), list);
        // One reference belongs to the array, and each occurrence in the set adds another: an
        // object held twice has a count of 3.
        ASSERT_EQ(object.GetRefCount(), 1 + std::ranges::count(list, &object));
        if (step % 7 == 0) {
            // The index can equal the size, one past the end, where GetAt has to return null.
            const std::size_t index = random() % (list.size() + 1);
            ASSERT_EQ(set.GetAt(static_cast<int>(index)), index < list.size() ? list[index] : nullptr);
        }
    }
}

TEST(ObjectSet, MayChangeUnderALoop) {
    const CObjectArray objects = MakeObjects(100);
    const CObjectRef late = MakeRef<PlainObject>();
    CObjectSet set;
    for (const CObjectRef& object : objects)
        set.Append(*object);

    std::vector<CDiagramObject*> visited;
    for (CDiagramObject& object : set) {
        visited.push_back(&object);
        if (&object != objects[1])
            continue;
        // Removes everything but the last object, including the one the loop stands on. The loop
        // then has to go on with object 99 and also reach the one appended behind it.
        for (int i = 0; i < 99; ++i)
            set.Remove(*objects[i]);
        set.Append(*late);
    }
    EXPECT_THAT(visited, ElementsAre(objects[0].Get(), objects[1].Get(), objects[99].Get(), late.Get()));
}

// Any search or shift in these loops would take minutes.
TEST(ObjectSet, EmptiesAHugeSetFromTheMiddleAndFromTheFront) {
    const CObjectArray objects = MakeObjects(200'000);
    CObjectSet set;
    for (const CObjectRef& object : objects)
        set.AddUnique(*object);
    // Takes out every second object first, which leaves 100,000 members spread among as many
    // removed places.
    for (std::size_t i = 1; i < objects.size(); i += 2)
        ASSERT_TRUE(set.Remove(*objects[i]));
    for (std::size_t i = 0; i < objects.size(); i += 2) {
        // The first member has to be found again after each removal, past the places that are
        // already empty.
        ASSERT_EQ(set.GetAt(0), objects[i]);
        set.Remove(*objects[i]);
    }
    EXPECT_TRUE(set.IsEmpty());
}

TEST(ObjectSet, SortsAndMeasures) {
    const CObjectRef box = MakeRef<PlainObject>(Rect{500, 100, 900, 300});
    const CObjectRef rule = MakeRef<PlainObject>(Rect{200, 700, 600, 700});
    CObjectSet set = SetOf({box.Get(), rule.Get()});

    set.Sort([](const auto& a, const auto& b) { return a.GetBounds().left < b.GetBounds().left; });
    EXPECT_THAT(ListOf(set), ElementsAre(rule.Get(), box.Get()));
    // The rule has no height but still counts, so the bottom edge is 700.
    EXPECT_EQ(set.GetBounds(BoundsOption::NoMargin), (Rect{200, 100, 900, 700}));
    // By default a margin of 180 is added on each side: 200 becomes 20, 100 becomes -80, 900
    // becomes 1080 and 700 becomes 880.
    EXPECT_EQ(set.GetBounds(), (Rect{20, -80, 1080, 880}));
    EXPECT_EQ(CObjectSet{}.GetBounds(BoundsOption::NoMargin), Rect{});
}

using ObjectSetOnChart = ChartTest;

TEST_F(ObjectSetOnChart, ExpandsGroupsWithoutLosingEarlierMembers) {
    CShape& loose = AddShapeAt(0);
    CShape& first = AddShapeAt(1);
    CShape& second = AddShapeAt(2);
    CGroup& group = AddGroup(chart, SetOf({&first, &second}));

    // The group stays in the result along with its members. The second shape is in the set both by
    // itself and through the group, yet appears once.
    EXPECT_THAT(ListOf(SetOf({&loose, &group, &second}).CopyExpanded()), ElementsAre(&loose, &group, &first, &second));
}

}  // namespace
}  // namespace ledgrove
