// The Options sheet: grid, lines, spelling, folders and general preferences, written back only after OK.
#pragma once

#include "ui/dialogs/property_sheets.h"

namespace ledgrove {

/// The sheet's pages, in tab order.
enum class OptionsPage : UINT { Grid = 0, Lines = 1, Spelling = 2, Folders = 3, General = 4 };

class COptionsDlg : public CGrovPropertySheet {
public:
    explicit COptionsDlg(OptionsPage startPage);
};

/// Runs the sheet on that page; after OK every preference it shows is in force and stored. True on OK.
bool DoOptionsDialog(OptionsPage startPage);

}  // namespace ledgrove
