// Writes a canvas as a PNG file as it compresses it, a row at a time, so that the canvas is the only whole picture.
#include "png_file.h"

#include "canvas.h"
#include "deflate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace viewer {
namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitsPerSample = 8;
constexpr std::uint8_t kTrueColour = 2;
/// Each byte is sent as its difference from the byte above it: a row like the one above is all zeros.
constexpr std::uint8_t kFilterUp = 2;
constexpr int kRgbBytes = 3;
/// Rows of fewer bytes than this are not worth a thread of their own: under Wine a thread takes some milliseconds to
/// start, and on a busy machine to be given a processor, so that a picture of 1,600 pixels is written sooner by one.
constexpr std::size_t kFewestPartBytes = std::size_t{16} << 20;
constexpr int kMostParts = 8;

constexpr auto kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t index = 0; index < table.size(); ++index) {
        std::uint32_t crc = index;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        table[index] = crc;
    }
    return table;
}();

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

/// The file being written. Unless it is closed, it is deleted when it goes.
class PngFile {
public:
    explicit PngFile(const std::string& path)
        : m_path{path},
          m_handle{
              ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)} {
        if (m_handle == INVALID_HANDLE_VALUE)
            Fail();
        Write(kSignature);
    }
    PngFile(const PngFile&) = delete;
    PngFile& operator=(const PngFile&) = delete;
    ~PngFile() {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
            ::DeleteFileA(m_path.c_str());
        }
    }

    void WriteChunk(const char (&type)[5], std::span<const std::uint8_t> data) {
        m_chunk.clear();
        AppendBigEndian(m_chunk, static_cast<std::uint32_t>(data.size()));
        m_chunk.insert(m_chunk.end(), type, type + 4);
        m_chunk.insert(m_chunk.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (auto byte = m_chunk.begin() + 4; byte != m_chunk.end(); ++byte)
            crc = kCrcTable[(crc ^ *byte) & 0xFF] ^ (crc >> 8);
        AppendBigEndian(m_chunk, ~crc);
        Write(m_chunk);
    }

    void Close() {
        const HANDLE handle = std::exchange(m_handle, INVALID_HANDLE_VALUE);
        if (!::CloseHandle(handle)) {
            ::DeleteFileA(m_path.c_str());
            Fail();
        }
    }

private:
    [[noreturn]] void Fail() const { throw std::runtime_error{"cannot write " + m_path}; }

    void Write(std::span<const std::uint8_t> bytes) {
        DWORD written = 0;
        if (!::WriteFile(m_handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
            written != bytes.size())
            Fail();
    }

    std::string m_path;
    HANDLE m_handle;
    std::vector<std::uint8_t> m_chunk;
};

using Word = std::uint64_t;
/// Sixteen bytes that the compiler handles in one register where the processor has such registers.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Word LoadWord(const BYTE* bytes) {
    Word word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

Bytes16 Load16(const BYTE* bytes) {
    Bytes16 vector;
    std::memcpy(&vector, bytes, sizeof vector);
    return vector;
}

bool IsZero(Bytes16 vector) {
    Word halves[2];
    std::memcpy(halves, &vector, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

/// Compares 64 bytes at a step: the system's byte comparison is slow, and most rows are like the one above.
bool SameBytes(const BYTE* one, const BYTE* other, std::size_t count) {
    constexpr std::size_t kStep = 4 * sizeof(Bytes16);
    std::size_t at = 0;
    for (; at + kStep <= count; at += kStep) {
        const Bytes16 differ =
            (Load16(one + at) ^ Load16(other + at)) | (Load16(one + at + 16) ^ Load16(other + at + 16)) |
            (Load16(one + at + 32) ^ Load16(other + at + 32)) | (Load16(one + at + 48) ^ Load16(other + at + 48));
        if (!IsZero(differ))
            return false;
    }
    return std::equal(one + at, one + count, other + at);
}

/// Turns blue, green and red, the canvas's order, into the file's red, green and blue. A difference of zero is the
/// same either way, and most of a row is like the one above it, so after the filter only the groups of pixels with
/// a byte other than zero are turned.
void SwapRedAndBlue(std::uint8_t* pixels, int width, bool filtered) {
    constexpr std::size_t kGroupPixels = 8;  // three words
    static_assert(kGroupPixels * kRgbBytes == 3 * sizeof(Word));
    const std::size_t count = static_cast<std::size_t>(width);
    for (std::size_t first = 0; first < count; first += kGroupPixels) {
        std::uint8_t* const group = pixels + kRgbBytes * first;
        const std::size_t size = std::min(kGroupPixels, count - first);
        if (filtered && size == kGroupPixels &&
            (LoadWord(group) | LoadWord(group + sizeof(Word)) | LoadWord(group + 2 * sizeof(Word))) == 0)
            continue;
        for (std::uint8_t* pixel = group; pixel != group + kRgbBytes * size; pixel += kRgbBytes)
            std::swap(pixel[0], pixel[2]);
    }
}

/// Red, green and blue of each pixel of `row` less those of `above`, after the filter's byte.
void FilterRow(const BYTE* row, const BYTE* above, int width, std::vector<std::uint8_t>& filtered) {
    std::uint8_t* out = filtered.data() + 1;
    const std::size_t count = std::size_t{kRgbBytes} * width;
    if (above) {
        std::size_t at = 0;
        for (; at + sizeof(Bytes16) <= count; at += sizeof(Bytes16)) {
            const Bytes16 difference = Load16(row + at) - Load16(above + at);  // each byte by itself, modulo 256
            std::memcpy(out + at, &difference, sizeof difference);
        }
        for (; at < count; ++at)
            out[at] = static_cast<std::uint8_t>(row[at] - above[at]);
    } else {
        std::memcpy(out, row, count);
    }
    SwapRedAndBlue(out, width, above != nullptr);
}

/// The rows from `first` to `end` of a picture whose rows are `stride` bytes apart, filtered and compressed.
void CompressRows(std::span<const BYTE> pixels, std::size_t stride, int width, int first, int end, Deflater& deflater) {
    std::vector<std::uint8_t> filtered(1 + std::size_t{kRgbBytes} * width);
    filtered[0] = kFilterUp;
    for (int y = first; y < end; ++y) {
        const BYTE* row = pixels.data() + y * stride;
        const BYTE* above = y > 0 ? row - stride : nullptr;
        if (above && SameBytes(row, above, filtered.size() - 1)) {
            deflater.Write({&kFilterUp, 1});
            deflater.WriteRepeated(0, filtered.size() - 1);
        } else {
            FilterRow(row, above, width, filtered);
            deflater.Write(filtered);
        }
    }
}

int ChooseParts(int width, int height) {
    const std::size_t bytes = std::size_t{kRgbBytes} * width * height;
    const auto processors = static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()));
    return static_cast<int>(
        std::clamp<std::size_t>(bytes / kFewestPartBytes, 1, std::min<std::size_t>(processors, kMostParts)));
}

/// A run of rows compressed on a thread of its own, kept until the runs before it are written.
struct CompressedRows {
    std::vector<std::uint8_t> bytes;
    std::uint32_t checksum = 0;
    std::uint64_t length = 0;
};

}  // namespace

