// Pop-up menus of commands as the bars make them: their items show their commands' images beside the texts, as the
// bars' buttons do, and the bars' host names the commands.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

#include <commctrl.h>

#include "platform/framework/command_target.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// Where an item stands: its menu and its position there.
struct MenuItemPlace {
    HMENU menu = nullptr;
    int position = -1;
};

/// Gives every item of the menu and of its pop-ups that runs a command the image that the bars' host has for the
/// command, drawn by the menu's owner (platform/framework/menu_item_images.h); in a menu with images an item whose
/// command has none gets a clear one as large. The images are kept for the process.
void SetMenuImages(HMENU menu);

/// An image of a list as a menu item shows it: 32 bits a pixel with premultiplied alpha, clear where the list's mask
/// leaves the image out, with a clear strip on the right that keeps the item's text off the image. The caller owns
/// it; null when the list has no such image.
HBITMAP MakeMenuImage(HIMAGELIST list, int index);

/// A pop-up menu that it owns.
class CTPopupMenu : NonCopyable {
public:
    CTPopupMenu();
    /// Takes the menu over.
    explicit CTPopupMenu(HMENU menu);
    ~CTPopupMenu();

    /// From a list of commands: 0 is a separator, and the list ends at its end or at -1. Each item has its command's
    /// menu text and image.
    static CTPopupMenu FromCommands(std::span<const CommandId> commands);

    HMENU GetHMENU() const { return m_menu; }
    /// Gives the menu up to the caller.
    HMENU Detach() { return std::exchange(m_menu, nullptr); }
    int GetMenuItemCount() const;

    /// An item of the command at the position, or at the end when the position is past it. Without a text the
    /// item has the command's menu text from the bars' host. The item has the command's image.
    bool InsertButton(CommandId id, int position, const std::string& text = {});
    bool InsertSeparator(int position);
    /// The first item of the command, searched in order; with `recursive`, the pop-ups are searched where they stand.
    std::optional<MenuItemPlace> FindByCommandID(CommandId id, bool recursive) const;

    /// Shows the menu at the screen point for the owner, which gets the chosen command unless `flags` asks for it
    /// with TPM_RETURNCMD; then it is the answer.
    UINT TrackPopupMenu(UINT flags, Point screen, HWND owner) const;

    CTPopupMenu(CTPopupMenu&& other) noexcept : m_menu{std::exchange(other.m_menu, nullptr)} {}

private:
    HMENU m_menu;
};

}  // namespace ledgrove
