// The entry point of every test program.
#include <fcntl.h>
#include <io.h>

#include <gmock/gmock.h>

#include "support/failing_writes.h"
#include "support/sandbox.h"

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleMock(&argc, argv);
    ledgrove::test::InstallCrashGuards();
    ledgrove::test::InstallSandbox();

    ::OleInitialize(nullptr);
    const int result = ledgrove::test::IsChildProcess() ? ledgrove::test::RunChildProcedure() : RUN_ALL_TESTS();
    ::OleUninitialize();
    return result;
}
