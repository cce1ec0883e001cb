// The two patterns by which the accessors make wrappers: found in the native object's cache, or new on every call.
#pragma once

#include <initializer_list>

#include "automation/objectmodel/om_object.h"

namespace ledgrove {

/// One native object that a new wrapper follows, with its wrapper cache (null: the wrapper is not told of its death).
struct OmLinkTarget {
    void* native = nullptr;
    WrapperCache* cache = nullptr;
};

/// A new wrapper of `Class`, linked to the owner and then to the further objects; `setUp` then stores the values
/// that the wrapper keeps. A null owner gives a wrapper without an owner, whose model methods all fail.
template <class Class, class Interface, class SetUp>
HRESULT MakeOm(Interface** result, OmLinkTarget owner, std::initializer_list<OmLinkTarget> further, SetUp&& setUp) {
    if (const HRESULT made = CreateOmObject<Class>(result); FAILED(made))
        return made;
    auto& wrapper = static_cast<Class&>(**result);
    try {
        wrapper.LinkTo(owner.native, owner.native ? owner.cache : nullptr);
        for (const OmLinkTarget& link : further)
            wrapper.LinkTo(link.native, link.native ? link.cache : nullptr);
        setUp(wrapper);
    } catch (...) {
        (*result)->Release();
        *result = nullptr;
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

template <class Class, class Interface>
HRESULT MakeOm(Interface** result, OmLinkTarget owner, std::initializer_list<OmLinkTarget> further = {}) {
    return MakeOm<Class>(result, owner, further, [](Class&) {});
}

/// The wrapper that the owner's cache holds for the interface and that stands for the owner now, or else a new one as
/// `MakeOm` makes it. The cache holds no reference: the wrapper lives as long as its clients hold it.
template <class Class, class Interface, class SetUp>
HRESULT GetCachedOm(Interface** result, OmLinkTarget owner, std::initializer_list<OmLinkTarget> further,
                    SetUp&& setUp) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (owner.native && owner.cache &&
        SUCCEEDED(FindOmWrapper(*owner.cache, __uuidof(Interface), reinterpret_cast<void**>(result), owner.native)))
        return S_OK;
    return MakeOm<Class>(result, owner, further, std::forward<SetUp>(setUp));
}

template <class Class, class Interface>
HRESULT GetCachedOm(Interface** result, OmLinkTarget owner, std::initializer_list<OmLinkTarget> further = {}) {
    return GetCachedOm<Class>(result, owner, further, [](Class&) {});
}

/// The accessors that require the model version answer E_FAIL, with the out-pointer null, for any other.
template <class Interface>
HRESULT CheckOmVersion(Interface** result, int version) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    return version == kOmModelVersion ? S_OK : E_FAIL;
}

}  // namespace ledgrove
