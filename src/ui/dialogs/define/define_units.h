// The lengths of the Define Shape pages: shown in inches or centimetres, and stepped by a tenth of an inch or a
// millimetre.
#pragma once

#include <string>

#include "platform/base/text/resource_strings.h"
#include "platform/graphics/geometry/primitives.h"
#include "resources/properties_ids.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

inline bool IsMetricUnit() {
    return GetMeasurementUnit() == MeasurementUnit::Centimeters;
}

inline int LengthStep() {
    return IsMetricUnit() ? ::MulDiv(kUnitsPerInch, 100, 254) / 10 : kUnitsPerInch / 10;
}

inline std::string UnitName() {
    return LoadResString(IsMetricUnit() ? IDS_UNIT_CENTIMETRES : IDS_UNIT_INCHES);
}

}  // namespace ledgrove
