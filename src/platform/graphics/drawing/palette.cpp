// The fixed 256 colours, and ordered dithering to them.
#include "platform/graphics/drawing/palette.h"

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Builds a table of 216 cube colours and 40 greys, and maps any colour to an index in it. Equal
// channels go to the nearest grey; other colours are dithered channel by channel to cube levels 51
// apart. GetColor turns an index into a colour, and CubeIndex and FindNearestGrey go the other
// way, so the three must agree on the layout. The GDI palette is filled from the same table.
constexpr int kColorCount = 256;
constexpr int kBrightest = 255;
constexpr int kCubeLevels = 6;
constexpr int kCubeStep = kBrightest / (kCubeLevels - 1);
constexpr int kFirstGrey = kCubeLevels * kCubeLevels * kCubeLevels;
/// The ramp has the greys between those of the cube: eight in each of its five steps.
constexpr int kGreysPerStep = (kColorCount - kFirstGrey) / (kCubeLevels - 1);

constexpr int kThresholdCount = 16;
constexpr int kThresholds[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

/// The level of a channel: the one below it, or the one above where the rest outweighs the pixel's threshold.
constexpr int Dither(int value, int step, int threshold) {
    // Integers only: the rest is compared with (2 * threshold + 1) / 32 of a step. For 76 the rest
    // is 25, which beats thresholds 0 to 7, so half the pixels get level 2 and half level 1. 255
    // has no rest and stays at level 5.
    return value / step + (value % step * 2 * kThresholdCount > (2 * threshold + 1) * step ? 1 : 0);
}

constexpr int CubeIndex(int red, int green, int blue) {
    return (red * kCubeLevels + green) * kCubeLevels + blue;
}

constexpr RGBQUAD GetColor(int index) {
    if (index >= kFirstGrey) {
        const int step = (index - kFirstGrey) / kGreysPerStep;
        const int place = (index - kFirstGrey) % kGreysPerStep + 1;
        // Places run from 1 to 8, since 0 and 9 would repeat greys of the cube. Index 224 is step
        // 1, place 1: 51 + 5 = 56.
        const auto grey = static_cast<BYTE>(step * kCubeStep + place * kCubeStep / (kGreysPerStep + 1));
        return {grey, grey, grey, 0};
    }
    const auto level = [&](int weight) { return static_cast<BYTE>(index / weight % kCubeLevels * kCubeStep); };
    // RGBQUAD starts with blue, the lowest digit of CubeIndex.
    return {level(1), level(kCubeLevels), level(kCubeLevels * kCubeLevels), 0};
}

/// The ramp is fine enough to need no dithering.
int FindNearestGrey(int grey) {
    const int step = grey / kCubeStep;
    const int place = (grey % kCubeStep * (kGreysPerStep + 1) + kCubeStep / 2) / kCubeStep;
    // Both ends of a step are cube greys. For 100, step is 1 and place 9, which gives level 2, the
    // grey 102. 255 has place 0, so the level never passes 5.
    if (place == 0 || place > kGreysPerStep) {
        const int level = place == 0 ? step : step + 1;
        return CubeIndex(level, level, level);
    }
    return kFirstGrey + step * kGreysPerStep + place - 1;
}

GdiPalette MakePalette() {
    // Laid out as a LOGPALETTE, which declares just one entry, with room for all of them: keep the
    // order of the fields.
    struct {
        WORD version = 0x300;
        WORD count = kColorCount;
        std::array<PALETTEENTRY, kColorCount> entries{};
    } palette;
    std::ranges::transform(CSweepingPalette::GetColors(), palette.entries.begin(), [](RGBQUAD color) {
        return PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    });
    return GdiPalette{CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette))};
}

}  // namespace

const std::array<RGBQUAD, 256>& CSweepingPalette::GetColors() {
    static constexpr auto kColors = [] {
        std::array<RGBQUAD, kColorCount> colors{};
        for (int index = 0; RGBQUAD & color : colors)
            color = GetColor(index++);
        return colors;
    }();
    return kColors;
}

std::uint8_t CSweepingPalette::DitherPixel(COLORREF color, int x, int y) {
    if (GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color))
        return static_cast<std::uint8_t>(FindNearestGrey(GetRValue(color)));
    // One threshold serves all three channels, and the pattern repeats every four pixels both
    // ways.
    const auto level = [threshold = kThresholds[y & 3][x & 3]](int value) {
        return Dither(value, kCubeStep, threshold);
    };
    return static_cast<std::uint8_t>(
        CubeIndex(level(GetRValue(color)), level(GetGValue(color)), level(GetBValue(color))));
}

HPALETTE GetSymbolPalette() {
    // Made on the first call and owned here, so callers must not delete the handle.
    static const GdiPalette palette = MakePalette();
    return palette;
}

}  // namespace ledgrove
