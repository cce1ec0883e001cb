#include "automation/outside/cscript_run.h"

#include "platform/base/system/handles.h"
#include "support/program_run.h"
#include "support/sandbox.h"

namespace ledgrove::test {

DWORD RunCscript(const std::string& script, const std::string& arguments, std::string& output) {
    const std::string folder = TempFolder();
    char system[MAX_PATH] = {};
    ::GetSystemDirectoryA(system, MAX_PATH);
    constexpr char kOutput[] = "cscript out.txt";
    // The command interpreter writes the output file itself, so that nothing of this process is handed down to the
    // script host or to the editor that COM starts for it.
    std::string command = std::string{"\""} + system + "\\cmd.exe\" /c \"\"" + system + "\\cscript.exe\" //nologo \"" +
                          script + "\" " + arguments + " > \"" + folder + kOutput + "\" 2>&1\"";
    STARTUPINFOA start{.cb = sizeof start};
    PROCESS_INFORMATION started{};
    if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, folder.c_str(),
                          &start, &started))
        return static_cast<DWORD>(-1);
    ::CloseHandle(started.hThread);
    const KernelHandle process{started.hProcess};
    DWORD code = static_cast<DWORD>(-1);
    if (::WaitForSingleObject(process.get(), 90'000) == WAIT_OBJECT_0)
        ::GetExitCodeProcess(process.get(), &code);
    else
        ::TerminateProcess(process.get(), 1);
    output = ProgramRun::Output(kOutput);
    return code;
}

}  // namespace ledgrove::test
