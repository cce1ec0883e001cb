// An element is named by its place in the offer and its format: "03 Rich Text Format", or "01 #14" for a format that
// Windows defines. Data on a storage is a storage, all other data a stream. Data that OLE hands over on a stream only,
// as a link's source, is offered on a stream again.
#include "fuzz/clipboard_bundle.h"

#include <algorithm>

#include "core/editing/transfer/formats/clip_formats.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/dib.h"

namespace ledgrove::fuzz {
namespace {

constexpr std::size_t kPlaceDigits = 2;
constexpr char kDefinedFormatMark = '#';
constexpr std::size_t kLongestFormatName = 256;

std::string NameStream(std::size_t place, CLIPFORMAT format) {
    char name[kLongestFormatName]{};
    const bool registered = ::GetClipboardFormatNameA(format, name, sizeof name) > 0;
    std::string prefix = std::to_string(place);
    prefix.insert(0, kPlaceDigits - std::min(prefix.size(), kPlaceDigits), '0');
    return prefix + ' ' + (registered ? std::string{name} : kDefinedFormatMark + std::to_string(format));
}

CLIPFORMAT FormatOfStream(std::string_view name) {
    const std::string_view format = name.substr(std::min(name.size(), kPlaceDigits + 1));
    if (format.starts_with(kDefinedFormatMark))
        return static_cast<CLIPFORMAT>(TextToInt(format.substr(1)));
    return static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(std::string{format}.c_str()));
}

std::optional<Bytes> CaptureOldMetafile(IDataObject& data) {
    const std::optional<MetafilePicture> picture = GetMetafilePicture(data);
    if (!picture)
        return std::nullopt;
    ByteWriter out;
    for (const LONG field : {picture->mapMode, picture->xExt, picture->yExt})
        out.Write<std::int32_t>(field);
    out.WriteBytes(picture->bits);
    return out.GetBytes();
}

std::optional<Bytes> CaptureEnhancedMetafile(IDataObject& data) {
    const ReceivedData received{data, CF_ENHMETAFILE, TYMED_ENHMF};
    if (!received)
        return std::nullopt;
    Bytes bits(::GetEnhMetaFileBits(received->hEnhMetaFile, 0, nullptr));
    ::GetEnhMetaFileBits(received->hEnhMetaFile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

/// A bitmap handle is kept as a packed bitmap of its pixels.
std::optional<Bytes> CaptureBitmap(IDataObject& data) {
    const ReceivedData received{data, CF_BITMAP, TYMED_GDI};
    const std::optional<Dib> dib = received ? Dib::FromBitmap(received->hBitmap) : std::nullopt;
    return dib ? std::optional{ToBytes(dib->GetPacked())} : std::nullopt;
}

/// What OLE hands over on a stream only: the moniker of a link's source.
bool IsStreamOnly(CLIPFORMAT format) {
    return format == SystemClipFormats::Get().linkSource;
}

std::optional<Bytes> CaptureStream(IDataObject& data, CLIPFORMAT format) {
    const ReceivedData received{data, format, TYMED_ISTREAM};
    return received ? std::optional{ReadStream(*received->pstm)} : std::nullopt;
}

std::optional<Bytes> Capture(IDataObject& data, CLIPFORMAT format) {
    if (IsStreamOnly(format))
        return CaptureStream(data, format);
    switch (format) {
    case CF_METAFILEPICT:
        return CaptureOldMetafile(data);
    case CF_ENHMETAFILE:
        return CaptureEnhancedMetafile(data);
    case CF_BITMAP:
        return CaptureBitmap(data);
    default:
        return GetGlobalData(data, format);
    }
}

/// Bytes too few to hold the picture are offered as no metafile, which is refused when it is asked for.
void OfferOldMetafile(DataSource& source, ByteSpan stored) {
    constexpr std::size_t kPictureFields = 3 * sizeof(std::int32_t);
    MetafilePicture picture{};
    if (stored.size() >= kPictureFields) {
        ByteReader reader{stored};
        picture = {reader.Read<std::int32_t>(), reader.Read<std::int32_t>(), reader.Read<std::int32_t>(),
                   ToBytes(stored.subspan(kPictureFields))};
    }
    OfferMetafilePicture(source, std::move(picture));
}

void OfferEnhancedMetafile(DataSource& source, Bytes bits) {
    source.Offer(CF_ENHMETAFILE, TYMED_ENHMF, [bits = std::move(bits)](STGMEDIUM& medium) {
        medium.hEnhMetaFile = ::SetEnhMetaFileBits(static_cast<UINT>(bits.size()), bits.data());
        if (!medium.hEnhMetaFile)
            throw CException{"no enhanced metafile"};
    });
}

/// A new stream at every request, so that one reader's position is not the next one's.
void OfferStream(DataSource& source, CLIPFORMAT format, Bytes bytes) {
    source.Offer(format, TYMED_ISTREAM,
                 [bytes = std::move(bytes)](STGMEDIUM& medium) { medium.pstm = CreateMemoryStream(bytes).Detach(); });
}

/// Offered on a storage, as embedded objects are; a new copy at every request.
void OfferStorage(DataSource& source, CLIPFORMAT format, const ComPtr<IStorage>& bundle, std::string name) {
    source.Offer(format, TYMED_ISTORAGE, [bundle, name = std::move(name)](STGMEDIUM& medium) {
        const ComPtr<IStorage> stored = OpenSubStorage(*bundle, name);
        if (!stored)
            throw CException{"no storage"};
        ComPtr<IStorage> copy = CreateMemoryStorage();
        CopyStorage(*stored, *copy);
        medium.pstg = copy.Detach();
    });
}

}  // namespace

// The system makes the bitmap that another program hands over, so only sound bytes make one.
void OfferBitmap(DataSource& source, Bytes packed) {
    source.Offer(CF_BITMAP, TYMED_GDI, [packed = std::move(packed)](STGMEDIUM& medium) {
        const std::optional<Dib> dib = Dib::FromPacked(packed);
        if (!dib)
            throw CException{"no bitmap"};
        const WindowDC screen;
        medium.hBitmap = ::CreateDIBitmap(screen, &dib->GetHeader(), CBM_INIT, dib->GetBits().data(), &dib->GetInfo(),
                                          DIB_RGB_COLORS);
        if (!medium.hBitmap)
            throw CException{"no bitmap"};
    });
}

Bytes CaptureBundle(IDataObject& data, std::span<const CLIPFORMAT> formats) {
    const ComPtr<IStorage> bundle = CreateMemoryStorage();
    std::size_t place = 0;
    for (const CLIPFORMAT format : ListFormats(data)) {
        if (!formats.empty() && std::ranges::count(formats, format) == 0)
            continue;
        if (const ReceivedData storage{data, format, TYMED_ISTORAGE})
            CopyStorage(*storage->pstg, *CreateSubStorage(*bundle, NameStream(++place, format)));
        else if (const std::optional<Bytes> bytes = Capture(data, format))
            WriteStream(*bundle, NameStream(++place, format), *bytes);
    }
    return StorageToBytes(*bundle);
}

ComPtr<DataSource> OfferBundle(ByteSpan bundle) {
    // Checked as a document is, since the system's reader of compound files is not safe on damaged ones.
    const ComPtr<IStorage> storage = OpenCompoundImage(bundle);
    std::vector<StorageElement> elements = ListElements(*storage);
    std::ranges::sort(elements, {}, &StorageElement::name);

    const ComPtr<DataSource> source = MakeRef<DataSource>();
    for (const StorageElement& element : elements) {
        if (element.isStorage) {
            OfferStorage(*source, FormatOfStream(element.name), storage, element.name);
            continue;
        }
        Bytes bytes = ReadStream(*storage, element.name).value_or(Bytes{});
        const CLIPFORMAT format = FormatOfStream(element.name);
        if (IsStreamOnly(format)) {
            OfferStream(*source, format, std::move(bytes));
            continue;
        }
        switch (format) {
        case CF_METAFILEPICT:
            OfferOldMetafile(*source, bytes);
            break;
        case CF_ENHMETAFILE:
            OfferEnhancedMetafile(*source, std::move(bytes));
            break;
        case CF_BITMAP:
            OfferBitmap(*source, std::move(bytes));
            break;
        default:
            source->CacheData(format, std::move(bytes));
        }
    }
    return source;
}

}  // namespace ledgrove::fuzz
