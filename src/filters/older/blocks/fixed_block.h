// The blocks of fixed size that older files are made of, their fields, and the tagged items that frame them.
#pragma once

#include "platform/base/io/bytes.h"
#include "platform/graphics/drawing/draw_info.h"

#include <optional>
#include <utility>

namespace ledgrove {
class CArchive;
class CMemoryArchive;
}  // namespace ledgrove

namespace ledgrove::older {

/// Where a value lies in a block. A Point is two signed 16-bit values, and a Rect four.
template <class T>
struct Field {
    std::size_t offset;
};
using ByteField = Field<std::uint8_t>;
using ShortField = Field<std::int16_t>;
using WordField = Field<std::uint16_t>;
using LongField = Field<std::uint32_t>;

/// A text with its terminator, and zeros up to the size.
struct TextField {
    std::size_t offset;
    std::size_t size;
};

/// A block inside a block, or the first of a table of them.
struct PartField {
    std::size_t offset;
    std::size_t size;

    constexpr PartField operator[](std::size_t index) const { return {offset + index * size, size}; }
};

/// A field that lies outside the block throws the archive exception.
class FixedBlock {
public:
    /// All zeros.
    explicit FixedBlock(std::size_t size) : m_bytes(size) {}
    explicit FixedBlock(ByteSpan bytes) : m_bytes{ToBytes(bytes)} {}

    ByteSpan GetBytes() const { return m_bytes; }

    template <Scalar T>
    T Get(Field<T> field) const {
        return ByteReader{m_bytes}.SeekTo(field.offset).template Read<T>();
    }
    Point Get(Field<Point> field) const;
    Rect Get(Field<Rect> field) const;
    std::string Get(TextField field) const;
    FixedBlock Get(PartField field) const;

    /// Keeps the low bits.
    template <Scalar T, class Value>
    void Set(Field<T> field, Value value) {
        ByteWriter out;
        out.Write<T>(static_cast<T>(value));
        Put(field.offset, out.GetBytes());
    }
    /// For counts and lengths, which must not be cut: throws the archive exception when the value does not fit.
    template <std::integral T>
    void SetWhole(Field<T> field, std::integral auto value) {
        Require(std::in_range<T>(value));
        Set(field, value);
    }
    /// A coordinate that does not fit is set to the nearest value that does, and the block remembers that it was cut.
    void Set(Field<Point> field, Point point);
    void Set(Field<Rect> field, const Rect& rect);
    [[nodiscard]] bool WasCut() const { return m_wasCut; }
    /// Cuts the text to fit.
    void Set(TextField field, std::string_view text);
    void Set(PartField field, const FixedBlock& part);

private:
    static void Require(bool condition);
    void Put(std::size_t offset, ByteSpan bytes);

    Bytes m_bytes;
    bool m_wasCut = false;
};

/// A tagged item is a tag byte, a 16-bit length and the bytes.
enum class Tag : std::uint8_t {
    ChartBlock = 1,
    DocumentBlock = 2,
    Object = 5,
    LinePoint = 7,
    DefinitionCount = '#',
    Definition = '$',
    BlockSize = '&',
    BlockBytes = '\'',
    ConnectPoint = ')',
    Bitmap = '*',  ///< Its length has 32 bits.
    LineLabel = ':',
    LineSegments = '=',
};

/// Throws the archive exception when the bytes are too many for the length.
void WriteTaggedItem(CArchive& ar, Tag tag, ByteSpan bytes);
/// A block whose coordinates were cut leaves the archive a warning, which the writer asks about before it ends.
void WriteTaggedItem(CMemoryArchive& ar, Tag tag, const FixedBlock& block);
void NoteIfCut(CMemoryArchive& ar, const FixedBlock& block);

/// Nothing when the tag or the length is another; what was read to find that out stays consumed.
std::optional<FixedBlock> ReadTaggedRecord(CArchive& ar, Tag tag, std::size_t size);
/// For an item without which the file makes no sense: throws the archive exception instead.
FixedBlock ReadRequiredItem(CArchive& ar, Tag tag, std::size_t size);

/// Stores metafile bits as two items, their size and their bytes. False, with nothing written, for too many.
[[nodiscard]] bool WriteGlobalBlock(CArchive& ar, ByteSpan bytes);
std::optional<Bytes> ReadGlobalBlock(CArchive& ar);

}  // namespace ledgrove::older
