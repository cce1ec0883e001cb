// The margin preview's paper: as large as the room allows, in the page's proportions, and seen whole.
#include "platform/controls/margin_preview.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ledgrove {
namespace {

TEST(MarginPreview, ThePaperKeepsThePagesProportionsAndStaysInsideItsRoom) {
    const Rect client{0, 0, 180, 132};
    const Rect room = client.Inflated(-5);
    struct Case {
        const char* what;
        MarginPreviewPage page;
    };
    const Case cases[] = {
        {"landscape Letter, in its units", {15840, 12240, 720, 720, 720, 720}},
        {"portrait Letter", {12240, 15840, 720, 720, 720, 720}},
        {"a page flatter than the room", {30000, 10000, 0, 0, 0, 0}},
        {"a page smaller than the room, one side nearer its size", {100, 50, 0, 0, 0, 0}},
        {"a square page", {1000, 1000, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        const CMarginPreview::Layout layout = CMarginPreview::LayOut(client, each.page);
        const Rect& paper = layout.paper;
        EXPECT_TRUE(room.Contains(paper.TopLeft()) && paper.right <= room.right && paper.bottom <= room.bottom)
            << each.what << ": " << paper.left << "," << paper.top << " - " << paper.right << "," << paper.bottom;
        EXPECT_TRUE(paper.Width() == room.Width() || paper.Height() == room.Height()) << each.what;
        // Width over height as the page's, within a pixel's rounding.
        EXPECT_LE(std::abs(paper.Width() * each.page.height - paper.Height() * each.page.width),
                  each.page.width + each.page.height)
            << each.what;
    }
    // The margins are drawn at the paper's scale.
    const CMarginPreview::Layout letter = CMarginPreview::LayOut(client, {15840, 12240, 1440, 720, 720, 720});
    EXPECT_NEAR(letter.left, 2 * letter.right, 1);
}

}  // namespace
}  // namespace ledgrove
