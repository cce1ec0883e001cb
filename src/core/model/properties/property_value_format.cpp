// Writes and reads automation values. Nothing that is read sizes an allocation before it is checked.
#include "core/model/properties/property_value_format.h"

#include "core/document/named_classes.h"
#include "core/model/properties/property_list_object.h"
#include "core/model/records/memory_archive.h"
#include "platform/base/com/com_object.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"

#include <ocidl.h>

#include <cstring>
#include <ranges>

namespace ledgrove {
namespace {

/// Files say so, whatever the width of the program that wrote them.
constexpr std::uint32_t kStoredVariantSize = 16;
// Nested arrays are read by recursion, so the depth is limited to keep the stack bounded: the
// outermost array counts as 1, the 32nd level still passes and the 33rd throws.
constexpr int kMaxArrayNesting = 32;
/// As many as Basic allows.
constexpr std::size_t kMaxDimensions = 60;
/// A file must not make this machine talk to another.
constexpr DWORD kLocalServers = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

/// The bytes that a scalar is stored with; 0 for the types that are stored without their value.
std::size_t GetScalarSize(VARTYPE type) {
    // These widths are part of the file format. Writer, reader and comparison all go by them, and
    // ReadArray also checks a stored element size against them. To give a type a size that had 0
    // would make the reader take bytes that existing files do not hold.
    switch (type) {
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_ERROR:
    case VT_R4:
        return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
        return 8;
    default:
        return 0;
    }
}

// An array of another type, such as VT_R8, is stored as its type alone, without dimensions or
// elements. Comparing, writing and reading all ask here, so that they agree on which arrays have a
// body.
bool IsStoredElementType(VARTYPE type) {
    return type == VT_UI1 || type == VT_I2 || type == VT_I4 || type == VT_VARIANT;
}

// The length comes from the string's own byte count, so zeros inside it and an odd number of bytes
// survive. A null string counts as 0 bytes and therefore equals an empty one.
std::string_view GetStringBytes(BSTR text) {
    return {reinterpret_cast<const char*>(text), ::SysStringByteLen(text)};
}

/// The last dimension comes first.
std::span<const SAFEARRAYBOUND> GetBounds(const SAFEARRAY& array) {
    return {array.rgsabound, array.cDims};
}

/// Locks an array's elements, which lie in storage order.
class ArrayData : NonCopyable {
public:
    // When the lock fails, the constructor throws and the destructor does not run, so an array is
    // unlocked only if it was locked.
    explicit ArrayData(SAFEARRAY& array) : m_array{array} { ThrowIfFailed(::SafeArrayAccessData(&array, &m_data)); }
    ~ArrayData() { ::SafeArrayUnaccessData(&m_array); }

