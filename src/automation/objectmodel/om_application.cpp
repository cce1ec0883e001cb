// The process-wide Application pointer, whose first reference the accessor keeps for the life of the library.
#include "automation/objectmodel/om_application.h"

#include "automation/objectmodel/om_accessors.h"

namespace ledgrove {
namespace {

OmApplicationMaker g_maker = nullptr;
/// Never released: the Application lives until the library is unloaded, and vanishes with the model's heap.
IDispatch* g_application = nullptr;

}  // namespace

void SetOmApplicationMaker(OmApplicationMaker maker) {
    g_maker = maker;
}

HRESULT GetOmApplication(IDispatch** application, int version) {
    if (const HRESULT checked = CheckOmVersion(application, version); checked != S_OK)
        return checked;
    if (!g_application) {
        if (!g_maker)
            return CLASS_E_CLASSNOTAVAILABLE;
        IDispatch* made = nullptr;
        if (const HRESULT result = g_maker(&made); FAILED(result) || !made)
            return FAILED(result) ? result : E_FAIL;
        g_application = made;
    }
    g_application->AddRef();
    *application = g_application;
    return S_OK;
}

}  // namespace ledgrove
