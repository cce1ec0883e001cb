// The descriptions of the dual interfaces.
#include "automation/com/dual_dispatch.h"

#include <algorithm>
#include <vector>

#include "platform/base/com/com_ptr.h"

namespace ledgrove {

// Released at unload, a description would call the system under the loader lock: it is kept until the process ends.
ITypeInfo* LoadDualTypeInfo(int library, const GUID& id) {
    ITypeInfo* info = nullptr;
    // The reference goes to the caller. DualDispatch::GetInfo keeps it for good, or releases it
    // when another thread has stored its own first.
    return SUCCEEDED(GetEmbeddedTypeInfo(library, id, &info)) ? info : nullptr;
}

bool IsPropertyWithoutArguments(ITypeInfo& info, DISPID member) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetTypeAttr(&attributes)) || !attributes)
        return false;
    // The count is copied because `attributes` may not be read after ReleaseTypeAttr.
    const WORD functions = attributes->cFuncs;
    info.ReleaseTypeAttr(attributes);
    bool found = false;
    for (UINT index = 0; index < functions && !found; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info.GetFuncDesc(index, &function)) || !function)
            continue;
        // A property's get and put share one member id, so the kind must match as well; a put
        // alone does not make the member readable.
        if (function->memid == member && function->invkind == INVOKE_PROPERTYGET) {
            // Only its result's place, or nothing.
            const SHORT last = function->cParams;
            // A get function with just an [out, retval] parameter has one parameter and counts.
            // One that takes an index and a retval has two and does not. A description in dispatch
            // form lists no result parameter, which gives 0.
            found = last == 0 ||
                    (last == 1 && (function->lprgelemdescParam[0].paramdesc.wParamFlags & PARAMFLAG_FRETVAL) != 0);
        }
        info.ReleaseFuncDesc(function);
    }
    return found;
}

namespace {

/// The type of a parameter, an alias looked through; an enumeration's values are whole numbers.
VARTYPE ParameterType(ITypeInfo& info, const TYPEDESC& type) {
    if (type.vt != VT_USERDEFINED)
        return type.vt;
    ComPtr<ITypeInfo> named;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetRefTypeInfo(type.hreftype, named.Put())) || !named || FAILED(named->GetTypeAttr(&attributes)) ||
        !attributes)
        return VT_USERDEFINED;
    // Only one step is followed: an alias of another named type, even of an enumeration, stays
    // VT_USERDEFINED.
    VARTYPE found = VT_USERDEFINED;
    if (attributes->typekind == TKIND_ENUM)
        found = VT_I4;
    else if (attributes->typekind == TKIND_ALIAS && attributes->tdescAlias.vt != VT_USERDEFINED)
        found = attributes->tdescAlias.vt;
    named->ReleaseTypeAttr(attributes);
    return found;
}

}  // namespace

