// The relay answers for the Application, and is made anew for each extension project object.
#include "automation/objectmodel/event_relay.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"

namespace ledgrove {

ComPtr<IDispatch> COmEventRelay::GetApplication() const {
    ComPtr<IDispatch> application;
    ThrowIfFailed(GetOmApplication(application.Put(), kOmModelVersion));
    return application;
}

HRESULT GetOmEventRelay(IOmEventRelay** result, void* relayed, WrapperCache* cache, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmEventRelay>(result, {relayed, cache});
}

}  // namespace ledgrove
