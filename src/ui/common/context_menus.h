// The context menus: lists of command ids that the command-bar library turns into popup menus.
#pragma once

#include <optional>
#include <span>

#include "platform/framework/command_target.h"

namespace ledgrove {

/// The ids of the context menus, by what shows them.
namespace context_menu {
constexpr unsigned kViewBackground = 109;
constexpr unsigned kViewShape = 110;
constexpr unsigned kViewLine = 111;
constexpr unsigned kViewOleObject = 115;
constexpr unsigned kBars = 128;
constexpr unsigned kRuler = 139;
constexpr unsigned kViewTextBlock = 181;
constexpr unsigned kTextEditing = 188;
constexpr unsigned kViewSnapSheet = 211;
constexpr unsigned kViewGroup = 291;
constexpr unsigned kViewDepartment = 400;
constexpr unsigned kTextAreaAlignment = 418;
constexpr unsigned kTextAreaPlacement = 419;
constexpr unsigned kTextAreaFit = 420;
constexpr unsigned kViewLegend = 421;
constexpr unsigned kFormatCommands = 33394;
}  // namespace context_menu

/// A menu's items in order; 0 is a separator. Nothing for an id that names no context menu, which shows no menu.
std::optional<std::span<const CommandId>> GetContextMenuDef(unsigned menuId);

}  // namespace ledgrove
