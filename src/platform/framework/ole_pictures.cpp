// The pictures that OLE draws by itself, checked first.
#include "platform/framework/ole_pictures.h"

#include <algorithm>

#include "platform/base/com/data_source.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/images/dib.h"
#include "platform/graphics/images/metafile.h"

namespace ledgrove {
namespace {

constexpr std::string_view kContentsStream = "CONTENTS";
constexpr std::string_view kPresentationPrefix = "\2OlePres";
/// Before the data of a picture in OLE's cache: the format as a mark and a number, the size of the target device
/// (with no device, that of the size alone), then the aspect, the index, the advise flags, a reserved word, the
/// extent and the size of the data.
constexpr std::uint32_t kWindowsFormatMark = 0xFFFFFFFF;
constexpr std::uint32_t kNoTargetDevice = sizeof(std::uint32_t);
constexpr std::size_t kPresentationFieldsBeforeSize = 6;
/// A placeable header: its key, a handle, the box, the units per inch, a reserved word and a check.
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kPlaceableUnitsPerInch = 14;

void Require(bool condition) {
    if (!condition)
        ThrowArchiveException();
}

Bytes GetBits(HENHMETAFILE metafile) {
    Bytes bits(::GetEnhMetaFileBits(metafile, 0, nullptr));
    ::GetEnhMetaFileBits(metafile, static_cast<UINT>(bits.size()), bits.data());
    return bits;
}

/// A static enhanced metafile keeps the size of a header and a copy of it before the whole metafile.
Bytes CheckEnhancedMetafile(ByteSpan contents) {
    constexpr std::size_t kHeaderCopySize = sizeof(std::uint32_t) + sizeof(ENHMETAHEADER);
    Require(contents.size() > kHeaderCopySize);
    const std::shared_ptr<const Metafile> metafile = Metafile::FromBytes(contents.subspan(kHeaderCopySize));
    Require(metafile != nullptr);
    ByteWriter out;
    out.WriteBytes(contents.first(kHeaderCopySize));
    out.WriteBytes(GetBits(metafile->GetHandle()));
    return out.TakeBytes();
}

Bytes CheckOldMetafile(ByteSpan bits) {
    std::optional<Bytes> checked = Metafile::CheckOldBits(bits);
    Require(checked.has_value());
    return std::move(*checked);
}

/// A static metafile keeps its placeable header, by whose units per inch the system divides.
Bytes CheckPlaceableMetafile(ByteSpan contents) {
    Require(contents.size() > kPlaceableHeaderSize &&
            ByteReader{contents}.SeekTo(kPlaceableUnitsPerInch).Read<std::uint16_t>() != 0);
    ByteWriter out;
    out.WriteBytes(contents.first(kPlaceableHeaderSize));
    out.WriteBytes(CheckOldMetafile(contents.subspan(kPlaceableHeaderSize)));
    return out.TakeBytes();
}

Bytes CheckBitmapFile(ByteSpan contents) {
    const std::optional<Dib> dib = Dib::FromFile(contents);
    Require(dib.has_value());
    return dib->ToFile();
}

Bytes CheckPackedBitmap(ByteSpan packed) {
    const std::optional<Dib> dib = Dib::FromPacked(packed);
    Require(dib.has_value());
    return ToBytes(dib->GetPacked());
}

/// The checked form of a picture that OLE's cache keeps; nothing for a format that it does not draw itself. The cache
/// keeps an enhanced metafile as an old one.
std::optional<Bytes> CheckPresentation(ByteSpan stream) {
    ByteReader in{stream};
    if (in.Read<std::uint32_t>() != kWindowsFormatMark)
        return std::nullopt;
    const auto format = static_cast<CLIPFORMAT>(in.Read<std::uint32_t>());
    if (format != CF_METAFILEPICT && format != CF_ENHMETAFILE && format != CF_DIB)
        return std::nullopt;
    // The system's reader knows no target device.
    Require(in.Read<std::uint32_t>() == kNoTargetDevice);
    in.Skip(kPresentationFieldsBeforeSize * sizeof(std::uint32_t));
    const std::size_t sizeAt = in.GetPosition();
    in.Skip(sizeof(std::uint32_t));
    const ByteSpan data = stream.subspan(in.GetPosition());
    const Bytes checked = format == CF_DIB ? CheckPackedBitmap(data) : CheckOldMetafile(data);
    ByteWriter out;
    out.WriteBytes(stream.first(sizeAt));
    out.Write<std::uint32_t>(static_cast<std::uint32_t>(checked.size()));
    out.WriteBytes(checked);
    return out.TakeBytes();
}

std::optional<Bytes> CheckStaticContents(const CLSID& classId, ByteSpan contents) {
    if (classId == CLSID_StaticMetafile)
        return CheckPlaceableMetafile(contents);
    if (classId == CLSID_StaticDib)
        return CheckBitmapFile(contents);
    if (classId == CLSID_Picture_EnhMetafile)
        return CheckEnhancedMetafile(contents);
    return std::nullopt;
}

/// Leaves a stream that is already as checked, so that the image is not copied for nothing.
void Replace(IStorage& object, const std::string& name, ByteSpan stored, const std::optional<Bytes>& checked) {
    if (!checked || std::ranges::equal(*checked, stored))
        return;
    // A stream is cut only by writing it anew.
    RemoveElement(object, name);
    WriteStream(object, name, *checked);
}

}  // namespace

ComPtr<IDataObject> CheckPicture(IDataObject& data, CLIPFORMAT format) {
    const auto checked = MakeRef<DataSource>();
    if (format == CF_DIB) {
        const std::optional<Dib> dib = Dib::FromPacked(GetGlobalData(data, CF_DIB).value_or(Bytes{}));
        if (!dib)
            ThrowArchiveException();
        checked->CacheData(CF_DIB, ToBytes(dib->GetPacked()));
        return checked;
    }
    if (format == CF_ENHMETAFILE) {
        const ReceivedData received{data, CF_ENHMETAFILE, TYMED_ENHMF};
        const std::shared_ptr<const Metafile> metafile =
            Metafile::FromBytes(received ? GetBits(received->hEnhMetaFile) : Bytes{});
        if (!metafile)
            ThrowArchiveException();
        checked->Offer(CF_ENHMETAFILE, TYMED_ENHMF, [metafile](STGMEDIUM& medium) {
            medium.hEnhMetaFile = ::CopyEnhMetaFileA(metafile->GetHandle(), nullptr);
            if (!medium.hEnhMetaFile)
                throw CMemoryException{};
        });
        return checked;
    }
    if (format == CF_METAFILEPICT) {
        std::optional<MetafilePicture> picture = GetMetafilePicture(data);
        std::optional<Bytes> playable = picture ? Metafile::CheckOldBits(picture->bits) : std::nullopt;
        if (!playable)
            ThrowArchiveException();
        picture->bits = std::move(*playable);
        OfferMetafilePicture(*checked, std::move(*picture));
        return checked;
    }
    return ComPtr<IDataObject>{&data};
}

void CheckStoredPictures(IStorage& object) {
    CLSID classId{};
    ::ReadClassStg(&object, &classId);
    for (const StorageElement& element : ListElements(object)) {
        // Names in a compound file are matched without regard to case.
        const bool isContents = EqualsNoCase(element.name, kContentsStream);
        if (element.isStorage || !(isContents || StartsWithNoCase(element.name, kPresentationPrefix)))
            continue;
        const Bytes stored = ReadStream(object, element.name).value_or(Bytes{});
        Replace(object, element.name, stored,
                isContents ? CheckStaticContents(classId, stored) : CheckPresentation(stored));
    }
}

}  // namespace ledgrove
