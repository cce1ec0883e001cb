// The custom data values that one object holds.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/data/fields/field_id.h"
#include "core/data/values/field_value.h"

namespace ledgrove {

struct FieldEntry {
    FieldId id = kNoFieldId;
    FieldValue value;

    /// A removed value leaves a free entry, which the next new value takes. Files keep the resulting order.
    bool IsFree() const { return id == kNoFieldId; }
    bool operator==(const FieldEntry&) const = default;
};

struct FieldValueList {
    std::vector<FieldEntry> entries;

    bool operator==(const FieldValueList&) const = default;
};

// Where these take a pointer, null stands for an object without a list.

const FieldValue* FindFieldValue(const FieldValueList* list, FieldId id);
FieldValue* FindFieldValue(FieldValueList* list, FieldId id);
bool HasFieldValues(const FieldValueList* list);
std::size_t CountFieldValues(const FieldValueList* list);

void SetFieldValue(FieldValueList& list, FieldId id, FieldValue value);
/// False when there was no such value.
bool RemoveFieldValue(FieldValueList& list, FieldId id);

/// Gives the values the ids that their fields have after a merge of templates.
void RemapFieldValueIds(FieldValueList& list, std::span<const FieldIdPair> pairs);

}  // namespace ledgrove
