// Checked access to the fields of a fixed block, and the tagged items.
#include "filters/older/blocks/fixed_block.h"

#include "core/model/records/memory_archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/small_record.h"
#include "resources/document_ids.h"

namespace ledgrove::older {
namespace {

// Reads and writes block fields through bounds checks, and moves blocks to and from archives as
// tagged items. Points and rectangles break down into 16-bit reads and writes, and the writes end
// in Put, which throws before touching bytes outside the block. A cut coordinate marks its block,
// the mark passes to an enclosing block along with the part, and NoteIfCut turns it into an
// archive warning.
constexpr std::size_t kStoredPointSize = 2 * sizeof(std::int16_t);
constexpr LongField kBlockByteCount{0};

}  // namespace

Point FixedBlock::Get(Field<Point> field) const {
    return {Get(ShortField{field.offset}), Get(ShortField{field.offset + sizeof(std::int16_t)})};
}

Rect FixedBlock::Get(Field<Rect> field) const {
    const Point first = Get(Field<Point>{field.offset});
    const Point second = Get(Field<Point>{field.offset + kStoredPointSize});
    return {first.x, first.y, second.x, second.y};
}

std::string FixedBlock::Get(TextField field) const {
    // One byte of the field is the terminator's, so a field of 17 yields at most 16 characters.
    return ByteReader{m_bytes}.SeekTo(field.offset).ReadFixedString(field.size - 1);
}

FixedBlock FixedBlock::Get(PartField field) const {
    return FixedBlock{ByteReader{m_bytes}.SeekTo(field.offset).Take(field.size)};
}

void FixedBlock::Set(Field<Point> field, Point point) {
    // Clamping has to come before the ShortField overload, which keeps the low bits: 40000 would
    // turn into -25536 instead of 32767.
    const auto fit = [this](int value) {
        const int stored = std::clamp<int>(value, INT16_MIN, INT16_MAX);
        m_wasCut = m_wasCut || stored != value;
        return stored;
    };
    Set(ShortField{field.offset}, fit(point.x));
    Set(ShortField{field.offset + sizeof(std::int16_t)}, fit(point.y));
}

void FixedBlock::Set(Field<Rect> field, const Rect& rect) {
    Set(Field<Point>{field.offset}, rect.TopLeft());
    Set(Field<Point>{field.offset + kStoredPointSize}, rect.BottomRight());
}

void FixedBlock::Set(TextField field, std::string_view text) {
    ByteWriter out;
    out.WriteFixedString(text, field.size);
    Put(field.offset, out.GetBytes());
}

void FixedBlock::Set(PartField field, const FixedBlock& part) {
    // A part of another size would spill over its neighbours or leave old bytes behind.
    Require(part.m_bytes.size() == field.size);
    Put(field.offset, part.m_bytes);
    m_wasCut = m_wasCut || part.m_wasCut;
}

void FixedBlock::Require(bool condition) {
    if (!condition)
        ThrowArchiveException();
}

void FixedBlock::Put(std::size_t offset, ByteSpan bytes) {
    Require(offset + bytes.size() <= m_bytes.size());
    std::ranges::copy(bytes, m_bytes.data() + offset);
}

void WriteTaggedItem(CArchive& ar, Tag tag, ByteSpan bytes) {
    WriteSmallRecord(ar.GetFile(), ToUnderlying(tag), bytes);
}

void WriteTaggedItem(CMemoryArchive& ar, Tag tag, const FixedBlock& block) {
    NoteIfCut(ar, block);
    WriteTaggedItem(ar, tag, block.GetBytes());
}

void NoteIfCut(CMemoryArchive& ar, const FixedBlock& block) {
    if (block.WasCut())
        ar.NoteWarning(IDS_OLDER_COORDINATES_CUT);
}

std::optional<FixedBlock> ReadTaggedRecord(CArchive& ar, Tag tag, std::size_t size) {
    // The test stops at the tag, so a wrong tag consumes one byte and a wrong length three.
    if (ar.Read<Tag>() != tag || ar.Read<std::uint16_t>() != size)
        return std::nullopt;
    return FixedBlock{ar.ReadBytes(size)};
}

FixedBlock ReadRequiredItem(CArchive& ar, Tag tag, std::size_t size) {
    std::optional<FixedBlock> item = ReadTaggedRecord(ar, tag, size);
    if (!item)
        ThrowArchiveException(CArchiveException::Cause::BadSchema);
    return std::move(*item);
}

bool WriteGlobalBlock(CArchive& ar, ByteSpan bytes) {
    if (bytes.size() > UINT16_MAX)
        return false;
    if (bytes.empty())
        return true;
    // 300 bytes become a BlockSize item holding 300 and a BlockBytes item of length 300, 7 + 303
    // bytes in all. Empty input has returned before this, so it leaves no items.
    FixedBlock size{sizeof(std::uint32_t)};
    size.Set(kBlockByteCount, bytes.size());
    WriteTaggedItem(ar, Tag::BlockSize, size.GetBytes());
    WriteTaggedItem(ar, Tag::BlockBytes, bytes);
    return true;
}

std::optional<Bytes> ReadGlobalBlock(CArchive& ar) {
    const std::optional<FixedBlock> size = ReadTaggedRecord(ar, Tag::BlockSize, sizeof(std::uint32_t));
    if (!size)
        return std::nullopt;
    // Both lengths must agree; a stored size above 65535 can match no 16-bit length and gives
    // nothing.
    const std::optional<FixedBlock> block = ReadTaggedRecord(ar, Tag::BlockBytes, size->Get(kBlockByteCount));
    return block ? std::optional{ToBytes(block->GetBytes())} : std::nullopt;
}

}  // namespace ledgrove::older
