// Encodes rich texts and text symbols.
#include "filters/qdw/export/text_writer.h"

#include <algorithm>

#include "core/lines/line.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/symbols/picture_symbols.h"

namespace ledgrove::qdw {
namespace {

// Left wins over Right and Top over Bottom when both are set, and an axis with neither flag is
// centred. A text with Right alone thus gets kAlignRight | kAlignMiddle, which is 2 | 4 = 6.
std::uint8_t GetAlignment(TextFlags flags) {
    const std::uint8_t across = flags.Has(TextFlag::Left) ? 0 : flags.Has(TextFlag::Right) ? kAlignRight : kAlignCenter;
    const std::uint8_t down = flags.Has(TextFlag::Top) ? 0 : flags.Has(TextFlag::Bottom) ? kAlignBottom : kAlignMiddle;
    return across | down;
}

/// The format knows nothing of the setting that makes points larger or smaller on the page.
LOGFONTA GetFont(const CRichText& text, FormatIndex format) {
    return text.GetFormatFontDesc(format).GetLogFont(kDefaultPointsPerInch);
}

// The length counts `data` and `more` together, without the type and the length itself: five
// characters behind a 14-byte CharactersItem give 19.
void WriteItem(ByteSink& out, TextItem type, ByteSpan data, std::string_view more = {}) {
    out.WriteBytes(Pack(type, static_cast<std::uint16_t>(data.size() + more.size())));
    out.WriteBytes(data);
    out.WriteChars(more);
}

void WriteCharacters(ByteSink& out, std::string_view characters) {
    // No item at all for an empty run, so that a paragraph without characters or font changes
    // keeps a size of 0, which WriteText tests for.
    if (characters.empty())
        return;
    CharactersItem item;
    item.Set(CharactersItem::kCount, static_cast<std::uint16_t>(characters.size()));
    WriteItem(out, TextItem::Characters, item.GetBytes(), characters);
}

/// Along one axis. Only the last paragraph is centred in the frame; the others are centred on its corner.
int GetOffset(int extent, int frame, bool centred, bool atEnd) {
    // With an extent of 40, centring gives 30 in a frame of 100, and -20 in the zero frame that
    // all but the last paragraph get. At the end, the offset is -40 whatever the frame.
    return centred ? (frame - extent) / 2 : atEnd ? -extent : 0;
}

}  // namespace

// Fonts are told apart by face alone. The record keeps the size, weight and style of the first
// font met with that face; later ones differ only in the FontChangeItem or TextHeader that names
// the number.
std::uint8_t TextWriter::AddFont(const LOGFONTA& font) {
    const std::string face = font.lfFaceName;
    if (const auto known = std::ranges::find(m_faces, face); known != m_faces.end())
        return static_cast<std::uint8_t>(known - m_faces.begin() + 1);
    // A number is one byte: further faces are written as the first.
    if (m_faces.size() == UINT8_MAX)
        return 1;
    // The face goes in before the number is taken, so the first face gets 1, in step with the
    // search above.
    m_faces.push_back(face);
    const auto number = static_cast<std::uint8_t>(m_faces.size());
    ByteWriter body;
    body.Write<std::uint8_t>(number);
    // The number, these five shorts and the eight bytes after them take 1 + 10 + 8 = 19 bytes,
    // which puts the face at kFontFaceOffset.
    for (const int value : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight})
        body.Write<std::int16_t>(ObjectRecord::ToShort(value));
    body.WriteBytes(Pack(font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                         font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily));
    body.WriteFixedString(face, kFontFaceSize);
    WriteRecord(m_file, RecordId::Font, body.GetBytes());
    return number;
}

// Not a pure conversion: through AddFont it may write a font record to the file.
FontChangeItem TextWriter::DescribeFont(const LOGFONTA& font) {
    // A LOGFONT height is negative when it means the character height, so its sign is dropped.
    const std::int16_t size = ObjectRecord::ToShort(m_units(std::abs(font.lfHeight)));
    FontChangeItem item;
    item.Set(FontChangeItem::kFont, AddFont(font));
    // Weights above 500 count as bold, so a semibold font of 600 does too.
    item.Set(FontChangeItem::kStyle, (font.lfWeight > FW_MEDIUM ? kStyleBold : 0) | (font.lfItalic ? kStyleItalic : 0) |
                                         (font.lfUnderline ? kStyleUnderline : 0) |
                                         (font.lfStrikeOut ? kStyleStrikeOut : 0));
    item.Set(FontChangeItem::kHalfSize, size / 2);
    item.Set(FontChangeItem::kFontSize, size);
    return item;
}

