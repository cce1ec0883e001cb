// Writes a range of a rich text as Rich Text Format.
#include "core/text/fonts/font_entry.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "core/text/rtf/rtf.h"
#include "core/text/rtf/rtf_words.h"

#include <utility>

namespace ledgrove {
namespace {

/// The columns from which a new line is begun before a group, a control word and a character.
constexpr std::size_t kGroupColumn = 200;
constexpr std::size_t kWordColumn = 225;
// The limits rise from group to character, so a line tends to break before a group rather than
// within text. They are tested before writing, so a line may run somewhat past them.
constexpr std::size_t kCharColumn = 250;

constexpr int kRtfVersion = 1;
constexpr int kNoLanguage = 1024;

/// Knows the syntax: delimiters, escapes and line lengths.
class RtfOutput {
public:
    void OpenGroup() {
        BreakLineFrom(kGroupColumn);
        Delimit('{');
    }
    /// A group that a reader is to pass over unless it knows the word.
    void OpenOptionalGroup(RtfWord word) {
        // The group's brace comes first, so the mark and the word apply to this group alone.
        OpenGroup();
        m_text += "\\*";
        Word(word);
    }
    void CloseGroup() { Delimit('}'); }
    void EndEntry() { Delimit(';'); }

    void Word(RtfWord word, std::optional<int> number = std::nullopt) {
        BreakLineFrom(kWordColumn);
        m_text.append("\\").append(RTFGetControlWord(word)).append(number ? std::to_string(*number) : "");
        // The space is put off until the next character shows whether it is needed. Another word,
        // a brace or a semicolon ends this word by itself.
        m_spaceIsOwed = true;
    }
    // Writes the space at once, for places where what follows should not have to care. Char then
    // adds no second one.
    void EndWord() { Delimit(' '); }

    void Char(CharCode code) {
        const bool isSymbol = code == '\\' || code == '{' || code == '}';
        // Double-byte codes and control codes are written in hex. Other single bytes, those from
        // 0x80 up included, go out as they are.
        const bool isHex = IsDoubleByte(code) || code < ' ';
        // Without the space, a 5 after "\par" would read as the word's number. An escape needs
        // none, as its backslash ends the word.
        if (std::exchange(m_spaceIsOwed, false) && !isSymbol && !isHex) {
            m_text += ' ';
        }
        // The break comes after the owed space. The other way round, the line end would delimit
        // the word and the space would be read as text.
        BreakLineFrom(kCharColumn);
        // The high byte goes first: 0x8140 becomes "\'81\'40", and the reader puts both bytes next
        // to each other in one run.
        if (IsDoubleByte(code)) {
            Hex(HIBYTE(code));
        }
        if (isHex) {
            Hex(LOBYTE(code));
        } else {
            m_text.append(isSymbol ? "\\" : "") += static_cast<char>(code);
        }
    }

    // Moves the text out, so this is the last call on an output.
    std::string Take() { return std::move(m_text); }

private:
    void Delimit(char delimiter) {
        m_text += delimiter;
        m_spaceIsOwed = false;
    }
    void Hex(BYTE byte) {
        constexpr std::string_view kDigits = "0123456789abcdef";
        m_text += {'\\', '\'', kDigits[byte >> 4], kDigits[byte & 0xF]};
    }
    void BreakLineFrom(std::size_t column) {
        // The column is counted from the last break written here. Readers ignore the line end
        // itself.
        if (m_text.size() - m_lineStart >= column) {
            m_text += "\r\n";
            m_lineStart = m_text.size();
        }
    }

    std::string m_text;
    std::size_t m_lineStart = 0;
    bool m_spaceIsOwed = false;
};

class RtfWriter {
public:
    // Clamping lets a caller pass a range that reaches past the text. The text is held by
    // reference and has to outlive the writer.
    RtfWriter(const CRichText& text, TextRange range) : m_text(text), m_range(range.ClampedTo(text.GetCharCount())) {}

    std::string Write();

private:
    /// A format, in the terms of the document's tables.
    struct Format {
        int font = 0;
        int halfPoints = 0;
        int color = 0;
        FontEffects effects;
    };

