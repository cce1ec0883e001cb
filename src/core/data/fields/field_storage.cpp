// Writes and reads the chunks of field templates and value lists.
#include "core/data/fields/field_storage.h"

#include <algorithm>

#include "core/data/values/durations.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/small_record.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Field templates and value lists are stored as short records, each tagged with one of these
// letters, and read back in the order in which they were written. A table is a size chunk followed
// by one block with the templates. A list is an entry count, a value count, and then a header and
// a value chunk for each entry in use. Sizes go ahead of the variable chunks because the reader
// asks for an exact length. Durations in days or weeks are converted between calendar time and the
// installed work time on the way.
enum class Chunk : std::uint8_t {
    TableSize = 'A',
    Table = 'B',
    EntryCount = 'C',  ///< Free entries included; `kNoList` ends the list.
    ValueCount = 'D',
    ValueHeader = 'E',
    Value = 'F',
};

constexpr std::uint16_t kNoList = 0xFFFF;

// Capacity, count and next id take two bytes each, and the pointer four: 2 + 2 + 2 + 4 = 10.
constexpr std::size_t kTableHeaderSize = 10;
constexpr std::size_t kTablePointerSize = 4;
// The name takes 33 bytes, the type 2, the id 2 and the flags 1, which leaves 2 for the
// accumulation method. ReadFieldTemplates checks the block's size by this number, so it must
// change together with WriteTemplate and ReadTemplate.
constexpr std::size_t kTemplateSize = 40;
constexpr std::uint8_t kHiddenFlag = 0x01;

constexpr std::uint16_t kValueVersion = 1;
// Two words: the field's id and the size of the value chunk that follows.
constexpr std::size_t kValueHeaderSize = 4;

void WriteChunk(CFile& file, Chunk tag, ByteSpan data) {
    WriteSmallRecord(file, static_cast<std::uint8_t>(tag), data);
}

// Each word is stored in 16 bits, so callers must pass numbers below 65536.
void WriteWordsChunk(CFile& file, Chunk tag, std::initializer_list<std::size_t> words) {
    ByteWriter out;
    for (const std::size_t word : words)
        out.Write<std::uint16_t>(static_cast<std::uint16_t>(word));
    WriteChunk(file, tag, out.GetBytes());
}

// Returns the bytes or throws, so callers need no check of their own.
Bytes ReadChunk(CFile& file, Chunk tag, std::size_t length) {
    auto data = ReadSmallRecord(file, static_cast<std::uint8_t>(tag), length, length);
    if (!data)
        ThrowArchiveException();
    return std::move(*data);
}

std::uint16_t ReadWordChunk(CFile& file, Chunk tag) {
    // The temporary bytes live until the end of the full expression, so the reader can still use
    // them here.
    return ByteReader{ReadChunk(file, tag, sizeof(std::uint16_t))}.Read<std::uint16_t>();
}

void WriteTemplate(ByteSink& out, const FieldTemplate& field) {
    out.WriteFixedString(field.name, kMaxFieldNameLength + 1);
    out.Write<std::int16_t>(static_cast<std::int16_t>(field.type));
    out.Write<AccumulationMethod>(field.method);
    out.Write<FieldId>(field.id);
    out.Write<std::uint8_t>(field.hidden ? kHiddenFlag : 0);
}

FieldTemplate ReadTemplate(ByteSource& in) {
    FieldTemplate field;
    // A stored name may fill all 33 bytes, one more than a name may have in memory, so it is cut
    // to 32.
    field.name = Truncate(in.ReadFixedString(kMaxFieldNameLength + 1), kMaxFieldNameLength);
    field.type = static_cast<FieldType>(in.Read<std::int16_t>());
    field.method = in.Read<AccumulationMethod>();
    field.id = in.Read<FieldId>();
    field.hidden = (in.Read<std::uint8_t>() & kHiddenFlag) != 0;
    return field;
}

/// Files hold days and weeks as calendar time; the amount is what carries over to any other work time.
bool NeedsWorkTimeConversion(const FieldValue& value) {
    return IsWorkDuration(value.type) && CurrentFieldSettings().workTime != kCalendarTime;
}

Bytes WriteStored(const FieldValue& value, StoredValueLayout layout) {
    const bool isText = value.type == FieldType::Text;
    const std::string_view text = isText ? Truncate(value.text, kMaxFieldTextLength) : "";
    // The size covers at least one closing zero and is rounded up to an even number: 4 characters
    // give 6, 5 also give 6, and an empty text gives 2. Zero is therefore left to mean that the
    // value is not a text.
    const std::size_t textSize = isText ? (text.size() + 2) / 2 * 2 : 0;

    ByteWriter out;
    out.Write<std::uint16_t>(kValueVersion);
    out.Write<std::int16_t>(static_cast<std::int16_t>(value.type));
    out.Write<double>(value.unitValue);
    // Only the stored copy is converted; the value in memory keeps its amount in the installed
    // work time.
    out.Write<double>(NeedsWorkTimeConversion(value) ? DurationFromUnit(value.type, value.unitValue, kCalendarTime)
                                                     : value.baseValue);
    out.WriteBytes(value.reserved);
    // Both layouts have the same size: the sixteenth reserved byte of the one is a final pad in the other.
    out.WriteZeros(layout == StoredValueLayout::Sixteen ? 1 : 0);
    out.Write<std::uint16_t>(static_cast<std::uint16_t>(textSize));
    out.WriteChars(text);
    // The final pad byte is not counted in the text size, and ReadStored leaves it unread.
    out.WriteZeros(textSize - text.size() + (layout == StoredValueLayout::Fifteen ? 1 : 0));
    return out.TakeBytes();
}

