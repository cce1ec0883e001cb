// What the person who uses the editor at random sees of its windows: their kinds, texts and controls, and the
// stacking of the windows that others own.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace ledgrove::random_use {

std::string ClassOf(HWND window);
/// The class as a log names it, without the handles that a class of the framework carries after its name, which
/// differ from one run to the next.
std::string KindOf(HWND window);
std::string TextOf(HWND window);
bool IsUsable(HWND control);
/// The usable controls of the box, or of a sheet's current page, that have an id.
std::vector<HWND> UsableControls(HWND box);
/// The top-level windows of the editor, highest first, and the document windows in each, with their places.
std::string DescribeWindows();
/// Puts each window that another owns back above its owner, as Windows always keeps it, in the order that such windows
/// stood in among themselves. Wine raises a top-level window alone when the focus moves into it and takes the window
/// server's new stacking a moment later, from events of its own: whether a tool window stood above the frame or under
/// it at the next action followed the machine's speed.
void StackOwnedWindowsAboveOwners();

}  // namespace ledgrove::random_use
