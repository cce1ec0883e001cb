// The control words of Rich Text Format that the writer and the reader know.
#pragma once

#include <optional>
#include <string_view>

namespace ledgrove {

enum class RtfWord {
    // The header
    Document,
    Ansi,
    DefaultFont,
    DefaultLanguage,
    FontTable,
    Font,
    NoFamily,  ///< The six families are in the order of GDI's.
    Roman,
    Swiss,
    Modern,
    Script,
    Decorative,
    ColorTable,
    Red,
    Green,
    Blue,
    // Sections and paragraphs
    SectionDefaults,
    LineNumberDistance,
    AlignTop,
    AlignBottom,
    AlignMiddle,
    ParagraphDefaults,
    AlignLeft,
    AlignRight,
    AlignCenter,
    LeftIndent,
    FirstLineIndent,
    Numbering,
    NumberingIsBullet,
    NumberingFont,
    NumberingText,
    // Our own group with the settings of one paragraph, which other programs read over
    OwnParagraph,
    OwnAlignment,
    OwnSpacing,
    OwnSpacingUnit,
    OwnBulletKind,
    OwnBulletChar,
    OwnLevel,
    // Character formats
    Plain,
    Language,
    FontSize,
    Color,
    Bold,
    Italic,
    Underline,
    UnderlineOff,
    StrikeOut,
    // Characters
    Paragraph,
    Tab,
    Dash,
    LeftQuote,
    RightQuote,
    DoubleQuote,
    // What is read over
    Binary,
    OtherDestination,  ///< A group that is no part of the running text.
    EmbeddedObject,
};

std::string_view RTFGetControlWord(RtfWord word);
/// Without regard to case.
std::optional<RtfWord> RTFLookupControlWord(std::string_view spelling);

}  // namespace ledgrove
