// The sheet that gives one text area a fill and a border: a Fill and a Line page on a copy of the area's attributes,
// which the area takes when a page applies.
#pragma once

#include "platform/graphics/attributes/attribute_set.h"
#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CTextAreas;

class CTextAreaPropSheet final : public CGrovPropertySheet, public CAttributeApplier {
public:
    CTextAreaPropSheet(std::string caption, CTextAreas& areas, int index, CWnd* parent, UINT startPage);

    CAttributeSet& GetAttributes() { return m_attributes; }
    /// The area takes the sheet's set.
    void Apply() override;

private:
    CTextAreas& m_areas;
    int m_index;
    CAttributeSet m_attributes;
};

/// Opens at the Fill page (0) or the Line page (1); answers IDOK or IDCANCEL.
INT_PTR DoTextAreaFormatSheet(CTextAreas& areas, int index, CWnd* parent, UINT startPage);

}  // namespace ledgrove