    template <typename Element>
    [[nodiscard]] std::span<Element> As() const {
        // The size is counted in bytes first: a 2 by 3 array of VT_I4 has 4 * 2 * 3 = 24, which
        // gives 24 elements as bytes. A dimension with no elements makes the span empty.
        std::size_t size = m_array.cbElements;
        for (const SAFEARRAYBOUND& bound : GetBounds(m_array))
            size *= bound.cElements;
        return {static_cast<Element*>(m_data), size / sizeof(Element)};
    }

private:
    SAFEARRAY& m_array;
    void* m_data = nullptr;
};

// Shape counts as well as content: elements numbered 0 to 2 differ from the same ones numbered 1
// to 3. The bounds must be compared first, as the data of two shapes can be alike. Elements that
// are variants go back through AreValuesEqual, so nested arrays are compared in depth.
bool AreArraysEqual(VARTYPE elementType, SAFEARRAY& a, SAFEARRAY& b) {
    const auto sameBound = [](SAFEARRAYBOUND x, SAFEARRAYBOUND y) {
        return x.lLbound == y.lLbound && x.cElements == y.cElements;
    };
    if (!std::ranges::equal(GetBounds(a), GetBounds(b), sameBound))
        return false;
    const ArrayData first{a};
    const ArrayData second{b};
    return elementType == VT_VARIANT ? std::ranges::equal(first.As<VARIANT>(), second.As<VARIANT>(), AreValuesEqual)
                                     : std::ranges::equal(first.As<std::uint8_t>(), second.As<std::uint8_t>());
}

/// The two persistence interfaces agree in all the methods that are called here.
ComPtr<IPersistStream> GetPersistence(IUnknown* object) {
    ComPtr<IPersistStream> persistence = QueryAs<IPersistStream>(object);
    // The result needs no check, because a failed query leaves the pointer null, and the callers
    // test that.
    if (!persistence && object)
        object->QueryInterface(IID_IPersistStreamInit, persistence.PutVoid());
    return persistence;
}

void WriteArray(CMemoryArchive& ar, VARTYPE elementType, SAFEARRAY* array) {
    // A null array is stored as 0 dimensions with nothing after it, and ReadArray turns that back
    // into a null array.
    ar.Write<std::uint32_t>(array ? array->cDims : 0);
    if (!array)
        return;
    ar.Write<std::uint32_t>(elementType == VT_VARIANT ? kStoredVariantSize : array->cbElements);
    // Turned round, the bounds stand in the file with the first dimension first. That is the order
    // SafeArrayCreate expects, so the reader can pass them on as they come.
    for (const SAFEARRAYBOUND& bound : GetBounds(*array) | std::views::reverse) {
        ar.Write<std::int32_t>(bound.lLbound);
        ar.Write<std::uint32_t>(bound.cElements);
    }
    const ArrayData data{*array};
    if (elementType != VT_VARIANT) {
        ar.WriteBytes(data.As<std::uint8_t>());
        return;
    }
    for (const VARIANT& element : data.As<VARIANT>())
        WritePropertyValue(ar, element);
}

void WriteObject(CMemoryArchive& ar, const VARIANT& value) {
    const ComPtr<IPersistStream> persistence = GetPersistence(value.punkVal);
    const ComPtr<IPropertyListObject> listObject = QueryAs<IPropertyListObject>(value.punkVal);
    const bool isCurrent = ar.GetVersion() >= kCurrentFormatVersion;
    // An object that cannot persist itself, or a property list bound for an older format, is
    // stored as an empty value, so that the reader still finds a complete one.
    if (!persistence || (listObject && !isCurrent)) {
        ar.Write<VARTYPE>(VT_EMPTY);
        return;
    }

    CLSID classId{};
    ThrowIfFailed(persistence->GetClassID(&classId));
    const ComPtr<IStream> stream = CreateMemoryStream();
    ThrowIfFailed(listObject && ar.IsCopy() ? listObject->SaveCopy(stream.Get(), FALSE, ar.GetPropertySaveFlag())
                                            : persistence->Save(stream.Get(), TRUE));
    // The object saves into memory before anything goes to the archive. The length is then known
    // for the frame, and a save that fails leaves no half-written value behind.
    const Bytes data = ReadStream(*stream);

    ar.Write<VARTYPE>(value.vt);
    if (isCurrent) {
        // The frame is a word of 0, which the reader skips, and a length that includes the class
        // id: 100 bytes of data give 16 + 100 = 116.
        ar.Write<std::uint32_t>(0);
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(sizeof classId + data.size()));
    }
    ar.WriteGuid(classId);
    ar.WriteBytes(data);
}

/// The stored form of an object whose class the person did not let run: a save writes it back as it was read. It
/// has no members to call.
class KeptObject final : public ComObject<IDispatch, IPersistStream> {
public:
    KeptObject(const CLSID& classId, Bytes data) : m_classId{classId}, m_data{std::move(data)} {}

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return DISP_E_BADINDEX; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    STDMETHODIMP GetClassID(CLSID* classId) override { return classId ? (*classId = m_classId, S_OK) : E_POINTER; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    // The data is handed over on construction and does not change afterwards, which is also why
    // the object is never dirty.
    STDMETHODIMP Load(IStream*) override { return E_UNEXPECTED; }
    STDMETHODIMP Save(IStream* stream, BOOL) override {
        return GuardComMethod([&] {
            // Only the data is written here. WriteObject asks GetClassID for the class and stores
            // it in front, as for a living object.
            CStreamFile{ComPtr<IStream>{stream}}.Write(m_data);
            return S_OK;
        });
    }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override {
        return size ? (size->QuadPart = m_data.size(), S_OK) : E_POINTER;
    }

private:
    // IPersist is the base of IPersistStream but is not named in the list of interfaces above, so
    // it is answered here.
    void* FindInterface(REFIID id) override {
        return id == IID_IPersist ? static_cast<IPersistStream*>(this) : ComObject::FindInterface(id);
    }

    CLSID m_classId;
    Bytes m_data;
};

class ValueReader {
public:
    ValueReader(CMemoryArchive& ar, const std::function<void(const VARIANT&)>& prepareObject)
        : m_ar{ar}, m_prepareObject{prepareObject} {}

