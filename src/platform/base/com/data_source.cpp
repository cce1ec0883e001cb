// Data in global memory, offered to and taken from the clipboard and OLE.
#include "platform/base/com/data_source.h"

#include "platform/base/exceptions.h"
#include "platform/base/handles.h"

#include <shlobj.h>

namespace ledgrove {
namespace {

FORMATETC MakeGlobalFormat(CLIPFORMAT format) {
    return {format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

bool DataSource::SetClipboard() {
    return SUCCEEDED(OleSetClipboard(this)) && SUCCEEDED(OleFlushClipboard());
}

const Bytes* DataSource::Find(const FORMATETC* format) const {
    if (format && (format->tymed & TYMED_HGLOBAL) != 0) {
        for (const auto& [offered, bytes] : m_formats) {
            if (offered == format->cfFormat) {
                return &bytes;
            }
        }
    }
    return nullptr;
}

STDMETHODIMP DataSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const Bytes* bytes = Find(format);
    if (!bytes || !medium) {
        return medium ? DV_E_FORMATETC : E_POINTER;
    }
    return GuardComMethod([&] {
        *medium = {};
        medium->hGlobal = GlobalBlock::FromBytes(*bytes).Detach();
        medium->tymed = TYMED_HGLOBAL;
        return S_OK;
    });
}

STDMETHODIMP DataSource::QueryGetData(FORMATETC* format) {
    return Find(format) ? S_OK : DV_E_FORMATETC;
}

STDMETHODIMP DataSource::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (direction != DATADIR_GET) {
        return E_NOTIMPL;
    }
    return GuardComMethod([&] {
        std::vector<FORMATETC> offered;
        for (const auto& [format, bytes] : m_formats) {
            offered.push_back(MakeGlobalFormat(format));
        }
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
    });
}

bool HasGlobalData(IDataObject& data, CLIPFORMAT format) {
    FORMATETC wanted = MakeGlobalFormat(format);
    return data.QueryGetData(&wanted) == S_OK;
}

std::optional<Bytes> GetGlobalData(IDataObject& data, CLIPFORMAT format) {
    FORMATETC wanted = MakeGlobalFormat(format);
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&wanted, &medium))) {
        return std::nullopt;
    }
    const ScopeExit release{[&] { ReleaseStgMedium(&medium); }};
    return medium.tymed == TYMED_HGLOBAL ? std::optional{ReadGlobal(medium.hGlobal)} : std::nullopt;
}

}  // namespace ledgrove