FieldValue ReadStored(ByteSpan stored, StoredValueLayout layout) {
    ByteReader in{stored};
    FieldValue value;
    // A value of another version becomes a default one. Its chunk has already been read whole, so
    // the next chunk is still found in its place.
    if (in.Read<std::uint16_t>() != kValueVersion)
        return value;
    value.type = static_cast<FieldType>(in.Read<std::int16_t>());
    value.unitValue = in.Read<double>();
    value.baseValue = in.Read<double>();
    // Needs the type and the unit value, which are read just above. The number of days or weeks
    // stays as stored, and the base value is worked out from it anew.
    if (NeedsWorkTimeConversion(value))
        value.baseValue = DurationFromUnit(value.type, value.unitValue, CurrentFieldSettings().workTime);
    in.ReadInto(value.reserved);
    in.Skip(layout == StoredValueLayout::Sixteen ? 1 : 0);

    const std::size_t textSize = in.Read<std::uint16_t>();
    if (textSize > kMaxFieldTextLength + 1)
        ThrowArchiveException();
    // An empty text was stored with size 2 and so comes through here as empty. Size 0 marks the
    // other types, whose text is made from their numbers.
    if (textSize > 0)
        value.text = Truncate(in.ReadFixedString(textSize), kMaxFieldTextLength);
    else
        value.UpdateText(value.type);
    return value;
}

}  // namespace

void WriteFieldTemplates(CFile& file, const FieldTemplateTable& table) {
    const auto count = static_cast<std::uint16_t>(table.templates.size());
    ByteWriter out;
    out.Write<std::uint16_t>(count);  // The capacity.
    out.Write<std::uint16_t>(count);
    out.Write<FieldId>(table.nextId);
    out.WriteZeros(kTablePointerSize);
    for (const FieldTemplate& field : table.templates)
        WriteTemplate(out, field);
    // The size must come first, as the reader needs it to ask for the table chunk. A full table of
    // 1500 templates gives 10 + 1500 * 40 = 60010, which still fits in a word.
    WriteWordsChunk(file, Chunk::TableSize, {out.GetSize()});
    WriteChunk(file, Chunk::Table, out.GetBytes());
}

void WriteFieldTemplatesToArchive(const FieldTemplateTable& table, CArchive& ar) {
    WriteFieldTemplates(ar.GetFile(), table);
}

FieldTemplateTable ReadFieldTemplates(CFile& file) {
    return ReadFieldTemplates(file, ReadWordChunk(file, Chunk::TableSize));
}

FieldTemplateTable ReadFieldTemplates(CFile& file, std::uint16_t blockSize) {
    const Bytes block = ReadChunk(file, Chunk::Table, blockSize);
    ByteReader in{block};
    in.Skip(sizeof(std::uint16_t));  // The capacity.
    const std::size_t count = in.Read<std::uint16_t>();
    // Two templates need 10 + 2 * 40 = 90 bytes. A shorter block is refused before a template is
    // read; in a longer one the rest is ignored.
    if (kTableHeaderSize + count * kTemplateSize > block.size())
        ThrowArchiveException();
    FieldTemplateTable table;
    table.nextId = in.Read<FieldId>();
    in.Skip(kTablePointerSize);
    for (std::size_t i = 0; i < count; ++i)
        table.templates.push_back(ReadTemplate(in));
    return table;
}

void WriteFieldValues(CFile& file, const FieldValueList* list, StoredValueLayout layout) {
    // The count stops at 0xFFFE, so that a very long list is not taken for a missing one. The
    // reader uses this number for nothing else.
    WriteWordsChunk(file, Chunk::EntryCount,
                    {list ? std::min<std::size_t>(list->entries.size(), kNoList - 1) : kNoList});
    if (!list)
        return;
    // Must agree with the loop below, which skips free entries: the reader fetches exactly this
    // many headers.
    WriteWordsChunk(file, Chunk::ValueCount, {CountFieldValues(list)});
    for (const FieldEntry& entry : list->entries) {
        if (entry.IsFree())
            continue;
        const Bytes stored = WriteStored(entry.value, layout);
        WriteWordsChunk(file, Chunk::ValueHeader, {entry.id, stored.size()});
        WriteChunk(file, Chunk::Value, stored);
    }
}

std::unique_ptr<FieldValueList> ReadFieldValues(CFile& file, StoredValueLayout layout) {
    // An entry count other than `kNoList` is dropped, so free entries do not come back. A list
    // without values is read as an empty list, not as null.
    if (ReadWordChunk(file, Chunk::EntryCount) == kNoList)
        return nullptr;
    auto list = std::make_unique<FieldValueList>();
    for (int left = ReadWordChunk(file, Chunk::ValueCount); left > 0; --left) {
        const Bytes header = ReadChunk(file, Chunk::ValueHeader, kValueHeaderSize);
        ByteReader in{header};
        const auto id = in.Read<FieldId>();
        // A size of zero means that no value chunk follows, and the id is dropped with it.
        if (const auto size = in.Read<std::uint16_t>(); size > 0)
            list->entries.push_back({id, ReadStored(ReadChunk(file, Chunk::Value, size), layout)});
    }
    return list;
}

void ArchiveFieldValues(const FieldValueList* list, CArchive& ar) {
    WriteFieldValues(ar.GetFile(), list, StoredValueLayout::Sixteen);
}

}  // namespace ledgrove
