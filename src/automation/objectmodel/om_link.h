// How a wrapper of the dual-interface model follows the native objects it stands for, and how it is found again.
#pragma once

#include "automation/objectmodel/model_idl.h"
#include "core/ports/wrapper_link.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/com/com_ptr.h"

namespace ledgrove {

/// The base of every linked wrapper: its `IOmLink` over the core's link. Link 0 is the owner, the object the
/// wrapper stands for; an entry whose object has gone is null and stays in its place.
class COmLinkBase : public IOmLink {
public:
    COmLinkBase(const COmLinkBase&) = delete;
    COmLinkBase& operator=(const COmLinkBase&) = delete;

    // IOmLink
    STDMETHODIMP Link(void* native, void* cache) override;
    STDMETHODIMP Unlink(void* key) override;
    STDMETHODIMP GetOwner(void** owner) override;
    STDMETHODIMP GetLinkAt(short index, void** native) override;
    /// E_FAIL: only the classes with an owner stack may be pointed elsewhere.
    STDMETHODIMP SetOwner(void* native, void* cache) override;
    STDMETHODIMP Relink() override;
    STDMETHODIMP OwnerGone() override { return E_UNEXPECTED; }

    /// The C++ side of the same: a cache of the core's type.
    void LinkTo(void* native, WrapperCache* cache) { m_links.Link(native, cache); }
    [[nodiscard]] void* GetOwnerObject() const { return m_links.GetOwner(); }
    [[nodiscard]] void* GetLinkedObject(std::size_t index) const { return m_links.GetLinkAt(index); }
    [[nodiscard]] bool IsOwnerGone() const { return !m_links.GetOwner(); }

    /// The core's object that the owner is, for a class that stands for a document, a chart or a diagram object;
    /// nothing for the others.
    [[nodiscard]] virtual std::optional<NativeObject> DescribeNative() const { return std::nullopt; }

    /// The wrapper behind a cache entry; null for a link that is not a wrapper of this model.
    static COmLinkBase* FromLink(WrapperLink* link);

    void* FindOwnInterface(const GUID& id) { return id == __uuidof(IOmLink) ? static_cast<IOmLink*>(this) : nullptr; }

protected:
    COmLinkBase() = default;
    ~COmLinkBase() = default;

    /// The wrapper's native object is gone; it may be half destroyed, and must not be used.
    virtual void OnOwnerGone() noexcept {}

    class Links final : public WrapperLink {
    public:
        explicit Links(COmLinkBase& wrapper) : m_wrapper(wrapper) {}
        COmLinkBase& GetWrapper() const { return m_wrapper; }

    private:
        void OnOwnerGone() noexcept override { m_wrapper.OnOwnerGone(); }
        COmLinkBase& m_wrapper;
    };

    Links m_links{*this};
};

/// The base of the classes that may stand for another object for a while (`SetOwner`) and return (`Relink`).
class COmMovableLinkBase : public COmLinkBase {
public:
    STDMETHODIMP SetOwner(void* native, void* cache) override;
    STDMETHODIMP Relink() override;

protected:
    COmMovableLinkBase() = default;
    ~COmMovableLinkBase() = default;
};

/// The wrapper in a cache that answers an interface, with a new reference; E_FAIL when none does. Given the cache's
/// object, only a wrapper that stands for it now answers: a wrapper pointed at another object for a while stays in the
/// caches of the owners it will return to, and must not be handed out for them meanwhile.
HRESULT FindOmWrapper(const WrapperCache& cache, const GUID& id, void** wrapper, const void* standsFor = nullptr);
/// Takes a wrapper out of a cache, and so forgets its link to that cache's object, whose death it would no longer hear
/// of; nothing when it is not there. The cache's destruction and the wrapper's own do this by themselves.
void RemoveWrapperFromCache(WrapperCache& cache, IOmLink* wrapper);
/// The native object behind a model object that a method received: E_INVALIDARG for null, for an object without the
/// interface (unless `id` is GUID_NULL) or for one that is no wrapper of the model; E_FAIL when its object is gone.
HRESULT GetNativeFromWrapper(IUnknown* object, const GUID& id, void** native);
/// The diagram object that a wrapper of this model stands for; null for anything else, and for an object gone.
CDiagramObject* DiagramObjectBehind(IUnknown* wrapper);

}  // namespace ledgrove
