// A macro project: named modules of VBScript text, kept in a project storage beside whatever else it holds, and run
// on one engine whose named items are the modules' objects and the scopes of whole classes of objects.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/scripting/script_events.h"
#include "automation/scripting/script_site.h"
#include "core/model/events/event_ids.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/com/variant.h"
#include "platform/base/io/bytes.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CMacroScope;

/// Who owns a project, which decides its name and the module that stands for the owner.
enum class MacroProjectKind { Document, Template, ShapeClass, Extension };

/// The name of the module that stands for the owner: "ThisDocument", "ThisDiagramType", "ThisShapeClass",
/// "ThisApplication".
[[nodiscard]] std::string_view GetOwnerModuleName(MacroProjectKind kind);

/// The storage, inside a project's own storage, that holds what the host writes.
inline constexpr std::string_view kMacroHostStorage = "The VBA Project";
/// The value that a new, untouched project carries as its marker.
inline constexpr std::int32_t kNewProjectMarker = 11;

/// An object whose own events reach the procedures `prefix_Event` of a module: an embedded control, in its chart's
/// module.
struct MacroEventSource {
    std::string module;
    std::string prefix;
    ComPtr<IUnknown> source;
};

struct MacroModule {
    std::string name;
    std::string text;
    /// The name of the object that the module stands for, as it was when the module was made for it: a chart's
    /// module is found again by it after a reload.
    std::string boundTo;
    /// The error of the last parse of the text, when it did not parse.
    std::optional<ScriptError> error;
};

class CMacroProject final : public RefCounted {
public:
    CMacroProject(MacroProjectKind kind, std::string name);
    ~CMacroProject() override;

    [[nodiscard]] MacroProjectKind GetKind() const { return m_kind; }
    [[nodiscard]] const std::string& GetName() const { return m_name; }
    /// The name is stored with the project: a new one is a change.
    void SetName(std::string name);
    [[nodiscard]] const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(std::string fileName) { m_fileName = std::move(fileName); }

    // Storage

    /// Reads the project from the storage that the host writes into (the owner's "apc", "TemplateN", ...). A
    /// storage that another host wrote is kept whole and saved unchanged, and the project does not run. Throws
    /// CArchiveException for a damaged project, which is then left unread.
    void Load(IStorage& projectStorage);
    /// Writes the project and what the storage held besides it. Failures are exceptions.
    void Save(IStorage& projectStorage) const;
    /// Whether the storage holds a project of a host (of ours or not).
    [[nodiscard]] static bool IsStoredIn(IStorage& projectStorage);
    /// Keeps what the storage holds beside the host's storage, to be saved with the project: for a project made anew
    /// over a storage that holds none that can be read.
    void KeepElementsOf(IStorage& projectStorage);

    /// A project of another host, carried unchanged, that this one cannot run.
    [[nodiscard]] bool IsForeign() const { return !m_foreignProject.empty(); }

    // Modules

    [[nodiscard]] const std::vector<MacroModule>& GetModules() const { return m_modules; }
    /// The module that stands for the owner: `GetOwnerModuleName` until it is renamed.
    [[nodiscard]] const std::string& GetOwnerModule() const { return m_ownerModule; }
    [[nodiscard]] const MacroModule* FindModule(std::string_view name) const;
    /// A module of that name, made empty when there is none. A name that another module has (in any case) is not
    /// taken twice: the existing module is answered. A name that cannot be stored (empty, too long, with control
    /// characters) gives the new module a name of `NewModuleName`.
    MacroModule& EnsureModule(std::string_view name);
    /// A name for a new module, "Module1", "Module2"...
    [[nodiscard]] std::string NewModuleName(std::string_view stem = "Module") const;
    /// False when there is no such module.
    bool SetModuleText(std::string_view name, std::string text);
    bool RenameModule(std::string_view name, std::string_view newName);
    bool RemoveModule(std::string_view name);
    /// The module bound to an object of that name, or null.
    [[nodiscard]] const MacroModule* FindModuleBoundTo(std::string_view object) const;
    void SetModuleBinding(std::string_view name, std::string boundTo);