/// Empty paragraphs between others disappear.
std::vector<TextWriter::Paragraph> TextWriter::EncodeParagraphs(const CRichText& text) {
    // Characters gather in `pending` until the format or the paragraph changes. Each flush appends
    // them to the paragraph last begun, so it has to come before a font item is written or a new
    // paragraph begins.
    std::vector<Paragraph> paragraphs;
    const auto begin = [&](int position) {
        const CRTLine& line = text.GetLines()[text.GetLines().FindLine(position)];
        paragraphs.push_back({{}, {m_units(line.width), m_units(line.height)}});
    };
    std::string pending;
    const auto flush = [&] { WriteCharacters(paragraphs.back().items, std::exchange(pending, {})); };

    // Done before the loop, so there is a last paragraph to flush into even when the text has no
    // characters.
    begin(0);
    // Starting from the first character's format means that no font item is written for it; the
    // text header names that font instead.
    FormatIndex format = text.GetFormatAt(0);
    for (int position = 0; position < text.GetCharCount(); ++position) {
        const CRTChar character = text.GetChars()[position];
        // Of several paragraph ends in a row only the first counts: A, end, end, B gives two
        // paragraphs. An end at position 0 is kept and leaves an empty first paragraph.
        if (character.code == kParagraphEnd && position > 0 && text.GetCharAt(position - 1) == kParagraphEnd)
            continue;
        // The exchange has already stored the new format when the font item is built. The format
        // carries over into the next paragraph, which repeats no font item unless it changes.
        if (character.format != std::exchange(format, character.format)) {
            flush();
            WriteItem(paragraphs.back().items, TextItem::FontChange, DescribeFont(GetFont(text, format)).GetBytes());
        }
        if (character.code == kParagraphEnd) {
            flush();
            begin(position + 1);
        } else {
            AppendCharBytes(pending, character.code);
        }
    }
    // The last run has no change after it that would write it.
    flush();
    return paragraphs;
}

void TextWriter::WriteTextsOf(CDiagramObject& object, const CLine* ownerLine) {
    const CTextAreas* areas = object.GetTextAreas();
    // An object without text areas ends the loop at once, and an area without a text is passed
    // over.
    for (int index = 0; areas && index < areas->GetCount(); ++index) {
        if (const CRichText* text = object.GetTextArea(index))
            WriteText(*text, CPosition2D{areas->GetAreaRect(object, index), areas->GetAreaAngle(object, index)},
                      ownerLine);
    }
}

void TextWriter::WriteText(const CRichText& text, const CPosition2D& frame, const CLine* ownerLine) {
    const std::uint8_t alignment = GetAlignment(text.GetFlags());
    m_stream.AddReference({ReferenceKind::TextFollows});
    WriteFrameFlags(alignment);
    // A text has one colour in this format: that of its first character.
    const FormatIndex first = text.GetFormatAt(0);
    // Described ahead of the paragraphs, so that the first character's face is numbered before
    // those of later formats.
    const FontChangeItem font = DescribeFont(GetFont(text, first));
    const std::vector<Paragraph> paragraphs = EncodeParagraphs(text);
    if (std::ranges::all_of(paragraphs, [](const Paragraph& paragraph) { return paragraph.items.GetSize() == 0; }))
        return;

    CPosition2D used = frame;
    // A frame with practically no width takes that of the text's widest line. This has to happen
    // before the frame is written, as the paragraphs are placed by the same width.
    if (used.width < 2)
        used.width = text.GetMaxLineWidth();
    WriteFrame(used, alignment, text.GetFormats().GetAt(first).color, ownerLine);
    WriteParagraphs(paragraphs, font, alignment, {m_units(used.width), m_units(used.height)});
    m_stream.Write(RecordId::TextExtension,
                   Pack<std::uint16_t, std::uint16_t, std::uint32_t, std::uint64_t>(4, 8, 0, 0));
}

void TextWriter::WriteTextSymbol(const CTextSymbol& symbol, const CPosition2D& frame) {
    constexpr std::uint8_t kAlignment = kAlignCenter | kAlignMiddle;
    constexpr int kWidthPerSpareUnit = 30;
    WriteFrameFlags(kAlignment);
    m_stream.AddReference({ReferenceKind::TextFollows});
    const FontChangeItem font = DescribeFont(symbol.GetFont());
    CPosition2D roomy = frame;
    // The larger of the height and a thirtieth of the width is added: 300 by 20 becomes 320 wide,
    // 900 by 20 becomes 930.
    roomy.width += std::max(frame.height, frame.width / kWidthPerSpareUnit);

    // The extent is the whole widened frame, so centring in WriteParagraphs yields an offset of 0
    // on both axes.
    Paragraph paragraph{.extent = {m_units(roomy.width), m_units(roomy.height)}};
    WriteItem(paragraph.items, TextItem::FontChange, font.GetBytes());
    WriteCharacters(paragraph.items, symbol.GetText());
    WriteFrame(roomy, kAlignment, symbol.GetColor(), nullptr);
    WriteParagraphs({&paragraph, 1}, font, kAlignment, paragraph.extent);
}

