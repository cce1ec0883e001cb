// The elements of collections, their lookup, and their enumeration.
#include "automation/dispatch/collection.h"

#include <cstring>

#include "automation/dispatch/application_access.h"
#include "automation/dispatch/dispatch_dispatch.h"
#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// The elements of an array, to read and write in place while it is held.
class ArrayData : NonCopyable {
public:
    // The array stays locked until the destructor, and SafeArrayRedim refuses a locked array, so
    // resizing has to come before or after this object's life. If locking fails, the constructor
    // throws and the destructor does not run, so no unlock goes unmatched.
    explicit ArrayData(SAFEARRAY* array) : m_array(array) {
        void* data = nullptr;
        ThrowIfFailed(::SafeArrayAccessData(array, &data));
        m_elements = static_cast<IDispatch**>(data);
    }
    ~ArrayData() { ::SafeArrayUnaccessData(m_array); }
    // Counts from 0 whatever the array's lower bound, so callers first subtract that bound from a
    // position. Assigning here changes no reference count.
    IDispatch*& operator[](std::int32_t place) { return m_elements[place]; }

private:
    SAFEARRAY* m_array;
    IDispatch** m_elements;
};

}  // namespace

const DispatchTable& CAutoCollection::ClassDispatchTable() {
    return dispatch_tables::IAutoCollection<CAutoCollection>();
}

CAutoCollection::CAutoCollection() : m_pArray(AutoCreateDispatchArray(0)) {}

HRESULT CAutoCollection::Resize(std::int32_t count) {
    // SafeArrayRedim takes a complete bound, so the lower one is handed back to keep positions as
    // they are. Shrinking releases the elements cut off.
    SAFEARRAYBOUND bounds{static_cast<ULONG>(count), AutoSafeArrayLBound(m_pArray.get())};
    return ::SafeArrayRedim(m_pArray.get(), &bounds);
}

HRESULT CAutoCollection::Add(IDispatch* element) {
    if (!element)
        return E_INVALIDARG;
    // A position counts from 1, so SUCCEEDED holds for it too; only a comparison with S_OK tells a
    // duplicate from an element just stored.
    if (const std::int32_t present = IndexOf(element); present != -1)
        return present;
    const std::int32_t count = GetCount();
    if (const HRESULT grown = Resize(count + 1); FAILED(grown))
        return grown;
    LONG last = AutoSafeArrayUBound(m_pArray.get());
    // SafeArrayPutElement adds the collection's own reference. If it fails, the shrink below takes
    // the null place away again.
    const HRESULT stored = ::SafeArrayPutElement(m_pArray.get(), &last, element);
    if (FAILED(stored))
        Resize(count);
    return stored;
}

void CAutoCollection::InsertAt(IDispatch* element, std::int32_t index) {
    if (!element || IndexOf(element) != -1)
        return;
    const std::int32_t lower = AutoSafeArrayLBound(m_pArray.get());
    const std::int32_t count = GetCount();
    ThrowIfFailed(Resize(count + 1));
    // With three elements numbered from 1, index 2 gives place 1, index 0 gives place 0, and index
    // 9 gives place 3, the end.
    const std::int32_t place = std::clamp(index - lower, 0, count);
    ArrayData data{m_pArray.get()};
    // Runs from the end down so that no pointer is overwritten before it is moved. References move
    // with their pointers, so only the new element needs an AddRef.
    for (std::int32_t i = count; i > place; --i)
        data[i] = data[i - 1];
    element->AddRef();
    data[place] = element;
}

std::int32_t CAutoCollection::IndexOf(IDispatch* element) const {
    const std::int32_t lower = AutoSafeArrayLBound(m_pArray.get());
    const std::int32_t count = GetCount();
    if (count == 0)
        return -1;
    ArrayData data{m_pArray.get()};
    for (std::int32_t i = 0; i < count; ++i) {
        if (data[i] == element)
            return lower + i;
    }
    return -1;
}

std::int32_t CAutoCollection::Remove(IDispatch* element) {
    const std::int32_t index = element ? IndexOf(element) : -1;
    if (index == -1)
        return -1;
    const std::int32_t lower = AutoSafeArrayLBound(m_pArray.get());
    const std::int32_t count = GetCount();
    IDispatch* removed = nullptr;
    {
        // Taking B out of A, B, C moves C into B's place and sets the last place to null. Without
        // that null, Resize would release C in cutting the place off, while the array still points
        // to it.
        ArrayData data{m_pArray.get()};
        removed = data[index - lower];
        for (std::int32_t i = index - lower; i + 1 < count; ++i)
            data[i] = data[i + 1];
        data[count - 1] = nullptr;
    }
    // Possible only once the block above has unlocked the array. The release comes last, with the
    // collection consistent again, since it may run the element's destructor.
    Resize(count - 1);
    removed->Release();
    return index;
}

void CAutoCollection::RemoveAll() {
    // The new array is made first, so if that throws, the old elements are still there.
    m_pArray = AutoCreateDispatchArray(0);
}

