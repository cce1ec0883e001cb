// What the editor of the projects asks of their owners: the icon of the object that a module stands for, to show that
// object, and to save a project where its owner keeps it.
#include <vector>

#include "automation/macros/macro_host.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/frame.h"
#include "platform/framework/ole_in_place_frame.h"
#include "platform/framework/view.h"
#include "resources/doc_windows_ids.h"
#include "ui/controls/diagram_tree.h"

namespace ledgrove {
namespace {

constexpr LONG kModuleIconSize = 16;

/// The window of the document's first view comes forward: its child frame is activated, or the window of the
/// container that holds it in place is shown as it was, maximised when it was zoomed.
void ShowDocumentFrame(CGrovDoc& document) {
    const std::vector<CView*>& views = document.GetViews();
    CFrameWnd* frame = views.empty() ? nullptr : views.front()->GetParentFrame();
    if (auto* child = dynamic_cast<CMDIChildWnd*>(frame)) {
        child->MDIActivate();
    } else if (dynamic_cast<COleIPFrameWnd*>(frame)) {
        const HWND container = ::GetAncestor(frame->GetSafeHwnd(), GA_ROOTOWNER);
        ::ShowWindow(container, ::IsZoomed(container) ? SW_SHOWMAXIMIZED : SW_RESTORE);
    }
}

}  // namespace

HICON CMacroHost::GetModuleIcon(CGrovDoc& document, const MacroModuleRef& module) {
    if (const CChart* chart = FindModuleChart(document, module)) {
        // A chart whose class has no registered type has no icon.
        const CDiagramType* type = chart->GetDiagramClass().GetDiagramType();
        return type ? LoadDiagramTypeIcon(*type) : nullptr;
    }
    // The module that stands for a document or a diagram class shows a document's icon, an extension's the program's.
    if (const CMacroProject* project = ListedProject(document, module.project);
        project && EqualsNoCase(module.module, project->GetOwnerModule())) {
        switch (project->GetKind()) {
        case MacroProjectKind::Document:
        case MacroProjectKind::Template:
            return static_cast<HICON>(::LoadImageA(GetResourceModule(), MAKEINTRESOURCEA(IDI_TEMPLATE_FILE), IMAGE_ICON,
                                                   kModuleIconSize, kModuleIconSize, LR_DEFAULTCOLOR));
        case MacroProjectKind::Extension:
            return ::CopyIcon(static_cast<HICON>(
                ::LoadImageA(nullptr, IDI_APPLICATION, IMAGE_ICON, kModuleIconSize, kModuleIconSize, LR_SHARED)));
        case MacroProjectKind::ShapeClass:
            break;
        }
        return nullptr;
    }
    const DocumentProjects* projects = Find(document);
    if (!projects || !projects->project || ListedProject(document, module.project) != projects->project.Get())
        return nullptr;
    for (const auto& [component, name] : projects->componentModules) {
        if (!EqualsNoCase(name, module.module))
            continue;
        const ComPtr<IComponentDefinition> definition = component->GetDefinition();
        HICON icon = nullptr;
        if (!definition || definition->GetIcon(kModuleIconSize, &icon) != S_OK)
            return nullptr;
        return icon;
    }
    return nullptr;
}

HRESULT CMacroHost::ShowModuleObject(CGrovDoc& document, const MacroModuleRef& module, bool activate) {
    const CMacroProject* project = ListedProject(document, module.project);
    if (!project || !project->FindModule(module.module))
        return S_OK;
    HRESULT result = S_OK;
    if (CChart* chart = FindModuleChart(document, module)) {
        if (!chart->ShowInView())
            result = E_FAIL;
    } else if ((project->GetKind() == MacroProjectKind::Document || project->GetKind() == MacroProjectKind::Template) &&
               EqualsNoCase(module.module, project->GetOwnerModule())) {
        // A diagram class's own module stands for the class as the document holds it.
        ShowDocumentFrame(document);
    } else {
        return S_OK;
    }
    if (activate)
        Port<ViewPort>::Get().ActivateMainFrame();
    return result;
}

bool CMacroHost::SaveProjectOwner(CGrovDoc& document, int index) {
    CMacroProject* project = ListedProject(document, index);
    if (!project)
        return false;
    switch (project->GetKind()) {
    case MacroProjectKind::Document:
    case MacroProjectKind::Template:
        return document.DoFileSave();
    case MacroProjectKind::ShapeClass: {
        // The class keeps its project with its library: whoever edits the class learns of the change.
        const DocumentProjects* projects = Find(document);
        if (!projects)
            return false;
        for (const auto& [shapeClass, each] : projects->shapes) {
            if (each.Get() == project) {
                const_cast<CShapeClass*>(shapeClass)->NotifyChanged();
                return true;
            }
        }
        if (projects->outsideShape.second.Get() == project && projects->outsideShape.first) {
            projects->outsideShape.first->NotifyChanged();
            return true;
        }
        return false;
    }
    case MacroProjectKind::Extension:
        // Only a project kept in a file of its own can be saved; an installed extension's comes with its library.
        for (std::size_t file = 0; file < m_extensionFiles.GetCount(); ++file) {
            CExtensionProject& each = m_extensionFiles.GetAt(file);
            if (each.GetProject() == project)
                return SUCCEEDED(each.Save());
        }
        return false;
    }
    return false;
}

}  // namespace ledgrove
