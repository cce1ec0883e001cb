// The fill of whatever a format object stands for, and the gradient of that fill.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_format.h"
#include "platform/graphics/attributes/bundles.h"

namespace ledgrove {

/// `COmFillFormat`: colours pass through as stored, the two system colours included.
class COmFillFormat final : public OmClass<COmFillFormat, IOmFillFormatGlue<COmFillFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmFillFormat); }

    std::int32_t GetFillColor() const { return Read(Attribute::FillColor); }
    /// A fill of none becomes solid in the same change.
    void SetFillColor(std::int32_t color);
    std::int32_t GetPatternColor() const { return Read(Attribute::SecondColor); }
    void SetPatternColor(std::int32_t color) { Write(Attribute::SecondColor, color); }
    std::int32_t GetFillType() const { return Read(Attribute::FillKind); }
    /// 1 none, 2 solid, 4 the first pattern, 5 the first predefined gradient; IDE_OM_BAD_VALUE for others.
    void SetFillType(std::int32_t type);
    ComPtr<IOmGradientFormat> GetGradient() const;
    ComPtr<IOmApplication> GetApplication() const;
    /// 1 to 32 for a pattern fill, else 99999999.
    std::int32_t GetFillPattern() const;
    /// 1 to 32 makes a pattern fill; IDE_OM_ITEM_NOT_FOUND for others.
    void SetFillPattern(std::int32_t pattern);
};

/// `COmGradientFormat`: the gradient stored in attribute 2, whatever the fill's type. Over a selection each field
/// reads as the objects share it, or as mixed when they differ, and a write changes that field alone in each
/// object's own gradient.
class COmGradientFormat final
    : public OmClass<COmGradientFormat, IOmGradientFormatGlue<COmGradientFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGradientFormat); }

    /// Whole degrees; -1 when mixed.
    double GetAngle() const;
    /// 0 to 360, cut to whole degrees; IDE_OM_NEGATIVE_NUMBER outside.
    void SetAngle(double degrees);
    /// One of the 18 predefined gradients, each of them for a selection; looked up without adding to the table.
    bool GetPredefined() const;
    // Answered here: a kind or a centre outside its range fails without error information.
    STDMETHODIMP get_GradientType(LONG* type) override;
    STDMETHODIMP put_CenterX(SHORT percent) override;
    STDMETHODIMP put_CenterY(SHORT percent) override;
    std::int32_t GetGradientType() const;
    /// 0 linear, 1 radial, 2 square; IDE_OM_BAD_VALUE for others.
    void SetGradientType(std::int32_t type);
    std::int16_t GetCenterX() const;
    void SetCenterX(std::int16_t percent);
    std::int16_t GetCenterY() const;
    void SetCenterY(std::int16_t percent);
    ComPtr<IOmApplication> GetApplication() const;

private:
    /// The gradient of each object that the format stands for.
    std::vector<GRADIENTDATA> ReadGradients() const;
    /// The field that the gradients share; the mixed value when they differ.
    std::int32_t ReadShared(std::int32_t (*field)(const GRADIENTDATA&)) const;
    /// Changes each gradient by `change`, which sets one field.
    void ChangeGradients(const std::function<void(GRADIENTDATA&)>& change) const;
    HRESULT PutCenter(SHORT percent, bool x);
};

HRESULT GetOmFillFormat(COmAttributeHolder* holder, int version, IOmFillFormat** result);
HRESULT GetOmGradientFormat(COmAttributeHolder* holder, int version, IOmGradientFormat** result);

}  // namespace ledgrove
