// Cuts a bitmap into bands.
#include "filters/qdw/export/bitmap_writer.h"

#include <algorithm>
#include <utility>

#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/dib.h"

namespace ledgrove::qdw {
namespace {

// Turns a DIB into the records of a bitmap symbol. WriteBitmapSymbol checks the size, has
// GetRaster bring the pixels to a supported depth with the top row first, writes the figure
// record, and then sends the pixels as one mono record or as bands of about this many bytes.
// Raster carries the result between these steps, and its stride is what the writers cut rows by.
constexpr std::size_t kBandSize = 8160;
constexpr int kMostBitsWithTable = 8;
constexpr int kTrueColorBits = 24;

/// Uncompressed pixels of a depth that the format has.
struct Raster {
    Size size;
    int bitsPerPixel;
    std::vector<RGBQUAD> colors;
    Bytes rows;  ///< The top one first.

    // Rows are padded to whole 32-bit units, as in a DIB: 10 pixels of 24 bits are 240 bits, which
    // round up to 8 units or 32 bytes.
    std::size_t GetStride() const { return (static_cast<std::size_t>(size.cx) * bitsPerPixel + 31) / 32 * 4; }
    ByteSpan GetRows(std::size_t first, std::size_t count) const {
        return ByteSpan{rows}.subspan(first * GetStride(), count * GetStride());
    }
};

Raster DecodeToTrueColor(const Dib& image) {
    Raster raster{image.GetSize(), kTrueColorBits};
    const BitmapCanvas canvas{raster.size};
    image.Draw(canvas, Rect::FromSize({}, raster.size));
    raster.rows.resize(raster.GetStride() * raster.size.cy);
    const std::size_t width = raster.size.cx;
    const auto pixels = canvas.GetPixels();
    // Only the first three bytes of each canvas pixel are kept. With a width of 10 and a stride of
    // 32, pixel 23 is column 3 of row 2 and goes to byte 2 * 32 + 3 * 3 = 73.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        std::memcpy(&raster.rows[i / width * raster.GetStride() + i % width * sizeof(RGBTRIPLE)], &pixels[i],
                    sizeof(RGBTRIPLE));
    return raster;
}

Raster GetRaster(const Dib& image) {
    const BITMAPINFOHEADER& header = image.GetHeader();
    // Compressed images and depths between 8 and 24 bits are redrawn in true colour; the others
    // keep their stored pixels.
    if (header.biCompression != BI_RGB ||
        (header.biBitCount > kMostBitsWithTable && header.biBitCount < kTrueColorBits))
        return DecodeToTrueColor(image);

    Raster raster{image.GetSize(), header.biBitCount};
    if (raster.bitsPerPixel <= kMostBitsWithTable) {
        // The colour table is what lies between the header and the pixels in the packed image.
        const ByteSpan table =
            image.GetPacked().first(image.GetPacked().size() - image.GetBits().size()).subspan(header.biSize);
        // Sized for every index the depth allows, so a shorter table leaves the remaining colours
        // black, and a longer one is cut by the copy below.
        raster.colors.resize(std::size_t{1} << raster.bitsPerPixel);
        std::memcpy(raster.colors.data(), table.data(), std::min(table.size(), raster.colors.size() * sizeof(RGBQUAD)));
    }
    for (int row = 0; row < raster.size.cy; ++row) {
        // A negative height marks a DIB stored from the top down. Otherwise row 0 of 100 is the
        // stored row 99.
        const std::size_t stored = header.biHeight < 0 ? row : raster.size.cy - 1 - row;
        const ByteSpan bytes = image.GetBits().subspan(stored * raster.GetStride(), raster.GetStride());
        raster.rows.insert(raster.rows.end(), bytes.begin(), bytes.end());
    }
    return raster;
}

/// From the bottom row up, with a set bit for the darker colour.
void WriteMonoBits(PageStream& stream, const Raster& raster) {
    const auto brightness = [](RGBQUAD color) { return color.rgbRed + color.rgbGreen + color.rgbBlue; };
    // If colour 1 is the brighter one, its set bits mean light, and all bits are inverted. Equal
    // brightness leaves them as they are.
    const std::uint8_t flip = brightness(raster.colors[1]) > brightness(raster.colors[0]) ? 0xFF : 0;
    Bytes body;
    for (int row = raster.size.cy - 1; row >= 0; --row) {
        for (const std::uint8_t bits : raster.GetRows(row, 1))
            body.push_back(bits ^ flip);
    }
    stream.Write(RecordId::MonoBitmap, body);
}

void WriteBands(PageStream& stream, const Raster& raster) {
    // A stride of 1000 gives 8 rows to a band, so 100 rows make 12 full bands and one of 4. A row
    // longer than the band size still gets a band of its own, since a count of zero would never
    // advance the loop.
    const int rowsPerBand = static_cast<int>(std::max<std::size_t>(kBandSize / raster.GetStride(), 1));
    for (int first = 0; first < raster.size.cy; first += rowsPerBand) {
        const int count = std::min(rowsPerBand, raster.size.cy - first);
        ByteWriter band;
        for (const int value : {0, first, raster.size.cx, count})
            band.Write<std::uint16_t>(static_cast<std::uint16_t>(value));
        band.WriteBytes(raster.GetRows(first, count));
        stream.Write(RecordId::BitmapBand, band.GetBytes());
    }
    ByteWriter table;
    for (const RGBQUAD color : raster.colors)
        table.Write<COLORREF>(RGB(color.rgbRed, color.rgbGreen, color.rgbBlue));
    // True-colour rasters have no table, and no record is written for it.
    if (!raster.colors.empty())
        stream.Write(RecordId::ColorTable, table.GetBytes());
}

}  // namespace

void WriteBitmapSymbol(PageStream& stream, ObjectRecord record, const Dib& image) {
    // Width and height must each fit in 16 signed bits, so 32767 pixels is the most. The check
    // precedes decoding and the first write.
    if (!std::in_range<std::int16_t>(std::max(image.GetSize().cx, image.GetSize().cy)))
        throw TooLargeException{};
    const Raster raster = GetRaster(image);
    record.Set(ObjectRecord::kKind, ObjectKind::Bitmap);
    // The last pixel is inclusive: 640 by 480 gives (639, 479).
    record.Set(ObjectRecord::kLastPixel, {raster.size.cx - 1, raster.size.cy - 1});
    record.Set(ObjectRecord::kBitsPerPixel, static_cast<std::uint16_t>(raster.bitsPerPixel));
    record.Set(ObjectRecord::kBytesPerRow, static_cast<std::uint16_t>(raster.GetStride()));
    record.Set(ObjectRecord::kPlanes, 1);
    record.Set(ObjectRecord::kPixelsDown, static_cast<std::uint16_t>(raster.size.cy));
    record.Set(ObjectRecord::kPixelsAcross, static_cast<std::uint16_t>(raster.size.cx));
    stream.WriteFigure(record);
    if (raster.bitsPerPixel == 1)
        WriteMonoBits(stream, raster);
    else
        WriteBands(stream, raster);
}

}  // namespace ledgrove::qdw
