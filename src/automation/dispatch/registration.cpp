// The registry entries of the application object, and its type library's registration.
#include "automation/dispatch/registration.h"

#include <array>
#include <vector>

#include "automation/com/type_library.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/ole_server_doc.h"
#include "resources/outside_programs_ids.h"

namespace ledgrove {
namespace {

// Enters and removes the registry entries by which COM finds the application object, along with
// the registration of its type library. Registering starts with the library, because the library's
// id and version go into the class entries. Unregistering deletes the class keys first and then
// asks the library for the identity under which it was registered. Both load the library from the
// program's own module through FindDispatchLibrary.
constexpr const char* kClasses = "Software\\Classes\\";
/// The length of a GUID's text in braces.
constexpr std::size_t kGuidTextLength = 38;

/// The type library of the dispatch model, with its file as the system records it.
struct DispatchLibrary {
    // Null when the library could not be found or loaded; callers test it before they use anything
    // else here.
    ComPtr<ITypeLib> library;
    std::wstring path;  // the system's call takes it unchanged, though not as constant
};

// Builds the form of path that names a type library inside a module: the module's file, a
// backslash and the resource number. Number 2 in C:\App\a.dll would give C:\App\a.dll\2.
DispatchLibrary FindDispatchLibrary() {
    std::array<wchar_t, MAX_PATH> file{};
    const DWORD length = ::GetModuleFileNameW(GetOwnModule(), file.data(), MAX_PATH);
    // A path that does not fit is cut and answered with the buffer's size, so a length of MAX_PATH
    // is a failure; a cut path would name some other file.
    if (length == 0 || length >= MAX_PATH)
        return {};
    DispatchLibrary found{.path = std::wstring{file.data(), length} + L"\\" +
                                  std::to_wstring(static_cast<int>(TypeLibrary::Dispatch))};
    // REGKIND_NONE only loads. The library can thus be looked up for unregistering without being
    // registered by the way.
    if (FAILED(::LoadTypeLibEx(found.path.c_str(), REGKIND_NONE, found.library.Put())))
        return {};
    return found;
}

// Keeps the given path when the system has no short one, as for a file that does not exist. A
// result too long for the buffer is answered with the size needed, which fails the second test.
std::string ShortPath(const std::string& path) {
    std::array<char, MAX_PATH> shortened{};
    const DWORD length = ::GetShortPathNameA(path.c_str(), shortened.data(), MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::string{shortened.data(), length} : path;
}

// The class id's text stands in for an empty resource string, so the entries are not left without
// a description.
std::string TypeName(const std::string& classText) {
    std::string name = LoadResString(IDS_APPLICATION_TYPE_NAME);
    return name.empty() ? classText : name;
}

// Asks whether the key is gone after the call, so success counts as well as a key that was not
// there.
bool IsMissing(LSTATUS result) {
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND || result == ERROR_BADKEY;
}

}  // namespace

const CLSID& GetAutoAppClassId() {
    return __uuidof(AutoApp);
}

bool RegisterAutoAppServer(const std::string& server) {
    DispatchLibrary found = FindDispatchLibrary();
    if (!found.library || FAILED(::RegisterTypeLib(found.library.Get(), found.path.data(), nullptr)))
        return false;
    TLIBATTR* attributes = nullptr;
    if (FAILED(found.library->GetLibAttr(&attributes)))
        return false;
    // The id and the version are copied out here because the attributes must not be used after
    // ReleaseTLibAttr.
    const GUID libraryId = attributes->guid;
    const std::string version =
        std::to_string(attributes->wMajorVerNum) + "." + std::to_string(attributes->wMinorVerNum);
    found.library->ReleaseTLibAttr(attributes);

    const std::string classText = GuidToText(GetAutoAppClassId());
    const std::string libraryText = GuidToText(libraryId);
    // The expected 38 characters are 32 digits, 4 hyphens and 2 braces. Any other length would
    // make a malformed key, so no class entry is written.
    if (classText.size() != kGuidTextLength || libraryText.size() != kGuidTextLength)
        return false;
    const std::string typeName = TypeName(classText);
    const std::string classKey = "CLSID\\" + classText;
    // The entries lead both ways: from the program id to the class id, by which a client creates
    // the object, and from the class id back to the program id.
    const std::vector<ClassEntry> entries{
        {kAutoAppProgId, "", typeName},
        {std::string{kAutoAppProgId} + "\\CLSID", "", classText},
        {classKey, "", typeName},
        {classKey + "\\ProgID", "", kAutoAppProgId},
        {classKey + "\\LocalServer32", "", ShortPath(server)},
        {classKey + "\\TypeLib", "", libraryText},
        {classKey + "\\Version", "", version},
    };
    return EnterClassEntries(entries, ClassScope::UserAndWineMachine);
}

bool UnregisterAutoAppServer() {
    const std::string classKey = kClasses + ("CLSID\\" + GuidToText(GetAutoAppClassId()));
    const std::string progIdKey = kClasses + std::string{kAutoAppProgId};
    bool removed = true;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        // The deletion stands to the left of `&& removed`, so it runs even after an earlier one
        // has failed, and the answer still remembers that failure.
        removed = IsMissing(RegDeleteKeyTree(root, classKey)) && removed;
        removed = IsMissing(RegDeleteKeyTree(root, progIdKey)) && removed;
    }
    // The library is needed for its id and version; when it cannot be loaded, the answer rests on
    // the keys alone.
    if (const DispatchLibrary found = FindDispatchLibrary(); found.library) {
        TLIBATTR* attributes = nullptr;
        if (SUCCEEDED(found.library->GetLibAttr(&attributes))) {
            const HRESULT result = ::UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                                       attributes->wMinorVerNum, attributes->lcid, attributes->syskind);
            BSTR path = nullptr;
            // A failure to unregister does not count by itself, since a library that was not
            // registered fails too. Only when the system still finds a path for it is it held to
            // be there. After a success the query is not made and `path` stays null, which
            // SysFreeString accepts.
            const bool stillThere =
                FAILED(result) && SUCCEEDED(::QueryPathOfRegTypeLib(attributes->guid, attributes->wMajorVerNum,
                                                                    attributes->wMinorVerNum, attributes->lcid, &path));
            ::SysFreeString(path);
            found.library->ReleaseTLibAttr(attributes);
            removed = !stillThere && removed;
        }
    }
    return removed;
}

