// A rich text as three blocks (header, formats, characters), each announced by an item with its length.
#include "core/text/records/older_text_forms.h"

#include "core/text/model/rich_text.h"
#include "core/text/records/stored_word.h"
#include "platform/base/io/archive.h"
#include "platform/base/io/small_record.h"
#include "platform/graphics/attributes/color.h"
#include "platform/graphics/drawing/draw_info.h"

#include <array>
#include <cstring>

namespace ledgrove {
namespace {

/// The tag of a block's length; the block itself has the next one.
enum class BlockTag : std::uint8_t { Header = 0x31, Formats = 0x33, Chars = 0x35 };

// Stands before the image in each header block that is written, so the block takes 132 bytes in
// the wide layout and 108 in the narrow one. Reading steps over it without comparing its value.
constexpr std::uint32_t kHeaderLeadWord = 0x08269301;
constexpr int kFirstVersionWithWideHeader = 6;
constexpr int kVersionReadAsSelected = 3;
constexpr std::size_t kStoredEntrySize = 6;
constexpr std::size_t kReservedBeforeChars = 12;

// With a size of 0, `HeaderImage::Get` returns 0 and `Set` copies nothing, so the callers handle
// both layouts alike without asking which one they hold.
struct HeaderField {
    std::size_t offset;
    std::size_t size;  ///< 0 for a field that the image lacks.
};

/// The fields of a header image that say something about the text. The others held the state of an editor window.
struct HeaderLayout {
    std::size_t size;
    HeaderField flags, width, height, background, insertionFormat, placedCaret, insertionPosition, caretWidth;
    HeaderField selectionStart, selectionEnd, selectionPresent, layoutWord;
};

constexpr HeaderLayout kWideHeader{
    .size = 128,
    .flags = {4, 4},
    .width = {16, 4},
    .height = {20, 4},
    .background = {24, 4},
    .insertionFormat = {52, 2},
    .placedCaret = {62, 2},
    .insertionPosition = {68, 2},
    .caretWidth = {98, 2},
    .selectionStart = {100, 2},
    .selectionEnd = {102, 2},
    .selectionPresent = {112, 4},
    .layoutWord = {126, 2},
};

// Width and height have two bytes here instead of four, so `SetLength` caps them and `GetLength`
// extends their sign.
constexpr HeaderLayout kNarrowHeader{
    .size = 104,
    .flags = {2, 4},
    .width = {10, 2},
    .height = {12, 2},
    .background = {14, 4},
    .insertionFormat = {42, 2},
    .placedCaret = {52, 2},
    .insertionPosition = {58, 2},
    .caretWidth = {80, 2},
    .selectionStart = {82, 2},
    .selectionEnd = {84, 2},
    .selectionPresent = {0, 0},
    .layoutWord = {0, 0},
};

class HeaderImage {
public:
    /// What `bytes` lacks counts as zero.
    HeaderImage(const HeaderLayout& layout, ByteSpan bytes = {}) : m_bytes(ToBytes(bytes)) {
        // Cutting or padding to the layout's size keeps the offsets of its fields inside the
        // buffer, whatever length the file gave the block.
        m_bytes.resize(layout.size);
    }

    const Bytes& GetBytes() const { return m_bytes; }

    /// A 16-bit field is not sign-extended.
    std::int32_t Get(HeaderField field) const {
        std::int32_t value = 0;
        // Copies into the low bytes of a zeroed value, which relies on little-endian order. A
        // stored 0xFFFF in a two-byte field comes out as 65535.
        std::memcpy(&value, &m_bytes[field.offset], field.size);
        return value;
    }
    void Set(HeaderField field, std::integral auto value) {
        const auto word = static_cast<std::uint32_t>(value);
        std::memcpy(&m_bytes[field.offset], &word, field.size);
    }

