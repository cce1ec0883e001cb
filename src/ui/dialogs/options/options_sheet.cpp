// The Options sheet, and the step that puts what its five pages show into force after OK.
#include "ui/dialogs/options/options_sheet.h"

#include <initializer_list>
#include <vector>

#include "core/app/grov_app.h"
#include "core/app/preferences.h"
#include "core/document/grov_doc.h"
#include "resources/options_ids.h"
#include "ui/dialogs/options/folders_page.h"
#include "ui/dialogs/options/general_page.h"
#include "ui/dialogs/options/grid_page.h"
#include "ui/dialogs/options/line_page.h"
#include "ui/dialogs/options/spelling_page.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

// Builds the five pages, runs them as one modal sheet and, on OK alone, applies their values and
// saves them. The pages live on the stack of DoOptionsDialog beside the sheet, so their members
// can still be read after the dialog closes.
COptionsDlg::COptionsDlg(OptionsPage startPage)
    : CGrovPropertySheet(IDS_OPTIONS_CAPTION, nullptr, static_cast<UINT>(startPage)) {
    EnableStackedTabs(true);
}

bool DoOptionsDialog(OptionsPage startPage) {
    COptionsDlg sheet{startPage};
    CGridOptionsPage grid;
    CLineOptionsPage lines;
    CSpellingPage spelling;
    CTemplatePage folders;
    CGeneralOptionsPage general;

    const std::vector<CGrovDoc*> documents = GetGrovApp().GetOpenDocuments();
    grid.Fill(documents);
    lines.Fill();
    spelling.Fill();
    general.Fill();
    // This order has to match the OptionsPage values, because the start page is passed to the
    // sheet as an index.
    for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&grid, &lines, &spelling, &folders, &general})
        sheet.AddPage(*page);
    if (sheet.DoModal() != IDOK)
        return false;

    const bool redraw = grid.Apply(documents);
    lines.Apply();
    spelling.Apply();
    if (redraw)
        UpdateViewsOfAllDocuments(ViewUpdate::Repaint);
    general.Apply();
    GetPreferences().Save();
    // The commit ends by loading the preferences again, so the other pages' values must be in them
    // by now.
    folders.Commit();
    return true;
}

}  // namespace ledgrove
