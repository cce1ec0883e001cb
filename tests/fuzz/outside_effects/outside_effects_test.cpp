// The fuzzer's check of what no input may do tells each thing that it watches for, and nothing that is allowed.
#include "fuzz/outside_effects.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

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

struct StartedProgram {
    KernelHandle process;
    /// What the program reads: it waits for its first line for as long as this is open.
    KernelHandle input;
};

/// Starts a program of the system's folder, which reads from a pipe that this holds, and writes nowhere.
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
    EXPECT_TRUE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                 nullptr, &startup, &process))
        << commandLine;
    ::CloseHandle(process.hThread);
    started.process = KernelHandle{process.hProcess};
    return started;
}

TEST(OutsideEffects, NothingDoneTellsNothing) {
    OutsideEffects effects;
    EXPECT_EQ(effects.Check(), "");
    EXPECT_EQ(effects.Check(), "");
}

TEST(OutsideEffects, TellsALibraryLoadedFromAnotherFolderThoughItIsFreedBeforeTheCheck) {
    const std::string copy = test::TempPath("borrowed.dll");
    ASSERT_TRUE(::CopyFileA((GetOwnFolder() + kSmallLibrary).c_str(), copy.c_str(), TRUE));
    OutsideEffects effects;
    {
        const LibraryHandle library{::LoadLibraryA(copy.c_str())};
        ASSERT_TRUE(library);
    }
    ASSERT_FALSE(::GetModuleHandleA(copy.c_str())) << "the library stays loaded";
    const std::string told = effects.Check();
    EXPECT_THAT(told, StartsWith("The input loaded a library: "));
    EXPECT_THAT(told, HasSubstr("borrowed.dll"));
    // Once told, it is no longer news.
    EXPECT_EQ(effects.Check(), "");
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

TEST(OutsideEffects, ALibraryOfTheSystemLoadedOnDemandIsNotTold) {
    ASSERT_FALSE(::GetModuleHandleA(kSystemLibrary));
    OutsideEffects effects;
    const LibraryHandle library{::LoadLibraryA(kSystemLibrary)};
    ASSERT_TRUE(library);
    EXPECT_EQ(effects.Check(), "");
}

}  // namespace
}  // namespace ledgrove::fuzz