    int GetLength(HeaderField field) const {
        // A two-byte length is signed, unlike the positions: 0xFFFF is -1 here, where `Get` gives
        // 65535.
        const int length = field.size == sizeof(std::int16_t) ? static_cast<std::int16_t>(Get(field)) : Get(field);
        return CDrawInfo::OlderUnitstoLP(length);
    }
    void SetLength(HeaderField field, int length) {
        const int converted = CDrawInfo::LPtoOlderUnits(length);
        // Without the cap, a converted length of 40000 would lose its upper half and come back as
        // -25536. With it, 32767 is stored.
        Set(field, field.size == sizeof(std::int16_t) ? std::min(converted, INT16_MAX) : converted);
    }

private:
    Bytes m_bytes;
};

// The placed caret, the caret width and the mark of a present selection are written for the form's
// sake; `ReadBlocks` takes nothing from them. `Set` would cut a position above 65535 silently, but
// a text that long is refused when `WriteBlocks` makes its character block.
Bytes MakeHeaderBlock(const CRichText& text, const HeaderLayout& layout, COLORREF background) {
    HeaderImage image{layout};
    image.Set(layout.flags, text.GetFlags().ToBits());
    image.SetLength(layout.width, text.GetWidth());
    image.SetLength(layout.height, text.GetHeight());
    image.Set(layout.background, background);
    image.Set(layout.placedCaret, text.GetInsertionPosition());
    image.Set(layout.insertionPosition, text.GetInsertionPosition());
    image.Set(layout.caretWidth, kCaretWidth);
    image.Set(layout.selectionStart, text.GetSelection().first);
    image.Set(layout.selectionEnd, text.GetSelection().end);
    image.Set(layout.selectionPresent, text.HasSelection());
    image.Set(layout.layoutWord, text.GetSettings().layoutWord);

    ByteWriter block;
    block.Write<std::uint32_t>(kHeaderLeadWord);
    block.WriteBytes(image.GetBytes());
    return block.TakeBytes();
}

/// Both tables start with their count, their capacity and the count again.
void WriteCounts(ByteSink& block, std::int64_t count) {
    const std::uint16_t word = ToStoredWord(count);
    block.WriteElements<std::uint16_t>(std::array{word, word, word});
}

std::size_t ReadCounts(ByteSource& block) {
    const std::size_t count = block.ReadCheckedCount<std::uint16_t>(kStoredEntrySize);
    // Only the first of the three words is used. The skip leaves the block at byte 6, where the
    // default format or the reserved bytes begin.
    block.Skip(2 * sizeof(std::uint16_t));
    return count;
}

// The count leaves out the default format, which stands before the others: a table of two formats
// takes 6 + 3 * 6 = 24 bytes.
Bytes MakeFormatBlock(const CRTFormatTable& formats, bool plainColors) {
    ByteWriter block;
    const auto write = [&](const CRTFormat& format) {
        block.Write<std::uint16_t>(ToStoredWord(format.font));
        block.Write<std::uint32_t>(plainColors ? ResolveSpecialColor(format.color, true) : format.color);
    };
    WriteCounts(block, formats.GetCount());
    write(formats.GetDefault());
    std::ranges::for_each(formats.GetAll(), write);
    return block.TakeBytes();
}

CRTFormatTable ReadFormatBlock(ByteSpan bytes) {
    ByteReader block{bytes};
    // The braces fix the order of the two reads, font before colour. Arguments in parentheses
    // could be evaluated in either order.
    const auto read = [&] { return CRTFormat{block.Read<std::uint16_t>(), block.Read<std::uint32_t>()}; };
    std::vector<CRTFormat> formats(ReadCounts(block));
    const CRTFormat defaultFormat = read();
    std::ranges::generate(formats, read);
    return {defaultFormat, std::move(formats)};
}

// Six bytes for each character follow 18 bytes of counts and reserve. The 16-bit length of the
// block is therefore the tighter limit: 10919 characters make 65532 bytes, and one more no longer
// fits.
Bytes MakeCharBlock(const CRichText& text) {
    ByteWriter block;
    WriteCounts(block, text.GetCharCount());
    block.WriteZeros(kReservedBeforeChars);
    for (int position = 0; position < text.GetCharCount(); ++position) {
        const CRTChar& c = text.GetChars()[position];
        // A tab becomes a space for good: reading the block back cannot tell the two apart.
        block.Write<CharCode>(c.code == kTabChar ? CharCode{' '} : c.code);
        block.Write<std::uint16_t>(LOWORD(text.GetRangeWidth({position, position + 1})));
        block.Write<std::uint16_t>(ToStoredWord(c.format));
    }
    return block.TakeBytes();
}

CRTCharTable ReadCharBlock(ByteSpan bytes) {
    ByteReader block{bytes};
    std::vector<CRTChar> chars(ReadCounts(block));
    block.Skip(kReservedBeforeChars);
    for (CRTChar& c : chars) {
        c.code = block.Read<CharCode>();
        block.Skip(sizeof(std::uint16_t));  // The advance is measured anew.
        c.format = block.Read<std::uint16_t>();
    }
    return CRTCharTable{std::move(chars)};
}

// The blocks and their items are completed in memory, and the archive is written to once, at the
// end. `ToStoredWord` can thus refuse a count or a length while the archive is still untouched.
void WriteBlocks(const CRichText& text, CArchive& ar, const HeaderLayout& layout, bool plainColors) {
    const std::pair<BlockTag, Bytes> blocks[] = {
        {BlockTag::Header, MakeHeaderBlock(text, layout, plainColors ? kWhite : kWindowColor)},
        {BlockTag::Formats, MakeFormatBlock(text.GetFormats(), plainColors)},
        {BlockTag::Chars, MakeCharBlock(text)},
    };
    CMemFile items;
    for (const auto& [tag, block] : blocks) {
        ByteWriter length;
        length.Write<std::uint16_t>(ToStoredWord(std::ssize(block)));
        // Item 0x31 holds the two-byte length of the header block and item 0x32 the block itself;
        // 0x33 to 0x36 do the same for the formats and the characters.
        WriteSmallRecord(items, ToUnderlying(tag), length.GetBytes());
        WriteSmallRecord(items, ToUnderlying(tag) + 1, block);
    }
    ar.WriteBytes(items.GetBytes());
}

Bytes ReadItem(CArchive& ar, int tag, std::size_t length) {
    // The operands are evaluated from left to right, so the one-byte tag is read before the
    // two-byte length, and a wrong tag throws before the length is touched.
    if (ar.Read<std::uint8_t>() != tag || ar.Read<std::uint16_t>() != length) {
        ThrowArchiveException();
    }
    return ar.ReadBytes(length);
}

Bytes ReadBlock(CArchive& ar, BlockTag tag) {
    const Bytes length = ReadItem(ar, ToUnderlying(tag), sizeof(std::uint16_t));
    // The length stands in the file twice, in the announcing item and in the block's own, and the
    // two must agree.
    return ReadItem(ar, ToUnderlying(tag) + 1, ByteReader{length}.Read<std::uint16_t>());
}

std::unique_ptr<CRichText> ReadBlocks(CArchive& ar, CFontTable& fonts, const HeaderLayout& layout) {
    const Bytes header = ReadBlock(ar, BlockTag::Header);
    ByteReader headerReader{header};
    // A block of exactly 104 bytes is taken as a bare narrow image without the lead word. With any
    // other size the first four bytes are dropped: 108 leaves an image of 104.
    if (header.size() != kNarrowHeader.size) {
        headerReader.Skip(sizeof kHeaderLeadWord);
    }
    const HeaderImage image{layout, headerReader.ReadRest()};
    const RichTextSettings settings{
        .flags = TextFlags::FromBits(static_cast<std::uint32_t>(image.Get(layout.flags))),
        .width = image.GetLength(layout.width),
        .height = image.GetLength(layout.height),
        .layoutWord = LOWORD(image.Get(layout.layoutWord)),
    };
    // This needs a statement of its own. Both blocks come from the same archive, and if both were
    // read inside the argument list below, the characters could be read first and fail on their
    // tag.
    CRTFormatTable formats = ReadFormatBlock(ReadBlock(ar, BlockTag::Formats));
    auto text =
        std::make_unique<CRichText>(fonts, settings, std::move(formats), ReadCharBlock(ReadBlock(ar, BlockTag::Chars)));
    text->MoveCaret(image.Get(layout.insertionPosition));
    text->SetSelection(image.Get(layout.selectionStart), image.Get(layout.selectionEnd));
    text->SetInsertionFormat(static_cast<FormatIndex>(image.Get(layout.insertionFormat)));
    return text;
}

}  // namespace

void WriteOldRichText(const CRichText& text, CArchive& ar) {
    WriteBlocks(text, ar, kWideHeader, false);
}

void WriteInterchangeRichText(const CRichText* text, CArchive& ar) {
    if (text) {
        WriteBlocks(*text, ar, kNarrowHeader, true);
    }
}

// Only the archive exception turns into null; others pass through. After a null the archive stands
// wherever reading stopped, not at the end of the text.
std::unique_ptr<CRichText> ReadOldRichText(CArchive& ar, CFontTable& fonts, int documentVersion) {
    try {
        auto text = ReadBlocks(ar, fonts, documentVersion >= kFirstVersionWithWideHeader ? kWideHeader : kNarrowHeader);
        // Replaces the selection that `ReadBlocks` has just restored from the header.
        if (documentVersion == kVersionReadAsSelected) {
            text->SelectAll();
        }
        return text;
    } catch (const CArchiveException&) {
        return nullptr;
    }
}

}  // namespace ledgrove
