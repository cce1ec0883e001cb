// The rulers of the diagram windows: their unit and whether they show.
#pragma once

#include <cstdint>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

/// `COmRulers`: no owner, no state.
class COmRulers final : public OmClass<COmRulers, IOmRulersGlue<COmRulers>> {
public:
    static const GUID& GetClassId() { return __uuidof(OmRulers); }

    /// 0 inches, 1 centimetres.
    std::int32_t GetUnits() const;
    /// 0 and 1 choose the unit, any other value keeps it; the rulers, the views and the documents hear of it all the
    /// same. The application's OnUnitsChange is not raised.
    void SetUnits(std::int32_t units);
    bool GetVisible() const;
    void SetVisible(bool visible);
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }
};

HRESULT GetOmRulers(IOmRulers** result, int version);

}  // namespace ledgrove
