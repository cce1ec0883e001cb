// The whole format of a shape, through which its fill, line, shadow and 3-D effect are reached.
#pragma once

#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_format.h"

namespace ledgrove {

/// `COmShapeFormat`: the formats it hands out share its format object.
class COmShapeFormat final : public OmClass<COmShapeFormat, IOmShapeFormatGlue<COmShapeFormat>, COmFormatBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeFormat); }

    ComPtr<IOmFillFormat> GetFill() const;
    /// Takes the fill of another format; IDE_OM_FORMAT_FAILED for anything else.
    void SetFill(IUnknown* format);
    ComPtr<IOmLineFormat> GetLine() const;
    /// Takes the line of another format.
    void SetLine(IUnknown* format);
    ComPtr<IOmShadowFormat> GetShadow() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmThreeDFormat> GetThreeD() const;
};

HRESULT GetOmShapeFormat(COmAttributeHolder* holder, int version, IOmShapeFormat** result);

}  // namespace ledgrove
