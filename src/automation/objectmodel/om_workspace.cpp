// The workspace object hands its files to the workspace reader and writer.
#include "automation/objectmodel/om_workspace.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "ui/shell/workspace.h"

namespace ledgrove {

// Hands each file name to the workspace reader or writer and turns a false answer into a thrown
// E_FAIL; the object keeps nothing between calls.
void COmWorkspace::Save(const std::string& fileName) {
    if (!SaveWorkspaceFile(fileName))
        ThrowOmError(E_FAIL);
}

void COmWorkspace::Open(const std::string& fileName) {
    if (!OpenWorkspaceFile(fileName))
        ThrowOmError(E_FAIL);
}

ComPtr<IOmApplication> COmWorkspace::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmWorkspace(IOmWorkspace** result, int version) {
    // Any answer but S_OK, another success code included, goes back unchanged, and no object is
    // made.
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmWorkspace>(result);
}

}  // namespace ledgrove
