// What help says for a help id: the prompt that the resource library gives for it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace hintcord {

/// The framework's bases of help ids.
constexpr DWORD kCommandBase = 0x10000;
constexpr DWORD kResourceBase = 0x20000;
constexpr DWORD kNonClientBase = 0x40000;
constexpr DWORD kBaseMask = 0xFFFF0000;

/// The text of a help id; nothing when there is none.
std::optional<std::string> FindHelpText(DWORD helpId);
/// The text of one of the buttons that every dialog has; nothing for any other control.
std::optional<std::string> FindControlHelpText(int controlId);
/// "No help is available for this item."
std::string NoHelpText();

}  // namespace hintcord
