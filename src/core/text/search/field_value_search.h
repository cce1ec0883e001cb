// The search through the text that shows an object's value of one custom data field.
#pragma once

#include "core/text/search/text_search.h"

namespace ledgrove {

class CFieldValueSearch final : public CTextSearch {
public:
    CFieldValueSearch(CDiagramObject& object, FieldId field);

    std::optional<EditorSelection> GetSelection() const override;
    void EndEdit() override;
    void Activate() override;

private:
    const CRTCharTable& GetChars() const override { return m_chars; }
    /// Tells the user why, when the result is no value of the field's type.
    std::optional<int> ReplaceChars(TextRange range, std::string_view bytes) override;
    void OpenEditor(CChart& chart, TextRange range) override;

    FieldId m_field;
    /// As replacements left it. The stored value may show itself otherwise, but then the positions would not hold.
    CRTCharTable m_chars;
};

}  // namespace ledgrove
