// Finds the browser in the registry, and opens what links and pages name, asking first where that runs code or
// reaches another computer.
#include "core/data/links/launching.h"

#include <algorithm>
#include <array>

#include "core/app/messages.h"
#include "core/ports/view_port.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/command_line.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

// After windows.h, whose types it uses.
#include <shellapi.h>

namespace ledgrove {
namespace {

/// WinExec answers its errors as numbers up to this.
constexpr UINT kLastStartError = 32;
/// The most characters that the system takes in a command line: a longer one starts nothing, and the shell's own
/// buffers, which some paths of it copy the text into, are no larger.
constexpr std::size_t kLongestCommandLine = 32'767;

std::string ReadClassValue(const std::string& key) {
    return RegKey::OpenForReading(HKEY_CLASSES_ROOT, key).GetStringValue({});
}

/// The command that the system opens addresses of the scheme with; for the web, also the handler of web pages.
std::string FindRegisteredHandler(std::string_view scheme) {
    if (std::string command = ReadClassValue(std::string{scheme} + R"(\shell\open\command)"); !command.empty())
        return command;
    if (scheme != "http" && scheme != "https")
        return {};
    const std::string pageClass = ReadClassValue(".htm");
    const std::string classId = pageClass.empty() ? "" : ReadClassValue(pageClass + R"(\clsid)");
    return classId.empty() ? "" : ReadClassValue(R"(CLSID\)" + classId + R"(\LocalServer32)");
}

}  // namespace

std::optional<std::string> GetAddressScheme(std::string_view address) {
    constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "mailto", "ftp"};
    if (address.starts_with("ftp."))
        return "ftp";
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string scheme = ToLower(address.substr(0, colon));
    if (std::ranges::find(kSchemes, scheme) == kSchemes.end())
        return std::nullopt;
    return scheme;
}

std::string QuoteAddressArgument(std::string_view address) {
    // A quote, a blank or a control character could end the one argument that the address is handed over as, or
    // start another: each goes as its percent code, which means the same in an address.
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string quoted{'"'};
    for (const char c : address) {
        const auto code = static_cast<unsigned char>(c);
        if (c == '"' || c == ' ' || code < 0x20 || code == 0x7F)
            quoted += {'%', kDigits[code >> 4], kDigits[code & 0xF]};
        else
            quoted += c;
    }
    return quoted + '"';
}

bool IsInternetAddress(std::string_view text) {
    constexpr std::array<std::string_view, 5> kPrefixes{"http://", "ftp://", "ftp.", "gopher.", "gopher://"};
    return std::ranges::any_of(kPrefixes, [&](std::string_view prefix) { return text.starts_with(prefix); });
}

std::string PrepareBrowserCommand(std::string_view registered) {
    constexpr std::string_view kProgramEnd = "exe";
    std::string command{registered.substr(0, registered.find("%1"))};
    // The quote that opened the placeholder.
    if (std::ranges::count(command, '"') % 2 == 1 && command.ends_with('"'))
        command.pop_back();
    if (command.empty())
        return {};
    if (command.find('"') == std::string::npos) {
        command = ToLower(command);
        const std::size_t end = command.find(kProgramEnd);
        command =
            '"' + command.substr(0, end == std::string::npos ? command.find(' ') : end + kProgramEnd.size()) + '"';
    }
    return command.ends_with(' ') ? command : command + ' ';
}

std::string GetBrowserCommand(std::string_view scheme) {
    return PrepareBrowserCommand(FindRegisteredHandler(scheme));
}

bool HasBrowserCommand() {
    return !GetBrowserCommand().empty();
}

bool LaunchBrowser(std::string_view address) {
    // Only the web and mail are handed over, each to the handler of its scheme, and never run as a command itself.
    const std::optional<std::string> scheme = GetAddressScheme(address);
    const std::string handler = scheme ? GetBrowserCommand(*scheme) : std::string{};
    const std::string quoted = QuoteAddressArgument(address);
    if (!handler.empty() && handler.size() + quoted.size() <= kLongestCommandLine &&
        WinExec((handler + quoted).c_str(), SW_SHOWNORMAL) > kLastStartError)
        return true;
    ShowMessage({.text = FormatResString(IDS_BROWSER_FAILED, address), .id = IDS_BROWSER_FAILED});
    return false;
}

std::optional<std::string> FindRemoteComputer(std::string_view path) {
    std::string text = SlashesToBackslashes(path);
    constexpr std::string_view kLongUnc = R"(\\?\UNC\)";
    constexpr std::string_view kLong = R"(\\?\)";
    if (ToLower(text).starts_with(ToLower(kLongUnc)))
        text = R"(\\)" + text.substr(kLongUnc.size());
    else if (text.starts_with(kLong))
        text = text.substr(kLong.size());
    if (text.starts_with(R"(\\)")) {
        const std::size_t end = text.find('\\', 2);
        const std::string host = text.substr(2, end == std::string::npos ? std::string::npos : end - 2);
        // The device names of this computer are not another's.
        if (host == "." || host == "?")
            return std::nullopt;
        return host;
    }
    const bool hasDrive = text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':';
    if (!hasDrive)
        return std::nullopt;
    // A drive of another computer is known by its letter.
    const std::string drive = text.substr(0, 2);
    return ::GetDriveTypeA((drive + '\\').c_str()) == DRIVE_REMOTE ? std::optional{drive} : std::nullopt;
}