void WritePng(const Canvas& canvas, const std::string& path, int parts) {
    const auto [width, height] = canvas.Size();
    const std::span<const BYTE> pixels = canvas.Pixels();
    const std::size_t stride = canvas.Stride();

    PngFile file{path};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    // Then the methods of compression and filtering, PNG's only ones, and no interlacing.
    header.insert(header.end(), {kBitsPerSample, kTrueColour, 0, 0, 0});
    file.WriteChunk("IHDR", header);

    // Each run of rows points back to nothing before it, so that it compresses by itself; the first runs here and
    // is written as it goes, the others on threads of their own.
    parts = std::clamp(parts > 0 ? parts : ChooseParts(width, height), 1, std::max<int>(height, 1));
    const auto firstRow = [height, parts](int part) { return static_cast<int>(std::int64_t{height} * part / parts); };
    std::vector<std::future<CompressedRows>> later;
    for (int part = 1; part < parts; ++part) {
        later.push_back(std::async(std::launch::async, [&, part] {
            CompressedRows rows;
            Deflater deflater{[&](std::span<const std::uint8_t> piece) {
                                  rows.bytes.insert(rows.bytes.end(), piece.begin(), piece.end());
                              },
                              part + 1 == parts ? StreamPart::Last : StreamPart::Middle};
            CompressRows(pixels, stride, width, firstRow(part), firstRow(part + 1), deflater);
            deflater.Finish();
            rows.checksum = deflater.Checksum();
            rows.length = deflater.Length();
            return rows;
        }));
    }
    const auto writeData = [&](std::span<const std::uint8_t> piece) { file.WriteChunk("IDAT", piece); };
    Deflater deflater{writeData, parts == 1 ? StreamPart::Whole : StreamPart::First};
    CompressRows(pixels, stride, width, 0, firstRow(1), deflater);
    deflater.Finish();

    std::uint32_t checksum = deflater.Checksum();
    for (std::future<CompressedRows>& part : later) {
        CompressedRows rows = part.get();
        checksum = JoinChecksums(checksum, rows.checksum, rows.length);
        if (&part == &later.back())
            AppendBigEndian(rows.bytes, checksum);
        for (std::size_t at = 0; at < rows.bytes.size(); at += Deflater::kPieceBytes)
            writeData(std::span{rows.bytes}.subspan(at, std::min(Deflater::kPieceBytes, rows.bytes.size() - at)));
    }
    file.WriteChunk("IEND", {});
    file.Close();
}

}  // namespace viewer
