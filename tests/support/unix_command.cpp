// Wine starts a Unix program but gives no handle to wait on, so the program's end is told by a file.
#include "support/unix_command.h"

#include <gtest/gtest.h>

#include "platform/base/io/atomic_file.h"
#include "platform/base/io/file.h"
#include "platform/base/io/file_checks.h"
#include "support/sandbox.h"

namespace ledgrove::test {

std::string RunUnixCommand(const std::string& command) {
    constexpr DWORD kPollMilliseconds = 20;
    WriteFileAtomically(TempPath("command.sh"),
                        AsBytes("(" + command + ") >command.part 2>&1; mv command.part command.out"));

    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION process{};
    std::string line = "sh command.sh";
    if (!::CreateProcessA("Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, TempFolder().c_str(),
                          &startup, &process)) {
        ADD_FAILURE() << "The shell did not start: error " << ::GetLastError();
        return {};
    }
    const std::string output = TempPath("command.out");
    while (!FileSearchFinds(output))
        ::Sleep(kPollMilliseconds);
    const Bytes printed = ReadWholeFile(output);
    ::DeleteFileA(output.c_str());
    return std::string{AsText(printed)};
}

// Wine finds the shares of a server in its prefix, beside its drives.
ServerShare::ServerShare() : m_server{"far" + std::to_string(::GetCurrentProcessId())} {
    RunUnixCommand("mkdir -p " + ServerFolder() + " && ln -sfn \"$PWD\" " + ServerFolder() + "/share");
}

ServerShare::~ServerShare() {
    RunUnixCommand("rm -rf " + ServerFolder());
}

std::string ServerShare::ServerFolder() const {
    return "\"$WINEPREFIX/dosdevices/unc/" + m_server + "\"";
}

std::string ServerShare::Path(const std::string& fileName) const {
    return "\\\\" + m_server + "\\share\\" + fileName;
}

}  // namespace ledgrove::test
