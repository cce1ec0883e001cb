// Starts the user's web browser, opens what links and pages name, and starts the command lines that scripts hand over.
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
/// that begins with "ftp." too). Nothing for any other text.
std::optional<std::string> GetAddressScheme(std::string_view address);
/// The address as one quoted argument of a command line: quotes, blanks and control characters go as percent codes.
std::string QuoteAddressArgument(std::string_view address);

/// Hands the address to the handler of its scheme. Tells the user, and runs nothing, when the address is not one that
/// may be handed over, no handler is registered, or it cannot be started.
bool LaunchBrowser(std::string_view address);

/// The computer that a path lies on when that is another than this one: the host of a network path, or the letter of
/// a drive that is another computer's. Nothing for a path on this computer. Reaches nothing.
std::optional<std::string> FindRemoteComputer(std::string_view path);
/// Asks the person, naming the computer and the path, before a path on another computer is touched. True for a path
/// on this computer, with no question.
bool MayReachComputerOf(std::string_view path);
/// Whether the system would run the file as a program, or hand it to a host that runs the code that it holds.
bool RunsCode(std::string_view path);

enum class LaunchResult { Opened, Declined, Failed };
/// Opens what a link or a written page names, the one way by which anything is started for them. An address goes
/// to the handler of its scheme as one argument (`LaunchBrowser`); a file: address and a path go to the shell, once
/// the person, asked by a question that names it, allowed a path on another computer (unless `chosenByPerson`: the
/// person has just chosen this very path) and a file that runs code. Declined when the person said no; Failed when
/// nothing could be opened, where an address tells the person itself.
LaunchResult LaunchTarget(std::string_view target, bool chosenByPerson = false);

/// The key, under HKEY_LOCAL_MACHINE, whose subkeys hold the addresses of the pages that the help menu opens.
inline constexpr char kRegisteredPagesKey[] = R"(Software\Orvane\Internet\)";
/// Opens the page whose address the installation registered under the name ("Home Page", "Tech Support"), as
/// `LaunchBrowser` does; a name without an address tells the user so.
bool OpenRegisteredUrl(std::string_view keyName);

/// Opens an internet address in the browser, and has the shell open anything else, with the arguments that follow it.
bool LaunchCommand(std::string_view commandLine);

}  // namespace ledgrove
