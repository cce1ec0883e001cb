// Breaks a rich text into lines and places them.
#pragma once

#include "core/text/model/line_table.h"

#include <cstdint>
#include <optional>

namespace ledgrove {

class CFontEntry;
class CRichText;
struct CRTParagraph;

/// Works in two passes on the fonts' design widths, so the result is the same on every device and at every zoom.
class CRTLayout {
public:
    /// Fills `table`, whose storage is used again.
    CRTLayout(const CRichText& text, CRTLineTable& table);

    /// The break pass: gives each line its characters and its width, and each character its advance. Without a wrap
    /// width, lines end only at paragraph ends. `allowance` is how far a word may run over and still stay on its line.
    void BreakLines(std::optional<int> wrapWidth, int allowance = 0);

    /// The layout pass: gives the lines their heights and tops, and aligns them in the text's box.
    void LayoutLines();

private:
    /// A length in 1/kFineUnitsPerInch inch.
    using Fine = std::int64_t;

    const CFontEntry& GetFont(FormatIndex format);
    /// `widthSoFar` is that of the line up to the character, which a tab needs.
    Fine MeasureChar(int position, Fine widthSoFar);

    int FindLineEnd(TextRange rest, Fine room, Fine allowance);
    /// The end of a line that is let run over to keep the character at the position, if a word ends there.
    std::optional<int> FindEndAfter(int position) const;
    int FindLineBreak(int lineFirst, int overrun) const;
    bool IsBreakCharAt(int position) const;
    void AddLine(TextRange range, int paragraph, int indent);

    void MeasureHeight(CRTLine& line, const CRTParagraph& paragraph);
    void AlignLine(CRTLine& line, const CRTParagraph& paragraph) const;
    void AlignVertically();

    const CRichText& m_text;
    CRTLineTable& m_table;
    Fine m_tabWidth;
    FormatIndex m_format = 0;
    const CFontEntry* m_font = nullptr;  ///< That of m_format, once one was asked for.
};

/// The distance between tab stops in logical units.
int GetTabWidth(const CRichText& text);

}  // namespace ledgrove
