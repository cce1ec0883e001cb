// A diagram's off-page connectors through the dual model: their options, the markers' fill, line and fonts, and the
// diagram's page-break display.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;

/// `COmOffPageConnectors`, linked to its chart with the chart's wrapper cache: one wrapper a diagram. A change takes
/// effect at once, without an undo step, and marks the document modified.
class COmOffPageConnectors final
    : public OmClass<COmOffPageConnectors, IOmOffPageConnectorsGlue<COmOffPageConnectors>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmOffPageConnectors); }

    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    bool GetEnabled() const;
    /// Marks, or unmarks, the lines whose ends lie on different printed pages.
    void SetEnabled(bool enabled);
    bool GetShareNumbers() const;
    void SetShareNumbers(bool share);
    /// True for the arrow-shaped marker, false for the circle.
    bool GetArrowMarkers() const;
    void SetArrowMarkers(bool arrows);
    /// The views show the change when they are next painted.
    bool GetShowPageBreaks() const;
    void SetShowPageBreaks(bool show);
    bool GetShowPageLabels() const;
    void SetShowPageLabels(bool show);
    /// 0 numbers; 1 letters, and also a style of none that was chosen elsewhere.
    std::int32_t GetLabelStyle() const;
    /// 0 numbers, any other value letters.
    void SetLabelStyle(std::int32_t style);
    /// A new format wrapper on every call over the markers' fill, or line.
    ComPtr<IDispatch> GetFill() const;
    /// Brings the fill, or line, of the format given; IDE_OM_FORMAT_FAILED for what is no format of the model.
    void SetFill(IDispatch* format);
    ComPtr<IDispatch> GetLine() const;
    void SetLine(IDispatch* format);
    /// A new font wrapper on every call: the page labels' font, or the identifiers'.
    ComPtr<IDispatch> GetLabelFont() const;
    ComPtr<IDispatch> GetMarkerFont() const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    void Changed() const;
};

/// The diagram's one wrapper of its off-page connectors; E_FAIL for a model version other than 8.
HRESULT GetOmOffPageConnectors(CChart* chart, int version, IOmOffPageConnectors** result);

}  // namespace ledgrove
