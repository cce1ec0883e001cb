// Connects, executes, describes and fetches through the ODBC entry points.
#include "core/data/database/db_query.h"

#include <algorithm>
#include <array>

#include "core/data/values/field_value.h"
#include "platform/base/scope.h"
#include "platform/base/text/strings.h"

namespace ledgrove {
namespace {

// Runs one SQL statement through a table of ODBC entry points and returns the result as text.
// Connect fills the environment and connection handles, Execute adds the statement handle, and
// DescribeColumns and FetchRows work on that handle, so each step needs the one before. Check
// turns return codes into success or failure and has the error state picked up. The table is held
// by reference and must outlive the query.
constexpr std::size_t kConnectionStringSize = 1024;

template <std::size_t Size>
using TextBuffer = std::array<SQLCHAR, Size>;

template <std::size_t Size>
std::string ToString(const TextBuffer<Size>& buffer) {
    // The search stops before the last element, so a buffer with no terminator gives all but its
    // last character.
    return {buffer.begin(), std::find(buffer.begin(), buffer.end() - 1, 0)};
}

SQLCHAR* ToSqlText(std::string& text) {
    return reinterpret_cast<SQLCHAR*>(text.data());
}

bool NamesDataSource(std::string_view connection) {
    return std::ranges::any_of(DbcsStrTok(connection, ";"), [](std::string_view item) {
        // Something must follow the key: "DSN=" alone names nothing, "DSN=Inventory" does.
        return std::ranges::any_of(std::array<std::string_view, 3>{"DSN=", "FILEDSN=", "DRIVER="},
                                   [&](auto key) { return item.size() > key.size() && StartsWithNoCase(item, key); });
    });
}

}  // namespace

// The driver writes to these addresses at each fetch, so a bound buffer must not move. The extra
// character is for the terminator.
struct DbQuery::ColumnBuffer {
    TextBuffer<kMaxFieldTextLength + 1> text{};
    SQLLEN length = 0;
};

std::string GetQualifiedColumnName(const CDbColumn& column) {
    return column.tableName.empty() ? column.name : column.tableName + '.' + column.name;
}

FieldFamily SqlTypeToFieldFamily(SQLLEN sqlType) {
    // The type codes are compared as ranges: SQL_INTEGER (4) lies between SQL_NUMERIC (2) and
    // SQL_DOUBLE (8), while SQL_CHAR (1) lies outside both and becomes Text.
    if ((sqlType >= SQL_BIT && sqlType <= SQL_BINARY) || (sqlType >= SQL_NUMERIC && sqlType <= SQL_DOUBLE))
        return FieldFamily::Number;
    return sqlType == SQL_DATE ? FieldFamily::Date : FieldFamily::Text;
}

std::optional<std::string> MakeDataSourceConnection(std::string_view dataSourceName) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the null character in the set, where a plain literal would end. A
    // semicolon would begin another keyword, so "Parts;UID=x" is refused.
    if (dataSourceName.empty() || dataSourceName.find_first_of(";{}\0"sv) != std::string_view::npos)
        return std::nullopt;
    return "DSN=" + std::string{dataSourceName};
}

// ODBC wants this order, from the statement outwards. Each step is taken only if its stage was
// reached, so a query that failed halfway is released too.
DbQuery::~DbQuery() {
    if (m_handles.statement)
        m_api.freeStmt(m_handles.statement, SQL_DROP);
    if (m_connected)
        m_api.disconnect(m_handles.connection);
    if (m_handles.connection)
        m_api.freeConnect(m_handles.connection);
    if (m_handles.environment)
        m_api.freeEnv(m_handles.environment);
}

bool DbQuery::Check(SQLRETURN result) {
    // SQL_SUCCESS_WITH_INFO is recorded like an error but still counts as success. The state is
    // picked up at once, as the next call on a handle discards its diagnostics.
    if (result == SQL_ERROR || result == SQL_SUCCESS_WITH_INFO)
        GetSqlErrorState(&m_api, m_handles);
    return SQL_SUCCEEDED(result);
}

