// The extension manager: the registry, the three lists of extensions and the contexts that switch them.
#include "ui/extensions/extension_manager.h"

#include <algorithm>
#include <iterator>

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/diagram_type.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/document/windows/active_view_tracker.h"
#include "core/model/chart/chart.h"
#include "core/ports/macro_port.h"
#include "core/ports/port.h"
#include "ledgrove/components.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"
#include "ui/extensions/ui_services.h"

namespace ledgrove {
namespace {

/// Groups nest no deeper than this: a key that loops through links ends here.
constexpr int kMaxGroupDepth = 16;

/// The interface id that each user-interface context is asked for.
const std::array<IID, kExtensionUiContextCount>& UiContextInterfaceIds() {
    static const std::array<IID, kExtensionUiContextCount> ids{
        IID_GrovApplicationContext, IID_GrovDocumentContext,        __uuidof(IComponentDefinition), IID_GrovViewContext,
        __uuidof(IGrovSheetPages),  __uuidof(IGrovFieldComponents), __uuidof(IGrovSelectCriterion),
    };
    return ids;
}

/// The resource of an extension's library that holds the code of its own macro project.
constexpr const char* kMacroProjectResource = "MACROPROJECT";

/// The code of the macro project that the extension's library carries, read from the library that its creation
/// loaded; nothing when it carries none.
std::optional<std::string> FindExtensionProjectCode(const CLSID& classId) {
    const RegKey server =
        RegKey::OpenForReading(HKEY_CLASSES_ROOT, "CLSID\\" + GuidToText(classId) + "\\InprocServer32");
    const std::string path = server ? server.GetStringValue({}) : std::string{};
    const HMODULE library = path.empty() ? nullptr : ::GetModuleHandleA(path.c_str());
    const HRSRC found = library ? ::FindResourceA(library, MAKEINTRESOURCEA(1), kMacroProjectResource) : nullptr;
    const HGLOBAL loaded = found ? ::LoadResource(library, found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        return std::nullopt;
    return std::string{static_cast<const char*>(bytes), ::SizeofResource(library, found)};
}

/// The extension's name as its class names itself, or its class id when it gives none.
std::string ExtensionTitle(const CLSID& classId) {
    // The user's own classes first: a class root that holds the machine's classes alone may name the library and
    // not the class.
    const std::string classKey = "CLSID\\" + GuidToText(classId);
    for (const auto& [root, path] :
         {std::pair{HKEY_CURRENT_USER, "Software\\Classes\\" + classKey}, std::pair{HKEY_CLASSES_ROOT, classKey}}) {
        const RegKey key = RegKey::OpenForReading(root, path);
        if (std::string title = key ? key.GetStringValue({}) : std::string{}; !title.empty())
            return title;
    }
    return GuidToText(classId);
}

/// The diagram-type context of a chart's type: the default one for the built-in type.
std::pair<ExtensionContext, const GUID*> DiagramContext(const GUID& type) {
    if (type == GUID{})
        return {ExtensionContext::DefaultDiagram, nullptr};
    return {ExtensionContext::CustomDiagram, &type};
}

bool Contains(const std::vector<GUID>& kinds, const GUID& kind) {
    return std::ranges::find(kinds, kind) != kinds.end();
}

CGrovDoc* ActiveViewDocument() {
    const CActiveViewTracker* tracker = ActiveViewsOf(nullptr);
    return tracker ? tracker->GetCurrent().document : nullptr;
}

}  // namespace

std::optional<ExtensionContext> ParseExtensionContext(const std::string& value) {
    static constexpr std::pair<const char*, ExtensionContext> kNames[] = {
        {"", ExtensionContext::Application},
        {"Application", ExtensionContext::Application},
        {"Custom Context", ExtensionContext::Custom},
        {"Component In Document", ExtensionContext::ComponentInDocument},
        {"All Documents", ExtensionContext::AllDocuments},
        {"Default View", ExtensionContext::DefaultView},
        {"Custom View", ExtensionContext::CustomView},
        {"Component", ExtensionContext::Component},
        {"All Diagrams", ExtensionContext::AllDiagrams},
        {"Default Diagram", ExtensionContext::DefaultDiagram},
        {"Custom Diagram", ExtensionContext::CustomDiagram},
    };
    for (const auto& [name, context] : kNames) {
        if (EqualsNoCase(value, name))
            return context;
    }
    return std::nullopt;
}

// One extension.

CExtension::~CExtension() {
    // The interfaces go before the object, which may unload its library with its last reference.
    for (ComPtr<IUnknown>& held : uiInterfaces)
        held.Reset();
    object.Reset();
}

bool CExtension::Matches(ExtensionContext wanted, const GUID* guid) const {
    if (context != wanted)
        return false;
    if (!guid || !contextGuid)
        return !guid && !contextGuid;
    return *guid == *contextGuid;
}

void CExtension::QueryUiInterfaces() {
    const auto& ids = UiContextInterfaceIds();
    for (std::size_t index = 0; index < ids.size(); ++index) {
        uiInterfaces[index].Reset();
        // The application's interface is asked of application extensions only.
        if (index == 0 && context != ExtensionContext::Application)
            continue;
        if (object)
            object->QueryInterface(ids[index], uiInterfaces[index].PutVoid());
    }
}

// The manager.

CExtensionManager::CExtensionManager() = default;

CExtensionManager::~CExtensionManager() {
    // Nothing is called on the objects any longer: the program ends.
    m_active.clear();
    m_created.clear();
    m_registered.clear();
}

void CExtensionManager::Insert(List& list, std::unique_ptr<CExtension> extension) {
    const auto after = std::ranges::find_if(
        list, [&](const std::unique_ptr<CExtension>& other) { return other->sequence > extension->sequence; });
    list.insert(after, std::move(extension));
}

void CExtensionManager::LoadFromRegistry() {
    if (m_loaded)
        return;
    m_loaded = true;
    if (const RegKey extensions = RegKey::OpenForReading(HKEY_CURRENT_USER, kExtensionsKey))
        ReadGroup(extensions, 0);
    LoadDiagramTypes();
}

void CExtensionManager::ReadGroup(const RegKey& key, int depth) {
    if (depth > kMaxGroupDepth)
        return;
    for (const std::string& name : key.GetSubKeyNames()) {
        const RegKey sub = key.OpenSubKey(name);
        if (!sub)
            continue;
        const std::optional<GUID> classId = name.starts_with('{') ? GuidFromText(name) : std::nullopt;
        if (classId)
            Register(sub, *classId);
        else
            ReadGroup(sub, depth + 1);
    }
}

void CExtensionManager::Register(const RegKey& key, const CLSID& classId) {
    const auto sameClass = [&](const std::unique_ptr<CExtension>& other) {
        return !other->handedIn && other->classId == classId;
    };
    // The first key read wins, whatever list the extension has reached since.
    if (std::ranges::any_of(m_registered, sameClass) || std::ranges::any_of(m_created, sameClass) ||
        std::ranges::any_of(m_active, sameClass))
        return;
    const std::optional<ExtensionContext> context = ParseExtensionContext(key.GetStringValue("Context"));
    if (!context)
        return;
    auto extension = std::make_unique<CExtension>();
    extension->classId = classId;
    extension->context = *context;
    extension->contextGuid = GuidFromText(key.GetStringValue("ContextGUID"));
    if (const std::int32_t sequence = key.GetNumValue("Sequence", 0); sequence > 0)
        extension->sequence = sequence;
    Insert(m_registered, std::move(extension));
}

CExtensionManager::List CExtensionManager::TakeMatching(List& list, ExtensionContext context, const GUID* guid) {
    List taken;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->Matches(context, guid)) {
            taken.push_back(std::move(*it));
            it = list.erase(it);
        } else {
            ++it;
        }
    }
    return taken;
}

