// IUnknown for the COM objects that we implement.
#pragma once

#include <cstring>
#include <optional>

#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"

namespace ledgrove {

/// An interface id as the system hands it to a method: its marshalling may pass one that is not aligned, or none at
/// all, which a reference cannot show. The id is copied byte by byte, and the compiler must not take the address for
/// one that is never null.
inline std::optional<GUID> ReadInterfaceId(REFIID id) noexcept {
    const void* address = &id;
    asm("" : "+r"(address));
    if (!address)
        return std::nullopt;
    GUID copy;
    std::memcpy(&copy, address, sizeof copy);
    return copy;
}

/// Derive from it with the interfaces to answer for, and create with MakeRef: the count starts at 0.
/// An interface of our own gets its id from __CRT_UUID_DECL.
template <class First, class... Others>
class ComObject : public First, public Others..., NonCopyable {
public:
    STDMETHODIMP QueryInterface(REFIID id, void** result) override {
        if (!result)
            return E_POINTER;
        const std::optional<GUID> wanted = ReadInterfaceId(id);
        if (!wanted) {
            *result = nullptr;
            return E_INVALIDARG;
        }
        *result = FindInterface(*wanted);
        if (!*result)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refCount; }

    STDMETHODIMP_(ULONG) Release() override {
        const ULONG remaining = --m_refCount;
        if (remaining == 0)
            Destroy();
        return remaining;
    }

    IUnknown* GetUnknown() { return static_cast<First*>(this); }

protected:
    ComObject() = default;
    virtual ~ComObject() = default;

    /// Override it to answer for the bases of the listed interfaces too, such as IPersist.
    virtual void* FindInterface(REFIID id) {
        if (id == IID_IUnknown || id == __uuidof(First))
            return static_cast<First*>(this);
        void* found = nullptr;
        ((found = id == __uuidof(Others) ? static_cast<Others*>(this) : found), ...);
        return found;
    }

private:
    [[gnu::noinline]] virtual void Destroy() {
        m_refCount = 1;  // the destructor may pass the object around
        delete this;
    }

    ULONG m_refCount = 0;
};

}  // namespace ledgrove
