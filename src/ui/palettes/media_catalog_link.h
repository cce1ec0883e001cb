// The one link of the process to the media catalogue library: found through the machine's registry, loaded while any
// palette host exists. Other users find the loaded library by its file name and resolve its entry points each time.
#pragma once

#include <array>
#include <string>

#include "platform/base/com/com_ptr.h"
#include "platform/base/com/media_catalog.h"

namespace ledgrove {

/// The keys under HKEY_LOCAL_MACHINE whose default value names the library, in the order read.
inline constexpr std::array<const char*, 3> kMediaCatalogKeys{
    "SOFTWARE\\Orvane\\Share\\Media\\1.0",
    "SOFTWARE\\Varnholt\\TAM Clipvault\\7.0",
    "SOFTWARE\\Varnholt\\Clipvault\\9.0",
};

class CMediaCatalogLink {
public:
    /// What `Load` answers when no key names a library.
    static constexpr DWORD kNoLibrary = ERROR_REGISTRY_CORRUPT;

    CMediaCatalogLink() = default;
    ~CMediaCatalogLink() { Unload(); }
    CMediaCatalogLink(const CMediaCatalogLink&) = delete;
    CMediaCatalogLink& operator=(const CMediaCatalogLink&) = delete;

    /// 0 when the library is loaded, also when it was already; else the system's error code.
    DWORD Load();
    void Unload();
    bool IsLoaded() const { return m_library != nullptr; }

    /// Null when no library is loaded or it has no such entry point.
    void* GetProc(const char* name) const;
    /// True when `subject` holds an interface afterwards.
    bool OpenSubject(const CatalogSubjectRequest& request, ComPtr<ICatalogSubject>& subject);
    bool SetNotify(CatalogNotification code, CatalogNotifyCallback callback);
    void RegisterClipFormats();

private:
    HMODULE m_library = nullptr;
    VsOpenSubjectProc m_openSubject = nullptr;
    VsSetNotifyProc m_setNotify = nullptr;
    CLIPFORMAT m_clipFileData = 0;
    CLIPFORMAT m_clipInfo = 0;
    CLIPFORMAT m_objectDescriptor = 0;
    CLIPFORMAT m_subjectInterface = 0;
};

/// The path that the first key with a non-empty default value gives; empty when none does.
std::string FindMediaCatalogPath();

/// An entry point of the library when it is loaded already (nothing is loaded here); null otherwise.
void* FindLoadedCatalogEntry(const char* name);

/// Whether the subject carries its collection's subject flag; false when any step finds nothing.
bool GetCatalogSubjectFlag(ICatalogSubject& subject);

/// A name taken into a catalogue name buffer: cut to what the buffer holds with its terminator.
void CopyCatalogName(char (&into)[kCatalogNameLength], const std::string& name);

}  // namespace ledgrove
