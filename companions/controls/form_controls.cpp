// The library of our form controls: a class of its own for each kind, made by its class factory, entered in the
// class root as a control by its registration.
#include "form_control.h"

#include <iterator>
#include <string>

namespace formcontrols {
namespace {

// Set at process attach, before an export can be called; registration takes the library's path
// from it, and Module() hands it to the rest of the library.
HINSTANCE g_module = nullptr;

// One factory class serves the different kinds: DllGetClassObject fixes the kind when it makes the
// factory, and CreateInstance passes it to each control.
class Factory final : public ledgrove::LibraryObject<IClassFactory> {
public:
    explicit Factory(Kind kind) : m_kind{kind} {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** out) override {
        if (outer)
            return CLASS_E_NOAGGREGATION;
        return ledgrove::MakeLibraryObject<Control>(id, out, m_kind);
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        // A lock counts in the same total as a live object, so DllCanUnloadNow answers S_FALSE
        // while a lock is held, even with no object left. Each TRUE needs its FALSE.
        lock ? ++ledgrove::LiveLibraryObjects() : --ledgrove::LiveLibraryObjects();
        return S_OK;
    }

private:
    Kind m_kind;
};

std::wstring ClassKey(Kind kind) {
    // A class id in braces takes 38 characters and a terminator, so 64 is enough.
    wchar_t text[64];
    ::StringFromGUID2(ledgrove::StandInControlClass(kind), text, std::size(text));
    return std::wstring{L"CLSID\\"} + text;
}

// Makes the key, or opens it where it exists, and writes one string; a null name writes the key's
// default value.
bool SetValue(const std::wstring& path, const wchar_t* name, const std::wstring& value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr))
        return false;
    // The size is in bytes and counts the terminator: "Apartment" has 9 characters, so 20 bytes
    // are written.
    const LONG written = ::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    return written == ERROR_SUCCESS;
}

}  // namespace

HINSTANCE Module() {
    return g_module;
}

}  // namespace formcontrols

using namespace formcontrols;

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = module;
        ::DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH) {
        // A library's window classes outlive it unless it takes them back.
        ::UnregisterClassW(WindowClass(), module);
    }
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID wanted, void** out) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    // The class id alone chooses the kind; an id that belongs to none gets no factory.
    const std::optional<Kind> kind = ledgrove::FindStandInControlKind(id);
    if (!kind)
        return CLASS_E_CLASSNOTAVAILABLE;
    return ledgrove::MakeLibraryObject<Factory>(wanted, out, *kind);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
    return ledgrove::LiveLibraryObjects() == 0 ? S_OK : S_FALSE;
}

/// Enters each kind's class in the class root, where COM finds it, as a control.
extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(g_module, path, MAX_PATH);
    // A path that doesn't fit is cut and its length comes back as MAX_PATH, so that is a failure
    // too: a cut path must not be entered.
    if (length == 0 || length >= MAX_PATH)
        return SELFREG_E_CLASS;
    bool entered = true;
    for (const Kind kind : ledgrove::kFormControlKinds) {
        const std::wstring key = ClassKey(kind);
        // After the first failure the && skips the remaining writes, for this kind and those after
        // it. The status is entered as decimal text, here 131473.
        entered = entered && SetValue(key, nullptr, KindName(kind)) &&
                  SetValue(key + L"\\InprocServer32", nullptr, path) &&
                  SetValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment") &&
                  SetValue(key + L"\\Control", nullptr, L"") &&
                  SetValue(key + L"\\MiscStatus", nullptr, std::to_wstring(formcontrols::kMiscStatus));
    }
    return entered ? S_OK : SELFREG_E_CLASS;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer() {
    // A failed delete is passed over, so a kind that was never entered doesn't keep the others
    // from being removed.
    for (const Kind kind : ledgrove::kFormControlKinds)
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey(kind).c_str());
    return S_OK;
}
