// A group through the dual model: its members, ungrouping, its diagram and its object.
#pragma once

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CGroup;

/// `COmGroup`, linked to the group with its wrapper cache; new on every request. A wrapper of no group answers
/// E_UNEXPECTED.
class COmGroup final : public OmClass<COmGroup, IOmGroupGlue<COmGroup>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmGroup); }

    /// The members as a set of their own, which the wrapper owns: selecting it changes nothing that the person sees
    /// selected. IDE_OM_NOT_ON_DIAGRAM for a group on no chart.
    ComPtr<IOmSelection> GetObjects() const;
    /// Frees the members, which stay on the chart as objects of their own, and leaves the group empty; one undo step.
    void DoUnGroup();
    ComPtr<IOmApplication> GetApplication() const;
    /// IDE_OM_NOT_ON_DIAGRAM for a group on no chart.
    ComPtr<IOmDiagram> GetParent() const;
    ComPtr<IOmObject> GetObject() const;

private:
    CGroup& Native() const { return *static_cast<CGroup*>(GetOwnerObject()); }
};

/// A new wrapper of the group; for none, one without an owner. E_FAIL for a model version other than 8.
HRESULT GetOmGroup(CGroup* group, int version, IOmGroup** result);

}  // namespace ledgrove
