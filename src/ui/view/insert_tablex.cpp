// Insert Tablex: the format that the user picks becomes a snap sheet in the middle of the view, and the shape
// palette that goes with the format opens.
#include "core/model/chart/chart.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/ports/edit_dialog_port.h"
#include "core/ports/palette_port.h"
#include "core/ports/port.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

void CGrovView::OnInsertTablex() {
    CChart* chart = GetChart();
    if (!chart || chart->IsProtected())
        return;
    const std::optional<TablexChoice> choice = Port<EditDialogPort>::Get().AskTablex(m_hWnd);
    if (!choice)
        return;
    if (!InsertSnapSheet(*chart, choice->format, choice->title, GetVisibleRect().Center()))
        return;
    if (choice->paletteSubject.empty() || choice->paletteCollection.empty())
        return;
    Port<PalettePort>::Get().OpenPalette(choice->paletteSubject, choice->paletteCollection, GetGrovDocument());
}

}  // namespace ledgrove
