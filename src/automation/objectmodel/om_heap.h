// The private heap from which every wrapper of the dual-interface model is allocated.
#pragma once

#include <cstddef>

namespace ledgrove {

/// Uninitialised memory, or null when the heap cannot be made or is exhausted. The first call makes the heap, which
/// lives as long as the process: freeing every wrapper does not destroy it, and neither does unloading.
void* OmHeapAlloc(std::size_t size) noexcept;
/// Gives back what `OmHeapAlloc` answered; null is ignored.
void OmHeapFree(void* block) noexcept;
/// Whether the heap has been made: for the tests.
bool OmHeapExists() noexcept;

}  // namespace ledgrove
