// The bounds checks of records and arrays.
#include "filters/qor/heap/record.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

// Routes reads and writes through one bounds check, Access, which turns an offset within a view
// into a span of the shared bytes. Slices share those bytes and narrow the range, so a nested view
// cannot reach beyond its parent. Arrays check their full extent once when made, and each index
// again on use.
int MaskOf(Bits bits) {
    return ((1 << (bits.last - bits.first + 1)) - 1) << bits.first;
}

}  // namespace

QorRecord::QorRecord(Bytes bytes) : m_bytes{std::make_shared<Bytes>(std::move(bytes))}, m_size{m_bytes->size()} {}

MutableByteSpan QorRecord::Access(std::size_t offset, std::size_t size) const {
    // Written as a subtraction because offset + size could wrap for values from a file.
    if (offset > m_size || size > m_size - offset)
        ThrowArchiveException();
    // A default record has no bytes to refer to, so an empty access must not touch m_bytes.
    return size == 0 ? MutableByteSpan{} : MutableByteSpan{*m_bytes}.subspan(m_offset + offset, size);
}

QorRecord QorRecord::Slice(std::size_t offset, std::size_t size) const {
    QorRecord slice = *this;
    slice.m_size = Access(offset, size).size();
    slice.m_offset += offset;
    return slice;
}

QorRecord QorRecord::From(std::size_t offset) const {
    // An offset at the end gives an empty record; one past the end is still refused by Slice.
    return Slice(offset, m_size - std::min(offset, m_size));
}

int QorRecord::Get(Bits bits) const {
    // For bits 2 to 4 the mask is 0b11100, so the byte 0b10110 gives 0b101, which is 5.
    return (Access(bits.offset, 1).front() & MaskOf(bits)) >> bits.first;
}

void QorRecord::Set(Bits bits, int value) const {
    std::uint8_t& byte = Access(bits.offset, 1).front();
    // Bits of the value that do not fit are dropped: 9 in a field of three bits is stored as 1.
    byte = static_cast<std::uint8_t>((byte & ~MaskOf(bits)) | ((value << bits.first) & MaskOf(bits)));
}

std::string QorRecord::GetText(std::size_t offset) const {
    return ByteReader{GetBytes()}.SeekTo(offset).ReadTerminatedString();
}

void QorRecord::SetBytes(std::size_t offset, ByteSpan bytes) const {
    if (!bytes.empty())
        std::memmove(Access(offset, bytes.size()).data(), bytes.data(), bytes.size());
}

void QorRecord::Fill(std::uint8_t value) const {
    std::ranges::fill(Access(0, m_size), value);
}

QorArray::QorArray(const QorRecord& bytes, std::size_t count, std::size_t entrySize)
    : m_count{count}, m_entrySize{entrySize} {
    // Dividing avoids an overflow of count * entrySize. Three entries of 8 bytes in 23 bytes fail,
    // as 23 / 3 is 7.
    if (count != 0 && entrySize > bytes.GetSize() / count)
        ThrowArchiveException();
    m_bytes = bytes.Slice(0, count * entrySize);
}

QorRecord QorArray::operator[](std::int64_t index) const {
    if (!Has(index))
        ThrowArchiveException();
    return m_bytes.Slice(static_cast<std::size_t>(index) * m_entrySize, m_entrySize);
}

}  // namespace ledgrove::qor
