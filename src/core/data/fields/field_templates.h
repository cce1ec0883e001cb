// The definitions of a document's custom data fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/fields/field_id.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

inline constexpr std::size_t kMaxFieldNameLength = 32;
inline constexpr std::size_t kMaxFieldTemplates = 1500;

struct FieldTemplate {
    std::string name;
    FieldType type = FieldType::Text;
    AccumulationMethod method = AccumulationMethod::None;
    FieldId id = kNoFieldId;
    bool hidden = false;  ///< Not offered in lists of fields.

    FieldFamily GetFamily() const { return GetFieldTypeFamily(type); }
    bool operator==(const FieldTemplate&) const = default;
};

struct FieldTemplateTable {
    std::vector<FieldTemplate> templates;  ///< In the order in which users see them.
    FieldId nextId = 1;                    ///< `kNoFieldId`: to be worked out.

    bool IsEmpty() const { return templates.empty(); }
    bool operator==(const FieldTemplateTable&) const = default;
};

inline auto VisibleFieldTemplates(const FieldTemplateTable& table) {
    return table.templates | std::views::filter([](const FieldTemplate& field) { return !field.hidden; });
}

const FieldTemplate* FindFieldTemplate(const FieldTemplateTable& table, FieldId id);
FieldTemplate* FindFieldTemplate(FieldTemplateTable& table, FieldId id);
std::optional<std::size_t> FindFieldTemplateIndex(const FieldTemplateTable& table, FieldId id);

/// The first template of that name, without regard to case, in the given family or in any.
const FieldTemplate* FindFieldTemplateByName(const FieldTemplateTable& table, std::string_view name,
                                             std::optional<FieldFamily> family = {});

/// Two templates stand for the same field when they have the same name and family.
bool IsSameFieldTemplate(const FieldTemplate& a, const FieldTemplate& b);
/// Whether a template with another id stands for the same field.
bool HasDuplicateFieldTemplate(const FieldTemplateTable& table, const FieldTemplate& field);
/// Marks the name until it has no duplicate. False when the name has no room for another mark.
bool MakeFieldNameUnique(const FieldTemplateTable& table, FieldTemplate& field);

/// An index past the end appends. False when the table is full.
bool InsertFieldTemplateAt(FieldTemplateTable& table, FieldTemplate field, std::size_t index);
std::optional<FieldTemplate> RemoveFieldTemplateAt(FieldTemplateTable& table, std::size_t index);
bool MoveFieldTemplate(FieldTemplateTable& table, std::size_t from, std::size_t to);

/// Hands out an id that no template of the table has.
FieldId NextFieldId(FieldTemplateTable& table);

/// The id of the same field where the table has it already, else that of an appended copy; `kNoFieldId` when the table
/// is full.
FieldId AddFieldTemplate(FieldTemplateTable& table, FieldTemplate field);

/// Adds the other table's fields, and answers for each of them, in order, the id that it has in `table`.
/// When they do not all fit, nothing is added.
std::optional<FieldIdPairs> MergeFieldTemplates(FieldTemplateTable& table, const FieldTemplateTable& other);

/// Like a merge that adds nothing: a field that `table` lacks is paired with `kNoFieldId`.
FieldIdPairs MatchFieldTemplates(const FieldTemplateTable& table, const FieldTemplateTable& other);

}  // namespace ledgrove
