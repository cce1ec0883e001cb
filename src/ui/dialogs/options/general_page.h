// The Options sheet's general page: the dialogs shown at the start and after a tool, the undo levels, and the
// messages turned off.
#pragma once

#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

class CGeneralOptionsPage : public CPropertyPageGrovEx {
public:
    CGeneralOptionsPage();

    int finishedDialog = 0;
    int welcomeDialog = 0;
    unsigned undoLevels = 0;

    void Fill();
    /// After OK; the undo levels are in force at once.
    void Apply() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;
};

}  // namespace ledgrove
