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

/// Runs the disabled test of that name in a process of its own, with `target` in its environment, and waits for it. The
/// test calls `DieAtPoint` before it saves.
void RunUntilKilled(const std::string& testName, const std::string& target, int point);
/// In a test that `RunUntilKilled` started: ends the process at the point that it was given. Answers the target.
std::string DieAtPoint();

}  // namespace ledgrove::test
