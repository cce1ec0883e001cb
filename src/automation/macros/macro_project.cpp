// A macro project's modules, their stored form and the engine that runs them.
#include "automation/macros/macro_project.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "automation/macros/macro_scope.h"
#include "core/model/scripts/event_handler_table.h"
#include "core/ports/macro_port.h"
#include "platform/base/com/com_object.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

/// The host's storage holds this stream, whose lines name the project and its modules in order; the text of module
/// N is the stream "ModuleN".
constexpr std::string_view kManifestStream = "Project";
constexpr std::string_view kManifestHeader = "Ledgrove macro project 1";
constexpr std::string_view kModuleStreamPrefix = "Module";
/// A name longer than this, or one with a character below a blank, marks a damaged project.
constexpr std::size_t kMaxModuleName = 255;
constexpr std::size_t kMaxModules = 4096;

constexpr EventScope kScopes[] = {EventScope::AnyObject,     EventScope::AnyShape,   EventScope::AnyConnector,
                                  EventScope::AnyDepartment, EventScope::AnyDiagram, EventScope::AnyDocument};

std::string ModuleStreamName(std::size_t index) {
    return std::string{kModuleStreamPrefix} + std::to_string(index);
}

bool IsSoundName(std::string_view name) {
    return !name.empty() && name.size() <= kMaxModuleName &&
           std::ranges::none_of(name, [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::string ToText(ByteSpan bytes) {
    return std::string{AsText(bytes)};
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

[[noreturn]] void ThrowDamaged() {
    throw CArchiveException{CArchiveException::Cause::BadSchema};
}

}  // namespace

std::string_view GetOwnerModuleName(MacroProjectKind kind) {
    switch (kind) {
    case MacroProjectKind::Document:
        return "ThisDocument";
    case MacroProjectKind::Template:
        return "ThisDiagramType";
    case MacroProjectKind::ShapeClass:
        return "ThisShapeClass";
    case MacroProjectKind::Extension:
        return "ThisApplication";
    }
    return {};
}

CMacroProject::CMacroProject(MacroProjectKind kind, std::string name)
    : m_kind{kind},
      m_name{std::move(name)},
      m_ownerModule{GetOwnerModuleName(kind)},
      m_marker{Variant::FromInt(kNewProjectMarker)} {
    for (const EventScope scope : kScopes)
        m_scopes.push_back(MakeRef<CMacroScope>(scope));
}

bool CMacroProject::IsStoredIn(IStorage& projectStorage) {
    return static_cast<bool>(OpenSubStorage(projectStorage, kMacroHostStorage));
}

std::vector<CMacroProject::ForeignElement> CMacroProject::ReadForeignElements(IStorage& projectStorage) {
    std::vector<ForeignElement> foreign;
    for (const StorageElement& element : ListElements(projectStorage)) {
        if (EqualsNoCase(element.name, kMacroHostStorage))
            continue;
        ForeignElement kept{.name = element.name, .isStorage = element.isStorage};
        if (element.isStorage) {
            if (const ComPtr<IStorage> child = OpenSubStorage(projectStorage, element.name))
                kept.bytes = StorageToBytes(*child);
        } else if (std::optional<Bytes> bytes = ReadStream(projectStorage, element.name)) {
            kept.bytes = std::move(*bytes);
        }
        foreign.push_back(std::move(kept));
    }
    return foreign;
}

void CMacroProject::KeepElementsOf(IStorage& projectStorage) {
    m_foreign = ReadForeignElements(projectStorage);
}

void CMacroProject::Load(IStorage& projectStorage) {
    std::vector<ForeignElement> foreign = ReadForeignElements(projectStorage);
    const ComPtr<IStorage> host = OpenSubStorage(projectStorage, kMacroHostStorage);
    if (!host)
        ThrowDamaged();
    const std::optional<Bytes> manifest = ReadStream(*host, kManifestStream);
    if (!manifest || !ToText(*manifest).starts_with(kManifestHeader)) {
        // Another host's project: kept as it is, never run.
        Stop();
        m_modules.clear();
        m_foreign = std::move(foreign);
        m_foreignProject = StorageToBytes(*host);
        m_changed = false;
        return;
    }
    std::vector<MacroModule> modules;
    Variant marker;
    std::string owner{GetOwnerModuleName(m_kind)};
    const std::string text = ToText(*manifest);
    const std::vector<std::string_view> lines = Lines(text);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            ThrowDamaged();
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key == "Name") {
            if (!IsSoundName(value))
                ThrowDamaged();
            m_name = std::string{value};
        } else if (key == "Marker") {
            std::int32_t number = 0;
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (failure != std::errc{} || end != value.data() + value.size())
                ThrowDamaged();
            marker = Variant::FromInt(number);
        } else if (key == "Module") {
            const bool taken =
                std::ranges::any_of(modules, [&](const MacroModule& each) { return EqualsNoCase(each.name, value); });
            if (!IsSoundName(value) || taken || modules.size() >= kMaxModules)
                ThrowDamaged();
            const std::optional<Bytes> code = ReadStream(*host, ModuleStreamName(modules.size()));
            if (!code)
                ThrowDamaged();
            modules.push_back({.name = std::string{value}, .text = ToText(*code)});
        } else if (key == "Owner") {
            if (!IsSoundName(value))
                ThrowDamaged();
            owner = std::string{value};
        } else if (key == "Bound") {
            if (modules.empty() || value.size() > kMaxModuleName)
                ThrowDamaged();
            modules.back().boundTo = std::string{value};
        }
        // Keys of a later version are passed over.
    }
    Stop();
    m_modules = std::move(modules);
    m_marker = std::move(marker);
    m_ownerModule = std::move(owner);
    m_foreign = std::move(foreign);
    m_foreignProject.clear();
    m_changed = false;
}

void CMacroProject::Save(IStorage& projectStorage) const {
    for (const ForeignElement& element : m_foreign) {
        if (element.isStorage)
            CopyStorage(*OpenMemoryStorage(element.bytes), *CreateSubStorage(projectStorage, element.name));
        else
            WriteStream(projectStorage, element.name, element.bytes);
    }
    const ComPtr<IStorage> host = CreateSubStorage(projectStorage, kMacroHostStorage);
    if (IsForeign()) {
        CopyStorage(*OpenMemoryStorage(m_foreignProject), *host);
        return;
    }
    std::string manifest{kManifestHeader};
    manifest += "\r\nName=" + m_name + "\r\n";
    if (m_marker.vt == VT_I4)
        manifest += "Marker=" + std::to_string(m_marker.lVal) + "\r\n";
    if (m_ownerModule != GetOwnerModuleName(m_kind))
        manifest += "Owner=" + m_ownerModule + "\r\n";
    for (std::size_t index = 0; index < m_modules.size(); ++index) {
        manifest += "Module=" + m_modules[index].name + "\r\n";
        if (!m_modules[index].boundTo.empty())
            manifest += "Bound=" + m_modules[index].boundTo + "\r\n";
        WriteStream(*host, ModuleStreamName(index), AsBytes(m_modules[index].text));
    }
    WriteStream(*host, kManifestStream, AsBytes(manifest));
    ThrowIfFailed(host->Commit(STGC_DEFAULT));
}

const MacroModule* CMacroProject::FindModule(std::string_view name) const {
    const auto found =
        std::ranges::find_if(m_modules, [&](const MacroModule& each) { return EqualsNoCase(each.name, name); });
    return found == m_modules.end() ? nullptr : &*found;
}

MacroModule& CMacroProject::EnsureModule(std::string_view name) {
    if (const MacroModule* found = FindModule(name))
        return const_cast<MacroModule&>(*found);
    Touch();
    // A name that the stored form cannot hold becomes a new module's name of its own.
    return m_modules.emplace_back(MacroModule{.name = IsSoundName(name) ? std::string{name} : NewModuleName()});
}

std::string CMacroProject::NewModuleName(std::string_view stem) const {
    for (int number = 1;; ++number) {
        std::string name = std::string{stem} + std::to_string(number);
        if (!FindModule(name))
            return name;
    }
}

void CMacroProject::SetName(std::string name) {
    if (name == m_name)
        return;
    m_name = std::move(name);
    m_changed = true;
}

bool CMacroProject::SetModuleText(std::string_view name, std::string text) {
    const MacroModule* found = FindModule(name);
    if (!found)
        return false;
    if (found->text == text)
        return true;
    Touch();
    const_cast<MacroModule*>(found)->text = std::move(text);
    return true;
}

bool CMacroProject::RenameModule(std::string_view name, std::string_view newName) {
    const MacroModule* found = FindModule(name);
    const MacroModule* other = FindModule(newName);
    if (!found || !IsSoundName(newName) || (other && other != found))
        return false;
    if (found->name == newName)
        return true;
    Touch();
    if (auto object = m_moduleObjects.find(found->name); object != m_moduleObjects.end()) {
        ComPtr<IDispatch> kept = std::move(object->second);
        m_moduleObjects.erase(object);
        m_moduleObjects.insert_or_assign(std::string{newName}, std::move(kept));
    }
    if (EqualsNoCase(m_ownerModule, found->name))
        m_ownerModule = std::string{newName};
    const_cast<MacroModule*>(found)->name = std::string{newName};
    return true;
}

bool CMacroProject::RemoveModule(std::string_view name) {
    const auto found =
        std::ranges::find_if(m_modules, [&](const MacroModule& each) { return EqualsNoCase(each.name, name); });
    if (found == m_modules.end())
        return false;
    Touch();
    if (auto object = m_moduleObjects.find(found->name); object != m_moduleObjects.end())
        m_moduleObjects.erase(object);
    m_modules.erase(found);
    return true;
}

const MacroModule* CMacroProject::FindModuleBoundTo(std::string_view object) const {
    const auto found = std::ranges::find_if(
        m_modules, [&](const MacroModule& each) { return !each.boundTo.empty() && each.boundTo == object; });
    return found == m_modules.end() ? nullptr : &*found;
}

void CMacroProject::SetModuleBinding(std::string_view name, std::string boundTo) {
    const MacroModule* found = FindModule(name);
    if (!found || found->boundTo == boundTo)
        return;
    m_changed = true;
    const_cast<MacroModule*>(found)->boundTo = std::move(boundTo);
}

void CMacroProject::SetModuleObject(std::string_view module, ComPtr<IDispatch> object) {
    const auto found = m_moduleObjects.find(module);
    if (found != m_moduleObjects.end() && found->second.Get() == object.Get())
        return;
    Stop();
    if (object)
        m_moduleObjects.insert_or_assign(std::string{module}, std::move(object));
    else if (found != m_moduleObjects.end())
        m_moduleObjects.erase(found);
}

bool CMacroProject::IsNewAndUnchanged() const {
    return !IsForeign() && m_marker.vt == VT_I4 && m_marker.lVal == kNewProjectMarker && !m_changed;
}

CMacroScope& CMacroProject::GetScope(EventScope scope) {
    return *m_scopes.at(static_cast<std::size_t>(scope));
}

void CMacroProject::AddGlobalObject(std::string_view name, ComPtr<IDispatch> object) {
    Stop();
    m_globals.insert_or_assign(std::string{name}, std::move(object));
}

void CMacroProject::Touch() {
    // The engine runs the texts as they were; the next call starts it afresh.
    Stop();
    m_changed = true;
}

void CMacroProject::Stop() {
    if (m_site) {
        // An engine that is running script now is closed by the site once it is back.
        m_site->CloseEngine();
        m_site = nullptr;
    }
    m_startFailed = false;
}

void CMacroProject::Start() {
    if (m_site || m_startFailed || IsForeign())
        return;
    m_startFailed = true;
    Ref<CScriptSite> site = MakeRef<CScriptSite>(GetScriptEngineClass(ScriptLanguage::VBScript));
    try {
        site->CreateEngine();
    } catch (const COleException& failure) {
        m_lastError = ScriptError{.code = failure.GetResult(), .description = failure.what()};
        return;
    }
    for (const Ref<CMacroScope>& scope : m_scopes)
        site->AddNamedItem(GetScopeControlName(scope->GetScope()), scope->GetUnknown(), SCRIPTITEM_ISVISIBLE);
    // A shape class's shape is the shape scope under the class's own name for it.
    if (m_kind == MacroProjectKind::ShapeClass)
        site->AddNamedItem(kShapeClassControl, GetScope(EventScope::AnyShape).GetUnknown(), SCRIPTITEM_ISVISIBLE);
    for (const auto& [name, object] : m_globals)
        site->AddNamedItem(name, object.Get(), SCRIPTITEM_ISVISIBLE);
    // A module that does not parse is left out; the others still run.
    m_moduleTexts.clear();
    for (MacroModule& module : m_modules) {
        module.error.reset();
        m_moduleTexts[site->GetNextTextNumber()] = module.name;
        const auto object = m_moduleObjects.find(module.name);
        const bool parsed = object != m_moduleObjects.end()
                                ? site->ParseScript(module.name, object->second.Get(), module.text)
                                : site->ParseText(module.text, 0);
        if (!parsed) {
            module.error = site->TakeError();
            if (!module.error)
                module.error = ScriptError{.code = E_FAIL};
            m_lastError = module.error;
        }
    }
    if (!site->Run()) {
        m_lastError = site->TakeError().value_or(ScriptError{.code = E_FAIL});
        site->CloseEngine();
        return;
    }
    m_site = std::move(site);
    m_startFailed = false;
}

void CMacroProject::SetEventSources(std::vector<MacroEventSource> sources,
                                    std::function<void(CMacroProject&)> onFailure) {
    m_sources = std::move(sources);
    m_onSourceFailure = std::move(onFailure);
    BindEventSources();
}

/// The procedures of one module as an event source's binding calls them: each call starts the project's engine when
/// it is not running, so that a control is heard whenever its code changed last. Every name is known to it; one that
/// the module lacks answers that it has no such member, which the binding takes as no failure.
class CMacroProject::ModuleProcedures final : public ComObject<IDispatch> {
public:
    ModuleProcedures(CMacroProject& project, std::string module) : m_project{&project}, m_module{std::move(module)} {}

    /// The project has gone: calls do nothing from now on.
    void Detach() { m_project = nullptr; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override { return count ? (*count = 0, S_OK) : E_POINTER; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info)
            *info = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        if (!names || !ids || count != 1)
            return E_INVALIDARG;
        const std::wstring name{names[0]};
        const auto known = std::ranges::find(m_names, name);
        ids[0] = static_cast<DISPID>(known - m_names.begin()) + 1;
        if (known == m_names.end())
            m_names.push_back(name);
        return S_OK;
    }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                        EXCEPINFO* exception, UINT* argument) override {
        if (!m_project || id < 1 || static_cast<std::size_t>(id) > m_names.size())
            return DISP_E_MEMBERNOTFOUND;
        const Ref<CMacroProject> project{m_project};
        project->Start();
        const Ref<CScriptSite> site = project->m_site;
        const ComPtr<IDispatch> procedures =
            site ? site->GetScriptDispatch(project->m_moduleObjects.contains(m_module) ? m_module : std::string_view{})
                 : nullptr;
        if (!procedures)
            return DISP_E_MEMBERNOTFOUND;
        std::wstring name = m_names[static_cast<std::size_t>(id) - 1];
        LPOLESTR names[] = {name.data()};
        DISPID member = DISPID_UNKNOWN;
        if (FAILED(procedures->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member)))
            return DISP_E_MEMBERNOTFOUND;
        return procedures->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, parameters, result, exception,
                                  argument);
    }

