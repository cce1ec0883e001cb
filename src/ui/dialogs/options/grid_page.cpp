// The grid page: what it shows of the preferences and the documents, and what it puts back after OK.
#include "ui/dialogs/options/grid_page.h"

#include <cstdint>

#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "platform/base/text/resource_strings.h"
#include "resources/options_ids.h"

namespace ledgrove {
namespace {

// Moves the channel settings, the grid snap and the ruler unit between the preferences, the open
// documents and the page. Fill takes the ruler unit from the first document, the controls edit the
// members, and Apply hands the unit to the documents and the rest to the preferences. The flag set
// in OnInitDialog matters to Apply: a page that was not opened leaves the spacings and the
// documents' units alone. Apply answers whether the views need repainting, and leaves that to its
// caller.
constexpr int kRulerUnitCount = 6;
// The texts are loaded as this id plus the row, so the six ids must be consecutive and in the
// order of the stored unit values.
constexpr int kFirstRulerUnitText = IDS_RULER_EIGHTH_INCH;

}  // namespace

CGridOptionsPage::CGridOptionsPage()
    : CSpacingOptionsPage(IDD_OPTIONS_GRID, {IDC_OPTIONS_CHANNEL_X, IDC_OPTIONS_CHANNEL_X_SPIN, IDC_OPTIONS_CHANNEL_Y,
                                             IDC_OPTIONS_CHANNEL_Y_SPIN, false}) {}

void CGridOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_CHANNEL_ALIGNMENT, channelAlignment);
    DDX_Check(dx, IDC_OPTIONS_SNAP_TO_GRID, snapToGrid);
    DDX_CBIndex(dx, IDC_OPTIONS_RULER_UNIT, rulerUnit);
    DDX_Spacing(dx, IDC_OPTIONS_CHANNEL_X, spacingX, false);
    DDX_Spacing(dx, IDC_OPTIONS_CHANNEL_Y, spacingY, false);
}

bool CGridOptionsPage::OnInitDialog() {
    const HWND list = GetDlgItem(IDC_OPTIONS_RULER_UNIT);
    for (int row = 0; row < kRulerUnitCount; ++row)
        ::SendMessageA(list, CB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(LoadResString(static_cast<UINT>(kFirstRulerUnitText + row)).c_str()));
    InitSpacingControls();
    // Tidying matches what Fill put in m_shownSpacing. A spacing of 0.98 becomes 1.0 in both
    // places, so Apply sees no change.
    spacingX = TidySpacing(spacingX);
    spacingY = TidySpacing(spacingY);
    m_shown = true;
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    // The check boxes are read from the window, so this has to follow the base class's
    // initialisation.
    UpdateEnabling();
    return true;
}

void CGridOptionsPage::UpdateEnabling() {
    const bool aligned = ::IsDlgButtonChecked(m_hWnd, IDC_OPTIONS_CHANNEL_ALIGNMENT) == BST_CHECKED;
    for (const int id :
         {IDC_OPTIONS_CHANNEL_X, IDC_OPTIONS_CHANNEL_X_SPIN, IDC_OPTIONS_CHANNEL_Y, IDC_OPTIONS_CHANNEL_Y_SPIN})
        ::EnableWindow(GetDlgItem(id), aligned);
    ::EnableWindow(GetDlgItem(IDC_OPTIONS_RULER_UNIT),
                   ::IsDlgButtonChecked(m_hWnd, IDC_OPTIONS_SNAP_TO_GRID) == BST_CHECKED);
}

bool CGridOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_OPTIONS_CHANNEL_ALIGNMENT || id == IDC_OPTIONS_SNAP_TO_GRID) && code == BN_CLICKED) {
        SetModified();
        UpdateEnabling();
        return true;
    }
    if (id == IDC_OPTIONS_RULER_UNIT && code == CBN_SELCHANGE) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

void CGridOptionsPage::Fill(const std::vector<CGrovDoc*>& documents) {
    const CPreferences& preferences = GetPreferences();
    channelAlignment = preferences.channelAlignment ? 1 : 0;
    snapToGrid = preferences.snapToGrid ? 1 : 0;
    if (!documents.empty()) {
        const std::int32_t unit = documents.front()->GetOptions().alignToRulers;
        // A unit outside 0 to 5, such as -1 or 6, selects row 0.
        rulerUnit = unit >= 0 && unit < kRulerUnitCount ? unit : 0;
    }
    spacingX = ToShown(preferences.channelSpacing.cx);
    spacingY = ToShown(preferences.channelSpacing.cy);
    // A spacing left as it was shown keeps its exact setting.
    m_shownSpacing = {TidySpacing(spacingX), TidySpacing(spacingY)};
}

bool CGridOptionsPage::Apply(const std::vector<CGrovDoc*>& documents) const {
    CPreferences& preferences = GetPreferences();
    preferences.channelAlignment = channelAlignment != 0;
    bool redraw = false;
    for (CGrovDoc* document : documents) {
        // With units 2 and 4 in two documents, OK on an opened page showing 2 changes and marks
        // only the second.
        if (!m_shown || document->GetOptions().alignToRulers == rulerUnit)
            continue;
        document->GetOptions().alignToRulers = rulerUnit;
        document->SetModifiedFlag(true);
        redraw = true;
    }
    // Without the m_shown test, an untidied 0.98 would differ from the remembered 1.0 and be
    // written back as a change.
    if (m_shown && spacingX != m_shownSpacing[0])
        preferences.channelSpacing.cx = FromShown(spacingX);
    if (m_shown && spacingY != m_shownSpacing[1])
        preferences.channelSpacing.cy = FromShown(spacingY);
    // Of the preferences here, only the snap asks for a repaint.
    if (preferences.snapToGrid != (snapToGrid != 0)) {
        preferences.snapToGrid = snapToGrid != 0;
        redraw = true;
    }
    return redraw;
}

}  // namespace ledgrove
