// What the editor's code window reads and changes of the projects that a document hears: their list, their modules'
// texts, the objects whose events a module may answer and the procedures that those events call.
#include <algorithm>
#include <array>
#include <cctype>

#include "automation/com/type_library.h"
#include "automation/macros/macro_host.h"
#include "automation/macros/macro_pass.h"
#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/model_dual.h"
#include "automation/scripting/script_events.h"
#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/container_item.h"
#include "core/model/embedded/ole_object.h"
#include "core/model/scripts/event_handler_table.h"
#include "platform/base/com/variant.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/macros_ids.h"
#include "ui/dialogs/macros/macro_editor_dialog.h"

namespace ledgrove {

std::vector<CMacroProject*> CMacroHost::ListedProjects(CGrovDoc& document) {
    std::vector<CMacroProject*> listed;
    if (CMacroProject* own = GetDocumentProject(document, true))
        listed.push_back(own);
    if (const DocumentProjects* projects = Find(document)) {
        for (const auto& [diagramClass, project] : projects->templates)
            listed.push_back(project.Get());
        for (const auto& [shapeClass, project] : projects->shapes)
            listed.push_back(project.Get());
        if (projects->outsideShape.second)
            listed.push_back(projects->outsideShape.second.Get());
    }
    for (const ExtensionProject& each : m_extensions)
        listed.push_back(each.project.Get());
    return listed;
}

CMacroProject* CMacroHost::ListedProject(CGrovDoc& document, int index) {
    const std::vector<CMacroProject*> listed = ListedProjects(document);
    return index >= 0 && static_cast<std::size_t>(index) < listed.size() ? listed[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

bool CMacroHost::IsInstalledExtensionProject(const CMacroProject& project) const {
    if (project.GetKind() != MacroProjectKind::Extension)
        return false;
    for (std::size_t file = 0; file < m_extensionFiles.GetCount(); ++file) {
        if (m_extensionFiles.GetAt(file).GetProject() == &project)
            return false;
    }
    return true;
}

bool CMacroHost::OfferToEditAtError(const CMacroProject& project, const ScriptError& error) {
    if (error.module.empty() || error.line == 0 || !project.FindModule(error.module))
        return false;
    for (const auto& [listing, projects] : m_documents) {
        auto& document = const_cast<CGrovDoc&>(*listing);
        const std::vector<CMacroProject*> listed = ListedProjects(document);
        const auto found = std::ranges::find(listed, &project);
        if (found == listed.end())
            continue;
        const std::string line = std::to_string(error.line);
        const std::string description = error.description.empty() ? error.Describe() : error.description;
        const std::string source{Trim(error.sourceLine)};
        const Answer answer = ShowMessage(
            {.text = FormatResString(IDS_MACRO_ERROR_IN_MODULE, project.GetName().c_str(), error.module.c_str(),
                                     line.c_str(), description.c_str(), source.c_str()),
             .id = IDS_MACRO_ERROR_IN_MODULE,
             .icon = MessageIcon::Stop,
             .buttons = MessageButtons::YesNo});
        if (answer == Answer::Yes)
            ShowMacroEditor(document, MacroModuleRef{static_cast<int>(found - listed.begin()), error.module}, {}, {},
                            static_cast<int>(error.line));
        return true;
    }
    return false;
}

std::vector<MacroProjectInfo> CMacroHost::ListProjects(CGrovDoc& document) {
    std::vector<MacroProjectInfo> infos;
    for (const CMacroProject* project : ListedProjects(document)) {
        MacroProjectInfo& info = infos.emplace_back(MacroProjectInfo{.name = project->GetName()});
        info.runnable = !project->IsForeign();
        info.editable = info.runnable && !IsInstalledExtensionProject(*project);
        for (const MacroModule& module : project->GetModules())
            info.modules.push_back(module.name);
    }
    return infos;
}

std::optional<std::string> CMacroHost::GetModuleText(CGrovDoc& document, const MacroModuleRef& module) {
    const CMacroProject* project = ListedProject(document, module.project);
    const MacroModule* found = project ? project->FindModule(module.module) : nullptr;
    return found ? std::optional<std::string>{found->text} : std::nullopt;
}

bool CMacroHost::SetModuleText(CGrovDoc& document, const MacroModuleRef& module, std::string text) {
    CMacroProject* project = ListedProject(document, module.project);
    if (!project || project->IsForeign() || !project->SetModuleText(module.module, std::move(text)))
        return false;
    // The modules hear their objects' events again with the new text.
    if (project == GetDocumentProject(document))
        StartDocumentProjects(document);
    NoteShapeProjectChange(document, *project);
    return true;
}

std::optional<std::string> CMacroHost::AddModule(CGrovDoc& document, int index) {
    CMacroProject* project = ListedProject(document, index);
    if (!project || project->IsForeign())
        return std::nullopt;
    std::string name = project->NewModuleName();
    project->EnsureModule(name);
    NoteShapeProjectChange(document, *project);
    return name;
}

std::vector<std::string> CMacroHost::ListEventObjects(CGrovDoc& document, const MacroModuleRef& module) {
    CMacroProject* project = ListedProject(document, module.project);
    if (!project || !project->FindModule(module.module))
        return {};
    std::vector<std::string> objects;
    // The module's own object hears its events through its name: a document's, a chart's.
    const bool ownsObject =
        (project->GetKind() == MacroProjectKind::Document && (EqualsNoCase(module.module, project->GetOwnerModule()) ||
                                                              project->FindModule(module.module)->boundTo.size() > 0));
    if (ownsObject)
        objects.push_back(project->FindModule(module.module)->name);
    const bool ownerModule = EqualsNoCase(module.module, project->GetOwnerModule());
    // A shape class's own module hears its shapes through the name that its code gives them, and has no scopes.
    if (project->GetKind() == MacroProjectKind::ShapeClass) {
        if (ownerModule)
            objects.emplace_back(kShapeClassControl);
        return objects;
    }
    // A chart's module holds the procedures of the chart's objects too.
    const bool chartModule = FindModuleChart(document, module) != nullptr;
    for (const CDiagramObject* object : ListModuleObjects(document, module))
        objects.push_back(GetObjectCodeName(*object));
    // The scopes that the events call there: a chart's those of its objects; the owner's module of a document or a
    // class also those of the diagrams; an extension's also those of the documents. Other modules have none.
    if (!chartModule && !ownerModule)
        return objects;
    for (const EventScope scope : {EventScope::AnyObject, EventScope::AnyShape, EventScope::AnyConnector,
                                   EventScope::AnyDepartment, EventScope::AnyDiagram, EventScope::AnyDocument}) {
        if (scope == EventScope::AnyDiagram && chartModule)
            continue;
        if (scope == EventScope::AnyDocument && project->GetKind() != MacroProjectKind::Extension)
            continue;
        objects.emplace_back(GetScopeControlName(scope));
    }
    return objects;
}

namespace {

/// What code can name a module by: a letter, then letters, digits and underscores.
bool IsCodeName(std::string_view name) {
    return !name.empty() && std::isalpha(static_cast<unsigned char>(name.front())) &&
           std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// The methods of an event interface, with their parameters' names, from its type information.
void AddEventMethods(ITypeInfo& info, std::string_view prefix, std::vector<MacroEventProcedure>& procedures) {
    TYPEATTR* attributes = nullptr;
    if (FAILED(info.GetTypeAttr(&attributes)))
        return;
    const WORD count = attributes->cFuncs;
    info.ReleaseTypeAttr(attributes);
    for (WORD index = 0; index < count; ++index) {
        FUNCDESC* function = nullptr;
        if (FAILED(info.GetFuncDesc(index, &function)))
            continue;
        const bool hidden = (function->wFuncFlags & (FUNCFLAG_FHIDDEN | FUNCFLAG_FRESTRICTED)) != 0;
        const MEMBERID member = function->memid;
        info.ReleaseFuncDesc(function);
        if (hidden)
            continue;
        std::array<BSTR, 100> names{};
        UINT found = 0;
        if (FAILED(info.GetNames(member, names.data(), static_cast<UINT>(names.size()), &found)) || found == 0)
            continue;
        MacroEventProcedure procedure{.name = std::string{prefix} + "_" + BstrToAnsi(names[0])};
        for (UINT each = 1; each < found; ++each)
            procedure.parameters.push_back(BstrToAnsi(names[each]));
        for (UINT each = 0; each < found; ++each)
            ::SysFreeString(names[each]);
        procedures.push_back(std::move(procedure));
    }
}

/// Those of an event interface of the model.
void AddEventMethods(const GUID& events, std::string_view prefix, std::vector<MacroEventProcedure>& procedures) {
    ComPtr<ITypeInfo> info;
    if (SUCCEEDED(GetEmbeddedTypeInfo(TypeLibrary::Model, events, info.Put())))
        AddEventMethods(*info, prefix, procedures);
}

/// The events of an object of a chart by its kind.
void AddObjectEventMethods(const CDiagramObject& object, std::string_view prefix,
                           std::vector<MacroEventProcedure>& procedures) {
    if (object.GetType() == ObjectType::OleObject) {
        // A control's are the events that its class tells.
        const ComPtr<IDispatch> control = static_cast<const COleObject&>(object).GetItem()->GetDispatch();
        if (const ComPtr<ITypeInfo> events = control ? FindSourceEventInfo(*control) : nullptr)
            AddEventMethods(*events, prefix, procedures);
        return;
    }
    AddEventMethods(__uuidof(IOmObjectEvents), prefix, procedures);
    if (object.GetType() == ObjectType::Shape)
        AddEventMethods(__uuidof(IOmShapeEvents), prefix, procedures);
    else if (object.GetType() == ObjectType::Line)
        AddEventMethods(__uuidof(IOmConnectorEvents), prefix, procedures);
    else if (object.GetType() == ObjectType::Department)
        AddEventMethods(__uuidof(IOmDepartmentEvents), prefix, procedures);
}

}  // namespace

std::vector<MacroEventProcedure> CMacroHost::ListEventProcedures(CGrovDoc& document, const MacroModuleRef& module,
                                                                 std::string_view object) {
    std::vector<MacroEventProcedure> procedures;
    const std::vector<std::string> objects = ListEventObjects(document, module);
    if (std::ranges::none_of(objects, [&](const std::string& each) { return EqualsNoCase(each, object); }))
        return procedures;
    if (const CDiagramObject* own = FindModuleObject(document, module, object)) {
        AddObjectEventMethods(*own, object, procedures);
        return procedures;
    }
    const auto is = [&](EventScope scope) { return EqualsNoCase(object, GetScopeControlName(scope)); };
    // A shape class's "Shape" hears what any shape hears.
    const bool classShape = EqualsNoCase(object, kShapeClassControl) &&
                            ListedProject(document, module.project)->GetKind() == MacroProjectKind::ShapeClass;
    if (is(EventScope::AnyObject) || is(EventScope::AnyShape) || is(EventScope::AnyConnector) ||
        is(EventScope::AnyDepartment) || classShape)
        AddEventMethods(__uuidof(IOmObjectEvents), object, procedures);
    if (is(EventScope::AnyShape) || classShape)
        AddEventMethods(__uuidof(IOmShapeEvents), object, procedures);
    else if (is(EventScope::AnyConnector))
        AddEventMethods(__uuidof(IOmConnectorEvents), object, procedures);
    else if (is(EventScope::AnyDepartment))
        AddEventMethods(__uuidof(IOmDepartmentEvents), object, procedures);
    else if (is(EventScope::AnyDiagram))
        AddEventMethods(__uuidof(IOmDiagramEvents), object, procedures);
    else if (is(EventScope::AnyDocument) ||
             (ListedProject(document, module.project)->GetKind() == MacroProjectKind::Document &&
              EqualsNoCase(object, ListedProject(document, module.project)->GetOwnerModule())))
        AddEventMethods(__uuidof(IOmDocumentEvents), object, procedures);
    else if (!is(EventScope::AnyObject))
        AddEventMethods(__uuidof(IOmDiagramEvents), object, procedures);
    return procedures;
}

std::optional<MacroSyntaxError> CMacroHost::CheckSyntax(std::string_view text) {
    const std::optional<ScriptError> error = CMacroProject::CheckSyntax(text);
    if (!error)
        return std::nullopt;
    return MacroSyntaxError{.line = error->line,
                            .column = error->column,
                            .description = error->description.empty() ? error->Describe() : error->description};
}

std::string CMacroHost::SetDocumentCodeName(CGrovDoc& document, std::string_view name) {
    CMacroProject* project = GetDocumentProject(document, true);
    if (!project || project->IsForeign())
        return document.GetOptions().vbaCodeName;
    // A name that is no name of code, or another module's, leaves the name as it was.
    if (IsCodeName(name) && project->RenameModule(project->GetOwnerModule(), name))
        StartDocumentProjects(document);
    document.GetOptions().vbaCodeName = project->GetOwnerModule();
    return document.GetOptions().vbaCodeName;
}

std::string CMacroHost::SetChartCodeName(CChart& chart, std::string_view name) {
    CMacroProject* project = GetDocumentProject(chart.GetDocument(), true);
    DocumentProjects* projects = Find(chart.GetDocument());
    if (!project || project->IsForeign() || !projects)
        return FindChartModule(chart);
    const auto module = projects->chartModules.find(&chart);
    if (module == projects->chartModules.end())
        return {};
    if (IsCodeName(name) && project->RenameModule(module->second, name)) {
        module->second = std::string{name};
        StartDocumentProjects(chart.GetDocument());
    }
    return module->second;
}

std::string CMacroHost::GetChartModule(CChart& chart) {
    if (!GetDocumentProject(chart.GetDocument(), true))
        return {};
    return FindChartModule(chart);
}

std::optional<MacroModuleRef> CMacroHost::AddEventProcedure(CChart& chart, int level,
                                                            const MacroEventProcedure& procedure,
                                                            CShapeClass* shapeClass) {
    CGrovDoc& document = chart.GetDocument();
    CMacroProject* project = GetDocumentProject(document, true);
    if (!project || project->IsForeign())
        return std::nullopt;
    std::string module = level == 0 ? FindChartModule(chart) : project->GetOwnerModule();
    if (level == 2) {
        // Only a class of the chart's document keeps its project with the document's.
        if (!shapeClass || shapeClass->GetOwnerDocument() != &document)
            return std::nullopt;
        project = EnsureShapeProject(*shapeClass, document);
        if (!project || project->IsForeign())
            return std::nullopt;
        module = project->GetOwnerModule();
        project->EnsureModule(module);
    }
    const MacroModule* found = project->FindModule(module);
    if (!found)
        return std::nullopt;
    const std::vector<CMacroProject*> listed = ListedProjects(document);
    const auto place = std::ranges::find(listed, project);
    if (place == listed.end())
        return std::nullopt;
    // Left as it is when the module declares it already.
    const std::string declaration = "Sub " + procedure.name + "(";
    if (!StrFindNoCase(found->text, declaration)) {
        std::string text = found->text;
        if (!text.empty() && !text.ends_with('\n'))
            text += '\n';
        if (!text.empty())
            text += '\n';
        std::string parameters;
        for (const std::string& parameter : procedure.parameters)
            parameters += (parameters.empty() ? "" : ", ") + parameter;
        text += declaration + parameters + ")\n\nEnd Sub\n";
        project->SetModuleText(module, std::move(text));
    }
    return MacroModuleRef{static_cast<int>(place - listed.begin()), module};
}

}  // namespace ledgrove
