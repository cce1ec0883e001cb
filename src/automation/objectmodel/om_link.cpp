// IOmLink over the core's link, and the lookups in a native object's wrapper cache.
#include "automation/objectmodel/om_link.h"

#include "platform/base/com/com_object.h"

namespace ledgrove {

// Ties wrappers to native objects through the Links member that each wrapper holds, and follows
// those ties from either end. From a native object, the cache functions turn its entries back into
// wrappers with FromLink. From a COM pointer, the last two functions ask for IOmLink and read the
// owner behind it. Owners are plain pointers that read as null once the object has gone, so each
// way ends in a null test.
STDMETHODIMP COmLinkBase::Link(void* native, void* cache) {
    try {
        m_links.Link(native, static_cast<WrapperCache*>(cache));
        return S_OK;
    } catch (...) {
        // No C++ exception may leave a COM method, so whatever linking throws is answered as a
        // result code.
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP COmLinkBase::Unlink(void* key) {
    return m_links.Unlink(key) ? S_OK : E_FAIL;
}

STDMETHODIMP COmLinkBase::GetOwner(void** owner) {
    if (!owner)
        return E_POINTER;
    *owner = m_links.GetOwner();
    // A null owner still gives S_OK, so a caller has to look at the pointer as well as at the
    // result.
    return S_OK;
}

// An index past the links answers null rather than reading outside them.
STDMETHODIMP COmLinkBase::GetLinkAt(short index, void** native) {
    if (!native)
        return E_POINTER;
    *native = index < 0 ? nullptr : m_links.GetLinkAt(static_cast<std::size_t>(index));
    return S_OK;
}

STDMETHODIMP COmLinkBase::SetOwner(void*, void*) {
    return E_FAIL;
}

STDMETHODIMP COmLinkBase::Relink() {
    return E_FAIL;
}

COmLinkBase* COmLinkBase::FromLink(WrapperLink* link) {
    // A cache may hold links of other kinds; the cast sorts them out at run time, and a null link
    // gives null too.
    auto* links = dynamic_cast<Links*>(link);
    return links ? &links->GetWrapper() : nullptr;
}

STDMETHODIMP COmMovableLinkBase::SetOwner(void* native, void* cache) {
    try {
        m_links.SetOwner(native, static_cast<WrapperCache*>(cache));
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDMETHODIMP COmMovableLinkBase::Relink() {
    m_links.Relink();
    return S_OK;
}

HRESULT FindOmWrapper(const WrapperCache& cache, const GUID& id, void** wrapper, const void* standsFor) {
    if (!wrapper)
        return E_POINTER;
    *wrapper = nullptr;
    for (std::size_t index = 0; index < cache.GetCount(); ++index) {
        COmLinkBase* candidate = COmLinkBase::FromLink(cache.GetAt(index));
        if (!candidate || (standsFor && candidate->GetOwnerObject() != standsFor))
            continue;
        // The reference that QueryInterface adds goes to the caller. A candidate that lacks the
        // interface doesn't end the search, since the object may have wrappers of several classes.
        if (SUCCEEDED(candidate->QueryInterface(id, wrapper)) && *wrapper)
            return S_OK;
    }
    *wrapper = nullptr;
    return E_FAIL;
}

void RemoveWrapperFromCache(WrapperCache& cache, IOmLink* wrapper) {
    if (!wrapper)
        return;
    for (std::size_t index = 0; index < cache.GetCount(); ++index) {
        COmLinkBase* candidate = COmLinkBase::FromLink(cache.GetAt(index));
        if (candidate && static_cast<IOmLink*>(candidate) == wrapper) {
            // Only this cache's link is forgotten; the wrapper's other links stay.
            candidate->Unlink(&cache);
            // Unlinking takes an entry out of the cache being walked, so the loop stops here and
            // doesn't go on with an index that may no longer fit.
            return;
        }
    }
}

HRESULT GetNativeFromWrapper(IUnknown* object, const GUID& id, void** native) {
    if (!native)
        return E_POINTER;
    *native = nullptr;
    if (!object)
        return E_INVALIDARG;
    // This query only tests that the object answers the interface; its reference is released at
    // the end of the block.
    if (id != GUID_NULL) {
        ComPtr<IUnknown> answered;
        if (FAILED(object->QueryInterface(id, answered.PutVoid())) || !answered)
            return E_INVALIDARG;
    }
    ComPtr<IOmLink> link;
    if (FAILED(object->QueryInterface(__uuidof(IOmLink), link.PutVoid())) || !link)
        return E_INVALIDARG;
    link->GetOwner(native);
    // The output was nulled above, so this test alone decides, whatever GetOwner returned.
    return *native ? S_OK : E_FAIL;
}

CDiagramObject* DiagramObjectBehind(IUnknown* wrapper) {
    const ComPtr<IOmLink> link = wrapper ? QueryAs<IOmLink>(wrapper) : nullptr;
    if (!link)
        return nullptr;
    const auto& linked = static_cast<const COmLinkBase&>(*link.Get());
    // An owner that has gone is turned away before the wrapper is asked to describe it.
    if (linked.IsOwnerGone())
        return nullptr;
    const std::optional<NativeObject> native = linked.DescribeNative();
    return native ? native->object : nullptr;
}

}  // namespace ledgrove
