// The projects of documents, classes and extensions: made, read, bound to their objects, saved and closed.
#include "automation/macros/macro_host.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

#include "automation/macros/macro_scope.h"
#include "automation/objectmodel/model_dual.h"
#include "automation/scripting/script_consent.h"
#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/doc_settings.h"
#include "core/document/grov_doc.h"
#include "core/document/storage/project_storages.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/diagram_object.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/ports/port.h"
#include "core/ports/wrapper_port.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/file.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "platform/framework/application.h"
#include "resources/macros_ids.h"

namespace ledgrove {
namespace {

/// VBA could not be used, or the stored project is missing.
constexpr HRESULT kNoProjectStorage = static_cast<HRESULT>(0x80040551);

// Holds the one slot for the installed host as a function-local static, created on first use. It
// returns a reference to the pointer, so the constructor and destructor can write the slot that
// Get() reads.
CMacroHost*& Installed() {
    static CMacroHost* host = nullptr;
    return host;
}

// Empty until SetErrorReporter fills it. Report's deferred call looks here when it runs, not when
// the failure happened, so a reporter that is set in between still receives the failure.
MacroErrorReporter& InstalledReporter() {
    static MacroErrorReporter reporter;
    return reporter;
}

/// The projects whose report waits for the end of the operation.
std::set<const CMacroProject*>& PendingReports() {
    // Report adds a project before it posts its deferred call, and that call takes the project out
    // again. The raw pointers stay valid meanwhile because the posted call holds a Ref to the same
    // project.
    static std::set<const CMacroProject*> pending;
    return pending;
}

// The editor gets the first chance. The plain message appears when no host is installed or when
// OfferToEditAtError answers false, so a failure is told one way or the other but not twice.
void ShowProjectError(const CMacroProject& project, const ScriptError& error) {
    if (CMacroHost* host = CMacroHost::Get(); host && host->OfferToEditAtError(project, error))
        return;
    ShowMessage({.text = FormatResString(IDS_MACRO_ERROR, project.GetName().c_str(), error.Describe().c_str()),
                 .id = IDS_MACRO_ERROR,
                 .icon = MessageIcon::Stop});
}

/// A module name made of the chart's name: letters, digits and underscores, starting with a letter.
std::string ModuleNameFor(std::string_view chartName) {
    std::string name;
    // Replaces character by character, so the length stays the same: "Sales 2024" becomes
    // "Sales_2024". Different names can end up equal, as "Page 1" and "Page-1" both give "Page_1";
    // BoundModule sorts that out. The cast is needed because isalnum is undefined for negative
    // char values.
    for (const char c : chartName)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    // An empty name becomes "Diagram", and "2nd floor", by now "2nd_floor", becomes
    // "Diagram2nd_floor". A leading underscore is not a letter either, so "_x" becomes
    // "Diagram_x".
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front())))
        name.insert(0, "Diagram");
    return name;
}

/// A component's module is bound to its name after this, so that a chart of the same name keeps its own.
constexpr std::string_view kComponentBinding = "Component:";

/// A file of an older version keeps one diagram and names it after the file: that diagram takes back the first
/// module bound to a diagram that the document no longer has, which holds the code that it had under its old name.
void BindOlderChart(const CGrovDoc& document, CMacroProject& project) {
    // Both conditions must hold: an older format and exactly one chart. With several charts there
    // would be no telling which of them a leftover module belongs to.
    if (document.GetFormatVersion() >= kCurrentFormatVersion || document.GetChartCount() != 1)
        return;
    const CChart& chart = document.GetChart(0);
    // A module that already carries the chart's present name needs no rebinding, and moving
    // another one here would give two modules the same binding.
    if (project.FindModuleBoundTo(chart.GetName()))
        return;
    for (const MacroModule& module : project.GetModules()) {
        // Skips modules bound to nothing, those bound to components and the document's own module.
        // If the file held a chart "Plan" and its chart is now called "Report", the module bound
        // to "Plan" is bound to "Report" and keeps its module name and its code.
        if (!module.boundTo.empty() && !module.boundTo.starts_with(kComponentBinding) &&
            !EqualsNoCase(module.name, project.GetOwnerModule())) {
            // The loop has to end right after this call: one chart takes one module, and later
            // candidates keep the binding they have.
            project.SetModuleBinding(module.name, chart.GetName());
            return;
        }
    }
}

/// The scopes of each owner in the order in which their controls are numbered.
constexpr EventScope kChartScopes[] = {EventScope::AnyObject, EventScope::AnyShape, EventScope::AnyConnector,
                                       EventScope::AnyDepartment};
// The position in the list is the control id. AnyDiagram comes first here, so AnyObject is 2 and
// AnyDepartment 5 for a document, while in a chart's list they are 1 and 4. Inserting or moving an
// entry shifts the ids after it.
constexpr EventScope kDocumentScopes[] = {EventScope::AnyDiagram, EventScope::AnyObject, EventScope::AnyShape,
                                          EventScope::AnyConnector, EventScope::AnyDepartment};

