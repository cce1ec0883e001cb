// The shape format.
#include "automation/objectmodel/om_format_shape.h"

#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_fill_format.h"
#include "automation/objectmodel/om_line_format.h"
#include "automation/objectmodel/om_shadow_format.h"

namespace ledgrove {

// Builds the fill, line, shadow and 3-D wrappers over the one attribute holder of this format,
// turning a failed HRESULT into a throw, and hands that same holder to ApplyFormatPart when a fill
// or line is assigned.
ComPtr<IOmFillFormat> COmShapeFormat::GetFill() const {
    ComPtr<IOmFillFormat> fill;
    ThrowIfFailed(GetOmFillFormat(&GetHolder(), kOmModelVersion, fill.Put()));
    return fill;
}

// FormatPart::Fill limits what is taken, so assigning a whole format here leaves the line as it
// was.
void COmShapeFormat::SetFill(IUnknown* format) {
    ApplyFormatPart(format, GetHolder(), FormatPart::Fill);
}

ComPtr<IOmLineFormat> COmShapeFormat::GetLine() const {
    ComPtr<IOmLineFormat> line;
    ThrowIfFailed(GetOmLineFormat(&GetHolder(), kOmModelVersion, line.Put()));
    return line;
}

void COmShapeFormat::SetLine(IUnknown* format) {
    ApplyFormatPart(format, GetHolder(), FormatPart::Line);
}

ComPtr<IOmShadowFormat> COmShapeFormat::GetShadow() const {
    ComPtr<IOmShadowFormat> shadow;
    ThrowIfFailed(GetOmShadowFormat(&GetHolder(), kOmModelVersion, shadow.Put()));
    return shadow;
}

ComPtr<IOmApplication> COmShapeFormat::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmThreeDFormat> COmShapeFormat::GetThreeD() const {
    ComPtr<IOmThreeDFormat> threeD;
    ThrowIfFailed(GetOmThreeDFormat(&GetHolder(), kOmModelVersion, threeD.Put()));
    return threeD;
}

// Reports errors through the returned HRESULT, which callers have to check.
HRESULT GetOmShapeFormat(COmAttributeHolder* holder, int version, IOmShapeFormat** result) {
    return MakeOmFormatWrapper<COmShapeFormat>(holder, version, result);
}

}  // namespace ledgrove