    /// The object that a module stands for, given to its code as the module's named item. Without one the module's
    /// procedures are global.
    void SetModuleObject(std::string_view module, ComPtr<IDispatch> object);

    [[nodiscard]] bool IsChanged() const { return m_changed; }
    void SetChanged(bool changed) { m_changed = changed; }
    [[nodiscard]] const Variant& GetMarker() const { return m_marker; }
    void SetMarker(Variant marker) { m_marker = std::move(marker); }
    /// A project that nobody has touched since it was made.
    [[nodiscard]] bool IsNewAndUnchanged() const;

    // Running

    /// The scope object of one class of objects, which stands for the firing object while an event's procedures run.
    [[nodiscard]] CMacroScope& GetScope(EventScope scope);

    /// Whether a module has the procedure. Starts the engine when it is not running.
    [[nodiscard]] bool HasProcedure(std::string_view module, std::string_view procedure);
    /// Calls a procedure of the module; each argument is passed by reference and may come back changed. Nothing when
    /// the call failed; the error is then `GetLastError`.
    std::optional<Variant> Call(std::string_view module, std::string_view procedure, std::span<Variant> arguments = {});
    /// The value of an expression in the global code; nothing when it failed.
    std::optional<Variant> Evaluate(std::string_view expression);
    /// Runs one statement in the global code.
    bool RunStatement(std::string_view statement);
    /// Closes the engine; the next call starts a new one from the modules' texts.
    void Stop();
    [[nodiscard]] bool IsRunning() const { return m_site && m_site->GetEngine(); }
    /// An object that every module sees by name, as the modules' objects.
    void AddGlobalObject(std::string_view name, ComPtr<IDispatch> object);
    /// The objects whose events reach the modules' procedures from now on, each call starting the engine when it is
    /// not running; a source that tells no events is left out. A procedure that fails is told to `onFailure` after
    /// the project recorded it.
    void SetEventSources(std::vector<MacroEventSource> sources, std::function<void(CMacroProject&)> onFailure);

    [[nodiscard]] const std::optional<ScriptError>& GetLastError() const { return m_lastError; }
    /// The last error, with the module whose text it lies in.
    std::optional<ScriptError> TakeLastError();

    /// The first syntax error of a text, as the engine reports it; nothing when it parses.
    [[nodiscard]] static std::optional<ScriptError> CheckSyntax(std::string_view text);

private:
    void Start();
    void Touch();
    void BindEventSources();

    MacroProjectKind m_kind;
    std::string m_name;
    std::string m_fileName;
    std::string m_ownerModule;
    std::vector<MacroModule> m_modules;
    std::map<std::string, ComPtr<IDispatch>, std::less<>> m_moduleObjects;
    std::map<std::string, ComPtr<IDispatch>, std::less<>> m_globals;
    std::vector<Ref<CMacroScope>> m_scopes;
    Variant m_marker;
    bool m_changed = false;
    Ref<CScriptSite> m_site;
    std::vector<MacroEventSource> m_sources;
    std::function<void(CMacroProject&)> m_onSourceFailure;
    class ModuleProcedures;
    std::vector<Ref<ModuleProcedures>> m_sourceProcedures;
    std::vector<std::unique_ptr<ScriptEventBinding>> m_sourceBindings;
    bool m_startFailed = false;
    std::optional<ScriptError> m_lastError;
    /// The module that each text of the running engine is, by the engine's number of the text.
    std::map<DWORD, std::string> m_moduleTexts;
    /// What the project storage held besides the host's storage, by name: each a compound file image or stream.
    struct ForeignElement {
        std::string name;
        bool isStorage = false;
        Bytes bytes;
    };
    std::vector<ForeignElement> m_foreign;
    [[nodiscard]] static std::vector<ForeignElement> ReadForeignElements(IStorage& projectStorage);
    /// The host's storage as another host wrote it.
    Bytes m_foreignProject;
};

}  // namespace ledgrove