/// The stand-in numbers its controls 1, 2, 3 ... in the order they are added, as the stored ids expect.
template <std::size_t N>
void NumberControls(CEventHandlerTable& table, const EventScope (&scopes)[N]) {
    std::int32_t id = 1;
    for (const EventScope scope : scopes)
        table.SetControlId(scope, id++);
}

// Also true for a project without modules. Text made of nothing but white space counts as blank,
// which lets SaveProjects leave out a new project that holds just its empty owner module.
bool IsBlank(const CMacroProject& project) {
    return std::ranges::all_of(project.GetModules(),
                               [](const MacroModule& module) { return Trim(module.text).empty(); });
}

// A failure in Load leaves as an exception, so a caller receives either a fully read project or
// none. LoadDocumentProject, LoadTemplateProject and LoadExtensionProject rely on this to leave
// their maps and lists as they were.
Ref<CMacroProject> ReadProject(MacroProjectKind kind, std::string name, IStorage& storage) {
    Ref<CMacroProject> project = MakeRef<CMacroProject>(kind, std::move(name));
    project->Load(storage);
    return project;
}

/// The modules that hold code, by name in one case, with their texts.
std::map<std::string, std::string> CodeOf(const CMacroProject& project) {
    std::map<std::string, std::string> code;
    for (const MacroModule& module : project.GetModules()) {
        // Blank modules are left out so that an extra empty module makes no difference when two
        // projects are compared. The text itself is kept untrimmed, so the comparison still sees a
        // difference in white space. Upper-case keys make "Module1" and "MODULE1" the same module.
        if (!Trim(module.text).empty())
            code.emplace(ToUpper(module.name), module.text);
    }
    return code;
}

/// Whether the class's template file lies in the template folder and holds a project with the same code. The
/// document names the file itself, so that name alone proves nothing: only code that the file holds is the person's.
bool CameFromTrustedTemplate(const CDiagramClass& diagramClass, const CMacroProject& project) {
    const std::string& path = diagramClass.GetTemplateFileRef().GetPath();
    // Tested before the file is opened, so a path outside the accepted places costs no reading at
    // all.
    if (!IsTrustedPath(path))
        return false;
    try {
        const ComPtr<IStorage> file = OpenCompoundImage(ReadWholeFile(path));
        const std::map<std::string, std::string> code = CodeOf(project);
        // The file may hold several storages with the template prefix, and one with equal code is
        // enough. Both maps must agree completely: a module added, missing or edited on either
        // side makes that storage no match.
        for (const StorageElement& element : ListElements(*file)) {
            if (!element.isStorage || !StartsWithNoCase(element.name, kTemplateProjectPrefix))
                continue;
            const ComPtr<IStorage> storage = OpenSubStorage(*file, element.name);
            if (storage && CMacroProject::IsStoredIn(*storage) &&
                CodeOf(*ReadProject(MacroProjectKind::Template, {}, *storage)) == code)
                return true;
        }
    } catch (const CException&) {
        // A file that cannot be read vouches for nothing.
    }
    return false;
}

}  // namespace

// The newest host takes the slot: a second one constructed while the first still lives replaces it
// for Get().
CMacroHost::CMacroHost() {
    Installed() = this;
}

CMacroHost::~CMacroHost() {
    // The list was built with a reference to this host, so it is emptied while the host's other
    // members still exist.
    m_extensionFiles.Clear();
    for (auto& [document, projects] : m_documents)
        projects.project->Stop();
    for (ExtensionProject& extension : m_extensions)
        extension.project->Stop();
    // A host made later may have taken the slot in the meantime. Clearing it without this test
    // would uninstall that one.
    if (Installed() == this)
        Installed() = nullptr;
}

CMacroHost* CMacroHost::Get() {
    return Installed();
}

CMacroHost::DocumentProjects* CMacroHost::Find(const CGrovDoc& document) {
    const auto found = m_documents.find(&document);
    return found == m_documents.end() ? nullptr : &found->second;
}

// Makes an empty entry when the document has none, so an entry does not prove that there is a
// document project: a template project or the unreadable mark can be there alone. Callers
// therefore test `project` as well. References to entries stay valid while other documents are
// added, as std::map does not move its elements.
CMacroHost::DocumentProjects& CMacroHost::Ensure(CGrovDoc& document) {
    return m_documents[&document];
}

