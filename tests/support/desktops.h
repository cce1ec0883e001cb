// Desktops of their own for test processes that make windows, and the keeper of them all.
#pragma once

#include <string>

namespace ledgrove::test {

/// Moves this thread to a desktop that no other running test process uses, named by a slot that this process holds
/// until it ends, so the user's registry lists no more desktops than there are slots. Must run before the thread's
/// first hook or window. Answers an empty text, or what failed.
std::string MoveToOwnDesktop();

/// Keeps every slot's desktop in use from its first use until Wine stops, so that its keeper process is started by
/// this process (whose error output goes nowhere, see main.cpp) and not by a test, whose output it would hold open.
/// Never returns.
[[noreturn]] void HoldDesktops();

}  // namespace ledgrove::test
