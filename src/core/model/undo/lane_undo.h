// Undo actions for the layer of the departments, and for the lanes that objects belong to.
#pragma once

#include "core/diagramtypes/lanes/department_undo.h"

namespace ledgrove {

/// The layer on which the departments lie.
class CDepartmentLayerUndo final : public CExchangeUndo {
public:
    explicit CDepartmentLayerUndo(CDepartments& departments)
        : m_departments{departments}, m_saved{departments.GetLayerIndex()} {}

private:
    void Exchange() override;

    CDepartments& m_departments;
    int m_saved;
};

// One action keeps all that ties an object to its lanes, the names of the lanes that it skips included. A change of a
// department records it for each shape that the change moves, those that span or skip the lane among them.
using CObjectLaneUndo = CDepartmentMembershipUndo;
using CShapeLaneUndo = CDepartmentMembershipUndo;
using CShapeDepartmentUndo = CDepartmentMembershipUndo;

}  // namespace ledgrove
