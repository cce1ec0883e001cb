// The rulers object: the program's unit of measure and whether the diagram windows show their rulers.
#include "automation/objectmodel/om_rulers.h"

#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "core/app/preferences.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

std::int32_t COmRulers::GetUnits() const {
    // Any unit but centimetres reads as 0.
    return GetMeasurementUnit() == MeasurementUnit::Centimeters ? 1 : 0;
}

void COmRulers::SetUnits(std::int32_t units) {
    if (units == 0 || units == 1) {
        // The preference is saved before the announcement below, so the new unit is in place when
        // others hear of it: 1 stores metric as true, 0 as false, and 5 skips this block and is
        // only announced.
        GetPreferences().metric = units == 1;
        GetPreferences().Save();
    }
    AnnounceUnitChange();
}

bool COmRulers::GetVisible() const {
    return AreRulersShown();
}

void COmRulers::SetVisible(bool visible) {
    SetRulersShown(visible);
}

ComPtr<IOmApplication> COmRulers::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmRulers(IOmRulers** result, int version) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    // The object holds no state, so no link or cache goes with it.
    return CreateOmObject<COmRulers>(result);
}

}  // namespace ledgrove
