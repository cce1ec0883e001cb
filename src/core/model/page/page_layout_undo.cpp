// The exchange of a page layout with its saved copy.
#include "core/model/page/page_layout_undo.h"

#include "core/model/chart/chart.h"

namespace ledgrove {

void CPageLayoutUndo::Exchange() {
    const CPageLayout live{m_layout};
    m_layout = m_saved;
    m_saved = live;
    if (CChart* const chart = m_layout.GetChart()) {
        m_layout.UpdateFromOwner();
        chart->NotifyPagesChanged();
    }
}

}  // namespace ledgrove
