// The dialogs' exchanges of numbers, lengths, percentages and colours with their fields: numbers in the user's
// format, lengths in inches or centimetres, percentages stored as fractions.
#pragma once

#include <cstdint>

#include "platform/base/system/win32.h"
#include "platform/framework/dialog.h"

namespace ledgrove {

void DDX_TextLocale(CDataExchange& dx, int id, double& value);
void DDX_TextLocale(CDataExchange& dx, int id, float& value);
/// Fails the exchange when the value lies outside the closed range.
void DDV_MinMaxDoubleLocale(CDataExchange& dx, int id, const double& value, double minimum, double maximum);
/// When saving: the prompt with the bounds for "%1" and "%2", the field set to the maximum, and the exchange failed.
void FailMinMaxRealLocale(CDataExchange& dx, int id, double minimum, double maximum, UINT promptId);
/// A length in logical units, shown in centimetres (`metric`) or inches.
void DDX_Measurement(CDataExchange& dx, int id, std::int32_t& length, bool metric);
void DDV_MinMaxMeasurement(CDataExchange& dx, int id, std::int32_t length, std::int32_t minimum, std::int32_t maximum,
                           bool metric);
/// A fraction, shown as a percentage.
void DDX_Percent(CDataExchange& dx, int id, double& fraction);

/// A colour button's colour, with the special colours of colors.h.
void DDX_ComboBtn(CDataExchange& dx, int id, COLORREF& color);

}  // namespace ledgrove
