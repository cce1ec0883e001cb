// The macro project object hands out the scopes that it was made with.
#include "automation/objectmodel/om_vba_project.h"

#include "automation/objectmodel/om_application.h"

namespace ledgrove {

ComPtr<IOmApplication> COmVbaProject::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmVbaProject(COmVbaProject::Scopes scopes, IOmVbaProject** result) {
    return CreateOmObject<COmVbaProject>(result, std::move(scopes));
}

}  // namespace ledgrove
