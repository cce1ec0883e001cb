// The extensions collection and its projects' wrappers, over the macro host's list of extension projects.
#include "automation/objectmodel/om_extension.h"

#include "automation/com/enumerator.h"
#include "automation/macros/macro_host.h"
#include "automation/objectmodel/om_accessors.h"
#include "automation/objectmodel/om_application.h"
#include "automation/objectmodel/om_error.h"
#include "automation/objectmodel/om_variants.h"
#include "automation/objectmodel/om_vba_project.h"

namespace ledgrove {
namespace {

// Lets scripts list, add, load, unload and remove extension projects by forwarding each call to
// the list that the macro host holds. The collection keeps no state: it looks the list up through
// this helper on every call, so a missing host shows as a null list, which each caller must test.
// Single projects are reached through wrappers linked to one project. Failures leave as
// exceptions, either with error information through ThrowOmError or as the bare result through
// PassOn.
CExtensionProjectList* ProjectList() {
    CMacroHost* host = CMacroHost::Get();
    return host ? &host->GetExtensionFiles() : nullptr;
}

ComPtr<IOmExtension> ExtensionObject(CExtensionProject& project) {
    ComPtr<IOmExtension> made;
    ThrowIfFailed(GetOmExtension(&project, kOmModelVersion, made.Put()));
    return made;
}

/// A failure of loading, unloading or removing, answered as it came, without error information of the wrapper's own.
void PassOn(HRESULT result) {
    // Only failures throw; S_FALSE and other success codes count as success.
    if (FAILED(result))
        ThrowOmResultOnly(result);
}

/// The wrapper of the project that the list appended last, when it did.
ComPtr<IOmExtension> Appended(CExtensionProjectList& list, bool done, std::size_t countBefore) {
    // Both tests are needed. A project that did not load stays listed, so the count can grow
    // although the call failed; and without growth the last entry would be an older project. With
    // 2 before and 3 now, the wrapper is made for index 2.
    if (!done || list.GetCount() <= countBefore)
        ThrowOmError(E_FAIL);
    return ExtensionObject(list.GetAt(list.GetCount() - 1));
}

}  // namespace

ComPtr<IOmExtension> COmExtensions::Add(const std::string& path, bool flag, bool open) {
    CExtensionProjectList* list = ProjectList();
    if (!list)
        ThrowOmError(E_FAIL);
    // Taken in a statement of its own, because the order in which call arguments are evaluated is
    // not fixed and the count must be read before the project is added.
    const std::size_t before = list->GetCount();
    return Appended(*list, list->AddProject(path, flag, open), before);
}

ComPtr<IOmExtension> COmExtensions::Create(const std::string& path) {
    CExtensionProjectList* list = ProjectList();
    if (!list)
        ThrowOmError(E_FAIL);
    const std::size_t before = list->GetCount();
    return Appended(*list, list->CreateProject(path), before);
}

std::int32_t COmExtensions::GetCount() const {
    const CExtensionProjectList* list = ProjectList();
    return list ? static_cast<std::int32_t>(list->GetCount()) : 0;
}

ComPtr<IOmExtension> COmExtensions::GetItem(const VARIANT& index) const {
    const CExtensionProjectList* list = ProjectList();
    std::int32_t number = 0;
    // The order matters: the list is tested before its count is read, and the conversion fills the
    // number before its range is checked. Position 1 is index 0.
    if (!list || !VariantToLong(index, number) || number < 1 || number > static_cast<std::int32_t>(list->GetCount()))
        ThrowOmError(IDE_OM_ITEM_NOT_FOUND);
    return ExtensionObject(list->GetAt(static_cast<std::size_t>(number - 1)));
}

ComPtr<IUnknown> COmExtensions::GetNewEnum() const {
    const CExtensionProjectList* list = ProjectList();
    // Without a host the range runs from 0 to -1 and is empty, so the lambda never touches the
    // null list.
    return MakeObjectEnumerator(0, list ? static_cast<int>(list->GetCount()) - 1 : -1, [&](int index) {
        return ExtensionObject(list->GetAt(static_cast<std::size_t>(index)));
    });
}

ComPtr<IOmApplication> COmExtensions::GetApplication() const {
    return GetOmApplicationInterface();
}

HRESULT GetOmExtensions(int version, IOmExtensions** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return CreateOmObject<COmExtensions>(result);
}

std::string COmExtension::GetFullName() const {
    return Native().GetPath();
}

std::string COmExtension::GetPath() const {
    const std::string& path = Native().GetPath();
    // "C:\ext\a.b" gives "C:\ext", and "C:\a.b" gives "C:" without a backslash.
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? std::string{} : path.substr(0, slash);
}

bool COmExtension::GetLoadMode() const {
    return Native().GetLoadMode();
}

void COmExtension::SetLoadMode(bool mode) {
    Native().SetLoadMode(mode);
}

void COmExtension::DoRemove() {
    CExtensionProjectList* list = ProjectList();
    // Without a host the removal ends quietly, whereas Add and Create fail with E_FAIL.
    if (!list)
        return;
    PassOn(list->RemoveProject(Native()));
}

void COmExtension::DoLoad() {
    PassOn(Native().Load());
}

void COmExtension::DoUnload() {
    PassOn(Native().Unload());
}

bool COmExtension::GetIsLoaded() const {
    return Native().IsLoaded();
}

ComPtr<IOmApplication> COmExtension::GetApplication() const {
    return GetOmApplicationInterface();
}

ComPtr<IOmExtensions> COmExtension::GetParent() const {
    ComPtr<IOmExtensions> extensions;
    ThrowIfFailed(GetOmExtensions(kOmModelVersion, extensions.Put()));
    return extensions;
}

ComPtr<IOmVbaProject> COmExtension::GetVBProject() const {
    CExtensionProject& project = Native();
    CMacroProject* loaded = project.GetProject();
    ComPtr<IOmVbaProject> made;
    // While the project is not loaded, the owner and the wrapper set are passed as null, so the
    // caller still gets an object, but one linked to no project.
    ThrowIfFailed(GetOmVbaProject(GetProjectScopes(loaded), loaded ? &project : nullptr,
                                  loaded ? &project.GetWrappers() : nullptr, made.Put()));
    return made;
}

HRESULT GetOmExtension(CExtensionProject* project, int version, IOmExtension** result) {
    if (const HRESULT checked = CheckOmVersion(result, version); checked != S_OK)
        return checked;
    return MakeOm<COmExtension>(result, {project, project ? &project->GetWrappers() : nullptr});
}

}  // namespace ledgrove
