// Reads the format of a rich text into a text style, and applies a text style to it.
#include "core/text/editing/formatter.h"

#include <functional>

#include "core/model/styles/font_style.h"
#include "core/text/fonts/screen_font_list.h"
#include "core/text/model/rich_text.h"
#include "platform/graphics/geometry/position.h"

namespace ledgrove {
namespace {

/// What the formatter changes is a part of the command that called it, never a step of its own.
constexpr TextUndo kFormatUndo = TextUndo::JoinOpenStep;

/// In the order of StyleAlign.
constexpr HorizontalAlignment kHorizontal[] = {HorizontalAlignment::Left, HorizontalAlignment::Center,
                                               HorizontalAlignment::Right};
// Also in the order of StyleAlign. Both conversions below take the table index less one as the
// style value, so the entries at 0, 1 and 2 stand for -1, 0 and 1; reordering a table changes what
// a style value selects.
constexpr VerticalAlignment kVertical[] = {VerticalAlignment::Top, VerticalAlignment::Middle,
                                           VerticalAlignment::Bottom};

// Turns an alignment into its style value through its place in the table. One that the table
// lacks, such as HorizontalAlignment::AsText in kHorizontal, comes out as Unset.
template <typename Alignment>
StyleAlign AlignmentToStyle(const Alignment (&table)[3], Alignment alignment) {
    const auto found = std::ranges::find(table, alignment);
    // Center is found at index 1 and gives 1 - 1 = 0. A miss has to be caught first, since it
    // would otherwise give 3 - 1 = 2.
    return found != std::end(table) ? static_cast<StyleAlign>(found - table - 1) : StyleAlign::Unset;
}

// The inverse of AlignmentToStyle. A value outside Start to End gives no alignment, which the
// callers take as a wish to leave things alone; the check also keeps the index inside the table.
template <typename Alignment>
std::optional<Alignment> AlignmentFromStyle(const Alignment (&table)[3], StyleAlign align) {
    if (align < StyleAlign::Start || align > StyleAlign::End) {
        return std::nullopt;
    }
    return table[static_cast<int>(align) + 1];
}

// Merges one more value into a field. A field that is already unset differs from a real value too,
// so it is set to unset again and does not pick up a later value by accident.
template <typename Value>
void UnsetIfDifferent(Value& field, Value other, Value unset) {
    if (field != other) {
        field = unset;
    }
}

// Starts a style from one single format; CombineFormat then narrows it by the others. The colour
// is fetched apart because it is kept in the format and not in the font description.
void ReadFormat(CFontStyle& style, const CRichText& text, FormatIndex format) {
    style.SetFromTextFormat(text.GetFormatFontDesc(format));
    style.color = text.GetFormats().GetAt(format).color;
}

// Keeps in the style only what this format shares with those read before. It needs a style that
// ReadFormat has filled, or the comparisons would be against unset fields and leave them unset.
void CombineFormat(CFontStyle& style, const CRichText& text, FormatIndex format) {
    const CFontDesc& font = text.GetFormatFontDesc(format);
    // An empty face name is the unset value here, the same one that MergeIntoFormat skips.
    if (!IsSameFace(style.faceName, font.face)) {
        style.faceName.clear();
    }
    UnsetIfDifferent(style.size, font.size, kUnsetValue);
    UnsetIfDifferent(style.color, text.GetFormats().GetAt(format).color, kUnsetColor);
    UnsetIfDifferent(style.bold, ToOnOff(font.style.Has(FontEffect::Bold)), OnOff::Unset);
    UnsetIfDifferent(style.italic, ToOnOff(font.style.Has(FontEffect::Italic)), OnOff::Unset);
    UnsetIfDifferent(style.underline, ToOnOff(font.IsUnderlined()), OnOff::Unset);
    UnsetIfDifferent(style.strikeOut, ToOnOff(font.style.Has(FontEffect::StrikeOut)), OnOff::Unset);
}

// A paragraph with a bullet counts as aligned to the start whatever it stores, in line with
// SetAlignment, which gives such paragraphs Left.
StyleAlign GetStyleAlignment(const CRichText& text, const CRTParagraph& paragraph) {
    return paragraph.HasBullet() ? StyleAlign::Start : AlignmentToStyle(kHorizontal, text.GetAlignment(paragraph));
}

void ApplyEffect(CFontDesc& font, FontEffect effect, OnOff value) {
    if (value != OnOff::Unset) {
        font.style.Set(effect, value == OnOff::On);
    }
}

/// A double-byte character keeps its face unless the new one can show it too.
bool TakesFace(const CFontDesc& font, const std::string& face, bool doubleByteChar) {
    // Three cases accept the face: a single-byte character, a double-byte character whose present
    // face has no double-byte charset either and so loses nothing, and a new face with a
    // double-byte charset.
    const CScreenFontList& faces = GetScreenFonts();
    return !doubleByteChar || !IsDoubleByteCharset(faces.GetCharset(font.face)) ||
           IsDoubleByteCharset(faces.GetCharset(face));
}

// Lays the set fields of the style over the character's own font, so that characters with
// different formats keep their differences in the unset ones. It returns the index of the
// resulting format and leaves the character as it is; storing the index is up to the caller.
FormatIndex MergeIntoFormat(CRichText& text, const CRTChar& c, const CFontStyle& style) {
    // A copy, because other characters can share the format that this description belongs to.
    CFontDesc font = text.GetFormatFontDesc(c.format);
    if (!style.faceName.empty() && !IsSameFace(font.face, style.faceName) &&
        TakesFace(font, style.faceName, IsDoubleByte(c.code))) {
        font.face = style.faceName;
        font.charset = CFontDesc::kFacesCharset;
    }
    // Zero and negative sizes both leave the font's size alone.
    if (style.size > 0) {
        font.size = style.size;
    }
    ApplyEffect(font, FontEffect::Bold, style.bold);
    ApplyEffect(font, FontEffect::Italic, style.italic);
    ApplyEffect(font, FontEffect::StrikeOut, style.strikeOut);
    // Either value clears the vertical underline: On leaves just the plain underline, and Off
    // leaves neither of the two.
    if (style.underline != OnOff::Unset) {
        ApplyEffect(font, FontEffect::Underline, style.underline);
        font.style.Set(FontEffect::VerticalUnderline, false);
    }
    if (style.angle != kUnsetValue) {
        font.rotation = style.angle;
    }
    if (style.rotation != StyleRotation::Unset) {
        font.vertical = static_cast<int>(style.rotation);
    }
    // The colour is not part of the font, so an unset one has to be carried over from the old
    // format here.
    return text.MakeFormat(font, style.color != kUnsetColor ? style.color : text.GetFormats().GetAt(c.format).color);
}

// Paragraphs with a bullet get Left whatever is asked for, also when ApplyToText passes AsText.
// The end of the range is exclusive.
void SetAlignment(CRichText& text, TextRange paragraphs, HorizontalAlignment alignment) {
    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        CRTParagraph paragraph = text.GetParagraphs()[index];
        paragraph.alignment = paragraph.HasBullet() ? HorizontalAlignment::Left : alignment;
        text.SetParagraph(index, paragraph, kFormatUndo);
    }
}

void ApplyBullet(CRichText& text, int index, int bulletChar) {
    CRTParagraph paragraph = text.GetParagraphs()[index];
    // Both kNoBullet and 0 take the bullet away. A paragraph without one is written back
    // unchanged.
    if (bulletChar == kNoBullet || bulletChar == 0) {
        paragraph = paragraph.HasBullet() ? paragraph.WithoutBullet() : paragraph;
    } else if (paragraph.DrawsBullet()) {
        // Just the character is exchanged, so the paragraph keeps its level and its other
        // settings. One that has a bullet but does not draw it goes to MakeBulleted below instead.
        paragraph.bulletChar = static_cast<CharCode>(bulletChar);
    } else {
        paragraph = text.MakeBulleted(index, BulletKind::Bullet, static_cast<CharCode>(bulletChar), 1);
    }
    text.SetParagraph(index, paragraph, kFormatUndo);
}

}  // namespace

