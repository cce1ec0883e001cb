// The undo action of a change of a whole page layout, its header and footer included.
#pragma once

#include "core/model/page/page_layout.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

/// Keeps a copy of the layout as it was; undo and redo exchange it with the layout. A chart's views then learn that
/// the pages changed.
class CPageLayoutUndo final : public CExchangeUndo {
public:
    explicit CPageLayoutUndo(CPageLayout& layout) : m_layout{layout}, m_saved{layout} {}

    /// The layout, its header and footer among it, stores as the copy does.
    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    CPageLayout& m_layout;
    CPageLayout m_saved;
};

}  // namespace ledgrove
