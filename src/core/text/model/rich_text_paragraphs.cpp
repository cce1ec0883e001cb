// A rich text's paragraphs: finding them, and setting their bullets, indents and line spacing.
#include "core/text/fonts/font_table.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/attributes/color.h"

namespace ledgrove {
namespace {

// Works on 64 bits so that a sum like the one in AdjustSpacing is limited before it can wrap:
// 70000 becomes 65535 and -5 becomes 0.
std::uint16_t ClampToWord(std::int64_t value) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(value, 0, 0xFFFF));
}

// Walks backwards past plain paragraphs as well as continuations, so plain text in between does
// not end a list. An index past the end starts at the last record; a negative one finds nothing.
const CRTParagraph* FindListParagraph(const CRTParagraphArray& paragraphs, int index) {
    for (index = std::min(index, paragraphs.GetCount() - 1); index >= 0; --index) {
        if (paragraphs[index].DrawsBullet()) {
            return &paragraphs[index];
        }
    }
    return nullptr;
}

}  // namespace

int CRichText::GetParagraphIndex(int position) const {
    if (position >= GetCharCount()) {
        // An unfinished last paragraph still holds the end position, while a closing paragraph end
        // hands it to the trailing record: "ab" gives 1 - 1 = 0, "ab" with a paragraph end gives
        // 1, and an empty text gives 0.
        const bool lastIsOpen = !IsEmpty() && GetCharAt(position) != kParagraphEnd;
        return m_paragraphs.GetCountWithChars() - (lastIsOpen ? 1 : 0);
    }
    const auto all = m_paragraphs.GetAll();
    // Range ends are exclusive and ascend, so the first end above the position marks its
    // paragraph: with ends 3 and 5, position 3 belongs to paragraph 1.
    const auto found = std::ranges::upper_bound(all, position, {}, [](const CRTParagraph& p) { return p.range.end; });
    return static_cast<int>(found - all.begin());
}

TextRange CRichText::GetParagraphsOf(TextRange range) const {
    range = range.ClampedTo(GetCharCount());
    // Looks up the last character, not the end, so that a range closing right behind a paragraph
    // end leaves the next paragraph out. For an empty range std::max falls back to its start.
    return {GetParagraphIndex(range.first), GetParagraphIndex(std::max(range.first, range.end - 1)) + 1};
}

HorizontalAlignment CRichText::GetAlignment(const CRTParagraph& paragraph) const {
    return paragraph.alignment != HorizontalAlignment::AsText ? paragraph.alignment
                                                              : GetHorizontalAlignment(GetFlags());
}

int CRichText::GetBulletIndent(const CRTParagraph& paragraph) const {
    if (!paragraph.HasBullet()) {
        return 0;
    }
    const HorizontalAlignment alignment = GetAlignment(paragraph);
    if (alignment == HorizontalAlignment::Center || alignment == HorizontalAlignment::Right) {
        return 2 * GetFormatHeight(GetFormatAt(paragraph.range.first));
    }
    return LimitTextExtent(std::int64_t{GetIndentStep()} * paragraph.level);
}

void CRichText::SetParagraph(int paragraph, const CRTParagraph& settings, TextUndo undo) {
    if (!m_paragraphs.GetAt(paragraph)) {
        return;
    }
    CRTParagraph changed = m_paragraphs[paragraph];
    changed.TakeSettings(settings);
    if (changed == m_paragraphs[paragraph]) {
        return;
    }
    // An unchanged paragraph has already returned, so no transaction is opened for it. Recording
    // has to come before the assignment, which overwrites the old settings.
    CTextChangeTransaction change{*this, undo, TextChange::Paragraphs};
    change.RecordParagraph(paragraph);
    m_paragraphs[paragraph] = changed;
    InvalidateLines();
    change.End();
}

// The paragraph stays as it is until the result goes to SetParagraph, but the font and format
// tables may already gain entries. The index is not checked here, so callers must do that first.
CRTParagraph CRichText::MakeBulleted(int paragraph, BulletKind kind, CharCode bulletChar, int level,
                                     const CFontDesc* font) {
    CRTParagraph bulleted = m_paragraphs[paragraph];
    const int points = SizeToPoints(GetFormatFontDesc(GetFormatAt(bulleted.range.first)).size);
    const FontNumber number = font && !font->IsEmpty() ? m_fonts->FindOrAdd(*font) : m_fonts->AddSymbolFont(points);
    bulleted.bulletKind = kind != BulletKind::None ? kind : BulletKind::Bullet;
    bulleted.bulletChar = bulletChar;
    bulleted.level = ClampToWord(level);
    bulleted.bulletFormat = MakeFormat({number, kWindowTextColor});
    // GetBulletIndent ignores the level of centred and right-aligned paragraphs, so the level
    // counts only with an alignment like this one.
    bulleted.alignment = HorizontalAlignment::Left;
    return bulleted;
}