// Fills the style from the first format and narrows it by each change of format in the range. With
// no characters to visit, the format at the start of the range alone decides.
void CRTFormatter::GetFontStyle(CFontStyle& style, TextRange range) const {
    style.MakeUnset();
    FormatIndex format = m_text.GetFormatAt(range.first);
    ReadFormat(style, m_text, format);
    for (const CRTChar& c : m_text.GetChars().GetRange(range)) {
        // Merging is needed only where the format changes: five characters with formats A A B B A
        // cost two merges, one for B and one for the return to A.
        if (c.format != format) {
            format = c.format;
            CombineFormat(style, m_text, format);
        }
    }
    ReadParagraphs(style, m_text.GetParagraphsOf(range));
}

void CRTFormatter::GetEditStyle(CFontStyle& style) const {
    if (m_text.HasSelection()) {
        GetFontStyle(style, m_text.GetSelection());
        return;
    }
    style.MakeUnset();
    ReadFormat(style, m_text, m_text.GetInsertionFormat());
    ReadParagraphs(style, GetCaretParagraph());
}

// The first group of values belongs to the text as a whole and is the same for any range. The loop
// then merges the values of the single paragraphs.
void CRTFormatter::ReadParagraphs(CFontStyle& style, TextRange paragraphs) const {
    style.verticalAlign = AlignmentToStyle(kVertical, GetVerticalAlignment(m_text.GetFlags()));
    style.opaque = ToOnOff(m_text.GetFlags().Has(TextFlag::Opaque));
    style.rotation = static_cast<StyleRotation>(GetQuarterTurns(m_text.GetDirection()));
    style.angle = m_text.GetSettings().layoutWord;
    style.bulletIndent = m_text.GetIndentStep();

    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        const CRTParagraph& paragraph = m_text.GetParagraphs()[index];
        // The first paragraph sets the field, and a later one that differs unsets it: spacings of
        // 100, 120 and 100 give 100, unset, unset. The type comes from the field and the unset
        // value alone, so the value passed is converted to it.
        const auto take = [&]<typename Value>(Value& field, std::type_identity_t<Value> value, Value unset) {
            field = index == paragraphs.first || field == value ? value : unset;
        };
        take(style.horizontalAlign, GetStyleAlignment(m_text, paragraph), StyleAlign::Unset);
        take(style.spacingMode, ToOnOff(paragraph.spacing.unit != SpacingUnit::Percent), OnOff::Unset);
        take(style.spacing, paragraph.spacing.value, kUnsetValue);
        take(style.bulletChar, paragraph.DrawsBullet() ? paragraph.bulletChar : kNoBullet, kUnsetValue);
        take(style.bulletSize, paragraph.HasBullet() ? paragraph.level : 0, kUnsetValue);
    }
}

