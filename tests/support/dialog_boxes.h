// What a window hook can tell of a dialog box that is being activated.
#pragma once

#include <windows.h>

#include <string>

namespace ledgrove::test {

/// Whether a window that a hook of this thread hears of is a dialog box of this process. The system also asks the
/// hook about other programs' boxes: when a window of this thread goes away, it tries to activate the window that
/// lies next, whoever owns it.
bool IsOwnDialogBox(HWND window);

/// Whether the box is modeless: a modal run disables the box's owner, and a box without owner is taken for modal.
bool IsModeless(HWND box);

/// The texts of the box's labels, one after the other.
std::string DialogBoxText(HWND box);

}  // namespace ledgrove::test
