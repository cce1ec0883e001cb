// Tagged records, point lists and bitmap files.
#include "platform/base/io/small_record.h"

#include "platform/base/io/archive.h"

namespace ledgrove {
namespace {

/// The one type whose length has 32 bits.
constexpr std::uint8_t kLongRecord = 'H';
constexpr std::uint8_t kPointRecord = ')';
// The two 16-bit coordinates take four of these bytes; the fifth is not looked at.
constexpr std::size_t kPointRecordLength = 5;
constexpr std::size_t kMaxPoints = 100;
constexpr std::size_t kBitmapFileHeaderSize = 14;

}  // namespace

// Nothing here seeks back after a mismatch, so a caller that wants to try another type must
// restore the position itself.
std::optional<Bytes> ReadSmallRecord(CFile& file, std::uint8_t type, std::size_t expectedLength, std::size_t capacity) {
    CArchive in{file, ArchiveMode::Load};
    try {
        if (in.Read<std::uint8_t>() != type)
            return std::nullopt;
        const std::size_t length = type == kLongRecord ? in.Read<std::uint32_t>() : in.Read<std::uint16_t>();
        // Tested before ReadBytes, so a length over the capacity is never read. Since kAnyLength
        // is 0, a caller cannot insist on an empty record.
        if ((expectedLength != kAnyLength && length != expectedLength) || length > capacity)
            return std::nullopt;
        return in.ReadBytes(length);
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

void WriteSmallRecord(CFile& file, std::uint8_t type, ByteSpan data) {
    // 65535 bytes still fit; 65536 throw before anything is written.
    if (data.size() > UINT16_MAX)
        ThrowArchiveException();
    CArchive out{file, ArchiveMode::Store};
    out.Write<std::uint8_t>(type);
    out.Write<std::uint16_t>(static_cast<std::uint16_t>(data.size()));
    out.WriteBytes(data);
}

std::vector<POINT> ReadPointArray(CFile& file) {
    std::vector<POINT> points;
    while (points.size() < kMaxPoints) {
        const auto record = ReadSmallRecord(file, kPointRecord, kPointRecordLength);
        if (!record)
            break;
        ByteReader in{*record};
        // Braces evaluate from left to right, which makes the first value x and the second y.
        const POINT point{in.Read<std::int16_t>(), in.Read<std::int16_t>()};
        // The end point is consumed but not added to the list.
        if (point.x == -1 && point.y == -1)
            break;
        points.push_back(point);
    }
    return points;
}

std::optional<Bytes> ReadDIBFile(CFile& file, std::size_t fileSize) {
    if (fileSize <= kBitmapFileHeaderSize || fileSize > file.BytesLeft())
        return std::nullopt;
    CArchive in{file, ArchiveMode::Load};
    // This consumes all 14 header bytes though only the first two are checked, so the next read
    // starts at the packed bitmap.
    if (!in.ReadChars(kBitmapFileHeaderSize).starts_with("BM"))
        return std::nullopt;
    return in.ReadBytes(fileSize - kBitmapFileHeaderSize);
}

}  // namespace ledgrove
