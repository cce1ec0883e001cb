// The guidelines of a diagram in the dual model.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;

/// `COmGuidelines`, linked to its chart: the horizontal guidelines numbered first, then the vertical ones.
class COmGuidelines final : public OmClass<COmGuidelines, IOmGuidelinesGlue<COmGuidelines>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGuidelines); }

    /// Orientation 1 is horizontal (the position a y), 0 vertical; any other IDE_OM_BAD_VALUE. A position that its
    /// list holds already adds nothing.
    void DoAdd(std::int32_t position, std::int32_t orientation);
    std::int32_t GetCount() const;
    ComPtr<IOmGuideline> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;
    void DoClear();
    bool GetGuidelinesOn() const;
    void SetGuidelinesOn(bool on);

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// `COmGuideline`: a place in one of the chart's two lists, not a guideline; it keeps its place when the list
/// changes. A place past the list's end answers IDE_OM_ITEM_NOT_FOUND.
class COmGuideline final : public OmClass<COmGuideline, IOmGuidelineGlue<COmGuideline>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGuideline); }

    void DoDelete();
    std::int32_t GetOrientation() const { return m_orientation; }
    std::int32_t GetPosition() const;
    /// Two guidelines of a list may then share a position.
    void SetPosition(std::int32_t position);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

    void SetPlace(int index, std::int32_t orientation) {
        m_index = index;
        m_orientation = orientation;
    }

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
    /// The list's kind and a place that it has, or the failure.
    int CheckedIndex() const;

    int m_index = 0;
    std::int32_t m_orientation = 1;
};

HRESULT GetOmGuidelines(CChart* chart, int version, IOmGuidelines** result);
/// A new object on every call.
HRESULT GetOmGuideline(CChart* chart, int index, std::int32_t orientation, int version, IOmGuideline** result);

}  // namespace ledgrove
