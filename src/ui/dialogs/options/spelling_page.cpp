// The spelling page: what it shows of the spelling settings, and what it hands the engine after OK.
#include "ui/dialogs/options/spelling_page.h"

#include <cstdint>

#include "platform/controls/dialog_tools.h"
#include "resources/options_ids.h"
#include "ui/spelling/spell_dialog.h"

namespace ledgrove {
namespace {

// Shows one bit of the spelling options and the path of the user's dictionary, and passes them to
// the spelling engine after OK. Fill keeps a second copy of both values, and Apply compares
// against it so that an unchanged page does not disturb the engine. The constant is the mask for
// that bit.
constexpr std::uint16_t kSkipWordsWithDigits = 1;

}  // namespace

CSpellingPage::CSpellingPage() : CPropertyPageGrovEx(IDD_OPTIONS_SPELLING) {}

void CSpellingPage::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, IDC_OPTIONS_SKIP_DIGITS, option);
    DDX_Text(dx, IDC_OPTIONS_DICTIONARY, userDictionary);
}

bool CSpellingPage::OnInitDialog() {
    if (!CPropertyPageGrovEx::OnInitDialog())
        return false;
    AutoCompleteFileName(GetDlgItem(IDC_OPTIONS_DICTIONARY), 0, 0, 0);
    return true;
}

bool CSpellingPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == IDC_OPTIONS_DICTIONARY && code == EN_CHANGE) || (id == IDC_OPTIONS_SKIP_DIGITS && code == BN_CLICKED)) {
        SetModified();
        return true;
    }
    return CPropertyPageGrovEx::OnCommand(wParam, lParam);
}

void CSpellingPage::Fill() {
    const SpellingSettings& settings = SpellingSettings::Get();
    // Only this bit is looked at, so other option bits do not affect the check box.
    option = (settings.options & kSkipWordsWithDigits) != 0 ? 1 : 0;
    userDictionary = settings.dictionaryPath;
    m_shownOption = option;
    m_shownDictionary = userDictionary;
}

void CSpellingPage::Apply() const {
    // Both values go to the engine together, so a change in either one is enough to send them.
    if (option == m_shownOption && userDictionary == m_shownDictionary)
        return;
    // With no engine, or one that is not ready, the edited values go nowhere from here.
    if (CSpellDialog* engine = GetSpellEngine(); engine && engine->IsReady())
        engine->ApplySettings(option != 0, userDictionary);
}

}  // namespace ledgrove
