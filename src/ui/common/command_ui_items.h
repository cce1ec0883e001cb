// What an update of a command's state reads and sets of the bar item that it is for, when a bar updates it.
#pragma once

#include "platform/base/system/win32.h"
#include "platform/framework/command_target.h"

namespace ledgrove {

class CBarItem;

/// The control window that an update is for; null when it comes from a menu or a button.
HWND GetCmdUIControl(const CCmdUI& ui);
CommandId GetCmdUIId(const CCmdUI& ui);
/// The bar item that an update is for while a bar updates it; null otherwise.
CBarItem* GetCmdUIBarItem(const CCmdUI& ui);
/// Sets a value of the bar item that is being updated; true when it changed.
bool SetCmdUIItemValue0(const CCmdUI& ui, LONG_PTR value);
bool SetCmdUIItemValue1(const CCmdUI& ui, LONG_PTR value);
bool SetCmdUIItemValue2(const CCmdUI& ui, LONG_PTR value);
/// Gives the face of the bar item that is being updated the image of another command; true when it changed.
bool SetCmdUIItemImage(const CCmdUI& ui, CommandId image);

}  // namespace ledgrove
