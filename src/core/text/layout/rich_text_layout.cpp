// When a rich text is laid out, and the measurements that follow from its lines.
#include "core/text/layout/rt_layout.h"
#include "core/text/model/rich_text.h"

namespace ledgrove {
namespace {

int GetWidestLine(const CRTLineTable& table) {
    int widest = 0;
    for (const CRTLine& line : table.lines) {
        widest = std::max(widest, line.indent + line.width);
    }
    return LimitTextExtent(widest);
}

}  // namespace

void CRichText::SetLayout(TextFlags flags, int width, int height) {
    RichTextSettings settings = m_settings;
    settings.flags = flags;
    settings.width = std::max(LimitTextExtent(width), 0) + kCaretWidth;
    settings.height = height;
    SetSettings(settings);
    Reformat();
}

void CRichText::Reformat() {
    if (!m_owner || !UpdateFields()) {
        Relayout();
    }
}

void CRichText::Relayout() {
    InvalidateLines();
    if (GetFlags().HasAny(kGrowFlags)) {
        // Within the longest length, caret and all, as the settings keep it: a copy of the text, which an undo step
        // holds, is made through them.
        m_settings.width = LimitTextExtent(std::int64_t{GetMaxLineWidth()} + kCaretWidth);
        m_settings.height = LimitTextExtent(GetTextHeight());
        CRTLayout{*this, m_lines}.LayoutLines();
    }
}

const CRTLineTable& CRichText::GetLines() const {
    if (!m_linesAreValid) {
        CRTLayout layout{*this, m_lines};
        // A text that was never given a box has nothing to wrap to.
        if (GetFlags().Has(TextFlag::GrowWidth) || GetBoxWidth() <= 0) {
            layout.BreakLines(std::nullopt);
        } else {
            layout.BreakLines(GetBoxWidth(), m_owner ? GetBreakAllowance(*m_owner, *this) : 0);
        }
        layout.LayoutLines();
        m_linesAreValid = true;
    }
    return m_lines;
}

int CRichText::GetTextHeight(bool withEmptyLastLine) const {
    const CRTLine& last = GetLines().lines.back();
    return withEmptyLastLine || !last.range.IsEmpty() ? last.Bottom() : last.top;
}

int CRichText::GetMaxLineHeight() const {
    return std::ranges::max(GetLines().lines, {}, &CRTLine::height).height;
}

int CRichText::GetMaxLineWidth() const {
    return GetWidestLine(GetLines());
}

int CRichText::GetNaturalWidth() const {
    CRTLineTable unwrapped;
    CRTLayout{*this, unwrapped}.BreakLines(std::nullopt);
    return GetWidestLine(unwrapped);
}

int CRichText::GetWidestWord() const {
    int widest = 0;
    int first = 0;
    for (int position = 0; position < GetCharCount(); ++position) {
        if (IsWordSeparator(m_chars[position].code) || position == GetCharCount() - 1) {
            widest = std::max(widest, GetRangeWidth({first, position + 1}));
            first = position + 1;
        }
    }
    return widest;
}

int CRichText::RoundUpToIndentSteps(TextRange range) const {
    const int step = GetTabWidth(*this);
    return (GetRangeWidth(range) / step + 1) * step;
}

}  // namespace ledgrove