    /// The value holds an empty place where an object should be.
    [[nodiscard]] bool IsIncomplete() const { return m_incomplete; }

    Variant Read() {
        const auto type = m_ar.Read<VARTYPE>();
        // A reference is stored as its type alone, so there is nothing to skip. The test must come
        // before the one for arrays, as a type can carry both flags.
        if (type & VT_BYREF)
            return {};
        if (type & VT_ARRAY)
            return ReadArray(type);
        if (type == VT_DISPATCH || type == VT_UNKNOWN)
            return ReadObject(type);
        return type == VT_BSTR ? ReadString() : ReadScalar(type);
    }

private:
    /// A value of the type that is all zeros; an empty one for a type that no variant can have.
    static Variant MakeZero(VARTYPE type) {
        Variant value;
        value.vt = type;
        // VariantClear serves as the test for a valid type. It works on a copy, since it would
        // reset the type of the value itself, and the copy's content is all zeros, so nothing is
        // released.
        if (VARIANT probe = value; type == VT_VARIANT || type == VT_RECORD || FAILED(::VariantClear(&probe)))
            value.vt = VT_EMPTY;
        return value;
    }

    Variant ReadScalar(VARTYPE type) {
        Variant value = MakeZero(type);
        // The scalars share the start of the union, so the bytes can go to bVal whatever the type.
        // For a type without a stored value, such as VT_UI4, the size is 0 and the value stays
        // zero.
        m_ar.ReadInto({&value.bVal, GetScalarSize(type)});
        return value;
    }

    Variant ReadString() {
        const std::string bytes = ReadLengthPrefixedString(m_ar);
        Variant value = MakeZero(VT_BSTR);
        // An empty string comes back as a null one, which automation treats as the same.
        if (bytes.empty())
            return value;
        // The bytes are copied without conversion, the counterpart of GetStringBytes.
        value.bstrVal = ::SysAllocStringByteLen(bytes.data(), static_cast<UINT>(bytes.size()));
        if (!value.bstrVal)
            throw CMemoryException{};
        return value;
    }

    std::vector<SAFEARRAYBOUND> ReadBounds(std::size_t dimensions, std::size_t smallestElement) {
        std::vector<SAFEARRAYBOUND> bounds(dimensions);
        for (SAFEARRAYBOUND& bound : bounds) {
            bound.lLbound = m_ar.Read<std::int32_t>();
            bound.cElements = m_ar.Read<std::uint32_t>();
        }
        std::size_t elements = 1;
        // With a count of 0 in any dimension the array has no elements, and the other counts do
        // not matter. Otherwise the running product is checked: counts of 3 and 4 with elements of
        // at least 2 bytes are checked as 3 items of 2 bytes, then as 4 items of 3 * 2 = 6.
        if (std::ranges::find(bounds, 0ul, &SAFEARRAYBOUND::cElements) == bounds.end()) {
            for (const SAFEARRAYBOUND& bound : bounds)
                elements *= m_ar.CheckCount(bound.cElements, elements * smallestElement);
        }
        return bounds;
    }