bool CRichText::SetBullets(int paragraph, BulletKind kind, CharCode bulletChar, int level, const CFontDesc* font) {
    const CRTParagraph* old = m_paragraphs.GetAt(paragraph);
    if (!old) {
        return false;
    }
    // With None, a continuation that has no drawn bullet at or before it falls through and gets a
    // bullet of its own; otherwise a paragraph with a bullet loses it.
    if (old->HasBullet() && (kind != BulletKind::None || GetListKind(paragraph) != BulletKind::None)) {
        RemoveBullet(paragraph);
        return false;
    }
    SetParagraph(paragraph, MakeBulleted(paragraph, kind, bulletChar, level, font));
    return true;
}

bool CRichText::RemoveBullet(int paragraph) {
    const CRTParagraph* old = m_paragraphs.GetAt(paragraph);
    if (!old || !old->HasBullet()) {
        return false;
    }
    SetParagraph(paragraph, old->WithoutBullet());
    return true;
}

void CRichText::SetBulletChar(int paragraph, CharCode bulletChar, const CFontDesc* font) {
    const CRTParagraph* old = m_paragraphs.GetAt(paragraph);
    if (!old) {
        return;
    }
    // A drawn bullet keeps its kind, level and format, and `font` goes unused; other paragraphs
    // start afresh at level 1.
    CRTParagraph changed = old->DrawsBullet() ? *old : MakeBulleted(paragraph, BulletKind::Bullet, bulletChar, 1, font);
    changed.bulletChar = bulletChar;
    SetParagraph(paragraph, changed);
    Reformat();
}

CRTParagraph CRichText::MakeIndented(int paragraph, int level) {
    CRTParagraph indented = m_paragraphs[paragraph];
    if (!indented.HasBullet()) {
        return level > 0 ? MakeBulleted(paragraph, BulletKind::Continuation, kDefaultBulletChar, level) : indented;
    }
    // Only a continuation can go back to plain; a drawn bullet stops at level 1.
    if (level <= 0 && !indented.DrawsBullet()) {
        return indented.WithoutBullet();
    }
    indented.level = ClampToWord(std::max(level, 1));
    return indented;
}

void CRichText::ChangeIndent(int paragraph, bool increase) {
    if (const CRTParagraph* old = m_paragraphs.GetAt(paragraph)) {
        const int level = old->HasBullet() ? old->level : 0;
        SetParagraph(paragraph, MakeIndented(paragraph, level + (increase ? 1 : -1)));
        Reformat();
    }
}

void CRichText::SetParagraphSpacing(int paragraph, std::optional<SpacingUnit> unit, std::optional<int> value,
                                    TextUndo undo) {
    if (const CRTParagraph* old = m_paragraphs.GetAt(paragraph)) {
        CRTParagraph changed = *old;
        changed.spacing = {ClampToWord(value.value_or(old->spacing.value)), unit.value_or(old->spacing.unit)};
        SetParagraph(paragraph, changed, undo);
    }
}

void CRichText::AdjustSpacing(int delta) {
    for (int index = 0; index < m_paragraphs.GetCount(); ++index) {
        std::uint16_t& value = m_paragraphs[index].spacing.value;
        // The limit loses what it cuts off: 10 with a delta of -15 becomes 0, and a later +15
        // gives 15.
        value = ClampToWord(std::int64_t{value} + delta);
    }
    Reformat();
}

BulletKind CRichText::GetListKind(int paragraph) const {
    const CRTParagraph* list = FindListParagraph(m_paragraphs, paragraph);
    return list ? list->bulletKind : BulletKind::None;
}

CharCode CRichText::GetListBulletChar(int paragraph) const {
    const CRTParagraph* list = FindListParagraph(m_paragraphs, paragraph);
    return list ? list->bulletChar : kDefaultBulletChar;
}

}  // namespace ledgrove
