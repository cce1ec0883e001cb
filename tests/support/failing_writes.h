// Saves whose writes fail at a chosen point, or whose process dies there.
#pragma once

#include <functional>
#include <string>

namespace ledgrove::test {

/// While it lives, the point of file replacement with that number, counted from 0 over all replacements, fails as a
/// full disk would.
class FailingWrites {
public:
    explicit FailingWrites(int failingPoint);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    bool HasFailed() const { return m_reached > m_failingPoint; }

private:
    int m_failingPoint;
    int m_reached = 0;
};

/// Runs `attempt` with point 0 failing, then point 1, and so on, and last with none failing; it can ask whether a point
/// has failed. Answers the number of points.
int FailEachPointInTurn(const std::function<void(const FailingWrites&)>& attempt);

/// What a test program does in a process of its own when it is started with the procedure's name in its environment:
/// mostly a part of a test that is to be killed midway, which calls `DieAtPoint` before it saves. Define one at
/// namespace scope: `const test::ChildProcedure kSaving{"Saving", [] { ... }};`.
class ChildProcedure {
public:
    ChildProcedure(const char* name, void (*body)());
};

/// Runs the child procedure of that name in a process of its own, with `target` in its environment, and waits for it
/// to die at `point`.
void RunUntilKilled(const std::string& procedure, const std::string& target, int point);
/// In a child procedure: ends the process at the point that it was given. Answers the target.
std::string DieAtPoint();

/// Whether this process was started by `RunUntilKilled`; if so, `RunChildProcedure` runs what it was asked to and
/// answers the process's exit code.
bool IsChildProcess();
int RunChildProcedure();

}  // namespace ledgrove::test
