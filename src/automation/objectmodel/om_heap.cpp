// One growable heap for the wrappers, which lives until the process ends.
#include "automation/objectmodel/om_heap.h"

#include <atomic>

#include "platform/base/system/win32.h"

namespace ledgrove {
namespace {

std::atomic<HANDLE> g_heap = nullptr;

HANDLE GetHeap() noexcept {
    HANDLE heap = g_heap.load(std::memory_order_acquire);
    if (heap)
        return heap;
    HANDLE made = ::HeapCreate(0, 0, 0);
    if (!made)
        return nullptr;
    if (!g_heap.compare_exchange_strong(heap, made)) {
        ::HeapDestroy(made);
        return heap;
    }
    // The heap is never destroyed: native objects that the static objects hold, destroyed after any exit routine
    // that this could register, still tell their wrappers of their death, and the wrappers must still be there.
    return made;
}

}  // namespace

void* OmHeapAlloc(std::size_t size) noexcept {
    const HANDLE heap = GetHeap();
    return heap ? ::HeapAlloc(heap, 0, size ? size : 1) : nullptr;
}

void OmHeapFree(void* block) noexcept {
    if (block)
        if (const HANDLE heap = g_heap.load(std::memory_order_acquire))
            ::HeapFree(heap, 0, block);
}

bool OmHeapExists() noexcept {
    return g_heap.load() != nullptr;
}

}  // namespace ledgrove
