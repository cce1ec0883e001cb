// Painting rich texts, judged by the pixels.
#include "core/text/fonts/font_cache.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "text_picture.h"
#include "text_test.h"

namespace ledgrove {
namespace {

using TextDrawing = TextTest;
using testing::Pair;

// Stands 720 units away from the origin, so that ink to the left of or above the box can be seen
// as well.
constexpr Rect kBox{720, 720, 2160, 2160};

// Paints on a fresh picture each time, so the ink found is that of this one call, in the units of
// kBox.
Rect DrawAndFindInk(const CRichText& text, int pixelsPerInch = 288, TextDrawFlags flags = TextDrawFlag::Screen) {
    TextPicture picture{pixelsPerInch};
    text.DrawUnrotated(picture.info, kBox, kWindowColor, flags);
    return picture.FindInk();
}

TEST_F(TextDrawing, LinesBreakAlikeAndStayInTheBoxAtEveryZoom) {
    const auto text = MakeText("", kBox.Width(), {TextFlag::Right, TextFlag::Top});
    // Many narrow letters, where widths rounded to whole pixels would add up to a visible error by
    // the end of a line.
    Append(*text, "Millions of little illicit lilies will fill this hill while Wim mows", MakeFont("Arial", 9));
    // Taken at a fine resolution as the measure for the coarser ones.
    const Rect exact = DrawAndFindInk(*text, 720);
    for (const int pixelsPerInch : {48, 67, 80, 96, 110, 144, 300}) {
        // Two pixels of the tested resolution in text units, so the tolerance shrinks as the zoom
        // grows. An extra line would move the lower edge by far more.
        const int pixels = 2 * kUnitsPerInch / pixelsPerInch;
        const Rect ink = DrawAndFindInk(*text, pixelsPerInch);
        EXPECT_TRUE(kBox.Inflated(pixels).Contains(ink)) << pixelsPerInch;
        EXPECT_NEAR(ink.right, exact.right, pixels) << pixelsPerInch;
        EXPECT_NEAR(ink.bottom, exact.bottom, pixels) << pixelsPerInch;
    }
}

TEST_F(TextDrawing, ABulletShowsWithoutItsFont) {
    const CFontDesc missing = MakeFont("No such face", 12);
    // A font that names no installed face, and no font at all.
    for (const CFontDesc* font : {&missing, static_cast<const CFontDesc*>(nullptr)}) {
        const auto text = MakeText("");
        text->SetBullets(0, BulletKind::Bullet, kDefaultBulletChar, 1, font);
        const Rect ink = DrawAndFindInk(*text);
        // The text is empty, so the ink is the bullet's own. Nearly equal sides tell a dot from
        // the upright box of a missing character.
        EXPECT_GT(ink.Width(), 40);
        EXPECT_NEAR(ink.Width(), ink.Height(), 15) << "a dot";
    }
}

TEST_F(TextDrawing, AnOpaqueTextIsBackedUpToItsLastVisibleCharacter) {
    const auto text = MakeText("..  \t", 0, kTopLeft | TextFlag::Opaque);
    TextPicture picture{288};
    text->DrawUnrotated(picture.info, kBox, kRed, {});
    EXPECT_EQ(picture.GetColorAt(kBox.TopLeft() + Point{20, 20}), kRed);
    // The ground is as wide as the two dots and leaves out the spaces and the tab. Its height is
    // that of the text, more than the dots alone would reach.
    EXPECT_NEAR(picture.FindInk().Width(), 2 * kCell, 10);
    EXPECT_NEAR(picture.FindInk().Height(), text->GetTextHeight(), 10);
}

TEST_F(TextDrawing, OverflowIsClippedOnRequest) {
    const auto text = MakeText(std::string(30, 'W'));
    EXPECT_GT(DrawAndFindInk(*text).right, kBox.right + kCell);
    EXPECT_LE(DrawAndFindInk(*text, 288, TextDrawFlag::Clip).right, kBox.right);
}

TEST_F(TextDrawing, ATextThatFollowsItsCharactersPastItsFrameStaysAtTheFramesLeftUnlessItIsBeingEdited) {
    // Ten cells in a frame of two, centred: a label that has grown as it is typed, before its frame follows it.
    const TextFlags flags = kGrowFlags | TextFlag::Center | TextFlag::Top;
    const auto text = MakeText("MMMMMMMMMM", 0, flags);
    const Rect frame = Rect::FromSize(Point{1440, 720}, {2 * kCell, kUnitsPerInch});
    const auto inkIn = [&] {
        TextPicture picture{288};
        text->DrawUnrotated(picture.info, frame, kWindowColor, TextDrawFlag::Screen);
        return picture.FindInk();
    };
    EXPECT_NEAR(inkIn().left, frame.left, kCell / 2);
    // Being edited, it lies where its editor window stands: about the frame's centre, past both sides.
    text->SetBeingEdited(true);
    const Rect edited = inkIn();
    text->SetBeingEdited(false);
    EXPECT_NEAR(edited.Center().x, frame.Center().x, kCell / 2);
    // Ten cells about the centre of two leave four on each side, so the ink must reach more than
    // three beyond the frame.
    EXPECT_LT(edited.left, frame.left - 3 * kCell);
}

TEST_F(TextDrawing, AMetafileGetsOneSpacedStringForEachRun) {
    const auto text = MakeText("ab");
    // Longer than one output call takes: the 1500 characters come out as 1024 and 476.
    Append(*text, std::string(1500, 'x'), MakeFont("Arial", 8));
    EnhMetafileDC dc;
    CDrawInfo info{dc};
    text->DrawUnrotated(info, kBox, kWindowColor, {});

    struct Strings {
        std::vector<std::pair<DWORD, int>> lengthAndFirstAdvance;

        static int CALLBACK Note(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM self) {
            if (record->iType == EMR_EXTTEXTOUTW) {
                const EMRTEXT& string = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
                // offDx counts bytes from the start of the record, not from the string in it.
                const int advance = *reinterpret_cast<const int*>(reinterpret_cast<const BYTE*>(record) + string.offDx);
                reinterpret_cast<Strings*>(self)->lengthAndFirstAdvance.emplace_back(string.nChars, advance);
            }
            return TRUE;
        }
    } strings;
    EnumEnhMetaFile(nullptr, dc.Close(), Strings::Note, &strings, nullptr);
    // The first advance of "ab" must be the width the layout has measured for its first character,
    // not one left to the device.
    EXPECT_THAT(strings.lengthAndFirstAdvance,
                testing::ElementsAre(Pair(2, text->GetRangeWidth({0, 1})), Pair(1024, 80), Pair(476, 80)));
}

TEST_F(TextDrawing, EachRunBeginsOneUnitBeyondTheOneBefore) {
    const auto text = MakeText("ab");
    Append(*text, "c\td", MakeFont("Courier New", 10));
    Append(*text, std::string(1100, 'x'), MakeFont("Courier New", 8));
    EnhMetafileDC dc;
    CDrawInfo info{dc};
    const Rect page{0, 0, 100 * kUnitsPerInch, 10 * kUnitsPerInch};
    // Equal rectangles map one to one, so the positions in the metafile can be compared with the
    // layout's units.
    info.SetLogicalRect(page);
    info.SetOutputRect(page);
    text->DrawUnrotated(info, kBox, kWindowColor, {});

    struct Starts {
        std::vector<std::pair<DWORD, LONG>> lengthAndX;

        static int CALLBACK Note(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM self) {
            if (record->iType == EMR_EXTTEXTOUTW) {
                const EMRTEXT& string = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
                reinterpret_cast<Starts*>(self)->lengthAndX.emplace_back(string.nChars, string.ptlReference.x);
            }
            return TRUE;
        }
    } starts;
    EnumEnhMetaFile(nullptr, dc.Close(), Starts::Note, &starts, nullptr);
    // The runs "ab", "c", the tab and "d", and then one run of 1100 characters, drawn in two pieces.
    const auto at = [&](int character, int runsBefore) {
        // The width of the characters before, plus one unit for each run before. For "c" that is
        // the width of "ab" and 1. The second piece of the long run has 4 like the first, as a run
        // drawn in two pieces does not count twice.
        return Pair(testing::_, kBox.left + text->GetRangeWidth({0, character}) + runsBefore);
    };
    EXPECT_THAT(starts.lengthAndX,
                testing::ElementsAre(Pair(2, kBox.left), at(2, 1), at(3, 2), at(4, 3), at(5, 4), at(5 + 1024, 4)));
}

TEST_F(TextDrawing, LeavesTheContextAsItWas) {
    TextPicture picture{96};
    const auto state = [dc = picture.info.GetDC()] {
        return std::tuple{GetCurrentObject(dc, OBJ_FONT), GetTextColor(dc), GetTextAlign(dc), GetBkMode(dc)};
    };
    const auto before = state();
    const auto text = MakeMixedText();
    const auto drawInMoreFontsThanTheCacheKeeps = [&] {
        // Each angle needs fonts of its own, so a full turn asks for more than the cache holds,
        // and none of them may be left selected in the context.
        for (int angle = 0; angle < kFullTurn; angle += 50) {
            text->Draw(picture.info, kBox, kBox.Center(), angle, kWindowColor, TextDrawFlag::Screen);
        }
    };
    drawInMoreFontsThanTheCacheKeeps();
    EXPECT_EQ(state(), before);
    {
        // While the hold lasts, the context may keep a changed state between draws; it is given
        // back when the hold is destroyed, so the last check has to stand after this block.
        const ScopedFontHold hold{fonts.GetCache(), picture.info.GetDC()};
        drawInMoreFontsThanTheCacheKeeps();
        EXPECT_NE(state(), before);
    }
    EXPECT_EQ(state(), before);
}

}  // namespace
}  // namespace ledgrove
