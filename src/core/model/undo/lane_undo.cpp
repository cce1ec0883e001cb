// Exchanges the departments' layer, and the lanes of a department's shapes.
#include "core/model/undo/lane_undo.h"

#include "core/model/objects/object_iterator.h"

namespace ledgrove {

void CDepartmentLayerUndo::Exchange() {
    m_departments.SetLayerIndex(std::exchange(m_saved, m_departments.GetLayerIndex()));
    m_departments.Invalidate();
}

CDepartmentMembersUndo::CDepartmentMembersUndo(CDepartment& department) {
    for (CDiagramObject& object : CObjectIterator{*department.GetChart(), IteratorKind::AllLayers}) {
        const CShape* shape = object.AsShape();
        if (shape && (shape->GetDepartment() == &department || shape->GetCurrentDepartment() == &department))
            m_members.push_back(std::make_unique<CObjectLaneUndo>(object));
    }
}

void CDepartmentMembersUndo::Exchange() {
    for (const auto& member : m_members)
        member->Undo();
}

}  // namespace ledgrove