// Expects projects.project to be set. The order matters: the owner module first, then the
// rebinding for older files, then the charts, then the components. Charts therefore get the first
// pick of module names, and a component of the same name has to take another.
void CMacroHost::BindDocument(CGrovDoc& document, DocumentProjects& projects) {
    CMacroProject& project = *projects.project;
    // Remembered because the steps below make modules and set bindings. The flag is put back after
    // them, so merely opening a document does not make it look edited.
    const bool wasChanged = project.IsChanged();
    MacroModule& module = project.EnsureModule(project.GetOwnerModule());
    project.SetModuleObject(module.name, Port<WrapperPort>::Get().GetOmDocument(document));
    // The application wrapper may be null; the project then goes without the global name, and the
    // rest of the binding carries on.
    if (ComPtr<IDispatch> application = Port<WrapperPort>::Get().GetOmApplication())
        project.AddGlobalObject(kApplicationItemName, std::move(application));
    NumberControls(document.GetEventHandlers(), kDocumentScopes);
    // Has to come before the charts are bound. Otherwise BindChart would find no module under the
    // chart's present name and could make a new empty one, leaving the old code without its chart.
    BindOlderChart(document, project);
    for (CChart& chart : document.GetCharts())
        BindChart(chart, projects);
    for (const std::unique_ptr<CDocComponent>& component : document.GetComponents().GetAll())
        BindComponent(*component, projects);
    project.SetChanged(wasChanged);
    project.SetFileName(document.GetPathName());
    // The name by which the document's module is known, which the document keeps as its code name.
    document.GetOptions().vbaCodeName = project.GetOwnerModule();
}

void CMacroHost::BindChart(CChart& chart, DocumentProjects& projects) {
    // Makes a repeated call harmless: a chart that has its module keeps it, and its object and
    // control numbers are not set again.
    if (projects.chartModules.contains(&chart))
        return;
    CMacroProject& project = *projects.project;
    // The raw chart name is the binding and its cleaned form the wished module name. A chart
    // "Sales 2024" is thus bound as "Sales 2024" to a module named "Sales_2024".
    const std::string moduleName = BoundModule(project, chart.GetName(), ModuleNameFor(chart.GetName()), projects);
    project.SetModuleBinding(moduleName, chart.GetName());
    project.SetModuleObject(moduleName, Port<WrapperPort>::Get().GetOmDiagram(chart));
    projects.chartModules[&chart] = moduleName;
    NumberControls(chart.GetEventHandlers(), kChartScopes);
}

void CMacroHost::BindComponent(CDocComponent& component, DocumentProjects& projects) {
    // Only a component whose object describes itself takes part in the project.
    if (projects.componentModules.contains(&component) || component.HasNoDefinition())
        return;
    IDispatch* object = component.GetAutomationObject();
    if (!object)
        return;
    CMacroProject& project = *projects.project;
    // The prefix keeps bindings of components and charts apart. A component "Clock" is bound as
    // "Component:Clock", so looking for a chart "Clock" does not find the component's module.
    const std::string bound = std::string{kComponentBinding} + component.GetName();
    const std::string moduleName = BoundModule(project, bound, ModuleNameFor(component.GetName()), projects);
    project.SetModuleBinding(moduleName, bound);
    project.SetModuleObject(moduleName, ComPtr<IDispatch>{object});
    projects.componentModules[&component] = moduleName;
}

std::string CMacroHost::BoundModule(CMacroProject& project, std::string_view bound, const std::string& name,
                                    const DocumentProjects& projects) {
    // A module counts as taken when a chart or component of this document already stands behind it
    // in the maps. This stops two objects with the same binding, such as two charts of one name,
    // from sharing a module.
    const auto taken = [&](std::string_view module) {
        const auto same = [&](const auto& each) { return EqualsNoCase(each.second, module); };
        return std::ranges::any_of(projects.chartModules, same) || std::ranges::any_of(projects.componentModules, same);
    };
    // Found again by the name that the object had when its module was made, then by the module's own name.
    const MacroModule* module = project.FindModuleBoundTo(bound);
    if (!module || taken(module->name)) {
        // A module with the wished name is adopted if it is bound to nothing and not yet taken. If
        // "Page 1" already owns "Page_1", then "Page-1", which wishes for the same name, fails
        // this test and asks NewModuleName with "Page_1_" instead.
        if (const MacroModule* named = project.FindModule(name); named && named->boundTo.empty() && !taken(named->name))
            module = named;
        else
            module = &project.EnsureModule(project.FindModule(name) ? project.NewModuleName(name + "_") : name);
    }
    // Returns a copy of the name, not the module pointer, so what callers store in their maps does
    // not depend on how the project keeps its modules.
    return module->name;
}

void CMacroHost::AddComponentItem(CDocComponent& component) {
    DocumentProjects* projects = Find(component.GetDocument());
    // Without a loaded project there is nothing to join yet; BindDocument picks up the component
    // when the project is loaded or made. A foreign project is left as it was read.
    if (!projects || !projects->project || projects->project->IsForeign())
        return;
    // Has to be read before the binding, since the binding may stop the engine. A project that was
    // not running is not started here.
    const bool running = projects->project->IsRunning();
    BindComponent(component, *projects);
    // Binding the module stops the engine; it runs again at once, so that the module hears the component's creation.
    if (running && !projects->project->IsRunning())
        StartDocumentProjects(component.GetDocument());
}

