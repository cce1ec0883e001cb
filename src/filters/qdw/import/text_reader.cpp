// Parses the paragraph items of a text, and places the result.
#include "filters/qdw/import/text_reader.h"

#include <algorithm>
#include <climits>

#include "core/lines/commands/text_attachment.h"
#include "core/lines/connections/connection_list.h"
#include "core/lines/line.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/text_block.h"
#include "core/model/shapes/shape.h"
#include "core/text/areas/text_area.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"

namespace ledgrove::qdw {
namespace {

constexpr int kLabelOffset = kUnitsPerInch / 16;

FontEffects ToFontEffects(std::uint8_t style) {
    FontEffects effects;
    effects.Set(FontEffect::Bold, style & kStyleBold).Set(FontEffect::Italic, style & kStyleItalic);
    effects.Set(FontEffect::StrikeOut, style & kStyleStrikeOut).Set(FontEffect::Underline, style & kStyleUnderline);
    return effects;
}

TextFlags Aligned(TextFlags flags, std::uint8_t alignment) {
    flags = WithAlignment(flags, alignment & kAlignCenter  ? HorizontalAlignment::Center
                                 : alignment & kAlignRight ? HorizontalAlignment::Right
                                                           : HorizontalAlignment::Left);
    return WithAlignment(flags, alignment & kAlignMiddle   ? VerticalAlignment::Middle
                                : alignment & kAlignBottom ? VerticalAlignment::Bottom
                                                           : VerticalAlignment::Top);
}

CTextBlock* AddEmptyBlock(CChart& chart) {
    CTextBlock* block = chart.AddTextBlockAt({});
    if (block) {
        block->InitDefaultText(0);
        block->SetTextSizing(TextSizing::Fixed);
    }
    return block;
}

/// `inner` is the room for the characters; the block adds its margin around that.
void PlaceBlock(CTextBlock& block, CPosition2D inner) {
    CRichText& text = *block.GetTextArea(0);
    text.SetFlags(WithField(text.GetFlags(), kGrowFlags, 0));
    const int margin = block.GetTextAreas()->GetMainArea().GetMargin();
    inner.Inflate(margin, margin);
    block.SetPosition(inner, PositionChange::Placement);
    block.Recalc();
}

int MeasureGap(Point point, const Rect& place) {
    return std::max({0, place.left - point.x, point.x - place.right, place.top - point.y, point.y - place.bottom});
}

/// How far the label is from the line. A place beyond an end, where the shapes are, is the farthest of all.
int MeasureLabelGap(const CLine& line, const Rect& place) {
    const auto nearest = line.GetNearestPoint(place.Center());
    if (!nearest || nearest->point == line.GetFirstPoint() || nearest->point == line.GetLastPoint())
        return INT_MAX;
    return MeasureGap(nearest->point, place);
}

/// Where a label goes, and where on the line it hangs.
struct LabelPlace {
    Rect rect;
    int attachedAt = kTextBesideLine;
};

/// By the line's box, as the alignment says. That misses a line which is bent or upright, so the middle of the label's
/// own frame is taken where it is nearer. A frame beyond an end that touches it is a label of that end, such as the
/// cause at the tail of a bone: it stays there.
LabelPlace FindLabelPlace(const CLine& line, Size size, std::uint8_t alignment, const CPosition2D& frame) {
    const Rect box = line.GetBounds();
    const Rect byBox = Rect::FromSize({alignment & kAlignRight ? box.right - size.cx : box.Center().x - size.cx / 2,
                                       alignment & kAlignBottom ? box.top - size.cy : box.Center().y - size.cy / 2},
                                      size);
    if (frame.width <= 0 || frame.angle != 0)
        return {byBox};
    const Rect inFrame = Rect::FromSize(frame.GetCenterPt() - Point{size.cx / 2, size.cy / 2}, size);
    if (const auto nearest = line.GetNearestPoint(inFrame.Center());
        nearest && MeasureGap(nearest->point, inFrame) <= kLabelOffset) {
        if (nearest->point == line.GetFirstPoint())
            return {inFrame, kTextAtSource};
        if (nearest->point == line.GetLastPoint())
            return {inFrame, kTextAtDestination};
    }
    return {MeasureLabelGap(line, inFrame) < MeasureLabelGap(line, byBox) ? inFrame : byBox};
}

}  // namespace

void TextReader::ReadFont() {
    const Bytes body = m_records.Read(kFontFaceOffset + kFontFaceSize);
    m_fonts[body.front()] = {ByteReader{body}.SeekTo(kFontFaceOffset).ReadFixedString(kFontFaceSize - 1),
                             body[kFontCharSetOffset]};
}

void TextReader::ReadFrameFlags(const TextOwners& owners) {
    const Bytes body = m_records.Read(sizeof(std::uint32_t) + 1);
    if (ByteReader in{body}; in.Read<std::uint32_t>() == 0)
        m_alignment = in.Read<std::uint8_t>();
    m_standalone = !owners.current;
}

void TextReader::SetFrame(const ObjectRecord& record) {
    // Our fonts may run a little wider than those that the frame was measured with.
    constexpr int kWidthPerSpareUnit = 30;
    const Rect box = record[ObjectRecord::kBox].Normalized();
    const int width = m_coordinates.Convert(box.Width());
    const Point corner = m_coordinates.Convert(box.TopLeft());
    m_color = record[ObjectRecord::kLineColor] & kWhite;
    m_frame = {corner.x, corner.y, width + width / kWidthPerSpareUnit, m_coordinates.Convert(box.Height()),
               NormalizeAngle(-record[ObjectRecord::kRotation])};
    if (m_frame.angle % kHalfTurn == kQuarterTurn)
        std::swap(m_frame.width, m_frame.height);
    // The box of a turned frame is the one around it, and the shift leads from there to the frame's own corner.
    if (const Point shift = m_coordinates.Convert(record[ObjectRecord::kShift]); m_frame.angle != 0)
        m_frame.Translate(shift.x, shift.y);
}

CFontDesc TextReader::MakeFont(std::uint8_t number, int size, std::uint8_t style) const {
    constexpr int kSizeUnitsPerInch = kDefaultPointsPerInch * kSizeUnitsPerPoint;
    constexpr int kLargestSize = PointsToSize(1000);
    return {m_fonts[number].face, std::min(m_coordinates.Convert(std::abs(size), kSizeUnitsPerInch), kLargestSize),
            ToFontEffects(style), m_fonts[number].charSet};
}

/// An item that runs past the end of the record gives the characters that are there, and ends the paragraph.
void TextReader::ReadParagraph(ByteSpan body, std::uint8_t defaultStyle, Runs& runs) const {
    constexpr std::size_t kItemHeaderSize = 3;
    for (ByteReader in{body}; in.BytesLeft() >= kItemHeaderSize;) {
        const auto type = in.Read<TextItem>();
        const std::size_t length = in.Read<std::uint16_t>();
        const ByteSpan data = in.Take(std::min(length, in.BytesLeft()));
        if (type == TextItem::FontChange && data.size() >= FontChangeItem::kSize) {
            const FontChangeItem item{data};
            const auto style = static_cast<std::uint8_t>((defaultStyle & ~kStyleBold) | item[FontChangeItem::kStyle]);
            runs.push_back({MakeFont(item[FontChangeItem::kFont], item[FontChangeItem::kFontSize], style)});
        } else if (type == TextItem::LineBreak) {
            runs.back().characters += '\r';
        } else if (type == TextItem::Characters && data.size() >= CharactersItem::kSize) {
            runs.back().characters +=
                AsText(data).substr(CharactersItem::kSize, CharactersItem{data}[CharactersItem::kCount]);
        }
    }
}

TextReader::Runs TextReader::ReadRuns(ByteSpan record) {
    const TextHeader header{record};
    ByteReader entries{record.subspan(std::min(record.size(), TextHeader::kSize))};
    Runs runs{{MakeFont(header[TextHeader::kFont], header[TextHeader::kFontSize], header[TextHeader::kStyle])}};
    m_alignment = (m_alignment & ~kAlignVertical) | header[TextHeader::kAlignment];
    for (int index = 0; index < header[TextHeader::kParagraphCount] && entries.BytesLeft() >= ParagraphEntry::kSize;
         ++index) {
        const ParagraphEntry entry{entries.Take(ParagraphEntry::kSize)};
        if (index == 0)
            m_alignment = (m_alignment & ~kAlignHorizontal) | entry[ParagraphEntry::kAlignment];
        if (m_records.Peek() != RecordId::Paragraph || m_records.GetLength() != entry[ParagraphEntry::kLength])
            break;
        if (index > 0)
            runs.back().characters += '\r';
        ReadParagraph(m_records.Read(), header[TextHeader::kStyle], runs);
    }
    if (m_records.Peek() == RecordId::TextExtension || m_records.Peek() == RecordId::ColorTable)
        m_records.Skip();
    return runs;
}

CTextBlock* TextReader::ReadText(CChart& chart, const TextOwners& owners) {
    const Bytes record = m_records.Read();
    if (record.empty())
        return nullptr;
    const Runs runs = ReadRuns(record);
    const bool standalone = std::exchange(m_standalone, true);
    if (!standalone && owners.current && owners.current->AsShape()) {
        FillShape(*owners.current->AsShape(), runs);
        return nullptr;
    }
    if (!standalone && owners.lastLine)
        return AddLabel(chart, *owners.lastLine->AsLine(), owners.current == owners.lastLine, runs);
    return AddFreeText(chart, runs);
}

void TextReader::Fill(CRichText& text, const Runs& runs) const {
    const CFontDesc usual = text.GetFormatFontDesc(text.GetInsertionFormat());
    const auto makeFormat = [&](CFontDesc font) {
        font.face = font.face.empty() ? usual.face : font.face;
        font.size = font.size == 0 ? usual.size : font.size;
        return text.MakeFormat(font, m_color);
    };
    std::vector<CRTChar> characters;
    for (const Run& run : runs) {
        if (!run.characters.empty())
            AppendChars(characters, run.characters, makeFormat(run.font));
    }
    characters.resize(std::min<std::size_t>(characters.size(), kMaxTextLength));
    text.SetFlags(Aligned(text.GetFlags(), m_alignment));
    text.ReplaceRange({0, text.GetCharCount()}, characters, TextUndo::Skip);
    text.SetInsertionFormat(makeFormat(runs.front().font));
}

void TextReader::FillShape(CShape& shape, const Runs& runs) const {
    Fill(*shape.GetTextArea(0), runs);

    // A text that clings to the left or the top begins where its frame does.
    const int margin = shape.GetTextAreas()->GetMainArea().GetMargin();
    const Rect inner = shape.GetBounds().Inflated(-margin);
    const auto inset = [&](std::uint8_t alignmentBits, int distance, int room) {
        return (m_alignment & alignmentBits) == 0 && distance > margin && distance < room ? distance : 0;
    };
    const TextInsets insets{.left = inset(kAlignHorizontal, m_frame.x - inner.left, inner.Width()),
                            .top = inset(kAlignVertical, m_frame.y - inner.top, inner.Height()),
                            .mode = LayoutMode::Absolute};
    if (m_frame.angle == 0 && (insets.left > 0 || insets.top > 0)) {
        shape.SetOwnTextAreas(true);
        shape.GetTextAreas()->SetInsets(insets);
    }
    shape.Recalc();

    // The frame held each line whole, as a text block without margins does: the shape's margin gives way so far as
    // the lines need, so that they do not break where they did not.
    const CRichText& text = *shape.GetTextArea(0);
    const int lacking = text.GetNaturalWidth() - text.GetBoxWidth();
    if (m_frame.angle == 0 && lacking > 0 && text.GetNaturalWidth() <= m_frame.width) {
        shape.SetOwnTextAreas(true);
        CTextArea& area = shape.GetTextAreas()->GetMainArea();
        area.SetMargin(std::max(0, area.GetMargin() - (lacking + 1) / 2));
        shape.Recalc();
    }
}

CTextBlock* TextReader::AddFreeText(CChart& chart, const Runs& runs) const {
    CTextBlock* block = AddEmptyBlock(chart);
    if (!block)
        return nullptr;
    CRichText& text = *block->GetTextArea(0);
    Fill(text, runs);
    CPosition2D frame = m_frame;
    if (text.GetNaturalWidth() > frame.width)
        frame.width = text.GetNaturalWidth() + 1;
    PlaceBlock(*block, frame);
    return block;
}

CTextBlock* TextReader::AddLabel(CChart& chart, CLine& line, bool followsLine, const Runs& runs) const {
    CTextBlock* block = AddEmptyBlock(chart);
    if (!block)
        return nullptr;
    CRichText& text = *block->GetTextArea(0);
    Fill(text, runs);
    text.SetLayout(text.GetFlags(), text.GetNaturalWidth() + 1, 0);
    const Size size{text.GetBoxWidth(), text.GetTextHeight()};

    const LabelPlace place = followsLine ? FindLabelPlace(line, size, m_alignment, m_frame)
                                         : LabelPlace{Rect::FromSize(line.GetFirstPoint(), size)};
    const CPosition2D frame{place.rect, m_frame.angle};
    if (followsLine && place.attachedAt == kTextBesideLine) {
        PlaceBlock(*block, frame);
        // It hangs where it was read, as attaching it there by hand would hang it, so that the next layout of its line
        // leaves it in place: beside the line, or on it where the line crosses it.
        const TextAttachPlace hung = CalcTextAttachPlace(line, block->GetBounds());
        block->Offset(hung.offset.x, hung.offset.y);
        chart.GetConnections().Connect(line, *block, hung.pair);
    } else {
        line.AttachText(*block, place.attachedAt, kLabelOffset, kLabelOffset);
        PlaceBlock(*block, frame);
        // At an end it keeps the side that touches the end, and its line's layout leaves it there.
        block->UpdateAttached();
    }
    return block;
}

}  // namespace ledgrove::qdw
