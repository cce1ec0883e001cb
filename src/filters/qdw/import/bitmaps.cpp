// Collects bands, joins planes, and orders rows as a DIB has them.
#include "filters/qdw/import/bitmaps.h"

#include "platform/graphics/attributes/color.h"

namespace ledgrove::qdw {
namespace {

// Turns the pixel data that follows an object record into one packed DIB: info header, colour
// table, then rows padded to four bytes. ReadBitmap consumes the records in their stored order and
// gathers them in a Raster. Once IsComplete has accepted its sizes, MakeDib writes it out, either
// directly or by way of MakeColourDib, which first joins separate planes into 8-bit pixels. GetRow
// and the loops over pixels have no bounds checks of their own and rely on that acceptance.
constexpr std::size_t kBitsPerByte = 8;

enum class RowOrder { BottomFirst, TopFirst };

struct Raster {
    std::size_t width, height, bitsPerPixel, planes, bytesPerRow;
    Bytes data;

    bool IsComplete() const {
        // Several planes are accepted only with one bit each, and at most eight of them, because
        // JoinPlanes gathers a pixel's bits in a single byte.
        const bool planesFit = planes == 1 || (bitsPerPixel == 1 && planes > 1 && planes <= kBitsPerByte);
        return planesFit && width > 0 && height > 0 && bitsPerPixel > 0 &&
               std::uint64_t{width} * bitsPerPixel <= bytesPerRow * kBitsPerByte &&
               std::uint64_t{height} * planes * bytesPerRow <= data.size();
    }

    ByteSpan GetRow(std::size_t row, std::size_t plane = 0) const {
        // The planes of a row lie next to each other before the next row begins. With 4 planes of
        // 10 bytes, plane 1 of row 2 starts at (2 * 4 + 1) * 10 = 90.
        return ByteSpan{data}.subspan((row * planes + plane) * bytesPerRow, bytesPerRow);
    }
};

/// One byte a pixel, whose bits come from the planes.
Raster JoinPlanes(const Raster& planar) {
    Raster joined{planar.width, planar.height, kBitsPerByte, 1, planar.width, Bytes(planar.width * planar.height)};
    for (std::size_t row = 0; row < planar.height; ++row) {
        for (std::size_t plane = 0; plane < planar.planes; ++plane) {
            const ByteSpan bits = planar.GetRow(row, plane);
            // The leftmost pixel is the highest bit of its byte, so x = 10 reads bit 5 of byte 1.
            // Plane 0 supplies the lowest bit of the joined index.
            for (std::size_t x = 0; x < planar.width; ++x)
                joined.data[row * planar.width + x] |= (bits[x / kBitsPerByte] >> (7 - x % kBitsPerByte) & 1) << plane;
        }
    }
    return joined;
}

Bytes MakeDib(const Raster& raster, RowOrder order, std::vector<COLORREF> colors) {
    // Ten pixels of 24 bits use 30 bytes and are padded to a stride of 32; ten of 1 bit use 2 and
    // are padded to 4.
    const std::size_t used = (raster.width * raster.bitsPerPixel + 7) / kBitsPerByte;
    const std::size_t stride = (used + 3) / 4 * 4;
    ByteWriter out;
    out.WriteBytes(Pack<std::uint32_t, std::int32_t, std::int32_t, std::uint16_t, std::uint16_t>(
        sizeof(BITMAPINFOHEADER), raster.width, raster.height, 1, raster.bitsPerPixel));
    // The fields above fill 16 bytes. Zeros in the rest mean uncompressed pixels and a colour
    // table of full length.
    out.WriteZeros(sizeof(BITMAPINFOHEADER) - out.GetSize());
    // Since the header gives no colour count, the table must have 2^bits entries. Three joined
    // planes bring 8 colours, which grow to 256 with black.
    colors.resize(raster.bitsPerPixel <= kBitsPerByte ? std::size_t{1} << raster.bitsPerPixel : 0);
    for (const COLORREF color : colors)
        out.WriteBytes(Pack<BYTE, BYTE, BYTE, BYTE>(GetBValue(color), GetGValue(color), GetRValue(color), 0));
    for (std::size_t row = 0; row < raster.height; ++row) {
        // A DIB of positive height starts with its bottom row, so rows stored from the top are
        // taken in reverse. The source's own padding is cut off at `used`.
        out.WriteBytes(raster.GetRow(order == RowOrder::TopFirst ? raster.height - 1 - row : row).first(used));
        out.WriteZeros(stride - used);
    }
    return out.TakeBytes();
}

Bytes ReadBitmapBands(RecordReader& records) {
    Bytes data;
    // Bands are joined without their headers, so a row may start in one and end in the next.
    while (const auto band = records.ReadIf(RecordId::BitmapBand, kBandHeaderSize))
        data.insert(data.end(), band->begin() + kBandHeaderSize, band->end());
    return data;
}

std::optional<Bytes> MakeColourDib(const Raster& raster, ByteSpan table) {
    const std::size_t depth = raster.bitsPerPixel * raster.planes;
    // Four planes of one bit need exactly 16 colours.
    if (depth > kBitsPerByte || table.size() / sizeof(COLORREF) != std::size_t{1} << depth)
        return std::nullopt;
    auto colors = ByteReader{table}.ReadArray<COLORREF>(std::size_t{1} << depth);
    return MakeDib(raster.planes > 1 ? JoinPlanes(raster) : raster, RowOrder::TopFirst, std::move(colors));
}

}  // namespace

std::optional<Bytes> ReadBitmap(RecordReader& records, const ObjectRecord& object) {
    const auto mono = records.ReadIf(RecordId::MonoBitmap);
    const Raster raster{object[ObjectRecord::kPixelsAcross], object[ObjectRecord::kPixelsDown],
                        object[ObjectRecord::kBitsPerPixel], object[ObjectRecord::kPlanes],
                        object[ObjectRecord::kBytesPerRow],  mono ? *mono : ReadBitmapBands(records)};
    // The bands were consumed while the raster was initialised, so the table is looked for behind
    // them. It is read before the check below, so that a rejected bitmap takes its table along.
    const auto table = mono ? std::nullopt : records.ReadIf(RecordId::ColorTable);
    if (!raster.IsComplete())
        return std::nullopt;
    if (table)
        return MakeColourDib(raster, *table);
    if (raster.planes != 1)
        return std::nullopt;
    // Here a 0 bit is white, the reverse of one-bit bands without a table.
    if (mono)
        return MakeDib(raster, RowOrder::BottomFirst, {kWhite, kBlack});
    // True colours need no table, and their bands run from the top like those of any coloured bitmap.
    return MakeDib(raster, raster.bitsPerPixel > kBitsPerByte ? RowOrder::TopFirst : RowOrder::BottomFirst,
                   {kBlack, kWhite});
}

}  // namespace ledgrove::qdw
