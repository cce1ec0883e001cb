// Loads the ODBC libraries and reads their diagnostics.
#include "core/data/database/odbc_api.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>

namespace ledgrove {
namespace {

// Fills a table of ODBC function pointers at run time and drains the diagnostics queued on ODBC
// handles. LoadOdbc opens both libraries, resolves the pointers and then checks for further
// exports, so a caller gets a complete table or null. The library handles are members of the
// table, so the pointers must not be used after it is gone. GetSqlErrorState calls through such a
// table but also accepts a null one.
LibraryHandle LoadSystemLibrary(const char* name) {
    return LibraryHandle{LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)};
}

// The signature comes from the member that receives the pointer, so a caller names only the
// export.
template <typename Function>
bool Resolve(HMODULE library, const char* name, Function*& function) {
    function = FindExport<Function>(library, name);
    return function != nullptr;
}

bool Exports(const LibraryHandle& library, std::initializer_list<const char*> names) {
    return std::ranges::all_of(names, [&](const char* name) { return GetProcAddress(library.get(), name) != nullptr; });
}

bool ResolveEntryPoints(OdbcApi& api) {
    const HMODULE library = api.driverManager.get();
    return Resolve(library, "SQLAllocEnv", api.allocEnv) && Resolve(library, "SQLAllocConnect", api.allocConnect) &&
           Resolve(library, "SQLDriverConnect", api.driverConnect) && Resolve(library, "SQLAllocStmt", api.allocStmt) &&
           Resolve(library, "SQLPrepare", api.prepare) && Resolve(library, "SQLExecute", api.execute) &&
           Resolve(library, "SQLColAttributes", api.colAttributes) && Resolve(library, "SQLBindCol", api.bindCol) &&
           Resolve(library, "SQLFetch", api.fetch) && Resolve(library, "SQLError", api.error) &&
           Resolve(library, "SQLFreeStmt", api.freeStmt) && Resolve(library, "SQLDisconnect", api.disconnect) &&
           Resolve(library, "SQLFreeConnect", api.freeConnect) && Resolve(library, "SQLFreeEnv", api.freeEnv);
}

/// An update does not call these, but an installation that lacks them is not trusted with one.
bool IsCompleteInstallation(const OdbcApi& api) {
    return Exports(api.driverManager, {"SQLColumns", "SQLConnect", "SQLDataSources", "SQLDrivers", "SQLGetInfo",
                                       "SQLRowCount", "SQLTables"}) &&
           Exports(api.installer, {"SQLConfigDataSource", "SQLRemoveDSNFromIni"});
}

// SQLError takes the diagnostic it reports off the queue, so each call here answers the next one,
// and nullopt once none is left.
std::optional<std::string> TakeDiagnostic(const OdbcApi& api, const OdbcHandles& handles) {
    std::array<SQLCHAR, SQL_SQLSTATE_SIZE + 1> state{};
    std::array<SQLCHAR, SQL_MAX_MESSAGE_LENGTH + 1> message{};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT messageLength = 0;
    const SQLRETURN result = api.error(handles.environment, handles.connection, handles.statement, state.data(),
                                       &nativeError, message.data(), message.size(), &messageLength);
    // A message too long for the buffer gives SQL_SUCCESS_WITH_INFO, which still counts as a
    // diagnostic.
    if (!SQL_SUCCEEDED(result))
        return std::nullopt;
    // The search stops before the sixth element, so the state has at most five characters even
    // without a terminator.
    return std::string{state.begin(), std::find(state.begin(), state.end() - 1, 0)};
}

}  // namespace

std::unique_ptr<OdbcApi> LoadOdbc() {
    auto api = std::make_unique<OdbcApi>();
    api->driverManager = LoadSystemLibrary("odbc32.dll");
    api->installer = LoadSystemLibrary("odbccp32.dll");
    // The order matters: exports are looked up only once both libraries are open.
    const bool loaded =
        api->driverManager && api->installer && ResolveEntryPoints(*api) && IsCompleteInstallation(*api);
    return loaded ? std::move(api) : nullptr;
}

std::string GetSqlErrorState(const OdbcApi* api, const OdbcHandles& handles) {
    const auto first = api ? TakeDiagnostic(*api, handles) : std::nullopt;
    // A null table leaves `first` empty, and the test of it keeps the pointer from being
    // dereferenced.
    while (first && TakeDiagnostic(*api, handles)) {
    }
    return first.value_or("");
}

}  // namespace ledgrove
