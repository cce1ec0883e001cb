// The extensions of the editor: the registered ones read from the registry, created when their context first comes
// up, activated with the UI services, deactivated when their context goes; and the interfaces that the active ones
// offer to the dialogs and sheets of each user-interface context.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ledgrove/extension.h"
#include "platform/base/com/com_ptr.h"
#include "platform/base/scope.h"
#include "platform/framework/command_target.h"
#include "platform/framework/ui_modify_context.h"

namespace ledgrove {

class CChart;
class CGrovDoc;
struct CActiveViewInfo;

/// The key below the current user's root that lists the extensions, in groups to any depth.
inline constexpr char kExtensionsKey[] = R"(Software\Orvane\Capstan\8.0\Extensions)";

/// When an extension comes on.
enum class ExtensionContext : int {
    Application = 1,
    Custom = 2,
    AllDocuments = 3,
    ComponentInDocument = 5,
    DefaultView = 7,
    CustomView = 8,
    Component = 10,
    AllDiagrams = 11,
    DefaultDiagram = 12,
    CustomDiagram = 13,
};
/// The context that a registry value names, case-insensitively; nothing when it names none.
std::optional<ExtensionContext> ParseExtensionContext(const std::string& value);

struct CExtension : NonCopyable {
    ~CExtension();

    /// An object handed in from outside, not read from the registry.
    bool handedIn = false;
    CLSID classId{};
    ExtensionContext context = ExtensionContext::Application;
    std::optional<GUID> contextGuid;
    ComPtr<IUnknown> object;
    std::array<ComPtr<IUnknown>, kExtensionUiContextCount> uiInterfaces;
    int sequence = 1000;
    std::unique_ptr<CUIModifyContext> modifyContext;

    bool Matches(ExtensionContext wanted, const GUID* guid) const;
    /// Asks the object for its interface of every user-interface context.
    void QueryUiInterfaces();
};

/// Told when an extension could not be made or refused to start; the program shows it, tests record it.
using ExtensionFailureReporter = std::function<void(const CLSID& classId, bool refused)>;

class CExtensionManager : NonCopyable {
public:
    CExtensionManager();
    ~CExtensionManager();

    /// Reads the registry and the diagram types, once; later calls do nothing.
    void LoadFromRegistry();
    bool IsLoaded() const { return m_loaded; }

    void Activate(ExtensionContext context, const GUID* guid);
    void Deactivate(ExtensionContext context, const GUID* guid);
    /// The manager keeps the caller's reference to the object.
    void AddExtensionObject(ComPtr<IUnknown> object, ExtensionContext context, const GUID* guid);

    /// The interfaces of that user-interface context of the active extensions, in their order; borrowed.
    std::vector<IUnknown*> GetExtensionsForContext(ExtensionUiContext context) const;

    /// The extensions of a kind of component come on with its first one in the active document, and go with its last.
    void OnComponentAdded(CGrovDoc& document, const GUID& kind, const void* added);
    void OnComponentRemoved(CGrovDoc& document, const GUID& kind);
    void OnDiagramTypeChanged(CChart& chart, const GUID& previous, const GUID& current);
    /// The active view of the main window changed: the extensions of what it shows come on, those of what it showed
    /// go.
    void OnActiveViewChanged(const CActiveViewInfo& previous, const CActiveViewInfo& current);

    void SetFailureReporter(ExtensionFailureReporter reporter) { m_reportFailure = std::move(reporter); }

    // For tests and for the program's end.
    const std::vector<std::unique_ptr<CExtension>>& GetRegistered() const { return m_registered; }
    const std::vector<std::unique_ptr<CExtension>>& GetCreated() const { return m_created; }
    const std::vector<std::unique_ptr<CExtension>>& GetActive() const { return m_active; }
    /// Deactivates every active extension and releases every object; the registry may be read again.
    void Reset();

    /// The New commands of the registered diagram types, the list that the New button drops down.
    std::vector<CommandId>& GetNewCommandList() { return m_newCommands; }

private:
    using List = std::vector<std::unique_ptr<CExtension>>;
    static void Insert(List& list, std::unique_ptr<CExtension> extension);
    /// Moves the extensions that match out of the list, in its order.
    static List TakeMatching(List& list, ExtensionContext context, const GUID* guid);
    void ReadGroup(const class RegKey& key, int depth);
    void Register(const class RegKey& key, const CLSID& classId);

    List m_registered;
    List m_created;
    List m_active;
    bool m_loaded = false;
    std::vector<CommandId> m_newCommands;
    ExtensionFailureReporter m_reportFailure;
};

/// The application's.
CExtensionManager& GetExtensionManager();

/// The GUIDs that the document's charts and components stand for: each chart's diagram type, then each component's
/// class, each once. `skip` is a chart or component that is not counted.
std::vector<GUID> CollectDocumentKinds(const CGrovDoc& document, const void* skip = nullptr);

}  // namespace ledgrove
