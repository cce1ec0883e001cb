// Snapping to guidelines, and their four stored forms.
#include "core/model/guides/guidelines.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/core/chart_edit_test.h"

namespace ledgrove {
namespace {

using enum GuidelineKind;

CGuidelines MakeGuidelines() {
    CGuidelines guidelines;
    guidelines.Add(Horizontal, 1440);
    guidelines.Add(Horizontal, -720);
    guidelines.Add(Vertical, 2880);
    return guidelines;
}

TEST(GuidelinesTest, ValuesStayDistinctAndBadIndexesChangeNothing) {
    CGuidelines guidelines = MakeGuidelines();
    // Adding a value that is already there returns its existing index. The only vertical guideline
    // has index 0, so 1 is just past the end, and the calls with 1 and -1 must both be ignored.
    EXPECT_EQ(guidelines.Add(Horizontal, 1440), 0);
    guidelines.SetAt(Vertical, 1, 5);
    guidelines.RemoveAt(Vertical, -1);
    EXPECT_EQ(guidelines, MakeGuidelines());
}

TEST(GuidelinesTest, RectanglesSnapByTheirNearestEdgeOrCentre) {
    // The flags tell whether a horizontal and a vertical guideline caught the rectangle, which
    // moves without changing size. In the second case the bottom goes from 1400 to 1440 and the
    // right edge from 2800 to 2880. In the last, the top is 180 away from 1440 and out of reach.
    const std::pair<Rect, Snapped<Rect>> cases[] = {
        {{0, 1500, 500, 2500}, {{0, 1440, 500, 2440}, true, false}},
        {{2000, 400, 2800, 1400}, {{2080, 440, 2880, 1440}, true, true}},
        {{0, 1400, 500, 1560}, {{0, 1360, 500, 1520}, true, false}},  // a tie goes to the centre
        {{0, 1620, 500, 2500}, {{0, 1620, 500, 2500}, false, false}},
    };
    for (const auto& [rect, snapped] : cases) {
        EXPECT_EQ(MakeGuidelines().SnapRect(rect), snapped);
    }
}

TEST(GuidelinesTest, AVerticalOneIsHitOnlyWhenStrictlyNearer) {
    // This point is 10 from both guidelines, and the tie goes to the horizontal one. At 2889 the
    // vertical one is 9 away and wins.
    EXPECT_EQ(MakeGuidelines().HitTest({2890, 1450}), (GuidelineHit{Horizontal, 0}));
    EXPECT_EQ(MakeGuidelines().HitTest({2889, 1450}), (GuidelineHit{Vertical, 0}));
    EXPECT_EQ(MakeGuidelines().HitTest({0, 0}), std::nullopt);
}

TEST(GuidelinesTest, TheReaderRecognisesEveryForm) {
    const std::pair<std::function<void(CArchiveEx&)>, std::size_t> forms[] = {
        {[](CArchiveEx& ar) { MakeGuidelines().Write(ar); }, 18},
        {[](CArchiveEx& ar) { MakeGuidelines().WriteOld(ar); }, 3 * 30 + 8},
        {[](CArchiveEx& ar) { MakeGuidelines().WriteOld3(ar); }, 5 + 5 + 26 + 3 * 10},
    };
    for (const auto& [write, size] : forms) {
        CMemFile file;
        CArchiveEx out{file, ArchiveMode::Store};
        write(out);
        EXPECT_EQ(file.GetLength(), size);
        file.SeekTo(0);
        CArchiveEx in{file, ArchiveMode::Load};
        CGuidelines read;
        // Read is not told which form it gets and has to find out from the bytes. The check for
        // the end shows that it consumed the form completely, which matters when other data
        // follows.
        read.Read(in);
        EXPECT_EQ(read, MakeGuidelines());
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST(GuidelinesTest, ACountThatCannotBeTrueIsRefused) {
    for (const Bytes& bytes : {Bytes{0, 8, 0xFF, 0xFF, 0, 0}, Bytes{0, 8, 2, 0, 1, 2, 3, 4}}) {
        CMemFile file{bytes};
        CArchiveEx in{file, ArchiveMode::Load};
        EXPECT_THROW(CGuidelines{}.Read(in), CArchiveException);
    }
}

TEST(GuidelinesTest, DrawingTwiceLeavesNoTrace) {
    CGuidelines guidelines;
    guidelines.Add(Horizontal, 4);
    const BitmapCanvas canvas{{10, 10}};
    CDrawInfo info{canvas, Rect{0, 0, 10, 10}};
    guidelines.Draw(info);
    EXPECT_EQ(canvas.GetPixel({5, 4}), RGB(127, 255, 255));
    // Drawing combines with the pixels below instead of covering them, so a second pass erases the
    // first. The colour expected above therefore holds for a white background only.
    guidelines.Draw(info);
    EXPECT_EQ(canvas.GetPixel({5, 4}), RGB(255, 255, 255));
}

}  // namespace
}  // namespace ledgrove
