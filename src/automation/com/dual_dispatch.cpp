// The descriptions of the dual interfaces.
#include "automation/com/dual_dispatch.h"

#include <vector>

namespace ledgrove {

// Released at unload, a description would call the system under the loader lock: it is kept until the process ends.
ITypeInfo* LoadDualTypeInfo(int library, const GUID& id) {
    ITypeInfo* info = nullptr;
    return SUCCEEDED(GetEmbeddedTypeInfo(library, id, &info)) ? info : nullptr;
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
