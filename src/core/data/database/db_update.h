// Carries the rows of a query into the field values of the objects that their keys identify.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "core/data/database/db_query.h"
#include "core/data/database/db_settings.h"
#include "core/data/fields/field_templates.h"

namespace ledgrove {

class CChart;

/// A column of the result with the fields that it is mapped to, in the order of the document's fields.
struct MappedColumn {
    CDbColumn column;
    std::vector<FieldTemplate> fields;
    bool isKey = false;
};

/// The fields whose mapping entries name the column.
std::vector<FieldTemplate> GetFieldsForColumn(const FieldTemplateTable& table, const CDbSettings& settings,
                                              std::string_view qualifiedName);

/// The columns that the mapping mentions, in the order of the result.
std::vector<MappedColumn> SelectMappedColumns(std::span<const CDbColumn> columns, const FieldTemplateTable& table,
                                              const CDbSettings& settings, const CDbLink& link);

/// Each row holds one text for each column, and sets the values of every object whose key fields all show its keys:
/// without key columns, of all objects. It is one undo step; false when that cannot begin.
bool UpdateObjectsByKey(CChart& chart, std::span<const MappedColumn> columns, std::span<const DbRow> rows,
                        bool showProgress);

}  // namespace ledgrove
