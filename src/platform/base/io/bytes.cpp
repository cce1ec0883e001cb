// The stored forms of strings, counts and class ids, each reader beside its writer.
#include "platform/base/io/bytes.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

constexpr std::uint8_t kLongerThanByte = 0xFF;
constexpr std::uint16_t kLongerThanWord = 0xFFFF;
// WriteString uses the 32-bit form from this length on, so a text of 65,534 characters is stored
// with FFFF and 32 bits, although WriteCount would store that number in 16.
constexpr std::uint16_t kFirstReservedLength = 0xFFFE;

}  // namespace

// The 64-bit parameter holds signed and unsigned 32-bit counts alike, so a negative stored count
// is still seen as negative here.
std::size_t ByteSource::CheckCount(std::int64_t count, std::size_t elementSize) const {
    if (count < 0)
        ThrowArchiveException(CArchiveException::Cause::BadIndex);
    // Dividing what is left avoids a product that could overflow. With 100 bytes left and elements
    // of 8, a count of 12 passes and 13 throws. An element size of 0 is taken as 1.
    if (static_cast<std::uint64_t>(count) > BytesLeft() / std::max<std::size_t>(elementSize, 1))
        ThrowArchiveException(CArchiveException::Cause::EndOfFile);
    return static_cast<std::size_t>(count);
}

void ByteSink::WriteZeros(std::size_t count) {
    WriteBytes(Bytes(count));
}

std::string ByteSource::ReadChars(std::size_t length) {
    // The check runs before the string is allocated, so a damaged length cannot ask for more
    // memory than there are bytes left.
    std::string text(CheckCount(static_cast<std::int64_t>(length)), '\0');
    ReadInto({reinterpret_cast<std::uint8_t*>(text.data()), length});
    return text;
}

std::string ByteSource::ReadFixedString(std::size_t fieldSize) {
    std::string text = ReadChars(fieldSize);
    // Without a zero, find answers npos and the minimum keeps the whole field. The field is
    // consumed in full either way.
    text.resize(std::min(text.find('\0'), text.size()));
    return text;
}

void ByteSink::WriteFixedString(std::string_view text, std::size_t fieldSize) {
    // For a field of 8, a text of 10 characters keeps 7 and gets one zero. A field of 0 is handled
    // apart, because 0 - 1 would wrap and keep the whole text.
    const std::string_view kept = text.substr(0, fieldSize == 0 ? 0 : fieldSize - 1);
    WriteChars(kept);
    WriteZeros(fieldSize - kept.size());
}

std::string ByteSource::ReadTerminatedString() {
    std::string text;
    // When no zero follows, the read past the last byte throws and ends the loop.
    while (const char c = Read<char>())
        text += c;
    return text;
}

void ByteSink::WriteTerminatedString(std::string_view text) {
    WriteChars(text);
    Write<char>('\0');
}

std::string ByteSource::ReadString() {
    const auto shortLength = Read<std::uint8_t>();
    return ReadChars(shortLength == kLongerThanByte ? ReadCount() : shortLength);
}

void ByteSink::WriteString(std::string_view text) {
    // Lengths up to 254 fit in the single byte, as 255 is the marker. A text of 300 characters
    // starts with FF 2C 01.
    if (text.size() < kLongerThanByte) {
        Write<std::uint8_t>(static_cast<std::uint8_t>(text.size()));
    } else if (text.size() < kFirstReservedLength) {
        Write<std::uint8_t>(kLongerThanByte);
        Write<std::uint16_t>(static_cast<std::uint16_t>(text.size()));
    } else {
        Write<std::uint8_t>(kLongerThanByte);
        Write<std::uint16_t>(kLongerThanWord);
        Write<std::uint32_t>(static_cast<std::uint32_t>(text.size()));
    }
    WriteChars(text);
}

std::size_t ByteSource::ReadCount(std::size_t elementSize) {
    const auto shortCount = Read<std::uint16_t>();
    return CheckCount(shortCount == kLongerThanWord ? Read<std::uint32_t>() : shortCount, elementSize);
}

void ByteSink::WriteCount(std::size_t count) {
    // 65,535 itself takes the long form, since in 16 bits it would read as the marker.
    if (count < kLongerThanWord) {
        Write<std::uint16_t>(static_cast<std::uint16_t>(count));
    } else {
        Write<std::uint16_t>(kLongerThanWord);
        Write<std::uint32_t>(static_cast<std::uint32_t>(count));
    }
}

GUID ByteSource::ReadGuid() {
    // Braces evaluate their values from left to right, which keeps the reads in stored order;
    // function arguments would not promise that.
    GUID guid{Read<std::uint32_t>(), Read<std::uint16_t>(), Read<std::uint16_t>(), {}};
    ReadInto(guid.Data4);
    return guid;
}

void ByteSink::WriteGuid(const GUID& guid) {
    Write<std::uint32_t>(guid.Data1);
    Write<std::uint16_t>(guid.Data2);
    Write<std::uint16_t>(guid.Data3);
    WriteBytes(guid.Data4);
}

void ByteReader::ReadInto(MutableByteSpan buffer) {
    // Take checks the size first, so a short block throws with the buffer and the position
    // unchanged.
    std::ranges::copy(Take(buffer.size()), buffer.begin());
}

ByteSpan ByteReader::Take(std::size_t count) {
    if (count > BytesLeft())
        ThrowArchiveException(CArchiveException::Cause::EndOfFile);
    m_position += count;
    return m_bytes.subspan(m_position - count, count);
}

ByteReader& ByteReader::SeekTo(std::size_t position) {
    // The end itself is allowed and leaves nothing to read. BytesLeft subtracts the position from
    // the size, so it must never lie beyond the end.
    if (position > m_bytes.size())
        ThrowArchiveException(CArchiveException::Cause::BadIndex);
    m_position = position;
    return *this;
}

void ByteWriter::WriteBytes(ByteSpan bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
}

}  // namespace ledgrove
