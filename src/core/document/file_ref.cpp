// A reference to a file outside the document.
#include "core/document/file_ref.h"

#include "platform/base/io/archive.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"
#include "platform/base/text/strings.h"

#include <array>
#include <bit>
#include <cctype>

namespace ledgrove {

// Keeps a path in two forms, as given and made full, with a last-write time, and answers questions
// about the file through Win32 calls. Whatever touches the disk goes by the full path. Setting a
// path leaves the old time in place until Refresh finds the file, so the two can belong to
// different files in between. Write and Read carry both paths and the time in one fixed order.
void CFileRef::SetPath(const std::string& path, const std::string& base) {
    m_givenPath = path;
    // A full path, or one on a server, stands as it is.
    m_fullPath = base.empty() || !IsRelativePath(path) ? path : MakeAbsolutePath(path, base);
}

bool CFileRef::SetExistingPath(const std::string& path) {
    SetPath(path);
    return Exists() && Refresh() == RefreshResult::Found;
}

// OPEN_EXISTING keeps the test from creating the file, and the share flags allow for another
// program that already has it open for writing.
bool CFileRef::FileExists(const std::string& path) {
    return AdoptFileHandle(::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                         OPEN_EXISTING, 0, nullptr)) != nullptr;
}

bool CFileRef::IsLocalPath(std::string_view path) {
    // Needs a letter, a colon and a slash: "C:\a" passes, while "C:a" and "\\server\a" do not.
    const bool hasDrive = path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
                          (path[2] == '\\' || path[2] == '/');
    if (!hasDrive)
        return false;
    const std::string root = std::string{path.substr(0, 2)} + '\\';
    switch (::GetDriveTypeA(root.c_str())) {
    case DRIVE_FIXED:
    case DRIVE_REMOVABLE:
    case DRIVE_CDROM:
    case DRIVE_RAMDISK:
        return true;
    default:
        return false;
    }
}

CFileRef::RefreshResult CFileRef::Refresh() {
    if (m_fullPath.empty())
        return RefreshResult::NoPath;
    WIN32_FILE_ATTRIBUTE_DATA found{};
    // On failure the remembered time stays as it was, which IsUnchanged relies on for a missing
    // file.
    if (!::GetFileAttributesExA(m_fullPath.c_str(), GetFileExInfoStandard, &found))
        return RefreshResult::NotFound;
    m_fileTime = std::bit_cast<FileTime>(found.ftLastWriteTime);
    return RefreshResult::Found;
}

bool CFileRef::IsUnchanged(FileTime time) const {
    // Refreshing a copy leaves this object's own remembered time alone, so the method can be
    // const.
    CFileRef present = *this;
    present.Refresh();
    return present.m_fileTime == time;
}

std::string CFileRef::GetTimeText() const {
    const auto time = std::bit_cast<FILETIME>(m_fileTime);
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    // The stored time is in UTC; the null argument selects the system's current time zone.
    if (m_fileTime == 0 || !::FileTimeToSystemTime(&time, &universal) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local))
        return {};
    std::array<char, 128> date{};
    std::array<char, 128> clock{};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_LONGDATE, &local, nullptr, date.data(), date.size());
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &local, nullptr, clock.data(), clock.size());
    return std::string{date.data()} + ' ' + clock.data();
}

bool CFileRef::HasExtension(std::string_view extension) const {
    return HasFileExtension(m_fullPath, extension);
}

bool CFileRef::IsSamePath(const CFileRef& other) const {
    return EqualsNoCase(m_fullPath, other.m_fullPath);
}

void CFileRef::Write(CArchive& ar) const {
    const auto time = std::bit_cast<FILETIME>(m_fileTime);
    ar.WriteString(m_fullPath);
    ar.WriteString(m_givenPath);
    // The high half goes first, although FILETIME holds the low half first; Read must take them in
    // the same order.
    ar.Write<std::uint32_t>(time.dwHighDateTime);
    ar.Write<std::uint32_t>(time.dwLowDateTime);
}

void CFileRef::Read(CArchive& ar) {
    m_fullPath = ar.ReadString();
    m_givenPath = ar.ReadString();
    FILETIME time{};
    time.dwHighDateTime = ar.Read<std::uint32_t>();
    time.dwLowDateTime = ar.Read<std::uint32_t>();
    m_fileTime = std::bit_cast<FileTime>(time);
}

}  // namespace ledgrove
