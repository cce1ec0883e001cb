// The shadow and 3-D formats.
#include "automation/objectmodel/om_shadow_format.h"

#include "automation/objectmodel/om_application.h"

namespace ledgrove {

// Answers the application for the shadow and 3-D formats and makes their wrappers. Both factory
// functions pass holder, version and result unchanged to MakeOmFormatWrapper and differ only in
// the wrapper class they name; the attribute reads and writes are inline in the header.
ComPtr<IOmApplication> COmShadowFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmApplication> COmThreeDFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmShadowFormat(COmAttributeHolder* holder, int version, IOmShadowFormat** result) {
    return MakeOmFormatWrapper<COmShadowFormat>(holder, version, result);
}

HRESULT GetOmThreeDFormat(COmAttributeHolder* holder, int version, IOmThreeDFormat** result) {
    return MakeOmFormatWrapper<COmThreeDFormat>(holder, version, result);
}

}  // namespace ledgrove
