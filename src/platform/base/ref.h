// Objects that live as long as somebody holds a counted reference to them.
#pragma once

#include <compare>
#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace ledgrove {

/// Base of counted objects. The count starts at 0: the first Ref takes the first reference.
class RefCounted {
public:
    int AddRef() const noexcept { return ++m_refCount; }

    /// Destroys the object when this was the last reference. Returns the new count.
    int Release() const noexcept;

    int GetRefCount() const noexcept { return m_refCount; }

protected:
    RefCounted() = default;
    /// A copy is a new object that nobody refers to yet.
    RefCounted(const RefCounted&) noexcept {}
    RefCounted& operator=(const RefCounted&) noexcept { return *this; }
    virtual ~RefCounted() = default;

private:
    mutable int m_refCount = 0;
};

/// Holds one reference to an object with AddRef and Release, or nothing.
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    Ref(T* object) noexcept : m_object(object) {
        if (m_object)
            m_object->AddRef();
    }
    Ref(const Ref& other) noexcept : Ref(other.m_object) {}
    Ref(Ref&& other) noexcept : m_object(other.Detach()) {}

    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
    noexcept : Ref(other.Get()) {}

    ~Ref() {
        if (m_object)
            m_object->Release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes over a reference that the caller already owns.
    static Ref Adopt(T* object) noexcept {
        Ref ref;
        ref.m_object = object;
        return ref;
    }

    /// Hands the reference to the caller, who must release it.
    [[nodiscard]] T* Detach() noexcept { return std::exchange(m_object, nullptr); }

    void Reset() noexcept { *this = nullptr; }

    T* Get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) noexcept { return a.m_object == b.m_object; }
    friend bool operator==(const Ref& a, const T* b) noexcept { return a.m_object == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) noexcept { return !a; }

protected:
    T* m_object = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
    return Ref<T>{new T(std::forward<Args>(args)...)};
}

}  // namespace ledgrove

template <class T>
struct std::hash<ledgrove::Ref<T>> {
    std::size_t operator()(const ledgrove::Ref<T>& ref) const noexcept { return std::hash<T*>{}(ref.Get()); }
};
