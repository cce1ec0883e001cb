// Data that is offered to, and taken from, the clipboard and OLE.
#include "platform/base/com/data_source.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/system/handles.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>

namespace ledgrove {

namespace {

// Carries data to and from the clipboard and OLE. A DataSource collects entries, each a format
// with a function that makes the data only when GetData or GetDataHere asks for it, so the offers
// have to come before SetClipboard. In the other direction ReceivedData fetches one format from a
// data object, and GetGlobalData and GetMetafilePicture copy the bytes out of it. Calls that may
// meet a busy clipboard go through WhileClipboardBusy.
FORMATETC MakeFormatEtc(CLIPFORMAT format, TYMED medium, DVASPECT aspect = DVASPECT_CONTENT) {
    return {format, nullptr, static_cast<DWORD>(aspect), -1, static_cast<DWORD>(medium)};
}

/// Another program may hold the clipboard open for a moment (one that shows it, or asks what it offers): the call is
/// tried again for up to a fifth of a second before the copy, or the paste, fails.
template <typename Call>
HRESULT WhileClipboardBusy(Call call) {
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 10;
    HRESULT result = call();
    // The first call counts as a try, so there are at most 19 more, with about 190 ms of pauses.
    // Any result other than CLIPBRD_E_CANT_OPEN ends the loop at once.
    for (int tried = 1; result == CLIPBRD_E_CANT_OPEN && tried < kTries; ++tried) {
        ::Sleep(kPauseMs);
        result = call();
    }
    return result;
}

}  // namespace

CLIPFORMAT RegisterClipFormat(const char* name) {
    // Registered ids lie between 0xC000 and 0xFFFF, so the cast loses nothing. The same name gives
    // the same id in other programs too, and a failure gives 0.
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(name));
}

void DataSource::CacheData(CLIPFORMAT format, Bytes bytes) {
    // A std::function must be copyable; sharing the bytes keeps its copies from duplicating them.
    CacheData(format, std::make_shared<const Bytes>(std::move(bytes)));
}

void DataSource::CacheData(CLIPFORMAT format, SharedBytes bytes) {
    // Each request gets a global block of its own, which the receiver frees, so the same entry can
    // be asked for again.
    Offer(format, TYMED_HGLOBAL,
          [bytes = std::move(bytes)](STGMEDIUM& medium) { medium.hGlobal = GlobalBlock::FromBytes(*bytes).Detach(); });
}

void DataSource::CacheData(CLIPFORMAT format, ComPtr<IStream> global) {
    Offer(format, TYMED_HGLOBAL, [global = std::move(global)](STGMEDIUM& medium) {
        medium.hGlobal = GetStreamGlobal(*global);
        // The block stays the stream's. With this reference set, ReleaseStgMedium releases the
        // stream instead of freeing the memory, and the stream lives until then.
        medium.pUnkForRelease = ComPtr<IUnknown>{global.Get()}.Detach();
    });
}

void DataSource::Offer(CLIPFORMAT format, TYMED medium, std::function<void(STGMEDIUM&)> render) {
    m_entries.push_back({MakeFormatEtc(format, medium), std::move(render)});
}

bool DataSource::SetClipboard() {
    // The flush has the data rendered now and left on the clipboard without this object, so a
    // paste still works after the library is gone. It is skipped when the object could not be set.
    return SUCCEEDED(WhileClipboardBusy([this] { return OleSetClipboard(this); })) &&
           SUCCEEDED(WhileClipboardBusy([] { return OleFlushClipboard(); }));
}

const DataSource::Entry* DataSource::Find(const FORMATETC* format) const {
    const auto found = std::ranges::find_if(m_entries, [format](const Entry& entry) {
        // `tymed` is a set of bits, so a caller may accept several media and one in common is
        // enough. Of several matching entries the first one offered wins, and a null format
        // matches none.
        return format && format->cfFormat == entry.format.cfFormat && format->dwAspect == entry.format.dwAspect &&
               (format->tymed & entry.format.tymed) != 0;
    });
    return found == m_entries.end() ? nullptr : &*found;
}

STDMETHODIMP DataSource::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const Entry* entry = Find(format);
    if (!entry || !medium) {
        return medium ? DV_E_FORMATETC : E_POINTER;
    }
    return GuardComMethod([&] {
        *medium = {};
        entry->render(*medium);
        // Set after rendering, so that a render function that throws leaves a medium marked as
        // empty.
        medium->tymed = entry->format.tymed;
        return S_OK;
    });
}

