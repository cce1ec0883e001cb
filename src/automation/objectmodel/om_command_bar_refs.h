// What the wrappers of command bars, menus and their items share: each owns the reference to what it stands for, and
// is linked to it and to the owner of its command group, so that it answers E_UNEXPECTED once either has gone.
#pragma once

#include <memory>

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_error.h"
#include "ui/bars/command_bar_refs.h"

namespace ledgrove {

/// The reference that a wrapper owns: link 0 is the reference itself, link 1 the owner of its command group.
template <class Ref>
class OmRefOwner {
public:
    void TakeRef(std::unique_ptr<Ref> ref) { m_ref = std::move(ref); }

protected:
    /// The reference while what it names exists; E_UNEXPECTED once it or its command group's owner has gone.
    Ref& Target(const COmLinkBase& links) const {
        if (!m_ref || !m_ref->IsAlive() || (m_ref->GetOwner().owner && !links.GetLinkedObject(1)))
            ThrowOmError(E_UNEXPECTED);
        return *m_ref;
    }
    /// Lets the reference go, which tells the wrapper that its owner has gone.
    void DropRef() { m_ref.reset(); }

    std::unique_ptr<Ref> m_ref;
};

/// A new wrapper over the reference, which it owns from then on.
template <class Class, class Interface, class Ref>
HRESULT MakeOmOverRef(std::unique_ptr<Ref> ref, int version, Interface** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    if (!ref)
        return E_INVALIDARG;
    Ref* native = ref.get();
    const CCommandGroupRef owner = native->GetOwner();
    return MakeOm<Class>(result, {native, &native->GetWrapperCache()},
                         {{owner.owner, owner.owner ? owner.ownerCache : nullptr}},
                         [&](Class& made) { made.TakeRef(std::move(ref)); });
}

/// A second interface of a wrapper, derived from IUnknown, whose IUnknown is the wrapper's.
template <class Derived, class Extension>
class OmExtensionInterface : public Extension {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override { return Main().QueryInterface(id, result); }
    STDMETHODIMP_(ULONG) AddRef() override { return Main().AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return Main().Release(); }
    void* FindOwnInterface(const GUID& id) {
        return id == __uuidof(Extension) ? static_cast<Extension*>(this) : nullptr;
    }

protected:
    /// The wrapper's own interface, whose IUnknown answers for both.
    auto& Main() { return static_cast<typename Derived::Interface&>(*static_cast<Derived*>(this)); }
};

}  // namespace ledgrove
