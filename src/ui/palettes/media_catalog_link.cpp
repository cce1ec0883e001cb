// Finding, loading and unloading the media catalogue library.
#include "ui/palettes/media_catalog_link.h"

#include <cstring>

#include "platform/base/com/data_source.h"

namespace ledgrove {

// Finds the media catalogue library through the registry, loads it and calls its entry points by
// name. Load has to succeed first: until then GetProc gives null and neither opening a subject nor
// setting a callback reaches the library. Entry points are looked up at first use and kept until
// Unload forgets them with the library. The free functions at the end do not use the link; they
// look for the library among the modules already loaded in the process.
std::string FindMediaCatalogPath() {
    for (const char* key : kMediaCatalogKeys) {
        char path[kCatalogNameLength]{};
        LONG size = sizeof path;
        // Reads the key's default value. A missing key, an empty value or one too long for the
        // buffer moves the search on to the next key.
        if (::RegQueryValueA(HKEY_LOCAL_MACHINE, key, path, &size) == ERROR_SUCCESS && path[0] != '\0') {
            // A registry string may be stored without its terminator, so the last byte is forced
            // to zero.
            path[kCatalogNameLength - 1] = '\0';
            return path;
        }
    }
    return {};
}

DWORD CMediaCatalogLink::Load() {
    // Loading again takes no second reference, so the single FreeLibrary in Unload matches.
    if (m_library)
        return 0;
    const std::string path = FindMediaCatalogPath();
    if (path.empty())
        return kNoLibrary;
    // The system shows no box of its own for a missing file, and the library's own dependencies are found beside it.
    const UINT previous = ::SetErrorMode(SEM_NOOPENFILEERRORBOX);
    m_library = ::LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    // Read before the error mode is restored, since a later system call may overwrite the last
    // error.
    const DWORD error = m_library ? 0 : ::GetLastError();
    ::SetErrorMode(previous);
    if (!m_library)
        return error;
    RegisterClipFormats();
    return 0;
}

void CMediaCatalogLink::Unload() {
    if (m_library)
        ::FreeLibrary(m_library);
    m_library = nullptr;
    // The kept entry points lie in the library's code and must not outlive it; after another Load
    // they are looked up afresh.
    m_openSubject = nullptr;
    m_setNotify = nullptr;
    m_clipFileData = m_clipInfo = m_objectDescriptor = m_subjectInterface = 0;
}

void* CMediaCatalogLink::GetProc(const char* name) const {
    return m_library ? reinterpret_cast<void*>(::GetProcAddress(m_library, name)) : nullptr;
}

bool CMediaCatalogLink::OpenSubject(const CatalogSubjectRequest& request, ComPtr<ICatalogSubject>& subject) {
    if (!m_openSubject)
        m_openSubject = reinterpret_cast<VsOpenSubjectProc>(GetProc("VsOpenSubject"));
    if (!m_openSubject)
        return static_cast<bool>(subject);
    // Adopt takes over the reference that the call returns without adding one, so it is released
    // once. When nothing is opened, `subject` keeps what it held.
    const ComPtr<IUnknown> opened = Ref<IUnknown>::Adopt(m_openSubject(&request));
    if (!opened)
        return static_cast<bool>(subject);
    subject = opened.As<ICatalogSubject>();
    return static_cast<bool>(subject);
}

bool CMediaCatalogLink::SetNotify(CatalogNotification code, CatalogNotifyCallback callback) {
    if (!m_setNotify)
        m_setNotify = reinterpret_cast<VsSetNotifyProc>(GetProc("VsSetNotify"));
    if (!m_setNotify)
        return false;
    m_setNotify(code, callback);
    return true;
}

void CMediaCatalogLink::RegisterClipFormats() {
    m_clipFileData = RegisterClipFormat("VRN Clip File Data");
    m_clipInfo = RegisterClipFormat("VRN Clip Info");
    m_objectDescriptor = RegisterClipFormat("Object Descriptor");
    m_subjectInterface = RegisterClipFormat("VRN Subject Interface");
}

void* FindLoadedCatalogEntry(const char* name) {
    // GetModuleHandleA neither loads the library nor adds a reference, so the entry is valid only
    // while something else keeps the library loaded.
    const HMODULE library = ::GetModuleHandleA(kMediaCatalogFileName);
    return library ? reinterpret_cast<void*>(::GetProcAddress(library, name)) : nullptr;
}

void CopyCatalogName(char (&into)[kCatalogNameLength], const std::string& name) {
    // One place is kept for the terminator: a name of kCatalogNameLength characters or more loses
    // its end.
    const std::size_t length = std::min(name.size(), kCatalogNameLength - 1);
    std::memcpy(into, name.data(), length);
    into[length] = '\0';
}

// False means that the flag is clear, but also that the names, the catalogue, the collection or
// the subject could not be found.
bool GetCatalogSubjectFlag(ICatalogSubject& subject) {
    CatalogNames names{};
    if (subject.GetNames(&names) != S_OK)
        return false;
    const auto getCatalog = reinterpret_cast<VsGetCatalogProc>(FindLoadedCatalogEntry("VsGetCatalog"));
    if (!getCatalog)
        return false;
    const ComPtr<ICatalog> catalog = ComPtr<IUnknown>{Ref<IUnknown>::Adopt(getCatalog())}.As<ICatalog>();
    if (!catalog)
        return false;
    const std::int32_t index = catalog->FindCollection(names.collection);
    // A negative index means not found. The collection is a plain pointer, so it is released by
    // hand below, after the flag has been read from it.
    ICatalogCollection* collection = index >= 0 ? catalog->GetCollection(index) : nullptr;
    if (!collection)
        return false;
    const std::int32_t found = collection->FindSubject(names.subject);
    const bool flag = found >= 0 && collection->GetSubjectFlag(found) != 0;
    collection->Release();
    return flag;
}

}  // namespace ledgrove
