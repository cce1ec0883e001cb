// The main frame's menu and accelerators, built from the command vocabulary until the command bars replace them.
#pragma once

#include <span>
#include <string>

#include "platform/base/system/handles.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

/// One popup of the menu bar: its caption is the name of a bar, its items are commands (0 a separator).
struct MenuDef {
    CommandId barId;
    std::span<const CommandId> items;
};

std::span<const MenuDef> GetMainMenuDefs();
/// The bar id of the popup to which the system adds the list of open windows.
constexpr CommandId kWindowMenuBar = 61231;

/// The menu bar: each item's text is its command's menu text, with the shortcut that `accelerators` gives it.
UniqueHandle<HMENU, ::DestroyMenu> BuildMainMenu(HACCEL accelerators);
/// A popup with the commands (0 a separator), for a context menu.
UniqueHandle<HMENU, ::DestroyMenu> BuildPopupMenu(std::span<const CommandId> items, HACCEL accelerators = nullptr);

/// The shortcut of a command, such as "Ctrl+S"; empty when it has none.
std::string GetShortcutText(HACCEL accelerators, CommandId id);

}  // namespace ledgrove
