// Checks device-independent bitmaps from outside, and brings them into one form.
#include "platform/graphics/images/dib.h"

#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace {

constexpr std::uint16_t kFileSignature = 0x4D42;  // "BM"
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kBitsOffsetInFile = 10;
// Three DWORD masks, 12 bytes, for red, green and blue.
constexpr std::size_t kMaskBytes = 3 * sizeof(DWORD);
constexpr int kMostIndexedBits = 8;
/// A compressed image of a few bytes could claim any size, and drawing it unpacks it.
constexpr std::int64_t kMostCompressedPixels = 1 << 25;

/// The header, and what follows it: the three masks, or the colours.
struct Description {
    BITMAPINFOHEADER header{};
    Bytes table;
};

bool IsCompressed(const BITMAPINFOHEADER& header) {
    return header.biCompression == BI_RLE8 || header.biCompression == BI_RLE4;
}

bool IsSupported(const BITMAPINFOHEADER& header) {
    // A negative height marks rows stored from the top down and is accepted. INT32_MIN is not,
    // because std::abs, used on the height later, cannot represent its opposite.
    if (header.biWidth <= 0 || header.biHeight == 0 || header.biHeight == INT32_MIN)
        return false;
    const int bits = header.biBitCount;
    switch (header.biCompression) {
    case BI_RGB:
        return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case BI_BITFIELDS:
        return bits == 16 || bits == 32;
    case BI_RLE8:
    case BI_RLE4:
        // Run-length data must be stored from the bottom up, hence the positive height. The
        // product is taken in 64 bits; 8192 by 4096 is exactly the limit and passes.
        return bits == (header.biCompression == BI_RLE8 ? 8 : 4) && header.biHeight > 0 &&
               std::int64_t{header.biWidth} * header.biHeight <= kMostCompressedPixels;
    default:
        return false;
    }
}

std::size_t GetRowSize(const BITMAPINFOHEADER& header) {
    // Rows are padded to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // units, 12 bytes. The cap keeps the result within a 32-bit size_t.
    return static_cast<std::size_t>(
        std::min<std::int64_t>((std::int64_t{header.biWidth} * header.biBitCount + 31) / 32 * 4, INT32_MAX));
}

// Expects the size field to have been read already. The core header has 16-bit dimensions and ends
// after the bit count, so its compression stays 0, which is BI_RGB. Either kind comes out as a
// BITMAPINFOHEADER.
BITMAPINFOHEADER ReadHeaderFields(ByteSource& in, bool isCore) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = isCore ? in.Read<std::uint16_t>() : in.Read<std::int32_t>();
    header.biHeight = isCore ? in.Read<std::uint16_t>() : in.Read<std::int32_t>();
    in.Skip(sizeof header.biPlanes);
    header.biPlanes = 1;
    header.biBitCount = in.Read<std::uint16_t>();
    if (!isCore) {
        header.biCompression = in.Read<std::uint32_t>();
        header.biSizeImage = in.Read<std::uint32_t>();
        header.biXPelsPerMeter = in.Read<std::int32_t>();
        header.biYPelsPerMeter = in.Read<std::int32_t>();
        header.biClrUsed = in.Read<std::uint32_t>();
        in.Skip(sizeof header.biClrImportant);
    }
    if (!IsSupported(header))
        ThrowArchiveException();
    return header;
}

/// Leaves `in` at the pixels of a packed bitmap.
Description ReadDescription(ByteReader& in) {
    const std::size_t headerSize = in.Read<std::uint32_t>();
    const bool isCore = headerSize == sizeof(BITMAPCOREHEADER);
    if (!isCore && headerSize < sizeof(BITMAPINFOHEADER))
        ThrowArchiveException();
    Description read{ReadHeaderFields(in, isCore), {}};
    BITMAPINFOHEADER& header = read.header;
    // The masks follow the basic fields, be that inside a larger header or behind the basic one.
    if (header.biCompression == BI_BITFIELDS)
        read.table = in.ReadBytes(kMaskBytes);
    // Passes over the rest of a larger header. A 124-byte header with masks has been read up to
    // 52, so 72 bytes remain; a 40-byte one with masks behind it is also at 52, and the min turns
    // the difference into 0 instead of wrapping around.
    in.Skip(headerSize - std::min(headerSize, in.GetPosition()));

    const std::size_t indexed = header.biBitCount <= kMostIndexedBits ? std::size_t{1} << header.biBitCount : 0;
    const std::size_t entrySize = isCore ? sizeof(RGBTRIPLE) : sizeof(RGBQUAD);
    // A count of 0 stands for the full table, 256 colours at 8 bits, and for none above 8 bits.
    const std::size_t stored =
        in.CheckCount(header.biClrUsed != 0 ? header.biClrUsed : static_cast<DWORD>(indexed), entrySize);
    for (std::size_t index = 0; index < stored; ++index) {
        // Each stored entry is consumed, even one that no pixel can refer to, because the pixels
        // start behind the last. With 20 entries at 4 bits, 16 are kept and 20 passed over. The
        // fourth byte written turns an RGBTRIPLE into an RGBQUAD.
        const ByteSpan color = in.Take(entrySize);
        if (index < indexed)
            read.table.insert(read.table.end(), {color[0], color[1], color[2], 0});
    }
    // Missing colours become black: 2 entries at 4 bits grow from 8 bytes to 64.
    if (indexed > 0)
        read.table.resize(indexed * sizeof(RGBQUAD));  // so that every index that a pixel can hold has a colour
    // The table is now either full or absent, which is what 0 says; the stored count could
    // disagree with it.
    header.biClrUsed = 0;
    return read;
}

