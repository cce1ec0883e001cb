// Extension projects: macro projects kept each in a compound file of its own (".gvx"), whose storage "apc" holds the
// project, loaded for the whole program. The program's list of them is keyed by the file's path; a loaded project runs
// beside every document, hears the events of all of them, and is told through its "ThisExtension" object when it was
// loaded and when it is being unloaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "automation/macros/macro_project.h"
#include "core/ports/wrapper_link.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/ref.h"

namespace ledgrove {

class CMacroHost;

/// The storage of an extension's file that holds its project; a file without it is not an extension.
inline constexpr std::string_view kExtensionProjectStorage = "apc";
/// The name of a project made new.
inline constexpr std::string_view kExtensionProjectName = "ExtensionProject";
/// The module that stands for the extension's event relay, whose procedures `ThisExtension_OnLoad` and
/// `ThisExtension_OnUnload` hear the two events.
inline constexpr std::string_view kExtensionModuleName = "ThisExtension";
/// Loading answers this for a file that holds no extension project.
inline constexpr HRESULT kNotAnExtensionProject = static_cast<HRESULT>(0x80040551);

/// One extension project of the list: its file, and while it is loaded the open file, its project and its relay.
class CExtensionProject final : public RefCounted {
public:
    CExtensionProject(CMacroHost& host, std::string path, bool loadMode);
    /// Closes the project without saving it.
    ~CExtensionProject() override;
    CExtensionProject(const CExtensionProject&) = delete;
    CExtensionProject& operator=(const CExtensionProject&) = delete;

    /// The path exactly as it was added.
    [[nodiscard]] const std::string& GetPath() const { return m_path; }
    /// The flag that the project was added with. The host of these projects registers every project alike, so it
    /// is kept and answered, and changes nothing else.
    [[nodiscard]] bool GetLoadMode() const { return m_loadMode; }
    /// Takes effect at the next `Load`.
    void SetLoadMode(bool loadMode) { m_loadMode = loadMode; }
    /// Loaded: its file is open.
    [[nodiscard]] bool IsLoaded() const { return static_cast<bool>(m_file); }
    /// Whether the file was opened for reading only; such a project unloads without being saved.
    [[nodiscard]] bool IsReadOnly() const { return m_readOnly; }
    /// The project while it is loaded, or null.
    [[nodiscard]] CMacroProject* GetProject() const { return m_project.Get(); }
    /// The relay of the extension's two events while it is loaded, or null.
    [[nodiscard]] IDispatch* GetRelay() const { return m_relay.Get(); }

    /// Makes a new project in a new file at the path, replacing any file there. The person is told of a failure,
    /// which is answered; the project is then not loaded.
    HRESULT CreateNew();
    /// Opens the file, for reading and writing or else for reading only, loads its project and tells it so. A file
    /// without a project answers kNotAnExtensionProject, and no one is told; any other failure is shown to the person.
    HRESULT Load();
    /// Saves the project into its file; when that fails, the failure is answered and the project stays loaded.
    /// Otherwise tells the project that it is being unloaded, closes it and releases the file. Asked again while
    /// the project hears its unload, it does nothing.
    HRESULT Unload();
    /// Writes the project into its open file and commits the file.
    HRESULT Save();

    /// The wrappers that stand for this project.
    [[nodiscard]] WrapperCache& GetWrappers() { return m_wrappers; }

    /// Closes the project without saving it, and releases its file and its relay: what a failed creation or load
    /// made, or all of a loaded project when the program ends.
    void Close();

private:
    HRESULT Attach(Ref<CMacroProject> project);
    /// Sends the extension's load or unload event to its project.
    void Tell(bool loaded);
    HRESULT Fail(HRESULT result, unsigned message);

    CMacroHost& m_host;
    std::string m_path;
    bool m_loadMode = false;
    bool m_readOnly = false;
    bool m_unloading = false;
    ComPtr<IStorage> m_file;
    Ref<CMacroProject> m_project;
    ComPtr<IDispatch> m_relay;
    WrapperCache m_wrappers;
};

/// The program's extension projects, in the order they were added, each known by its path (without regard to case).
class CExtensionProjectList final {
public:
    explicit CExtensionProjectList(CMacroHost& host) : m_host{host} {}

    /// False when the path is listed already. Otherwise a new project for the path that keeps the flag is appended;
    /// when `load` is set, answers whether it loaded (it stays listed when it did not), else true.
    bool AddProject(std::string_view path, bool loadMode, bool load);
    /// False when the path is listed already or the project's file could not be made; otherwise the new project,
    /// owned by the person, is appended, loaded.
    bool CreateProject(std::string_view path);
    /// Unloads a loaded project and then removes it. A project that cannot be unloaded (its changes could not be
    /// saved) stays listed and loaded, and the failure is answered.
    HRESULT RemoveProject(CExtensionProject& project);

    [[nodiscard]] std::size_t GetCount() const { return m_projects.size(); }
    /// By 0-based position.
    [[nodiscard]] CExtensionProject& GetAt(std::size_t index) const { return *m_projects.at(index); }
    [[nodiscard]] CExtensionProject* Find(std::string_view path) const;
    /// Closes every project without saving.
    void Clear();

private:
    CMacroHost& m_host;
    std::vector<Ref<CExtensionProject>> m_projects;
};

}  // namespace ledgrove