void TextWriter::WriteFrameFlags(std::uint8_t alignment) {
    // The widths are spelled out because plain literals would each be packed as an int; the body
    // comes to 12 bytes.
    m_stream.Write(RecordId::TextFrameFlags,
                   Pack<std::uint32_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint32_t>(
                       1, alignment, 0x37, 0x17, 0, 0x8159));
}

void TextWriter::WriteFrame(const CPosition2D& frame, std::uint8_t alignment, COLORREF color, const CLine* ownerLine) {
    const Rect box = m_units(frame.GetRectBounds());
    ObjectRecord record;
    record.Set(ObjectRecord::kKind, ownerLine ? ObjectKind::LineTextFrame : ObjectKind::TextFrame);
    record.Set(ObjectRecord::kPenStyle, alignment);
    record.Set(ObjectRecord::kBox, box);
    // The file counts angles counterclockwise, hence the changed sign.
    record.Set(ObjectRecord::kRotation, static_cast<std::int16_t>(NormalizeAngle(-frame.angle)));
    record.Set(ObjectRecord::kShift, m_units(frame.TopLeft()) - box.TopLeft());
    record.Set(ObjectRecord::kLineColor, ResolveSpecialColor(color, true) & kWhite);
    // Only a frame that does not belong to a line gets an origin. On a line, that field stays zero
    // and the line's path follows the record.
    if (!ownerLine) {
        record.Set(ObjectRecord::kOrigin, box.TopLeft());
        m_stream.WriteTextFrame(record);
        return;
    }
    // The file gets a Bézier path in either case: a curved line's points are used as they are,
    // others are converted first.
    CPtsArray path = IsCurved(ownerLine->GetRoutingStyle()) ? ownerLine->GetPoints()
                                                            : CGeometry{ownerLine->GetPoints()}.GetRawBezierPoints();
    std::ranges::transform(path, path.begin(), m_units);
    // Has to equal the number of points written right after the record.
    record.Set(ObjectRecord::kTextPathCount, static_cast<std::uint16_t>(path.size()));
    m_stream.WriteTextFrame(record);
    m_stream.WritePoints(path);
}

void TextWriter::WriteParagraphs(std::span<const Paragraph> paragraphs, const FontChangeItem& font,
                                 std::uint8_t alignment, Size frame) {
    TextHeader header;
    header.Set(TextHeader::kVersion, 1);
    // The alignment is split: the header holds the vertical bits and each paragraph entry the
    // horizontal ones. Centre and middle, 5, become 4 here and 1 there.
    header.Set(TextHeader::kAlignment, alignment & kAlignVertical);
    header.Set(TextHeader::kFont, font[FontChangeItem::kFont]);
    header.Set(TextHeader::kStyle, font[FontChangeItem::kStyle]);
    header.Set(TextHeader::kFontSize, font[FontChangeItem::kFontSize]);
    header.Set(TextHeader::kParagraphCount, static_cast<std::int16_t>(paragraphs.size()));
    ByteWriter table;
    table.WriteBytes(header.GetBytes());
    for (const Paragraph& paragraph : paragraphs) {
        // The last paragraph is known by its address, so the loop must go by reference; a copy
        // would never match.
        const Size around = &paragraph == &paragraphs.back() ? frame : Size{};
        const Point offset{
            GetOffset(paragraph.extent.cx, around.cx, alignment & kAlignCenter, alignment & kAlignRight),
            GetOffset(paragraph.extent.cy, around.cy, alignment & kAlignMiddle, alignment & kAlignBottom)};
        ParagraphEntry entry;
        entry.Set(ParagraphEntry::kFrameWidth, ObjectRecord::ToShort(frame.cx));
        entry.Set(ParagraphEntry::kAlignment, alignment & kAlignHorizontal);
        entry.Set(ParagraphEntry::kPlace, Rect::FromSize(offset, paragraph.extent));
        // The size of the paragraph's items before any run-length coding.
        entry.Set(ParagraphEntry::kLength, static_cast<std::uint16_t>(paragraph.items.GetSize()));
        table.WriteBytes(entry.GetBytes());
    }
    // The table is 14 bytes and 31 for each paragraph, so 76 for two. The paragraph records follow
    // in the order of its entries.
    m_stream.Write(RecordId::Text, table.GetBytes());
    for (const Paragraph& paragraph : paragraphs)
        m_stream.Write(RecordId::Paragraph, paragraph.items.GetBytes());
}

}  // namespace ledgrove::qdw
