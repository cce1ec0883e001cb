// The descriptions of the dual interfaces.
#include "automation/com/dual_dispatch.h"

#include <vector>

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

// Released at unload, a description would call the system under the loader lock: it is kept until the process ends.
ITypeInfo* LoadDualTypeInfo(int library, const GUID& id) {
    ITypeInfo* info = nullptr;
    return SUCCEEDED(GetEmbeddedTypeInfo(library, id, &info)) ? info : nullptr;
}

bool IsPropertyWithoutArguments(ITypeInfo& info, DISPID member) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetTypeAttr(&attributes)) || !attributes)
        return false;
    const WORD functions = attributes->cFuncs;
    info.ReleaseTypeAttr(attributes);
    bool found = false;
    for (UINT index = 0; index < functions && !found; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info.GetFuncDesc(index, &function)) || !function)
            continue;
        if (function->memid == member && function->invkind == INVOKE_PROPERTYGET) {
            // Only its result's place, or nothing.
            const SHORT last = function->cParams;
            found = last == 0 ||
                    (last == 1 && (function->lprgelemdescParam[0].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) != 0);
        }
        info.ReleaseFuncDesc(function);
    }
    return found;
}

HRESULT InvokeDefaultOfProperty(void* self, ITypeInfo* info, DISPID member, WORD flags, DISPPARAMS& params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    DISPPARAMS none{};
    Variant answered;
    const HRESULT read =
        ::DispInvoke(self, info, member, DISPATCH_PROPERTYGET, &none, answered.Put(), exception, argumentError);
    if (FAILED(read))
        return read;
    if ((answered.vt != VT_DISPATCH && answered.vt != VT_UNKNOWN) || !answered.punkVal)
        return DISP_E_BADPARAMCOUNT;
    ComPtr<IDispatch> object;
    if (FAILED(answered.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Put()))) || !object)
        return DISP_E_BADPARAMCOUNT;
    return object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                          argumentError);
}

HRESULT InvokeWithNullObjects(void* self, ITypeInfo* info, DISPID member, WORD flags, const DISPPARAMS& params,
                              VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // A shallow copy: the arguments stay the caller's, and a null object owns nothing.
    std::vector<VARIANTARG> arguments(params.rgvarg, params.rgvarg + params.cArgs);
    bool replaced = false;
    for (VARIANTARG& argument : arguments) {
        if (ArgumentValue(argument).vt == VT_NULL) {
            argument.vt = VT_DISPATCH;
            argument.pdispVal = nullptr;
            replaced = true;
        }
    }
    if (!replaced)
        return DISP_E_TYPEMISMATCH;
    DISPPARAMS copy = params;
    copy.rgvarg = arguments.data();
    return ::DispInvoke(self, info, member, flags, &copy, result, exception, argumentError);
}

}  // namespace ledgrove
