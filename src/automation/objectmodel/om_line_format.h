// The line of whatever a format object stands for, and the whole format of a connector line.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_format.h"
#include "core/lines/line_types.h"

namespace ledgrove {

/// `COmLineFormat`: values pass through unchecked.
class COmLineFormat final : public OmClass<COmLineFormat, IOmLineFormatGlue<COmLineFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLineFormat); }

    std::int32_t GetColor() const { return Read(Attribute::LineColor); }
    void SetColor(std::int32_t color) { Write(Attribute::LineColor, color); }
    double GetWidth() const { return Read(Attribute::LineWidth); }
    /// Whole logical units, cut toward zero.
    void SetWidth(double width);
    ComPtr<IOmApplication> GetApplication() const;
    std::int32_t GetStyle() const { return Read(Attribute::LineStyle); }
    void SetStyle(std::int32_t style) { Write(Attribute::LineStyle, style); }
    std::int32_t GetCornerRadius() const { return Read(Attribute::CornerRadius); }
    void SetCornerRadius(std::int32_t radius) { Write(Attribute::CornerRadius, radius); }
};

/// The crossover sizes that scripts write, counted from 1; the line keeps them as 0 to 2.
inline constexpr std::int16_t kSmallestCrossoverSize = 1;
inline constexpr std::int16_t kLargestCrossoverSize = 3;

/// Whether a script may write the crossover style: the line draws None to Triangle alone.
constexpr bool IsCrossoverStyle(std::int32_t style) {
    return style >= static_cast<std::int32_t>(CrossoverStyle::None) &&
           style <= static_cast<std::int32_t>(CrossoverStyle::Triangle);
}

/// `COmConnectorFormat`: over the whole format of a connector line.
class COmConnectorFormat final
    : public OmClass<COmConnectorFormat, IOmConnectorFormatGlue<COmConnectorFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmConnectorFormat); }

    /// Counted from 1, as the setter takes it.
    std::int16_t GetCrossoverSize() const;
    /// IDE_OM_BAD_VALUE outside 1 to 3.
    void SetCrossoverSize(std::int16_t size);
    std::int32_t GetCrossoverStyle() const { return Read(Attribute::CrossoverStyle); }
    /// IDE_OM_BAD_VALUE outside None to Triangle.
    void SetCrossoverStyle(std::int32_t style);
    ComPtr<IOmArrowheadFormat> GetDestArrowhead() const;
    /// Takes the arrowhead of another format (ApplyArrowheadFormat).
    void SetDestArrowhead(IUnknown* arrowhead);
    ComPtr<IOmArrowheadFormat> GetSourceArrowhead() const;
    void SetSourceArrowhead(IUnknown* arrowhead);
    ComPtr<IOmLineFormat> GetLine() const;
    bool GetPathOption() const { return Read(Attribute::SegmentArrows) != 0; }
    void SetPathOption(bool on) { Write(Attribute::SegmentArrows, on ? 1 : 0); }
    ComPtr<IOmApplication> GetApplication() const;
};

HRESULT GetOmLineFormat(COmAttributeHolder* holder, int version, IOmLineFormat** result);
HRESULT GetOmConnectorFormat(COmAttributeHolder* holder, int version, IOmConnectorFormat** result);

}  // namespace ledgrove
