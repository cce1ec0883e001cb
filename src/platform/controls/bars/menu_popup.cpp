// Pop-up menus with the commands' images.
#include "platform/controls/bars/menu_popup.h"

#include <commctrl.h>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/exceptions.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/painting.h"
#include "platform/framework/menu_item_images.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

/// The room between a menu item's image and its text, in pixels at 96 dots per inch.
constexpr int kMenuImageGap = 4;
/// Every image of a menu is shown at the size of the commands' images, in pixels at 96 dots per inch.
constexpr Size kMenuImageSize{16, 15};

/// The largest size of the image's shape that the box holds.
Size FitInto(Size image, Size box) {
    if (image.cx * box.cy > box.cx * image.cy)
        return {box.cx, std::max(1, MulDiv(image.cy, box.cx, image.cx))};
    return {std::max(1, MulDiv(image.cx, box.cy, image.cy)), box.cy};
}

/// Draws the image into the box at the size given, stretched where that is not the list's.
void DrawFitted(HDC dc, HIMAGELIST list, int index, Size listSize, const Rect& place) {
    if (place.GetSize() == listSize) {
        ImageList_Draw(list, index, dc, place.left, place.top, ILD_NORMAL);
        return;
    }
    if (const HICON icon = ImageList_GetIcon(list, index, ILD_NORMAL)) {
        DrawIconEx(dc, place.left, place.top, icon, place.Width(), place.Height(), 0, nullptr, DI_NORMAL);
        DestroyIcon(icon);
    }
}

}  // namespace

HBITMAP MakeMenuImage(HIMAGELIST list, int index) {
    int imageWidth = 0;
    int height = 0;
    if (!list || !ImageList_GetIconSize(list, &imageWidth, &height) || imageWidth <= 0 || height <= 0)
        return nullptr;
    // Images of other lists, such as small icons, which grow with the screen's resolution, are brought to the size
    // of the commands' images, which the resolution scales too; the menu's rows then line up.
    const Size box{ScaleToScreen(kMenuImageSize.cx), ScaleToScreen(kMenuImageSize.cy)};
    const Size shown = FitInto({imageWidth, height}, box);
    const Rect place = Rect::FromSize({(box.cx - shown.cx) / 2, (box.cy - shown.cy) / 2}, shown);
    const Size size{box.cx + ScaleToScreen(kMenuImageGap), box.cy};
    try {
        // Drawn once on black and once on white: a pixel of the image is the same on both.
        const BitmapCanvas onBlack{size, RGB(0, 0, 0)};
        const BitmapCanvas onWhite{size, RGB(255, 255, 255)};
        for (const BitmapCanvas* canvas : {&onBlack, &onWhite})
            DrawFitted(*canvas, list, index, {imageWidth, height}, place);
        const std::span<const std::uint32_t> black = onBlack.GetPixels();
        const std::span<const std::uint32_t> white = onWhite.GetPixels();
        std::vector<std::uint32_t> pixels(black.size());
        for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
            const bool opaque = (black[pixel] & 0xFFFFFF) == (white[pixel] & 0xFFFFFF);
            pixels[pixel] = opaque ? (black[pixel] & 0xFFFFFF) | 0xFF000000U : 0;
        }
        return MakeMenuItemImage(size, pixels);
    } catch (const CException&) {
        return nullptr;
    }
}

