// Reads Rich Text Format into runs of characters, and inserts those into a rich text.
#include "core/text/model/rich_text.h"
#include "core/text/rtf/rtf.h"
#include "core/text/rtf/rtf_words.h"
#include "platform/base/text/strings.h"
#include "platform/graphics/attributes/color.h"

#include <array>
#include <charconv>
#include <utility>

namespace ledgrove {
namespace {

// Turns Rich Text Format bytes into runs and paragraph settings in one forward pass, then inserts
// them at the caret of a rich text. Read splits the bytes into braces, control symbols, control
// words and plain bytes, and the destination of the current group decides what becomes of them.
// Braces save and restore that group, while the tables, the paragraph count and the pending format
// change belong to the whole document. Font and colour numbers are resolved when a run begins, so
// the tables have to precede the text that uses them. Parsing ends before the text is touched, so
// unreadable data changes nothing.
constexpr int kPlainPoints = 10;
constexpr int kLargestPoints = 144;
constexpr char kRightQuote = '\x92';
constexpr char kNonBreakingSpace = '\xA0';

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : m_rest(rtf) {}

    std::optional<RtfContent> Read();

private:
    enum class Destination {
        Text,
        FontTable,
        ColorTable,
        Paragraph,
        Optional,  ///< Skipped unless its next word names a destination that is known.
        Skipped,
    };

    /// What a group inherits from the one around it.
    struct Group {
        Destination destination = Destination::Text;
        // Empty until a font word is read; GetFormat then falls back on the default font.
        std::optional<int> font;
        // Zero if the data gave no size, in which case MakeRunFormat keeps the size of the
        // insertion format.
        int points = 0;
        int color = 0;
        FontEffects effects;
    };

    std::string_view Take(std::size_t count);
    std::size_t CountWhile(bool (*accepts)(char), std::size_t from = 0) const;

    void CloseGroup();
    void ReadControlSymbol();
    void ReadControlWord();
    void Dispatch(RtfWord word, std::optional<int> number);
    void StartDestination(Destination destination);
    bool DispatchTableWord(RtfWord word, int number);
    void DispatchParagraphWord(RtfWord word, int number);
    bool DispatchFormatWord(RtfWord word, std::optional<int> number);
    void DispatchCharacterWord(RtfWord word);

    void AddByte(char byte);
    void EndFontEntry();
    RtfFormat GetFormat() const;

    std::string_view m_rest;
    RtfContent m_content;
    bool m_damaged = false;
    bool m_started = false;  ///< No table begins before the word that starts the document.
    // Set by braces and format words, and cleared by the next byte of text, which begins a new
    // run.
    bool m_formatChanged = false;
    Group m_group;
    std::vector<Group> m_outerGroups;