private:
    CMacroProject* m_project;
    std::string m_module;
    std::vector<std::wstring> m_names;
};

CMacroProject::~CMacroProject() {
    m_sourceBindings.clear();
    for (const Ref<ModuleProcedures>& each : m_sourceProcedures)
        each->Detach();
    Stop();
}

void CMacroProject::BindEventSources() {
    m_sourceBindings.clear();
    for (const Ref<ModuleProcedures>& each : m_sourceProcedures)
        each->Detach();
    m_sourceProcedures.clear();
    for (const MacroEventSource& each : m_sources) {
        if (!each.source)
            continue;
        const Ref<ModuleProcedures> procedures = MakeRef<ModuleProcedures>(*this, each.module);
        try {
            m_sourceBindings.push_back(std::make_unique<ScriptEventBinding>(
                *each.source, *procedures, each.prefix, ScriptEventBinding::BoundHandlers{},
                [this](std::string_view, HRESULT result, bool) {
                    // The engine's own report of the failure tells where; without one the call's result does.
                    const Ref<CMacroProject> keep{this};
                    m_lastError = m_site ? m_site->TakeError() : std::nullopt;
                    if (!m_lastError)
                        m_lastError = ScriptError{.code = result};
                    if (m_onSourceFailure)
                        m_onSourceFailure(*this);
                }));
            m_sourceProcedures.push_back(procedures);
        } catch (const COleException&) {
            // A control that tells no events has none to handle.
        }
    }
}

