// The process-wide table of diagram types, and its entries in the registry.
#include "core/diagramtypes/diagram_type.h"

#include "platform/base/system/registry.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/document_ids.h"

#include <algorithm>
#include <utility>

namespace ledgrove {
namespace {

// Keeps one process-wide table of diagram types, filled from the subkeys of a per-user registry
// key and completed with a built-in type under the null GUID. A lookup comes before each
// insertion, so a GUID stands in the table once and the entry loaded first wins. Apart from the
// table, one global GUID passes the chosen type to the next document: setting it stores the
// choice, and taking it also clears it.
constexpr char kTypesKey[] = R"(Software\Orvane\Capstan\8.0\DiagramTypes)";

GUID g_newDocumentType{};

// Entries are only appended, and a deque leaves its elements in place when it grows at the end, so
// pointers from `FindDiagramType` stay valid. A vector would break them.
std::deque<CDiagramType>& Table() {
    static std::deque<CDiagramType> table;
    return table;
}

/// The string's prompt, which stands before its line break.
std::string LoadPrompt(ResourceId id) {
    // Text without a line break yields an empty prompt, not the whole text.
    const std::string text = LoadResString(id);
    const std::size_t lineBreak = text.find('\n');
    return lineBreak == std::string::npos ? std::string{} : text.substr(0, lineBreak);
}

}  // namespace

CDiagramType::CDiagramType()
    : name{LoadResString(IDS_BUILT_IN_TYPE_NAME)},
      singularName{LoadResString(IDS_BUILT_IN_TYPE_SINGULAR_NAME)},
      pluralName{LoadResString(IDS_BUILT_IN_TYPE_PLURAL_NAME)},
      message{LoadPrompt(IDS_FILE_NEW_PROMPT)},
      defaultComponentName{LoadResString(IDS_DEFAULT_COMPONENT_NAME)} {}

// Runs the built-in constructor first, so that each name has a resource string to fall back on.
CDiagramType::CDiagramType(const RegKey& key, const GUID& typeGuid) : CDiagramType{} {
    const auto read = [&](const char* value, const std::string& fallback) {
        const std::string text = key.GetStringValue(value);
        return text.empty() ? fallback : text;
    };
    guid = typeGuid;
    name = read("Name", name);
    singularName = read("SingularName", singularName);
    pluralName = read("PluralName", pluralName);
    // Must follow the reading of `singularName`: a type with the singular name "Map" and no base
    // of its own uses "Map", not the built-in base.
    defaultComponentName = read("DefaultComponentName", singularName);
    // An empty value gives false here, although the member defaults to true.
    initiallyCreatable = EqualsNoCase(key.GetStringValue("InitiallyCreatable"), "Yes");
    defaultTemplate = key.GetStringValue("DefaultTemplate");
    templateFolder = key.GetStringValue("TemplateDir");
    // Taken even when empty, so the built-in prompt never stands in for a registered type's
    // message.
    message = key.GetStringValue("Message");
    iconFile = key.GetStringValue("Icon");
    iconIndex = key.GetNumValue("IconIndex");
}

const std::deque<CDiagramType>& GetDiagramTypes() {
    return Table();
}

const CDiagramType* FindDiagramType(const GUID& guid) {
    const auto found = std::ranges::find(Table(), guid, &CDiagramType::guid);
    return found == Table().end() ? nullptr : &*found;
}

void AddBuiltInDiagramType() {
    if (!FindDiagramType(GUID{}))
        Table().emplace_back();
}

void LoadDiagramTypes() {
    const RegKey types = RegKey::OpenForReading(HKEY_CURRENT_USER, kTypesKey);
    for (const std::string& keyName : types.GetSubKeyNames()) {
        // Subkeys whose names are not GUIDs are skipped, and loading again adds only types that
        // are new.
        if (const std::optional<GUID> guid = GuidFromText(keyName); guid && !FindDiagramType(*guid))
            Table().emplace_back(types.OpenSubKey(keyName), *guid);
    }
    // Comes last, so the built-in type follows the types read from the registry.
    AddBuiltInDiagramType();
}

void SetNewDocumentType(const GUID& guid) {
    g_newDocumentType = guid;
}

GUID TakeNewDocumentType() {
    // Leaves the null GUID behind, so a later document gets the built-in type unless a choice is
    // made again.
    return std::exchange(g_newDocumentType, GUID{});
}

}  // namespace ledgrove
