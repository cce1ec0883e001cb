// The checked view through which every byte of a Qor document is read and written.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "platform/base/io/bytes.h"

namespace ledgrove::qor {

/// Names a block of a heap: the segment's slot in the low half, the offset of the data in the high half.
enum class QorHandle : std::uint32_t { Null = 0 };

/// A packed value at an offset from the start of a record.
template <Scalar T>
struct Field {
    std::size_t offset;
};
using HandleField = Field<QorHandle>;
using ByteField = Field<std::uint8_t>;
using WordField = Field<std::uint16_t>;
using LongField = Field<std::uint32_t>;
using DoubleField = Field<double>;

/// The bits `first` to `last` of one byte.
struct Bits {
    std::size_t offset;
    int first;
    int last;
};

struct Flag {
    std::size_t offset;
    int bit;
};

/// A count and the handle of that many entries, both fields of the record that owns the table.
template <class Count = std::uint16_t>
struct Table {
    Field<Count> count;
    HandleField entries;
    std::size_t entrySize;
};

/// The usual form of a table, in which the handle follows the count.
template <class Count = std::uint16_t>
constexpr Table<Count> TableAt(std::size_t offset, std::size_t entrySize) {
    return {{offset}, {offset + sizeof(Count)}, entrySize};
}

/// The entry of a table of handles.
constexpr std::size_t kHandleSize = sizeof(QorHandle);
constexpr HandleField kHandleEntry{0};

/// Like a span, a copy views the same bytes and constness is shallow; unlike one, it keeps them alive. An access
/// outside the view throws CArchiveException.
class QorRecord {
public:
    QorRecord() = default;
    /// A record of its own, in no heap.
    explicit QorRecord(Bytes bytes);
    static QorRecord Zeroed(std::size_t size) { return QorRecord{Bytes(size)}; }

    std::size_t GetSize() const { return m_size; }
    ByteSpan GetBytes() const { return Access(0, m_size); }
    QorRecord Slice(std::size_t offset, std::size_t size) const;
    QorRecord From(std::size_t offset) const;
    /// A copy of the bytes, in no heap.
    QorRecord Clone() const { return QorRecord{ToBytes(GetBytes())}; }

    template <Scalar T>
    T Get(Field<T> field) const {
        T value;
        std::memcpy(&value, Access(field.offset, sizeof value).data(), sizeof value);
        return value;
    }
    int Get(Bits bits) const;
    bool Get(Flag flag) const { return Get(Bits{flag.offset, flag.bit, flag.bit}) != 0; }
    /// The text that starts at `offset`, whose terminator must lie in the record.
    std::string GetText(std::size_t offset = 0) const;

    template <Scalar T>
    void Set(Field<T> field, std::type_identity_t<T> value) const {
        std::memcpy(Access(field.offset, sizeof value).data(), &value, sizeof value);
    }
    void Set(Bits bits, int value) const;
    void Set(Flag flag, bool on) const { Set(Bits{flag.offset, flag.bit, flag.bit}, on ? 1 : 0); }
    void SetBytes(std::size_t offset, ByteSpan bytes) const;
    void Fill(std::uint8_t value) const;

    /// Counts wrap, as they do in the stored form.
    template <std::unsigned_integral T>
    void Add(Field<T> field, std::int64_t amount) const {
        Set(field, static_cast<T>(Get(field) + amount));
    }

private:
    MutableByteSpan Access(std::size_t offset, std::size_t size) const;

    std::shared_ptr<Bytes> m_bytes;
    std::size_t m_offset = 0;
    std::size_t m_size = 0;
};

/// Records of one size that lie side by side. An index outside it throws CArchiveException.
class QorArray {
public:
    QorArray() = default;
    QorArray(const QorRecord& bytes, std::size_t count, std::size_t entrySize);

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool Has(std::int64_t index) const { return index >= 0 && static_cast<std::uint64_t>(index) < m_count; }
    QorRecord operator[](std::int64_t index) const;
    /// A copy of the entries, in no heap.
    QorArray Clone() const { return {m_bytes.Clone(), m_count, m_entrySize}; }

    struct Iterator {
        const QorArray* array;
        std::int64_t index;

        QorRecord operator*() const { return (*array)[index]; }
        void operator++() { ++index; }
        bool operator==(const Iterator&) const = default;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, static_cast<std::int64_t>(m_count)}; }

private:
    QorRecord m_bytes;
    std::size_t m_count = 0;
    std::size_t m_entrySize = 0;
};

}  // namespace ledgrove::qor
