// GIF files, byte for byte and through Windows' own decoder.
#include "filters/web/gif_writer.h"

#include <random>

#include <gmock/gmock.h>

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/graphics/drawing/palette.h"

#include <wincodec.h>

#include "support/sandbox.h"

namespace ledgrove {
namespace {

// Checks the GIF writer at three levels: the exact bytes of a tiny file, the codes inside its data
// blocks, and the pixels that the Windows Imaging Component decodes from larger files. The tests
// feed WriteGif87 or WriteBitmapAsGif with indexes that they already know and compare what comes
// back. The decoding helper takes the first frame at one byte a pixel with no padding between
// rows, so the size passed to it must be that of the image.
Bytes DecodeIndexes(ByteSpan gif, Size size) {
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ThrowIfFailed(CreateInstance<IWICImagingFactory>(CLSID_WICImagingFactory)
                      ->CreateDecoderFromStream(CreateMemoryStream(gif).Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                decoder.Put()));
    ThrowIfFailed(decoder->GetFrame(0, frame.Put()));
    Bytes indexes(size.cx * size.cy);
    ThrowIfFailed(frame->CopyPixels(nullptr, size.cx, indexes.size(), indexes.data()));
    return indexes;
}

TEST(GifWriter, OnePixelIsAClearCodeItsIndexAndTheEndCode) {
    ByteWriter out;
    WriteGif87(out, {{1, 1}, CSweepingPalette::GetColors(), [](int, int) { return 0; }});
    const Bytes& gif = out.GetBytes();
    EXPECT_EQ(AsText(gif).substr(0, 13), std::string_view("GIF87a\1\0\1\0\xF7\0\0", 13));
    // The codes 256, 0 and 257 take 9 bits each, packed from the lowest bit up. Their set bits are
    // numbers 8, 18 and 26 of the stream, which gives the four data bytes 0, 1, 4, 4.
    EXPECT_THAT(Bytes(gif.end() - 8, gif.end()), testing::ElementsAre(8, 4, 0, 1, 4, 4, 0, ';'));
    // The file holds a width in 16 bits, so 70,000 must be refused, not cut down to 4,464.
    EXPECT_THROW(WriteGif87(out, {{70'000, 1}, CSweepingPalette::GetColors()}), CArchiveException);
}

/// The codes of an image that has fewer than 256 of them, all 9 bits wide.
std::vector<int> ReadNineBitCodes(const Bytes& gif) {
    Bytes data;
    // Skips the header, 256 colours of 3 bytes, the image descriptor and the code size. Each block
    // then begins with its length, and a length of 0 ends the data.
    for (std::size_t at = 13 + 3 * 256 + 10 + 1; gif.at(at) != 0; at += 1 + gif[at])
        data.insert(data.end(), gif.begin() + at + 1, gif.begin() + at + 1 + gif[at]);
    std::vector<int> codes;
    // Bits left over are padding: 12 codes take 108 bits of 14 bytes, and the last 4 make no code.
    for (std::size_t bit = 0; bit + 9 <= data.size() * 8; bit += 9) {
        int code = 0;
        for (int i = 0; i < 9; ++i)
            code |= (data[(bit + i) / 8] >> ((bit + i) % 8) & 1) << i;
        codes.push_back(code);
    }
    return codes;
}

TEST(GifWriter, TheDictionaryIsAHashTableThatCanLoseAString) {
    // The string 0 0 is put where the probing for 155 after 117 stops, and is not found again.
    const Bytes pixels{16, 1, 0, 0, 5, 156, 117, 155, 0, 0};
    ByteWriter out;
    WriteGif87(out, {{static_cast<int>(pixels.size()), 1}, CSweepingPalette::GetColors(), [&](int x, int) {
                         return pixels[x];
                     }});
    // A table that still found 0 0, stored as code 260 after 16 1 and 1 0, would write 260 in
    // place of the last two zeros.
    EXPECT_THAT(ReadNineBitCodes(out.GetBytes()), testing::ElementsAre(256, 16, 1, 0, 0, 5, 156, 117, 155, 0, 0, 257));
}

TEST(GifWriter, ABitmapIsReadInBandsOfRowsFromTheTop) {
    // Rows of 8 bytes make bands of 512 rows, the last of which starts at row 0; a row of 5000 is a band of its own.
    for (const Size size : {Size{5, 1000}, Size{5000, 3}, Size{3, 2}}) {
        const auto indexOf = [](int x, int y) { return static_cast<std::uint8_t>(x * 7 + y * 3); };
        struct {
            BITMAPINFOHEADER header;
            std::array<RGBQUAD, 256> colors;
        } info{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 8, BI_RGB}};
        for (int i = 0; i < 256; ++i)
            info.colors[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, 0};  // blue, green, red
        const HDC dc = ::CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        const HBITMAP bitmap =
            ::CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_TRUE(bitmap);
        // Rows are padded to 4 bytes, so 5 pixels take 8. A positive height stores the bottom row
        // first, hence the reversed row below.
        const int stride = (size.cx + 3) / 4 * 4;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x)
                static_cast<std::uint8_t*>(bits)[(size.cy - 1 - y) * stride + x] = indexOf(x, y);
        }
        CGifDibSource source{size, dc, bitmap};
        int wrong = 0;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x)
                wrong += source.GetPixel(x, y) != indexOf(x, y);
        }
        EXPECT_EQ(wrong, 0) << size.cx << " x " << size.cy;
        if (size.cx * size.cy < 10'000) {
            const std::string path = test::TempPath("bitmap.gif");
            ASSERT_TRUE(WriteBitmapAsGif(dc, bitmap, size, path));
            const Bytes gif = ReadWholeFile(path);
            // The second colour, blue 1, green 254 and red 7 in the bitmap's table, is stored in
            // the file as red, green, blue.
            EXPECT_THAT(Bytes(gif.begin() + 13 + 3, gif.begin() + 13 + 6), testing::ElementsAre(7, 254, 1));
            const Bytes indexes = DecodeIndexes(gif, size);
            for (int y = 0; y < size.cy; ++y) {
                for (int x = 0; x < size.cx; ++x)
                    wrong += indexes[y * size.cx + x] != indexOf(x, y);
            }
            EXPECT_EQ(wrong, 0) << "decoded";
        }
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
}

TEST(GifWriter, NoiseIsDecodedPixelForPixel) {
    constexpr Size kSize{600, 600};
    std::mt19937 random{7};
    // With 256 colours, 360,000 random pixels need far more strings than the 4,096 codes of a GIF,
    // so the writer must get past a full dictionary. Interlacing reorders the rows in the file
    // alone, and the decoder puts them back.
    for (const auto& [colors, interlaced] : {std::pair{256, false}, {256, true}, {2, false}}) {
        Bytes pixels(kSize.cx * kSize.cy);
        for (std::uint8_t& pixel : pixels)
            pixel = random() % colors;
        ByteWriter out;
        WriteGif87(out, {kSize, std::span{CSweepingPalette::GetColors()}.first(colors),
                         [&](int x, int y) { return pixels[y * kSize.cx + x]; }, interlaced});
        EXPECT_TRUE(DecodeIndexes(out.GetBytes(), kSize) == pixels) << colors << " " << interlaced;
    }
}

}  // namespace
}  // namespace ledgrove
