// The note of a shape through the dual model: its text, ranges, paragraphs and tab spacing.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CRichText;
class CShape;

/// `COmShapeNote`, linked to the shape, not to its note: each call finds the note afresh, so that a wrapper handed out
/// before the shape had a note works once it has one. New on every request. Every member but the text's writers,
/// `Application` and `Parent` answers IDE_OM_NO_TEXT for a shape without a note.
class COmShapeNote final : public OmClass<COmShapeNote, IOmShapeNoteGlue<COmShapeNote>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeNote); }

    /// Paragraph ends as spaces, or as a carriage return and line feed; tabs stay.
    std::string GetText() const;
    std::string GetTextLF() const;
    /// Replaces the note's text, making the note when the shape has none; one undo step, which takes a note that it
    /// made away again. No object event is fired.
    void SetText(const std::string& text);
    void SetTextLF(const std::string& text) { SetText(text); }
    /// 1-based positions, the end included; an end of 0 is the end. An empty note gives an empty range whatever the
    /// positions; IDE_OM_BAD_TEXT_RANGE outside a note that is not empty.
    ComPtr<IOmTextRange> TextRange(std::int32_t start, std::int32_t end) const;
    ComPtr<IOmParagraphs> GetParagraphs() const;
    /// Hundredths of an inch between two default tab stops.
    std::int16_t GetTabSpacing() const;
    /// IDE_OM_VALUE_NOT_1_TO_4 for 0 or less; one undo step, taking effect at the next layout.
    void SetTabSpacing(std::int16_t spacing);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetParent() const;

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
    CRichText& GetNote() const;
};

/// A new wrapper over the shape's note; E_FAIL for a model version other than 8.
HRESULT GetOmShapeNote(CShape* shape, int version, IOmShapeNote** result);

}  // namespace ledgrove
