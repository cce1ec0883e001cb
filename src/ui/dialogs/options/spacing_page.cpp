// The spacings of the grid and lines pages: their rounding, their up-down steps and their unit.
#include "ui/dialogs/options/spacing_page.h"

#include <algorithm>
#include <cmath>

#include "core/app/preferences.h"
#include "platform/controls/number_fields.h"
#include "resources/options_ids.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {
namespace {

/// Logical units per unit shown.
double UnitFactor() {
    // One inch is 2.54 cm, and this is 1 / 2.54. Multiplied by the units per inch, it gives the
    // units per centimetre.
    constexpr double kInchesPerCentimetre = 0.39370078740157477;
    return GetMeasurementUnit() == MeasurementUnit::Centimeters ? kUnitsPerInch * kInchesPerCentimetre
                                                                : double{kUnitsPerInch};
}

void SetBuddy(CWnd& page, int spin, int edit) {
    ::SendMessageA(page.GetDlgItem(spin), UDM_SETBUDDY, reinterpret_cast<WPARAM>(page.GetDlgItem(edit)), 0);
}

void ShowUnit(CWnd& page) {
    const char* unit = GetMeasurementUnit() == MeasurementUnit::Centimeters ? "cm" : "inches";
    ::SetWindowTextA(page.GetDlgItem(IDC_OPTIONS_UNIT_X), unit);
    ::SetWindowTextA(page.GetDlgItem(IDC_OPTIONS_UNIT_Y), unit);
}

}  // namespace

// Works on hundredths, with a fraction that keeps the sign of the value: 0.127 becomes 12.7, then
// 13, then 0.13, and -0.127 becomes -0.13. An exact half does not pass the test, so 0.125 gives
// 0.12.
double RoundToDecimals(double value) {
    const double scaled = value * 100.0;
    double whole = std::trunc(scaled);
    const double fraction = scaled - whole;
    if (fraction > 0.5)
        whole += 1.0;
    else if (fraction < -0.5)
        whole -= 1.0;
    return whole / 100.0;
}

// Meant for spacings of 0 or more. 0.27 is 1.08 quarters and becomes 0.25; 0.48 is 1.92 quarters
// and becomes 0.5; 0.3 is 1.2 quarters and stays as it is.
double TidySpacing(double spacing) {
    const double quarters = std::trunc(4.0 * spacing);
    const double fraction = 4.0 * spacing - quarters;
    if (fraction < 0.1)
        spacing = quarters / 4.0;
    else if (fraction > 0.9)
        spacing = (quarters + 1.0) / 4.0;
    const double thousandths = std::trunc(1000.0 * spacing);
    return 1000.0 * spacing - thousandths < 0.5 ? thousandths / 1000.0 : (thousandths + 1.0) / 1000.0;
}

// From 0.3, the ceiling of 1.2 is 2 quarters: the upper arrow (-1) gives 0.75 and the lower one
// (1) gives 0.25. At 0.25 the lower arrow changes nothing.
double StepSpacingUp(double spacing, int delta) {
    const double quarters = std::max(std::ceil(4.0 * spacing) - delta, 1.0);
    return quarters / 4.0;
}

// From 0.3, 1.2 is cut to 1 quarter: the upper arrow gives 0.5 and the lower one 0. A start below
// one quarter counts as one, so the upper arrow leads from 0 to 0.5.
double StepSpacingDown(double spacing, int delta) {
    const double quarters = std::max(std::max(std::trunc(4.0 * spacing), 1.0) - delta, 0.0);
    return quarters / 4.0;
}

const NMUPDOWN* UpDownStep(LPARAM notice) {
    // The cast is valid because NMUPDOWN begins with an NMHDR. The code is checked before the
    // larger structure is used.
    const auto* header = reinterpret_cast<const NMHDR*>(notice);
    return header && header->code == UDN_DELTAPOS ? reinterpret_cast<const NMUPDOWN*>(header) : nullptr;
}

CSpacingOptionsPage::CSpacingOptionsPage(UINT templateId, SpacingControls controls)
    : CPropertyPageGrovEx(templateId), m_controls{controls} {}

double CSpacingOptionsPage::ToShown(int length) {
    return RoundToDecimals(length / UnitFactor());
}

int CSpacingOptionsPage::FromShown(double value) {
    // The tiny allowance keeps 1.1 inches from becoming one unit short through the binary fraction.
    return static_cast<int>(value * UnitFactor() + (value >= 0 ? 1e-6 : -1e-6));
}

void CSpacingOptionsPage::DDX_Spacing(CDataExchange& dx, int id, double& value, bool locale) {
    if (locale)
        DDX_TextLocale(dx, id, value);
    else
        DDX_Text(dx, id, value);
    DDV_MinMaxDoubleLocale(dx, id, value, 0.0, kLargestShownSpacing);
}

void CSpacingOptionsPage::InitSpacingControls() {
    SetBuddy(*this, m_controls.spinX, m_controls.editX);
    SetBuddy(*this, m_controls.spinY, m_controls.editY);
    ShowUnit(*this);
}

bool CSpacingOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMUPDOWN* step = UpDownStep(lParam);
    const auto spin = step ? static_cast<int>(step->hdr.idFrom) : 0;
    if (!step || (spin != m_controls.spinX && spin != m_controls.spinY))
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    // Zero allows the control's own position change; the spacing itself is computed below from the
    // text.
    result = 0;
    SetModified();
    // The typed text is taken in first, so the step starts from what the user sees. If it is
    // rejected, the spacing is not stepped.
    if (!UpdateData(true))
        return true;
    if (spin == m_controls.spinX)
        spacingX = StepSpacingUp(spacingX, step->iDelta);
    else
        spacingY =
            m_controls.roundDownY ? StepSpacingDown(spacingY, step->iDelta) : StepSpacingUp(spacingY, step->iDelta);
    UpdateData(false);
    return true;
}

}  // namespace ledgrove
