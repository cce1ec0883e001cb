// The projects of shape classes: loaded from the document's storage or rebuilt from the class's code text, named
// after their class, and made for the macro editor when a class has none.
#include <algorithm>
#include <ctime>

#include "automation/macros/macro_host.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {
namespace {

/// A shape class's project is named after the class.
std::string ShapeProjectName(const CShapeClass& shapeClass) {
    return "ShapeProject_" + shapeClass.GetName();
}

}  // namespace

void CMacroHost::LoadShapeProject(CShapeClass& shapeClass, IStorage& root) {
    CGrovDoc* document = shapeClass.GetOwnerDocument();
    if (!document)
        return;
    ShapeClassProject& stored = shapeClass.GetProject();
    Ref<CMacroProject> project = MakeRef<CMacroProject>(MacroProjectKind::ShapeClass, ShapeProjectName(shapeClass));
    bool read = false;
    if (const ComPtr<IStorage> storage = OpenSubStorage(root, stored.GetStorageName())) {
        try {
            if (CMacroProject::IsStoredIn(*storage)) {
                project->Load(*storage);
                read = true;
            }
        } catch (const CException& failure) {
            ReportLoadFailure(*document, failure.what());
            project = MakeRef<CMacroProject>(MacroProjectKind::ShapeClass, ShapeProjectName(shapeClass));
        }
        // What the storage holds besides a project that can be read is saved with the one made anew.
        if (!read)
            project->KeepElementsOf(*storage);
    }
    if (!read && stored.codeText.empty()) {
        // Nothing to load and nothing to rebuild from.
        CloseShapeProject(shapeClass);
        stored.exists = false;
        return;
    }
    if (!project->IsForeign()) {
        // Named after the class as it is now, whatever name the class had when the project was stored.
        project->SetName(ShapeProjectName(shapeClass));
        // The class's code text is the last word on its own module's code: it was written with the class.
        const std::string_view owner = GetOwnerModuleName(MacroProjectKind::ShapeClass);
        if (!stored.codeText.empty() || !project->FindModule(owner)) {
            project->EnsureModule(owner);
            project->SetModuleText(owner, stored.codeText);
        }
    }
    project->SetFileName(shapeClass.GetName());
    project->SetChanged(false);
    Ensure(*document).shapes[&shapeClass] = std::move(project);
}

void CMacroHost::RenameShapeProject(CShapeClass& shapeClass) {
    CMacroProject* project = FindShapeProject(shapeClass);
    if (!project || project->IsForeign())
        return;
    project->SetName(ShapeProjectName(shapeClass));
    project->SetFileName(shapeClass.GetName());
}

void CMacroHost::CloseShapeProject(CShapeClass& shapeClass) {
    for (auto& [document, projects] : m_documents) {
        if (const auto found = projects.shapes.find(&shapeClass); found != projects.shapes.end()) {
            found->second->Stop();
            projects.shapes.erase(found);
            return;
        }
    }
}

CMacroProject* CMacroHost::FindShapeProject(const CShapeClass& shapeClass) const {
    const CGrovDoc* document = shapeClass.GetOwnerDocument();
    const auto projects = document ? m_documents.find(document) : m_documents.end();
    if (projects == m_documents.end())
        return nullptr;
    const auto found = projects->second.shapes.find(&shapeClass);
    return found == projects->second.shapes.end() ? nullptr : found->second.Get();
}

std::optional<std::string> CMacroHost::GetShapeProjectCode(const CShapeClass& shapeClass) {
    const CMacroProject* project = FindShapeProject(shapeClass);
    const MacroModule* module =
        project ? project->FindModule(GetOwnerModuleName(MacroProjectKind::ShapeClass)) : nullptr;
    return module ? std::optional<std::string>{module->text} : std::nullopt;
}

void CMacroHost::NoteShapeProjectChange(CGrovDoc& document, const CMacroProject& project) {
    DocumentProjects* projects = Find(document);
    if (!projects)
        return;
    for (const auto& [shapeClass, each] : projects->shapes) {
        if (each.Get() != &project)
            continue;
        // A copy of the class tells its changed project from the one it had by the time of the change.
        CShapeClass& changed = *const_cast<CShapeClass*>(shapeClass);
        changed.GetProject().scriptTime = static_cast<std::int32_t>(std::time(nullptr));
        changed.NotifyChanged();
        return;
    }
}

bool CMacroHost::SaveShapeProject(const CShapeClass& shapeClass, IStorage& storage) {
    const CMacroProject* project = FindShapeProject(shapeClass);
    if (!project)
        return false;
    project->Save(storage);
    ThrowIfFailed(storage.Commit(STGC_DEFAULT));
    return true;
}

namespace {

/// A project for the class made from the code text that it keeps, or empty.
Ref<CMacroProject> MakeShapeProject(CShapeClass& shapeClass) {
    // The project is named after its class: a class without a name is given one first.
    if (shapeClass.GetName().empty())
        shapeClass.SetName(LoadResString(IDS_CONVERTED_SHAPE_NAME));
    Ref<CMacroProject> project = MakeRef<CMacroProject>(MacroProjectKind::ShapeClass, ShapeProjectName(shapeClass));
    project->SetFileName(shapeClass.GetName());
    const std::string_view owner = GetOwnerModuleName(MacroProjectKind::ShapeClass);
    project->EnsureModule(owner);
    project->SetModuleText(owner, shapeClass.GetProject().codeText);
    project->SetChanged(false);
    shapeClass.GetProject().exists = true;
    return project;
}

}  // namespace

CMacroProject* CMacroHost::EnsureShapeProject(CShapeClass& shapeClass, CGrovDoc& document) {
    if (CMacroProject* found = FindShapeProject(shapeClass))
        return found;
    if (!GetDocumentProject(document, true))
        return nullptr;
    Ref<CMacroProject> project = MakeShapeProject(shapeClass);
    ShapeClassProject& stored = shapeClass.GetProject();
    if (stored.storageName.empty())
        stored.storageName = document.NewShapeProjectStorageName();
    CMacroProject* made = project.Get();
    Ensure(document).shapes[&shapeClass] = std::move(project);
    return made;
}

void CMacroHost::EditShapeProject(CShapeClass& shapeClass, CGrovDoc& document, bool ofDocument) {
    if (!GetDocumentProject(document, true))
        return;
    Ref<CMacroProject> project;
    if (ofDocument) {
        project = EnsureShapeProject(shapeClass, document);
    } else {
        project = MakeShapeProject(shapeClass);
        Ensure(document).outsideShape = {&shapeClass, project};
    }
    if (!project)
        return;
    const std::vector<CMacroProject*> listed = ListedProjects(document);
    const auto index = static_cast<int>(std::ranges::find(listed, project.Get()) - listed.begin());
    const std::string owner{GetOwnerModuleName(MacroProjectKind::ShapeClass)};
    ShowMacroEditor(document, MacroModuleRef{index, owner});
    if (project->IsChanged()) {
        if (const MacroModule* module = project->FindModule(owner))
            shapeClass.GetProject().codeText = module->text;
        shapeClass.GetProject().scriptTime = static_cast<std::int32_t>(std::time(nullptr));
        shapeClass.NotifyChanged();
        if (ofDocument)
            document.SetModifiedFlag();
    }
    // A class of no document keeps its code in its own text: the project lived for the editor alone.
    if (!ofDocument)
        Ensure(document).outsideShape = {};
}

}  // namespace ledgrove
