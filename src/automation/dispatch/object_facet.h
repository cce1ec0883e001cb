// The base of the narrower views of a drawing object: each holds the object's wrapper and finds the object through it
// afresh on every call.
#pragma once

#include "automation/dispatch/object.h"
#include "core/model/objects/object_types.h"

namespace ledgrove {

/// Made new on every request; answers as for a missing object once the object is gone or when it is of another kind.
class CAutoObjectFacet : public CDispatchTarget {
public:
    CDiagramObject* GetDiagramObject() const override;

    ComPtr<IDispatch> GetApplication() const;
    /// The drawing object's wrapper; null without one.
    ComPtr<IDispatch> GetParent() const { return m_parent; }

protected:
    explicit CAutoObjectFacet(CAutoObject* parent);

    CAutoObject* GetParentObject() const { return m_parentObject; }
    /// The object when it is of the kind.
    CDiagramObject* GetObjectOfKind(ObjectType type) const;

private:
    ComPtr<IDispatch> m_parent;
    CAutoObject* m_parentObject = nullptr;
};

}  // namespace ledgrove
