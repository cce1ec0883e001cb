// Starts the user's web browser, and the command lines that scripts hand over.
#pragma once

#include <string>
#include <string_view>

namespace ledgrove {

/// By its prefix, in lower case; "www." alone does not make one.
bool IsInternetAddress(std::string_view text);

/// A command line from the registry, made ready for an address to be appended. Empty for an empty one.
std::string PrepareBrowserCommand(std::string_view registered);
/// Empty when no browser is registered.
std::string GetBrowserCommand();

/// Tells the user when the browser cannot be started.
bool LaunchBrowser(std::string_view address);

/// Opens an internet address in the browser, and has the shell open anything else, with the arguments that follow it.
bool LaunchCommand(std::string_view commandLine);

}  // namespace ledgrove
