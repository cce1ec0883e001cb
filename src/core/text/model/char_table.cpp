// The characters of a rich text.
#include "core/text/model/char_table.h"

#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// The tests run in order of precedence: dropping beats spaces, and spaces beat line breaks. With
// both DropParagraphs and ParagraphsAsSpaces set, nothing is written.
std::string_view ParagraphEndBytes(PlainTextOptions options) {
    if (options.Has(PlainTextOption::DropParagraphs)) {
        return "";
    }
    if (options.Has(PlainTextOption::ParagraphsAsSpaces)) {
        return " ";
    }
    return options.Has(PlainTextOption::ParagraphsAsLineBreaks) ? "\r\n" : "\r";
}

}  // namespace

std::span<const CRTChar> CRTCharTable::GetRange(TextRange range) const {
    range = range.ClampedTo(GetCount());
    return {m_chars.begin() + range.first, m_chars.begin() + range.end};
}

std::span<CRTChar> CRTCharTable::GetRange(TextRange range) {
    range = range.ClampedTo(GetCount());
    return {m_chars.begin() + range.first, m_chars.begin() + range.end};
}

std::string CRTCharTable::GetText(TextRange range, PlainTextOptions options) const {
    const std::span<const CRTChar> chars = GetRange(range);
    std::string bytes;
    // One byte per character is only a first guess: double-byte characters and two-byte line
    // breaks make the string grow beyond it.
    bytes.reserve(chars.size());
    for (const CRTChar& c : chars) {
        if (c.code == kParagraphEnd) {
            bytes += ParagraphEndBytes(options);
        } else if (c.code == kTabChar && !options.Has(PlainTextOption::KeepTabs)) {
            bytes += ' ';
        } else {
            AppendCharBytes(bytes, c.code);
        }
    }
    return bytes;
}

void CRTCharTable::Replace(TextRange range, std::span<const CRTChar> chars) {
    // The new characters go in at the end of the old range, so the old ones keep their positions
    // for the erase. Replacing {1, 3} of "abcd" with "XY" gives "abcXYd", then "aXYd". An empty
    // range makes this a plain insertion.
    range = range.ClampedTo(GetCount());
    // Inserting first leaves the table as it was if memory runs out.
    m_chars.insert(m_chars.begin() + range.end, chars.begin(), chars.end());
    m_chars.erase(m_chars.begin() + range.first, m_chars.begin() + range.end);
}

std::vector<CRTChar> MakeChars(std::string_view bytes, FormatIndex format) {
    std::vector<CRTChar> chars;
    chars.reserve(bytes.size());
    AppendChars(chars, bytes, format);
    return chars;
}

void AppendChars(std::vector<CRTChar>& chars, std::string_view bytes, FormatIndex format) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that a byte above 0x7F does not become a negative number and then a wrong
        // code.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The lead byte becomes the high half: 0x81 followed by 0x40 is stored as 0x8140. Whatever
        // follows a lead byte is taken as its trail byte, even a line feed. A lead byte that
        // closes the input has no partner and is kept as a single-byte character.
        if (IsLeadByte(bytes[i]) && i + 1 < bytes.size()) {
            chars.push_back({MAKEWORD(bytes[i + 1], byte), format});
            ++i;
        } else if (byte != '\n' && byte != '\0') {
            chars.push_back({byte, format});
        }
    }
}

void AppendCharBytes(std::string& bytes, CharCode code) {
    // High byte first, the order in which AppendChars reads a pair back.
    if (IsDoubleByte(code)) {
        bytes += static_cast<char>(HIBYTE(code));
    }
    bytes += static_cast<char>(LOBYTE(code));
}

}  // namespace ledgrove
