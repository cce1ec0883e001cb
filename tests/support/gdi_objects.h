// Counting the GDI objects of the process, to find what leaks them.
#pragma once

#include <functional>

namespace ledgrove::test {

/// The GDI objects that this process holds.
int CountGdiObjects();

/// Does the action once, for what it makes once and keeps, then three times more, and expects those to leave the
/// process holding the GDI objects that it held before them.
void ExpectRepeatingLeavesNoGdiObjects(const std::function<void()>& action);

}  // namespace ledgrove::test
