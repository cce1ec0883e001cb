// Menu item images that the menu's owner draws: marked on the item, measured and drawn by any window of the
// framework, the same on the highlight as off it, greyed when disabled.
#include <gmock/gmock.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/framework/menu_item_images.h"
#include "platform/framework/window.h"
#include "platform/graphics/drawing/gdi.h"
#include "support/windows.h"

namespace ledgrove {
namespace {

constexpr std::uint32_t kRed = 0xFFC80000U;
constexpr std::uint32_t kWhite = 0xFFFFFFFFU;
constexpr COLORREF kHighlight = RGB(0, 0, 128);

/// A 6 × 4 image, clear but for a red pixel at (1, 1) and a white one beside it.
HBITMAP MakeImage(bool blank = false) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -4, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const WindowDC screen;
    const HBITMAP image = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill_n(pixels, 24, 0U);
    if (!blank) {
        pixels[6 + 1] = kRed;
        pixels[6 + 2] = kWhite;
    }
    return image;
}

/// A window that records the item messages that reach its own tables.
class OwnerWindow : public CWnd {
public:
    std::vector<UINT> heard;

    bool OnWndMsg(Message& message) override {
        if (message.id == WM_MEASUREITEM || message.id == WM_DRAWITEM) {
            heard.push_back(message.id);
            message.result = TRUE;
            return true;
        }
        return CWnd::OnWndMsg(message);
    }
};

class MenuItemImages : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_owner.CreateEx(0, CWnd::RegisterWindowClass(0), "", WS_POPUP, {0, 0, 10, 10}, nullptr, 0));
        ::AppendMenuA(m_menu, MF_STRING, 100, "Item");
    }
    void TearDown() override { ::DestroyMenu(m_menu); }

    /// Gives the menu's item the image, which marks the image as one that owners draw.
    HBITMAP Shown(HBITMAP image) {
        SetMenuItemImage(m_menu, 0, image);
        return image;
    }

    /// Draws the item as a menu does on a canvas of the highlight colour, the image's place at (2, 2) to (10, 10).
    COLORREF DrawnPixel(HBITMAP image, UINT state, Point at) {
        const BitmapCanvas canvas{{16, 16}, kHighlight};
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_MENU;
        item.itemState = state;
        item.hDC = canvas;
        item.rcItem = {2, 2, 10, 10};
        item.itemData = reinterpret_cast<ULONG_PTR>(image);
        EXPECT_EQ(m_owner.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
        return canvas.GetPixel(at);
    }

    OwnerWindow m_owner;
    HMENU m_menu = ::CreatePopupMenu();
};

TEST_F(MenuItemImages, AnItemMarkedWithAnImageIsMeasuredByItsOwnerWhateverTheWindow) {
    const HBITMAP image = MakeImage();
    const HMENU menu = ::CreatePopupMenu();
    ::AppendMenuA(menu, MF_STRING, 100, "With");
    ::AppendMenuA(menu, MF_STRING, 101, "Plain");
    SetMenuItemImage(menu, 0, image);
    EXPECT_EQ(GetMenuItemImage(menu, 0), image);
    EXPECT_EQ(GetMenuItemImage(menu, 1), nullptr);
    MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_BITMAP};
    ::GetMenuItemInfoA(menu, 0, TRUE, &item);
    EXPECT_EQ(item.hbmpItem, HBMMENU_CALLBACK) << "the menu asks its owner";
    // A bitmap that the menu draws itself is not one of these.
    MENUITEMINFOA own{.cbSize = sizeof own, .fMask = MIIM_BITMAP, .hbmpItem = image};
    ::SetMenuItemInfoA(menu, 1, TRUE, &own);
    EXPECT_EQ(GetMenuItemImage(menu, 1), nullptr);

    MEASUREITEMSTRUCT measure{.CtlType = ODT_MENU, .itemID = 100, .itemData = reinterpret_cast<ULONG_PTR>(image)};
    EXPECT_EQ(m_owner.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure)), TRUE);
    EXPECT_EQ(measure.itemWidth, 6U);
    EXPECT_EQ(measure.itemHeight, 4U);
    EXPECT_TRUE(m_owner.heard.empty()) << "answered before the window's own tables";
    // An owner-drawn item of another kind, or a control's item, is the window's.
    MEASUREITEMSTRUCT other{.CtlType = ODT_MENU, .itemID = 101, .itemData = 12345};
    m_owner.SendMessage(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&other));
    DRAWITEMSTRUCT control{.CtlType = ODT_BUTTON, .itemData = reinterpret_cast<ULONG_PTR>(image)};
    m_owner.SendMessage(WM_DRAWITEM, 7, reinterpret_cast<LPARAM>(&control));
    EXPECT_THAT(m_owner.heard, testing::ElementsAre(WM_MEASUREITEM, WM_DRAWITEM));

    SetMenuItemImage(menu, 0, nullptr);
    EXPECT_EQ(GetMenuItemImage(menu, 0), nullptr);
    ::GetMenuItemInfoA(menu, 0, TRUE, &item);
    EXPECT_EQ(item.hbmpItem, nullptr) << "the item shows no image";
    ::DestroyMenu(menu);
    ::DeleteObject(image);
}

TEST_F(MenuItemImages, AHighlightedItemShowsItsImageAsItIsAndADisabledOneGreyed) {
    const HBITMAP image = Shown(MakeImage());
    // The image stands at the place's left, centred in its height: pixel (1, 1) of the image is (3, 5).
    const Point red{3, 5};
    const Point white{4, 5};
    const Point belowRed{4, 6};
    struct Case {
        UINT state;
        COLORREF atRed;
        COLORREF atWhite;
        COLORREF belowRed;
    };
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const Case& test : std::array<Case, 4>{{
             {0, RGB(200, 0, 0), RGB(255, 255, 255), kHighlight},
             {ODS_SELECTED, RGB(200, 0, 0), RGB(255, 255, 255), kHighlight},
             {ODS_GRAYED | ODS_DISABLED, shadow, kHighlight, light},
             {ODS_DISABLED | ODS_SELECTED, shadow, kHighlight, light},
         }}) {
        SCOPED_TRACE(test.state);
        EXPECT_EQ(DrawnPixel(image, test.state, red), test.atRed);
        EXPECT_EQ(DrawnPixel(image, test.state, white), test.atWhite) << "white is no ink when greyed";
        EXPECT_EQ(DrawnPixel(image, test.state, belowRed), test.belowRed);
        EXPECT_EQ(DrawnPixel(image, test.state, {2, 4}), kHighlight) << "the clear part leaves the background";
    }
    EXPECT_EQ(GetGreyedMenuImage(image), GetGreyedMenuImage(image)) << "made once";

    const HBITMAP blank = Shown(MakeImage(true));
    for (const UINT state : {0U, UINT{ODS_SELECTED}, UINT{ODS_GRAYED}}) {
        for (int x = 2; x < 8; ++x)
            EXPECT_EQ(DrawnPixel(blank, state, {x, 5}), kHighlight) << "a clear image draws nothing";
    }
    EXPECT_TRUE(m_owner.heard.empty());
    ::DeleteObject(blank);
    ::DeleteObject(image);
}

}  // namespace
}  // namespace ledgrove
