// Counting the GDI objects of the process, to find what leaks them.
#pragma once

namespace ledgrove::test {

/// The GDI objects that this process holds.
int CountGdiObjects();

}  // namespace ledgrove::test
