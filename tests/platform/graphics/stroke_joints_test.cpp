// Tests of how wide outlines meet where their segments bend: no gap where they nearly line up, no rounding where they
// turn sharply.
#include <gtest/gtest.h>

#include "platform/graphics/attributes/attribute_set.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);

/// The pixels of the paper that lie between two of ink, across or down: a stroke at least two pixels wide has none.
int CountPinholes(const BitmapCanvas& canvas) {
    const Size size = canvas.GetSize();
    // Whatever is not exactly the paper's colour counts as ink, blended shades too.
    const auto isInk = [&](int x, int y) { return canvas.GetPixel({x, y}) != kPaper; };
    int holes = 0;
    // The outermost pixels are left out, because the test reads a neighbour on each side.
    for (int y = 1; y + 1 < size.cy; ++y) {
        for (int x = 1; x + 1 < size.cx; ++x) {
            if (!isInk(x, y) && ((isInk(x - 1, y) && isInk(x + 1, y)) || (isInk(x, y - 1) && isInk(x, y + 1))))
                ++holes;
        }
    }
    return holes;
}

void DrawBox(const BitmapCanvas& canvas, const Rect& box, std::int32_t radius, std::int32_t width, double scale,
             FillKind fill = FillKind::None) {
    CDrawInfo info{canvas};
    const Size size = canvas.GetSize();
    // One logical unit covers as many pixels as the scale says: 60 pixels at a scale of 0.5 would
    // show 120 units.
    info.SetLogicalRect({0, 0, RoundToCoordinate(size.cx / scale), RoundToCoordinate(size.cy / scale)});
    info.SetOutputRect({0, 0, size.cx, size.cy});
    // The fill has the paper's colour, so CountPinholes sees the outline alone, whichever way the
    // box is filled.
    const CAttributeSet format{
        {Attribute::LineWidth, width}, {Attribute::FillKind, fill}, {Attribute::FillColor, kPaper}};
    CreateRectangle(box, radius)->Draw(info, {.attributes = &format});
}

TEST(StrokeJoints, ARoundedBoxHasNoPinholeWhereAStraightEdgeMeetsACorner) {
    constexpr double kPixelsAUnit = 200.0 / kUnitsPerInch;
    const BitmapCanvas canvas{{420, 180}, kPaper};
    for (const FillKind fill : {FillKind::None, FillKind::Solid}) {
        for (const std::int32_t width : {15, 20, 25, 30, 40}) {
            for (const std::int32_t radius : {60, 100, 144}) {
                // Shifts of a few units move the edges against the pixel grid, so that the joints
                // round differently.
                for (const std::int32_t offset : {0, 3, 5}) {
                    const RECT all{0, 0, 420, 180};
                    // The canvas is shared by all the rounds, so the ink of the previous box has
                    // to go first.
                    FillRect(canvas, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
                    DrawBox(canvas, Rect{100 + offset, 100 + offset, 2692 + offset, 1108 + offset}, radius, width,
                            kPixelsAUnit, fill);
                    EXPECT_EQ(CountPinholes(canvas), 0) << width << " " << radius << " " << offset;
                }
            }
        }
    }
}

TEST(StrokeJoints, ASharpBoxKeepsSquareCorners) {
    const BitmapCanvas canvas{{60, 60}, kPaper};
    DrawBox(canvas, Rect{10, 10, 50, 50}, 0, 6, 1);
    // Of the 6 pixels of line, 3 lie on each side of the edge: the line at 10 covers 7 to 12, the
    // one at 50 covers 47 to 52. These four are the outermost pixels, the first that a rounded or
    // bevelled corner would lose.
    for (const Point corner : {Point{7, 7}, Point{52, 7}, Point{52, 52}, Point{7, 52}})
        EXPECT_NE(canvas.GetPixel(corner), kPaper) << corner.x << ", " << corner.y;
}

}  // namespace
}  // namespace ledgrove
