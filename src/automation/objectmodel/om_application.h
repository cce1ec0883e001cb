// The one Application object of the model, made on first request and kept while the library is loaded.
#pragma once

#include "automation/objectmodel/model_idl.h"
#include "platform/base/com/com_ptr.h"

namespace ledgrove {

/// How the Application's class makes its object, with one reference for the caller.
using OmApplicationMaker = HRESULT (*)(IDispatch** application);

/// The Application's class names its maker once; until then there is no Application to hand out.
void SetOmApplicationMaker(OmApplicationMaker maker);

/// The Application with a new reference: E_FAIL for a version other than 8; the maker's failure when it cannot be
/// made (CLASS_E_CLASSNOTAVAILABLE while no class has named its maker), and then nothing is kept.
HRESULT GetOmApplication(IDispatch** application, int version);

/// The Application as its own interface, for the objects' `Application` and `Parent`; throws the accessor's failure.
ComPtr<IOmApplication> GetOmApplicationInterface();

/// Makes the Application; the library's start names it as the maker.
HRESULT MakeOmApplication(IDispatch** application);

}  // namespace ledgrove
