// The Options sheet's spelling page: the words skipped and the user's dictionary.
#pragma once

#include <string>

#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CSpellingPage : public CPropertyPageGrovEx {
public:
    CSpellingPage();

    /// Skip words with digits.
    int option = 0;
    std::string userDictionary = "User Dictionary!!!";

    /// From the spelling settings.
    void Fill();
    /// After OK, when something changed: the spelling engine takes the settings, if it is ready.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_shownOption = 0;
    std::string m_shownDictionary;
};

}  // namespace ledgrove
