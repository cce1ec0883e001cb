// The facets' shared base.
#include "automation/dispatch/object_facet.h"

#include "automation/dispatch/application_access.h"
#include "core/model/objects/diagram_object.h"

namespace ledgrove {

// The counted reference in m_parent keeps the wrapper alive, so the plain pointer beside it stays
// usable for the facet's whole life.
CAutoObjectFacet::CAutoObjectFacet(CAutoObject* parent) : m_parentObject{parent} {
    if (parent)
        m_parent = parent->Share();
}

CDiagramObject* CAutoObjectFacet::GetDiagramObject() const {
    return m_parentObject ? m_parentObject->GetDiagramObject() : nullptr;
}

// Callers need a single null check, since a missing object and one of another kind look alike.
CDiagramObject* CAutoObjectFacet::GetObjectOfKind(ObjectType type) const {
    CDiagramObject* object = GetDiagramObject();
    return object && object->IsKindOf(type) ? object : nullptr;
}

ComPtr<IDispatch> CAutoObjectFacet::GetApplication() const {
    return GetApplicationDispatch();
}

}  // namespace ledgrove
