// The macro project object hands out the scopes that it was made with.
#include "automation/objectmodel/om_vba_project.h"

#include "automation/macros/macro_project.h"
#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/om_application.h"

namespace ledgrove {

// Gathers a project's five scope objects in one fixed order, wraps them in a new object and links
// that to its owner if there is one.
ComPtr<IOmApplication> COmVbaProject::GetApplication() const {
    return GetOmApplicationInterface();
}

COmVbaProject::Scopes GetProjectScopes(CMacroProject* project) {
    COmVbaProject::Scopes scopes;
    if (!project)
        return scopes;
    // The getters of COmVbaProject read by position, so this order must match theirs: AnyShape
    // stands second and is read as m_scopes[1].
    const EventScope order[] = {EventScope::AnyObject, EventScope::AnyShape, EventScope::AnyConnector,
                                EventScope::AnyDepartment, EventScope::AnyDiagram};
    for (std::size_t index = 0; index < scopes.size(); ++index)
        scopes[index] = ComPtr<IDispatch>{&project->GetScope(order[index])};
    return scopes;
}

HRESULT GetOmVbaProject(COmVbaProject::Scopes scopes, void* owner, WrapperCache* cache, IOmVbaProject** result) {
    if (const HRESULT made = CreateOmObject<COmVbaProject>(result, std::move(scopes)); FAILED(made))
        return made;
    // The cast holds because the object was made as a COmVbaProject just above.
    if (owner)
        static_cast<COmVbaProject&>(**result).LinkTo(owner, cache);
    return S_OK;
}

}  // namespace ledgrove