    Variant ReadArray(VARTYPE type) {
        const auto elementType = static_cast<VARTYPE>(type & ~VT_ARRAY);
        Variant value = MakeZero(type);
        // For an element type that is stored without a body nothing more may be read, so it is
        // treated like a null array: the value keeps its type and has no elements.
        const std::size_t dimensions = IsStoredElementType(elementType) ? m_ar.Read<std::uint32_t>() : 0;
        if (dimensions == 0)
            return value;

        const bool ofVariants = elementType == VT_VARIANT;
        const std::size_t elementSize = m_ar.Read<std::uint32_t>();
        // The raised depth has to last while the elements are read, because Read comes back here
        // for an array among them.
        const ScopedValue nesting{m_nesting, m_nesting + 1};
        // This must stand before ReadBounds, which allocates one entry for each dimension.
        if (dimensions > kMaxDimensions || m_nesting > kMaxArrayNesting ||
            elementSize != (ofVariants ? kStoredVariantSize : GetScalarSize(elementType)))
            ThrowArchiveException();
        // A variant element takes at least its type tag of 2 bytes, however large it is in memory.
        std::vector<SAFEARRAYBOUND> bounds = ReadBounds(dimensions, ofVariants ? sizeof(VARTYPE) : elementSize);
        // The value owns the array from here on, so an exception while the elements are read frees
        // it.
        value.parray = ::SafeArrayCreate(elementType, static_cast<UINT>(dimensions), bounds.data());
        if (!value.parray)
            throw CMemoryException{};

        // The lock is confined to this statement: it must be gone before the value is returned or
        // destroyed, as a locked array cannot be destroyed.
        if (const ArrayData data{*value.parray}; ofVariants) {
            // A new array's variants start out empty. If reading stops halfway, the rest can still
            // be cleared. Detach hands each value over without a second copy.
            for (VARIANT& element : data.As<VARIANT>())
                element = Read().Detach();
        } else {
            m_ar.ReadInto(data.As<std::uint8_t>());
        }
        return value;
    }

    Variant ReadObject(VARTYPE type) {
        if (m_ar.GetVersion() < kCurrentFormatVersion)
            return ReadUnframedObject(type);
        m_ar.Skip(sizeof(std::uint32_t));
        // The whole frame is taken out of the archive before the object is looked at, so the next
        // value is found whatever becomes of this one.
        const Bytes bytes = m_ar.ReadBytes(m_ar.ReadCheckedCount<std::uint32_t>(1));
        ByteReader body{bytes};
        const CLSID classId = body.ReadGuid();
        Variant value;
        // A refused class still gives a full value, one that can be saved again, so it does not
        // count as incomplete.
        if (!MayCreateNamedObject(m_ar.GetDocument(), classId))
            return KeepObject(classId, type, body.Take(body.BytesLeft()));
        if (FAILED(CreateObject(classId, type, value))) {
            // Noted instead of thrown, so that the remaining elements of an array around it are
            // still read.
            m_incomplete = true;
            return {};
        }
        LoadObject(value, *CreateMemoryStream(body.Take(body.BytesLeft())));
        return value;
    }

    /// Older versions store no length: only the object knows where its data ends.
    Variant ReadUnframedObject(VARTYPE type) {
        Variant value;
        const CLSID classId = m_ar.ReadGuid();
        // Its bytes cannot be kept without it, so a refused one is lost as a missing one is.
        if (!MayCreateNamedObject(m_ar.GetDocument(), classId)) {
            m_ar.NoteUncreatableObject();
            ThrowIfFailed(REGDB_E_CLASSNOTREG);
        }
        // Without the object the end of its data is unknown, so reading cannot go on as it does
        // with a frame.
        ThrowIfFailed(CreateObject(classId, type, value));
        // The object is shown everything that is left, and its stream position afterwards tells
        // how much was its own: if it stops at 40 of 500 bytes, the archive moves on by 40. The
        // skip must therefore follow the load.
        const ComPtr<IStream> data = CreateMemoryStream(m_ar.View(m_ar.BytesLeft()));
        LoadObject(value, *data);
        m_ar.Skip(CStreamFile{data}.GetPosition());
        return value;
    }

    HRESULT CreateObject(const CLSID& classId, VARTYPE type, Variant& value) {
        const IID& interfaceId = type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
        // The pointer goes straight into the union, and the interface asked for must match the
        // type set below. The type is set only on success; until then the value is empty and
        // releases nothing.
        const HRESULT result = ::CoCreateInstance(classId, nullptr, kLocalServers, interfaceId, &value.byref);
        if (SUCCEEDED(result)) {
            value.vt = type;
        } else {
            m_ar.NoteUncreatableObject();
        }
        return result;
    }

