#include "platform/base/system/file_list.h"

#include <algorithm>
#include <cstring>

#include "platform/base/system/win32.h"
#include "platform/base/text/strings.h"

#include <shlobj.h>

namespace ledgrove {
namespace {

/// The names, each ended by a 0 or by the end of the characters, until an empty one.
template <class Char>
std::vector<std::basic_string<Char>> SplitNames(std::basic_string_view<Char> characters) {
    std::vector<std::basic_string<Char>> names;
    while (!characters.empty() && characters.front() != Char{0}) {
        const std::size_t end = std::min(characters.find(Char{0}), characters.size());
        names.emplace_back(characters.substr(0, end));
        characters.remove_prefix(std::min(end + 1, characters.size()));
    }
    return names;
}

}  // namespace

std::vector<std::string> ReadFileList(ByteSpan list) {
    DROPFILES header{};
    if (list.size() < sizeof header)
        return {};
    std::memcpy(&header, list.data(), sizeof header);
    if (header.pFiles < sizeof header || header.pFiles > list.size())
        return {};
    const ByteSpan names = list.subspan(header.pFiles);
    if (!header.fWide)
        return SplitNames(std::string_view{reinterpret_cast<const char*>(names.data()), names.size()});
    // The offset need not be even.
    std::wstring wide(names.size() / sizeof(wchar_t), L'\0');
    std::memcpy(wide.data(), names.data(), wide.size() * sizeof(wchar_t));
    std::vector<std::string> paths;
    for (const std::wstring& name : SplitNames(std::wstring_view{wide}))
        paths.push_back(ToAnsi(name));
    return paths;
}

}  // namespace ledgrove
