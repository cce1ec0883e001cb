// What the Options pages with spacings share: a spacing across and one down, each typed beside an up-down control that
// steps it by quarters of the unit shown, and the rounding of the values shown.
#pragma once

#include <array>

#include "ui/dialogs/property_sheets.h"

// After windows.h, whose types it uses.
#include <commctrl.h>

namespace ledgrove {

/// Rounds to two decimals, halves away from zero.
double RoundToDecimals(double value);
/// A spacing within a tenth of a quarter step becomes that quarter; then it is rounded to thousandths.
double TidySpacing(double spacing);
/// One step of a spacing's up-down control, in quarters of the unit: `delta` is the control's position change (-1 for
/// the upper arrow). Rounding up starts from the quarter at or above and never goes below a quarter; rounding down
/// starts from the quarter at or below and can reach 0.
double StepSpacingUp(double spacing, int delta);
double StepSpacingDown(double spacing, int delta);

/// The step of an up-down control that a page's notice announces; null for any other notice.
const NMUPDOWN* UpDownStep(LPARAM notice);

class CSpacingOptionsPage : public CPropertyPageGrovEx {
public:
    double spacingX = 0.25;
    double spacingY = 0.25;

protected:
    struct SpacingControls {
        int editX;
        int spinX;
        int editY;
        int spinY;
        /// The up-down control of the spacing down rounds down; the one across always rounds up.
        bool roundDownY;
    };
    CSpacingOptionsPage(UINT templateId, SpacingControls controls);

    /// Joins the up-down controls to their edit boxes and shows the unit beside them.
    void InitSpacingControls();
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    /// A length in logical units in the unit shown, to two decimals.
    static double ToShown(int length);
    /// A shown value back in logical units, truncated as the setting was made.
    static int FromShown(double value);
    /// The spacing fields take any number and check it against 0 to 500.
    static void DDX_Spacing(CDataExchange& dx, int id, double& value, bool locale);

    /// The spacings as the page showed them, so that one left unchanged keeps its exact setting.
    std::array<double, 2> m_shownSpacing{};

private:
    SpacingControls m_controls;
};

}  // namespace ledgrove