bool GivesNaNForAWholeNumber(ITypeInfo& info, DISPID member, WORD flags, const DISPPARAMS& params,
                             UINT* argumentError) {
    // A call without a NaN ends here, before the description is searched.
    if (!params.rgvarg || std::none_of(params.rgvarg, params.rgvarg + params.cArgs,
                                       [](const VARIANTARG& argument) { return IsNotANumber(argument); }))
        return false;
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetTypeAttr(&attributes)) || !attributes)
        return false;
    const WORD functions = attributes->cFuncs;
    info.ReleaseTypeAttr(attributes);
    // Put and putref count as one kind, methods and gets as the other. This keeps a value being
    // assigned from being checked against the parameters of the get function with the same id.
    const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
    bool found = false;
    for (UINT index = 0; index < functions && !found; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info.GetFuncDesc(index, &function)) || !function)
            continue;
        const bool isPut = function->invkind == INVOKE_PROPERTYPUT || function->invkind == INVOKE_PROPERTYPUTREF;
        if (function->memid == member && isPut == put) {
            const auto count = static_cast<UINT>(function->cParams);
            for (UINT argument = 0; argument < params.cArgs && !found; ++argument) {
                if (!IsNotANumber(params.rgvarg[argument]))
                    continue;
                // The named arguments come first, the others last to first.
                UINT parameter = params.cArgs - 1 - argument;
                // Without named arguments, the first of three entries in `rgvarg` is parameter 2
                // and the last is parameter 0. In an indexed put with two parameters, entry 0 is
                // the named value and becomes parameter 1, the last; entry 1 is the index,
                // parameter 0.
                if (argument < params.cNamedArgs) {
                    // A named argument's id is its parameter's position, except
                    // DISPID_PROPERTYPUT, which stands for the value. A missing list of names
                    // gives -1, which becomes a huge number as UINT and fails the range check
                    // below, as does `count - 1` for a function without parameters.
                    const DISPID name = params.rgdispidNamedArgs ? params.rgdispidNamedArgs[argument] : -1;
                    parameter = name == DISPID_PROPERTYPUT ? count - 1 : static_cast<UINT>(name);
                }
                if (parameter < count &&
                    HoldsOnlyWholeNumbers(ParameterType(info, function->lprgelemdescParam[parameter].tdesc))) {
                    found = true;
                    // This is the place in `rgvarg`, as IDispatch::Invoke reports it, not the
                    // parameter's position.
                    if (argumentError)
                        *argumentError = argument;
                }
            }
        }
        info.ReleaseFuncDesc(function);
    }
    return found;
}

HRESULT InvokeDefaultOfProperty(void* self, ITypeInfo* info, DISPID member, WORD flags, DISPPARAMS& params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    DISPPARAMS none{};
    Variant answered;
    // For `obj.Items(3)` this reads Items alone; the 3 goes to the default member of the object it
    // answers. `answered` owns that object until the function returns.
    const HRESULT read =
        ::DispInvoke(self, info, member, DISPATCH_PROPERTYGET, &none, answered.Put(), exception, argumentError);
    if (FAILED(read))
        return read;
    // A property that holds no object may still answer VT_DISPATCH with a null pointer, so the
    // type alone is not enough.
    if ((answered.vt != VT_DISPATCH && answered.vt != VT_UNKNOWN) || !answered.punkVal)
        return DISP_E_BADPARAMCOUNT;
    ComPtr<IDispatch> object;
    if (FAILED(answered.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(object.Put()))) || !object)
        return DISP_E_BADPARAMCOUNT;
    // The caller's arguments and flags go on unchanged, and so does the result of this call.
    return object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, exception,
                          argumentError);
}

HRESULT InvokeWithNullObjects(void* self, ITypeInfo* info, DISPID member, WORD flags, const DISPPARAMS& params,
                              VARIANT* result, EXCEPINFO* exception, UINT* argumentError) {
    // A shallow copy: the arguments stay the caller's, and a null object owns nothing.
    std::vector<VARIANTARG> arguments(params.rgvarg, params.rgvarg + params.cArgs);
    bool replaced = false;
    for (VARIANTARG& argument : arguments) {
        // A null can also come through a reference to a script's variable. In both cases the whole
        // entry of the copy is replaced, so the variable itself keeps its null.
        if (ArgumentValue(argument).vt == VT_NULL) {
            argument.vt = VT_DISPATCH;
            argument.pdispVal = nullptr;
            replaced = true;
        }
    }
    // Without a null a second call would be the same as the first, so the mismatch is answered
    // again instead.
    if (!replaced)
        return DISP_E_TYPEMISMATCH;
    // The copy shares the caller's named ids and counts, which still fit because no argument
    // changes its place. `arguments` must outlive the call.
    DISPPARAMS copy = params;
    copy.rgvarg = arguments.data();
    return ::DispInvoke(self, info, member, flags, &copy, result, exception, argumentError);
}

}  // namespace ledgrove