void CExtensionManager::Activate(ExtensionContext context, const GUID* guid) {
    LoadFromRegistry();
    // Made when their context first comes up; one that cannot be made is gone for the run. The editor names no
    // library itself: only a class that the system has registered as an in-process server is loaded.
    for (std::unique_ptr<CExtension>& extension : TakeMatching(m_registered, context, guid)) {
        ComPtr<IGrovExtension> made;
        const HRESULT result = ::CoCreateInstance(extension->classId, nullptr, CLSCTX_INPROC_SERVER,
                                                  __uuidof(IGrovExtension), made.PutVoid());
        if (FAILED(result) || !made) {
            if (m_reportFailure)
                m_reportFailure(extension->classId, false);
            continue;
        }
        extension->object = made.As<IUnknown>();
        extension->QueryUiInterfaces();
        Insert(m_created, std::move(extension));
    }
    // Taken out of the lists first: an extension may switch contexts of its own while it activates.
    for (std::unique_ptr<CExtension>& extension : TakeMatching(m_created, context, guid)) {
        if (!extension->modifyContext)
            extension->modifyContext = std::make_unique<CUIModifyContext>();
        extension->modifyContext->Clear();
        extension->modifyContext->Open();
        HRESULT result = E_FAIL;
        try {
            if (const ComPtr<IGrovExtension> main = extension->object.As<IGrovExtension>())
                result = main->Activate(&GetUIServicesInterface());
        } catch (...) {
            result = E_UNEXPECTED;
        }
        extension->modifyContext->Close();
        if (result == S_OK) {
            // The project that the person installed with the extension runs while the extension is on.
            if (!extension->handedIn) {
                if (const std::optional<std::string> code = FindExtensionProjectCode(extension->classId))
                    Port<MacroPort>::Get().AddExtensionProject(GuidToText(extension->classId),
                                                               ExtensionTitle(extension->classId), *code);
            }
            Insert(m_active, std::move(extension));
            continue;
        }
        // What it added before it refused goes with it.
        extension->modifyContext->UndoChanges();
        if (m_reportFailure)
            m_reportFailure(extension->classId, true);
    }
}