namespace {

/// The bitmaps made so far, by image; menus hold them without owning them, so they live as long as the process.
HBITMAP GetMenuBitmap(const CommandImage& image) {
    static std::map<std::pair<_IMAGELIST*, int>, HBITMAP> made;
    const auto key = std::pair{image.list, image.index};
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const HBITMAP bitmap = MakeMenuImage(image.list, image.index);
    made.emplace(key, bitmap);
    return bitmap;
}

/// A clear bitmap of a size, made once a size: the image of the items without one in a menu with images.
HBITMAP GetBlankBitmap(Size size) {
    static std::map<std::pair<int, int>, HBITMAP> made;
    const auto key = std::pair{size.cx, size.cy};
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    const std::vector<std::uint32_t> clear(static_cast<std::size_t>(std::max(size.cx, 0)) * std::max(size.cy, 0), 0U);
    const HBITMAP bitmap = MakeMenuItemImage(size, clear);
    made.emplace(key, bitmap);
    return bitmap;
}

Size BitmapSize(HBITMAP bitmap) {
    BITMAP info{};
    return bitmap && ::GetObjectA(bitmap, sizeof info, &info) ? Size{info.bmWidth, info.bmHeight} : Size{};
}

/// Gives the item its command's image; leaves it as it was when its command has none.
void SetItemImage(HMENU menu, int position, CommandId id) {
    CTBarApp* app = CTBarApp::GetCurrent();
    const auto image = app && id != 0 ? app->GetCommandImage(id) : std::nullopt;
    if (const HBITMAP bitmap = image && image->list ? GetMenuBitmap(*image) : nullptr)
        SetMenuItemImage(menu, position, bitmap);
}

/// In a menu with images the items without one get a clear one as large: their texts then line up with the others,
/// the rows are even where the images are taller than a line of text, and a system that measures an item's text
/// from after its image leaves room for the widest.
void EvenOutImages(HMENU menu) {
    const int count = ::GetMenuItemCount(menu);
    Size largest;
    std::vector<int> withoutImage;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_FTYPE};
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) || (item.fType & MFT_SEPARATOR) != 0)
            continue;
        const HBITMAP image = GetMenuItemImage(menu, position);
        if (!image) {
            withoutImage.push_back(position);
            continue;
        }
        const Size size = BitmapSize(image);
        largest = {std::max(largest.cx, size.cx), std::max(largest.cy, size.cy)};
    }
    if (largest.cx <= 0 || largest.cy <= 0)
        return;
    const HBITMAP blank = GetBlankBitmap(largest);
    for (const int position : withoutImage)
        SetMenuItemImage(menu, position, blank);
}

}  // namespace

void SetMenuImages(HMENU menu) {
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE};
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) || (item.fType & MFT_SEPARATOR) != 0)
            continue;
        if (item.hSubMenu)
            SetMenuImages(item.hSubMenu);
        else
            SetItemImage(menu, position, static_cast<CommandId>(item.wID));
    }
    EvenOutImages(menu);
}

CTPopupMenu::CTPopupMenu() : m_menu{::CreatePopupMenu()} {}

CTPopupMenu::CTPopupMenu(HMENU menu) : m_menu{menu} {}

CTPopupMenu::~CTPopupMenu() {
    if (m_menu)
        ::DestroyMenu(m_menu);
}

CTPopupMenu CTPopupMenu::FromCommands(std::span<const CommandId> commands) {
    CTPopupMenu popup;
    for (const CommandId id : commands) {
        if (id == static_cast<CommandId>(-1))
            break;
        if (id == 0)
            popup.InsertSeparator(popup.GetMenuItemCount());
        else
            popup.InsertButton(id, popup.GetMenuItemCount());
    }
    SetMenuImages(popup.GetHMENU());
    return popup;
}

int CTPopupMenu::GetMenuItemCount() const {
    return m_menu ? ::GetMenuItemCount(m_menu) : 0;
}

bool CTPopupMenu::InsertButton(CommandId id, int position, const std::string& text) {
    if (!m_menu || id == 0)
        return false;
    std::string shown = text;
    if (shown.empty()) {
        if (CTBarApp* app = CTBarApp::GetCurrent())
            shown = app->GetCommandMenuText(id);
    }
    const int at = std::clamp(position, 0, GetMenuItemCount());
    if (!::InsertMenuA(m_menu, static_cast<UINT>(at), MF_BYPOSITION | MF_STRING, id, shown.c_str()))
        return false;
    SetItemImage(m_menu, at, id);
    EvenOutImages(m_menu);
    return true;
}

bool CTPopupMenu::InsertSeparator(int position) {
    const int at = std::clamp(position, 0, GetMenuItemCount());
    return m_menu && ::InsertMenuA(m_menu, static_cast<UINT>(at), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
}

namespace {

std::optional<MenuItemPlace> FindIn(HMENU menu, CommandId id, bool recursive) {
    const int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOA item{.cbSize = sizeof item, .fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE};
        if (!::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &item) || (item.fType & MFT_SEPARATOR) != 0)
            continue;
        if (item.hSubMenu) {
            if (recursive) {
                if (auto found = FindIn(item.hSubMenu, id, true))
                    return found;
            }
        } else if (item.wID == id) {
            return MenuItemPlace{menu, position};
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<MenuItemPlace> CTPopupMenu::FindByCommandID(CommandId id, bool recursive) const {
    return m_menu ? FindIn(m_menu, id, recursive) : std::nullopt;
}

UINT CTPopupMenu::TrackPopupMenu(UINT flags, Point screen, HWND owner) const {
    if (!m_menu)
        return 0;
    return static_cast<UINT>(::TrackPopupMenuEx(m_menu, flags, screen.x, screen.y, owner, nullptr));
}

}  // namespace ledgrove
