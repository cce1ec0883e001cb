// Blocks of bytes, and the little-endian reads and writes that every stored form is made of.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/base/system/win32.h"

namespace ledgrove {

static_assert(std::endian::native == std::endian::little, "scalars are stored as they lie in memory");

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;
using MutableByteSpan = std::span<std::uint8_t>;
/// Bytes that several owners read and none changes.
using SharedBytes = std::shared_ptr<const Bytes>;

/// A value that is stored as its bytes. `bool` has no stored width of its own: see ReadBool and WriteBool.
template <class T>
concept Scalar = (std::is_arithmetic_v<T> || std::is_enum_v<T>)&&!std::is_same_v<T, bool>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}
inline std::string_view AsText(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
inline Bytes ToBytes(ByteSpan bytes) {
    return {bytes.begin(), bytes.end()};
}

/// The checked reads. Each throws CArchiveException rather than pass the end, and checks before it allocates.
class ByteSource {
public:
    /// How many bytes may still be read.
    virtual std::size_t BytesLeft() const = 0;
    /// Fills the whole buffer.
    virtual void ReadInto(MutableByteSpan buffer) = 0;
    virtual void Skip(std::size_t count) = 0;

    bool AtEnd() const { return BytesLeft() == 0; }

    template <Scalar T>
    T Read() {
        T value;
        ReadInto({reinterpret_cast<std::uint8_t*>(&value), sizeof value});
        return value;
    }

    /// A flag stored as a `Stored`; any value but 0 is true.
    template <Scalar Stored = std::int32_t>
    bool ReadBool() {
        return Read<Stored>() != 0;
    }

    /// Answers `count` when that many elements of at least `elementSize` bytes can follow; throws otherwise.
    std::size_t CheckCount(std::int64_t count, std::size_t elementSize = 1) const;

    /// Reads a count stored as a `Stored` and checks it as CheckCount does.
    template <Scalar Stored = std::int32_t>
    std::size_t ReadCheckedCount(std::size_t elementSize) {
        return CheckCount(Read<Stored>(), elementSize);
    }

    template <Scalar T>
    std::vector<T> ReadArray(std::size_t count) {
        std::vector<T> values(CheckCount(static_cast<std::int64_t>(count), sizeof(T)));
        ReadInto({reinterpret_cast<std::uint8_t*>(values.data()), count * sizeof(T)});
        return values;
    }

    /// A 32-bit count, then the elements.
    template <Scalar T>
    std::vector<T> ReadArray() {
        return ReadArray<T>(ReadCheckedCount(sizeof(T)));
    }

    Bytes ReadBytes(std::size_t count) { return ReadArray<std::uint8_t>(count); }
    Bytes ReadRest() { return ReadBytes(BytesLeft()); }

    /// Exactly `length` characters, zeros included.
    std::string ReadChars(std::size_t length);
    /// A field of `fieldSize` bytes; the text ends at the first zero or with the field.
    std::string ReadFixedString(std::size_t fieldSize);
    /// The characters before the next zero, which is consumed.
    std::string ReadTerminatedString();
    /// A length of one byte (FF: 16 bits follow; FF FF FF: 32 bits follow), then the characters.
    std::string ReadString();
    /// 16 bits, or FFFF and 32 bits; checked as CheckCount does.
    std::size_t ReadCount(std::size_t elementSize = 1);
    GUID ReadGuid();

protected:
    ~ByteSource() = default;
};

/// The writes that match ByteSource's reads.
class ByteSink {
public:
    virtual void WriteBytes(ByteSpan bytes) = 0;

    /// The width is always spelled out: `Write<std::int16_t>(x)`.
    template <Scalar T>
    void Write(std::type_identity_t<T> value) {
        WriteBytes({reinterpret_cast<const std::uint8_t*>(&value), sizeof value});
    }

    template <Scalar Stored = std::int32_t>
    void WriteBool(bool value) {
        Write<Stored>(value ? 1 : 0);
    }

    /// The elements alone.
    template <Scalar T>
    void WriteElements(std::span<const T> values) {
        WriteBytes({reinterpret_cast<const std::uint8_t*>(values.data()), values.size_bytes()});
    }

    /// A 32-bit count, then the elements.
    template <Scalar T>
    void WriteArray(std::span<const T> values) {
        Write<std::int32_t>(static_cast<std::int32_t>(values.size()));
        WriteElements(values);
    }

    void WriteZeros(std::size_t count);
    void WriteChars(std::string_view text) { WriteBytes(AsBytes(text)); }
    /// The text, cut so that a terminator fits, and zeros up to `fieldSize`.
    void WriteFixedString(std::string_view text, std::size_t fieldSize);
    void WriteTerminatedString(std::string_view text);
    void WriteString(std::string_view text);
    void WriteCount(std::size_t count);
    void WriteGuid(const GUID& guid);

protected:
    ~ByteSink() = default;
};

/// Reads a block that somebody else keeps alive.
class ByteReader final : public ByteSource {
public:
    explicit ByteReader(ByteSpan bytes) : m_bytes(bytes) {}

    std::size_t BytesLeft() const override { return m_bytes.size() - m_position; }
    void ReadInto(MutableByteSpan buffer) override;
    void Skip(std::size_t count) override { Take(count); }

    /// The next `count` bytes, without copying them.
    ByteSpan Take(std::size_t count);

    std::size_t GetPosition() const { return m_position; }
    ByteReader& SeekTo(std::size_t position);

private:
    ByteSpan m_bytes;
    std::size_t m_position = 0;
};

/// Builds a block in memory.
class ByteWriter final : public ByteSink {
public:
    void WriteBytes(ByteSpan bytes) override;

    const Bytes& GetBytes() const { return m_bytes; }
    std::size_t GetSize() const { return m_bytes.size(); }
    Bytes TakeBytes() { return std::move(m_bytes); }

private:
    Bytes m_bytes;
};

}  // namespace ledgrove
