// How the control words of Rich Text Format are spelled.
#include "core/text/rtf/rtf_words.h"

#include <algorithm>

namespace ledgrove {
namespace {

// Maps between control words and their spellings through one table, used in both directions. The
// writer asks for the spelling of a word and gets the first row that has it; the reader looks up a
// spelling and gets the word, or nothing if it is unknown. Several spellings may share a word,
// which is how variants are read alike.
struct Spelling {
    std::string_view text;
    RtfWord word;
};

using enum RtfWord;

/// Of several spellings of a word, the first is written.
// clang-format off
constexpr Spelling kSpellings[] = {
    {"rtf", Document}, {"ansi", Ansi}, {"deff", DefaultFont}, {"deflang", DefaultLanguage},
    {"fonttbl", FontTable}, {"f", Font},
    {"fnil", NoFamily}, {"froman", Roman}, {"fswiss", Swiss}, {"fmodern", Modern}, {"fscript", Script},
    {"fdecor", Decorative},
    {"colortbl", ColorTable}, {"red", Red}, {"green", Green}, {"blue", Blue},
    {"sectd", SectionDefaults}, {"linex", LineNumberDistance},
    {"vertalt", AlignTop}, {"vertalb", AlignBottom}, {"vertalc", AlignMiddle},
    {"pard", ParagraphDefaults}, {"ql", AlignLeft}, {"qr", AlignRight}, {"qc", AlignCenter},
    {"li", LeftIndent}, {"fi", FirstLineIndent},
    {"pn", Numbering}, {"pnlvlblt", NumberingIsBullet}, {"pnf", NumberingFont}, {"pntxtb", NumberingText},
    {"lgpara", OwnParagraph}, {"lgalign", OwnAlignment}, {"lgspacing", OwnSpacing}, {"lgunit", OwnSpacingUnit},
    {"lgbullet", OwnBulletKind}, {"lgchar", OwnBulletChar}, {"lglevel", OwnLevel},
    {"plain", Plain}, {"lang", Language}, {"fs", FontSize}, {"cf", Color},
    {"b", Bold}, {"i", Italic}, {"strike", StrikeOut},
    {"ul", Underline}, {"uld", Underline}, {"uldb", Underline}, {"ulw", Underline}, {"ulnone", UnderlineOff},
    {"par", Paragraph}, {"line", Paragraph}, {"tab", Tab}, {"endash", Dash}, {"emdash", Dash},
    {"lquote", LeftQuote}, {"rquote", RightQuote}, {"ldblquote", DoubleQuote}, {"rdblquote", DoubleQuote},
    {"bin", Binary},
    {"stylesheet", OtherDestination}, {"info", OtherDestination}, {"footnote", OtherDestination},
    {"header", OtherDestination}, {"footer", OtherDestination}, {"pntext", OtherDestination},
    {"pict", EmbeddedObject}, {"object", EmbeddedObject},
};
// clang-format on

constexpr char ToLowerAscii(char c) {
    // Changes only A to Z, so the result does not depend on the locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The result of the search is used unchecked, so each RtfWord needs a row in the table. Paragraph
// gives "par", since that row stands before "line".
std::string_view RTFGetControlWord(RtfWord word) {
    return std::ranges::find(kSpellings, word, &Spelling::word)->text;
}

std::optional<RtfWord> RTFLookupControlWord(std::string_view spelling) {
    for (const auto& [text, word] : kSpellings) {
        // Only the spelling passed in is lowered, so the table has to stay in lower case. Lengths
        // must match too: "u" does not find "ul".
        if (std::ranges::equal(spelling, text, {}, ToLowerAscii)) {
            return word;
        }
    }
    return std::nullopt;
}

}  // namespace ledgrove
