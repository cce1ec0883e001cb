// The shadow and the 3-D effect of whatever a format object stands for.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_format.h"

namespace ledgrove {

/// `COmShadowFormat`: values pass through unchecked; the offset is its low 16 bits, sign-extended.
class COmShadowFormat final : public OmClass<COmShadowFormat, IOmShadowFormatGlue<COmShadowFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShadowFormat); }

    std::int32_t GetShadowColor() const { return Read(Attribute::ShadowColor); }
    void SetShadowColor(std::int32_t color) { Write(Attribute::ShadowColor, color); }
    std::int16_t GetShadowOffset() const { return static_cast<std::int16_t>(Read(Attribute::ShadowOffset)); }
    void SetShadowOffset(std::int16_t offset) { Write(Attribute::ShadowOffset, offset); }
    std::int32_t GetShadowType() const { return Read(Attribute::ShadowKind); }
    void SetShadowType(std::int32_t type) { Write(Attribute::ShadowKind, type); }
    ComPtr<IOmApplication> GetApplication() const;
};

/// `COmThreeDFormat`: the depth is its low 16 bits, sign-extended.
class COmThreeDFormat final : public OmClass<COmThreeDFormat, IOmThreeDFormatGlue<COmThreeDFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmThreeDFormat); }

    std::int16_t GetThreeDDepth() const { return static_cast<std::int16_t>(Read(Attribute::ThreeDDepth)); }
    void SetThreeDDepth(std::int16_t depth) { Write(Attribute::ThreeDDepth, depth); }
    std::int32_t GetStock3DStyle() const { return Read(Attribute::ThreeDKind); }
    void SetStock3DStyle(std::int32_t style) { Write(Attribute::ThreeDKind, style); }
    ComPtr<IOmApplication> GetApplication() const;
};

HRESULT GetOmShadowFormat(COmAttributeHolder* holder, int version, IOmShadowFormat** result);
HRESULT GetOmThreeDFormat(COmAttributeHolder* holder, int version, IOmThreeDFormat** result);

}  // namespace ledgrove
