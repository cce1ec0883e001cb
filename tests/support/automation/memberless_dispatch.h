// The IDispatch of a test's object that a script may hold and pass on but not call: no type information, no members.
#pragma once

#include "platform/base/com/com_object.h"

namespace ledgrove::test {

/// A COM object of the interfaces, one of them IDispatch or derived from it, whose IDispatch answers that it has
/// nothing to call; the class implements the interfaces' other methods.
template <class... Interfaces>
class MemberlessDispatch : public ComObject<Interfaces...> {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
};

}  // namespace ledgrove::test