void CExtensionManager::Deactivate(ExtensionContext context, const GUID* guid) {
    for (std::unique_ptr<CExtension>& extension : TakeMatching(m_active, context, guid)) {
        if (!extension->handedIn)
            Port<MacroPort>::Get().RemoveExtensionProject(GuidToText(extension->classId));
        try {
            if (const ComPtr<IGrovExtension> main = extension->object.As<IGrovExtension>())
                main->Deactivate();
        } catch (...) {
        }
        if (context != ExtensionContext::Application && extension->modifyContext)
            extension->modifyContext->UndoChanges();
        Insert(m_created, std::move(extension));
    }
}

void CExtensionManager::AddExtensionObject(ComPtr<IUnknown> object, ExtensionContext context, const GUID* guid) {
    auto extension = std::make_unique<CExtension>();
    extension->handedIn = true;
    extension->context = context;
    if (guid)
        extension->contextGuid = *guid;
    extension->object = std::move(object);
    extension->QueryUiInterfaces();
    Insert(context == ExtensionContext::Application ? m_active : m_created, std::move(extension));
}

std::vector<IUnknown*> CExtensionManager::GetExtensionsForContext(ExtensionUiContext context) const {
    std::vector<IUnknown*> found;
    const auto index = static_cast<std::size_t>(context);
    for (const std::unique_ptr<CExtension>& extension : m_active) {
        if (index < extension->uiInterfaces.size() && extension->uiInterfaces[index])
            found.push_back(extension->uiInterfaces[index].Get());
    }
    return found;
}

void CExtensionManager::OnComponentAdded(CGrovDoc& document, const GUID& kind, const void* added) {
    if (ActiveViewDocument() != &document)
        return;
    if (!Contains(CollectDocumentKinds(document, added), kind))
        Activate(ExtensionContext::ComponentInDocument, &kind);
}