std::optional<std::string> DbQuery::Connect(std::string connection, HWND promptParent) {
    if (!Check(m_api.allocEnv(&m_handles.environment)) ||
        !Check(m_api.allocConnect(m_handles.environment, &m_handles.connection)))
        return std::nullopt;
    TextBuffer<kConnectionStringSize> completed{};
    // Receives the full length even when the buffer was too small, so 1024 or more means a cut.
    SQLSMALLINT length = 0;
    m_connected =
        Check(m_api.driverConnect(m_handles.connection, promptParent, ToSqlText(connection), SQL_NTS, completed.data(),
                                  completed.size(), &length, promptParent ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT));
    if (!m_connected)
        return std::nullopt;
    // A string that was cut off, or in which the driver left out its own name, would not connect again.
    const std::string text = ToString(completed);
    return length < std::ssize(completed) && NamesDataSource(text) ? text : connection;
}

bool DbQuery::Execute(std::string statement) {
    // For one call per query: another would overwrite the statement handle, and the destructor
    // frees only the one it finds.
    return Check(m_api.allocStmt(m_handles.connection, &m_handles.statement)) &&
           Check(m_api.prepare(m_handles.statement, ToSqlText(statement), SQL_NTS)) &&
           Check(m_api.execute(m_handles.statement));
}

std::optional<SQLLEN> DbQuery::GetNumberAttribute(int column, SQLUSMALLINT attribute) {
    SQLLEN number = 0;
    if (!Check(m_api.colAttributes(m_handles.statement, column, attribute, nullptr, 0, nullptr, &number)))
        return std::nullopt;
    // Some 64-bit drivers fill only the lower half.
    return static_cast<SQLINTEGER>(number);
}

std::optional<std::string> DbQuery::GetTextAttribute(int column, SQLUSMALLINT attribute) {
    ColumnBuffer buffer;
    SQLSMALLINT length = 0;
    if (!Check(m_api.colAttributes(m_handles.statement, column, attribute, buffer.text.data(), buffer.text.size(),
                                   &length, &buffer.length)))
        return std::nullopt;
    return ToString(buffer.text);
}

std::vector<CDbColumn> DbQuery::DescribeColumns() {
    std::vector<CDbColumn> columns;
    // The count belongs to the whole result, so the column number 0 is not used. A failure counts
    // as no columns.
    const SQLLEN count = GetNumberAttribute(0, SQL_COLUMN_COUNT).value_or(0);
    for (int number = 1; number <= count; ++number) {
        const auto name = GetTextAttribute(number, SQL_COLUMN_NAME);
        const auto type = GetNumberAttribute(number, SQL_COLUMN_TYPE);
        const auto tableName = GetTextAttribute(number, SQL_COLUMN_TABLE_NAME);
        // The number stays the position in the result: with column 2 of 3 left out, the others are
        // still bound as 1 and 3.
        if (name && type && tableName)
            columns.push_back({*tableName, *name, SqlTypeToFieldFamily(*type), number});
    }
    return columns;
}

bool DbQuery::BindDbColumns(std::span<const CDbColumn> columns, std::span<ColumnBuffer> buffers) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        ColumnBuffer& buffer = buffers[i];
        if (!Check(m_api.bindCol(m_handles.statement, columns[i].number, SQL_C_CHAR, buffer.text.data(),
                                 buffer.text.size(), &buffer.length)))
            return false;
    }
    return true;
}

std::optional<std::vector<DbRow>> DbQuery::FetchRows(std::span<const CDbColumn> columns) {
    std::vector<ColumnBuffer> buffers(columns.size());
    // Declared after the buffers so that it runs before they are destroyed, on each way out: the
    // statement must not keep their addresses.
    const ScopeExit unbind{[this] { m_api.freeStmt(m_handles.statement, SQL_UNBIND); }};
    if (!BindDbColumns(columns, buffers))
        return std::nullopt;
    std::vector<DbRow> rows;
    // The end of the rows is tested before Check, which would take it for a failure.
    for (SQLRETURN result; (result = m_api.fetch(m_handles.statement)) != SQL_NO_DATA_FOUND;) {
        if (!Check(result))
            return std::nullopt;
        DbRow& row = rows.emplace_back();
        // For a NULL the driver sets only the length, and the text may still be that of the row
        // before.
        for (const ColumnBuffer& buffer : buffers)
            row.push_back(buffer.length == SQL_NULL_DATA ? std::string{} : ToString(buffer.text));
    }
    return rows;
}

}  // namespace ledgrove
