// Short ways to make rich texts and to say what is in them.
#pragma once

#include "core/model/styles/font_style.h"
#include "core/text/editing/formatter.h"
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"

#include <gmock/gmock.h>

namespace ledgrove {

inline void PrintTo(const TextRange& range, std::ostream* out) {
    *out << '[' << range.first << ", " << range.end << ')';
}

inline constexpr COLORREF kRed = RGB(200, 0, 0);
inline constexpr TextFlags kTopLeft{TextFlag::Top, TextFlag::Left};

inline CFontDesc MakeFont(const char* face, int points, FontEffects effects = {}) {
    return {.face = face, .size = PointsToSize(points), .style = effects, .rotation = 0, .vertical = 0};
}

/// Each run of one format as "face points effects colour:characters".
inline std::vector<std::string> DescribeRuns(const CRichText& text) {
    std::vector<std::string> runs;
    std::string last;
    for (const CRTChar& c : text.GetChars().GetRange()) {
        const CFontDesc& font = text.GetFormatFontDesc(c.format);
        const std::string format =
            (testing::Message{} << font.face << ' ' << SizeToPoints(font.size) << ' ' << font.style.ToBits() << ' '
                                << std::hex << text.GetFormats().GetAt(c.format).color << ':')
                .GetString();
        if (std::exchange(last, format) != format) {
            runs.push_back(format);
        }
        AppendCharBytes(runs.back(), c.code);
    }
    return runs;
}

inline std::vector<std::string> GetLineTexts(const CRichText& text) {
    std::vector<std::string> lines;
    for (const CRTLine& line : text.GetLines().lines) {
        lines.push_back(text.GetChars().GetText(line.range, PlainTextOption::KeepTabs));
    }
    return lines;
}

inline void AlignParagraph(CRichText& text, int index, HorizontalAlignment alignment) {
    CRTParagraph paragraph = text.GetParagraphs()[index];
    paragraph.alignment = alignment;
    text.SetParagraph(index, paragraph);
}

/// Shows whatever a test puts into the string that it shares with its copies.
class VariableField final : public InlineField {
public:
    explicit VariableField(const std::string& value) : m_value(value) {}

    std::unique_ptr<InlineField> CloneInline() const override { return std::make_unique<VariableField>(m_value); }
    std::optional<std::string> Evaluate(CDiagramObject*) const override { return m_value; }
    TextFieldKind GetKind() const override { return {}; }
    std::uint32_t GetTag() const override { return 0; }
    void WriteInline(CArchiveEx&) const override { ADD_FAILURE() << "not meant to be stored"; }

private:
    const std::string& m_value;
};

class TextTest : public testing::Test {
protected:
    /// In Courier New at 12 points, whose characters are all this wide.
    static constexpr int kCell = 144;

    /// With nothing selected, and the caret at its end.
    std::unique_ptr<CRichText> MakeText(std::string_view bytes, int width = 0, TextFlags flags = kTopLeft) {
        auto text = CRichText::Create(flags, fonts, {}, MakeFont("Courier New", 12), kBlack);
        text->SetLayout(flags, width, kUnitsPerInch * 10);
        text->InsertAt(0, bytes);
        return text;
    }

    static void Append(CRichText& text, std::string_view bytes, const CFontDesc& font, COLORREF color = kBlack) {
        text.InsertText(text.GetCharCount(), bytes, text.MakeFormat(font, color));
    }

    /// Several faces, sizes, colours and effects, and a plain, a centred, a bulleted and a wide-spaced paragraph.
    std::unique_ptr<CRichText> MakeMixedText() {
        auto text = MakeText("Plain {a\\b}\t", 3 * kUnitsPerInch);
        Append(*text, "bold caf\xE9\r", MakeFont("Times New Roman", 14, FontEffect::Bold), kRed);
        Append(*text, "centred\r", MakeFont("Arial", 9, {FontEffect::Italic, FontEffect::Underline}));
        Append(*text, " bullet\r", MakeFont("Arial", 20, FontEffect::StrikeOut), RGB(0, 0, 255));
        Append(*text, "last", MakeFont("Courier New", 12));
        AlignParagraph(*text, 1, HorizontalAlignment::Center);
        text->SetBullets(2);
        text->SetParagraphSpacing(3, SpacingUnit::Points, 18);
        return text;
    }

    CFontTable fonts;
};

}  // namespace ledgrove
