// The paragraphs of a text through the dual model: their collection, each paragraph and its format.
#pragma once

#include <cstdint>
#include <optional>

#include "automation/objectmodel/om_text.h"
#include "core/text/model/char_table.h"
#include "core/text/model/text_flags.h"

namespace ledgrove {

/// `COmParagraphs`: the paragraphs of one text, read afresh at every call. New on every request.
class COmParagraphs final : public OmClass<COmParagraphs, IOmParagraphsGlue<COmParagraphs>, COmTextLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmParagraphs); }

    /// The paragraph records less the trailing one.
    std::int32_t GetCount() const;
    /// E_FAIL for an index that is no number or names no record with characters.
    ComPtr<IOmParagraph> GetItem(const VARIANT& index) const;
    /// One paragraph object for each record that `Item` takes, in order.
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmObject> GetParent() const;

private:
    /// The record at a 0-based position that `Item` takes, or -1.
    int FindRecord(const VARIANT& index) const;
    ComPtr<IOmParagraph> MakeParagraph(int position) const;
};

/// The paragraph wrappers' shared part: which record of the text they stand for. A paragraph object does not follow
/// its paragraph when earlier ones come or go.
class COmParagraphLinkBase : public COmTextLinkBase {
public:
    void SetParagraph(std::int32_t paragraph) { m_paragraph = paragraph; }
    std::int32_t GetParagraph() const { return m_paragraph; }

protected:
    COmParagraphLinkBase() = default;
    ~COmParagraphLinkBase() = default;

    /// The record at the index, unless the text has no paragraph there: null at or past the records, and for the
    /// trailing record without characters.
    const CRTParagraph* FindRecord(const CRichText& text) const;
    /// E_FAIL, without error information, where `FindRecord` finds none.
    const CRTParagraph& GetRecord(const CRichText& text) const;

private:
    std::int32_t m_paragraph = 0;
};

/// `COmParagraph`: the text of one paragraph, ranges over it, its format and its indent.
class COmParagraph final : public OmClass<COmParagraph, IOmParagraphGlue<COmParagraph>, COmParagraphLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmParagraph); }

    /// 1-based positions inside the paragraph; an end of 0 is its last character. E_FAIL outside it.
    ComPtr<IOmTextRange> Range(std::int32_t start, std::int32_t end) const;
    ComPtr<IOmParagraphFormat> GetFormat() const;
    /// Without its paragraph end.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Replaces the whole paragraph, its end included: a text that ends without one joins the next paragraph.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    ComPtr<IOmApplication> GetApplication() const;
    /// A range over the first two characters of the text.
    ComPtr<IOmTextRange> GetParent() const;
    /// One bullet level more or less, one undo step; an index past the paragraphs changes nothing.
    void DoIndent() { ChangeIndent(true); }
    void DoOutdent() { ChangeIndent(false); }

private:
    ComPtr<IOmTextRange> MakeRange(int first, int last) const;
    std::string ReadText(PlainTextOptions options) const;
    void ChangeIndent(bool increase);
};

/// `COmParagraphFormat`: the alignment, bullet and line spacing of one paragraph.
class COmParagraphFormat final
    : public OmClass<COmParagraphFormat, IOmParagraphFormatGlue<COmParagraphFormat>, COmParagraphLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmParagraphFormat); }

    /// 0 left (also without an alignment of its own), 1 right, 2 center.
    std::int32_t GetAlignment() const;
    /// E_FAIL for another value.
    void SetAlignment(std::int32_t alignment);
    /// The character of a first-level bullet of the model's bullet set; 0 for a paragraph without a first-level
    /// bullet. Another character of a first-level bullet leaves the caller's value as it was.
    STDMETHODIMP get_Bullet(LONG* bullet) override;
    std::int32_t GetBullet() const;
    /// 0 removes the bullet; another character (its low 16 bits) gives the paragraph that bullet.
    void SetBullet(std::int32_t bullet);
    /// Whether `GetBullet` reads a bullet of the character, were the paragraph given it: the paragraph draws a
    /// first-level bullet and the character is of the model's set.
    bool ReadsBulletOf(CharCode character) const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmParagraph> GetParent() const;
    std::int16_t GetLineSpacing() const;
    /// E_FAIL below 0. The object is fitted to its text.
    void SetLineSpacing(std::int16_t points);
    double GetLineSpacingLines() const;
    void SetLineSpacingLines(double lines);

private:
    /// What `get_Bullet` reads; none for a first-level bullet of a character outside the model's set.
    std::optional<std::int32_t> FindBullet() const;
    /// A change of the paragraph: recorded, made, and ended; nothing when the change cannot be opened.
    template <class Change>
    void ChangeParagraph(Change&& change, bool fit = false);
};

/// A new collection of the paragraphs of a text of the owner; E_FAIL for another owner or model version.
HRESULT GetOmParagraphs(const CTextAreaRef& owner, int area, bool note, int version, IOmParagraphs** result);
/// New wrappers of the paragraph at a 0-based position.
HRESULT GetOmParagraph(const CTextAreaRef& owner, int area, int paragraph, bool note, int version,
                       IOmParagraph** result);
HRESULT GetOmParagraphFormat(const CTextAreaRef& owner, int area, int paragraph, bool note, int version,
                             IOmParagraphFormat** result);

/// The model's number of a horizontal alignment, as a paragraph and a text frame read it: 1 right, 2 centred, and 0
/// for the left and for an alignment that follows the text.
std::int32_t GetModelAlignment(HorizontalAlignment alignment);
/// The alignment of the model's number; nothing for a number outside 0 to 2.
std::optional<HorizontalAlignment> GetAlignmentOfModel(std::int32_t number);

}  // namespace ledgrove
