// Starts the user's web browser, and the command lines that scripts hand over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ledgrove {

/// By its prefix, in lower case; "www." alone does not make one.
bool IsInternetAddress(std::string_view text);

/// A command line from the registry, made ready for an address to be appended. Empty for an empty one.
std::string PrepareBrowserCommand(std::string_view registered);
/// Empty when no handler of the scheme is registered.
std::string GetBrowserCommand(std::string_view scheme = "http");
bool HasBrowserCommand();

/// The scheme, in lower case, of an address that may be handed to the system: http, https, mailto or ftp (an address
/// that begins with "ftp." too), and without quotes or control characters. Nothing for any other text.
std::optional<std::string> GetAddressScheme(std::string_view address);
/// The address as one quoted argument of a command line.
std::string QuoteAddressArgument(std::string_view address);

/// Hands the address to the handler of its scheme. Tells the user, and runs nothing, when the address is not one that
/// may be handed over, no handler is registered, or it cannot be started.
bool LaunchBrowser(std::string_view address);

/// The key, under HKEY_LOCAL_MACHINE, whose subkeys hold the addresses of the pages that the help menu opens.
inline constexpr char kRegisteredPagesKey[] = R"(Software\Orvane\Internet\)";
/// Opens the page whose address the installation registered under the name ("Home Page", "Tech Support"), as
/// `LaunchBrowser` does; a name without an address tells the user so.
bool OpenRegisteredUrl(std::string_view keyName);

/// Opens an internet address in the browser, and has the shell open anything else, with the arguments that follow it.
bool LaunchCommand(std::string_view commandLine);

}  // namespace ledgrove