// The text comes first because ApplyToText compares the style with the alignment that the edited
// paragraph still has. The layout is redone once, after the last change.
void CRTFormatter::ApplyFontStyle(const CFontStyle& style, TextRange range) {
    ApplyToText(style, m_text.GetParagraphsOf(range));
    // The characters come first, since a new bullet takes their size.
    if (m_text.IsEmpty()) {
        ApplyToInsertionFormat(style);
    } else {
        m_text.ChangeFormats(range, [&](const CRTChar& c) { return MergeIntoFormat(m_text, c, style); });
        // The characters around the insertion position may have a new format now, so the insertion
        // format is brought in line with them.
        m_text.SyncInsertionFormat(m_text.GetInsertionPosition());
    }
    ApplyToParagraphs(style, m_text.GetParagraphsOf(range));
    m_text.Reformat();
}

void CRTFormatter::ApplyEditStyle(const CFontStyle& style) {
    if (m_text.HasSelection()) {
        ApplyFontStyle(style, m_text.GetSelection());
        return;
    }
    // Without a selection no existing character changes: the character values go to the insertion
    // format, for what is typed next.
    ApplyToText(style, GetCaretParagraph());
    ApplyToInsertionFormat(style);
    ApplyToParagraphs(style, GetCaretParagraph());
    m_text.Reformat();
}

// Reads paragraphAlign and not horizontalAlign, which ApplyToText uses for the text as a whole. It
// does not call Reformat itself.
void CRTFormatter::ApplyParagraphStyle(const CFontStyle& style) {
    if (const auto alignment = AlignmentFromStyle(kHorizontal, style.paragraphAlign)) {
        SetAlignment(m_text, GetCommandParagraphs(), *alignment);
    }
}

TextRange CRTFormatter::GetCommandParagraphs() const {
    if (m_text.HasSelection()) {
        return m_text.GetParagraphsOf(m_text.GetSelection());
    }
    return m_text.IsBeingEdited() ? GetCaretParagraph() : m_text.GetParagraphsOf(kWholeText);
}

TextRange CRTFormatter::GetCaretParagraph() const {
    return m_text.GetParagraphsOf({m_text.GetInsertionPosition(), m_text.GetInsertionPosition()});
}

