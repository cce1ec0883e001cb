// The shared drawing routines: the cache, the faces, the colours and the font.
#include "platform/controls/painting.h"

#include <gtest/gtest.h>

#include "platform/controls/colors.h"

namespace ledgrove {
namespace {

// Draws into bitmaps in memory and reads single pixels back. A new canvas is white, so a white
// pixel shows where a routine drew nothing. The colours expected of faces and edges are asked of
// the system when the test runs, as the routines' results follow its colour scheme.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

TEST(PaintCache, ReachesTheTargetOnlyWhenFlushedAndKeepsWhatIsNotDrawn) {
    BitmapCanvas target{{40, 40}};
    SolidRect(target, {0, 0, 40, 40}, kBlue);
    {
        PaintCache cache{{10, 10, 30, 30}, target};
        // The cache is drawn on in the target's coordinates, although it covers only the part from
        // 10 to 30.
        SolidRect(cache.GetDC(), {10, 10, 20, 30}, kRed);
        EXPECT_EQ(target.GetPixel({15, 15}), kBlue);
        cache.Flush();
        EXPECT_EQ(target.GetPixel({15, 15}), kRed);
        SolidRect(cache.GetDC(), {20, 10, 30, 30}, kWhite);
        EXPECT_EQ(target.GetPixel({25, 15}), kBlue);
    }
    // Leaving the block destroyed the cache, which flushed what was drawn since the last Flush.
    EXPECT_EQ(target.GetPixel({25, 15}), kWhite);
    EXPECT_EQ(target.GetPixel({15, 25}), kRed);
    EXPECT_EQ(target.GetPixel({5, 5}), kBlue);
}

TEST(PaintCache, OfAnEmptyRectangleDrawsOnTheTarget) {
    BitmapCanvas target{{10, 10}};
    // Left and right are both 5, so the rectangle is empty although it is 4 high.
    const PaintCache cache{{5, 5, 5, 9}, target};
    EXPECT_EQ(cache.GetDC(), static_cast<HDC>(target));
}

TEST(SolidRect, FillsExactlyTheRectangleAndLeavesTheBackgroundColour) {
    BitmapCanvas target{{10, 10}};
    // Set beforehand, so that a fill which left its own red behind as the background colour would
    // be noticed.
    SetBkColor(target, kBlue);
    SolidRect(target, {2, 3, 5, 7}, kRed);
    EXPECT_EQ(target.GetPixel({2, 3}), kRed);
    EXPECT_EQ(target.GetPixel({4, 6}), kRed);
    // Right and bottom are exclusive: the last pixel filled is {4, 6}.
    EXPECT_EQ(target.GetPixel({5, 6}), kWhite);
    EXPECT_EQ(target.GetPixel({4, 7}), kWhite);
    EXPECT_EQ(GetBkColor(target), kBlue);
}

TEST(GetSafeSysColor, GivesTheSystemsColoursAndAStandInForAnUnknownIndex) {
    for (const int index : {COLOR_BTNFACE, COLOR_WINDOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT})
        EXPECT_EQ(GetSafeSysColor(index), GetSysColor(index)) << index;
    EXPECT_EQ(GetSafeSysColor(200), GetSysColor(COLOR_WINDOWTEXT));
}

TEST(ResolveColor, ShowsTheSpecialColoursAsTheSystemsOnes) {
    EXPECT_EQ(ResolveColor(kAutomaticColor), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(ResolveColor(kWindowColor), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ResolveColor(kRed), kRed);
    EXPECT_TRUE(IsSpecialColor(kWindowColor));
    EXPECT_FALSE(IsSpecialColor(kRed));
}

TEST(DrawBitmapCentered, PutsTheBitmapInTheMiddleAndClipsItToTheRectangle) {
    const WindowDC screen;
    const GdiBitmap bitmap{CreateCompatibleBitmap(screen, 4, 4)};
    {
        const MemoryDC painter;
        // The selection ends with the block, because a bitmap can be selected into only one device
        // context at a time and the drawing below needs it.
        const ScopedSelect selected{painter, bitmap};
        SolidRect(painter, {0, 0, 4, 4}, kRed);
    }
    BitmapCanvas target{{20, 20}};
    DrawBitmapCentered(target, bitmap, {0, 0, 10, 10});
    // (10 - 4) / 2 is 3, so the bitmap covers the pixels 3 to 6 each way.
    EXPECT_EQ(target.GetPixel({3, 3}), kRed);
    EXPECT_EQ(target.GetPixel({6, 6}), kRed);
    EXPECT_EQ(target.GetPixel({2, 3}), kWhite);
    EXPECT_EQ(target.GetPixel({7, 6}), kWhite);
    // Into a rectangle smaller than the bitmap: nothing outside it.
    DrawBitmapCentered(target, bitmap, {12, 12, 14, 14});
    EXPECT_EQ(target.GetPixel({12, 12}), kRed);
    EXPECT_EQ(target.GetPixel({13, 13}), kRed);
    // Centred on 13, the bitmap would cover 11 to 14; clipping leaves only 12 and 13.
    EXPECT_EQ(target.GetPixel({11, 11}), kWhite);
    EXPECT_EQ(target.GetPixel({14, 14}), kWhite);
}

TEST(DrawButton, UpAndDownFillTheFaceAndDifferInTheirEdges) {
    BitmapCanvas up{{20, 20}};
    BitmapCanvas down{{20, 20}};
    DrawButtonUp(up, {0, 0, 20, 20});
    DrawButtonDown(down, {0, 0, 20, 20});
    EXPECT_EQ(up.GetPixel({10, 10}), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(down.GetPixel({10, 10}), GetSysColor(COLOR_BTNFACE));
    // A raised edge is light at the top left, a sunken one dark.
    EXPECT_EQ(down.GetPixel({0, 0}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(up.GetPixel({0, 0}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(up.GetPixel({19, 19}), GetSysColor(COLOR_3DDKSHADOW));
}

TEST(DrawGroove, IsADarkLineAboveALightOneAtTheMiddle) {
    BitmapCanvas target{{30, 10}};
    DrawGroove(target, {0, 0, 30, 10});
    // In a height of 10 the middle is 5: the dark line lies at 4 and the light one at 5.
    EXPECT_EQ(target.GetPixel({15, 4}), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(target.GetPixel({15, 5}), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(target.GetPixel({15, 2}), kWhite);
}

TEST(GetDefaultGUIFont, IsTheMessageFontAtTheSizeAskedScaledToTheScreen) {
    const GdiFont font = GetDefaultGUIFont(13);
    ASSERT_NE(font.Get(), nullptr);
    LOGFONTA description{};
    GetObjectA(font, sizeof(description), &description);
    const WindowDC screen;
    // A negative height asks for the height of the characters, not of the cell. At 96 dots per
    // inch 13 stays 13; at 120 it becomes 16.
    EXPECT_EQ(description.lfHeight, -MulDiv(13, GetDeviceCaps(screen, LOGPIXELSY), 96));
    NONCLIENTMETRICSA metrics{};
    // The system reads the size to know which structure it is to fill, so it must be set before
    // the call.
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    EXPECT_STREQ(description.lfFaceName, metrics.lfMessageFont.lfFaceName);
    // Each call makes a font of its own, which its caller deletes.
    const GdiFont other = GetDefaultGUIFont();
    EXPECT_NE(other.Get(), font.Get());
}

TEST(StdButtonDrawItem, SinksThePressedFaceAndLeavesTheContentsInside) {
    BitmapCanvas target{{40, 20}};
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hDC = target;
    item.rcItem = {0, 0, 40, 20};
    const Rect up = Widgetry::StdButtonDrawItem(item);
    item.itemState = ODS_SELECTED;
    const Rect down = Widgetry::StdButtonDrawItem(item);
    // The edge takes 2 pixels on each side; pressed, the same rectangle moves to {3, 3, 39, 19}.
    EXPECT_EQ(up, (Rect{2, 2, 38, 18}));
    EXPECT_EQ(down, up.Translated({1, 1}));
    EXPECT_EQ(target.GetPixel({20, 10}), GetSysColor(COLOR_BTNFACE));
    // A default button has a dark frame around its edge.
    item.itemState = ODS_DEFAULT;
    // The frame takes one pixel more on each side than the plain edge. The assignment replaced the
    // state, so the button is no longer pressed.
    EXPECT_EQ(Widgetry::StdButtonDrawItem(item), (Rect{3, 3, 37, 17}));
    EXPECT_EQ(target.GetPixel({0, 10}), GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace
}  // namespace ledgrove
