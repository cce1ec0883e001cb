// A small OLE server inside the test process, and a picture to embed.
#pragma once

#include <string>
#include <vector>

#include "platform/base/com/com_object.h"
#include "platform/graphics/geometry/primitives.h"
#include "support/idle_ole_object.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class COleObject;

/// Makes objects of a class available to CoCreateInstance for as long as it lives.
class ScopedComClass : NonCopyable {
public:
    ScopedComClass(const CLSID& classId, std::function<ComPtr<IUnknown>()> create);
    ~ScopedComClass();

private:
    DWORD m_cookie = 0;
};

/// An object that is a patch of one colour, and stores that colour. While `automated` is set, the swatches made
/// answer IDispatch, with the colour as the property "Color".
class Swatch final : public test::IdleOleObject<IViewObject, IDispatch> {
public:
    static constexpr CLSID kClass{0x51A7C400, 1, 1, {0, 0, 0, 0, 0, 0, 0, 1}};
    static inline bool automated = false;
    static ScopedComClass Register();
    static Swatch& Of(const COleObject& object);

    /// As the user would in the server's window.
    void Edit(COLORREF newColor, Size himetric);

    COLORREF color = RGB(200, 0, 0);
    Size extent{2540, 1270};
    HRESULT verbResult = S_OK;
    std::vector<LONG> verbs;

    STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override;
    STDMETHODIMP SetExtent(DWORD, SIZEL* size) override { return extent = FromWin32(*size), S_OK; }
    STDMETHODIMP GetExtent(DWORD, SIZEL* size) override { return *size = ToWin32(extent), S_OK; }
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = kClass, S_OK; }
    STDMETHODIMP Load(IStorage* storage) override;
    STDMETHODIMP Save(IStorage* storage, BOOL) override;
    STDMETHODIMP IsDirty() override { return S_OK; }

    STDMETHODIMP Draw(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      BOOL(CALLBACK*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink* sink) override { return m_sink = sink, S_OK; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return *count = 0, S_OK; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    void* FindInterface(REFIID id) override {
        return id == IID_IDispatch && !m_automated ? nullptr : ComObject::FindInterface(id);
    }

    bool m_automated = automated;
    ComPtr<IAdviseSink> m_sink;
};

/// The server of files that hold a swatch's colour: it opens such a file, as a program opens its own files for
/// OLE, and hands its content on as the storage of a swatch, which is what is then embedded.
class SwatchFile final : public ComObject<IPersistFile, IPersistStorage, IDataObject> {
public:
    static constexpr CLSID kClass{0x51A7C400, 1, 1, {0, 0, 0, 0, 0, 0, 0, 2}};
    static ScopedComClass Register();
    /// A file of the class, holding the colour.
    static void Write(const std::string& path, COLORREF color);

    COLORREF color = 0;

    STDMETHODIMP GetClassID(CLSID* id) override { return *id = Swatch::kClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPCOLESTR name, DWORD mode) override;
    STDMETHODIMP Save(LPCOLESTR, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP SaveCompleted(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP GetCurFile(LPOLESTR*) override { return E_NOTIMPL; }

    STDMETHODIMP InitNew(IStorage*) override { return S_OK; }
    STDMETHODIMP Load(IStorage*) override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStorage* storage, BOOL) override;
    STDMETHODIMP SaveCompleted(IStorage*) override { return S_OK; }
    STDMETHODIMP HandsOffStorage() override { return S_OK; }

    STDMETHODIMP GetData(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return DV_E_FORMATETC; }
    STDMETHODIMP QueryGetData(FORMATETC*) override { return DV_E_FORMATETC; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override { return out->ptd = nullptr, E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    void* FindInterface(REFIID id) override {
        return id == IID_IPersist ? static_cast<IPersistFile*>(this) : ComObject::FindInterface(id);
    }
};

/// The colour at the centre of the object when it is drawn alone into a small bitmap.
COLORREF ColorDrawnBy(CDiagramObject& object);

/// An object of the class on the chart, added as one undoable edit. The class must be registered.
COleObject& AddOleObject(CChart& chart, const CLSID& classId, const Rect& bounds);
/// One undoable edit. The class must be registered.
COleObject& AddSwatch(CChart& chart, const Rect& bounds);

/// The side of a static picture's window, and its extent in HIMETRIC.
constexpr int kStaticPictureSide = 1000;
/// Where OLE's cache keeps an object's first picture.
constexpr std::string_view kPresentationStream = "\2OlePres000";
/// That picture, of a patch of one colour or of an old metafile's bits.
Bytes MakePresentation(COLORREF color, Size himetric = {kStaticPictureSide, kStaticPictureSide});
Bytes MakePresentation(ByteSpan metafileBits, Size himetric = {kStaticPictureSide, kStaticPictureSide});
/// The stored form of a static picture that is a patch of one colour.
Bytes MakeStaticPictureImage(COLORREF color);
/// That of a static picture of an old metafile's bits, kept where OLE's cache keeps its pictures.
Bytes MakeStaticPictureImage(ByteSpan metafileBits);

}  // namespace ledgrove
