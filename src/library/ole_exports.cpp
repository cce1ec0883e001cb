// The library as the in-process server of its documents: containers load it to embed, show and edit a diagram.
#include "library/start_up.h"
#include "platform/base/exceptions.h"
#include "ui/server/server_registration.h"

#include "core/app/grov_app.h"

using namespace ledgrove;

extern "C" __declspec(dllexport) HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID id, void** result) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (classId != CGrovApp::GetAppClsid())
        return CLASS_E_CLASSNOTAVAILABLE;
    return GuardComMethod([&] {
        StartLibrary();
        return MakeDocumentFactory(classId)->QueryInterface(id, result);
    });
}

/// The library stays loaded: its windows and documents may outlive any one object.
extern "C" __declspec(dllexport) HRESULT __stdcall DllCanUnloadNow() {
    return S_FALSE;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer() {
    return GuardComMethod([] {
        StartLibrary();
        return RegisterDocumentServer() ? S_OK : E_FAIL;
    });
}
