// Every user's file is replaced through one place, whose hook tells each point where a write can fail.
#include "support/failing_writes.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/system/handles.h"

namespace ledgrove::test {
namespace {

// Makes saves stop at a numbered point through the one replacement hook, which counts the points
// from 0. FailingWrites throws a disk-full exception there in the test's own process, while
// DieAtPoint ends a child process there. RunUntilKilled starts this same program again and passes
// the procedure, target and point in environment variables, by which the child's main takes the
// path to RunChildProcedure instead of the tests.
constexpr const char* kProcedureVariable = "LEDGROVE_CHILD_PROCEDURE";
constexpr const char* kTargetVariable = "LEDGROVE_SAVE_TARGET";
constexpr const char* kPointVariable = "LEDGROVE_DIE_AT_POINT";
// Differs from the two codes below, so that the parent can tell a child that died at its point
// from one that ran through or did not know the procedure.
constexpr UINT kKilledExitCode = 9;
constexpr int kSurvivedExitCode = 0;
constexpr int kUnknownProcedureExitCode = 2;
constexpr DWORD kChildMilliseconds = 60'000;

std::string GetVariable(const char* name) {
    char value[MAX_PATH]{};
    return ::GetEnvironmentVariableA(name, value, MAX_PATH) ? value : "";
}

std::map<std::string, void (*)()>& GetProcedures() {
    // Built at first use, because ChildProcedure objects at namespace scope in other files
    // register here during static initialization, whose order between files is not fixed.
    static std::map<std::string, void (*)()> procedures;
    return procedures;
}

}  // namespace

ChildProcedure::ChildProcedure(const char* name, void (*body)()) {
    GetProcedures().emplace(name, body);
}

FailingWrites::FailingWrites(int failingPoint) : m_failingPoint{failingPoint} {
    SetReplacementHook([this] {
        if (m_reached++ == m_failingPoint)
            throw CFileException{CFileException::Cause::DiskFull};
    });
}

FailingWrites::~FailingWrites() {
    SetReplacementHook({});
}

int FailEachPointInTurn(const std::function<void(const FailingWrites&)>& attempt) {
    for (int point = 0;; ++point) {
        // A fresh hook and count for each attempt. If a save has 3 points, attempts 0 to 2 fail;
        // attempt 3 counts to 3, which is not above 3, so HasFailed is false and 3 is returned.
        const FailingWrites failing{point};
        attempt(failing);
        if (!failing.HasFailed())
            return point;
    }
}

void RunUntilKilled(const std::string& procedure, const std::string& target, int point) {
    char program[MAX_PATH]{};
    ::GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string line = "\"" + std::string{program} + "\"";
    ::SetEnvironmentVariableA(kProcedureVariable, procedure.c_str());
    ::SetEnvironmentVariableA(kTargetVariable, target.c_str());
    ::SetEnvironmentVariableA(kPointVariable, std::to_string(point).c_str());
    STARTUPINFOA startup{sizeof startup};
    PROCESS_INFORMATION started{};
    // The child takes its copy of the environment here, so the variables are removed right
    // afterwards; left set, they would make IsChildProcess true in this process too.
    const BOOL created =
        ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started);
    ::SetEnvironmentVariableA(kProcedureVariable, nullptr);
    ::SetEnvironmentVariableA(kTargetVariable, nullptr);
    ::SetEnvironmentVariableA(kPointVariable, nullptr);
    ASSERT_TRUE(created);
    const KernelHandle process{started.hProcess};
    const KernelHandle thread{started.hThread};
    ASSERT_EQ(::WaitForSingleObject(process.get(), kChildMilliseconds), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.get(), &exitCode);
    EXPECT_EQ(exitCode, kKilledExitCode) << procedure << " did not reach point " << point;
}

std::string DieAtPoint() {
    const std::string point = GetVariable(kPointVariable);
    if (point.empty())
        return {};
    SetReplacementHook([point = std::stoi(point), reached = 0]() mutable {
        if (reached++ == point)
            ::TerminateProcess(::GetCurrentProcess(), kKilledExitCode);
    });
    return GetVariable(kTargetVariable);
}

bool IsChildProcess() {
    return !GetVariable(kProcedureVariable).empty();
}

int RunChildProcedure() {
    const auto found = GetProcedures().find(GetVariable(kProcedureVariable));
    if (found == GetProcedures().end())
        return kUnknownProcedureExitCode;
    found->second();
    return kSurvivedExitCode;
}

}  // namespace ledgrove::test
