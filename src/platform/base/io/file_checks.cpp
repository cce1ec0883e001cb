// Questions to the file system.
#include "platform/base/io/file_checks.h"

#include <array>
#include <cctype>

#include "platform/base/paths/paths.h"
#include "platform/base/system/command_line.h"
#include "platform/base/system/handles.h"

namespace ledgrove {
namespace {

// Answers questions about paths by trying them: a search reads the attributes of the first match,
// and an open that shares nothing shows whether a file can be had alone. Both helpers turn the
// system's error boxes off through this guard, which puts the previous mode back when its scope
// ends. Failures come back as an empty value, false or 0. The answers describe the moment of
// asking, since no handle stays open afterwards.
class NoCriticalErrorBoxes : NonCopyable {
public:
    NoCriticalErrorBoxes() : m_previous(::SetErrorMode(SEM_FAILCRITICALERRORS)) {}
    ~NoCriticalErrorBoxes() { ::SetErrorMode(m_previous); }

private:
    UINT m_previous;
};

/// The attributes of the first match.
std::optional<DWORD> Search(const std::string& path) {
    const NoCriticalErrorBoxes quiet;
    WIN32_FIND_DATAA match{};
    const HANDLE search = ::FindFirstFileA(path.c_str(), &match);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    ::FindClose(search);
    return match.dwFileAttributes;
}

KernelHandle OpenUnshared(const std::string& path, DWORD access, DWORD disposition, DWORD flags = 0) {
    const NoCriticalErrorBoxes quiet;
    return AdoptFileHandle(::CreateFileA(path.c_str(), access, 0, nullptr, disposition, flags, nullptr));
}

}  // namespace

bool FileSearchFinds(std::string_view path) {
    return Search(StripQuotes(path)).has_value();
}

bool CanFindOrCreateFile(std::string_view path) {
    // The open is tried only when the search finds nothing. CREATE_NEW refuses an existing file,
    // and the new one is deleted as its handle closes at the end of this expression.
    return FileSearchFinds(path) ||
           OpenUnshared(std::string{path}, GENERIC_WRITE, CREATE_NEW, FILE_FLAG_DELETE_ON_CLOSE);
}

std::optional<std::string> ParseFileName(std::string_view path) {
    const NoCriticalErrorBoxes quiet;
    const std::string name{path};
    // The first call counts the terminating zero, the second does not: "C:\a" gives 5, then 4, and
    // the resize drops the zero. A failure gives 0 and so an empty string.
    std::string full(::GetFullPathNameA(name.c_str(), 0, nullptr, nullptr), '\0');
    full.resize(::GetFullPathNameA(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full.empty() ? std::nullopt : std::optional{full};
}

bool IsExistingFolder(std::string_view path) {
    std::string folder{path};
    RemoveTrailingBackslash(folder);
    if (folder.ends_with(':'))
        return false;
    if (const auto attributes = Search(folder))
        return (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A search does not find a root folder, so one such as "C:\" is recognised by its form alone.
    return folder.size() == 3 && std::isalnum(static_cast<unsigned char>(folder[0])) && folder.ends_with(":\\");
}

bool CanOpenFileExclusively(const std::string& path) {
    return OpenUnshared(path, GENERIC_READ, OPEN_EXISTING) != nullptr;
}

std::uint64_t GetFileSizeByName(const std::string& path) {
    const KernelHandle file = OpenUnshared(path, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    return file && ::GetFileSizeEx(file.get(), &size) ? size.QuadPart : 0;
}

std::string MakeTempFileName(std::string_view path) {
    constexpr int kTries = 10;
    const NoCriticalErrorBoxes quiet;
    const std::string folder{path.substr(0, path.size() - GetFileNameFromPath(path).size())};
    std::string name;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::array<char, 2 * MAX_PATH> made{};
        // The 0 lets the system pick a number and create the file, which proves that the name can
        // be used. Deleting it then frees the name for the caller.
        if (!::GetTempFileNameA(folder.empty() ? "." : folder.c_str(), "tam_Temp_File_", 0, made.data()))
            continue;
        name = made.data();
        if (::DeleteFileA(name.c_str()))
            break;
    }
    return name;
}

}  // namespace ledgrove
