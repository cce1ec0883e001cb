// The undo actions of the lanes: their names, sizes, order, layout and formats, and which objects lie in them.
#pragma once

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/model/shapes/shape.h"
#include "core/model/undo/undo_action.h"

#include <string>
#include <vector>

namespace ledgrove {

/// All that ties a shape or a text block to its lanes.
struct LaneMembership {
    Ref<CDepartment> first;
    CPosition2D storedPosition;
    // Only shapes have these.
    Ref<CDepartment> second;
    Flags<LaneFlag> flags;
    Point secondOffset;
    std::vector<std::string> skippedLanes;

    static LaneMembership Of(const CDiagramObject& object);
    void ApplyTo(CDiagramObject& object) const;
    bool operator==(const LaneMembership&) const = default;
};

/// Puts an object back exactly where it was in its lanes, wherever those now are.
class CDepartmentMembershipUndo final : public CExchangeUndo {
public:
    explicit CDepartmentMembershipUndo(CDiagramObject& object)
        : m_object{&object}, m_saved{LaneMembership::Of(object)} {}

    [[nodiscard]] bool ChangedNothing() const override;

private:
    void Exchange() override;

    CObjectRef m_object;
    LaneMembership m_saved;
};

class CDepartmentRenameUndo final : public CExchangeUndo {
public:
    explicit CDepartmentRenameUndo(CDepartment& department)
        : m_department{&department}, m_saved{department.GetName()} {}

private:
    void Exchange() override;

    Ref<CDepartment> m_department;
    std::string m_saved;
};

class CDepartmentSizeUndo final : public CExchangeUndo {
public:
    explicit CDepartmentSizeUndo(CDepartment& department) : m_department{&department}, m_saved{department.GetSize()} {}

private:
    void Exchange() override;

    Ref<CDepartment> m_department;
    LaneSize m_saved;
};

class CDepartmentOrderUndo final : public CExchangeUndo {
public:
    explicit CDepartmentOrderUndo(CDepartment& lane) : m_lane{&lane}, m_savedNext{lane.GetNextLane()} {}

private:
    void Exchange() override;

    Ref<CDepartment> m_lane;
    Ref<CDepartment> m_savedNext;
};

/// Keeps the whole layout, headers included.
class CDepartmentHeaderUndo final : public CExchangeUndo {
public:
    explicit CDepartmentHeaderUndo(CDepartments& departments)
        : m_departments{departments}, m_saved{departments.GetLayout()} {}

    [[nodiscard]] bool ChangedNothing() const override { return m_departments.GetLayout() == m_saved; }

private:
    void Exchange() override;

    CDepartments& m_departments;
    LaneLayout m_saved;
};

class CDepartmentFormatsUndo final : public CExchangeUndo {
public:
    explicit CDepartmentFormatsUndo(CDepartments& departments)
        : m_departments{departments}, m_saved{departments.GetFormatBundles()} {}

private:
    void Exchange() override;

    CDepartments& m_departments;
    LaneFormats m_saved;
};

/// The size that new lanes take, without the lanes that followed it: they record their own sizes.
class CDefaultLaneSizeUndo final : public CExchangeUndo {
public:
    explicit CDefaultLaneSizeUndo(CDepartments& departments)
        : m_departments{departments}, m_saved{departments.GetDefaultLaneSize()} {}

private:
    void Exchange() override;

    CDepartments& m_departments;
    int m_saved;
};

/// Call it before a change of the object's lanes: records them, and has the object laid out and its lines follow.
void BeginLaneChange(CDiagramObject& object);

}  // namespace ledgrove
