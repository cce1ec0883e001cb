// Breaks a rich text into lines and places them.
#include "core/text/layout/rt_layout.h"

#include "core/text/fonts/font_entry.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

// Breaks text into lines and places them in two passes over one shared line table. BreakLines
// walks the paragraphs, has FindLineEnd choose where each line stops, and stores widths and
// advances through AddLine. LayoutLines then sets heights, tops and horizontal positions, and last
// the vertical origin of the whole; it reads the last line, so the break pass must have run before
// it. Widths are summed in fine units and become logical units only when a line is stored.
constexpr std::int64_t ToFine(int length) {
    return std::int64_t{length} * kFineUnitsPerInch / kUnitsPerInch;
}

/// The least logical width whose box holds a fine width, so that a box fitted to a line does not wrap it.
constexpr int ToLogicalAbove(std::int64_t width) {
    // A line fits only if its width is less than the room, and ToFine rounds down; adding one
    // before and one after the division makes up for both. Zero stays zero, so a line holding just
    // a paragraph end has no width.
    return width == 0 ? 0 : LimitTextExtent((width + 1) * kUnitsPerInch / kFineUnitsPerInch + 1);
}

}  // namespace

int GetTabWidth(const CRichText& text) {
    constexpr int kDefaultTabWidth = kUnitsPerInch / 4;
    // A step of zero or less gets the default, because MeasureChar divides by the tab width.
    return text.GetIndentStep() > 0 ? text.GetIndentStep() : kDefaultTabWidth;
}

CRTLayout::CRTLayout(const CRichText& text, CRTLineTable& table)
    : m_text(text), m_table(table), m_tabWidth(ToFine(GetTabWidth(text))) {}

const CFontEntry& CRTLayout::GetFont(FormatIndex format) {
    // The null test is needed because m_format starts at 0, which may equal the first format asked
    // for.
    if (!m_font || format != m_format) {
        m_format = format;
        m_font = &m_text.GetFormatFont(format);
    }
    return *m_font;
}

CRTLayout::Fine CRTLayout::MeasureChar(int position, Fine widthSoFar) {
    const CRTChar& c = m_text.GetChars()[position];
    switch (c.code) {
    case kParagraphEnd:
        return 0;
    case kTabChar:
        // Reaches to the next stop: with stops every 100, a width of 250 gives 50. Exactly on a
        // stop, at 200, the tab takes a full 100 and so is never empty.
        return m_tabWidth - widthSoFar % m_tabWidth;
    default:
        return GetFont(c.format).GetCharWidth(c.code);
    }
}

void CRTLayout::BreakLines(std::optional<int> wrapWidth, int allowance) {
    m_table.lines.clear();
    // Advances are indexed by position in the whole text, not in the line.
    m_table.advances.resize(static_cast<std::size_t>(m_text.GetCharCount()));

    const CRTParagraphArray& paragraphs = m_text.GetParagraphs();
    const int last = m_text.GetParagraphIndex(m_text.GetCharCount());
    for (int index = 0; index <= last; ++index) {
        const int indent = m_text.GetBulletIndent(paragraphs[index]);
        TextRange rest = paragraphs[index].range;
        // The body runs at least once, so an empty paragraph still gets a line. FindLineEnd takes
        // at least one character of a range that is not empty, even when the indent leaves no
        // room, so the loop ends.
        do {
            const int end = wrapWidth ? FindLineEnd(rest, ToFine(*wrapWidth - indent), ToFine(allowance)) : rest.end;
            AddLine({rest.first, end}, index, indent);
            rest.first = end;
        } while (!rest.IsEmpty());
    }
}

int CRTLayout::FindLineEnd(TextRange rest, Fine room, Fine allowance) {
    Fine width = 0;
    for (int position = rest.first; position < rest.end; ++position) {
        width += MeasureChar(position, width);
        if (width < room || m_text.GetChars()[position].code == kParagraphEnd) {
            continue;
        }
        if (position == rest.first) {
            // A line holds at least one character, and the paragraph end that follows it takes no room.
            return position + 2 == rest.end && m_text.GetCharAt(position + 1) == kParagraphEnd ? rest.end
                                                                                               : position + 1;
        }
        // With a room of 100 and an allowance of 5, a character that brings the width to 103 stays
        // if its word ends there; at 105 the line is broken further back.
        const std::optional<int> end = width < room + allowance ? FindEndAfter(position) : std::nullopt;
        return end ? *end : FindLineBreak(rest.first, position);
    }
    return rest.end;
}

bool CRTLayout::IsBreakCharAt(int position) const {
    // FindLineBreak also asks about the neighbours of a character, which may lie outside the text.
    if (position < 0 || position >= m_text.GetCharCount()) {
        return false;
    }
    const CharCode code = m_text.GetChars()[position].code;
    return code == ' ' || code == kTabChar || code == '-';
}

std::optional<int> CRTLayout::FindEndAfter(int position) const {
    const int next = position + 1;
    if (next == m_text.GetCharCount()) {
        return next;
    }
    const CharCode following = m_text.GetChars()[next].code;
    if (following == kParagraphEnd) {
        return next + 1;
    }
    if (IsBreakCharAt(position)) {
        return next;
    }
    if (!IsBreakCharAt(next)) {
        return std::nullopt;
    }
    // A blank after the word stays on this line, while a tab or hyphen starts the next.
    return following == ' ' ? next + 1 : next;
}

