// IUnknown for the COM objects of a small library that is loaded on request, an extension or a control: the
// interfaces that an object answers, its references, and the count of live objects and locks that keeps the library
// loaded.
#ifndef LEDGROVE_LIBRARY_OBJECT_H
#define LEDGROVE_LIBRARY_OBJECT_H

#include <objbase.h>

#include <atomic>
#include <new>
#include <tuple>
#include <utility>

namespace ledgrove {

/// The library's live objects and the locks of its class factories: it may be unloaded while there are none. Each
/// library that includes this header has a count of its own.
inline std::atomic<long>& LiveLibraryObjects() {
    static std::atomic<long> count{0};
    return count;
}

/// Derive from it with the interfaces to answer; made with `new`, an object starts with one reference.
template <class... Interfaces>
class LibraryObject : public Interfaces... {
public:
    LibraryObject() { ++LiveLibraryObjects(); }
    virtual ~LibraryObject() { --LiveLibraryObjects(); }
    LibraryObject(const LibraryObject&) = delete;
    LibraryObject& operator=(const LibraryObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** out) override {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (id == IID_IUnknown)
            *out = static_cast<IUnknown*>(static_cast<First*>(this));
        ((*out = !*out && id == __uuidof(Interfaces) ? static_cast<Interfaces*>(this) : *out), ...);
        if (!*out)
            *out = Extra(id);
        if (!*out)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_count; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;
    /// An interface that the object answers beside those it derives from, such as the base of one of them.
    virtual void* Extra(REFIID) { return nullptr; }

private:
    std::atomic<ULONG> m_count{1};
};

/// Makes an object and hands out its interface `id`, as a class factory does: the object goes again when nobody took
/// it. Nothing is thrown out of it: an object that cannot be made answers E_OUTOFMEMORY.
template <class Object, class... Arguments>
HRESULT MakeLibraryObject(REFIID id, void** out, Arguments&&... arguments) {
    if (!out)
        return E_POINTER;
    *out = nullptr;
    Object* made = nullptr;
    try {
        made = new Object{std::forward<Arguments>(arguments)...};
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
    const HRESULT result = made->QueryInterface(id, out);
    made->Release();
    return result;
}

}  // namespace ledgrove

#endif
