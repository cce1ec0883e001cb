// Settings changes carried over to the pages of earlier steps.
#include <gtest/gtest.h>

#include "page_states.h"

namespace ledgrove {
namespace {

// A settings change is carried over to the pages of earlier steps, which may differ from the page that it changed in
// bytes that a step of the history set (a flag that View Page Breaks switched, say): those keep what each page had.
TEST(SettingsChange, TakesOnlyTheBytesThatTheChangeChanged) {
    struct Case {
        const char* what;
        Bytes before, after, earlier, wanted;
    };
    const Case cases[] = {
        {"same size", {0, 1, 2, 3}, {0, 1, 9, 3}, {5, 1, 2, 3}, {5, 1, 9, 3}},
        {"grown in the middle", {0, 1, 2, 3}, {0, 1, 7, 8, 3}, {5, 1, 2, 6}, {5, 1, 7, 8, 6}},
        {"shrunk at the end", {0, 1, 2, 3}, {0, 1}, {5, 1, 2, 3}, {5, 1}},
        {"grown at the start", {1, 2}, {9, 1, 2}, {1, 4}, {9, 1, 4}},
        {"earlier page of another size", {0, 1}, {0, 1, 2}, {5}, {0, 1, 2}},
    };
    for (const Case& change : cases)
        EXPECT_EQ(ApplySettingsChange(change.earlier, {change.before, change.after}), change.wanted) << change.what;
}

}  // namespace
}  // namespace ledgrove