void CMacroHost::RemoveComponentItem(CDocComponent& component) {
    DocumentProjects* projects = Find(component.GetDocument());
    if (!projects)
        return;
    const auto found = projects->componentModules.find(&component);
    if (found == projects->componentModules.end())
        return;
    // The component's code goes with it, as its item does.
    projects->project->RemoveModule(found->second);
    projects->componentModules.erase(found);
}

void CMacroHost::RenameComponentItem(CDocComponent& component) {
    DocumentProjects* projects = Find(component.GetDocument());
    if (!projects)
        return;
    // Just the binding changes. If module "Clock" belongs to a component renamed to "Timer", it
    // stays "Clock" and is bound as "Component:Timer", which is what BoundModule looks for when
    // the project is bound again.
    if (const auto found = projects->componentModules.find(&component); found != projects->componentModules.end())
        projects->project->SetModuleBinding(found->second, std::string{kComponentBinding} + component.GetName());
}

std::string CMacroHost::FindComponentModule(const CDocComponent& component) const {
    const auto document = m_documents.find(&component.GetDocument());
    if (document == m_documents.end())
        return {};
    const auto found = document->second.componentModules.find(&component);
    return found == document->second.componentModules.end() ? std::string{} : found->second;
}

// Always answers E_FAIL, so that a caller can tell the person and return the failure in one
// statement.
HRESULT CMacroHost::ReportLoadFailure(CGrovDoc& document, std::string_view what) {
    ShowMessage(
        {.text = FormatResString(IDS_MACRO_PROJECT_DAMAGED, document.GetTitle().c_str(), std::string{what}.c_str()),
         .id = IDS_MACRO_PROJECT_DAMAGED,
         .icon = MessageIcon::Warning});
    return E_FAIL;
}

HRESULT CMacroHost::LoadDocumentProject(CGrovDoc& document, IStorage& root) {
    const ComPtr<IStorage> storage = OpenSubStorage(root, kDocumentProjectStorage);
    if (!storage || !CMacroProject::IsStoredIn(*storage))
        return kNoProjectStorage;
    // After one failed read the person is not told again: later calls end here with the same
    // result and without a message.
    if (const DocumentProjects* known = Find(document); known && known->unreadable)
        return E_FAIL;
    Ref<CMacroProject> project;
    try {
        // Read into a local first. The maps are touched after the reading has succeeded, so a
        // damaged storage does not disturb a project the document already has.
        project = ReadProject(MacroProjectKind::Document, std::string{kDocumentProjectName}, *storage);
    } catch (const CException& failure) {
        // The storage stays in the file as it was: each save carries it over.
        Ensure(document).unreadable = true;
        return ReportLoadFailure(document, failure.what());
    }
    DocumentProjects& projects = Ensure(document);
    projects.project = std::move(project);
    // The maps name modules of the previous project. Left in place, they would make BindChart and
    // BindComponent return early, and the new project's modules would get no objects.
    projects.chartModules.clear();
    projects.componentModules.clear();
    // A foreign project is kept in the entry, so it can be found and saved, but it gets no modules
    // or objects of ours.
    if (!projects.project->IsForeign())
        BindDocument(document, projects);
    return S_OK;
}

HRESULT CMacroHost::CreateDocumentProject(CGrovDoc& document, IStorage& root) {
    // Nothing is written to the storage here; the project exists in memory until SaveProjects
    // writes it.
    static_cast<void>(root);
    DocumentProjects& projects = Ensure(document);
    projects.project = MakeRef<CMacroProject>(MacroProjectKind::Document, std::string{kDocumentProjectName});
    projects.chartModules.clear();
    projects.componentModules.clear();
    BindDocument(document, projects);
    // Making the owner, chart and component modules is no edit by the person, so the new project
    // starts out as unchanged.
    projects.project->SetChanged(false);
    return S_OK;
}

CMacroProject* CMacroHost::GetDocumentProject(CGrovDoc& document, bool create) {
    // A project that is already there is returned whatever `create` says. The flag matters just
    // when there is none.
    if (DocumentProjects* projects = Find(document); projects && projects->project)
        return projects->project.Get();
    if (!create || FAILED(document.LoadVbaProject()))
        return nullptr;
    // Looked up again because loading may have made the entry after the first search. The answer
    // can still be null, so callers have to test it even when they ask for creation.
    DocumentProjects* projects = Find(document);
    return projects ? projects->project.Get() : nullptr;
}

std::string CMacroHost::FindChartModule(const CChart& chart) const {
    const auto document = m_documents.find(&chart.GetDocument());
    if (document == m_documents.end())
        return {};
    const auto found = document->second.chartModules.find(&chart);
    return found == document->second.chartModules.end() ? std::string{} : found->second;
}

