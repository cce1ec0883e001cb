// Menu item images drawn by the menu's owner.
#include "platform/framework/menu_item_images.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The images given to items so far; an item's data is taken for an image only when it is one of them.
std::set<HBITMAP>& KnownImages() {
    // The set holds bare handles and owns none of the bitmaps; `SetMenuItemImage` is what fills
    // it.
    static std::set<HBITMAP> known;
    return known;
}

bool IsKnownImage(ULONG_PTR data) {
    // The data is compared as a number and not followed as a pointer, so whatever value an item
    // carries may be asked about.
    return data != 0 && KnownImages().contains(reinterpret_cast<HBITMAP>(data));
}

struct ImagePixels {
    int width = 0;
    int height = 0;
    /// Row after row from the top, each 0xAARRGGBB with premultiplied colour.
    std::vector<std::uint32_t> pixels;
};

std::optional<ImagePixels> ReadPixels(HBITMAP image) {
    BITMAP size{};
    if (!image || !::GetObjectA(image, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0)
        return std::nullopt;
    ImagePixels read{size.bmWidth, size.bmHeight, {}};
    read.pixels.resize(static_cast<std::size_t>(read.width) * static_cast<std::size_t>(read.height));
    BITMAPINFO info{};
    // The negative height asks for rows from the top down, the order `ImagePixels` promises. Rows
    // of 32-bit pixels have no padding, so the vector fits them exactly: a 16 by 16 image is 256
    // values.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), read.width, -read.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const WindowDC screen;
    // GetDIBits returns the number of rows it copied; anything short of the full height counts as
    // a failure, so no half-filled image leaves here.
    if (::GetDIBits(screen, image, 0, static_cast<UINT>(read.height), read.pixels.data(), &info, DIB_RGB_COLORS) !=
        read.height)
        return std::nullopt;
    return read;
}

// A COLORREF keeps red in its lowest byte, so red and blue change places: RGB(0x12, 0x34, 0x56),
// which is 0x00563412, becomes 0xFF123456. At full alpha the premultiplied colour is the colour
// itself.
std::uint32_t Opaque(COLORREF colour) {
    return 0xFF000000U | (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) |
           std::uint32_t{GetBValue(colour)};
}

/// Ink is what a disabled image keeps: pixels mostly opaque and not white.
bool IsInk(std::uint32_t pixel) {
    // A pixel is white only when all three channels reach this value: 0xFFF0F0F0 is white,
    // 0xFFF0F0EF is still ink.
    constexpr std::uint32_t kNearWhite = 0xF0;
    const std::uint32_t alpha = pixel >> 24;
    const bool white =
        ((pixel >> 16) & 0xFF) >= kNearWhite && ((pixel >> 8) & 0xFF) >= kNearWhite && (pixel & 0xFF) >= kNearWhite;
    return alpha >= 0x80 && !white;
}

void DrawImage(HDC dc, HBITMAP image, const RECT& place) {
    BITMAP size{};
    if (!::GetObjectA(image, sizeof size, &size))
        return;
    const MemoryDC source;
    const ScopedSelect selected{source, image};
    // Centred by height, flush with the left edge: a 16-pixel image in a row from 100 to 122
    // starts at 100 + (22 - 16) / 2 = 103.
    const int top = place.top + (place.bottom - place.top - size.bmHeight) / 2;
    // AC_SRC_ALPHA blends by each pixel's own alpha and expects premultiplied colour; the constant
    // 255 adds no further fading.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dc, place.left, top, size.bmWidth, size.bmHeight, source, 0, 0, size.bmWidth, size.bmHeight, blend);
}

}  // namespace

