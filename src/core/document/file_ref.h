// A reference to a file outside the document, which can tell whether the file has changed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ledgrove {

class CArchive;

class CFileRef {
public:
    /// A last-write time: the two halves of a FILETIME. Zero means never seen.
    using FileTime = std::uint64_t;

    enum class RefreshResult { Found = 0, NoPath = 1, NotFound = 2 };

    /// Keeps `path`, and resolves it against the folder of `base` when it is relative and `base` is not empty. Looks at
    /// no disk: the time stays, see Refresh.
    void SetPath(const std::string& path, const std::string& base = {});
    /// Keeps `path` as it stands and, when the file can be read, its time. Returns whether it can.
    bool SetExistingPath(const std::string& path);
    /// The full path, by which the file is opened.
    const std::string& GetPath() const { return m_fullPath; }
    /// The path as the owner supplied it.
    const std::string& GetGivenPath() const { return m_givenPath; }
    /// Whether the file at the full path can be opened for reading.
    bool Exists() const { return FileExists(m_fullPath); }
    static bool FileExists(const std::string& path);
    /// Whether a full path lies on a disk of this machine: a path on a server, a device or a drive that the network
    /// provides is not, nor is one that is not full.
    static bool IsLocalPath(std::string_view path);

    /// Remembers the file's present last-write time.
    RefreshResult Refresh();
    /// Whether the file's present time is `time`. For a missing file the remembered time stands in.
    bool IsUnchanged(FileTime time) const;
    FileTime GetFileTime() const { return m_fileTime; }
    void SetFileTime(FileTime time) { m_fileTime = time; }
    /// The remembered time as a long local date and time; empty when there is none.
    std::string GetTimeText() const;

    bool HasExtension(std::string_view extension) const;
    bool IsSamePath(const CFileRef& other) const;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    std::string m_fullPath;
    std::string m_givenPath;
    FileTime m_fileTime = 0;
};

}  // namespace ledgrove
