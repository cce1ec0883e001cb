// The fuzzer's check of what no input may do tells each thing that it watches for, and nothing that is allowed.
#include "fuzz/outside_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <string>

#include "platform/base/system/handles.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "support/sandbox.h"

namespace ledgrove::fuzz {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// A small library of the build, with nothing to do when it loads.
constexpr char kSmallLibrary[] = "HINTCORD2.dll";
/// A library of the system that no test program loads on its own.
constexpr char kSystemLibrary[] = "cabinet.dll";
constexpr DWORD kPatienceMs = 30'000;
constexpr DWORD kPollMs = 20;

struct StartedProgram {
    KernelHandle process;
    DWORD id = 0;
    /// What the program reads: it waits for its first line for as long as this is open.
    KernelHandle input;
};

/// Starts a program of the system's folder, without a console, which reads from a pipe that this holds, and writes
/// nowhere.
StartedProgram Start(std::string commandLine) {
    SECURITY_ATTRIBUTES inherited{.nLength = sizeof inherited, .bInheritHandle = TRUE};
    HANDLE reading = nullptr;
    HANDLE writing = nullptr;
    EXPECT_TRUE(::CreatePipe(&reading, &writing, &inherited, 0));
    StartedProgram started{.input = KernelHandle{writing}};
    const KernelHandle readEnd{reading};
    ::SetHandleInformation(writing, HANDLE_FLAG_INHERIT, 0);
    const KernelHandle nowhere{
        AdoptFileHandle(::CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr))};
    STARTUPINFOA startup{.cb = sizeof startup,
                         .dwFlags = STARTF_USESTDHANDLES,
                         .hStdInput = reading,
                         .hStdOutput = nowhere.get(),
                         .hStdError = nowhere.get()};
    PROCESS_INFORMATION process{};
    EXPECT_TRUE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, DETACHED_PROCESS, nullptr,
                                 nullptr, &startup, &process))
        << commandLine;
    ::CloseHandle(process.hThread);
    started.process = KernelHandle{process.hProcess};
    started.id = process.dwProcessId;
    return started;
}

/// Whether some process names the program as its parent, waiting until one does.
bool WaitForChildOf(DWORD parent) {
    for (const ULONGLONG until = ::GetTickCount64() + kPatienceMs; ::GetTickCount64() < until; ::Sleep(kPollMs)) {
        const KernelHandle snapshot{AdoptFileHandle(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0))};
        PROCESSENTRY32 entry{.dwSize = sizeof entry};
        for (BOOL more = ::Process32First(snapshot.get(), &entry); more;
             more = ::Process32Next(snapshot.get(), &entry)) {
            if (entry.th32ParentProcessID == parent)
                return true;
        }
    }
    return false;
}

/// A copy of the small library in the test's folder, loaded and freed again.
std::string LoadAndFreeCopy(const std::string& name) {
    const std::string copy = test::TempPath(name);
    EXPECT_TRUE(::CopyFileA((GetOwnFolder() + kSmallLibrary).c_str(), copy.c_str(), TRUE));
    {
        const LibraryHandle library{::LoadLibraryA(copy.c_str())};
        EXPECT_TRUE(library) << copy;
    }
    EXPECT_FALSE(::GetModuleHandleA(copy.c_str())) << "the library stays loaded";
    return name;
}

TEST(OutsideEffects, NothingDoneTellsNothing) {
    OutsideEffects effects;
    EXPECT_EQ(effects.Check(), "");
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, TellsALibraryLoadedFromAnotherFolderThoughItIsFreedBeforeTheCheck) {
    OutsideEffects effects;
    const std::string name = LoadAndFreeCopy("borrowed.dll");
    const std::string told = effects.Check();
    EXPECT_THAT(told, StartsWith("The input loaded a library: "));
    EXPECT_THAT(told, HasSubstr(name));
    // Once told, it is no longer news.
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, EachCheckTellsWhatHappenedSinceItWasMade) {
    OutsideEffects earlier;
    const std::string before = LoadAndFreeCopy("borrowed.dll");
    OutsideEffects later;
    EXPECT_EQ(later.Check(), "") << "a library loaded before the check was made";
    EXPECT_THAT(earlier.Check(), HasSubstr(before));
    const std::string after = LoadAndFreeCopy("lent.dll");
    EXPECT_THAT(later.Check(), HasSubstr(after));
    EXPECT_THAT(earlier.Check(), HasSubstr(after)) << "the other check took the notice";
}