STDMETHODIMP DataSource::GetDataHere(FORMATETC* format, STGMEDIUM* medium) {
    const Entry* entry = Find(format);
    if (!entry || !medium)
        return medium ? DV_E_FORMATETC : E_POINTER;
    if (medium->tymed != TYMED_ISTORAGE || !medium->pstg || entry->format.tymed != TYMED_ISTORAGE)
        return DV_E_TYMED;
    return GuardComMethod([&] {
        STGMEDIUM made{};
        entry->render(made);
        // ReleaseStgMedium goes by this field. The render function makes a storage of its own,
        // which is copied into the caller's and then released, whether or not the copy succeeded.
        made.tymed = TYMED_ISTORAGE;
        const HRESULT copied = made.pstg->CopyTo(0, nullptr, nullptr, medium->pstg);
        ::ReleaseStgMedium(&made);
        return copied;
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
        for (const Entry& entry : m_entries) {
            offered.push_back(entry.format);
        }
        // The enumerator takes a copy of the array, so the local vector may end here.
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(offered.size()), offered.data(), formats);
    });
}

ReceivedData::ReceivedData(IDataObject& data, CLIPFORMAT format, TYMED medium, DVASPECT aspect) : m_wanted(medium) {
    FORMATETC wanted = MakeFormatEtc(format, medium, aspect);
    if (FAILED(WhileClipboardBusy([&] { return data.GetData(&wanted, &m_medium); }))) {
        // Whatever a failed call has left in the medium must be neither read nor released.
        m_medium = {};
    }
}

ComPtr<IDataObject> GetClipboardDataObject() {
    ComPtr<IDataObject> data;
    return SUCCEEDED(WhileClipboardBusy([&] { return OleGetClipboard(data.Put()); })) ? data : nullptr;
}

std::vector<CLIPFORMAT> ListFormats(IDataObject& data) {
    std::vector<CLIPFORMAT> formats;
    ComPtr<IEnumFORMATETC> offered;
    if (FAILED(data.EnumFormatEtc(DATADIR_GET, offered.Put())) || !offered) {
        return formats;
    }
    for (FORMATETC format{}; offered->Next(1, &format, nullptr) == S_OK;) {
        // The enumerator allocates a target device for the caller to free, which happens here on
        // each round, for repeated formats too.
        const TaskMemory<DVTARGETDEVICE> device{format.ptd};
        // A format offered in several media or aspects is listed once, at its first place.
        if (std::ranges::find(formats, format.cfFormat) == formats.end()) {
            formats.push_back(format.cfFormat);
        }
    }
    return formats;
}

bool HasData(IDataObject& data, CLIPFORMAT format, TYMED medium, DVASPECT aspect) {
    FORMATETC wanted = MakeFormatEtc(format, medium, aspect);
    return data.QueryGetData(&wanted) == S_OK;
}

bool HasGlobalData(IDataObject& data, CLIPFORMAT format) {
    return HasData(data, format, TYMED_HGLOBAL);
}

std::optional<Bytes> GetGlobalData(IDataObject& data, CLIPFORMAT format) {
    const ReceivedData received{data, format, TYMED_HGLOBAL};
    return received ? std::optional{ReadGlobal(received->hGlobal)} : std::nullopt;
}

std::optional<MetafilePicture> GetMetafilePicture(IDataObject& data) {
    const ReceivedData received{data, CF_METAFILEPICT, TYMED_MFPICT};
    const Bytes block = received ? ReadGlobal(received->hMetaFilePict) : Bytes{};
    METAFILEPICT picture{};
    // A global block may be larger than was asked for, so only a smaller one is refused.
    if (block.size() < sizeof picture)
        return std::nullopt;
    std::memcpy(&picture, block.data(), sizeof picture);
    // The first call only asks for the size. The bits are copied because the metafile belongs to
    // the received medium; a handle that yields none gives a picture with empty bits.
    Bytes bits(::GetMetaFileBitsEx(picture.hMF, 0, nullptr));
    ::GetMetaFileBitsEx(picture.hMF, static_cast<UINT>(bits.size()), bits.data());
    return MetafilePicture{picture.mm, picture.xExt, picture.yExt, std::move(bits)};
}

void OfferMetafilePicture(DataSource& source, MetafilePicture picture) {
    source.Offer(CF_METAFILEPICT, TYMED_MFPICT, [picture = std::move(picture)](STGMEDIUM& medium) {
        // This runs when the data is asked for, not when it is offered. In GetData the exception
        // ends in GuardComMethod.
        if (picture.bits.size() < sizeof(METAHEADER))
            throw CException{"no old metafile"};
        // Allocated before the metafile is made: if this throws, there is no metafile handle yet
        // that nobody would delete.
        GlobalBlock block = GlobalBlock::Allocate(sizeof(METAFILEPICT));
        const METAFILEPICT handed{picture.mapMode, picture.xExt, picture.yExt,
                                  ::SetMetaFileBitsEx(static_cast<UINT>(picture.bits.size()), picture.bits.data())};
        if (!handed.hMF)
            throw CException{"no old metafile"};
        std::memcpy(LockedGlobal{block.Get()}.GetBytes().data(), &handed, sizeof handed);
        // From here the receiver owns the block and the metafile in it; ReleaseStgMedium frees
        // both.
        medium.hMetaFilePict = block.Detach();
    });
}

}  // namespace ledgrove
