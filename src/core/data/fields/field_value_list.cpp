// Finds, sets and removes the values of a list.
#include "core/data/fields/field_value_list.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace ledgrove {
namespace {

// Looks up, stores and removes values in a list whose entries stay in place when freed and are
// used again later. This raw search also accepts `kNoFieldId`, and then finds the first free
// entry. The public lookups refuse that id, so a free entry is not mistaken for a value.
template <typename List>
auto* FindEntry(List& list, FieldId id) {
    const auto found = std::ranges::find(list.entries, id, &FieldEntry::id);
    return found == list.entries.end() ? nullptr : &*found;
}

}  // namespace

const FieldValue* FindFieldValue(const FieldValueList* list, FieldId id) {
    const FieldEntry* entry = list && id != kNoFieldId ? FindEntry(*list, id) : nullptr;
    return entry ? &entry->value : nullptr;
}

FieldValue* FindFieldValue(FieldValueList* list, FieldId id) {
    FieldEntry* entry = list && id != kNoFieldId ? FindEntry(*list, id) : nullptr;
    return entry ? &entry->value : nullptr;
}

bool HasFieldValues(const FieldValueList* list) {
    return list && !std::ranges::all_of(list->entries, &FieldEntry::IsFree);
}

std::size_t CountFieldValues(const FieldValueList* list) {
    return list ? std::ranges::count_if(list->entries, std::not_fn(&FieldEntry::IsFree)) : 0;
}

// Takes the field's own entry first, then a free one, and appends last, so an id is not entered
// twice. Appending may move the entries, which invalidates pointers from FindFieldValue. The id
// must not be `kNoFieldId`.
void SetFieldValue(FieldValueList& list, FieldId id, FieldValue value) {
    FieldEntry* entry = FindEntry(list, id);
    if (!entry)
        entry = FindEntry(list, kNoFieldId);
    if (!entry)
        entry = &list.entries.emplace_back();
    *entry = {id, std::move(value)};
}

bool RemoveFieldValue(FieldValueList& list, FieldId id) {
    if (!FindFieldValue(&list, id))
        return false;
    *FindEntry(list, id) = {};
    return true;
}

void RemapFieldValueIds(FieldValueList& list, std::span<const FieldIdPair> pairs) {
    // Each entry is translated once, from its old id, so pairs that swap 1 and 2 work. An id
    // without a pair stays.
    for (FieldEntry& entry : list.entries) {
        if (!entry.IsFree())
            entry.id = LookupFieldIdPair(pairs, entry.id).value_or(entry.id);
    }
}

}  // namespace ledgrove
