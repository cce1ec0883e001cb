// The GIF container and its LZW compression.
#include "filters/web/gif_writer.h"

#include <algorithm>
#include <array>
#include <bit>

#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/graphics/drawing/palette.h"

namespace ledgrove {
namespace {

// Encodes images of up to 256 colours as GIF87a. SaveGif lets WriteGif87 build the whole file in
// memory and then writes it in one step. Pixels are pulled one at a time through the image's
// callback, which either reads a device bitmap in bands or dithers pixels held in memory. They
// pass through LzwEncoder, which turns runs of pixels into codes, and CodePacker, which turns
// codes into bytes. Both hold back unfinished data, so Finish must follow the last pixel.
constexpr std::uint8_t kHasColorTable = 0x80;
constexpr std::uint8_t kInterlaced = 0x40;
constexpr std::size_t kPaletteSize = 256;
constexpr int kBandBytes = 4096;

/// For rows of 8 bits with their colours as RGB.
struct DibInfo {
    // A positive height asks for rows stored from the bottom, which CGifDibSource::GetPixel relies
    // on.
    explicit DibInfo(Size size) : header{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 8, BI_RGB} {}

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }

    // The colours must follow the header directly, since GetDIBits sees the two as one BITMAPINFO
    // and fills the table behind the header.
    BITMAPINFOHEADER header;
    std::array<RGBQUAD, kPaletteSize> colors{};
};

/// Packs codes, least significant bit first, into counted sub-blocks.
class CodePacker {
public:
    explicit CodePacker(ByteSink& out) : m_out(out) {}

    void Put(int code, int width) {
        // Fewer than 8 bits wait between calls, so a code of up to 12 bits fits easily. With 9-bit
        // codes, 256 puts out the byte 0 and leaves one bit set; a following 5 makes 1 + (5 << 1)
        // = 11, which goes out as the next byte and leaves two bits.
        m_bits |= static_cast<std::uint32_t>(code) << m_bitCount;
        for (m_bitCount += width; m_bitCount >= 8; m_bitCount -= 8)
            PutLowByte();
    }

    void Finish() {
        if (m_bitCount > 0)
            PutLowByte();
        WriteBlock();
        // A block of length 0 ends the image data.
        m_out.Write<std::uint8_t>(0);
    }

private:
    static constexpr std::size_t kBlockSize = 254;

    void PutLowByte() {
        m_block.push_back(static_cast<std::uint8_t>(m_bits));
        m_bits >>= 8;
        // The count in front of a block is a single byte, so a block must never exceed 255 bytes.
        if (m_block.size() == kBlockSize)
            WriteBlock();
    }

    void WriteBlock() {
        // An empty block would read as the end of the data.
        if (m_block.empty())
            return;
        m_out.Write<std::uint8_t>(static_cast<std::uint8_t>(m_block.size()));
        m_out.WriteBytes(m_block);
        m_block.clear();
    }

    ByteSink& m_out;
    Bytes m_block;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
};

class LzwEncoder {
public:
    LzwEncoder(ByteSink& out, int minimumCodeSize)
        : m_packer(out),
          m_initialWidth(minimumCodeSize + 1),
          m_width(m_initialWidth),
          m_clearCode(1 << minimumCodeSize) {
        // Opens the stream with a clear code and fills m_keys, which has no initial values of its
        // own.
        Clear();
    }

    void Add(std::uint8_t pixel) {
        if (m_string == kNoString) {
            m_string = pixel;
            return;
        }
        // Codes stay below 4096, so pixel and code share a key without overlap. Pixel 3 after
        // string 5 gives key 3 * 4096 + 5 = 12293 and slot 48 ^ 5 = 53. The first slot is at most
        // 4095, inside the table.
        const std::int32_t key = (pixel << kMaxWidth) + m_string;
        int slot = (pixel << kHashShift) ^ m_string;
        if (m_keys[slot] == key) {
            m_string = m_codes[slot];
            return;
        }
        if (m_keys[slot] >= 0) {
            // Secondary probing. It ends at the first slot that holds no key above 0, so that slot is where a
            // missing string goes, also when it held the key 0.
            const int step = slot == 0 ? 1 : kHashSize - slot;
            // Stepping back by kHashSize - slot and wrapping equals stepping forward by slot: from
            // 53 the probes go to 106, then 159. The table size is prime and the codes run out
            // long before the slots, so the search ends.
            do {
                if ((slot -= step) < 0)
                    slot += kHashSize;
                if (m_keys[slot] == key) {
                    m_string = m_codes[slot];
                    return;
                }
            } while (m_keys[slot] > 0);
        }
        // The longest known string goes out, and the pixel that did not fit starts the next one.
        Output(std::exchange(m_string, pixel));
        if (m_nextCode == kCodeLimit) {
            Clear();
        } else {
            m_codes[slot] = static_cast<std::uint16_t>(m_nextCode++);
            m_keys[slot] = key;
        }
    }

    void Finish() {
        // A string is pending here because WriteGif87 turns down images without pixels.
        Output(m_string);
        Output(m_clearCode + 1);
        m_packer.Finish();
    }

private:
    static constexpr int kMaxWidth = 12;
    static constexpr int kCodeLimit = 1 << kMaxWidth;
    static constexpr int kNoString = -1;
    /// A prime. The codes written are the ones this table and its probing give, also where it misses a string.
    static constexpr int kHashSize = 5003;
    static constexpr int kHashShift = 4;

    void Output(int code) {
        m_packer.Put(code, m_width);
        // The code about to be assigned may be the very next one written. When that is 512, 9 bits
        // no longer hold it, so the width grows to 10 now.
        if (m_width < kMaxWidth && m_nextCode >= 1 << m_width)
            ++m_width;
    }