    /// Adds the face and the colour to the tables, where they are new.
    Format ListFormat(FormatIndex index);
    void ListFormats();
    /// The indexes of the paragraphs that have characters in the range.
    TextRange GetParagraphs() const { return m_range.IsEmpty() ? TextRange{} : m_text.GetParagraphsOf(m_range); }
    void WriteFontTable();
    void WriteColorTable();
    void WriteDefaults();
    void WriteDifferences(const Format& format, const Format& from);
    void WriteAlignment(HorizontalAlignment alignment);
    void WriteBody();
    void WriteStandardParagraph(const CRTParagraph& paragraph);
    void WriteOwnParagraph(const CRTParagraph& paragraph);
    void WriteRuns(std::span<const CRTChar> chars);

    const CRichText& m_text;
    TextRange m_range;
    RtfOutput m_out;
    // A face's position is its number in the document, so entries are appended and never moved.
    // The pointers refer to fonts of the text.
    std::vector<const CFontEntry*> m_faces;
    std::vector<COLORREF> m_colors;
    // Filled by ListFormats before anything is written. A format missing here would silently be
    // written as one of zeros.
    std::map<FormatIndex, Format> m_formats;
};

RtfWord GetFamilyWord(const CFontEntry& font) {
    const CScreenFontInfo* installed = GetScreenFonts().FindFont(font.GetDesc().face);
    // The family is in the upper four bits: FF_SWISS is 0x20, which gives 2 and so Swiss. The
    // installed font's value is preferred to that of the stored description.
    const int family = (installed ? installed->pitchAndFamily : font.GetLogFont().lfPitchAndFamily) >> 4;
    const auto word = static_cast<RtfWord>(ToUnderlying(RtfWord::NoFamily) + family);
    // Values beyond the six known families would otherwise land on unrelated words of the
    // enumeration.
    return word <= RtfWord::Decorative ? word : RtfWord::NoFamily;
}

template <typename Entry, typename IsSame>
int FindOrAppend(std::vector<Entry>& table, const Entry& entry, IsSame isSame) {
    // If nothing matches, the index equals the old size, which is just where the new entry then
    // stands.
    const auto index =
        std::ranges::find_if(table, [&](const Entry& listed) { return isSame(listed, entry); }) - table.begin();
    if (index == std::ssize(table)) {
        table.push_back(entry);
    }
    return static_cast<int>(index);
}

RtfWriter::Format RtfWriter::ListFormat(FormatIndex index) {
    const CFontEntry& font = m_text.GetFormatFont(index);
    const auto hasSameFace = [](const CFontEntry* a, const CFontEntry* b) {
        return IsSameFace(a->GetDesc().face, b->GetDesc().face);
    };
    // Sizes are doubled for the half points of the font size word: 10 points become 20. Formats
    // that differ only in size or style share one face entry.
    return {.font = FindOrAppend(m_faces, &font, hasSameFace),
            .halfPoints = 2 * SizeToPoints(font.GetDesc().size),
            .color = FindOrAppend(m_colors, m_text.GetFormats().GetAt(index).color, std::equal_to{}),
            .effects = FontEffects{font.GetDesc().style}.Set(FontEffect::Underline, font.GetDesc().IsUnderlined())};
}

void RtfWriter::ListFormats() {
    const auto list = [this](FormatIndex format) {
        if (!m_formats.contains(format)) {
            m_formats[format] = ListFormat(format);
        }
    };
    // Format 0 comes first, so its face and colour get number 0 in both tables. The defaults are
    // written from it, even if no character in the range uses it.
    list(0);
    std::ranges::for_each(m_text.GetChars().GetRange(m_range), list, &CRTChar::format);
    const TextRange paragraphs = GetParagraphs();
    // A bullet may have a format that no character has, so these are listed separately.
    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        if (const CRTParagraph& paragraph = m_text.GetParagraphs()[index]; paragraph.HasBullet()) {
            list(paragraph.bulletFormat);
        }
    }
}

std::string RtfWriter::Write() {
    // Has to come first, because the tables and all font and colour numbers depend on it. The
    // tables precede the body, as the reader resolves numbers while it goes.
    ListFormats();
    m_out.OpenGroup();
    m_out.Word(RtfWord::Document, kRtfVersion);
    m_out.Word(RtfWord::Ansi);
    m_out.Word(RtfWord::DefaultFont, m_formats[0].font);
    m_out.Word(RtfWord::DefaultLanguage, kNoLanguage);
    WriteFontTable();
    WriteColorTable();
    WriteDefaults();
    WriteBody();
    m_out.CloseGroup();
    return m_out.Take();
}

void RtfWriter::WriteFontTable() {
    m_out.OpenGroup();
    m_out.Word(RtfWord::FontTable);
    for (int number = 0; const CFontEntry* font : m_faces) {
        m_out.Word(RtfWord::Font, number++);
        m_out.Word(GetFamilyWord(*font));
        m_out.EndWord();
        // Goes through MakeChars and Char so that special and double-byte characters in a name are
        // escaped like those of the text.
        for (const CRTChar& c : MakeChars(font->GetDesc().face, 0)) {
            m_out.Char(c.code);
        }
        m_out.EndEntry();
    }
    m_out.CloseGroup();
}

void RtfWriter::WriteColorTable() {
    m_out.OpenGroup();
    m_out.Word(RtfWord::ColorTable);
    // Every colour is written in full, the first one too, so the entries line up with the indexes
    // in m_formats.
    for (const COLORREF color : m_colors) {
        m_out.Word(RtfWord::Red, GetRValue(color));
        m_out.Word(RtfWord::Green, GetGValue(color));
        m_out.Word(RtfWord::Blue, GetBValue(color));
        m_out.EndEntry();
    }
    m_out.CloseGroup();
}

void RtfWriter::WriteDefaults() {
    static constexpr std::pair<VerticalAlignment, RtfWord> kWords[] = {
        {VerticalAlignment::Top, RtfWord::AlignTop},
        {VerticalAlignment::Middle, RtfWord::AlignMiddle},
        {VerticalAlignment::Bottom, RtfWord::AlignBottom}};
    const Format& base = m_formats[0];
    m_out.Word(RtfWord::SectionDefaults);
    m_out.Word(RtfWord::LineNumberDistance, 0);
    for (const auto& [alignment, word] : kWords) {
        if (alignment == GetVerticalAlignment(m_text.GetFlags())) {
            m_out.Word(word);
        }
    }
    m_out.Word(RtfWord::ParagraphDefaults);
    m_out.Word(RtfWord::Plain);
    // The -1 matches no real value, so size and colour are always written. The font is left out,
    // since the default font already names it: "\plain\fs20\cf0" for 10 points without effects.
    WriteDifferences(base, {.font = base.font, .halfPoints = -1, .color = -1, .effects = {}});
    m_out.Word(RtfWord::Language, kNoLanguage);
    WriteAlignment(GetHorizontalAlignment(m_text.GetFlags()));
    m_out.EndWord();
}

void RtfWriter::WriteAlignment(HorizontalAlignment alignment) {
    static constexpr std::pair<HorizontalAlignment, RtfWord> kWords[] = {
        {HorizontalAlignment::Left, RtfWord::AlignLeft},
        {HorizontalAlignment::Center, RtfWord::AlignCenter},
        {HorizontalAlignment::Right, RtfWord::AlignRight}};
    // An alignment other than these three writes no word.
    for (const auto& [known, word] : kWords) {
        if (alignment == known) {
            m_out.Word(word);
        }
    }
}

void RtfWriter::WriteDifferences(const Format& format, const Format& from) {
    static constexpr std::pair<int Format::*, RtfWord> kNumbers[] = {
        {&Format::font, RtfWord::Font}, {&Format::halfPoints, RtfWord::FontSize}, {&Format::color, RtfWord::Color}};
    static constexpr std::pair<FontEffect, RtfWord> kEffects[] = {{FontEffect::Bold, RtfWord::Bold},
                                                                  {FontEffect::Italic, RtfWord::Italic},
                                                                  {FontEffect::Underline, RtfWord::Underline},
                                                                  {FontEffect::StrikeOut, RtfWord::StrikeOut}};
    for (const auto& [number, word] : kNumbers) {
        if (format.*number != from.*number) {
            m_out.Word(word, format.*number);
        }
    }
    for (const auto& [effect, word] : kEffects) {
        // An effect that is on is written even if the base has it too. One that only the base has
        // is switched off: from bold at 20 half points to regular at 24 gives "\fs24\b0".
        if (format.effects.Has(effect)) {
            m_out.Word(word);
        } else if (from.effects.Has(effect)) {
            m_out.Word(word, 0);
        }
    }
}

void RtfWriter::WriteBody() {
    const TextRange paragraphs = GetParagraphs();
    bool defaultsHold = true;
    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        const CRTParagraph& paragraph = m_text.GetParagraphs()[index];
        // The flag tells whether default settings are in force. For plain, bulleted, plain, plain,
        // words are written before the second and, to reset, before the third. The exchange stands
        // on the left so that it runs for every paragraph.
        if (!std::exchange(defaultsHold, paragraph.IsPlain()) || !paragraph.IsPlain()) {
            WriteStandardParagraph(paragraph);
        }
        if (!paragraph.IsPlain()) {
            WriteOwnParagraph(paragraph);
        }
        // Paragraphs cut by an end of the range give only their characters inside it.
        WriteRuns(m_text.GetChars().GetRange(paragraph.range.Intersected(m_range)));
    }
}

