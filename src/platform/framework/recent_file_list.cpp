// The list of the files opened last, kept in the profile and shown in the File menu.
#include "platform/framework/recent_file_list.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/text/strings.h"
#include "platform/framework/application.h"

namespace ledgrove {
namespace {

// The two command ids span 0xE110 to 0xE11F, which makes 16 entries; the constructor clamps to
// this, so that a command id plus an index never runs past the last command.
constexpr int kMostEntries = static_cast<int>(kLastRecentFileCommand - kFirstRecentFileCommand + 1);
/// The width, in characters, to which a long path is shortened in the menu.
constexpr UINT kMenuPathLength = 40;

std::string EntryName(int index) {
    return "File" + std::to_string(index + 1);
}

// A submenu has no command id and answers 0xFFFFFFFF, which is above the range, so it ends the run
// of recent file items just as any other command does.
bool IsRecentFileItem(HMENU menu, int position) {
    const UINT id = ::GetMenuItemID(menu, position);
    return id >= kFirstRecentFileCommand && id <= kLastRecentFileCommand;
}

}  // namespace

// At least one entry exists whatever size is asked for, which Add relies on when it takes the last
// element and the front.
CRecentFileList::CRecentFileList(int size, std::string section)
    : m_section(std::move(section)), m_names(static_cast<std::size_t>(std::clamp(size, 1, kMostEntries))) {}

int CRecentFileList::GetCount() const {
    return static_cast<int>(std::ranges::count_if(m_names, [](const std::string& name) { return !name.empty(); }));
}

// The answer is a reference, so an index outside the list needs a string that outlives the call.
const std::string& CRecentFileList::GetName(int index) const {
    static const std::string kNone;
    return index >= 0 && index < GetSize() ? m_names[static_cast<std::size_t>(index)] : kNone;
}

void CRecentFileList::Add(const std::string& path) {
    if (path.empty())
        return;
    const std::string full = FullPathOf(path);
    auto same = std::ranges::find_if(m_names, [&](const std::string& name) { return EqualsNoCase(name, full); });
    if (same == m_names.end())
        same = std::prev(m_names.end());
    // With A, B, C, adding B gives B, A, C. Adding D finds no match, so the last slot is rotated
    // to the front and overwritten: D, A, B. While the list has room, that last slot is empty and
    // no name is lost.
    std::rotate(m_names.begin(), same, std::next(same));
    m_names.front() = full;
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= GetSize())
        return;
    m_names.erase(m_names.begin() + index);
    // An empty entry replaces the erased one, because the vector's length is the list's size.
    m_names.emplace_back();
}

// Gaps in the stored entries are closed: with File1 and File3 filled and File2 empty, the names
// land at 0 and 1. GetCount and UpdateMenu depend on the filled entries standing first.
void CRecentFileList::ReadList(const CWinApp& application) {
    std::vector<std::string> read;
    for (int index = 0; index < GetSize(); ++index) {
        if (std::string name = application.GetProfileString(m_section, EntryName(index)); !name.empty())
            read.push_back(std::move(name));
    }
    read.resize(m_names.size());
    m_names = std::move(read);
}

void CRecentFileList::WriteList(const CWinApp& application) const {
    for (int index = 0; index < GetSize(); ++index)
        application.WriteProfileString(m_section, EntryName(index), m_names[static_cast<std::size_t>(index)]);
}

std::string CRecentFileList::GetMenuText(int index) const {
    char shortened[MAX_PATH]{};
    const std::string& name = GetName(index);
    // The limit counts the terminating null, so at most 39 characters of the path are shown.
    if (!::PathCompactPathExA(shortened, name.c_str(), kMenuPathLength, 0))
        std::snprintf(shortened, sizeof shortened, "%s", name.c_str());
    std::string text;
    // The number is the item's accelerator: &1 to &9, then 1&0 and on.
    const std::string number = std::to_string(index + 1);
    // Index 0 gives "&1", index 9 gives "1&0" and index 10 gives "1&1".
    text = number.size() == 1 ? "&" + number : number.substr(0, number.size() - 1) + "&" + number.back();
    text += ' ';
    for (const char character : std::string_view{shortened}) {
        // A menu takes a single ampersand as the accelerator mark, so one in the path is doubled
        // to be shown as itself.
        if (character == '&')
            text += '&';
        text += character;
    }
    return text;
}

void CRecentFileList::UpdateMenu(HMENU menu, int position) {
    // The text has to be read before the loop below deletes the item that carries it.
    if (m_placeholder.empty()) {
        char text[256]{};
        ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof text, MF_BYPOSITION);
        m_placeholder = text;
    }
    // The position stays the same because each deletion moves the following items up; the first
    // item with another command ends the loop.
    while (position < ::GetMenuItemCount(menu) && IsRecentFileItem(menu, position))
        ::DeleteMenu(menu, static_cast<UINT>(position), MF_BYPOSITION);
    const int count = GetCount();
    if (count == 0) {
        ::InsertMenuA(menu, static_cast<UINT>(position), MF_BYPOSITION | MF_STRING | MF_GRAYED, kFirstRecentFileCommand,
                      m_placeholder.c_str());
        return;
    }
    for (int index = 0; index < count; ++index) {
        ::InsertMenuA(menu, static_cast<UINT>(position + index), MF_BYPOSITION | MF_STRING,
                      kFirstRecentFileCommand + static_cast<UINT>(index), GetMenuText(index).c_str());
    }
}

}  // namespace ledgrove