    void Clear() {
        // The reader still expects the old width, so the clear code must go out before the width
        // is reset.
        m_packer.Put(m_clearCode, m_width);
        m_keys.fill(-1);
        m_width = m_initialWidth;
        m_nextCode = m_clearCode + 2;
    }

    CodePacker m_packer;
    int m_initialWidth;
    int m_width;
    int m_clearCode;
    int m_nextCode = 0;
    int m_string = kNoString;
    /// By slot, pixel << 12 plus the code of the string it extends; -1 where empty.
    std::array<std::int32_t, kHashSize> m_keys;
    /// By slot, the code of that longer string.
    std::array<std::uint16_t, kHashSize> m_codes{};
};

void WritePixels(ByteSink& out, const GifImage& image, int bitsPerPixel) {
    struct Pass {
        int firstRow;
        int step;
    };
    // The format asks for a code size of at least 2, even for two colours.
    const int minimumCodeSize = std::max(bitsPerPixel, 2);
    out.Write<std::uint8_t>(minimumCodeSize);
    LzwEncoder encoder{out, minimumCodeSize};
    // Interlaced rows go out in four passes. For 10 rows the order is 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9.
    for (const Pass pass :
         image.interlaced ? std::vector<Pass>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : std::vector<Pass>{{0, 1}}) {
        for (int y = pass.firstRow; y < image.size.cy; y += pass.step) {
            for (int x = 0; x < image.size.cx; ++x)
                encoder.Add(image.getPixel(x, y));
        }
    }
    encoder.Finish();
}

bool SaveGif(const GifImage& image, const std::string& path) {
    try {
        ByteWriter out;
        WriteGif87(out, image);
        WriteFileAtomically(path, out.GetBytes());
        return true;
    } catch (const CException&) {
        return false;
    }
}

}  // namespace

bool FitsGif(Size size) {
    return Rect{1, 1, UINT16_MAX + 1, UINT16_MAX + 1}.Contains(Point{size.cx, size.cy});
}

void WriteGif87(ByteSink& out, const GifImage& image) {
    if (!FitsGif(image.size))
        ThrowArchiveException();
    // The count is a power of two, so its trailing zeros are its logarithm: 256 colours give 8.
    // The header stores it less one, as 7.
    const int bitsPerPixel = std::countr_zero(image.colors.size());
    const auto writeSize = [&] {
        out.Write<std::uint16_t>(image.size.cx);
        out.Write<std::uint16_t>(image.size.cy);
    };

    out.WriteChars("GIF87a");
    writeSize();
    out.Write<std::uint8_t>(kHasColorTable | (bitsPerPixel - 1) << 4 | (bitsPerPixel - 1));
    out.Write<std::uint8_t>(image.background);
    out.Write<std::uint8_t>(0);  // square pixels
    for (const RGBQUAD color : image.colors)
        out.WriteBytes(std::array{color.rgbRed, color.rgbGreen, color.rgbBlue});

    out.WriteChars(",");
    out.WriteZeros(2 * sizeof(std::uint16_t));  // left and top
    writeSize();
    out.Write<std::uint8_t>(image.interlaced ? kInterlaced : 0);
    WritePixels(out, image, bitsPerPixel);
    out.WriteChars(";");
}

// Rows of a DIB are padded to 4 bytes. A width of 134 gives a stride of 136 and 30 rows in a band;
// a row wider than 4096 bytes still gets a band of one.
CGifDibSource::CGifDibSource(Size size, HDC dc, HBITMAP bitmap)
    : m_size{size},
      m_dc{dc},
      m_bitmap{bitmap},
      m_stride{(size.cx + 3) / 4 * 4},
      m_rowsPerBand{std::clamp(kBandBytes / m_stride, 1, std::max(size.cy, 1))},
      m_band(static_cast<std::size_t>(m_stride) * m_rowsPerBand) {}

std::uint8_t CGifDibSource::GetPixel(int x, int y) {
    const int row = m_size.cy - y - 1;
    if (row < m_firstRow || row > m_lastRow)
        ReadBand(row);
    return m_band[static_cast<std::size_t>(row - m_firstRow) * m_stride + x];
}

void CGifDibSource::ReadBand(int lastRow) {
    // The image is read from the top, so a band ends at the row asked for.
    m_lastRow = lastRow;
    // With 100 rows and 30 in a band, the bands are 70 to 99, 40 to 69, 10 to 39 and 0 to 9.
    m_firstRow = std::max(lastRow - m_rowsPerBand + 1, 0);
    DibInfo info{m_size};
    ::GetDIBits(m_dc, m_bitmap, m_firstRow, m_rowsPerBand, m_band.data(), info.Get(), DIB_RGB_COLORS);
}

bool WriteBitmapAsGif(HDC dc, HBITMAP bitmap, Size size, const std::string& path) {
    if (!FitsGif(size))
        return false;
    // Without bits, the call gives the colour table in which the rows will be read.
    DibInfo info{size};
    if (!::GetDIBits(dc, bitmap, 0, 1, nullptr, info.Get(), DIB_RGB_COLORS))
        return false;
    CGifDibSource source{size, dc, bitmap};
    return SaveGif({size, info.colors, [&](int x, int y) { return source.GetPixel(x, y); }}, path);
}

bool SaveDibAsGif(std::span<const std::uint32_t> pixels, Size size, const std::string& path) {
    const auto dither = [&](int x, int y) {
        const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * size.cx + x];
        // RGB keeps the low byte of each argument, so the shifts need no masks. The position goes
        // along because the dithering depends on it.
        return CSweepingPalette::DitherPixel(RGB(pixel >> 16, pixel >> 8, pixel), x, y);
    };
    return SaveGif({size, CSweepingPalette::GetColors(), dither}, path);
}

}  // namespace ledgrove
