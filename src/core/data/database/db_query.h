// One SQL statement on one ODBC connection, and the rows of its result as texts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/database/odbc_api.h"
#include "core/data/values/field_type.h"

namespace ledgrove {

struct CDbColumn {
    std::string tableName;
    std::string name;
    FieldFamily family = FieldFamily::Text;
    int number = 0;  ///< From 1.
};

/// "Parts.Cost", or "Cost" when the driver names no table.
std::string GetQualifiedColumnName(const CDbColumn& column);

FieldFamily SqlTypeToFieldFamily(SQLLEN sqlType);

/// "DSN=Inventory". Nothing for a name that is empty, or that would add to the string more than a name.
std::optional<std::string> MakeDataSourceConnection(std::string_view dataSourceName);

/// The text of each column that was asked for. That of a NULL is empty.
using DbRow = std::vector<std::string>;

/// Use it in the order of its methods, and no further once one has failed.
class DbQuery {
public:
    explicit DbQuery(const OdbcApi& api) : m_api{api} {}
    DbQuery(const DbQuery&) = delete;
    DbQuery& operator=(const DbQuery&) = delete;
    ~DbQuery();

    /// Answers the driver's completed connection string. With a window, the driver may ask the user for what is
    /// missing.
    std::optional<std::string> Connect(std::string connection, HWND promptParent);
    bool Execute(std::string statement);
    /// Leaves out the columns that the driver cannot describe.
    std::vector<CDbColumn> DescribeColumns();
    /// All rows, or nothing when one cannot be had.
    std::optional<std::vector<DbRow>> FetchRows(std::span<const CDbColumn> columns);

private:
    struct ColumnBuffer;

    bool Check(SQLRETURN result);
    std::optional<SQLLEN> GetNumberAttribute(int column, SQLUSMALLINT attribute);
    std::optional<std::string> GetTextAttribute(int column, SQLUSMALLINT attribute);
    bool BindDbColumns(std::span<const CDbColumn> columns, std::span<ColumnBuffer> buffers);

    const OdbcApi& m_api;
    OdbcHandles m_handles;
    bool m_connected = false;
};

}  // namespace ledgrove
