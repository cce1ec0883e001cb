// The lanes of one shape in the dual model: the departments that it belongs to, and the names of the lanes that it
// passes without taking part in them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CDepartment;
class CShape;

/// `COmShapeDepartments`, linked to the shape, one wrapper a shape; the members are worked out on every call. Each
/// change is one undo step of the shape's diagram.
class COmShapeDepartments final
    : public OmClass<COmShapeDepartments, IOmShapeDepartmentsGlue<COmShapeDepartments>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeDepartments); }

    /// Makes the shape reach into the lane: a lane before its first one moves its leading edge there, a lane after
    /// its last one its far edge, and the lanes passed on the way are skipped; a lane that it skips is skipped no
    /// more. False for what is no lane of the model, or a shape on no diagram.
    bool Add(IDispatch* department);
    /// Skips the lane from then on; E_FAIL for a shape in one lane alone. False for what is no lane.
    bool Remove(IDispatch* department);
    std::int32_t GetCount() const;
    /// By position from 1; IDE_OM_ITEM_NOT_FOUND otherwise.
    ComPtr<IOmDepartment> GetItem(const VARIANT& index) const;
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmDiagram> GetParent() const;

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
    /// The lanes that the shape takes part in, in their order; none while the diagram shows no lanes.
    std::vector<CDepartment*> GetMembers() const;
};

/// `COmShapeDepartmentNames`, linked to the shape, one wrapper a shape: the names of the lanes that the shape skips,
/// read afresh on every call. Each change is one undo step of the shape's diagram.
class COmShapeDepartmentNames final
    : public OmClass<COmShapeDepartmentNames, IOmShapeDepartmentNamesGlue<COmShapeDepartmentNames>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmShapeDepartmentNames); }

    /// IDE_OM_NO_OBJECT_FROM_HANDLER for a name that no lane of the document has; a name there already stays once.
    bool Add(const std::string& name);
    /// IDE_OM_NO_OBJECT_FROM_HANDLER for a name that the list does not hold.
    bool Remove(const std::string& name);
    std::int32_t GetCount() const;
    std::string GetItem(const VARIANT& index) const;
    /// Leaves out empty names.
    ComPtr<IUnknown> GetNewEnum() const;
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmShape> GetParent() const;

private:
    CShape& Native() const { return *static_cast<CShape*>(GetOwnerObject()); }
};

/// The shape's first lane, or the one that it reaches last; IDE_OM_NO_DEPARTMENTS while its diagram shows no lanes.
ComPtr<IOmDepartment> GetShapeLane(CShape& shape, bool current);
/// Moves the shape across the lanes into the lane, which becomes its first, as one undo step; IDE_OM_BAD_ARGUMENT
/// for nothing, and no change for what is no lane of its diagram.
void MoveShapeToLane(CShape& shape, IDispatch* department);
/// The shape reaches into the lane from its first one, or keeps to its first alone when that is the lane, as one undo
/// step; IDE_OM_BAD_ARGUMENT for nothing, E_FAIL for what is no lane of its diagram.
void SetShapeCurrentLane(CShape& shape, IDispatch* department);

HRESULT GetOmShapeDepartments(CShape* shape, int version, IOmShapeDepartments** result);
HRESULT GetOmShapeDepartmentNames(CShape* shape, int version, IOmShapeDepartmentNames** result);

}  // namespace ledgrove
