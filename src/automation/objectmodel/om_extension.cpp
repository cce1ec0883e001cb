// The extensions collection over the macro host's extension projects.
#include "automation/objectmodel/om_extension.h"

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"

namespace ledgrove {

std::int32_t COmExtensions::GetCount() const {
    const CMacroHost* host = CMacroHost::Get();
    return host ? static_cast<std::int32_t>(host->GetExtensionProjects().size()) : 0;
}

ComPtr<IOmApplication> COmExtensions::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmExtensions(int version, IOmExtensions** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmExtensions>(result);
}

}  // namespace ledgrove
