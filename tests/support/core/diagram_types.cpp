/*
 * Writes the given names under the user's registry key for the GUID, then loads the registered
 * types and finds the new one by that GUID. The key must be written before the load, which would
 * otherwise have nothing to find.
 */
#include "support/core/diagram_types.h"

#include <algorithm>
#include <stdexcept>

#include "core/diagramtypes/diagram_type.h"
#include "platform/base/system/registry.h"
#include "platform/base/text/strings.h"

namespace ledgrove {

const CDiagramType& RegisterDiagramType(const GUID& guid, const std::string& singularName,
                                        const std::string& pluralName) {
    const RegKey key =
        RegKey::OpenForWriting(HKEY_CURRENT_USER, R"(Software\Orvane\Capstan\8.0\DiagramTypes\)" + GuidToText(guid));
    if (!singularName.empty())
        key.SetStringValue("SingularName", singularName);
    if (!pluralName.empty())
        key.SetStringValue("PluralName", pluralName);
    LoadDiagramTypes();
    const auto loaded = std::ranges::find(GetDiagramTypes(), guid, &CDiagramType::guid);
    // Reaching the end means the load did not take up the key, and there is no element to refer
    // to.
    if (loaded == GetDiagramTypes().end())
        throw std::runtime_error{"the type is not loaded"};
    return *loaded;
}

}  // namespace ledgrove
