// The test server's class factory, storage and picture.
#include "support/core/test_server.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/undo/transactions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

// Makes COM classes available inside the test process and implements the two servers behind them.
// Both keep the colour as a 32-bit value in a "Color" stream, so the storage that a SwatchFile
// saves loads as a Swatch. A saved swatch also carries a metafile picture, built by the
// MakePresentation that the static picture images share. The other helpers put objects on a chart
// and read back the colour they draw. A class must be registered, and its ScopedComClass still
// alive, when an object of it is created.
class Factory final : public ComObject<IClassFactory> {
public:
    explicit Factory(std::function<ComPtr<IUnknown>()> create) : m_create(std::move(create)) {}

    STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** result) override {
        // The returned ComPtr lives to the end of this statement, so QueryInterface gives the
        // caller a reference before that one goes. If the interface is refused, the new object
        // dies here.
        return m_create()->QueryInterface(id, result);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    std::function<ComPtr<IUnknown>()> m_create;
};

void Paint(HDC dc, const Rect& area, COLORREF color) {
    const GdiBrush brush{color};
    // Declared after the brush and so destroyed before it: GDI does not delete a brush that a
    // device context still has selected.
    const ScopedSelect selected{dc, brush};
    ::PatBlt(dc, area.left, area.top, area.Width(), area.Height(), PATCOPY);
}

}  // namespace

ScopedComClass::ScopedComClass(const CLSID& classId, std::function<ComPtr<IUnknown>()> create) {
    // COM keeps its own reference to the factory, so the temporary one may go. If registration
    // fails, the constructor throws and the destructor, which would revoke the cookie, does not
    // run.
    ThrowIfFailed(::CoRegisterClassObject(classId, MakeRef<Factory>(std::move(create)).Get(), CLSCTX_INPROC_SERVER,
                                          REGCLS_MULTIPLEUSE, &m_cookie));
}

ScopedComClass::~ScopedComClass() {
    ::CoRevokeClassObject(m_cookie);
}

ScopedComClass Swatch::Register() {
    return {kClass, [] { return ComPtr<IUnknown>{MakeRef<Swatch>()->GetUnknown()}; }};
}

Swatch& Swatch::Of(const COleObject& object) {
    // An object read from a file is the system's handler until it runs.
    object.GetItem()->Run();
    // The cast checks nothing: the object must be of Swatch::kClass and served from this process,
    // or the pointer is not a Swatch.
    return static_cast<Swatch&>(*object.GetItem()->GetOleObject());
}

void Swatch::Edit(COLORREF newColor, Size himetric) {
    color = newColor;
    extent = himetric;
    // Needs a sink from an earlier SetAdvise. Colour and extent are set first, because a sink may
    // ask for them during this call.
    m_sink->OnViewChange(DVASPECT_CONTENT, -1);
}

STDMETHODIMP Swatch::DoVerb(LONG verb, MSG*, IOleClientSite* site, LONG, HWND, const RECT*) {
    // Recorded before the result is considered, so a test also sees the verbs that were made to
    // fail through verbResult.
    verbs.push_back(verb);
    if (SUCCEEDED(verbResult))
        site->OnShowWindow(TRUE);
    return verbResult;
}

ScopedComClass SwatchFile::Register() {
    return {kClass, [] { return ComPtr<IUnknown>{MakeRef<SwatchFile>()->GetUnknown()}; }};
}

void SwatchFile::Write(const std::string& path, COLORREF color) {
    ComPtr<IStorage> file;
    ThrowIfFailed(
        ::StgCreateDocfile(ToWide(path).c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, file.Put()));
    // OLE picks the server for a file by this class, so it is SwatchFile's own, while GetClassID
    // names Swatch for what gets embedded.
    ThrowIfFailed(::WriteClassStg(file.Get(), kClass));
    ByteWriter out;
    out.Write<std::uint32_t>(color);
    WriteStream(*file, "Color", out.GetBytes());
    ThrowIfFailed(file->Commit(STGC_DEFAULT));
}

STDMETHODIMP SwatchFile::Load(LPCOLESTR name, DWORD) {
    return GuardComMethod([&] {
        ComPtr<IStorage> file;
        ThrowIfFailed(::StgOpenStorage(name, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, file.Put()));
        // A missing stream throws inside the guard, so no exception crosses the COM boundary.
        color = ByteReader{ReadStream(*file, "Color").value()}.Read<std::uint32_t>();
        return S_OK;
    });
}

STDMETHODIMP SwatchFile::Save(IStorage* storage, BOOL) {
    // What a swatch of the colour stores.
    const Ref<Swatch> swatch = MakeRef<Swatch>();
    // Only the colour is carried over; the picture is saved with a new swatch's extent, 2540 by
    // 1270.
    swatch->color = color;
    return swatch->Save(storage, FALSE);
}

