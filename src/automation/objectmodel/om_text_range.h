// A range of the characters of a text through the dual model, and the font of such a range.
#pragma once

#include <optional>

#include "automation/objectmodel/om_text.h"
#include "core/text/fonts/font_desc.h"
#include "core/text/model/char_table.h"
#include "core/text/model/text_range.h"

namespace ledgrove {

/// `COmTextRange`: the characters from a start to an end, both 0-based and included; the positions never change after
/// the range is made, whatever happens to the text. An end inside an inserted field takes in the whole field.
class COmTextRange final : public OmClass<COmTextRange, IOmTextRangeGlue<COmTextRange>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextRange); }

    void SetPositions(std::int32_t start, std::int32_t end) {
        m_start = start;
        m_end = end;
    }

    ComPtr<IOmTextFont> GetFont() const;
    /// Paragraph ends as spaces, or as a carriage return and line feed; empty where there is no text.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Replaces the characters, and the fields that they touch, in the format of the first; one undo step.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;
    /// A new collection of the fields that lie wholly inside the range.
    ComPtr<IOmTextFields> GetTextFields() const;
    /// A field of the kind made from the parameter, at a 1-based position from the range's start (past the end: at
    /// the end), one undo step. IDE_OM_FIELD_INSERT_FAILED for a position below 1, a kind or parameter that makes no
    /// field, a note, or a change that cannot be opened.
    ComPtr<IOmTextField> InsertField(std::int32_t position, std::int32_t kind, const VARIANT& parameter);
    /// The clipboard takes the characters up to the end without it, but the last character of the text with it.
    void DoCopy();
    /// Replaces the characters up to the end, without it, with what the clipboard holds; IDE_OM_TEXT_INSERT_FAILED
    /// when nothing could be pasted.
    void DoPaste();
    /// Copies and deletes as `DoCopy` takes the characters, one undo step; the range then stands for nothing.
    void DoCut();

private:
    /// The end, or the last character of a field that it lies in.
    int GetEffectiveEnd(const CRichText& text) const;
    /// The characters from the start to the effective end, both included, within the text; a range that ends before
    /// it starts runs to the end of the text.
    TextRange GetCovered(const CRichText& text) const;
    /// What the clipboard commands select.
    TextRange GetClipboardRange(const CRichText& text) const;
    std::string ReadText(PlainTextOptions options) const;

    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
};

/// `COmTextFont`: the character font of the characters from a start to an end, both included. A value that differs
/// between them reads as 99999999 (an empty name); a change keeps the other properties of each run.
class COmTextFont final : public OmClass<COmTextFont, IOmTextFontGlue<COmTextFont>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmTextFont); }

    void SetPositions(std::int32_t start, std::int32_t end) {
        m_start = start;
        m_end = end;
    }

    std::int32_t GetBold() const;
    void SetBold(std::int32_t bold);
    std::int32_t GetColor() const;
    void SetColor(std::int32_t color);
    std::int32_t GetItalic() const;
    void SetItalic(std::int32_t italic);
    std::string GetName() const;
    void SetName(const std::string& name);
    /// Whole points.
    double GetSize() const;
    /// Hundredths of a point are kept; IDE_OM_NOT_POSITIVE for a size below one of them.
    void SetSize(double points);
    std::int32_t GetStrikethrough() const;
    void SetStrikethrough(std::int32_t strikethrough);
    std::int32_t GetUnderline() const;
    void SetUnderline(std::int32_t underline);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
    /// Of the whole text.
    bool GetOpaque() const;
    void SetOpaque(bool opaque);

    /// Whether the font reaches no character of its text, as a font past the text's end or of an empty text: its
    /// setters then change nothing.
    bool ReachesNoCharacter() const;

private:
    /// The characters that a change of the font reaches.
    TextRange GetReached(const CRichText& text) const;
    /// The format of the character at the end; nothing when the characters differ.
    std::optional<FormatIndex> ReadFormat(const CRichText& text) const;
    std::int32_t ReadEffect(FontEffect effect) const;
    void WriteEffect(FontEffect effect, std::int32_t on);
    /// Gives every run of the characters the format that `change` makes of its font and colour, one undo step.
    template <class Change>
    void ApplyToRuns(Change&& change);

    std::int32_t m_start = 0;
    std::int32_t m_end = 0;
};

/// Characters of a text by their places from 0, the end included.
struct TextBounds {
    int first = 0;
    int last = 0;
};
/// The characters `start` to `end` of a text of `count` characters as a method's caller names them: from 1, `end` one
/// past the last, 0 for the text's end. Null when they are not inside the text.
std::optional<TextBounds> TextRangeBounds(int count, std::int32_t start, std::int32_t end);

/// A new range over characters of a text of the owner, the end included; E_FAIL for another owner or model version.
HRESULT GetOmTextRange(const CTextAreaRef& owner, int area, int start, int end, bool note, int version,
                       IOmTextRange** result);
/// A new font over characters of a text of the owner, the end included.
HRESULT GetOmTextFont(const CTextAreaRef& owner, int area, int start, int end, bool note, int version,
                      IOmTextFont** result);

}  // namespace ledgrove
