// Insert Tablex: the format that the user picks becomes a snap sheet in the middle of the view, and the shape
// palette that goes with the format opens.
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "ui/dialogs/snap_sheets/insert_tablex_dialog.h"
#include "ui/palettes/palette_host.h"
#include "ui/shell/main_frame.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

void CGrovView::OnInsertTablex() {
    CChart* chart = GetChart();
    if (!chart || chart->IsProtected())
        return;
    CInsertTablexDlg dialog{this};
    if (dialog.DoModal() != IDOK || !dialog.chosen)
        return;
    if (!InsertSnapSheet(*chart, dialog.format, dialog.title, GetVisibleRect().Center()))
        return;
    if (dialog.paletteSubject.empty() || dialog.paletteCollection.empty())
        return;
    CMainFrame* frame = GetMainFrame();
    CShapePaletteHost* palettes = frame ? frame->GetPaletteHost() : nullptr;
    if (palettes && !palettes->FindPaletteByNames(dialog.paletteSubject, dialog.paletteCollection))
        palettes->OpenShapePalette(dialog.paletteSubject, dialog.paletteCollection, nullptr, true, GetGrovDocument());
}

}  // namespace ledgrove
