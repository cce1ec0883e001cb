// Finds the browser in the registry, and starts programs.
#include "core/data/links/launching.h"

#include <algorithm>
#include <array>

#include "core/app/messages.h"
#include "core/ports/view_port.h"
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
    // Quotes and control characters could end the one argument that the address is handed over as.
    if (std::ranges::any_of(address, [](char c) { return c == '"' || static_cast<unsigned char>(c) < 0x20; }))
        return std::nullopt;
    return scheme;
}

std::string QuoteAddressArgument(std::string_view address) {
    return '"' + ReplaceChar(address, ' ', "%20") + '"';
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
    if (!handler.empty() && WinExec((handler + QuoteAddressArgument(address)).c_str(), SW_SHOWNORMAL) > kLastStartError)
        return true;
    ShowMessage({.text = FormatResString(IDS_BROWSER_FAILED, address), .id = IDS_BROWSER_FAILED});
    return false;
}

bool OpenRegisteredUrl(std::string_view keyName) {
    const std::string key = kRegisteredPagesKey + std::string{keyName};
    return LaunchBrowser(RegKey::OpenForReading(HKEY_LOCAL_MACHINE, key).GetStringValue({}));
}

bool LaunchCommand(std::string_view commandLine) {
    if (IsInternetAddress(commandLine))
        return LaunchBrowser(commandLine);
    const auto command = SplitCommandLine(commandLine);
    return command && IsShellSuccess(ShellExecuteA(Port<ViewPort>::Get().GetMainWindow(), "open",
                                                   StripQuotes(command->program).c_str(), command->arguments.c_str(),
                                                   nullptr, SW_SHOWNORMAL));
}

}  // namespace ledgrove
