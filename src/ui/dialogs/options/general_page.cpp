// The general page: what it shows of the preferences, and what it puts back after OK.
#include "ui/dialogs/options/general_page.h"

#include <algorithm>
#include <array>

#include <commctrl.h>

#include "core/app/preferences.h"
#include "core/model/undo/undo_manager.h"
#include "resources/options_ids.h"
#include "ui/common/suppressed_messages.h"
#include "ui/dialogs/options/spacing_page.h"

namespace ledgrove {

// Carries two dialog switches and the undo limit through plain members between the preferences and
// the controls. Fill loads the members before the sheet opens, DoDataExchange moves them to and
// from the controls, and Apply stores them after OK. The arrows of the undo spin are handled here
// in OnNotify, which reads the typed number first and then steps it within the allowed range.
CGeneralOptionsPage::CGeneralOptionsPage() : CPropertyPageGrovEx(IDD_OPTIONS_GENERAL) {}

void CGeneralOptionsPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_FINISHED_BAR, finishedDialog);
    DDX_Check(dx, IDC_OPTIONS_WELCOME, welcomeDialog);
    DDX_Text(dx, IDC_OPTIONS_UNDO_LEVELS, undoLevels);
    DDV_MinMaxUInt(dx, undoLevels, kFewestUndoLevels, kMostUndoLevels);
}

bool CGeneralOptionsPage::OnInitDialog() {
    const bool result = CPropertyPageGrovEx::OnInitDialog();
    const HWND spin = GetDlgItem(IDC_OPTIONS_UNDO_LEVELS_SPIN);
    // Each acceleration entry keeps its delay but gets an increment of 1, so holding an arrow down
    // does not make the undo number jump by larger steps.
    std::array<UDACCEL, 10> steps{};
    const auto count =
        static_cast<UINT>(::SendMessageA(spin, UDM_GETACCEL, steps.size(), reinterpret_cast<LPARAM>(steps.data())));
    // The count reported by the control is capped at the ten slots, so the loop stays inside the
    // array.
    const UINT used = std::min<UINT>(count, static_cast<UINT>(steps.size()));
    for (UINT index = 0; index < used; ++index)
        steps[index].nInc = 1;
    if (used > 0)
        ::SendMessageA(spin, UDM_SETACCEL, used, reinterpret_cast<LPARAM>(steps.data()));
    return result;
}

bool CGeneralOptionsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_OPTIONS_FINISHED_BAR || id == IDC_OPTIONS_WELCOME) {
            SetModified();
            return true;
        }
        if (id == IDC_OPTIONS_SHOW_MESSAGES) {
            // The list is emptied at once, so a later Cancel does not bring it back, and the page
            // is not marked as modified for it.
            CSuppressedMessageSet::Get().Clear();
            return true;
        }
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

bool CGeneralOptionsPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const NMUPDOWN* step = UpDownStep(lParam);
    if (!step || step->hdr.idFrom != IDC_OPTIONS_UNDO_LEVELS_SPIN)
        return CPropertyPageGrovEx::OnNotify(wParam, lParam, result);
    // Zero lets the up-down control go on with its own position change.
    result = 0;
    SetModified();
    // A typed number that fails the exchange is left in the box, and no step is taken from it.
    if (!UpdateData(true))
        return true;
    // The upper arrow reports -1, so subtracting raises the number: 20 - (-1) = 21. The signed
    // 64-bit sum keeps a step below 0 from wrapping round before the clamp.
    const long long levels = static_cast<long long>(undoLevels) - step->iDelta;
    undoLevels = static_cast<unsigned>(std::clamp<long long>(levels, kFewestUndoLevels, kMostUndoLevels));
    UpdateData(false);
    return true;
}

void CGeneralOptionsPage::Fill() {
    const CPreferences& preferences = GetPreferences();
    finishedDialog = preferences.showFinishedDialog ? 1 : 0;
    welcomeDialog = preferences.showWelcomeDialog ? 1 : 0;
    undoLevels = static_cast<unsigned>(preferences.undoLevels);
}

void CGeneralOptionsPage::Apply() const {
    CPreferences& preferences = GetPreferences();
    preferences.showFinishedDialog = finishedDialog != 0;
    preferences.showWelcomeDialog = welcomeDialog != 0;
    preferences.undoLevels = static_cast<int>(undoLevels);
    SetUndoLevels(undoLevels);
}

}  // namespace ledgrove