void CExtensionManager::OnComponentRemoved(CGrovDoc& document, const GUID& kind) {
    if (ActiveViewDocument() != &document)
        return;
    if (!Contains(CollectDocumentKinds(document), kind))
        Deactivate(ExtensionContext::ComponentInDocument, &kind);
}

void CExtensionManager::OnDiagramTypeChanged(CChart& chart, const GUID& previous, const GUID& current) {
    CActiveViewTracker* tracker = ActiveViewsOf(nullptr);
    if (!tracker)
        return;
    const CActiveViewInfo& active = tracker->GetCurrent();
    if (active.document != &chart.GetDocument())
        return;
    if (active.kind == CActiveViewInfo::Kind::Chart && active.typeId == previous) {
        tracker->SetCurrentTypeId(current);
        const auto [oldContext, oldGuid] = DiagramContext(previous);
        Deactivate(oldContext, oldGuid);
        const auto [newContext, newGuid] = DiagramContext(current);
        Activate(newContext, newGuid);
    }
    bool previousRemains = false;
    bool currentPresent = false;
    for (const CChart& other : chart.GetDocument().GetCharts()) {
        if (&other == &chart)
            continue;
        previousRemains |= other.GetDiagramClass().GetTypeGuid() == previous;
        currentPresent |= other.GetDiagramClass().GetTypeGuid() == current;
    }
    if (!previousRemains)
        Deactivate(ExtensionContext::ComponentInDocument, &previous);
    if (!currentPresent)
        Activate(ExtensionContext::ComponentInDocument, &current);
}

void CExtensionManager::OnActiveViewChanged(const CActiveViewInfo& previous, const CActiveViewInfo& current) {
    using Kind = CActiveViewInfo::Kind;
    const bool wasChart = previous.kind == Kind::Chart;
    const bool isChart = current.kind == Kind::Chart;
    if (wasChart && (!isChart || previous.typeId != current.typeId)) {
        const auto [context, guid] = DiagramContext(previous.typeId);
        Deactivate(context, guid);
    }
    if (previous.document != current.document) {
        const std::vector<GUID> before =
            previous.document ? CollectDocumentKinds(*previous.document) : std::vector<GUID>{};
        const std::vector<GUID> after =
            current.document ? CollectDocumentKinds(*current.document) : std::vector<GUID>{};
        for (const GUID& kind : before) {
            if (!Contains(after, kind))
                Deactivate(ExtensionContext::ComponentInDocument, &kind);
        }
        for (const GUID& kind : after) {
            if (!Contains(before, kind))
                Activate(ExtensionContext::ComponentInDocument, &kind);
        }
    }
    if (isChart && (!wasChart || previous.typeId != current.typeId)) {
        const auto [context, guid] = DiagramContext(current.typeId);
        Activate(context, guid);
    }
}

void CExtensionManager::Reset() {
    for (std::unique_ptr<CExtension>& extension : std::exchange(m_active, {})) {
        if (!extension->handedIn)
            Port<MacroPort>::Get().RemoveExtensionProject(GuidToText(extension->classId));
        try {
            if (const ComPtr<IGrovExtension> main = extension->object.As<IGrovExtension>())
                main->Deactivate();
        } catch (...) {
        }
        if (extension->modifyContext)
            extension->modifyContext->UndoChanges();
    }
    m_created.clear();
    m_registered.clear();
    m_loaded = false;
}

CExtensionManager& GetExtensionManager() {
    static CExtensionManager manager;
    return manager;
}

std::vector<GUID> CollectDocumentKinds(const CGrovDoc& document, const void* skip) {
    std::vector<GUID> kinds;
    const auto add = [&](const GUID& kind) {
        if (!Contains(kinds, kind))
            kinds.push_back(kind);
    };
    for (const CChart& chart : document.GetCharts()) {
        if (&chart != skip)
            add(chart.GetDiagramClass().GetTypeGuid());
    }
    for (const std::unique_ptr<CDocComponent>& component : document.GetComponents().GetAll()) {
        if (component.get() != skip)
            add(component->GetClassId());
    }
    return kinds;
}

}  // namespace ledgrove