void CMacroHost::AddChartItem(CChart& chart) {
    DocumentProjects* projects = Find(chart.GetDocument());
    // A chart added before the project is loaded is not lost: BindDocument goes through the
    // document's charts when the project arrives.
    if (projects && projects->project && !projects->project->IsForeign())
        BindChart(chart, *projects);
}

HRESULT CMacroHost::RemoveChartItem(CChart& chart) {
    DocumentProjects* projects = Find(chart.GetDocument());
    if (!projects)
        return S_OK;
    const auto found = projects->chartModules.find(&chart);
    if (found == projects->chartModules.end())
        return S_OK;
    // The chart's code goes with it, as its item does.
    projects->project->RemoveModule(found->second);
    projects->chartModules.erase(found);
    // The closed items are keyed by the chart's address. Left behind, they could apply to a later
    // chart that happens to be given the same address.
    std::erase_if(projects->closedItems, [&](const auto& item) { return item.first == &chart; });
    return S_OK;
}

void CMacroHost::RenameChartItem(CChart& chart) {
    DocumentProjects* projects = Find(chart.GetDocument());
    if (!projects)
        return;
    // The module keeps its name, so calls to it by that name go on working. A module "Plan" whose
    // chart becomes "Budget" is still "Plan", now bound to "Budget".
    if (const auto found = projects->chartModules.find(&chart); found != projects->chartModules.end())
        projects->project->SetModuleBinding(found->second, chart.GetName());
}

void CMacroHost::SetDocumentItemPath(CGrovDoc& document, const std::string& path) {
    if (DocumentProjects* projects = Find(document); projects && projects->project)
        projects->project->SetFileName(path);
}

void CMacroHost::SetDesignMode(CGrovDoc& document, bool designMode) {
    if (designMode)
        m_designing.insert(&document);
    else
        m_designing.erase(&document);
    // The controls are heard in run mode alone.
    RefreshControlItems(document);
}

std::optional<Variant> CMacroHost::EvaluateFieldExpression(CGrovDoc& document, std::string_view expression,
                                                           CDiagramObject* object) {
    // Asks for creation, so a document without a project gets one for the sake of the field. No
    // value is the answer when the project is foreign or may not run.
    CMacroProject* project = GetDocumentProject(document, true);
    if (!project || project->IsForeign() || !MayRun(document, *project))
        return std::nullopt;
    const auto application = Port<WrapperPort>::Get().GetOmApplication().As<IOmApplication>();
    if (!application)
        return std::nullopt;
    // Keeps the project alive through the statement, even if code that the expression calls makes
    // the host let go of it.
    const Ref<CMacroProject> keep{project};
    std::optional<ScopedScopeTarget> standsFor;
    // While this object exists, the project's AnyObject scope stands for the object that shows the
    // field. It is released at the end of the function; a field without an object runs without it.
    if (object)
        standsFor.emplace(project->GetScope(EventScope::AnyObject), Port<WrapperPort>::Get().GetOmObject(*object));
    // The project assigns the expression to the Application's field text, which is read back and cleared.
    const Variant empty;
    // Cleared first, so that a value left from an earlier expression cannot be taken for this
    // one's result.
    application->put_FieldText(empty);
    bool ran = false;
    {
        // The field's code runs inside the operation that shows the field, as an event's procedures do: what would
        // close the document under it waits until the operation is over. While the document is read, its reading
        // refuses that close itself.
        std::optional<ScopedEventDelivery> delivery;
        if (!document.IsBeingRead())
            delivery.emplace();
        // The expression "1 + 2" runs as the statement "Orvane.Application.FieldText = 1 + 2", and
        // its result then waits in FieldText. The inner block ends the event delivery before the
        // value is read.
        ran = project->RunStatement(std::string{kApplicationItemName} +
                                    ".Application.FieldText = " + std::string{expression});
    }
    Variant value;
    application->get_FieldText(value.Put());
    // Cleared before `ran` is tested, so neither success nor failure leaves a value behind. A
    // successful expression answers a Variant even if that is empty, while a failure answers no
    // value.
    application->put_FieldText(empty);
    if (!ran) {
        Report(*project);
        return std::nullopt;
    }
    return value;
}

void CMacroHost::LoadTemplateProject(CDiagramClass& diagramClass, IStorage& root) {
    CGrovDoc& document = diagramClass.GetDocument();
    const ComPtr<IStorage> storage = OpenSubStorage(root, diagramClass.GetTemplateName());
    // A class without a stored project is normal, so nothing is reported and no entry is made.
    if (!storage || !CMacroProject::IsStoredIn(*storage))
        return;
    try {
        Ref<CMacroProject> project =
            ReadProject(MacroProjectKind::Template, diagramClass.GetName() + " Project", *storage);
        project->SetFileName(document.GetTitle() + " - " + diagramClass.GetName());
        DocumentProjects& projects = Ensure(document);
        // The remembered answer was about the code held before this reading. Dropping it makes
        // IsTrustedTemplate compare the newly read code with the template file.
        projects.templateTrust.erase(&diagramClass);
        projects.templates[&diagramClass] = std::move(project);
    } catch (const CException& failure) {
        // The result is ignored because this method returns nothing. A template project read
        // earlier stays in place, as the map is changed after a successful reading.
        ReportLoadFailure(document, failure.what());
    }
}