bool CMacroProject::HasProcedure(std::string_view module, std::string_view procedure) {
    Start();
    if (!m_site)
        return false;
    const auto object = m_moduleObjects.find(module);
    return m_site->HasProcedure(object != m_moduleObjects.end() ? module : std::string_view{}, procedure);
}

std::optional<Variant> CMacroProject::Call(std::string_view module, std::string_view procedure,
                                           std::span<Variant> arguments) {
    Start();
    if (!m_site)
        return std::nullopt;
    // A procedure may stop its own project: the site stays until the call is back.
    const Ref<CScriptSite> site = m_site;
    const auto object = m_moduleObjects.find(module);
    std::optional<Variant> result =
        site->CallProcedure(object != m_moduleObjects.end() ? module : std::string_view{}, procedure, arguments);
    if (!result)
        m_lastError = site->TakeError();
    return result;
}

std::optional<Variant> CMacroProject::Evaluate(std::string_view expression) {
    Start();
    if (!m_site)
        return std::nullopt;
    const Ref<CScriptSite> site = m_site;
    Variant value;
    if (site->ParseText(expression, SCRIPTTEXT_ISEXPRESSION, value.Put()))
        return value;
    m_lastError = site->TakeError();
    return std::nullopt;
}

bool CMacroProject::RunStatement(std::string_view statement) {
    Start();
    if (!m_site)
        return false;
    const Ref<CScriptSite> site = m_site;
    if (site->ParseText(statement, 0))
        return true;
    m_lastError = site->TakeError();
    return false;
}

std::optional<ScriptError> CMacroProject::TakeLastError() {
    std::optional<ScriptError> error = std::exchange(m_lastError, std::nullopt);
    // A place in a module's text is told with the module; the texts of fields and statements are no module's.
    if (error && error->line > 0 && error->module.empty()) {
        if (const auto found = m_moduleTexts.find(error->context); found != m_moduleTexts.end())
            error->module = found->second;
    }
    return error;
}

std::optional<ScriptError> CMacroProject::CheckSyntax(std::string_view text) {
    const Ref<CScriptSite> site = MakeRef<CScriptSite>(GetScriptEngineClass(ScriptLanguage::VBScript));
    try {
        site->CreateEngine();
    } catch (const COleException& failure) {
        return ScriptError{.code = failure.GetResult(), .description = failure.what()};
    }
    // Parsed without being run: a statement outside the procedures does nothing here.
    const bool parsed = site->ParseText(text, SCRIPTTEXT_ISPERSISTENT);
    std::optional<ScriptError> error = parsed ? std::nullopt : site->TakeError();
    if (!parsed && !error)
        error = ScriptError{.code = E_FAIL};
    site->CloseEngine();
    return error;
}

}  // namespace ledgrove
