// IDispatch of a dual interface, served from the interface's description in an embedded type library.
#pragma once

#include <atomic>

#include "automation/com/type_library.h"
#include "platform/base/com/com_object.h"
#include "platform/base/com/variant.h"

namespace ledgrove {

/// The description of an interface, with a reference that is never given back. Null when it cannot be loaded.
ITypeInfo* LoadDualTypeInfo(int library, const GUID& id);

/// The value of an [in] VARIANT argument, which owns nothing: a script passes its variables as references to them,
/// which the argument stands for. One level is followed; any other reference stays as it came.
inline VARIANT ArgumentValue(const VARIANT& argument) {
    return argument.vt == (VT_BYREF | VT_VARIANT) && argument.pvarVal ? ReadReferencedVariant(argument.pvarVal)
                                                                      : argument;
}

/// Whether the member is a property without arguments of its own, which hands the caller's arguments on to the
/// default member of the object that it answers.
bool IsPropertyWithoutArguments(ITypeInfo& info, DISPID member);
/// That hand-over, made here: the property read with no arguments, then the default member of what it answers called
/// with the caller's. DISP_E_BADPARAMCOUNT when the property answers no object (nothing, or a plain value), where the
/// system's own hand-over would call through a null object.
HRESULT InvokeDefaultOfProperty(void* self, ITypeInfo* info, DISPID member, WORD flags, DISPPARAMS& params,
                                VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

/// Calls the member again with every null argument (VT_NULL, JScript's null) made a null object, which an argument
/// of an interface type takes: the engine has no other way to say "no object". DISP_E_TYPEMISMATCH when no argument
/// is a null.
HRESULT InvokeWithNullObjects(void* self, ITypeInfo* info, DISPID member, WORD flags, const DISPPARAMS& params,
                              VARIANT* result, EXCEPINFO* exception, UINT* argumentError);

/// Whether an argument is a NaN where the member's parameter takes a whole number, which the system's conversion
/// would make the largest or smallest one; `argumentError` then names the argument. The call fails as for a number
/// beyond the parameter's range.
bool GivesNaNForAWholeNumber(ITypeInfo& info, DISPID member, WORD flags, const DISPPARAMS& params, UINT* argumentError);

/// The four IDispatch methods of `Interface`, whose description is in embedded type library `Library`.
template <class Interface, int Library>
struct DualDispatch {
    /// Loaded on first use and kept while the process lives; after a failure the next call tries again.
    static ITypeInfo* GetInfo() {
        static std::atomic<ITypeInfo*> kept = nullptr;
        ITypeInfo* info = kept.load(std::memory_order_acquire);
        if (!info) {
            info = LoadDualTypeInfo(Library, __uuidof(Interface));
            ITypeInfo* expected = nullptr;
            if (info && !kept.compare_exchange_strong(expected, info)) {
                info->Release();
                info = expected;
            }
        }
        return info;
    }

    static HRESULT GetTypeInfoCount(UINT* count) {
        if (!count)
            return E_POINTER;
        *count = 1;
        return S_OK;
    }

    static HRESULT GetTypeInfo(UINT index, ITypeInfo** info) {
        if (!info)
            return E_POINTER;
        *info = nullptr;
        if (index != 0)
            return DISP_E_BADINDEX;
        ITypeInfo* found = GetInfo();
        if (!found)
            return TYPE_E_CANTLOADLIBRARY;
        found->AddRef();
        *info = found;
        return S_OK;
    }

    static HRESULT GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, DISPID* ids) {
        const std::optional<GUID> asked = ReadInterfaceId(id);
        if (!asked || *asked != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = GetInfo();
        return info ? ::DispGetIDsOfNames(info, names, count, ids) : TYPE_E_CANTLOADLIBRARY;
    }

    static HRESULT Invoke(Interface* self, DISPID member, REFIID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                          EXCEPINFO* exception, UINT* argumentError) {
        const std::optional<GUID> asked = ReadInterfaceId(id);
        if (!asked || *asked != IID_NULL)
            return DISP_E_UNKNOWNINTERFACE;
        ITypeInfo* info = GetInfo();
        if (!info)
            return TYPE_E_CANTLOADLIBRARY;
        // One engine asks for the enumerator as a method, where the description has a property.
        if (member == DISPID_NEWENUM)
            flags |= DISPATCH_METHOD | DISPATCH_PROPERTYGET;
        DISPPARAMS none{};
        if (params && params->cArgs > params->cNamedArgs && (flags & DISPATCH_PROPERTYGET) &&
            IsPropertyWithoutArguments(*info, member))
            return InvokeDefaultOfProperty(self, info, member, flags, *params, result, exception, argumentError);
        if (params && GivesNaNForAWholeNumber(*info, member, flags, *params, argumentError))
            return DISP_E_OVERFLOW;
        const HRESULT invoked =
            ::DispInvoke(self, info, member, flags, params ? params : &none, result, exception, argumentError);
        if (invoked == DISP_E_TYPEMISMATCH && params)
            return InvokeWithNullObjects(self, info, member, flags, *params, result, exception, argumentError);
        return invoked;
    }
};

}  // namespace ledgrove
