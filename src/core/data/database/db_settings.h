// What a document knows of the database from which its objects' field values can be updated.
// None of it is saved with the document: a connection string may hold a password.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

struct FieldTemplate;

enum class DbKind : std::int32_t { None = 0, Odbc = 1 };

struct CDbSettings {
    DbKind kind = DbKind::None;
    std::string statement;
    std::string dataSourceName;
    /// Entry i belongs to the document's field i; see `MakeMappingEntry`. One that names no column maps nothing.
    std::vector<std::string> mapping;
};

struct CDbLink {
    /// Replaced by the driver's completed string at each connection. Never to be shown or stored.
    std::string connectionString;
    /// The qualified names of the columns that identify objects.
    std::vector<std::string> keyColumns;
    bool enabled = false;
};

/// "Cost [Currency]|Parts.Cost".
std::string MakeMappingEntry(const FieldTemplate& field, std::string_view qualifiedColumnName);

}  // namespace ledgrove
