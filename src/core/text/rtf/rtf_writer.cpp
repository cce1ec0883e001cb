// Writes a range of a rich text as Rich Text Format.
#include "core/text/fonts/font_entry.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "core/text/rtf/rtf.h"
#include "core/text/rtf/rtf_words.h"

namespace ledgrove {
namespace {

/// The columns from which a new line is begun before a group, a control word and a character.
constexpr std::size_t kGroupColumn = 200;
constexpr std::size_t kWordColumn = 225;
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
    void CloseGroup() { Delimit('}'); }
    void EndEntry() { Delimit(';'); }

    void Word(RtfWord word, std::optional<int> number = std::nullopt) {
        BreakLineFrom(kWordColumn);
        m_text.append("\\").append(RTFGetControlWord(word)).append(number ? std::to_string(*number) : "");
        m_spaceIsOwed = true;
    }
    void EndWord() { Delimit(' '); }

    void Char(CharCode code) {
        const bool isSymbol = code == '\\' || code == '{' || code == '}';
        const bool isHex = IsDoubleByte(code) || code < ' ';
        if (std::exchange(m_spaceIsOwed, false) && !isSymbol && !isHex) {
            m_text += ' ';
        }
        BreakLineFrom(kCharColumn);
        if (IsDoubleByte(code)) {
            Hex(HIBYTE(code));
        }
        if (isHex) {
            Hex(LOBYTE(code));
        } else {
            m_text.append(isSymbol ? "\\" : "") += static_cast<char>(code);
        }
    }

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
    RtfWriter(const CRichText& text, TextRange range) : m_text(text), m_chars(text.GetChars().GetRange(range)) {}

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
    void WriteFontTable();
    void WriteColorTable();
    void WriteDefaults();
    void WriteDifferences(const Format& format, const Format& from);
    void WriteBody();

    const CRichText& m_text;
    std::span<const CRTChar> m_chars;
    RtfOutput m_out;
    std::vector<const CFontEntry*> m_faces;
    std::vector<COLORREF> m_colors;
    std::map<FormatIndex, Format> m_formats;
};

RtfWord GetFamilyWord(const CFontEntry& font) {
    const CScreenFontInfo* installed = GetScreenFonts().FindFont(font.GetDesc().face);
    const int family = (installed ? installed->pitchAndFamily : font.GetLogFont().lfPitchAndFamily) >> 4;
    const auto word = static_cast<RtfWord>(ToUnderlying(RtfWord::NoFamily) + family);
    return word <= RtfWord::Decorative ? word : RtfWord::NoFamily;
}

template <typename Entry, typename IsSame>
int FindOrAppend(std::vector<Entry>& table, const Entry& entry, IsSame isSame) {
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
    return {.font = FindOrAppend(m_faces, &font, hasSameFace),
            .halfPoints = 2 * SizeToPoints(font.GetDesc().size),
            .color = FindOrAppend(m_colors, m_text.GetFormats().GetAt(index).color, std::equal_to{}),
            .effects = FontEffects{font.GetDesc().style}.Set(FontEffect::Underline, font.GetDesc().IsUnderlined())};
}

std::string RtfWriter::Write() {
    m_formats[0] = ListFormat(0);
    for (const CRTChar& c : m_chars) {
        if (!m_formats.contains(c.format)) {
            m_formats[c.format] = ListFormat(c.format);
        }
    }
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
    for (const COLORREF color : m_colors) {
        m_out.Word(RtfWord::Red, GetRValue(color));
        m_out.Word(RtfWord::Green, GetGValue(color));
        m_out.Word(RtfWord::Blue, GetBValue(color));
        m_out.EndEntry();
    }
    m_out.CloseGroup();
}

void RtfWriter::WriteDefaults() {
    static constexpr std::pair<TextFlag, RtfWord> kVertical[] = {{TextFlag::Top, RtfWord::AlignTop},
                                                                 {TextFlag::Middle, RtfWord::AlignMiddle},
                                                                 {TextFlag::Bottom, RtfWord::AlignBottom}};
    static constexpr std::pair<TextFlag, RtfWord> kHorizontal[] = {{TextFlag::Left, RtfWord::AlignLeft},
                                                                   {TextFlag::Center, RtfWord::AlignCenter},
                                                                   {TextFlag::Right, RtfWord::AlignRight}};
    const auto writeAlignment = [&](const auto& words, TextFlags field) {
        for (const auto& [flag, word] : words) {
            if ((m_text.GetFlags() & field) == flag) {
                m_out.Word(word);
            }
        }
    };
    const Format& base = m_formats[0];
    m_out.Word(RtfWord::SectionDefaults);
    m_out.Word(RtfWord::LineNumberDistance, 0);
    writeAlignment(kVertical, kVerticalAlignmentFlags);
    m_out.Word(RtfWord::ParagraphDefaults);
    m_out.Word(RtfWord::Plain);
    WriteDifferences(base, {.font = base.font, .halfPoints = -1, .color = -1, .effects = {}});
    m_out.Word(RtfWord::Language, kNoLanguage);
    writeAlignment(kHorizontal, kHorizontalAlignmentFlags);
    m_out.EndWord();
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
        if (format.effects.Has(effect)) {
            m_out.Word(word);
        } else if (from.effects.Has(effect)) {
            m_out.Word(word, 0);
        }
    }
}

void RtfWriter::WriteBody() {
    // Format 0 needs no group: it is that of the defaults.
    FormatIndex group = 0;
    bool atParagraphStart = true;
    for (const CRTChar& c : m_chars) {
        if (c.format != group || atParagraphStart) {
            if (group != 0) {
                m_out.CloseGroup();
            }
            group = c.format;
            if (group != 0) {
                m_out.OpenGroup();
                WriteDifferences(m_formats[group], m_formats[0]);
            }
        }
        atParagraphStart = c.code == kParagraphEnd;
        if (c.code == kParagraphEnd || c.code == kTabChar) {
            m_out.Word(c.code == kTabChar ? RtfWord::Tab : RtfWord::Paragraph);
            m_out.EndWord();
        } else {
            m_out.Char(c.code);
        }
    }
    if (group != 0) {
        m_out.CloseGroup();
    }
}

}  // namespace

std::string RTFWriteDocument(const CRichText& text, TextRange range) {
    return RtfWriter{text, range}.Write();
}

std::string CRichText::WriteRTF() const {
    return RTFWriteDocument(*this, GetCopiedRange());
}

}  // namespace ledgrove
