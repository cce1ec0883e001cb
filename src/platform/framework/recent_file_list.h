// The list of the files opened last, kept in the profile and shown in the File menu.
#pragma once

#include <string>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove {

class CWinApp;

/// The first and last command of the list's entries in a menu.
constexpr UINT kFirstRecentFileCommand = 0xE110;
constexpr UINT kLastRecentFileCommand = 0xE11F;

/// A fixed number of entries, each a file name that may be empty; the filled entries come first, the most recent at
/// index 0.
class CRecentFileList {
public:
    /// Stored in the profile's `section` as File1, File2 and so on. At most 16 entries.
    explicit CRecentFileList(int size, std::string section = "Recent File List");

    int GetSize() const { return static_cast<int>(m_names.size()); }
    /// The entries that hold a name.
    int GetCount() const;
    /// Empty for an empty entry or an index outside the list.
    const std::string& GetName(int index) const;

    /// Makes the path a full path and puts it first: an entry of the same file goes, and when the list is full the
    /// last entry drops off.
    void Add(const std::string& path);
    /// The later entries move up.
    void Remove(int index);

    void ReadList(const CWinApp& application);
    void WriteList(const CWinApp& application) const;

    /// The entry's text in a menu: its number as the accelerator, and the path shortened to fit.
    std::string GetMenuText(int index) const;
    /// Puts the entries into the menu in place of the items of the list's commands from `position` on; with no entry,
    /// the first command's item stays, disabled, with the text it had when the menu was first shown.
    void UpdateMenu(HMENU menu, int position);

private:
    std::string m_section;
    std::vector<std::string> m_names;
    std::string m_placeholder;
};

}  // namespace ledgrove
