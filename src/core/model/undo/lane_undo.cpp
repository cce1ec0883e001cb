// Exchanges the departments' layer.
#include "core/model/undo/lane_undo.h"

namespace ledgrove {

void CDepartmentLayerUndo::Exchange() {
    m_departments.SetLayerIndex(std::exchange(m_saved, m_departments.GetLayerIndex()));
    m_departments.Invalidate();
}

}  // namespace ledgrove
