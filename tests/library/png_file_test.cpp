// The viewer's PNG files, read back pixel for pixel by Windows' own decoder.
#include "apps/viewer/png_file.h"
#include "apps/viewer/canvas.h"
#include "apps/viewer/deflate.h"

#include <random>
#include <utility>

#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "support/sandbox.h"

#include <wincodec.h>

namespace ledgrove {
namespace {

using test::TempPath;
using viewer::Canvas;

/// Whether the PNG file holds the canvas's pixels, read through the system's decoder.
bool HoldsPixels(const std::string& path, const Canvas& canvas) {
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICBitmapSource> converted;
    // The file is read into memory first and decoded from there, so the decoder has no hold on the
    // file itself when the caller writes the same path again.
    ThrowIfFailed(CreateInstance<IWICImagingFactory>(CLSID_WICImagingFactory)
                      ->CreateDecoderFromStream(CreateMemoryStream(ReadWholeFile(path)).Get(), nullptr,
                                                WICDecodeMetadataCacheOnDemand, decoder.Put()));
    ThrowIfFailed(decoder->GetFrame(0, frame.Put()));
    UINT width = 0, height = 0;
    ThrowIfFailed(frame->GetSize(&width, &height));
    // A picture of another size ends the check here, because everything below takes its lengths
    // from the canvas and its row count from the file.
    if (width != static_cast<UINT>(canvas.Size().cx) || height != static_cast<UINT>(canvas.Size().cy))
        return false;
    // The decoder may hand out whatever pixel format it prefers. Converting to 24-bit BGR gives
    // the byte order that SetColourBytes assumes for the canvas, so the two can be compared as
    // plain bytes.
    ThrowIfFailed(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame.Get(), converted.Put()));
    const std::span<const BYTE> expected = canvas.Pixels();
    Bytes decoded(expected.size());
    // The decoded rows are laid out with the canvas's own stride, so one offset serves both
    // buffers.
    ThrowIfFailed(converted->CopyPixels(nullptr, canvas.Stride(), static_cast<UINT>(decoded.size()), decoded.data()));
    for (std::size_t row = 0; row < height; ++row) {
        const std::size_t start = row * canvas.Stride();
        // Just the 3 * width bytes of colour are compared. What lies between them and the stride
        // is padding, which the noise pictures fill with random bytes and which a PNG does not
        // carry.
        if (!std::equal(&expected[start], &expected[start] + 3 * width, &decoded[start]))
            return false;
    }
    return true;
}

/// Sets the red, green and blue bytes of a canvas of one row, in the order that the file holds them.
void SetColourBytes(const Canvas& canvas, std::span<const std::uint8_t> rgb) {
    const std::span<BYTE> pixels = canvas.Pixels();
    // Mirrors the place within each group of three: bytes 0, 1, 2 go to 2, 1, 0, and byte 3 goes
    // to 5. The canvas keeps blue first while the file keeps red first, so this undoes the swap
    // that writing makes. The span must not be longer than the row's pixels.
    for (std::size_t at = 0; at < rgb.size(); ++at)
        pixels[at / 3 * 3 + 2 - at % 3] = rgb[at];
}

// One case of the test below. The name goes into the failure message, and the painter draws its
// random numbers from a generator shared by the whole list, so adding or moving a picture changes
// the content of those after it.
struct Picture {
    const char* name;
    SIZE size;
    std::function<void(const Canvas&, std::mt19937&)> paint;
};

TEST(PngFile, EveryKindOfPictureIsDecodedPixelForPixel) {
    const auto noise = [](const Canvas& canvas, std::mt19937& random) {
        // Takes the low eight bits of each number and fills the padding of the rows too, which
        // HoldsPixels leaves out of its comparison.
        for (BYTE& byte : canvas.Pixels())
            byte = static_cast<BYTE>(random());
    };
    const std::vector<Picture> pictures{
        {"one pixel", {1, 1}, noise},
        {"a column", {1, 9}, noise},
        {"noise over several blocks and pieces, in rows of an odd length", {257, 100}, noise},
        {"blank rows longer than a window",
         {12'000, 4},
         [](const Canvas& canvas, std::mt19937&) {
             // A row is 3 * 12,000 = 36,000 bytes, more than the 32,768 that Deflate can look
             // back, so the row above is out of reach for a match in the unfiltered bytes.
             std::ranges::fill(canvas.Pixels(), 0xFF);
             canvas.Pixels()[canvas.Stride()] = 0;  // a row that differs only in its first pixel
         }},
        {"boxes, rows of a few colours and rows seen before",
         {700, 300},
         [](const Canvas& canvas, std::mt19937& random) {
             FillRect(canvas.Dc(), std::array{RECT{0, 0, 700, 300}}.data(),
                      static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
             for (int box = 0; box < 60; ++box) {
                 const int left = random() % 650, top = random() % 280;
                 // Boxes may run over the right and bottom edges, as left can reach 649 and the
                 // width 204 on a canvas of 700. GDI clips them.
                 const RECT place{left, top, left + 5 + static_cast<int>(random() % 200),
                                  top + 2 + static_cast<int>(random() % 90)};
                 // Four reds times three greens with a fixed blue make at most 12 box colours,
                 // which keeps the colours in a row few.
                 const HBRUSH brush = CreateSolidBrush(RGB(random() % 4 * 80, random() % 3 * 120, 200));
                 FillRect(canvas.Dc(), &place, brush);
                 DeleteObject(brush);
             }
             TextOutA(canvas.Dc(), 20, 40, "Order entry", 11);
             const std::span<BYTE> pixels = canvas.Pixels();
             // Row 8 takes row 4 and row 295 takes row 147, so the distance to the row copied
             // grows down the picture.
             for (int row = 1; row < 300; row += 7)  // the same as a row some way above, not the one just above
                 std::copy_n(pixels.begin() + canvas.Stride() * (row / 2), canvas.Stride(),
                             pixels.begin() + canvas.Stride() * row);
         }},
        {"rows like the one above but for one byte, anywhere in a group of pixels",
         {43, 72},
         [](const Canvas& canvas, std::mt19937& random) {
             std::ranges::fill(canvas.Pixels(), 0xC0);
             for (int row = 1; row < 72; ++row) {
                 BYTE* const pixels = canvas.Pixels().data();
                 // Copies the row above with its earlier changes, so a changed byte is carried
                 // down and the row differs from its neighbour in one place at most.
                 std::copy_n(pixels + canvas.Stride() * (row - 1), canvas.Stride(), pixels + canvas.Stride() * row);
                 // The remainder applies to row * 7 alone and keeps the byte inside the 129 bytes
                 // of pixels, clear of the padding. Row 18 changes byte 126 and row 19 byte 133 -
                 // 129 = 4, so the change falls on all three colours in turn.
                 pixels[canvas.Stride() * row + row * 7 % (3 * 43)] = static_cast<BYTE>(random());
             }
         }},
        {"repeats at and just beyond the farthest distance",
         {20'000, 1},
         [](const Canvas& canvas, std::mt19937& random) {
             Bytes rgb(3 * 20'000);
             for (std::uint8_t& byte : rgb)
                 byte = static_cast<std::uint8_t>(random());
             // 32,768 is the farthest distance that Deflate can express. The next copy lies one
             // byte farther and must not be written as a match. The first copy ends at 33,068,
             // before the second begins at 33,769, so neither spoils the other.
             std::copy_n(rgb.begin(), 300, rgb.begin() + 32'768);
             std::copy_n(rgb.begin() + 1'000, 300, rgb.begin() + 1'000 + 32'769);
             // The distances count bytes in the file's order. Neither is a multiple of three, so
             // writing these bytes straight into the canvas would break the repeats up when the
             // colours are swapped.
             SetColourBytes(canvas, rgb);
         }},
        {"bytes whose counts grow as Fibonacci numbers, which want codes longer than allowed",
         {25'008, 1},
         [](const Canvas& canvas, std::mt19937& random) {
             Bytes rgb;
             // The counts run 1, 1, 2, 3, 5 and so on for 23 values and add up to 75,024, which is
             // exactly 3 * 25,008, the bytes of the row. An unlimited Huffman code for them can
             // reach 22 bits, where Deflate allows 15. Changing the number of values means
             // changing the width as well.
             for (std::uint32_t value = 0, count = 1, next = 1; value < 23; ++value) {
                 rgb.insert(rgb.end(), count, static_cast<std::uint8_t>(value));
                 count = std::exchange(next, count + next);
             }
             // In order, the bytes would form long runs and be compressed as repeats. Mixed, they
             // have to be coded mostly one by one, which is what puts the counts to use.
             std::ranges::shuffle(rgb, random);
             SetColourBytes(canvas, rgb);
         }},
    };
    std::mt19937 random{21};
    for (const Picture& picture : pictures) {
        const Canvas canvas{picture.size};
        // Painted once, so that all five ways of splitting compress the same pixels.
        picture.paint(canvas, random);
        // In one run of rows, in runs compressed apart and joined (more than the rows: one row each), and in the
        // count chosen for the picture.
        for (const int parts : {1, 3, 7, 1000, 0}) {
            const std::string path = TempPath("picture.png");
            viewer::WritePng(canvas, path, parts);
            EXPECT_TRUE(HoldsPixels(path, canvas)) << picture.name << ", in " << parts << " runs";
        }
    }
}

// Compresses two runs apart and joins their checksums, then compresses the same bytes as one
// stream and expects the same sum. The repeated bytes that checksumOf appends bring WriteRepeated
// into the sums as well.
TEST(PngFile, AStreamCompressedInPartsHasTheChecksumOfTheWhole) {
    std::mt19937 random{35};
    Bytes bytes(200'000);
    for (std::uint8_t& byte : bytes)
        byte = static_cast<std::uint8_t>(random() % 7 == 0 ? random() : 0xFF);  // sums that wrap many times
    const auto checksumOf = [](std::span<const std::uint8_t> run, viewer::StreamPart part) {
        // The compressed output is thrown away, as just the length and the checksum are of
        // interest here.
        viewer::Deflater deflater{[](std::span<const std::uint8_t>) {}, part};
        deflater.Write(run);
        deflater.WriteRepeated(0xFE, 70'000);
        deflater.Finish();
        EXPECT_EQ(deflater.Length(), run.size() + 70'000);
        return deflater.Checksum();
    };
    const std::span<const std::uint8_t> all{bytes};
    // Splitting at 0 gives the first stream an empty Write, so its checksum comes from the
    // repeated bytes alone.
    for (const std::size_t split : {std::size_t{0}, std::size_t{1}, std::size_t{65'521}, std::size_t{123'457}}) {
        const std::uint32_t first = checksumOf(all.first(split), viewer::StreamPart::First);
        const std::uint32_t second = checksumOf(all.subspan(split), viewer::StreamPart::Last);
        // The first stream ended with its own 70,000 repeated bytes, so these belong in the middle
        // of the joined bytes. The ones at the end are added by checksumOf itself.
        Bytes joined(all.begin(), all.begin() + split);
        joined.insert(joined.end(), 70'000, 0xFE);
        joined.insert(joined.end(), all.begin() + split, all.end());
        // The length passed is that of the second stream, with its repeated bytes: for a split at
        // 1 it is 199,999 + 70,000.
        EXPECT_EQ(viewer::JoinChecksums(first, second, all.size() - split + 70'000),
                  checksumOf(joined, viewer::StreamPart::Whole))
            << "split at " << split;
    }
}

TEST(PngFile, RowsLikeTheOneAboveCostAlmostNothing) {
    const Canvas canvas{{4'000, 3'000}};
    std::ranges::fill(canvas.Pixels(), 0xFF);
    const std::string path = TempPath("white.png");
    viewer::WritePng(canvas, path);
    // The limit leaves 20 bytes for each of the 3,000 rows, whose pixels take 12,000 bytes
    // unpacked.
    EXPECT_LT(ReadWholeFile(path).size(), 60'000u) << "36 MB of pixels";
    EXPECT_TRUE(HoldsPixels(path, canvas));
}

}  // namespace
}  // namespace ledgrove