void CMacroHost::CreateTemplateProject(CDiagramClass& diagramClass, IStorage& root) {
    static_cast<void>(root);
    DocumentProjects* projects = Find(diagramClass.GetDocument());
    // A template project is made just beside a loaded document project, and it does not replace
    // one that the class already has.
    if (!projects || !projects->project || projects->templates.contains(&diagramClass))
        return;
    Ref<CMacroProject> project =
        MakeRef<CMacroProject>(MacroProjectKind::Template, diagramClass.GetName() + " Project");
    project->EnsureModule(GetOwnerModuleName(MacroProjectKind::Template));
    // The owner module made above is not the person's edit, so IsAnyProjectChanged must not count
    // it.
    project->SetChanged(false);
    projects->templateTrust.erase(&diagramClass);
    projects->templates[&diagramClass] = std::move(project);
}

void CMacroHost::CloseTemplateProject(CDiagramClass& diagramClass) {
    DocumentProjects* projects = Find(diagramClass.GetDocument());
    if (!projects)
        return;
    projects->templateTrust.erase(&diagramClass);
    if (const auto found = projects->templates.find(&diagramClass); found != projects->templates.end()) {
        // Stopped before the entry is erased, since erasing it may release the last reference.
        found->second->Stop();
        projects->templates.erase(found);
    }
}

CMacroProject* CMacroHost::FindTemplateProject(const CDiagramClass& diagramClass) const {
    const auto document = m_documents.find(&diagramClass.GetDocument());
    if (document == m_documents.end())
        return nullptr;
    const auto found = document->second.templates.find(&diagramClass);
    return found == document->second.templates.end() ? nullptr : found->second.Get();
}

bool CMacroHost::IsAnyProjectChanged(const CGrovDoc& document) {
    const DocumentProjects* projects = Find(document);
    if (!projects)
        return false;
    const auto changed = [](const auto& each) { return each.second->IsChanged(); };
    return (projects->project && projects->project->IsChanged()) || std::ranges::any_of(projects->templates, changed) ||
           std::ranges::any_of(projects->shapes, changed);
}

// Writes the document's project, then the diagram classes', then the shape classes', each into its
// own sub-storage with its own commit. An exception ends the walk, so projects after the failing
// one are not written. The changed flags stay set until SaveProjectsCompleted.
void CMacroHost::SaveProjects(CGrovDoc& document, IStorage& root, bool sameAsLoad) {
    static_cast<void>(sameAsLoad);
    DocumentProjects* projects = Find(document);
    if (!projects)
        return;
    // A new project that nobody wrote into is not written: the document stays as it was without one.
    if (const Ref<CMacroProject>& project = projects->project;
        project && !(project->IsNewAndUnchanged() && IsBlank(*project))) {
        const ComPtr<IStorage> storage = CreateSubStorage(root, kDocumentProjectStorage);
        project->Save(*storage);
        ThrowIfFailed(storage->Commit(STGC_DEFAULT));
    }
    for (const auto& [diagramClass, project] : projects->templates) {
        if (project->IsNewAndUnchanged() && IsBlank(*project))
            continue;
        // The map is keyed by const pointers, and the cast lets GetTemplateName be called. It is
        // the name under which LoadTemplateProject looks for the storage, so the two have to
        // agree.
        const ComPtr<IStorage> storage =
            CreateSubStorage(root, const_cast<CDiagramClass*>(diagramClass)->GetTemplateName());
        project->Save(*storage);
        ThrowIfFailed(storage->Commit(STGC_DEFAULT));
    }
    // The blank test is not made for these: a shape class's project is written whenever the host
    // holds one.
    for (const auto& [shapeClass, project] : projects->shapes) {
        const ComPtr<IStorage> storage = CreateSubStorage(root, shapeClass->GetProject().GetStorageName());
        project->Save(*storage);
        ThrowIfFailed(storage->Commit(STGC_DEFAULT));
    }
}

void CMacroHost::SaveProjectsCompleted(CGrovDoc& document, IStorage* newRoot) {
    DocumentProjects* projects = Find(document);
    // Without a new root the flags are left alone, so the changes still count as unsaved for the
    // document.
    if (!projects || !newRoot)
        return;
    // Written and taken on: what the projects hold is now in the document's file.
    if (projects->project)
        projects->project->SetChanged(false);
    for (auto& [diagramClass, project] : projects->templates)
        project->SetChanged(false);
    for (auto& [shapeClass, project] : projects->shapes)
        project->SetChanged(false);
}

