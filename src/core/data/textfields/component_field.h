// The text field whose text comes from an outside COM component.
#pragma once

#include "core/data/textfields/field_component.h"
#include "core/data/textfields/text_field.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

class CComponentTextField final : public CTextField {
public:
    explicit CComponentTextField(ComPtr<IFieldComponent> component = {})
        : CTextField{TextFieldKind::Component}, m_component{std::move(component)} {}

    /// Null when the component that a file names could not be made.
    IFieldComponent* GetComponent() const { return m_component.Get(); }

    std::unique_ptr<CTextField> Clone() const override;
    bool IsSame(const CTextField& other, bool strict) const override;
    std::string GetChartText(CChart* chart, const Rect& place) const override;
    std::string GetText(CDiagramObject* object) const override;
    std::string GetName(FieldNameVariant variant, CGrovDoc* document) const override;
    void Write(CArchiveEx& ar) const override;
    bool Read(CArchiveEx& ar) override;
    bool CanEdit() const override;
    bool Edit(HWND parent, std::span<CTextField* const> fields) override;
    bool HasSettingsPanel() const override;
    HWND CreateSettingsPanel(HWND parent, Size room, CGrovDoc* document) override;
    std::int32_t GetDefaultLabelOption(LabelOption option) const override;

private:
    std::string GetTextFor(IDispatch* context) const;

    ComPtr<IFieldComponent> m_component;
    Bytes m_unloaded;  ///< The record of a component that could not be made, to be written back as it was.
};

}  // namespace ledgrove
