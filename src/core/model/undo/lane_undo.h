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

// One action keeps all that ties an object to its lanes, the names of the lanes that it skips included.
using CObjectLaneUndo = CDepartmentMembershipUndo;
using CShapeLaneUndo = CDepartmentMembershipUndo;
using CShapeDepartmentUndo = CDepartmentMembershipUndo;

/// The lanes of every shape that begins or ends in a department, which must be on a chart.
class CDepartmentMembersUndo final : public CExchangeUndo {
public:
    explicit CDepartmentMembersUndo(CDepartment& department);

private:
    void Exchange() override;

    std::vector<std::unique_ptr<CObjectLaneUndo>> m_members;
};

}  // namespace ledgrove
