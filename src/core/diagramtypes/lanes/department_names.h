// The names of a document's departments, which equally named departments of all charts share.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CGrovDoc;

/// Departments of the second kind are stored and written back, but never listed, drawn or edited.
enum class DepartmentKind : std::int32_t { Lane = 0, Second = 1 };

/// One name. It lives as long as a department holds it.
struct CDepartmentName {
    std::string text;
    DepartmentKind kind;
};

/// The document's table of names; within a kind they are distinct.
class CDepartmentNames {
public:
    std::shared_ptr<CDepartmentName> Find(std::string_view text, DepartmentKind kind) const;
    /// A new name comes last, or next to the one that it is about to replace.
    std::shared_ptr<CDepartmentName> FindOrAdd(std::string_view text, DepartmentKind kind,
                                               const CDepartmentName* replaced = nullptr);
    /// In the order in which they were added.
    std::vector<std::shared_ptr<CDepartmentName>> GetAll() const;

private:
    std::vector<std::weak_ptr<CDepartmentName>> m_names;
};

/// The names of the lanes of all charts whose departments are on, each once.
std::vector<std::string> CollectDepartmentNames(CGrovDoc& document);

}  // namespace ledgrove