/// For other programs. A logical unit is a twip, the unit of Rich Text Format.
void RtfWriter::WriteStandardParagraph(const CRTParagraph& paragraph) {
    // Clears what the previous paragraph set. For a plain paragraph after one that was not, this
    // reset is the purpose of the call.
    m_out.Word(RtfWord::ParagraphDefaults);
    WriteAlignment(m_text.GetAlignment(paragraph));
    if (paragraph.HasBullet()) {
        m_out.Word(RtfWord::LeftIndent, m_text.GetBulletIndent(paragraph));
    }
    if (paragraph.DrawsBullet()) {
        // The negative indent cancels the left one for the first line: with 360 and -360 it starts
        // at 0, where the bullet stands, and the other lines at 360.
        m_out.Word(RtfWord::FirstLineIndent, -m_text.GetBulletIndent(paragraph));
        // Our own reader skips this group, so the bullet character never turns up in the text. It
        // takes the bullet from the own paragraph group.
        m_out.OpenOptionalGroup(RtfWord::Numbering);
        m_out.Word(RtfWord::NumberingIsBullet);
        m_out.Word(RtfWord::NumberingFont, m_formats[paragraph.bulletFormat].font);
        m_out.OpenGroup();
        m_out.Word(RtfWord::NumberingText);
        m_out.Char(paragraph.bulletChar);
        m_out.CloseGroup();
        m_out.CloseGroup();
    }
}