LSTATUS RegDeleteKeyTree(HKEY key, const std::string& subkey) {
    HKEY opened = nullptr;
    LSTATUS result = ::RegOpenKeyExA(key, subkey.c_str(), 0, KEY_READ | KEY_WRITE, &opened);
    if (result != ERROR_SUCCESS)
        return result;
    // A key's name has at most 255 characters, so with its terminator it fits.
    std::array<char, 256> child{};
    for (;;) {
        // The call replaces the length with that of the name found, so it must be set to the full
        // size again in each round.
        DWORD length = static_cast<DWORD>(child.size());
        // The index stays 0 because each deletion moves the next subkey to the front; counting up
        // would pass over some of them.
        result = ::RegEnumKeyExA(opened, 0, child.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (result != ERROR_SUCCESS)
            break;
        result = RegDeleteKeyTree(opened, std::string{child.data(), length});
        if (result != ERROR_SUCCESS)
            break;
    }
    ::RegCloseKey(opened);
    // Running out of subkeys is the normal end of the loop, and a subkey that was already gone is
    // no obstacle. After any other error, such as denied access to a subkey, this key is left in
    // place and the error is answered.
    if (result == ERROR_NO_MORE_ITEMS || result == ERROR_BADKEY || result == ERROR_FILE_NOT_FOUND)
        result = ::RegDeleteKeyA(key, subkey.c_str());
    return result;
}

}  // namespace ledgrove
