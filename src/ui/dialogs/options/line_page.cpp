// The lines page: what it shows of the preferences and the routing spacing, and what it puts back after OK.
#include "ui/dialogs/options/line_page.h"

#include "core/app/preferences.h"
#include "resources/options_ids.h"

namespace ledgrove {

// Edits the routing spacing and the rules for lines, with Fill and Apply as the two ends of the
// path. The spacing comes from GetLineSpacing and goes back through SetLineSpacing, while the
// other values live in the preferences. The vertical spacing is set up to round down when stepped,
// unlike the one across.
CLineOptionsPage::CLineOptionsPage()
    : CSpacingOptionsPage(IDD_OPTIONS_LINES, {IDC_OPTIONS_LINE_X, IDC_OPTIONS_LINE_X_SPIN, IDC_OPTIONS_LINE_Y,
                                              IDC_OPTIONS_LINE_Y_SPIN, true}) {}

void CLineOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Spacing(dx, IDC_OPTIONS_LINE_X, spacingX, true);
    DDX_Spacing(dx, IDC_OPTIONS_LINE_Y, spacingY, true);
    // The member is the button's position in its radio group, which starts at the id given: 0 for
    // the first button, 1 for the second.
    DDX_Radio(dx, IDC_OPTIONS_TEXT_ON_LINE, textPlacement);
    DDX_Check(dx, IDC_OPTIONS_LINES_TO_LINES, linesToLines);
    DDX_Check(dx, IDC_OPTIONS_UNCONNECTED_LINES, unconnectedLines);
}

bool CLineOptionsPage::OnInitDialog() {
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    InitSpacingControls();
    return true;
}

bool CLineOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_OPTIONS_TEXT_ON_LINE || id == IDC_OPTIONS_TEXT_OFF_LINE ||
                                         id == IDC_OPTIONS_LINES_TO_LINES || id == IDC_OPTIONS_UNCONNECTED_LINES)) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

void CLineOptionsPage::Fill() {
    const CPreferences& preferences = GetPreferences();
    const Size routing = GetLineSpacing();
    spacingX = ToShown(routing.cx);
    spacingY = ToShown(routing.cy);
    // These are the same untidied values that the members hold, so a page that was not opened
    // compares equal in Apply and needs no flag.
    m_shownSpacing = {spacingX, spacingY};
    textPlacement = preferences.isDefaultTextOffLine ? 1 : 0;
    linesToLines = preferences.allowLinesToLines ? 1 : 0;
    unconnectedLines = preferences.allowNonConnectedLines ? 1 : 0;
}

void CLineOptionsPage::Apply() const {
    CPreferences& preferences = GetPreferences();
    const Size routing = GetLineSpacing();
    // Starting from the current spacing lets one direction change while the other keeps its exact
    // units.
    Size newRouting = routing;
    if (spacingX != m_shownSpacing[0])
        newRouting.cx = FromShown(spacingX);
    if (spacingY != m_shownSpacing[1])
        newRouting.cy = FromShown(spacingY);
    // The setter is skipped when the converted lengths come out the same as the current ones.
    if (newRouting != routing)
        SetLineSpacing(newRouting);
    preferences.allowLinesToLines = linesToLines != 0;
    preferences.allowNonConnectedLines = unconnectedLines != 0;
    preferences.isDefaultTextOffLine = textPlacement == 1;
}

}  // namespace ledgrove
