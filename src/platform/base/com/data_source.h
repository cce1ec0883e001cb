// Data in global memory, offered to and taken from the clipboard and OLE.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/com/com_object.h"

#include <optional>
#include <utility>
#include <vector>

namespace ledgrove {

/// A data object whose formats are rendered beforehand.
class DataSource final : public ComObject<IDataObject> {
public:
    /// Formats are offered in the order in which they were added.
    void CacheData(CLIPFORMAT format, Bytes bytes) { m_formats.emplace_back(format, std::move(bytes)); }

    /// Hands the data to the clipboard, which then no longer needs this object.
    bool SetClipboard();

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;

    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    const Bytes* Find(const FORMATETC* format) const;

    std::vector<std::pair<CLIPFORMAT, Bytes>> m_formats;
};

bool HasGlobalData(IDataObject& data, CLIPFORMAT format);
/// The whole block, which may be longer than what was put into it.
std::optional<Bytes> GetGlobalData(IDataObject& data, CLIPFORMAT format);

}  // namespace ledgrove
