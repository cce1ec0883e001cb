// The viewer's window, which shows one page of a drawing at a time.
#pragma once

#include <string>

namespace viewer {

class Drawing;

/// Shows `page` and runs the message loop until the window is closed.
void ShowInWindow(const Drawing& drawing, const std::string& fileName, int page);

}  // namespace viewer
