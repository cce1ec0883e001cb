// The placeholder object that a macro project's scope holds where no native object exists.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmBlankObject`: no owner, no state. Its members answer at once, without an owner check and without error
/// information: `Reserved2` succeeds and changes nothing, the others fail with E_FAIL.
class COmBlankObject final : public OmClass<COmBlankObject, IOmBlankObjectGlue<COmBlankObject>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmBlankObject); }

    ~COmBlankObject() override;

    // Answered here and not by the glue, which would check an owner and report the failures.
    STDMETHODIMP Reserved1(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved2(VARIANT) override { return S_OK; }
    STDMETHODIMP Reserved3(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved4(VARIANT) override { return E_FAIL; }
    STDMETHODIMP Reserved5() override { return E_FAIL; }
    STDMETHODIMP Reserved6() override { return E_FAIL; }
};

/// A new placeholder on every call; E_OUTOFMEMORY when it cannot be made. It takes no native object.
HRESULT GetOmBlankObject(IOmBlankObject** result);

}  // namespace ledgrove
