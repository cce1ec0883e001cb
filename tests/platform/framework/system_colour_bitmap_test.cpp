// Bitmaps in the classic greys take the system's colours of buttons.
#include <gmock/gmock.h>

#include "platform/base/text/resource_strings.h"
#include "platform/framework/system_colour_bitmap.h"
#include "resources/shapes_ids.h"

namespace ledgrove {
namespace {

TEST(SystemColourBitmaps, TakeTheButtonColoursForTheClassicGreysAndKeepTheRest) {
    // One pixel of each classic colour, and one of another.
    const COLORREF drawn[] = {RGB(0, 0, 0), RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255),
                              RGB(200, 30, 40)};
    const COLORREF wanted[] = {::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNSHADOW),
                               ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNHIGHLIGHT), RGB(200, 30, 40)};
    const WindowDC screen;
    const GdiBitmap source{::CreateCompatibleBitmap(screen, 5, 1)};
    {
        const MemoryDC dc{screen};
        const HGDIOBJ previous = ::SelectObject(dc, source);
        for (int x = 0; x < 5; ++x)
            ::SetPixel(dc, x, 0, drawn[x]);
        ::SelectObject(dc, previous);
    }
    const GdiBitmap mapped = MapSysColors(source);
    ASSERT_TRUE(mapped);
    const MemoryDC dc{screen};
    const HGDIOBJ previous = ::SelectObject(dc, mapped);
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(::GetPixel(dc, x, 0), wanted[x]) << x;
    ::SelectObject(dc, previous);

    // From the resources: the bitmap keeps its size; an id without a bitmap gives none.
    const GdiBitmap loaded = LoadSysColorBitmap(GetResourceModule(), IDB_LINK_MARKER);
    ASSERT_TRUE(loaded);
    BITMAP shape{};
    ::GetObjectA(loaded, sizeof shape, &shape);
    EXPECT_GT(shape.bmWidth, 0);
    EXPECT_GT(shape.bmHeight, 0);
    EXPECT_FALSE(LoadSysColorBitmap(GetResourceModule(), 1));
}

}  // namespace
}  // namespace ledgrove
