// Start-up and error reporting of the sample and benchmark programs.
#include "samples/charts/program.h"

#include <cstdio>

#include "core/app/grov_app.h"
#include "core/ports/port.h"
#include "library/filters.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"

namespace ledgrove::samples {

// Checks for exactly one argument, sets up OLE, the application and the filters, then hands the
// folder to run and turns exceptions into a message and an exit code.
int RunWithFolder(int argc, char** argv, void (*run)(const std::string& folder)) {
    const std::string name = GetFileTitleString(argv[0]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", name.c_str());
        return 2;
    }
    try {
        ThrowIfFailed(::OleInitialize(nullptr));
        GetGrovApp();
        // Declared before the port that refers to it, so it is destroyed after it.
        Filters filters;
        const ScopedPort<FilterPort> installed{filters};
        // An argument that ParseFileName gives no value for is passed on as typed.
        run(ParseFileName(argv[1]).value_or(argv[1]));
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
        return 1;
    }
}

}  // namespace ledgrove::samples
