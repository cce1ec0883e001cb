// The text field that shows the number of the shape it belongs to, in a format of its own.
#pragma once

#include "core/data/textfields/text_field.h"
#include "core/model/numbering/shape_number.h"

namespace ledgrove {

class NumberingScheme final : public CTextField {
public:
    NumberingScheme() : CTextField{TextFieldKind::ShapeNumber} {}

    [[nodiscard]] const CShapeNumber& GetNumberFormat() const { return m_format; }
    void SetNumberFormat(const CShapeNumber& format) { m_format = format; }

    std::unique_ptr<CTextField> Clone() const override;
    bool IsSame(const CTextField& other, bool strict) const override;
    std::string GetChartText(CChart* /*chart*/, const Rect& /*place*/) const override { return {}; }
    std::string GetText(CDiagramObject* object) const override;
    std::string GetName(FieldNameVariant variant, CGrovDoc* document) const override;
    void Write(CArchiveEx& ar) const override;
    bool Read(CArchiveEx& ar) override;
    bool CanEdit() const override { return true; }
    /// Lets the user give one format to all the numbering fields among `fields`.
    bool Edit(HWND parent, std::span<CTextField* const> fields) override;

private:
    CShapeNumber m_format;
};

}  // namespace ledgrove
