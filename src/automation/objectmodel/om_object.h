// The basis of every class of the dual-interface model: counting, interfaces, class information, error support.
#pragma once

#include <cstdint>
#include <new>
#include <type_traits>

#include "automation/com/com_error.h"
#include "automation/com/query_interface.h"
#include "automation/com/type_library.h"
#include "automation/objectmodel/om_heap.h"
#include "automation/objectmodel/om_link.h"
#include "platform/base/com/com_object.h"

namespace ledgrove {

/// The model version that every caller in this library passes to an accessor.
inline constexpr int kOmModelVersion = 8;

/// Whether a wrapper's owner has gone; a class without links has none to lose.
template <class Class>
bool IsOmOwnerGone(const Class& object) {
    if constexpr (std::is_base_of_v<COmLinkBase, Class>)
        return object.IsOwnerGone();
    else
        return false;
}

/// A class of the model: `Derived` names its class id (`GetClassId`), `Glue` is the generated glue of its dual
/// interface, and `Parts` are further bases (`COmLinkBase`, an event sender), each of which may answer interfaces
/// through `FindOwnInterface`. A class with events names its default source with `GetDefaultSourceId`.
///
/// The count is a plain number: the model lives on the user-interface thread. It starts at 0; the creation's
/// QueryInterface brings it to 1. There is no aggregation and no lock on the module.
template <class Derived, class Glue, class... Parts>
class OmClass : public Glue, public IProvideClassInfo2, public ISupportErrorInfo, public Parts... {
public:
    using Interface = typename Glue::Interface;

    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        return AnswerInterface(id, result, [this](const GUID& wanted) { return Find(wanted); });
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refCount; }

    STDMETHODIMP_(ULONG) Release() override {
        const std::uint32_t remaining = --m_refCount;
        if (remaining == 0) {
            m_refCount = 1;  // calls made while it is destroyed cannot destroy it again
            delete static_cast<Derived*>(this);
        }
        return remaining;
    }

    // IProvideClassInfo(2)
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override {
        return GetEmbeddedTypeInfo(Glue::kTypeLibrary, Derived::GetClassId(), info);
    }

    STDMETHODIMP GetGUID(DWORD kind, GUID* id) override {
        if (!id)
            return E_POINTER;
        *id = GUID_NULL;
        if constexpr (requires { Derived::GetDefaultSourceId(); }) {
            if (kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
                *id = Derived::GetDefaultSourceId();
                return S_OK;
            }
        }
        return E_FAIL;
    }

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID id) override {
        const std::optional<GUID> asked = ReadInterfaceId(id);
        return asked && *asked == __uuidof(Interface) ? S_OK : S_FALSE;
    }

    /// Wrappers come from the model's heap; a failed allocation answers null, which the creators report.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return OmHeapAlloc(size); }
    static void* operator new(std::size_t size) {
        if (void* block = OmHeapAlloc(size))
            return block;
        throw std::bad_alloc{};
    }
    static void operator delete(void* block) noexcept { OmHeapFree(block); }
    static void operator delete(void* block, const std::nothrow_t&) noexcept { OmHeapFree(block); }

    /// Runs a method's body inside the one guard, which reports its failure as this class's.
    template <class Body>
    static HRESULT Guard(Body&& body) noexcept {
        return GuardComMethod(Derived::GetClassId(), __uuidof(Interface), std::forward<Body>(body));
    }

protected:
    OmClass() = default;
    virtual ~OmClass() = default;

private:
    void* Find(const GUID& id) {
        if (id == IID_IUnknown || id == __uuidof(Interface) || id == IID_IDispatch)
            return static_cast<Interface*>(this);
        if (id == IID_IProvideClassInfo || id == IID_IProvideClassInfo2)
            return static_cast<IProvideClassInfo2*>(this);
        if (id == IID_ISupportErrorInfo)
            return static_cast<ISupportErrorInfo*>(this);
        void* found = nullptr;
        ((found = found ? found : this->Parts::FindOwnInterface(id)), ...);
        return found;
    }

    std::uint32_t m_refCount = 0;
};

/// A new object of a model class for one of its interfaces: E_OUTOFMEMORY when it cannot be allocated; a failed query
/// destroys it and answers the query's result.
template <class Class, class Wanted, class... Arguments>
HRESULT CreateOmObject(Wanted** result, Arguments&&... arguments) {
    if (!result)
        return E_POINTER;
    *result = nullptr;
    Class* made = nullptr;
    try {
        made = new (std::nothrow) Class(std::forward<Arguments>(arguments)...);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    if (!made)
        return E_OUTOFMEMORY;
    made->AddRef();
    const HRESULT answer = made->QueryInterface(__uuidof(Wanted), reinterpret_cast<void**>(result));
    made->Release();
    return answer;
}

}  // namespace ledgrove