TEST(OutsideEffects, TellsALibraryThatAProcessHoldsFromAnotherFolder) {
    // As a process that is ended at its deadline is looked at; this one stands for it.
    const LibraryHandle system{::LoadLibraryA(kSystemLibrary)};
    ASSERT_TRUE(system);
    EXPECT_EQ(OutsideEffects::HeldLibraryOf(::GetCurrentProcess()), "") << "the system's and the program's own";
    const std::string copy = test::TempPath("held.dll");
    ASSERT_TRUE(::CopyFileA((GetOwnFolder() + kSmallLibrary).c_str(), copy.c_str(), TRUE));
    {
        const LibraryHandle library{::LoadLibraryA(copy.c_str())};
        ASSERT_TRUE(library);
        const std::string told = OutsideEffects::HeldLibraryOf(::GetCurrentProcess());
        EXPECT_THAT(told, StartsWith("The input loaded a library: "));
        EXPECT_THAT(told, HasSubstr("held.dll"));
    }
    EXPECT_EQ(OutsideEffects::HeldLibraryOf(::GetCurrentProcess()), "") << "freed again";
}

TEST(OutsideEffects, TellsAProgramThatHasEndedBeforeTheCheck) {
    OutsideEffects effects;
    {
        const StartedProgram program = Start("hostname.exe");
        ASSERT_EQ(::WaitForSingleObject(program.process.get(), kPatienceMs), WAIT_OBJECT_0);
    }
    EXPECT_EQ(effects.Check(), "The input started a program: one that has ended");
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, TellsAndEndsAProgramThatStillRuns) {
    OutsideEffects effects;
    const StartedProgram program = Start("find.exe \"never\"");
    ASSERT_EQ(::WaitForSingleObject(program.process.get(), 0), WAIT_TIMEOUT);
    EXPECT_EQ(ToLower(effects.Check()), "the input started a program: find.exe");
    EXPECT_EQ(::WaitForSingleObject(program.process.get(), kPatienceMs), WAIT_OBJECT_0) << "the program still runs";
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, EndsTheProgramsThatAStartedProgramStarts) {
    OutsideEffects effects;
    const StartedProgram shell = Start("cmd.exe /c find.exe \"never\"");
    ASSERT_TRUE(WaitForChildOf(shell.id)) << "the shell started nothing";
    EXPECT_EQ(ToLower(effects.Check()), "the input started a program: cmd.exe");
    EXPECT_EQ(::WaitForSingleObject(shell.process.get(), kPatienceMs), WAIT_OBJECT_0) << "the shell still runs";
    // The pipe breaks once no program reads from it.
    DWORD written = 0;
    EXPECT_FALSE(::WriteFile(shell.input.get(), "\n", 1, &written, nullptr))
        << "the program that it started still runs";
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, AProgramStartedBeforeTheCheckWasMadeIsNeitherToldNorEnded) {
    // As the system's own services, whose parent's id may have passed on to this process.
    const StartedProgram program = Start("find.exe \"never\"");
    {
        OutsideEffects effects;
        EXPECT_EQ(effects.Check(), "");
    }
    EXPECT_EQ(::WaitForSingleObject(program.process.get(), 0), WAIT_TIMEOUT) << "the program was ended";
    ::TerminateProcess(program.process.get(), 1);
}

TEST(OutsideEffects, ALibraryOfTheSystemLoadedOnDemandIsNotTold) {
    ASSERT_FALSE(::GetModuleHandleA(kSystemLibrary));
    OutsideEffects effects;
    const LibraryHandle library{::LoadLibraryA(kSystemLibrary)};
    ASSERT_TRUE(library);
    EXPECT_EQ(effects.Check(), "");
}

}  // namespace
}  // namespace ledgrove::fuzz
