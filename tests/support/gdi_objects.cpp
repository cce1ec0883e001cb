// Counting the GDI objects of the process.
#include "support/gdi_objects.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <windows.h>

namespace ledgrove::test {

namespace {

// Counts, lists and describes the GDI objects of this process, so that a test can tell what a
// piece of code leaves behind. The count is the system's own or, where that is 0, the length of
// the list that comes from probing each handle value from 1 to 0xFFFF. That list is in ascending
// order, on which the binary search for added objects relies.
constexpr std::uintptr_t kHandleIndexes = 0x10000;

std::string Hex(unsigned long value) {
    std::array<char, 16> text{};
    // A COLORREF holds blue, green and red from the high byte to the low, so pure red reads 0000FF
    // and pure blue FF0000.
    std::snprintf(text.data(), text.size(), "%06lX", value);
    return text.data();
}

}  // namespace

int CountGdiObjects() {
    const int count = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    // Wine does not count, but knows a handle by its index alone.
    return count != 0 ? count : static_cast<int>(ListGdiObjects().size());
}

std::vector<std::uintptr_t> ListGdiObjects() {
    std::vector<std::uintptr_t> handles;
    for (std::uintptr_t index = 1; index < kHandleIndexes; ++index) {
        // GetObjectType answers 0 for a value that is no GDI object, which makes it the test for a
        // handle in use.
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0)
            handles.push_back(index);
    }
    return handles;
}

std::string DescribeGdiObject(std::uintptr_t handle) {
    const auto object = reinterpret_cast<HGDIOBJ>(handle);
    switch (::GetObjectType(object)) {
    case OBJ_FONT: {
        LOGFONTA font{};
        ::GetObjectA(object, sizeof font, &font);
        // A negative height is that of the characters, a positive one that of the cell. The
        // escapement is in tenths of a degree, so "at 900" is text running straight up.
        return std::string{"font "} + font.lfFaceName + " " + std::to_string(font.lfHeight) +
               (font.lfWeight >= FW_BOLD ? " bold" : "") + (font.lfItalic ? " italic" : "") +
               (font.lfUnderline ? " underline" : "") + (font.lfStrikeOut ? " struck out" : "") +
               (font.lfEscapement ? " at " + std::to_string(font.lfEscapement) : "");
    }
    case OBJ_BITMAP: {
        BITMAP bitmap{};
        ::GetObjectA(object, sizeof bitmap, &bitmap);
        return "bitmap " + std::to_string(bitmap.bmWidth) + "x" + std::to_string(bitmap.bmHeight) + "x" +
               std::to_string(bitmap.bmBitsPixel);
    }
    case OBJ_PEN: {
        LOGPEN pen{};
        ::GetObjectA(object, sizeof pen, &pen);
        return "pen " + Hex(pen.lopnColor) + " style " + std::to_string(pen.lopnStyle);
    }
    // Only the kind is told, since an extended pen is described by an EXTLOGPEN of variable length
    // and not by a LOGPEN.
    case OBJ_EXTPEN:
        return "pen (extended)";
    case OBJ_BRUSH: {
        LOGBRUSH brush{};
        ::GetObjectA(object, sizeof brush, &brush);
        return "brush " + Hex(brush.lbColor) + " style " + std::to_string(brush.lbStyle);
    }
    case OBJ_DC: {
        // A window's context names its window's class; one of the screen, or a printer's, names none.
        std::array<char, 64> className{};
        if (const HWND window = ::WindowFromDC(static_cast<HDC>(object)))
            ::GetClassNameA(window, className.data(), static_cast<int>(className.size()));
        return className[0] ? std::string{"device context of a window of class "} + className.data()
                            : std::string{"device context"};
    }
    case OBJ_MEMDC: {
        // A new memory context starts with a 1x1 bitmap, so "1x1" usually means that no other
        // bitmap is selected into it.
        BITMAP bitmap{};
        ::GetObjectA(::GetCurrentObject(static_cast<HDC>(object), OBJ_BITMAP), sizeof bitmap, &bitmap);
        return "memory context on a bitmap " + std::to_string(bitmap.bmWidth) + "x" + std::to_string(bitmap.bmHeight);
    }
    case OBJ_REGION:
        return "region";
    case OBJ_PAL:
        return "palette";
    case OBJ_ENHMETADC:
    case OBJ_METADC:
        return "metafile context";
    case OBJ_ENHMETAFILE:
    case OBJ_METAFILE:
        return "metafile";
    case 0:
        return "gone";
    default:
        return "object of kind " + std::to_string(::GetObjectType(object));
    }
}

std::string DescribeGdiObjectsAdded(const std::vector<std::uintptr_t>& before) {
    std::string added;
    for (const std::uintptr_t handle : ListGdiObjects()) {
        if (!std::ranges::binary_search(before, handle))
            added += " " + DescribeGdiObject(handle) + ";";
    }
    return added;
}

void ExpectRepeatingLeavesNoGdiObjects(const std::function<void()>& action) {
    action();
    const int held = CountGdiObjects();
    for (int round = 0; round < 3; ++round)
        action();
    // One object left per round shows as a difference of 3: 40 held before, 43 now.
    EXPECT_EQ(CountGdiObjects(), held) << "GDI objects left by three rounds";
}

}  // namespace ledgrove::test
