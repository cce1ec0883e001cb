// An extension project's file, loaded, saved and unloaded, and the program's list of them.
#include "automation/macros/extension_project.h"

#include <algorithm>

#include "automation/macros/macro_host.h"
#include "automation/objectmodel/event_relay.h"
#include "automation/objectmodel/model_dual.h"
#include "automation/objectmodel/om_object.h"
#include "core/app/messages.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/scope.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/macros_ids.h"

namespace ledgrove {
namespace {

constexpr DWORD kReadWrite = STGM_TRANSACTED | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kReadOnly = STGM_TRANSACTED | STGM_READ | STGM_SHARE_DENY_WRITE;

/// The result of a failure in flight.
HRESULT CurrentFailure() {
    try {
        throw;
    } catch (const COleException& failure) {
        return failure.GetResult();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}

}  // namespace

CExtensionProject::CExtensionProject(CMacroHost& host, std::string path, bool loadMode)
    : m_host{host}, m_path{std::move(path)}, m_loadMode{loadMode} {}

CExtensionProject::~CExtensionProject() {
    Close();
    m_wrappers.UnlinkAll();
}

HRESULT CExtensionProject::Fail(HRESULT result, unsigned message) {
    ShowMessage({.text = FormatResString(message, m_path.c_str()), .id = message, .icon = MessageIcon::Warning});
    Close();
    return result;
}

void CExtensionProject::Close() {
    if (m_project) {
        const Ref<CMacroProject> closing = std::move(m_project);
        static_cast<void>(m_host.UnloadExtensionProject(m_path));
        closing->Stop();
    }
    m_file = nullptr;
    m_relay = nullptr;
    m_readOnly = false;
}

HRESULT CExtensionProject::Attach(Ref<CMacroProject> project) {
    ComPtr<IOmEventRelay> relay;
    if (const HRESULT made = GetOmEventRelay(relay.Put(), this, &m_wrappers, kOmModelVersion); FAILED(made))
        return made;
    m_relay = relay;
    project->SetFileName(m_path);
    // "ThisApplication" stands for the Application, "ThisExtension" for the relay of the extension's own events.
    // Another host's project is kept as it is and never runs.
    if (!project->IsForeign()) {
        const bool wasChanged = project->IsChanged();
        const std::string_view application = GetOwnerModuleName(MacroProjectKind::Extension);
        project->EnsureModule(application);
        project->EnsureModule(kExtensionModuleName);
        project->SetModuleObject(application, Port<WrapperPort>::Get().GetOmApplication());
        project->SetModuleObject(kExtensionModuleName, m_relay);
        project->SetChanged(wasChanged);
    }
    m_project = project;
    m_host.AttachExtensionProject(m_path, std::move(project));
    return S_OK;
}

HRESULT CExtensionProject::CreateNew() {
    if (IsLoaded())
        return S_OK;
    try {
        // A file that is there is replaced.
        ::DeleteFileA(m_path.c_str());
        m_file = CreateStorageFile(m_path, kReadWrite);
        Ref<CMacroProject> project =
            MakeRef<CMacroProject>(MacroProjectKind::Extension, std::string{kExtensionProjectName});
        if (const HRESULT attached = Attach(project); FAILED(attached))
            return Fail(attached, IDS_EXTENSION_CREATE_FAILED);
        // The new file is an extension project from the start.
        if (const HRESULT saved = Save(); FAILED(saved))
            return Fail(saved, IDS_EXTENSION_CREATE_FAILED);
        return S_OK;
    } catch (...) {
        return Fail(CurrentFailure(), IDS_EXTENSION_CREATE_FAILED);
    }
}

HRESULT CExtensionProject::Load() {
    if (IsLoaded())
        return S_OK;
    try {
        try {
            m_file = OpenStorageFile(m_path, kReadWrite);
        } catch (const COleException& failure) {
            // Refused for lack of access: the file is read-only, or another program reads it and lets no one write.
            const HRESULT refused = failure.GetResult();
            if (refused != STG_E_ACCESSDENIED && refused != STG_E_SHAREVIOLATION && refused != STG_E_LOCKVIOLATION)
                throw;
            m_file = OpenStorageFile(m_path, kReadOnly);
            m_readOnly = true;
        }
        const ComPtr<IStorage> storage = OpenSubStorage(*m_file, kExtensionProjectStorage);
        if (!storage || !CMacroProject::IsStoredIn(*storage)) {
            Close();
            return kNotAnExtensionProject;
        }
        Ref<CMacroProject> project =
            MakeRef<CMacroProject>(MacroProjectKind::Extension, std::string{kExtensionProjectName});
        project->Load(*storage);
        if (const HRESULT attached = Attach(project); FAILED(attached))
            return Fail(attached, IDS_EXTENSION_LOAD_FAILED);
    } catch (...) {
        return Fail(CurrentFailure(), IDS_EXTENSION_LOAD_FAILED);
    }
    // Its load procedure may unload or remove it.
    const Ref<CExtensionProject> keep{this};
    Tell(true);
    return S_OK;
}

void CExtensionProject::Tell(bool loaded) {
    // Its procedures hear their events once its engine runs; an event procedure may close the project.
    const Ref<CMacroProject> project = m_project;
    const ComPtr<IDispatch> relay = m_relay;
    if (!project || !relay)
        return;
    static_cast<void>(project->HasProcedure(kExtensionModuleName, {}));
    if (const ComPtr<IOmExtensionEvents> events = QueryAs<IOmExtensionEvents>(relay.Get()))
        loaded ? events->OnLoad() : events->OnUnload();
    if (project->GetLastError())
        m_host.Report(*project);
}

HRESULT CExtensionProject::Save() {
    if (!m_file || !m_project)
        return E_UNEXPECTED;
    try {
        const ComPtr<IStorage> storage = CreateSubStorage(*m_file, kExtensionProjectStorage);
        m_project->SetFileName(m_path);
        m_project->Save(*storage);
        ThrowIfFailed(storage->Commit(STGC_DEFAULT));
        ThrowIfFailed(m_file->Commit(STGC_DEFAULT));
    } catch (...) {
        return CurrentFailure();
    }
    m_project->SetChanged(false);
    return S_OK;
}

HRESULT CExtensionProject::Unload() {
    if (!IsLoaded() || m_unloading)
        return S_OK;
    // The unload procedure may remove this project from the list.
    const Ref<CExtensionProject> keep{this};
    const ScopedValue unloading{m_unloading, true};
    // A file opened for reading only cannot take the project's changes: it is unloaded as it is.
    if (!m_readOnly) {
        if (const HRESULT saved = Save(); FAILED(saved))
            return saved;
    }
    Tell(false);
    if (m_file && !m_readOnly)
        m_file->Commit(STGC_DEFAULT);
    Close();
    return S_OK;
}

bool CExtensionProjectList::AddProject(std::string_view path, bool loadMode, bool load) {
    if (Find(path))
        return false;
    const Ref<CExtensionProject> project = MakeRef<CExtensionProject>(m_host, std::string{path}, loadMode);
    m_projects.push_back(project);
    return !load || SUCCEEDED(project->Load());
}

bool CExtensionProjectList::CreateProject(std::string_view path) {
    if (Find(path))
        return false;
    const Ref<CExtensionProject> project = MakeRef<CExtensionProject>(m_host, std::string{path}, true);
    if (FAILED(project->CreateNew()))
        return false;
    m_projects.push_back(project);
    return true;
}

HRESULT CExtensionProjectList::RemoveProject(CExtensionProject& project) {
    const auto listed = [&] {
        return std::ranges::find_if(m_projects, [&](const auto& each) { return each.Get() == &project; });
    };
    if (listed() == m_projects.end())
        return S_FALSE;
    const Ref<CExtensionProject> keep{&project};
    // A project whose changes could not be saved is kept, so that they are not lost.
    if (const HRESULT unloaded = project.Unload(); FAILED(unloaded))
        return unloaded;
    // Its own unload procedure may have removed it already.
    if (const auto still = listed(); still != m_projects.end())
        m_projects.erase(still);
    return S_OK;
}

CExtensionProject* CExtensionProjectList::Find(std::string_view path) const {
    const auto found =
        std::ranges::find_if(m_projects, [&](const auto& each) { return EqualsNoCase(each->GetPath(), path); });
    return found == m_projects.end() ? nullptr : found->Get();
}

void CExtensionProjectList::Clear() {
    std::vector<Ref<CExtensionProject>> closing = std::move(m_projects);
    m_projects.clear();
    for (const Ref<CExtensionProject>& each : closing)
        each->Close();
}

}  // namespace ledgrove