void CMacroHost::CloseProjects(CGrovDoc& document) {
    const auto found = m_documents.find(&document);
    if (found == m_documents.end())
        return;
    // A procedure that closed its own document is still running: the projects go once it is back.
    const DocumentProjects closing = std::move(found->second);
    // The entry goes before the engines are stopped, so whatever runs during Stop finds no
    // projects for this document. The local copy keeps the projects alive until the function
    // returns.
    m_documents.erase(found);
    // The set is keyed by address as well; a later document at the same address would otherwise
    // start in design mode.
    m_designing.erase(&document);
    if (closing.project)
        closing.project->Stop();
    for (const auto& [diagramClass, project] : closing.templates)
        project->Stop();
    for (const auto& [shapeClass, project] : closing.shapes)
        project->Stop();
}

CMacroProject* CMacroHost::LoadExtensionProject(std::string_view name, IStorage& storage) {
    Ref<CMacroProject> project;
    try {
        project = ReadProject(MacroProjectKind::Extension, std::string{name}, storage);
    } catch (const CException& failure) {
        ShowMessage({.text = FormatResString(IDS_MACRO_PROJECT_DAMAGED, std::string{name}.c_str(), failure.what()),
                     .id = IDS_MACRO_PROJECT_DAMAGED,
                     .icon = MessageIcon::Warning});
        return nullptr;
    }
    // For an extension the owner module stands for the Application, as there is no document behind
    // it.
    project->SetModuleObject(GetOwnerModuleName(MacroProjectKind::Extension),
                             Port<WrapperPort>::Get().GetOmApplication());
    // Setting the object is no change to the extension's code. Otherwise UnloadExtensionProject
    // could write a file that nobody edited.
    project->SetChanged(false);
    return AttachExtensionProject(name, std::move(project));
}

CMacroProject* CMacroHost::AttachExtensionProject(std::string_view name, Ref<CMacroProject> project) {
    const auto same =
        std::ranges::find_if(m_extensions, [&](const ExtensionProject& each) { return EqualsNoCase(each.name, name); });
    // Names are compared without regard to case. The old engine stops before its project is
    // replaced, the place in the list stays the same, and an extension that was switched off
    // becomes active again.
    if (same != m_extensions.end()) {
        same->project->Stop();
        same->project = std::move(project);
        same->active = true;
        return same->project.Get();
    }
    // The pointer returned is to the project itself, not to the list element, so it survives the
    // list's growing.
    return m_extensions.emplace_back(ExtensionProject{std::string{name}, std::move(project)}).project.Get();
}

HRESULT CMacroHost::UnloadExtensionProject(std::string_view name, IStorage* saveTo) {
    const auto found =
        std::ranges::find_if(m_extensions, [&](const ExtensionProject& each) { return EqualsNoCase(each.name, name); });
    // S_FALSE says that there was nothing to unload. It still passes SUCCEEDED, so a caller that
    // cares has to compare the value.
    if (found == m_extensions.end())
        return S_FALSE;
    // Without a storage to save to, the project is unloaded and its changes are dropped.
    if (saveTo && found->project->IsChanged()) {
        // A project that cannot be saved stays loaded, so that its changes are not lost.
        try {
            found->project->Save(*saveTo);
            ThrowIfFailed(saveTo->Commit(STGC_DEFAULT));
        } catch (const COleException& failure) {
            // Both handlers return before the project is taken from the list, which is what keeps
            // it loaded. This one passes on the storage's own error code; the next has none and
            // answers E_FAIL.
            return failure.GetResult();
        } catch (const CException&) {
            return E_FAIL;
        }
    }
    // Moved out first because erasing destroys the list element. The project then stops when it
    // can no longer be found in the list, and this reference keeps it alive until that is done.
    const Ref<CMacroProject> closing = std::move(found->project);
    m_extensions.erase(found);
    closing->Stop();
    return S_OK;
}

void CMacroHost::SetExtensionActive(std::string_view name, bool active) {
    for (ExtensionProject& each : m_extensions) {
        if (EqualsNoCase(each.name, name))
            each.active = active;
    }
}

// The order of the tests is the rule. Foreign code is refused first, extensions are let through
// before design mode is looked at, and design mode silences templates as well. A template that
// fails its own test is not refused outright: it falls through to the document's answer.
bool CMacroHost::MayRun(CGrovDoc& document, const CMacroProject& project) {
    if (project.IsForeign())
        return false;
    if (project.GetKind() == MacroProjectKind::Extension)
        return true;
    if (m_designing.contains(&document))
        return false;
    if (project.GetKind() == MacroProjectKind::Template) {
        if (DocumentProjects* projects = Find(document)) {
            for (const auto& [diagramClass, each] : projects->templates) {
                // The project is recognised by identity, since the map from classes to projects is
                // the one place that tells which class it belongs to.
                if (each.Get() == &project && IsTrustedTemplate(*projects, *diagramClass, project))
                    return true;
            }
        }
    }
    return MayRunDocumentScripts(document);
}