void RtfWriter::WriteOwnParagraph(const CRTParagraph& paragraph) {
    // Stands before the paragraph's characters, because the reader assigns it to the paragraph
    // whose index it has reached by counting paragraph ends.
    m_out.OpenOptionalGroup(RtfWord::OwnParagraph);
    m_out.Word(RtfWord::OwnAlignment, ToUnderlying(paragraph.alignment));
    m_out.Word(RtfWord::OwnSpacing, paragraph.spacing.value);
    m_out.Word(RtfWord::OwnSpacingUnit, ToUnderlying(paragraph.spacing.unit));
    if (paragraph.HasBullet()) {
        m_out.Word(RtfWord::OwnBulletKind, ToUnderlying(paragraph.bulletKind));
        m_out.Word(RtfWord::OwnBulletChar, paragraph.bulletChar);
        m_out.Word(RtfWord::OwnLevel, paragraph.level);
        // Within this group the two words describe the bullet. Its colour and effects are not
        // written.
        m_out.Word(RtfWord::Font, m_formats[paragraph.bulletFormat].font);
        m_out.Word(RtfWord::FontSize, m_formats[paragraph.bulletFormat].halfPoints);
    }
    m_out.CloseGroup();
}

void RtfWriter::WriteRuns(std::span<const CRTChar> chars) {
    // Format 0 needs no group: it is that of the defaults.
    FormatIndex group = 0;
    for (const CRTChar& c : chars) {
        // The old group closes before the next opens, so groups never nest and each states its
        // differences from format 0. Formats 0, 3, 3, 0 give one group around the two middle
        // characters.
        if (c.format != group) {
            if (group != 0) {
                m_out.CloseGroup();
            }
            group = c.format;
            if (group != 0) {
                m_out.OpenGroup();
                WriteDifferences(m_formats[group], m_formats[0]);
            }
        }
        if (c.code == kParagraphEnd || c.code == kTabChar) {
            m_out.Word(c.code == kTabChar ? RtfWord::Tab : RtfWord::Paragraph);
            // Ends the word at once, so that a digit or letter after it stays text.
            m_out.EndWord();
        } else {
            m_out.Char(c.code);
        }
    }
    // Closed with each paragraph, so that the next paragraph's settings are written outside any
    // character group.
    if (group != 0) {
        m_out.CloseGroup();
    }
}

}  // namespace

// The writer serves one call, as Write moves its text out. An empty range still gives a whole
// document, with the tables and defaults of format 0 and no body.
std::string RTFWriteDocument(const CRichText& text, TextRange range) {
    return RtfWriter{text, range}.Write();
}

std::string CRichText::WriteRTF() const {
    return RTFWriteDocument(*this, GetCopiedRange());
}

}  // namespace ledgrove
