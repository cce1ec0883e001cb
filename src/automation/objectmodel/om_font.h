// The common font interface over the diagram's own texts: the indicators', the off-page markers' and a legend's.
#pragma once

#include <functional>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;
class CDiagramObject;
class CFontStyle;
enum class OnOff : std::int32_t;

/// What the four fonts share: each property is one field of a font style, read from where the class keeps it and
/// changed the way the class changes it. `Derived` gives `ReadStyle`, `ChangeStyle` and `ReportOnOff`. Sizes cross as
/// whole points; colours read the system colours as their current values and are written as OLE colours.
template <class Derived>
class COmFontBase : public OmClass<Derived, IOmTextFontGlue<Derived>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmDiagramFont); }

    std::int32_t GetBold() const;
    void SetBold(std::int32_t bold);
    std::int32_t GetItalic() const;
    void SetItalic(std::int32_t italic);
    std::int32_t GetUnderline() const;
    void SetUnderline(std::int32_t underline);
    std::int32_t GetStrikethrough() const;
    void SetStrikethrough(std::int32_t strikethrough);
    std::int32_t GetColor() const;
    /// IDE through the OLE colour translation's own failure, nothing changed.
    void SetColor(std::int32_t color);
    std::string GetName() const;
    void SetName(const std::string& name);
    double GetSize() const;
    /// Hundredths of a point, cut toward zero; no range.
    void SetSize(double points);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const;
    bool GetOpaque() const;
    void SetOpaque(bool opaque);

private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
    Derived& Self() { return static_cast<Derived&>(*this); }
    std::int32_t ReadOnOff(OnOff CFontStyle::*field) const;
};

/// `COmIndicatorFont`: the document's indicator font, changed in place; the owner chart's indicators are laid out
/// again, and no undo step is made.
class COmIndicatorFont final : public COmFontBase<COmIndicatorFont> {
public:
    CFontStyle ReadStyle() const;
    void ChangeStyle(const std::function<void(CFontStyle&)>& change);
    static std::int32_t ReportOnOff(OnOff value);

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// `COmOffPageConnectorFont`: the page labels' font (a non-zero selector) or the markers' font of a chart. A change
/// remakes the labels and repaints the chart in a transaction that records no undo action of its own.
class COmOffPageConnectorFont final : public COmFontBase<COmOffPageConnectorFont> {
public:
    CFontStyle ReadStyle() const;
    void ChangeStyle(const std::function<void(CFontStyle&)>& change);
    static std::int32_t ReportOnOff(OnOff value);
    void SetSelector(std::int32_t selector) { m_selector = selector; }

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    std::int32_t m_selector = 0;
};

/// `COmLegendFont`: a legend's font, changed through the selection's font command, one step with its events.
class COmLegendFont final : public COmFontBase<COmLegendFont> {
public:
    CFontStyle ReadStyle() const;
    void ChangeStyle(const std::function<void(CFontStyle&)>& change);
    static std::int32_t ReportOnOff(OnOff value);

private:
    CDiagramObject& Native() const { return *static_cast<CDiagramObject*>(GetOwnerObject()); }
};

/// New wrappers on every call; the legend font answers E_FAIL for a model version other than 8.
HRESULT GetOmIndicatorFont(CChart* chart, int version, IOmTextFont** result);
HRESULT GetOmOffPageConnectorFont(CChart* chart, std::int32_t selector, int version, IOmTextFont** result);
HRESULT GetOmLegendFont(CDiagramObject* legend, int version, IOmTextFont** result);

/// Lays the chart's indicators out again: objects with links, shapes with notes and the number labels.
void RefreshIndicators(CChart& chart);

}  // namespace ledgrove
