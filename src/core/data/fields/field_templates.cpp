// Looks up, adds and merges field templates.
#include "core/data/fields/field_templates.h"

#include <algorithm>
#include <utility>

#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/data_ids.h"

namespace ledgrove {
namespace {

/// Appends the mark, or where that does not fit overwrites the last character that is not the mark's first.
bool AddMark(std::string& name, std::string_view mark) {
    // An empty mark would leave the name as it is, and the loop in MakeFieldNameUnique would not
    // end.
    if (mark.empty())
        return false;
    // With a mark of one character, a name of 30 grows to 31, but one of 31 is no longer extended.
    if (name.size() + 1 < kMaxFieldNameLength && name.size() + mark.size() <= kMaxFieldNameLength) {
        name += mark;
        return true;
    }
    // With the mark "*", a name of 31 characters that ends in "xyz" comes to end in "xy*", and on
    // the next call in "x**". The name is cut before the character found and refilled to its old
    // length, so it does not grow. Once it consists of the mark's first character alone there is
    // nothing left to change, which ends the caller's loop.
    const std::size_t last = name.find_last_not_of(mark.front());
    if (last == std::string::npos)
        return false;
    const std::size_t length = name.size();
    name.resize(Truncate(name, last).size());
    name.resize(length, mark.front());
    return true;
}

}  // namespace

const FieldTemplate* FindFieldTemplate(const FieldTemplateTable& table, FieldId id) {
    const auto index = FindFieldTemplateIndex(table, id);
    return index ? &table.templates[*index] : nullptr;
}

FieldTemplate* FindFieldTemplate(FieldTemplateTable& table, FieldId id) {
    const auto index = FindFieldTemplateIndex(table, id);
    return index ? &table.templates[*index] : nullptr;
}

std::optional<std::size_t> FindFieldTemplateIndex(const FieldTemplateTable& table, FieldId id) {
    const auto found = std::ranges::find(table.templates, id, &FieldTemplate::id);
    // `kNoFieldId` finds nothing, even when a template in the table has that id.
    if (id == kNoFieldId || found == table.templates.end())
        return std::nullopt;
    return found - table.templates.begin();
}

const FieldTemplate* FindFieldTemplateByName(const FieldTemplateTable& table, std::string_view name,
                                             std::optional<FieldFamily> family) {
    const auto found = std::ranges::find_if(table.templates, [&](const FieldTemplate& field) {
        return field.id != kNoFieldId && (!family || field.GetFamily() == *family) && EqualsNoCase(field.name, name);
    });
    return found == table.templates.end() ? nullptr : &*found;
}

bool IsSameFieldTemplate(const FieldTemplate& a, const FieldTemplate& b) {
    return a.GetFamily() == b.GetFamily() && EqualsNoCase(a.name, b.name);
}

bool HasDuplicateFieldTemplate(const FieldTemplateTable& table, const FieldTemplate& field) {
    return std::ranges::any_of(table.templates, [&](const FieldTemplate& other) {
        // The field may itself be in the table, so a template with its own id does not count as a
        // duplicate.
        return other.id != field.id && IsSameFieldTemplate(other, field);
    });
}

bool MakeFieldNameUnique(const FieldTemplateTable& table, FieldTemplate& field) {
    while (HasDuplicateFieldTemplate(table, field)) {
        if (!AddMark(field.name, LoadResString(IDS_FIELD_NAME_MARK)))
            return false;
    }
    return true;
}

// Checks neither the id nor the name for duplicates; that is up to the caller, for instance with
// NextFieldId and MakeFieldNameUnique.
bool InsertFieldTemplateAt(FieldTemplateTable& table, FieldTemplate field, std::size_t index) {
    if (table.templates.size() >= kMaxFieldTemplates)
        return false;
    field.name.resize(Truncate(field.name, kMaxFieldNameLength).size());
    table.templates.insert(table.templates.begin() + std::min(index, table.templates.size()), std::move(field));
    return true;
}

std::optional<FieldTemplate> RemoveFieldTemplateAt(FieldTemplateTable& table, std::size_t index) {
    if (index >= table.templates.size())
        return std::nullopt;
    FieldTemplate removed = std::move(table.templates[index]);
    table.templates.erase(table.templates.begin() + index);
    return removed;
}

// The target counts positions after the removal: in A, B, C, moving 0 to 1 gives B, A, C, and
// moving 0 to 2 gives B, C, A. A `from` past the end changes nothing.
bool MoveFieldTemplate(FieldTemplateTable& table, std::size_t from, std::size_t to) {
    auto field = RemoveFieldTemplateAt(table, from);
    // Not through InsertFieldTemplateAt: a stored table may hold more templates than that would let back in.
    if (field)
        table.templates.insert(table.templates.begin() + std::min(to, table.templates.size()), std::move(*field));
    return field.has_value();
}

FieldId NextFieldId(FieldTemplateTable& table) {
    // With ids 1, 7 and 3 the counter becomes 8. After a highest id of 65535 it wraps to 0, and
    // the loop below moves it on to 1 or the next free id.
    if (table.nextId == kNoFieldId && !table.IsEmpty())
        table.nextId = static_cast<FieldId>(std::ranges::max(table.templates, {}, &FieldTemplate::id).id + 1);
    // The counter may have wrapped, or come from a file that does not keep it ahead of the ids.
    while (table.nextId == kNoFieldId || FindFieldTemplate(table, table.nextId))
        ++table.nextId;
    return table.nextId++;
}

FieldId AddFieldTemplate(FieldTemplateTable& table, FieldTemplate field) {
    // Shortened before the search, since a name in the table is compared as it was stored; an
    // overlong name would otherwise miss its own shortened copy.
    field.name.resize(Truncate(field.name, kMaxFieldNameLength).size());
    // Comes before the check for a full table, so a full one still answers for the fields it has.
    // The template found keeps its own type, method and hidden flag.
    if (const FieldTemplate* same = FindFieldTemplateByName(table, field.name, field.GetFamily()))
        return same->id;
    if (table.templates.size() >= kMaxFieldTemplates)
        return kNoFieldId;
    field.id = NextFieldId(table);
    return table.templates.emplace_back(std::move(field)).id;
}

std::optional<FieldIdPairs> MergeFieldTemplates(FieldTemplateTable& table, const FieldTemplateTable& other) {
    // Work goes on in a copy, so a failure halfway leaves both the templates and the id counter of
    // `table` untouched.
    FieldTemplateTable merged = table;
    FieldIdPairs pairs;
    for (const FieldTemplate& field : other.templates) {
        const FieldId id = AddFieldTemplate(merged, field);
        if (id == kNoFieldId)
            return std::nullopt;
        // If `table` has Cost as 1 and a next id of 2, and `other` has Owner as 1 and Cost as 2,
        // the pairs are 1 to 2 and 2 to 1. RemapFieldValueIds can apply them to a list's values.
        pairs.push_back({field.id, id});
    }
    table = std::move(merged);
    return pairs;
}

FieldIdPairs MatchFieldTemplates(const FieldTemplateTable& table, const FieldTemplateTable& other) {
    FieldIdPairs pairs;
    for (const FieldTemplate& field : other.templates) {
        const FieldTemplate* same = FindFieldTemplateByName(table, field.name, field.GetFamily());
        // Remapping a list with such a pair gives the entry `kNoFieldId`, which makes it a free
        // one.
        pairs.push_back({field.id, same ? same->id : kNoFieldId});
    }
    return pairs;
}

}  // namespace ledgrove