    static Variant KeepObject(const CLSID& classId, VARTYPE type, ByteSpan data) {
        Variant value;
        value.vt = type;
        // Good for VT_UNKNOWN too: both pointers share one place in the union, and IDispatch
        // begins with IUnknown.
        value.pdispVal = MakeRef<KeptObject>(classId, Bytes(data.begin(), data.end())).Detach();
        return value;
    }

    void LoadObject(const VARIANT& value, IStream& data) {
        m_prepareObject(value);
        const ComPtr<IPersistStream> persistence = GetPersistence(value.punkVal);
        const ComPtr<IPropertyListObject> listObject = QueryAs<IPropertyListObject>(value.punkVal);
        // Stays in force when the object has no persistence interface, which then counts as a
        // failed load.
        HRESULT result = E_NOINTERFACE;
        // LoadCopy is the counterpart of the SaveCopy that WriteObject uses for property lists in
        // a copy.
        if (persistence)
            result = listObject && m_ar.IsCopy() ? listObject->LoadCopy(&data) : persistence->Load(&data);
        if (FAILED(result))
            m_ar.NoteUncreatableObject();
        ThrowIfFailed(result);
    }

    CMemoryArchive& m_ar;
    // A reference to the caller's function, which must outlive the reader.
    const std::function<void(const VARIANT&)>& m_prepareObject;
    int m_nesting = 0;
    bool m_incomplete = false;
};

}  // namespace

// The pointer is borrowed: no reference is added, and it is good only as long as the value holds
// the object.
IUnknown* GetValueObject(const VARIANT& value) {
    return value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN ? value.punkVal : nullptr;
}

bool AreValuesEqual(const VARIANT& a, const VARIANT& b) {
    if (a.vt != b.vt)
        return false;
    if (a.vt == VT_BSTR)
        return GetStringBytes(a.bstrVal) == GetStringBytes(b.bstrVal);
    // Objects are compared by identity, so two objects with the same content differ.
    if (a.vt == VT_DISPATCH || a.vt == VT_UNKNOWN)
        return a.punkVal == b.punkVal;
    // Flipping the array flag tests two things at once: VT_ARRAY | VT_I4 becomes VT_I4 and passes,
    // while a plain VT_I4 gains the flag and fails. A null array equals only another null one.
    if (const auto elementType = static_cast<VARTYPE>(a.vt ^ VT_ARRAY); IsStoredElementType(elementType))
        return a.parray && b.parray ? AreArraysEqual(elementType, *a.parray, *b.parray) : a.parray == b.parray;
    // Bits are compared, not numbers: 0.0 and -0.0 differ, and a NaN equals one with the same
    // bits.
    if (const std::size_t size = GetScalarSize(a.vt))
        return std::memcmp(&a.bVal, &b.bVal, size) == 0;
    return a.vt == VT_EMPTY || a.vt == VT_NULL;
}

void WritePropertyValue(CMemoryArchive& ar, const VARIANT& value) {
    // Objects go first because WriteObject writes the type itself, and may write VT_EMPTY in its
    // place.
    if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
        WriteObject(ar, value);
        return;
    }
    ar.Write<VARTYPE>(value.vt);
    if (const auto elementType = static_cast<VARTYPE>(value.vt ^ VT_ARRAY); IsStoredElementType(elementType)) {
        WriteArray(ar, elementType, value.parray);
    } else if (value.vt == VT_BSTR) {
        WriteLengthPrefixedString(ar, GetStringBytes(value.bstrVal));
    } else {
        // For a type of size 0 nothing follows the tag, which is all that VT_EMPTY and VT_NULL
        // need.
        ar.WriteBytes({&value.bVal, GetScalarSize(value.vt)});
    }
}

Variant ReadPropertyValue(CMemoryArchive& ar, const std::function<void(const VARIANT&)>& prepareObject) {
    ValueReader reader{ar, prepareObject};
    Variant value = reader.Read();
    // Asked only after the whole value is read, so that the archive stands behind it when the
    // exception leaves.
    if (reader.IsIncomplete())
        throw CDiscardPropertyException{};
    return value;
}

}  // namespace ledgrove
