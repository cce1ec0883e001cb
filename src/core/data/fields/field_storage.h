// The stored forms of field templates and value lists: sequences of tagged chunks.
// The readers throw CArchiveException for anything malformed. They and the writers of values need the chart's work time
// to be installed (ScopedWorkTime).
#pragma once

#include <memory>

#include "core/data/fields/field_templates.h"
#include "core/data/fields/field_value_list.h"

namespace ledgrove {

class CArchive;
class CFile;

/// How many reserved bytes a stored value has.
enum class StoredValueLayout { Fifteen, Sixteen };

constexpr StoredValueLayout GetStoredValueLayout(int fileVersion) {
    return fileVersion < 7 ? StoredValueLayout::Sixteen : StoredValueLayout::Fifteen;
}

void WriteFieldTemplates(CFile& file, const FieldTemplateTable& table);
void WriteFieldTemplatesToArchive(const FieldTemplateTable& table, CArchive& ar);
FieldTemplateTable ReadFieldTemplates(CFile& file);
/// For a caller that has read the first chunk, which holds `blockSize`, itself.
FieldTemplateTable ReadFieldTemplates(CFile& file, std::uint16_t blockSize);

/// A null list is stored as "no list", and read back as null.
void WriteFieldValues(CFile& file, const FieldValueList* list, StoredValueLayout layout);
std::unique_ptr<FieldValueList> ReadFieldValues(CFile& file, StoredValueLayout layout);
/// As the tagged items of the oldest formats, which have the sixteen-byte layout.
void ArchiveFieldValues(const FieldValueList* list, CArchive& ar);

}  // namespace ledgrove
