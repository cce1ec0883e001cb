// The ODBC driver manager, which is loaded only for the length of an update.
#pragma once

#include <memory>
#include <string>

#include "platform/base/system/handles.h"

// After windows.h, whose types they use.
#include <sql.h>
#include <sqlext.h>

namespace ledgrove {

/// The entry points that the database link calls. The libraries stay loaded while the table lives.
struct OdbcApi {
    LibraryHandle driverManager;
    LibraryHandle installer;

    decltype(&::SQLAllocEnv) allocEnv = nullptr;
    decltype(&::SQLAllocConnect) allocConnect = nullptr;
    decltype(&::SQLDriverConnect) driverConnect = nullptr;
    decltype(&::SQLAllocStmt) allocStmt = nullptr;
    decltype(&::SQLPrepare) prepare = nullptr;
    decltype(&::SQLExecute) execute = nullptr;
    decltype(&::SQLColAttributes) colAttributes = nullptr;
    decltype(&::SQLBindCol) bindCol = nullptr;
    decltype(&::SQLFetch) fetch = nullptr;
    decltype(&::SQLError) error = nullptr;
    decltype(&::SQLFreeStmt) freeStmt = nullptr;
    decltype(&::SQLDisconnect) disconnect = nullptr;
    decltype(&::SQLFreeConnect) freeConnect = nullptr;
    decltype(&::SQLFreeEnv) freeEnv = nullptr;
};

/// Null when a library or one of its entry points is missing.
std::unique_ptr<OdbcApi> LoadOdbc();

/// Any of them may be null.
struct OdbcHandles {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;
    SQLHSTMT statement = SQL_NULL_HSTMT;
};

/// Empties the handles' queue of diagnostics, so that the next failure reports its own, and answers the
/// five-character state of the first. Empty when there is none, or no table.
std::string GetSqlErrorState(const OdbcApi* api, const OdbcHandles& handles);

}  // namespace ledgrove
