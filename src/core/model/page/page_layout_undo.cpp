// The exchange of a page layout with its saved copy, and whether they differ.
#include "core/model/page/page_layout_undo.h"

#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"

namespace ledgrove {
namespace {

/// The layout as a file stores it.
Bytes StoredForm(const CPageLayout& layout) {
    CMemFile file;
    {
        CMemoryArchive ar{file, ArchiveMode::Store, &layout.GetDocument()};
        layout.Write(ar);
    }
    return file.GetBytes();
}

}  // namespace

bool CPageLayoutUndo::ChangedNothing() const {
    return StoredForm(m_layout) == StoredForm(m_saved);
}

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