ByteSpan TakePixels(const BITMAPINFOHEADER& header, ByteSpan bits) {
    ByteReader in{bits};
    // The length of run-length data does not follow from the dimensions, so the header's figure is
    // used, or else all that is there. At least one byte is asked for, even of empty input.
    if (IsCompressed(header))
        return in.Take(header.biSizeImage != 0 ? header.biSizeImage : std::max<std::size_t>(bits.size(), 1));
    // Takes just the rows that the header describes and leaves out bytes behind them.
    return in.Take(in.CheckCount(std::abs(header.biHeight), GetRowSize(header)) * GetRowSize(header));
}

}  // namespace

std::optional<Dib> Dib::Assemble(ByteSpan info, std::optional<ByteSpan> bits) {
    try {
        ByteReader in{info};
        auto [header, table] = ReadDescription(in);
        // Has to come after ReadDescription, which moves `in` to the end of the colours, where the
        // pixels of a packed bitmap begin.
        const ByteSpan pixels = TakePixels(header, bits.value_or(info.subspan(in.GetPosition())));
        // Must be set before the header is copied into the block below, so that the stored size
        // matches the pixels taken.
        header.biSizeImage = static_cast<DWORD>(pixels.size());

        ByteWriter packed;
        packed.WriteBytes({reinterpret_cast<const std::uint8_t*>(&header), sizeof header});
        packed.WriteBytes(table);
        Dib dib;
        // Noted between the table and the pixels: 40 + 1024 = 1064 for an 8-bit image, 40 + 12 =
        // 52 for one with masks.
        dib.m_bitsOffset = packed.GetSize();
        packed.WriteBytes(pixels);
        dib.m_packed = packed.TakeBytes();
        return dib;
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

std::optional<Dib> Dib::FromPacked(ByteSpan packed) {
    return Assemble(packed, std::nullopt);
}

std::optional<Dib> Dib::FromParts(ByteSpan info, ByteSpan bits) {
    return Assemble(info, bits);
}

std::optional<Dib> Dib::FromFile(ByteSpan file) {
    ByteReader in{file};
    // The size is checked first, so the reads of the signature and the offset stay inside the file
    // header.
    if (file.size() < kFileHeaderSize || in.Read<std::uint16_t>() != kFileSignature)
        return std::nullopt;
    const std::size_t bitsOffset = in.SeekTo(kBitsOffsetInFile).Read<std::uint32_t>();
    const ByteSpan packed = file.subspan(kFileHeaderSize);
    // Some writers leave the offset at 0; the pixels then follow the colours.
    if (bitsOffset == 0)
        return FromPacked(packed);
    // The offset counts from the start of the file, so it is applied to `file` and not to
    // `packed`.
    return bitsOffset <= file.size() ? FromParts(packed, file.subspan(bitsOffset)) : std::nullopt;
}

std::optional<Dib> Dib::FromBitmap(HBITMAP bitmap) {
    BITMAP description{};
    if (!GetObjectA(bitmap, sizeof description, &description))
        return std::nullopt;
    BITMAPINFO info{};
    // The positive height asks GetDIBits for rows from the bottom up, and 24 bits need no colour
    // table.
    info.bmiHeader = {sizeof info.bmiHeader, description.bmWidth, description.bmHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const auto rows = static_cast<UINT>(description.bmHeight);
    Bytes bits(GetRowSize(info.bmiHeader) * rows);
    if (GetDIBits(MemoryDC{}, bitmap, 0, rows, bits.data(), &info, DIB_RGB_COLORS) == 0)
        return std::nullopt;
    return FromParts({reinterpret_cast<const std::uint8_t*>(&info), sizeof info}, bits);
}

Size Dib::GetSize() const {
    // The sign of the height gives only the row order, so it is dropped here.
    return {GetHeader().biWidth, std::abs(GetHeader().biHeight)};
}

Bytes Dib::ToFile() const {
    ByteWriter file;
    file.Write<std::uint16_t>(kFileSignature);
    file.Write<std::uint32_t>(static_cast<std::uint32_t>(kFileHeaderSize + m_packed.size()));
    file.Write<std::uint32_t>(0);
    // Counted from the start of the file: 14 + 1064 = 1078 for an 8-bit image.
    file.Write<std::uint32_t>(static_cast<std::uint32_t>(kFileHeaderSize + m_bitsOffset));
    file.WriteBytes(m_packed);
    return file.TakeBytes();
}

void Dib::Draw(HDC dc, const Rect& target) const {
    const ScopedSaveDC saved{dc};
    // COLORONCOLOR drops surplus rows and columns when shrinking, where the default mode would
    // combine them with AND and darken the image.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, target.left, target.top, target.Width(), target.Height(), 0, 0, GetSize().cx, GetSize().cy,
                  GetBits().data(), &GetInfo(), DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace ledgrove
