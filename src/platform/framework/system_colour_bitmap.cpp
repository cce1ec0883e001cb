// Bitmaps of the resources drawn in the classic greys, shown in the colours that the user chose for buttons.
#include "platform/framework/system_colour_bitmap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace ledgrove {
namespace {

/// A pixel of a 32-bit DIB: blue, green, red and a spare byte.
constexpr std::uint32_t DibPixel(COLORREF colour) {
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | static_cast<std::uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

}  // namespace

GdiBitmap LoadSysColorBitmap(HMODULE module, UINT id) {
    const GdiBitmap loaded{
        static_cast<HBITMAP>(::LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION))};
    if (!loaded)
        return {};
    return MapSysColors(loaded);
}

GdiBitmap MapSysColors(HBITMAP loaded) {
    BITMAP shape{};
    if (!loaded || !::GetObjectA(loaded, sizeof shape, &shape))
        return {};
    BITMAPINFO info{};
    info.bmiHeader = {.biSize = sizeof(BITMAPINFOHEADER),
                      .biWidth = shape.bmWidth,
                      .biHeight = shape.bmHeight,
                      .biPlanes = 1,
                      .biBitCount = 32,
                      .biCompression = BI_RGB};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(shape.bmWidth) *
                                      static_cast<std::size_t>(std::abs(shape.bmHeight)));
    const WindowDC screen;
    if (pixels.empty() || !::GetDIBits(screen, loaded, 0, static_cast<UINT>(std::abs(shape.bmHeight)), pixels.data(),
                                       &info, DIB_RGB_COLORS))
        return {};
    const std::array<std::pair<std::uint32_t, std::uint32_t>, 4> mapping{{
        {DibPixel(RGB(0, 0, 0)), DibPixel(::GetSysColor(COLOR_BTNTEXT))},
        {DibPixel(RGB(128, 128, 128)), DibPixel(::GetSysColor(COLOR_BTNSHADOW))},
        {DibPixel(RGB(192, 192, 192)), DibPixel(::GetSysColor(COLOR_BTNFACE))},
        {DibPixel(RGB(255, 255, 255)), DibPixel(::GetSysColor(COLOR_BTNHIGHLIGHT))},
    }};
    for (std::uint32_t& pixel : pixels) {
        for (const auto& [from, to] : mapping) {
            if ((pixel & 0xFFFFFF) == from) {
                pixel = to;
                break;
            }
        }
    }
    void* bits = nullptr;
    GdiBitmap mapped{::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0)};
    if (!mapped || !bits)
        return {};
    std::copy(pixels.begin(), pixels.end(), static_cast<std::uint32_t*>(bits));
    ::GdiFlush();
    return mapped;
}

}  // namespace ledgrove
