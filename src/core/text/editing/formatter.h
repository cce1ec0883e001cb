// Reads the format of a rich text into a text style, and applies a text style to it.
#pragma once

#include "core/text/model/text_range.h"

namespace ledgrove {

class CFontStyle;
class CRichText;

/// Changes of paragraphs and flags are recorded in the owner's undo history. Character formats are not: every format
/// command runs in a transaction that keeps a copy of the text.
class CRTFormatter {
public:
    explicit CRTFormatter(CRichText& text) : m_text(text) {}

    /// Fills the style. What differs within the range is left unset.
    void GetFontStyle(CFontStyle& style, TextRange range = kWholeText) const;
    /// Applies the values that are set: to the characters of the range, their paragraphs, and the text as a whole.
    void ApplyFontStyle(const CFontStyle& style, TextRange range = kWholeText);

    /// The same for what the user is editing: the selection, or else the insertion format and the caret's paragraph.
    void GetEditStyle(CFontStyle& style) const;
    void ApplyEditStyle(const CFontStyle& style);

    /// Applies only the style's paragraph alignment, to GetCommandParagraphs.
    void ApplyParagraphStyle(const CFontStyle& style);

    /// The indexes of the paragraphs that a command acts on: those of the selection; without one the caret's while the
    /// text is being edited, else all.
    TextRange GetCommandParagraphs() const;

private:
    void ReadParagraphs(CFontStyle& style, TextRange paragraphs) const;
    TextRange GetCaretParagraph() const;
    void ApplyToText(const CFontStyle& style, TextRange paragraphs);
    void ApplyToParagraphs(const CFontStyle& style, TextRange paragraphs);
    void ApplyToInsertionFormat(const CFontStyle& style);

    CRichText& m_text;
};

/// Writes the angle of the owner and the text's own direction into the fonts of all characters, without recording.
void SetTextAngle(CRichText& text, int ownerAngle);

}  // namespace ledgrove
