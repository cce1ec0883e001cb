// Serving documents' classes: the class object that makes a served document, and the registry entries that name the
// program as a class's server.
#include "platform/framework/ole_server_doc.h"

#include "platform/base/exceptions.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "platform/framework/ole_in_place_frame.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ledgrove {

// Makes served classes reachable through COM in two ways: a class object registered for the
// running process, and registry entries that name the program's files. COleObjectFactory holds its
// registration as m_cookie, zero meaning none. EntriesOf turns a ServerRegistration into a flat
// list of keys, names and values, which Write stores and MachineHolds compares, so that
// registering and unregistering agree on what belongs to a server. The user's classes are written
// first; the machine's follow only under Wine and when the scope goes beyond the user.
COleObjectFactory::~COleObjectFactory() {
    Revoke();
}

bool COleObjectFactory::Register(DWORD context, DWORD flags) {
    // Without this a second registration would overwrite the cookie of the first, which could then
    // no longer be revoked.
    Revoke();
    return SUCCEEDED(::CoRegisterClassObject(m_classId, GetUnknown(), context, flags, &m_cookie));
}

void COleObjectFactory::Revoke() {
    // The cookie is zeroed as it is handed over, so a further call, such as the destructor's after
    // an explicit Revoke, does nothing.
    if (m_cookie != 0)
        ::CoRevokeClassObject(std::exchange(m_cookie, 0));
}

STDMETHODIMP COleObjectFactory::CreateInstance(IUnknown* outer, REFIID id, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return GuardComMethod([&] {
        const ComPtr<IUnknown> made = m_maker();
        if (!made)
            return E_OUTOFMEMORY;
        // Counts each object made, even if the QueryInterface that follows refuses the interface.
        ++m_made;
        // Adds the caller's own reference; the one in `made` is released when the lambda ends.
        return made->QueryInterface(id, result);
    });
}

namespace {

/// The class's entries, by their keys below a root of classes.
std::vector<ClassEntry> EntriesOf(const ServerRegistration& registration) {
    const std::string classKey = "CLSID\\" + GuidToText(registration.classId);
    std::vector<ClassEntry> entries{
        {classKey, "", registration.userType},
        {classKey + "\\ProgID", "", registration.progId},
        {classKey + "\\AuxUserType\\2", "", registration.shortName},
        {classKey + "\\AuxUserType\\3", "", registration.userType},
        {classKey + "\\MiscStatus", "", IntToText(static_cast<int>(registration.miscStatus))},
        {classKey + "\\Verb\\0", "", "&Edit,0,2"},
        {classKey + "\\Verb\\1", "", "&Open,0,2"},
        {classKey + "\\Insertable", "", ""},
        {registration.progId, "", registration.userType},
        {registration.progId + "\\CLSID", "", GuidToText(registration.classId)},
        {registration.progId + "\\Insertable", "", ""},
    };
    // The path and index form one value: "app.exe" with index 1 becomes "app.exe,1".
    if (!registration.iconPath.empty())
        entries.push_back(
            {classKey + "\\DefaultIcon", "", registration.iconPath + "," + IntToText(registration.iconIndex)});
    // COM starts the program with this command line, and the switch lets it tell such a start from
    // a user's.
    if (!registration.localServer.empty())
        entries.push_back({classKey + "\\LocalServer32", "", registration.localServer + " /Embedding"});
    // Two values under one key: the unnamed one is the library's path, and ThreadingModel has COM
    // keep the objects in a single-threaded apartment.
    if (!registration.inprocServer.empty()) {
        entries.push_back({classKey + "\\InprocServer32", "", registration.inprocServer});
        entries.push_back({classKey + "\\InprocServer32", "ThreadingModel", "Apartment"});
    }
    return entries;
}

constexpr const char* kClasses = "Software\\Classes\\";

bool Write(HKEY root, std::span<const ClassEntry> entries) {
    // Stops at the first entry that fails; those written before it stay.
    return std::ranges::all_of(entries, [&](const ClassEntry& entry) {
        return RegKey::OpenForWriting(root, kClasses + entry.key).SetStringValue(entry.name, entry.value);
    });
}

/// Whether the machine's classes hold every entry as given.
bool MachineHolds(std::span<const ClassEntry> entries) {
    // One missing key or differing value is enough for false, so entries that another installation
    // has changed are not taken for this one's.
    return std::ranges::all_of(entries, [](const ClassEntry& entry) {
        const RegKey key = RegKey::OpenForReading(HKEY_LOCAL_MACHINE, kClasses + entry.key);
        return key && key.GetStringValue(entry.name, "\n") == entry.value;
    });
}

/// Wine's COM finds classes among the machine's alone, which are this user's own: a prefix is one user's machine.
bool ComReadsOnlyMachineClasses() {
    const HMODULE system = ::GetModuleHandleA("ntdll.dll");
    // Wine's ntdll exports this function and Windows' does not.
    return system && ::GetProcAddress(system, "wine_get_version");
}

}  // namespace

bool EnterClassEntries(std::span<const ClassEntry> entries, ClassScope scope) {
    // When the user's entries fail, the machine's are not tried. Outside Wine the user's entries
    // alone decide the result.
    return Write(HKEY_CURRENT_USER, entries) &&
           (scope == ClassScope::User || !ComReadsOnlyMachineClasses() || Write(HKEY_LOCAL_MACHINE, entries));
}

bool RegisterServer(const ServerRegistration& registration, ClassScope scope) {
    return EnterClassEntries(EntriesOf(registration), scope);
}

void UnregisterServer(const ServerRegistration& registration) {
    // Both keys go as whole trees, so subkeys such as LocalServer32 are removed even when this
    // registration has no path for them. The results are ignored, and a key that does not exist is
    // passed over.
    const std::string classKey = kClasses + ("CLSID\\" + GuidToText(registration.classId));
    const std::string progIdKey = kClasses + registration.progId;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, classKey.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, progIdKey.c_str());
    // The machine's entries go only while they name these servers.
    if (ComReadsOnlyMachineClasses() && MachineHolds(EntriesOf(registration))) {
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, classKey.c_str());
        ::RegDeleteTreeA(HKEY_LOCAL_MACHINE, progIdKey.c_str());
    }
}

}  // namespace ledgrove