bool MayReachComputerOf(std::string_view path) {
    const std::optional<std::string> computer = FindRemoteComputer(path);
    return !computer || ShowMessage({.text = FormatResString(IDS_LINK_OTHER_COMPUTER, *computer, path),
                                     .id = IDS_LINK_OTHER_COMPUTER,
                                     .icon = MessageIcon::Question,
                                     .buttons = MessageButtons::YesNo,
                                     .defaultButton = DefaultButton::Second}) == Answer::Yes;
}

bool RunsCode(std::string_view path) {
    // The kinds that the system starts as programs, or hands to a host that runs the code they hold.
    constexpr std::array<std::string_view, 30> kCodeExtensions{
        "exe", "com", "bat", "cmd", "pif",         "scr",    "cpl",       "msi",  "msp", "msc",
        "lnk", "hta", "js",  "jse", "vbs",         "vbe",    "wsf",       "wsh",  "ps1", "reg",
        "jar", "scf", "inf", "url", "application", "gadget", "appref-ms", "xbap", "dll", "ocx"};
    const std::string_view name = GetFileNameFromPath(path);
    const std::size_t dot = name.rfind('.');
    // A name without an extension is tried with the program extensions by the shell.
    if (dot == std::string_view::npos)
        return true;
    const std::string extension = ToLower(name.substr(dot + 1));
    return std::ranges::find(kCodeExtensions, extension) != kCodeExtensions.end();
}

namespace {

/// The path that a file: address names, decoded; nothing when it names no file.
std::optional<std::string> FileAddressToPath(std::string_view address) {
    std::string_view rest = address.substr(std::string_view{"file:"}.size());
    std::string path;
    if (rest.starts_with("///"))
        rest.remove_prefix(3);
    else if (rest.starts_with("//"))
        path = R"(\\)";
    else
        return std::nullopt;
    if (!path.empty())
        rest.remove_prefix(2);
    for (std::size_t at = 0; at < rest.size(); ++at) {
        if (rest[at] == '%' && at + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[at + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[at + 2]))) {
            path += static_cast<char>(std::stoi(std::string{rest.substr(at + 1, 2)}, nullptr, 16));
            at += 2;
        } else {
            path += rest[at] == '/' ? '\\' : rest[at];
        }
    }
    return path;
}

/// Whether the text begins with a scheme of an address: letters, two at least, since one is a drive, and a colon.
bool HasSchemePrefix(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return false;
    return std::ranges::all_of(text.substr(0, colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
    });
}

LaunchResult LaunchFile(const std::string& path, bool chosenByPerson) {
    // No file is named so, and the system's association would take such a character as the end of its argument.
    if (path.empty() || path.size() >= MAX_PATH || std::ranges::any_of(path, [](char c) {
            return c == '"' || c == '<' || c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20;
        }))
        return LaunchResult::Failed;
    if (!chosenByPerson && !MayReachComputerOf(path))
        return LaunchResult::Declined;
    if (RunsCode(path) && ShowMessage({.text = FormatResString(IDS_LINK_RUNS_PROGRAM, path),
                                       .id = IDS_LINK_RUNS_PROGRAM,
                                       .icon = MessageIcon::Question,
                                       .buttons = MessageButtons::YesNo,
                                       .defaultButton = DefaultButton::Second}) != Answer::Yes)
        return LaunchResult::Declined;
    const HINSTANCE result =
        ::ShellExecuteA(Port<ViewPort>::Get().GetMainWindow(), nullptr, path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return IsShellSuccess(result) ? LaunchResult::Opened : LaunchResult::Failed;
}

}  // namespace

LaunchResult LaunchTarget(std::string_view target, bool chosenByPerson) {
    if (ToLower(target.substr(0, 5)) == "file:") {
        const std::optional<std::string> path = FileAddressToPath(target);
        if (path)
            return LaunchFile(*path, chosenByPerson);
    } else if (!GetAddressScheme(target) && !HasSchemePrefix(target)) {
        return LaunchFile(std::string{target}, chosenByPerson);
    }
    return LaunchBrowser(target) ? LaunchResult::Opened : LaunchResult::Failed;
}

bool OpenRegisteredUrl(std::string_view keyName) {
    const std::string key = kRegisteredPagesKey + std::string{keyName};
    return LaunchBrowser(RegKey::OpenForReading(HKEY_LOCAL_MACHINE, key).GetStringValue({}));
}

bool LaunchCommand(std::string_view commandLine) {
    if (IsInternetAddress(commandLine))
        return LaunchBrowser(commandLine);
    const auto command = SplitCommandLine(commandLine);
    // A program's path is at most MAX_PATH characters: a longer one names nothing that could start.
    if (!command || command->program.size() >= MAX_PATH || commandLine.size() > kLongestCommandLine)
        return false;
    return IsShellSuccess(ShellExecuteA(Port<ViewPort>::Get().GetMainWindow(), "open",
                                        StripQuotes(command->program).c_str(), command->arguments.c_str(), nullptr,
                                        SW_SHOWNORMAL));
}

}  // namespace ledgrove
