// Loading the resource library and its texts, and filling in their inserts.
#include "platform/base/text/resource_strings.h"

#include <array>

#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;  // the linker's name for the start of this module

namespace ledgrove {
namespace {

constexpr char kDecimalPlaceholder = '\x9B';
constexpr std::size_t kLongestPath = 32768;

LibraryHandle LoadFromOwnFolder(std::string_view fileName, DWORD flags) {
    return LibraryHandle{::LoadLibraryExA(JoinPath(GetOwnFolder(), fileName).c_str(), nullptr, flags)};
}

/// The length of the placeholder that takes the next insert, when the text starts with one; else 0.
std::size_t MatchNextInsert(std::string_view text) {
    for (const std::string_view placeholder : {"%s", "%d", "%i", "%u", "%ld", "%lu"}) {
        if (text.starts_with(placeholder))
            return placeholder.size();
    }
    return 0;
}

}  // namespace

HMODULE GetOwnModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::string GetOwnFolder() {
    std::string path(kLongestPath, '\0');
    path.resize(::GetModuleFileNameA(GetOwnModule(), path.data(), static_cast<DWORD>(path.size())));
    return path.substr(0, path.size() - GetFileNameFromPath(path).size());
}

LibraryHandle LoadCompanionResources(std::string_view fileName) {
    return LoadFromOwnFolder(fileName, LOAD_LIBRARY_AS_DATAFILE);
}

LibraryHandle LoadCompanionLibrary(std::string_view fileName) {
    return LoadFromOwnFolder(fileName, LOAD_WITH_ALTERED_SEARCH_PATH);
}

namespace {
HMODULE g_standInResources = nullptr;
}  // namespace

HMODULE GetResourceModule() {
    static const LibraryHandle module = LoadCompanionResources("RUVOZID.DLL");
    return g_standInResources ? g_standInResources : module.get();
}

HMODULE SetResourceModule(HMODULE module) {
    return std::exchange(g_standInResources, module);
}

std::string LoadResString(ResourceId id) {
    return LoadResString(GetResourceModule(), id);
}

std::string LoadResString(HMODULE module, ResourceId id) {
    // With a buffer size of 0 the call answers a pointer into the resource itself.
    const wchar_t* text = nullptr;
    const int length = module ? ::LoadStringW(module, id, reinterpret_cast<wchar_t*>(&text), 0) : 0;
    return length > 0 ? ReplaceDecimalPlaceholder(ToAnsi({text, static_cast<std::size_t>(length)})) : std::string{};
}

std::string ReplaceDecimalPlaceholder(std::string_view text) {
    if (text.find(kDecimalPlaceholder) == text.npos)
        return std::string{text};
    std::array<char, 4> separator{'.'};
    ::GetLocaleInfoA(LOCALE_SYSTEM_DEFAULT, LOCALE_SDECIMAL, separator.data(), separator.size());
    return ReplaceChar(text, kDecimalPlaceholder, separator.data());
}

std::string FormatText(std::string_view pattern, std::initializer_list<TextInsert> inserts) {
    std::string result;
    const auto append = [&](std::size_t index) {
        if (index < inserts.size())
            result += inserts.begin()[index].text;
    };
    for (std::size_t next = 0; !pattern.empty();) {
        std::size_t used = 2;
        if (const std::size_t length = MatchNextInsert(pattern)) {
            append(next++);
            used = length;
        } else if (pattern.size() > 1 && pattern[0] == '%' && pattern[1] >= '1' && pattern[1] <= '9') {
            append(pattern[1] - '1');
        } else if (pattern.starts_with("%%")) {
            result += '%';
        } else {
            result += pattern.front();
            used = 1;
        }
        pattern.remove_prefix(used);
    }
    return result;
}

}  // namespace ledgrove
