// Finds the embedded type libraries by the module's own file, so that nothing needs registering.
#include "automation/com/type_library.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/base/text/resource_strings.h"

namespace ledgrove {
namespace {

/// The file of the module that this code was linked into: the library, or a program that links the layer itself.
std::wstring GetOwnModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(GetOwnModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace

HRESULT LoadEmbeddedTypeLibrary(int number, ITypeLib** library) {
    if (!library)
        return E_POINTER;
    *library = nullptr;
    // The libraries are kept until the process ends: releasing them at unload would call the system under the
    // loader lock.
    static std::mutex loading;
    static std::map<int, ITypeLib*> loaded;
    const std::lock_guard lock{loading};
    ITypeLib*& kept = loaded[number];
    if (!kept) {
        std::wstring path = GetOwnModulePath();
        if (number != 1)
            path += L"\\" + std::to_wstring(number);
        if (const HRESULT result = ::LoadTypeLibEx(path.c_str(), REGKIND_NONE, &kept); FAILED(result)) {
            kept = nullptr;
            return result;
        }
    }
    kept->AddRef();
    *library = kept;
    return S_OK;
}

HRESULT LoadEmbeddedTypeLibrary(TypeLibrary library, ITypeLib** result) {
    return LoadEmbeddedTypeLibrary(static_cast<int>(library), result);
}

HRESULT GetEmbeddedTypeInfo(int number, const GUID& id, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    ComPtr<ITypeLib> library;
    if (const HRESULT result = LoadEmbeddedTypeLibrary(number, library.Put()); FAILED(result))
        return result;
    return library->GetTypeInfoOfGuid(id, info);
}

HRESULT GetEmbeddedTypeInfo(TypeLibrary library, const GUID& id, ITypeInfo** info) {
    return GetEmbeddedTypeInfo(static_cast<int>(library), id, info);
}

}  // namespace ledgrove
