// The legend of a diagram: its fill, its border, its font, its diagram and its object.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CDiagramObject;

/// `COmLegend`, over the legend object; new on every request.
class COmLegend final : public OmClass<COmLegend, IOmLegendGlue<COmLegend>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmLegend); }

    ComPtr<IOmFillFormat> GetFill() const;
    /// Takes the attributes of another format as the legend's fill, one undo step; IDE_OM_FORMAT_FAILED for anything
    /// that is no format.
    void SetFill(IUnknown* fill);
    ComPtr<IOmLineFormat> GetLine() const;
    void SetLine(IUnknown* line);
    ComPtr<IOmTextFont> GetFont() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    ComPtr<IOmObject> GetObject() const;

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
};

/// E_FAIL for a model version other than 8.
HRESULT GetOmLegend(CDiagramObject* legend, int version, IOmLegend** result);

}  // namespace ledgrove
