// The storages in which a document's macro projects lie.
#include "core/document/storage/project_storages.h"

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "platform/base/io/storage.h"
#include "platform/base/text/strings.h"

#include <algorithm>
#include <set>

namespace ledgrove {
namespace {

// Picks out a document's macro project storages by name and copies them from one root storage into
// another. CarryProjectStorages walks the document's root storage, lets IsProjectStorage choose
// among its elements, and hands those that the target lacks to CopySubStorage. That one goes
// through a storage in memory, so the target is touched only once the source has been read in
// full.
constexpr std::string_view kDocumentProjectStorage = "apc";
/// What the host writes inside the storage of each project.
constexpr std::string_view kHostStorage = "The VBA Project";

bool IsProjectStorage(const CGrovDoc& document, const StorageElement& element) {
    const std::string& name = element.name;
    // A stream never counts, whatever its name. The two prefixes are enough alone: "Template12"
    // passes without a look at its number.
    return element.isStorage && (EqualsNoCase(name, kDocumentProjectStorage) || EqualsNoCase(name, kHostStorage) ||
                                 StartsWithNoCase(name, kTemplateProjectPrefix) ||
                                 StartsWithNoCase(name, kShapeProjectPrefix) || IsShapeProjectName(document, name));
}

}  // namespace

bool HasVbaProjectStorage(IStorage& root) {
    const ComPtr<IStorage> project = OpenSubStorage(root, kDocumentProjectStorage);
    // An "apc" storage without the host's storage inside it does not count as a project.
    return project && OpenSubStorage(*project, kHostStorage);
}

bool IsShapeProjectName(const CGrovDoc& document, std::string_view name) {
    return std::ranges::any_of(document.GetDiagramClassList().GetClasses(), [&](const Ref<CDiagramClass>& each) {
        return each->GetShapeClassList().UsesProjectStorageName(name);
    });
}

void CopySubStorage(IStorage& source, std::string_view name, IStorage& target, std::string_view targetName) {
    const ComPtr<IStorage> original = OpenSubStorage(source, name);
    if (!original)
        return;
    // Copied whole before the target's storage of that name is replaced: a copy that fails leaves the old one.
    const ComPtr<IStorage> copy = CreateMemoryStorage();
    CopyStorage(*original, *copy);
    CopyStorage(*copy, *CreateSubStorage(target, targetName));
}

void CarryProjectStorages(const CGrovDoc& document, IStorage& target) {
    IStorage* root = document.GetRootStorage();
    if (!root || root == &target)
        return;
    // Upper-cased on both sides, so that an "APC" already in the target keeps the root's "apc"
    // from replacing it.
    std::set<std::string> written;
    for (const StorageElement& element : ListElements(target))
        written.insert(ToUpper(element.name));
    for (const StorageElement& element : ListElements(*root)) {
        if (IsProjectStorage(document, element) && !written.contains(ToUpper(element.name)))
            CopySubStorage(*root, element.name, target, element.name);
    }
}

}  // namespace ledgrove
