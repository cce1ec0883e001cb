// The help pop-up: a small window at the pointer with one text, gone at the next click or key.
#pragma once

#include <windows.h>

#include <string>

namespace hintcord {

/// The pop-up's window class, by which tests find it.
constexpr char kPopupClass[] = "HintcordHelpPopup";

/// Replaces any pop-up that is shown by one with the text, its top left corner at the screen point.
void ShowPopup(HWND owner, const std::string& text, POINT at);

}  // namespace hintcord
