// What a class's type information says of the interfaces that it implements.
#pragma once

#include "platform/base/system/win32.h"

namespace ledgrove {

/// The type information of the first interface that the class implements whose flags, of those in `mask`, are
/// `flags`: IMPLTYPEFLAG_FDEFAULT among IMPLTYPEFLAG_FDEFAULT and IMPLTYPEFLAG_FSOURCE is its members, the two of them
/// its events. TYPE_E_ELEMENTNOTFOUND when none is.
inline HRESULT FindImplementedType(ITypeInfo& classInfo, INT mask, INT flags, ITypeInfo** found) {
    *found = nullptr;
    TYPEATTR* attributes = nullptr;
    if (const HRESULT result = classInfo.GetTypeAttr(&attributes); FAILED(result))
        return result;
    const UINT count = attributes->cImplTypes;
    classInfo.ReleaseTypeAttr(attributes);
    for (UINT index = 0; index < count; ++index) {
        INT own = 0;
        HREFTYPE reference = 0;
        if (SUCCEEDED(classInfo.GetImplTypeFlags(index, &own)) && (own & mask) == flags &&
            SUCCEEDED(classInfo.GetRefTypeOfImplType(index, &reference)) &&
            SUCCEEDED(classInfo.GetRefTypeInfo(reference, found)))
            return S_OK;
    }
    return TYPE_E_ELEMENTNOTFOUND;
}

}  // namespace ledgrove
