// Records spelled out by offset, so that tests do not lean on the field names that they check.
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <numeric>

#include "filters/qor/file/reader.h"
#include "platform/base/exceptions.h"
#include "samples/charts/qor_builder.h"

namespace ledgrove::qor {

using U8 = std::uint8_t;
using U16 = std::uint16_t;

/// Bytes at an offset. A plain number has 32 bits.
struct Put {
    template <Scalar T>
    Put(std::size_t at, T value) : offset{at}, bytes(sizeof value) {
        std::memcpy(bytes.data(), &value, sizeof value);
    }
    Put(std::size_t at, Bytes values) : offset{at}, bytes{std::move(values)} {}

    std::size_t offset;
    Bytes bytes;
};

inline void PutAll(const QorRecord& record, const std::vector<Put>& fields) {
    for (const Put& field : fields)
        record.SetBytes(field.offset, field.bytes);
}

inline QorHandle Block(QorHeap& heap, std::size_t size, const std::vector<Put>& fields = {}) {
    const QorHandle handle = heap.Alloc(size);
    PutAll(heap.At(handle), fields);
    return handle;
}

/// Bytes whose values are their offsets in an old record, which show where each has gone.
inline Bytes Offsets(std::size_t first, std::size_t count) {
    Bytes bytes(count);
    std::iota(bytes.begin(), bytes.end(), static_cast<U8>(first));
    return bytes;
}

/// The 10-byte form of a number that is not zero.
inline Bytes Extended(double value) {
    int exponent = 0;
    const double fraction = std::frexp(std::abs(value), &exponent);
    ByteWriter bytes;
    bytes.Write<std::uint64_t>(static_cast<std::uint64_t>(std::ldexp(fraction, 64)));
    bytes.Write<U16>(static_cast<U16>((exponent + 16382) | (value < 0 ? 0x8000 : 0)));
    return bytes.TakeBytes();
}

inline QorRecord Follow(const QorHeap& heap, const QorRecord& record, std::size_t offset) {
    return heap.At(record.Get(HandleField{offset}));
}

/// A handle whose value does not matter.
inline Put Kept(const QorRecord& record, std::size_t offset) {
    return {offset, record.Get(HandleField{offset})};
}

/// Whether the record's first `size` bytes are these fields, and zeros between them.
inline testing::AssertionResult Holds(const QorRecord& record, std::size_t size, const std::vector<Put>& fields) {
    const QorRecord expected = QorRecord::Zeroed(size);
    PutAll(expected, fields);
    for (std::size_t offset = 0; offset < size; ++offset) {
        const int actual = record.Get(ByteField{offset});
        if (const int wanted = expected.Get(ByteField{offset}); actual != wanted)
            return testing::AssertionFailure() << "byte " << offset << " is " << actual << ", not " << wanted;
    }
    return testing::AssertionSuccess();
}

}  // namespace ledgrove::qor
