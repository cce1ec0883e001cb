// The names of a document's departments, which equally named departments of all charts share.
#include "core/diagramtypes/lanes/department_names.h"

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"

#include <algorithm>
#include <unordered_set>

namespace ledgrove {

// Keeps the names as weak pointers in a list, so that the departments holding a name decide how
// long it lives. An addition searches for the same text and kind first, which gives equal names
// one entry and lets other code compare entries by pointer. Collecting the names in use takes the
// used entries from the charts but their order from this list.
std::shared_ptr<CDepartmentName> CDepartmentNames::Find(std::string_view text, DepartmentKind kind) const {
    for (const auto& listed : m_names) {
        if (auto name = listed.lock(); name && name->kind == kind && name->text == text) {
            return name;
        }
    }
    return nullptr;
}

std::shared_ptr<CDepartmentName> CDepartmentNames::FindOrAdd(std::string_view text, DepartmentKind kind,
                                                             const CDepartmentName* replaced) {
    auto name = Find(text, kind);
    if (!name) {
        name = std::make_shared<CDepartmentName>(std::string{text}, kind);
        // Must come before the search below: an expired entry locks to null and would match a null
        // `replaced`, so the new name would land there instead of at the end.
        std::erase_if(m_names, [](const auto& listed) { return listed.expired(); });
        // Inserts before the match: with A and B listed, X replacing B gives A, X, B.
        m_names.insert(std::ranges::find(m_names, replaced, [](const auto& listed) { return listed.lock().get(); }),
                       name);
    }
    return name;
}

std::vector<std::shared_ptr<CDepartmentName>> CDepartmentNames::GetAll() const {
    std::vector<std::shared_ptr<CDepartmentName>> names;
    for (const auto& listed : m_names) {
        if (auto name = listed.lock()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<std::string> CollectDepartmentNames(CGrovDoc& document) {
    std::unordered_set<const CDepartmentName*> used;
    for (const CChart& chart : document.GetCharts()) {
        if (const CDepartments& departments = chart.GetDepartments(); departments.IsEnabled()) {
            for (const CDepartment* lane : departments.GetLanes()) {
                // A lane without a name adds null here, which matches no listed entry.
                used.insert(lane->GetNameEntry().get());
            }
        }
    }
    std::vector<std::string> names;
    for (const auto& name : document.GetDepartmentNames().GetAll()) {
        if (used.contains(name.get())) {
            names.push_back(name->text);
        }
    }
    return names;
}

}  // namespace ledgrove
