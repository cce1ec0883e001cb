// The snap-sheet names that the shapes of a diagram carry, through the dual model: a view that neither gives nor
// takes names.
#pragma once

#include <cstdint>
#include <string>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CChart;

/// `COmSnapSheets`, linked to its chart with the chart's wrapper cache: one wrapper a diagram, which walks the
/// diagram's shapes afresh on every call, lower layers first and front to back within a layer.
class COmSnapSheets final : public OmClass<COmSnapSheets, IOmSnapSheetsGlue<COmSnapSheets>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmSnapSheets); }

    /// The shapes that carry a name that is not empty; a name that two carry counts twice.
    std::int32_t GetCount() const;
    /// From 1; IDE_OM_ITEM_NOT_FOUND outside.
    std::string GetItem(std::int16_t index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IDispatch> GetApplication() const;
    ComPtr<IDispatch> GetParent() const;
    /// The first shape that carries exactly that name, an empty one too; IDE_OM_NO_SUCH_SNAP_SHEET when none does.
    ComPtr<IDispatch> FindShape(const std::string& name) const;

private:
    CChart& Native() const { return *static_cast<CChart*>(GetOwnerObject()); }
};

/// The diagram's one wrapper of its snap sheets; E_FAIL for a model version other than 8.
HRESULT GetOmSnapSheets(CChart* chart, int version, IOmSnapSheets** result);

}  // namespace ledgrove