HBITMAP MakeMenuItemImage(Size size, std::span<const std::uint32_t> pixels) {
    // Spare pixels are allowed and ignored; too few would make the copy below read past the span.
    if (size.cx <= 0 || size.cy <= 0 || pixels.size() < static_cast<std::size_t>(size.cx) * size.cy)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size.cx, -size.cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const WindowDC screen;
    const HBITMAP made = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made && bits)
        std::memcpy(bits, pixels.data(), static_cast<std::size_t>(size.cx) * size.cy * sizeof(std::uint32_t));
    return made;
}

void SetMenuItemImage(HMENU menu, int position, HBITMAP image) {
    if (image)
        KnownImages().insert(image);
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_BITMAP | MIIM_DATA};
    // HBMMENU_CALLBACK makes the system send WM_MEASUREITEM and WM_DRAWITEM to the menu's owner,
    // and the item data carries the handle to them. A null image clears both fields.
    item.hbmpItem = image ? HBMMENU_CALLBACK : nullptr;
    item.dwItemData = reinterpret_cast<ULONG_PTR>(image);
    ::SetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item);
}

HBITMAP GetMenuItemImage(HMENU menu, int position) {
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_BITMAP | MIIM_DATA};
    // Item data may serve other purposes in other menus, so it is returned as a bitmap only with
    // the callback mark and a handle that was registered.
    if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) || item.hbmpItem != HBMMENU_CALLBACK ||
        !IsKnownImage(item.dwItemData))
        return nullptr;
    return reinterpret_cast<HBITMAP>(item.dwItemData);
}

HBITMAP GetGreyedMenuImage(HBITMAP image) {
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The colours are part of the key, so a change of the system colours yields a new image
    // instead of the old one. The bitmaps stay in this map and are handed out again, so a caller
    // must not delete one.
    static std::map<std::tuple<HBITMAP, COLORREF, COLORREF>, HBITMAP> made;
    const auto key = std::tuple{image, shadow, highlight};
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const auto source = ReadPixels(image);
    if (!source)
        return nullptr;
    ImagePixels greyed{source->width, source->height, std::vector<std::uint32_t>(source->pixels.size(), 0)};
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y) * source->width + x; };
    for (int y = 0; y < source->height; ++y) {
        for (int x = 0; x < source->width; ++x) {
            // Shadow wins over highlight: ink at (3,3) alone gives shadow there and highlight at
            // (4,4), but with ink at (4,4) too, both are shadow. The tests for x and y keep the
            // look up and to the left inside the image.
            if (IsInk(source->pixels[at(x, y)]))
                greyed.pixels[at(x, y)] = Opaque(shadow);
            else if (x > 0 && y > 0 && IsInk(source->pixels[at(x - 1, y - 1)]))
                greyed.pixels[at(x, y)] = Opaque(highlight);
        }
    }
    const HBITMAP result = MakeMenuItemImage({greyed.width, greyed.height}, greyed.pixels);
    made.emplace(key, result);
    return result;
}

bool AnswerMenuItemImage(UINT id, LPARAM lParam, LRESULT& result) {
    if (id == WM_MEASUREITEM) {
        auto& item = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        BITMAP size{};
        if (item.CtlType != ODT_MENU || !IsKnownImage(item.itemData) ||
            !::GetObjectA(reinterpret_cast<HBITMAP>(item.itemData), sizeof size, &size))
            return false;
        item.itemWidth = static_cast<UINT>(size.bmWidth);
        item.itemHeight = static_cast<UINT>(size.bmHeight);
        result = TRUE;
        return true;
    }
    if (id == WM_DRAWITEM) {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlType != ODT_MENU || !IsKnownImage(item.itemData))
            return false;
        const auto image = reinterpret_cast<HBITMAP>(item.itemData);
        const bool greyed = (item.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
        // When no greyed form can be made nothing is drawn, yet the message still counts as
        // answered.
        if (const HBITMAP shown = greyed ? GetGreyedMenuImage(image) : image)
            DrawImage(item.hDC, shown, item.rcItem);
        result = TRUE;
        return true;
    }
    return false;
}

}  // namespace ledgrove
