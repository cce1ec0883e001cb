// The entry point of every test program.
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include <gmock/gmock.h>

#include "support/desktops.h"
#include "support/failing_writes.h"
#include "support/sandbox.h"

namespace {

/// Under Wine the desktop has a keeper process, which ends once no other process uses the desktop. The next process to
/// need the desktop starts a new keeper, which inherits that process's standard error and holds it open for as long as
/// anyone uses the desktop, so that a runner that reads the process's output to its end waits all that time. `./run`
/// therefore starts this procedure before the tests, with its error output going nowhere: it holds the desktop until
/// Wine stops, and prints a line once it does.
/// The same holds for the desktop of each test process that makes windows (support/desktops.h).
const ledgrove::test::ChildProcedure kHoldingTheDesktop{"HoldingTheDesktop", [] { ledgrove::test::HoldDesktops(); }};

}  // namespace

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleMock(&argc, argv);
    // A thread that has a hook or a window keeps its desktop, so a program of window tests moves to its own first; the
    // procedure that holds the default desktop stays there, and listing the tests needs none.
    if (!ledgrove::test::IsChildProcess() && !testing::GTEST_FLAG(list_tests))
        ledgrove::test::PrepareDesktop();
    ledgrove::test::InstallCrashGuards();
    ledgrove::test::InstallSandbox();

    ::OleInitialize(nullptr);
    const int result = ledgrove::test::IsChildProcess() ? ledgrove::test::RunChildProcedure() : RUN_ALL_TESTS();
    ::OleUninitialize();
    return result;
}