// Applies what belongs to the whole text. The paragraphs serve only for a comparison, and the
// first of them must exist while the text is being edited.
void CRTFormatter::ApplyToText(const CFontStyle& style, TextRange paragraphs) {
    // The changes are gathered in a copy, so that one comparison at the end decides whether there
    // is anything to record.
    TextFlags flags = m_text.GetFlags();
    if (const auto vertical = AlignmentFromStyle(kVertical, style.verticalAlign)) {
        flags = WithAlignment(flags, *vertical);
    }
    if (const auto horizontal = AlignmentFromStyle(kHorizontal, style.horizontalAlign)) {
        if (!m_text.IsBeingEdited()) {
            flags = WithAlignment(flags, *horizontal);
            // Outside editing the flags carry the alignment, and the paragraphs are set to follow
            // them, which drops alignments of their own. Those with a bullet stay at Left.
            SetAlignment(m_text, {0, m_text.GetParagraphs().GetCount()}, HorizontalAlignment::AsText);
        } else if (style.horizontalAlign != GetStyleAlignment(m_text, m_text.GetParagraphs()[paragraphs.first])) {
            // An alignment that was only read from the edited paragraph must not move the others.
            flags = WithAlignment(flags, *horizontal);
        }
    }
    if (style.opaque != OnOff::Unset) {
        flags.Set(TextFlag::Opaque, style.opaque == OnOff::On);
    }
    if (style.rotation != StyleRotation::Unset) {
        flags = WithDirection(flags, DirectionFromQuarterTurns(static_cast<int>(style.rotation)));
    }
    if (flags != m_text.GetFlags()) {
        CTextChangeTransaction change{m_text, kFormatUndo, TextChange::CharFormat};
        // The old flags have to be recorded before SetFlags replaces them.
        change.RecordFlags();
        m_text.SetFlags(flags);
        change.End();
    }
    if (style.angle != kUnsetValue) {
        m_text.SetLayoutWord(static_cast<std::uint16_t>(style.angle));
    }
    // Zero is a valid indent; only negative values count as unset.
    if (style.bulletIndent >= 0) {
        m_text.SetIndentStep(style.bulletIndent);
    }
}

// Unit and value of the spacing are optional separately, so that one can change while the
// paragraph keeps the other.
void CRTFormatter::ApplyToParagraphs(const CFontStyle& style, TextRange paragraphs) {
    std::optional<SpacingUnit> unit;
    if (style.spacingMode != OnOff::Unset) {
        unit = style.spacingMode == OnOff::On ? SpacingUnit::Points : SpacingUnit::Percent;
    }
    const std::optional<int> spacing = style.spacing >= 0 ? std::optional{style.spacing} : std::nullopt;
    for (int index = paragraphs.first; index < paragraphs.end; ++index) {
        m_text.SetParagraphSpacing(index, unit, spacing, kFormatUndo);
        if (style.bulletChar != kUnsetValue) {
            ApplyBullet(m_text, index, style.bulletChar);
        }
        // Runs after the bullet has been stored, since MakeIndented starts from the paragraph as
        // it is in the text by then.
        if (style.bulletSize != kUnsetValue) {
            m_text.SetParagraph(index, m_text.MakeIndented(index, style.bulletSize), kFormatUndo);
        }
    }
    // Comes last, so that SetAlignment sees which paragraphs have a bullet now: new ones get Left,
    // and those that have just lost theirs take the alignment.
    if (const auto alignment = AlignmentFromStyle(kHorizontal, style.paragraphAlign)) {
        SetAlignment(m_text, paragraphs, *alignment);
    }
}

void CRTFormatter::ApplyToInsertionFormat(const CFontStyle& style) {
    // A character with nothing but its format filled in lets MergeIntoFormat serve for text that
    // is not typed yet.
    m_text.SetInsertionFormat(MergeIntoFormat(m_text, {.format = m_text.GetInsertionFormat()}, style));
}

void SetTextAngle(CRichText& text, int ownerAngle) {
    const int angle = NormalizeAngle(ownerAngle);
    const int turns = GetQuarterTurns(text.GetDirection());
    const auto turn = [&](const CRTChar& c) {
        const CFontDesc& current = text.GetFormatFontDesc(c.format);
        // Characters that are already turned keep their format, so repeated calls with the same
        // angle create no new ones.
        if (current.rotation == angle && current.vertical == turns) {
            return c.format;
        }
        CFontDesc turned = current;
        turned.rotation = angle;
        turned.vertical = turns;
        return text.MakeFormat(turned, text.GetFormats().GetAt(c.format).color);
    };
    text.SetLayoutWord(static_cast<std::uint16_t>(angle));
    // Held by reference, so that the function object keeps it in place: every layout of a shape comes here.
    text.ChangeFormats(kWholeText, std::cref(turn));
    // The insertion format belongs to no character, so ChangeFormats does not reach it. Without
    // this step the next typed text would keep the old angle.
    text.SetInsertionFormat(turn({.format = text.GetInsertionFormat()}));
}

}  // namespace ledgrove
