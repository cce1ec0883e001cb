// A counted reference to a COM interface.
#pragma once

#include "platform/base/ref.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

template <class I>
class ComPtr : public Ref<I> {
public:
    using Ref<I>::Ref;
    ComPtr(Ref<I> other) noexcept : Ref<I>(std::move(other)) {}

    /// Lets go of what is held and answers the address for a call to put a new reference in.
    I** Put() noexcept {
        this->Reset();
        return &this->m_object;
    }
    void** PutVoid() noexcept { return reinterpret_cast<void**>(Put()); }

    /// Gives a new reference to the out-parameter of a COM method.
    void CopyTo(I** target) const noexcept { *target = ComPtr{*this}.Detach(); }

    /// The object's interface `Other`; null when it has none or nothing is held.
    template <class Other>
    ComPtr<Other> As() const noexcept {
        ComPtr<Other> other;
        if (*this)
            this->m_object->QueryInterface(__uuidof(Other), other.PutVoid());
        return other;
    }
};

/// The interface `I` of an object that the caller does not own; null when it has none.
template <class I>
ComPtr<I> QueryAs(IUnknown* object) noexcept {
    return ComPtr<IUnknown>{object}.As<I>();
}

/// A new object of a class; null when it cannot be made.
template <class I>
ComPtr<I> CreateInstance(const CLSID& classId, DWORD context = CLSCTX_INPROC_SERVER) noexcept {
    ComPtr<I> object;
    ::CoCreateInstance(classId, nullptr, context, __uuidof(I), object.PutVoid());
    return object;
}

}  // namespace ledgrove
