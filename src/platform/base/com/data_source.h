// Data that is offered to, and taken from, the clipboard and OLE.
#pragma once

#include "platform/base/com/com_object.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

#include <functional>
#include <optional>
#include <vector>

namespace ledgrove {

/// The number of the clipboard format of that name, which the first program to ask for it registers.
CLIPFORMAT RegisterClipFormat(const char* name);

/// A data object whose formats are rendered beforehand.
class DataSource final : public ComObject<IDataObject> {
public:
    /// Formats are offered in the order in which they were added.
    void CacheData(CLIPFORMAT format, Bytes bytes);
    /// The same for bytes that another format offers too, which both then hold without a copy of their own.
    void CacheData(CLIPFORMAT format, SharedBytes bytes);
    /// For what a CGlobalFile wrote: each receiver is lent the stream's memory as it is, in place of a copy of its own,
    /// and holds the stream until it releases the medium.
    void CacheData(CLIPFORMAT format, ComPtr<IStream> global);
    /// For the media other than global memory. `render` makes a new one, which its receiver owns, at every request.
    void Offer(CLIPFORMAT format, TYMED medium, std::function<void(STGMEDIUM&)> render);

    /// Hands the data to the clipboard, which then no longer needs this object.
    bool SetClipboard();

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP QueryGetData(FORMATETC* format) override;
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;

    /// Into the receiver's own storage; the other media have no such form.
    STDMETHODIMP GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    struct Entry {
        FORMATETC format;
        std::function<void(STGMEDIUM&)> render;
    };

    const Entry* Find(const FORMATETC* format) const;

    std::vector<Entry> m_entries;
};

/// What a data object hands out in one format.
class ReceivedData : NonCopyable {
public:
    ReceivedData(IDataObject& data, CLIPFORMAT format, TYMED medium, DVASPECT aspect = DVASPECT_CONTENT);
    ~ReceivedData() { ::ReleaseStgMedium(&m_medium); }

    /// False when the object has no such data on that medium.
    explicit operator bool() const { return m_medium.tymed == m_wanted; }
    const STGMEDIUM* operator->() const { return &m_medium; }

private:
    DWORD m_wanted;
    STGMEDIUM m_medium{};
};

/// Null when the clipboard cannot be opened.
ComPtr<IDataObject> GetClipboardDataObject();
/// The formats in the object's own order, each once.
std::vector<CLIPFORMAT> ListFormats(IDataObject& data);
bool HasData(IDataObject& data, CLIPFORMAT format, TYMED medium, DVASPECT aspect = DVASPECT_CONTENT);
bool HasGlobalData(IDataObject& data, CLIPFORMAT format);
/// The whole block, which may be longer than what was put into it.
std::optional<Bytes> GetGlobalData(IDataObject& data, CLIPFORMAT format);

/// An old metafile as it travels between programs: the picture's mapping mode and extent (in HIMETRIC under the two
/// scalable modes; not positive where it has no size) and the metafile's bits, which begin with its header.
struct MetafilePicture {
    LONG mapMode;
    LONG xExt;
    LONG yExt;
    Bytes bits;
};

/// Nothing when the object has no old metafile.
std::optional<MetafilePicture> GetMetafilePicture(IDataObject& data);
/// A new metafile of the bits at every request; none when they do not hold at least a whole header, which the system
/// reads of any bytes that it is given.
void OfferMetafilePicture(DataSource& source, MetafilePicture picture);

}  // namespace ledgrove