int CRTLayout::FindLineBreak(int lineFirst, int overrun) const {
    for (int position = overrun - 1; position >= lineFirst; --position) {
        // Only a break character standing alone counts; two or more in a row are passed over. In
        // "one two" with the overrun at 'w', the blank at 3 gives 4, so "two" moves down whole.
        // Without such a place the word is cut at the overrun, which lies past the line's first
        // character.
        if (IsBreakCharAt(position) && !IsBreakCharAt(position - 1) && !IsBreakCharAt(position + 1)) {
            return position + 1;
        }
    }
    return overrun;
}

void CRTLayout::AddLine(TextRange range, int paragraph, int indent) {
    // Each advance is the difference of two rounded positions, so that rounding does not add up along the line.
    Fine width = 0;
    int x = 0;
    for (int position = range.first; position < range.end; ++position) {
        width += MeasureChar(position, width);
        const int next = ToLogicalAbove(width);
        // The advances of a line add up to its width exactly.
        m_table.advances[static_cast<std::size_t>(position)] = next - x;
        x = next;
    }
    m_table.lines.push_back({.range = range, .paragraph = paragraph, .width = x, .indent = indent});
}

void CRTLayout::LayoutLines() {
    const CRTLine* previous = nullptr;
    for (CRTLine& line : m_table.lines) {
        const CRTParagraph& paragraph = m_text.GetParagraphs()[line.paragraph];
        line.top = previous ? LimitTextExtent(previous->Bottom()) : 0;
        if (!line.range.IsEmpty()) {
            MeasureHeight(line, paragraph);
        } else if (previous) {
            // An empty line has no characters to measure and takes the size of the line above; the
            // first line takes that of the insertion format.
            line.height = previous->height;
            line.ascent = previous->ascent;
        } else {
            const TEXTMETRICA& metrics = GetFont(m_text.GetInsertionFormat()).GetTextMetrics();
            line.height = metrics.tmHeight;
            line.ascent = metrics.tmAscent;
        }
        AlignLine(line, paragraph);
        previous = &line;
    }
    AlignVertically();
}

void CRTLayout::MeasureHeight(CRTLine& line, const CRTParagraph& paragraph) {
    const bool hasBullet = paragraph.HasBullet() && line.range.first == paragraph.range.first;
    line.height = hasBullet ? m_text.GetFormatHeight(paragraph.bulletFormat) : 0;
    line.ascent = 0;
    std::optional<FormatIndex> format;
    for (const CRTChar& c : m_text.GetChars().GetRange(line.range)) {
        if (format != c.format) {
            format = c.format;
            const TEXTMETRICA& metrics = GetFont(c.format).GetTextMetrics();
            // Spacing changes the height but not the ascent, so what it adds lies below the
            // baseline.
            line.height = std::max(line.height, LimitTextExtent(paragraph.spacing.Apply(metrics.tmHeight)));
            line.ascent = std::max<int>(line.ascent, metrics.tmAscent);
        }
    }
}

void CRTLayout::AlignLine(CRTLine& line, const CRTParagraph& paragraph) const {
    int width = line.width;
    // Outside editing, one blank at the line's end is left out of the width, so that centred and
    // right-aligned text is not pushed to the left by it.
    if (!m_text.IsBeingEdited() && !line.range.IsEmpty() && m_text.GetCharAt(line.range.end - 1) == ' ') {
        width -= m_table.advances[static_cast<std::size_t>(line.range.end - 1)];
    }
    // In an editor's frame, wider than the box, a line that runs past the box is aligned in the whole frame, where it
    // shows; one that fits keeps its place in the box.
    const EditFrameSpill spill = m_text.IsBeingEdited() ? m_text.GetEditFrameSpill() : EditFrameSpill{};
    const int box = m_text.GetBoxWidth();
    const bool fits = line.indent + width <= box;
    const int room = fits ? box : SaturatedSum(box, SaturatedSum(spill.before, spill.after));
    const int start = SaturatedDifference(line.indent, fits ? 0 : spill.before);
    // For a box of 1000, a line of 1100 without indent and a spill of 200 on each side, the room
    // is 1400, the start -200 and the spare 300. Centred, the line begins at -50, which puts its
    // middle at 500, that of the box.
    const int spare = std::max(room - line.indent - width, 0);
    switch (m_text.GetAlignment(paragraph)) {
    case HorizontalAlignment::Center:
        line.left = start + spare / 2;
        break;
    case HorizontalAlignment::Right:
        line.left = start + spare;
        break;
    default:
        line.left = start;
        break;
    }
}

void CRTLayout::AlignVertically() {
    // Text taller than its box has no spare height and starts at the top under every alignment.
    // The origin moves the text as a whole; the tops of the lines stay relative to the first.
    const int spare = std::max(m_text.GetHeight() - m_table.lines.back().Bottom(), 0);
    switch (GetVerticalAlignment(m_text.GetFlags())) {
    case VerticalAlignment::Middle:
        m_table.origin = spare / 2;
        break;
    case VerticalAlignment::Bottom:
        m_table.origin = spare;
        break;
    default:
        m_table.origin = 0;
        break;
    }
}

}  // namespace ledgrove