    int m_defaultFont = 0;
    std::map<int, std::string> m_faces;
    int m_entryNumber = 0;
    std::string m_entryFace;
    std::vector<COLORREF> m_colors;
    std::array<BYTE, 3> m_entryColor{};
    // The number of paragraph ends added so far, and so the index of the paragraph being read.
    int m_paragraphIndex = 0;
    CRTParagraph m_paragraph;
};

std::optional<RtfContent> RtfReader::Read() {
    while (!m_rest.empty() && m_rest.front() != '\0') {
        const char byte = Take(1).front();
        if (byte == '{') {
            // The current group is copied, not reset: the inner group starts with everything the
            // outer one has set.
            m_outerGroups.push_back(m_group);
            m_formatChanged = true;
        } else if (byte == '}') {
            CloseGroup();
        } else if (byte == '\\' && CountWhile(IsLetter) > 0) {
            ReadControlWord();
        } else if (byte == '\\') {
            // The cast keeps bytes from 0x80 up, which are negative where char is signed. Bare
            // line ends pass neither test, as they only fold the data into lines.
            ReadControlSymbol();
        } else if (static_cast<unsigned char>(byte) >= ' ' || byte == '\t') {
            AddByte(byte);
        }
    }
    return m_damaged ? std::nullopt : std::optional{std::move(m_content)};
}

// Returns fewer bytes than asked for when the data ends first. The check for cut binary blocks
// relies on that.
std::string_view RtfReader::Take(std::size_t count) {
    const std::string_view taken = m_rest.substr(0, count);
    m_rest.remove_prefix(taken.size());
    return taken;
}

std::size_t RtfReader::CountWhile(bool (*accepts)(char), std::size_t from) const {
    const std::string_view text = m_rest.substr(from);
    return static_cast<std::size_t>(std::ranges::find_if_not(text, accepts) - text.begin());
}

void RtfReader::CloseGroup() {
    // A last entry without its semicolon is still kept. If the semicolon was there, the name is
    // empty by now and nothing is stored.
    if (m_group.destination == Destination::FontTable) {
        EndFontEntry();
    } else if (m_group.destination == Destination::Paragraph) {
        // This has to run before the outer group is restored, because GetFormat reads the bullet's
        // face and size from the group that is closing.
        m_content.paragraphs.push_back({m_paragraphIndex, std::exchange(m_paragraph, {}), GetFormat()});
    }
    // A closing brace too many finds no outer group and leaves the format as it is.
    if (!m_outerGroups.empty()) {
        m_group = m_outerGroups.back();
        m_outerGroups.pop_back();
        m_formatChanged = true;
    }
}

void RtfReader::ReadControlSymbol() {
    const std::string_view symbol = Take(1);
    if (symbol == "'") {
        const std::string_view digits = m_rest.substr(0, 2);
        unsigned byte = 0;
        // Parsing stops at the first character that is no hex digit, and only what was parsed is
        // consumed: "e9" gives 0xE9, while "4g" gives 4 and leaves the g as text.
        const char* end = std::from_chars(digits.data(), digits.data() + digits.size(), byte, 16).ptr;
        Take(static_cast<std::size_t>(end - digits.data()));
        if (byte >= ' ' || byte == kTabChar || byte == kParagraphEnd) {
            AddByte(static_cast<char>(byte));
        }
    } else if (symbol == "\\" || symbol == "{" || symbol == "}") {
        AddByte(symbol.front());
    } else if (symbol == "~") {
        AddByte(kNonBreakingSpace);
    } else if (symbol == "\r" || symbol == "\n") {
        AddByte(kParagraphEnd);
    } else if (symbol == "*") {
        // The mark makes a group optional only within running text. Inside a table or a paragraph
        // group the rest of the group is skipped at once.
        m_group.destination = m_group.destination == Destination::Text ? Destination::Optional : Destination::Skipped;
    }
}

void RtfReader::ReadControlWord() {
    const std::optional<RtfWord> word = RTFLookupControlWord(Take(CountWhile(IsLetter)));
    std::optional<int> number;
    // The minus sign is consumed only if digits follow. In "\b-x" the word ends at the sign, and
    // "-x" is text.
    const std::size_t sign = m_rest.starts_with('-') ? 1 : 0;
    if (const std::size_t digits = CountWhile(IsDigit, sign); digits > 0) {
        number = TextToInt(Take(sign + digits));
    }
    // One space belongs to the word as its delimiter; a second one is text.
    if (m_rest.starts_with(' ')) {
        Take(1);
    }
    if (m_group.destination == Destination::Optional) {
        // An unknown word compares unequal too, so its group is skipped as well.
        m_group.destination = word == RtfWord::OwnParagraph ? Destination::Paragraph : Destination::Skipped;
    }
    if (word) {
        Dispatch(*word, number);
    }
}

void RtfReader::Dispatch(RtfWord word, std::optional<int> number) {
    const int count = std::max(number.value_or(0), 0);
    m_content.skippedObject |= word == RtfWord::EmbeddedObject;
    switch (word) {
    case RtfWord::Binary:
        // The block is stepped over in every destination, even a skipped one, since its raw bytes
        // may look like braces or backslashes.
        m_damaged |= std::ssize(Take(static_cast<std::size_t>(count))) < count;
        return;
    case RtfWord::Document:
        m_started = true;
        return;
    case RtfWord::FontTable:
        return StartDestination(Destination::FontTable);
    case RtfWord::ColorTable:
        return StartDestination(Destination::ColorTable);
    case RtfWord::OtherDestination:
    case RtfWord::EmbeddedObject:
        return StartDestination(Destination::Skipped);
    default:
        if (m_group.destination == Destination::Paragraph) {
            DispatchParagraphWord(word, count);
        } else if (m_group.destination != Destination::Skipped && !DispatchTableWord(word, count) &&
                   !DispatchFormatWord(word, number)) {
            DispatchCharacterWord(word);
        }
    }
}

void RtfReader::StartDestination(Destination destination) {
    // A skipped group stays skipped, so that a table nested in it cannot add fonts or colours.
    if (m_started && m_group.destination != Destination::Skipped) {
        m_group.destination = destination;
    }
}

bool RtfReader::DispatchTableWord(RtfWord word, int number) {
    if (word == RtfWord::DefaultFont) {
        m_defaultFont = number;
    } else if (m_group.destination == Destination::FontTable && word >= RtfWord::Font && word <= RtfWord::Decorative) {
        m_entryNumber = word == RtfWord::Font ? number : m_entryNumber;
    } else if (m_group.destination == Destination::ColorTable && word >= RtfWord::Red && word <= RtfWord::Blue) {
        // Red, green and blue are adjacent in RtfWord, so the difference is the index: blue gives
        // 2. Values above 255 are stored as 255.
        const auto component = static_cast<std::size_t>(ToUnderlying(word) - ToUnderlying(RtfWord::Red));
        m_entryColor[component] = static_cast<BYTE>(std::min(number, 0xFF));
    } else {
        m_group.destination = Destination::Text;  // Any other word ends a table whose brace is missing.
        return false;
    }
    return true;
}

void RtfReader::DispatchParagraphWord(RtfWord word, int number) {
    // Capped before the cast, which would otherwise turn 65536 into 0.
    const auto value = static_cast<std::uint16_t>(std::min(number, UINT16_MAX));
    switch (word) {
    case RtfWord::OwnAlignment:
        m_paragraph.alignment = static_cast<HorizontalAlignment>(value & kHorizontalAlignmentFlags.ToBits());
        break;
    case RtfWord::OwnSpacing:
        m_paragraph.spacing.value = value;
        break;
    case RtfWord::OwnSpacingUnit:
        m_paragraph.spacing.unit = value != 0 ? SpacingUnit::Points : SpacingUnit::Percent;
        break;
    case RtfWord::OwnBulletKind:
        m_paragraph.bulletKind = static_cast<BulletKind>(std::min(number, UINT8_MAX));
        break;
    case RtfWord::OwnBulletChar:
        m_paragraph.bulletChar = value;
        break;
    case RtfWord::OwnLevel:
        m_paragraph.level = value;
        break;
    // These change the paragraph group's own format, which CloseGroup stores as the bullet's. The
    // text around the group keeps its font.
    case RtfWord::Font:
    case RtfWord::FontSize:
        DispatchFormatWord(word, number);
        break;
    default:
        break;
    }
}

bool RtfReader::DispatchFormatWord(RtfWord word, std::optional<int> number) {
    const int value = std::max(number.value_or(0), 0);
    // A word without a number switches on, since an empty optional differs from 0: "\b" and "\b1"
    // set bold, "\b0" clears it.
    const bool on = number != 0;
    switch (word) {
    case RtfWord::Plain:
        // Resets the destination as well. It is already Text here, because DispatchTableWord has
        // refused the word and ended any table.
        m_group = {};
        m_group.points = kPlainPoints;
        break;
    case RtfWord::Font:
        m_group.font = value;
        break;
    case RtfWord::FontSize:
        // The number is in half points: 25 gives 12 points, 0 gives 1, and 400 gives 144.
        m_group.points = std::clamp(value / 2, 1, kLargestPoints);
        break;
    case RtfWord::Color:
        m_group.color = value;
        break;
    case RtfWord::Bold:
        m_group.effects.Set(FontEffect::Bold, on);
        break;
    case RtfWord::Italic:
        m_group.effects.Set(FontEffect::Italic, on);
        break;
    case RtfWord::Underline:
    case RtfWord::UnderlineOff:
        m_group.effects.Set(FontEffect::Underline, on && word == RtfWord::Underline);
        break;
    case RtfWord::StrikeOut:
        m_group.effects.Set(FontEffect::StrikeOut, on);
        break;
    default:
        return false;
    }
    m_formatChanged = true;
    return true;
}

void RtfReader::DispatchCharacterWord(RtfWord word) {
    static constexpr std::pair<RtfWord, char> kCharacters[] = {
        {RtfWord::Paragraph, kParagraphEnd}, {RtfWord::Tab, kTabChar},           {RtfWord::Dash, '-'},
        {RtfWord::LeftQuote, '`'},           {RtfWord::RightQuote, kRightQuote}, {RtfWord::DoubleQuote, '"'}};
    // Words that stand for no character, such as those for alignment, match nothing and are
    // dropped.
    for (const auto& [known, byte] : kCharacters) {
        if (word == known) {
            AddByte(byte);
        }
    }
}

void RtfReader::AddByte(char byte) {
    switch (m_group.destination) {
    case Destination::Text:
        // The run begins with its first byte, not with the format word. Several words in a row
        // thus make one run, and a format without text makes none.
        if (std::exchange(m_formatChanged, false)) {
            m_content.runs.push_back({GetFormat(), {}});
        } else if (m_content.runs.empty()) {
            m_content.runs.emplace_back();
        }
        m_content.runs.back().bytes += byte;
        m_paragraphIndex += byte == kParagraphEnd ? 1 : 0;
        break;
    case Destination::FontTable:
        if (byte == ';') {
            EndFontEntry();
        } else {
            m_entryFace += byte;
        }
        break;
    case Destination::ColorTable:
        if (byte == ';') {
            // Each entry starts again from zero, so an entry with no components becomes black and
            // still takes up its number.
            const auto [red, green, blue] = std::exchange(m_entryColor, {});
            m_colors.push_back(RGB(red, green, blue));
        }
        break;
    case Destination::Paragraph:
    case Destination::Optional:
    case Destination::Skipped:
        break;
    }
}

void RtfReader::EndFontEntry() {
    const std::string face = std::exchange(m_entryFace, {});
    if (!Trim(face).empty()) {
        // LF_FACESIZE counts the terminating null, hence one less. A later entry with the same
        // number replaces the earlier one.
        m_faces[m_entryNumber] = Truncate(Trim(face), LF_FACESIZE - 1);
    }
}

RtfFormat RtfReader::GetFormat() const {
    // A number that is not in the table falls back on the default font. If that is missing too,
    // the face stays empty. A colour number past the table gives 0.
    auto face = m_faces.find(m_group.font.value_or(m_defaultFont));
    if (face == m_faces.end()) {
        face = m_faces.find(m_defaultFont);
    }
    return {.face = face != m_faces.end() ? face->second : std::string{},
            .points = m_group.points,
            .color = m_group.color < std::ssize(m_colors) ? m_colors[static_cast<std::size_t>(m_group.color)] : 0,
            .effects = m_group.effects};
}

FormatIndex MakeRunFormat(CRichText& text, const RtfFormat& format) {
    // Starts from the insertion format, so a face or size the data leaves open comes from there.
    // Styles and colour are always the run's own.
    CFontDesc font = text.GetFormatFontDesc(text.GetInsertionFormat());
    if (!format.face.empty()) {
        font.face = format.face;
        font.charset = CFontDesc::kFacesCharset;
    }
    if (format.points > 0) {
        font.size = PointsToSize(format.points);
    }
    font.style = format.effects;
    return text.MakeFormat(font, format.color);
}

/// A paragraph that also has characters from before the insertion stays as it was.
void ApplyParagraphs(CRichText& text, TextRange inserted, std::span<const RtfParagraph> paragraphs) {
    const TextRange touched = text.GetParagraphsOf(inserted);
    for (const auto& [offset, stored, bullet] : paragraphs) {
        // Stored indexes count from the start of the data, so they are shifted by the first
        // paragraph the insertion touches. If that is 4, stored paragraph 2 becomes 6.
        const int index = touched.first + offset;
        const CRTParagraph* target = touched.Contains(index) ? text.GetParagraphs().GetAt(index) : nullptr;
        if (!target || target->range.first < inserted.first || target->range.end > inserted.end) {
            continue;
        }
        CRTParagraph settings = stored;
        // A format index has meaning only within one text, so the bullet's format is made anew
        // here from its face and size.
        if (settings.HasBullet()) {
            const CFontDesc font{.face = bullet.face, .size = PointsToSize(bullet.points)};
            settings.bulletFormat = text.MakeFormat(font, kWindowTextColor);
        }
        text.SetParagraph(index, settings, TextUndo::Skip);
    }
}

}  // namespace

std::optional<RtfContent> RTFReadDocument(std::string_view rtf) {
    return rtf.empty() || rtf.front() == '\0' ? std::nullopt : RtfReader{rtf}.Read();
}

std::optional<int> CRichText::ReadRTF(std::string_view rtf) {
    const std::optional<RtfContent> content = RTFReadDocument(rtf);
    if (!content) {
        return std::nullopt;
    }
    std::vector<CRTChar> chars;
    for (const RtfRun& run : content->runs) {
        // A run from before the first group and format word has no format and takes the insertion
        // format unchanged.
        AppendChars(chars, run.bytes, run.format ? MakeRunFormat(*this, *run.format) : m_insertionFormat);
    }
    const std::optional<TextRange> inserted = ReplaceRange({m_caret.position, m_caret.position}, chars, TextUndo::Skip);
    if (!inserted) {
        return std::nullopt;
    }
    // Needs the characters in place, as it looks up the paragraphs that the insertion has
    // produced.
    ApplyParagraphs(*this, *inserted, content->paragraphs);
    MoveCaret(inserted->end);
    Reformat();
    return inserted->Count();
}

}  // namespace ledgrove