ComPtr<IDispatch> CAutoCollection::GetAt(std::int32_t index, CDispatchTarget** object) const {
    // Also turns away the -1 and kMissingLong that Item may pass, both below the lower bound. An
    // empty array, with bounds 1 and 0, lets no index through.
    if (index < AutoSafeArrayLBound(m_pArray.get()) || index > AutoSafeArrayUBound(m_pArray.get()))
        return nullptr;
    LONG place = index;
    IDispatch* element = nullptr;
    if (FAILED(::SafeArrayGetElement(m_pArray.get(), &place, &element)))
        return nullptr;
    // SafeArrayGetElement has already added a reference; Adopt takes it over without adding a
    // second.
    ComPtr<IDispatch> result = ComPtr<IDispatch>::Adopt(element);
    if (object)
        *object = CDispatchTarget::FromDispatch(result.Get());
    return result;
}

ComPtr<IDispatch> CAutoCollection::GetApplication() const {
    return GetApplicationDispatch();
}

ComPtr<IUnknown> CAutoCollection::Get_NewEnum() const {
    ComPtr<IEnumVARIANT> enumerator;
    if (FAILED(CAutoEnumVariant::Create(m_pArray.get(), enumerator.Put())))
        return nullptr;
    return enumerator.As<IUnknown>();
}

ComPtr<IDispatch> CAutoCollection::Item(const VARIANT& index) const {
    const std::string name = AutoVariantPeekString(index);
    std::int32_t position = kMissingLong;
    if (m_bNamed && !name.empty()) {
        position = -1;
        const std::int32_t upper = AutoSafeArrayUBound(m_pArray.get());
        for (std::int32_t i = AutoSafeArrayLBound(m_pArray.get()); i <= upper; ++i) {
            const ComPtr<IDispatch> element = GetAt(i);
            const std::string elementName = element ? GetItemName(element.Get()) : std::string{};
            if (!elementName.empty() && NameMatches(elementName, name)) {
                position = i;
                break;
            }
        }
    } else {
        position = AutoVariantPeekLong(index);
    }
    return GetAt(position);
}

std::string CAutoCollection::GetItemName(IDispatch*) const {
    return {};
}

bool CAutoCollection::NameMatches(const std::string& elementName, const std::string& wanted) const {
    return elementName == wanted;
}

HRESULT CAutoEnumVariant::Create(SAFEARRAY* source, IEnumVARIANT** result) {
    if (!result)
        return E_INVALIDARG;
    *result = nullptr;
    SAFEARRAY* copy = nullptr;
    if (!source || FAILED(::SafeArrayCopy(source, &copy)) || !copy)
        return E_OUTOFMEMORY;
    // Owned at once, so that the copy and its references are freed if making the enumerator
    // throws.
    UniqueSafeArray array{copy};
    const std::int32_t lower = AutoSafeArrayLBound(array.get());
    return GuardComMethod([&] {
        *result = MakeRef<CAutoEnumVariant>(std::move(array), lower).Detach();
        return S_OK;
    });
}

STDMETHODIMP CAutoEnumVariant::Next(ULONG count, VARIANT* items, ULONG* fetched) {
    if (fetched)
        *fetched = 0;
    if (count == 0)
        return S_OK;
    if (!items)
        return E_POINTER;
    for (ULONG i = 0; i < count; ++i)
        ::VariantInit(&items[i]);
    const std::int32_t upper = AutoSafeArrayUBound(m_array.get());
    ULONG delivered = 0;
    // With three elements, Next(2) answers two and S_OK; a second Next(2) answers one and S_FALSE,
    // its other VARIANT left empty. Each element's reference passes to the caller.
    while (delivered < count && m_index <= upper) {
        LONG place = m_index;
        IDispatch* element = nullptr;
        if (FAILED(::SafeArrayGetElement(m_array.get(), &place, &element)) || !element)
            break;
        ++m_index;
        items[delivered].vt = VT_DISPATCH;
        items[delivered].pdispVal = element;
        ++delivered;
    }
    if (fetched)
        *fetched = delivered;
    return delivered == count ? S_OK : S_FALSE;
}

STDMETHODIMP CAutoEnumVariant::Skip(ULONG count) {
    // One past the last position, in 64 bits so that a large count cannot wrap. For three elements
    // from 1 it is 4: from position 2, Skip(2) reaches 4 with S_OK, while Skip(3) would reach 5,
    // so it stops at 4 with S_FALSE.
    const std::int64_t end =
        static_cast<std::int64_t>(AutoSafeArrayLBound(m_array.get())) + AutoSafeArrayCount(m_array.get());
    const std::int64_t next = static_cast<std::int64_t>(m_index) + count;
    if (next > end) {
        m_index = static_cast<std::int32_t>(end);
        return S_FALSE;
    }
    m_index = static_cast<std::int32_t>(next);
    return S_OK;
}

STDMETHODIMP CAutoEnumVariant::Reset() {
    m_index = AutoSafeArrayLBound(m_array.get());
    return S_OK;
}

STDMETHODIMP CAutoEnumVariant::Clone(IEnumVARIANT** clone) {
    if (!clone)
        return E_INVALIDARG;
    *clone = nullptr;
    SAFEARRAY* copy = nullptr;
    if (FAILED(::SafeArrayCopy(m_array.get(), &copy)) || !copy)
        return E_OUTOFMEMORY;
    UniqueSafeArray array{copy};
    // The clone starts at this enumerator's present position, not at the beginning, and then moves
    // on its own.
    return GuardComMethod([&] {
        *clone = MakeRef<CAutoEnumVariant>(std::move(array), m_index).Detach();
        return S_OK;
    });
}

}  // namespace ledgrove
