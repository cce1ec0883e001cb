// The engine's own clipboard data.
#include "core/text/clipboard/native_text.h"

#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

/// A block is its length in bytes, a count and that many entries.
struct BlockShape {
    std::size_t entrySize;
    // For characters and formats this is the 4 bytes of the count; the length word never counts
    // itself.
    std::size_t overhead;  ///< What the length counts beside the entries.
};

constexpr BlockShape kCharBlock{10, 4};
constexpr BlockShape kFormatBlock{8, 4};
constexpr BlockShape kParagraphBlock{22, 10};

void BeginBlock(CArchive& ar, BlockShape shape, std::size_t count) {
    // Three characters give 3 * 10 + 4 = 34.
    ar.Write<std::uint32_t>(static_cast<std::uint32_t>(count * shape.entrySize + shape.overhead));
    ar.Write<std::uint32_t>(static_cast<std::uint32_t>(count));
}

std::size_t ReadBlockCount(CArchive& ar, BlockShape shape) {
    const std::size_t length = ar.Read<std::uint32_t>();
    const std::size_t count = ar.ReadCheckedCount(shape.entrySize);
    // The length is redundant and serves as a check: it must match the count exactly, so three
    // characters with any length but 34 are refused. The limit on the count holds for formats and
    // paragraphs too.
    if (length != count * shape.entrySize + shape.overhead || count > kMaxTextLength) {
        ThrowArchiveException();
    }
    return count;
}

void WriteParagraphs(CArchive& ar, const CRichText& text, TextRange range) {
    // An empty range touches no paragraph, so the block then has a count of 0 and only the indent
    // step after it.
    const TextRange touched = range.IsEmpty() ? TextRange{} : text.GetParagraphsOf(range);
    BeginBlock(ar, kParagraphBlock, static_cast<std::size_t>(touched.Count()));
    for (int index = touched.first; index < touched.end; ++index) {
        const CRTParagraph& paragraph = text.GetParagraphs()[index];
        ar.Write<std::int32_t>(paragraph.range.first);
        // The stored end is the last position itself, not the one behind it: a range from 0 to 5
        // is stored as 0 and 4.
        ar.Write<std::int32_t>(paragraph.range.end - 1);
        ar.Write<CharCode>(paragraph.bulletChar);
        ar.Write<std::uint16_t>(paragraph.level);
        ar.Write<FormatIndex>(paragraph.bulletFormat);
        ar.Write<std::uint16_t>(paragraph.spacing.value);
        ar.Write<SpacingUnit>(paragraph.spacing.unit);
        ar.Write<HorizontalAlignment>(paragraph.alignment);
        ar.Write<BulletKind>(paragraph.bulletKind);
    }
    ar.Write<std::uint16_t>(text.GetSettings().indentStep);
}

void ReadParagraphs(CArchive& ar, CRichText& text) {
    const auto count = static_cast<int>(ReadBlockCount(ar, kParagraphBlock));
    // The text already has its paragraphs from the characters that were loaded. The block can only
    // give settings to those, one entry each, so a different count means that the two blocks do
    // not belong together.
    if (count != text.GetParagraphs().GetCountWithChars()) {
        ThrowArchiveException();
    }
    for (int index = 0; index < count; ++index) {
        ar.Skip(2 * sizeof(std::int32_t));  // The positions are those in the text that was copied from.
        CRTParagraph paragraph;
        paragraph.bulletChar = ar.Read<CharCode>();
        paragraph.level = ar.Read<std::uint16_t>();
        paragraph.bulletFormat = ar.Read<FormatIndex>();
        // A braced list is evaluated from left to right, so the value is read before the unit, as
        // WriteParagraphs stores them. As arguments of an ordinary call the two reads would have
        // no fixed order.
        paragraph.spacing = {ar.Read<std::uint16_t>(), ar.Read<SpacingUnit>()};
        paragraph.alignment = ar.Read<HorizontalAlignment>();
        paragraph.bulletKind = ar.Read<BulletKind>();
        text.SetParagraph(index, paragraph, TextUndo::Skip);
    }
    RichTextSettings settings;
    settings.indentStep = ar.Read<std::uint16_t>();
    text.SetSettings(settings);
}

}  // namespace

Bytes WriteNativeText(const CRichText& text, TextRange range, NativeParagraphs paragraphs) {
    // A range that reaches past the text is cut to it, so the loop and the count in the block
    // header agree.
    range = range.ClampedTo(text.GetCharCount());
    CMemFile file;
    CArchiveEx ar{file, ArchiveMode::Store};
    text.GetFontTable().Write(ar);

    BeginBlock(ar, kCharBlock, static_cast<std::size_t>(range.Count()));
    for (int position = range.first; position < range.end; ++position) {
        ar.Write<CharCode>(text.GetChars()[position].code);
        ar.Write<std::int32_t>(text.GetRangeWidth({position, position + 1}));
        ar.Write<FormatIndex>(text.GetChars()[position].format);
    }
    BeginBlock(ar, kFormatBlock, text.GetFormats().GetCount());
    // The whole table is written, even formats that the range does not use, so the indices stored
    // with the characters stay valid without renumbering.
    for (const CRTFormat& format : text.GetFormats().GetAll()) {
        format.Write(ar);
    }
    if (paragraphs == NativeParagraphs::With) {
        WriteParagraphs(ar, text, range);
    }
    return file.TakeBytes();
}

PortableText ReadNativeText(ByteSpan data, NativeParagraphs paragraphs) {
    CMemFile file{data};
    CArchiveEx ar{file, ArchiveMode::Load};
    // The fonts are on the heap, so the table keeps its address when the result is moved to the
    // caller. It travels with the text that is built on it.
    PortableText read{std::make_unique<CFontTable>(), nullptr};
    read.fonts->Read(ar);

    std::vector<CRTChar> chars(ReadBlockCount(ar, kCharBlock));
    for (CRTChar& c : chars) {
        c.code = ar.Read<CharCode>();
        ar.Skip(sizeof(std::int32_t));  // The advance is measured anew.
        c.format = ar.Read<FormatIndex>();
    }
    std::vector<CRTFormat> formats(ReadBlockCount(ar, kFormatBlock));
    std::ranges::generate(formats, [&] { return CRTFormat::Read(ar); });
    // Each index is checked before the text is built on the table. With three formats 0 to 2 are
    // valid; with none, a single character is enough to refuse the data.
    if (std::ranges::any_of(chars, [&](const CRTChar& c) { return c.format >= formats.size(); })) {
        ThrowArchiveException();
    }
    read.text = std::make_unique<CRichText>(*read.fonts, RichTextSettings{}, CRTFormatTable{{}, std::move(formats)},
                                            CRTCharTable{std::move(chars)});
    // The data does not say whether this block follows, so the caller must pass the same choice as
    // when it was written. Decode derives it from the clipboard format.
    if (paragraphs == NativeParagraphs::With) {
        ReadParagraphs(ar, *read.text);
    }
    return read;
}

}  // namespace ledgrove
