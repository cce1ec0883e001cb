// The base of the dispatch model's collections: the elements in a one-dimensional array of objects, looked up by
// position or name and enumerated over a copy; and the enumerator.
#pragma once

#include <cstdint>
#include <string>

#include "automation/dispatch/coercion.h"
#include "automation/dispatch/dispatch_target.h"
#include "platform/base/ref.h"

namespace ledgrove {

/// The array holds one reference on each element; elements handed out keep their own, so they outlive the
/// collection. Positions are in the array's own index space, from 1 for an array made by AutoCreateDispatchArray.
class CAutoCollection : public CDispatchTarget {
public:
    static const DispatchTable& ClassDispatchTable();
    const DispatchTable& GetDispatchTable() const override { return ClassDispatchTable(); }

    /// An element that is not there yet goes at the end: the result is the growth's or the store's code. For one
    /// that is there already the result is its position, and nothing is stored. A null element is never stored.
    HRESULT Add(IDispatch* element);
    /// The element goes at the position (kept within the bounds and one past them), those from there on moving up.
    void InsertAt(IDispatch* element, std::int32_t index);
    /// The position of the first element that is this very object; -1 when there is none.
    std::int32_t IndexOf(IDispatch* element) const;
    /// Takes the element out, those after it moving down; its former position, or -1 when it was not there.
    std::int32_t Remove(IDispatch* element);
    /// Leaves an empty array, numbered from 1.
    void RemoveAll();
    /// The element at the position with a reference for the caller, and, when asked, the object of this module
    /// behind it (null for another's). Outside the bounds: null, and `object` is left as it was.
    ComPtr<IDispatch> GetAt(std::int32_t index, CDispatchTarget** object = nullptr) const;

    SAFEARRAY* GetArray() const { return m_pArray.get(); }

    // The members of the table.
    ComPtr<IDispatch> GetApplication() const;
    std::int32_t GetCount() const { return AutoSafeArrayCount(m_pArray.get()); }
    ComPtr<IUnknown> Get_NewEnum() const;
    /// By name when the collection is named and the index is a text, else by position; null when there is none.
    ComPtr<IDispatch> Item(const VARIANT& index) const;

protected:
    CAutoCollection();

    /// The name of an element for a lookup by name; empty by default.
    virtual std::string GetItemName(IDispatch* element) const;
    /// Whether an element's name is the one wanted; exact, with case, by default.
    virtual bool NameMatches(const std::string& elementName, const std::string& wanted) const;

    UniqueSafeArray m_pArray;
    /// Whether elements can be looked up by name.
    bool m_bNamed = false;

private:
    /// Changes the number of elements, keeping the lower bound; new places are null.
    HRESULT Resize(std::int32_t count);
};

/// Walks its own copy of a collection's array, so that later changes to the collection do not reach it.
class CAutoEnumVariant : public ComObject<IEnumVARIANT> {
public:
    /// E_INVALIDARG for a null out-pointer, E_OUTOFMEMORY when the copy cannot be made.
    static HRESULT Create(SAFEARRAY* source, IEnumVARIANT** result);

    STDMETHODIMP Next(ULONG count, VARIANT* items, ULONG* fetched) override;
    STDMETHODIMP Skip(ULONG count) override;
    STDMETHODIMP Reset() override;
    STDMETHODIMP Clone(IEnumVARIANT** clone) override;

private:
    template <class T, class... Args>
    friend Ref<T> MakeRef(Args&&... args);

    CAutoEnumVariant(UniqueSafeArray array, std::int32_t index) : m_array(std::move(array)), m_index(index) {}

    UniqueSafeArray m_array;
    std::int32_t m_index;
};

}  // namespace ledgrove
