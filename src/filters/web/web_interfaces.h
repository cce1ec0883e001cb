// The COM interfaces between the web-page export and outside components. The order of their methods is fixed.
#pragma once

#include "platform/base/system/win32.h"

/// What the export offers a document component while that writes its pages.
struct IWebPageSite : IUnknown {
    /// The title may be null.
    virtual HRESULT STDMETHODCALLTYPE WriteHead(IStream* stream, LPCWSTR title) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteEnd(IStream* stream) = 0;
    /// The tables that link to the other exported pages.
    virtual HRESULT STDMETHODCALLTYPE WriteContents(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteGif(LPCWSTR path, HDC dc, HBITMAP bitmap, int width, int height) = 0;
};
__CRT_UUID_DECL(IWebPageSite, 0x6B1F5C30, 0x8D47, 0x4E3A, 0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01)

/// A document component that can be exported.
struct IWebPageComponent : IUnknown {
    /// The name of its first page for that export number.
    virtual HRESULT STDMETHODCALLTYPE GetFileName(long number, long reserved, BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE Export(IUnknown* site, LPCWSTR folder, long number, long reserved) = 0;
};
__CRT_UUID_DECL(IWebPageComponent, 0x6B1F5C31, 0x8D47, 0x4E3A, 0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01)

/// Turns a commented metafile into the drawing that the web-viewer applet reads.
struct IViewerConverter : IDispatch {
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    /// 1 means ready.
    virtual HRESULT STDMETHODCALLTYPE Open(short* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMetafile(HENHMETAFILE metafile) = 0;
    virtual HRESULT STDMETHODCALLTYPE Build(int option) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;
    /// The files go into the sub-folder `baseName` of `folder`.
    virtual HRESULT STDMETHODCALLTYPE SetTarget(LPCSTR folder, LPCSTR baseName, short* result) = 0;
    /// Not 0 when the drawing was written.
    virtual HRESULT STDMETHODCALLTYPE GetResult(short* result) = 0;
};
__CRT_UUID_DECL(IViewerConverter, 0x6B1F5C32, 0x8D47, 0x4E3A, 0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01)

namespace ledgrove {

inline constexpr CLSID kViewerConverterClass{
    0x6B1F5C33, 0x8D47, 0x4E3A, {0x9C, 0x52, 0x1E, 0x7A, 0x30, 0xD4, 0x88, 0x01}};

}  // namespace ledgrove