STDMETHODIMP Swatch::GetUserType(DWORD form, LPOLESTR* type) {
    const std::wstring name = form == USERCLASSTYPE_FULL ? L"Colour Swatch" : L"Swatch";
    *type = static_cast<LPOLESTR>(::CoTaskMemAlloc((name.size() + 1) * sizeof(wchar_t)));
    if (!*type)
        return E_OUTOFMEMORY;
    // The extra element is the terminating null: "Swatch" has 6 characters, so 7 are allocated and
    // copied. The caller frees them, hence CoTaskMemAlloc.
    std::copy(name.c_str(), name.c_str() + name.size() + 1, *type);
    return S_OK;
}

STDMETHODIMP Swatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    // The comparison ignores case, so "color" is found too. More than one name would mean named
    // arguments, which the property does not have.
    if (count != 1 || ::lstrcmpiW(names[0], L"Color") != 0)
        return ids[0] = DISPID_UNKNOWN, DISP_E_UNKNOWNNAME;
    return ids[0] = 1, S_OK;
}

STDMETHODIMP Swatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    // Flags are bits that callers may combine, such as a method call with a property get, so the
    // bit is tested and not the whole value.
    if (id != 1 || !(flags & DISPATCH_PROPERTYGET))
        return DISP_E_MEMBERNOTFOUND;
    if (result) {
        ::VariantInit(result);
        result->vt = VT_I4;
        // A COLORREF leaves its top byte zero, so the value is never negative: the default
        // RGB(200, 0, 0) reads as 200.
        result->lVal = static_cast<LONG>(color);
    }
    return S_OK;
}

STDMETHODIMP Swatch::Load(IStorage* storage) {
    return GuardComMethod([&] {
        color = ByteReader{ReadStream(*storage, "Color").value()}.Read<std::uint32_t>();
        return S_OK;
    });
}

STDMETHODIMP Swatch::Save(IStorage* storage, BOOL) {
    ByteWriter out;
    out.Write<std::uint32_t>(color);
    return GuardComMethod([&] {
        WriteStream(*storage, "Color", out.GetBytes());
        // As a server would, for the handler that draws the object while it does not run.
        WriteStream(*storage, kPresentationStream, MakePresentation(color, extent));
        return S_OK;
    });
}

STDMETHODIMP Swatch::Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                          BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) {
    Paint(dc, {bounds->left, bounds->top, bounds->right, bounds->bottom}, color);
    return S_OK;
}

COLORREF ColorDrawnBy(CDiagramObject& object) {
    const BitmapCanvas canvas{{40, 40}};
    CDrawInfo info{canvas};
    // The object's whole bounds are stretched over the 40 by 40 bitmap, so pixel (20, 20) is its
    // centre whatever its size or proportions.
    info.SetLogicalRect(object.GetBounds());
    info.SetOutputRect({0, 0, 40, 40});
    object.Draw(info);
    return canvas.GetPixel({20, 20});
}

COleObject& AddSwatch(CChart& chart, const Rect& bounds) {
    return AddOleObject(chart, Swatch::kClass, bounds);
}

COleObject& AddOleObject(CChart& chart, const CLSID& classId, const Rect& bounds) {
    const auto object = MakeRef<COleObject>(&chart.GetDocument());
    object->GetItem()->CreateNewItem(classId);
    object->SetRect(bounds);
    CObjectTransaction edit{chart, kNoUndoLabel};
    // A failed expectation is reported but does not stop the function.
    EXPECT_TRUE(edit.Begin());
    chart.AddObject(*object);
    edit.End();
    return *object;
}

Bytes MakeStaticPictureImage(COLORREF color) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    // This class belongs to OLE's own handler for static pictures, which draws from the cached
    // stream alone, so no server need be registered.
    ThrowIfFailed(storage->SetClass(CLSID_StaticMetafile));
    WriteStream(*storage, kPresentationStream, MakePresentation(color));
    return StorageToBytes(*storage);
}

Bytes MakeStaticPictureImage(ByteSpan metafileBits) {
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    ThrowIfFailed(storage->SetClass(CLSID_StaticMetafile));
    WriteStream(*storage, kPresentationStream, MakePresentation(metafileBits));
    return StorageToBytes(*storage);
}

Bytes MakePresentation(COLORREF color, Size himetric) {
    MetafileDC dc;
    ::SetWindowExtEx(dc, kStaticPictureSide, kStaticPictureSide, nullptr);
    Paint(dc, {0, 0, kStaticPictureSide, kStaticPictureSide}, color);
    const GdiMetafile metafile = dc.Close();
    // The first call, without a buffer, only answers the size; the second fills the bytes.
    Bytes bits(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(bits.size()), bits.data());
    return MakePresentation(bits, himetric);
}

Bytes MakePresentation(ByteSpan metafileBits, Size himetric) {
    // A standard format, no target device, the aspect, index, advise flags, size and data.
    ByteWriter cache;
    // Nine 32-bit fields, 36 bytes before the metafile's part, in the fixed order that OLE reads;
    // the extent comes last, 1000 and 1000 by default.
    for (const int value : {-1, CF_METAFILEPICT, 4, int{DVASPECT_CONTENT}, -1, 0, 0, himetric.cx, himetric.cy})
        cache.Write<std::int32_t>(value);
    cache.WriteArray<std::uint8_t>(metafileBits);
    return cache.GetBytes();
}

}  // namespace ledgrove