bool CMacroHost::IsTrustedTemplate(DocumentProjects& projects, const CDiagramClass& diagramClass,
                                   const CMacroProject& project) {
    // The file is read again only when the class names another one: a page taken from a template is given the
    // template's path after its class was read.
    const std::string& path = diagramClass.GetTemplateFileRef().GetPath();
    const auto known = projects.templateTrust.find(&diagramClass);
    // The answer holds for one path. If the class now names another file, the entry no longer fits
    // and the comparison is made again.
    if (known != projects.templateTrust.end() && known->second.path == path)
        return known->second.trusted;
    const bool trusted = CameFromTrustedTemplate(diagramClass, project);
    // A negative answer is kept too, so a missing or unreadable file is not opened again at each
    // call for the same path.
    projects.templateTrust[&diagramClass] = {path, trusted};
    return trusted;
}

void CMacroHost::StartDocumentProjects(CGrovDoc& document) {
    DocumentProjects* projects = Find(document);
    if (!projects || !projects->project || !MayRun(document, *projects->project))
        return;
    // Its modules hear the events of their own objects once the engine runs, its controls' among them.
    RefreshControlItems(document);
    // Starting the engine can run the project's code, which may close the document; this reference
    // keeps the project valid for the error check below.
    const Ref<CMacroProject> project = projects->project;
    static_cast<void>(project->HasProcedure(project->GetOwnerModule(), {}));
    // The start itself returns no error, so a module that fails to compile or run shows up as the
    // project's last error and is reported from there.
    if (project->GetLastError())
        Report(*project);
}

void CMacroHost::CountHoldings(const CGrovDoc& document, ScriptHoldings& holdings) {
    DocumentProjects* projects = Find(document);
    if (!projects)
        return;
    // Counts modules, not projects: a project with two modules of code and one blank adds 2.
    const auto count = [&](const CMacroProject& project) {
        for (const MacroModule& module : project.GetModules())
            holdings.macroModules += Trim(module.text).empty() ? 0 : 1;
    };
    if (projects->project)
        count(*projects->project);
    for (const auto& [diagramClass, project] : projects->templates) {
        // Code that MayRun lets run without the person's answer is not part of the question, so it
        // is left out of the count.
        if (!IsTrustedTemplate(*projects, *diagramClass, *project))
            count(*project);
    }
    for (const auto& [shapeClass, project] : projects->shapes)
        count(*project);
}

void CMacroHost::Report(CMacroProject& project) {
    // The error is taken from the project even if it is not shown in the end, so it cannot come up
    // again later as a new one.
    std::optional<ScriptError> error = project.TakeLastError();
    if (!error)
        return;
    CWinApp* application = CWinApp::Get();
    // insert answers false while a report for the project is waiting. If a procedure fails ten
    // times during one operation, the person sees the first failure and the other nine are
    // dropped.
    if (!application || !PendingReports().insert(&project).second)
        return;
    // The closure owns a Ref and the error, so both outlive a document that is closed before the
    // call runs.
    application->PostDeferredCall([project = Ref<CMacroProject>{&project}, error = std::move(*error)] {
        // Taken out before anything is shown, so that a failure that happens while the message is
        // open can be queued in its turn.
        PendingReports().erase(project.Get());
        if (const MacroErrorReporter& reporter = InstalledReporter())
            reporter(*project, error);
        else
            ShowProjectError(*project, error);
    });
}

void CMacroHost::AddExtensionProject(std::string_view name, std::string_view title, std::string_view code) {
    // Another host's code is not the extension's own: it is kept as text in a project of ours.
    const ComPtr<IStorage> storage = CreateMemoryStorage();
    // The title names the project, or the name does when the title is empty. This project serves
    // just to write the storage: LoadExtensionProject reads it back, so code given as text takes
    // the same path as a stored project.
    CMacroProject project{MacroProjectKind::Extension, std::string{title.empty() ? name : title}};
    const std::string_view owner = GetOwnerModuleName(MacroProjectKind::Extension);
    project.EnsureModule(owner);
    project.SetModuleText(owner, std::string{code});
    project.Save(*storage);
    // Null means the reading failed, which LoadExtensionProject has already told the person.
    if (CMacroProject* loaded = LoadExtensionProject(name, *storage))
        loaded->SetChanged(false);
}

void CMacroHost::RemoveExtensionProject(std::string_view name) {
    // The extension's own project is not the person's to change: nothing is saved.
    static_cast<void>(UnloadExtensionProject(name));
}

void CMacroHost::SetErrorReporter(MacroErrorReporter reporter) {
    // An empty function brings back the default, as Report's call then falls back to
    // ShowProjectError.
    InstalledReporter() = std::move(reporter);
}

}  // namespace ledgrove
