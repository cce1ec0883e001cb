// Undo actions for departments, and for the lanes that objects belong to.
#pragma once

#include "core/model/objects/diagram_object.h"
#include "core/model/undo/undo_action.h"

namespace ledgrove {

class CDepartments;
enum class LaneFlag : std::uint32_t;

/// Whether a department is being inserted or removed.
enum class DepartmentChange : bool { Removed, Inserted };

/// A department's place among the others. It goes with the placement action of the department, and is recorded first.
class CDepartmentLinkUndo final : public CExchangeUndo {
public:
    CDepartmentLinkUndo(CDepartment& department, CDepartments& departments, DepartmentChange change);
    ~CDepartmentLinkUndo() override;

private:
    void Exchange() override;

    Ref<CDepartment> m_department;
    CDepartments& m_departments;
    CObjectRef m_predecessor;
    bool m_linked;
};

/// The layer on which the departments lie.
class CDepartmentLayerUndo final : public CExchangeUndo {
public:
    explicit CDepartmentLayerUndo(CDepartments& departments);

private:
    void Exchange() override;

    CDepartments& m_departments;
    int m_saved;
};

/// The lanes of a shape, or the lane of a text block. For other kinds it does nothing.
class CObjectLaneUndo final : public CExchangeUndo {
public:
    explicit CObjectLaneUndo(CDiagramObject& object);
    ~CObjectLaneUndo() override;

private:
    struct Membership {
        Ref<CDepartment> first;
        Ref<CDepartment> second;
        Point secondOffset{};
        Flags<LaneFlag> flags;
    };

    [[nodiscard]] Membership Capture() const;
    void Exchange() override;

    CObjectRef m_object;
    Membership m_saved;
};

using CShapeLaneUndo = CObjectLaneUndo;

/// The lanes of every shape that begins or ends in a department.
class CDepartmentMembersUndo final : public CExchangeUndo {
public:
    explicit CDepartmentMembersUndo(CDepartment& department);
    ~CDepartmentMembersUndo() override;

private:
    void Exchange() override;

    std::vector<std::unique_ptr<CObjectLaneUndo>> m_members;
};

/// The names of the lanes that a shape passes without taking part in them.
class CShapeDepartmentUndo final : public CExchangeUndo {
public:
    explicit CShapeDepartmentUndo(CShape& shape);
    ~CShapeDepartmentUndo() override;

private:
    void Exchange() override;

    Ref<CShape> m_shape;
    std::vector<std::string> m_saved;
};

} // namespace ledgrove
