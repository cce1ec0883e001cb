// The macro project object of the dual model: the scope objects through which a project's procedures hear the events
// of every object of a kind.
#pragma once

#include <array>

#include "automation/objectmodel/model_dual.h"

namespace ledgrove {

class CMacroProject;

/// `COmVbaProject`: linked to the project's owner (a document, an extension project), it holds the scope objects of
/// one project, which stand for nothing between events. Made for no owner, it answers as an object whose owner is
/// gone.
class COmVbaProject final : public OmClass<COmVbaProject, IOmVbaProjectGlue<COmVbaProject>, COmLinkBase> {
public:
    static const GUID& GetClassId() { return __uuidof(OmVbaProject); }

    /// In the order of the scopes: AnyObject, AnyShape, AnyConnector, AnyDepartment, AnyDiagram.
    using Scopes = std::array<ComPtr<IDispatch>, 5>;
    explicit COmVbaProject(Scopes scopes) : m_scopes{std::move(scopes)} {}

    ComPtr<IDispatch> GetAnyObject() const { return m_scopes[0]; }
    ComPtr<IDispatch> GetAnyShape() const { return m_scopes[1]; }
    ComPtr<IDispatch> GetAnyConnector() const { return m_scopes[2]; }
    ComPtr<IDispatch> GetAnyDepartment() const { return m_scopes[3]; }
    ComPtr<IDispatch> GetAnyDiagram() const { return m_scopes[4]; }
    ComPtr<IOmApplication> GetApplication() const;
    ComPtr<IOmApplication> GetParent() const { return GetApplication(); }

private:
    Scopes m_scopes;
};

/// The scope objects of a project, in the order of `Scopes`; all null for no project.
COmVbaProject::Scopes GetProjectScopes(CMacroProject* project);

/// A new project object over the scopes, linked to the owner of the project; E_OUTOFMEMORY when it cannot be made.
HRESULT GetOmVbaProject(COmVbaProject::Scopes scopes, void* owner, WrapperCache* cache, IOmVbaProject** result);

}  // namespace ledgrove
