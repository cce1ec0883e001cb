// The fuzzer's allocator: each block ends at a guard page, so that a read or write past its end crashes at once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fuzz/targets.h"
#include "platform/base/system/win32.h"

namespace {

constexpr std::size_t kPage = 4096;
/// What the compiler assumes of every block from operator new.
constexpr std::size_t kAlignment = 16;
/// Each slot is two mappings, and Linux allows a process about 65,000.
constexpr std::size_t kSlotCount = 24'000;
constexpr std::size_t kSlotSize = 2 * kPage;
constexpr int kFreshByte = 0xCD;
constexpr int kFreedByte = 0xDD;

enum class Home : std::size_t { Slot, OwnPages, Heap };

/// Lies just before its block, on the next lower boundary of kAlignment.
struct alignas(kAlignment) Header {
    std::size_t size;
    Home home;
    /// The slot, the pages or the heap block in which the block lies.
    char* start;
};

/// The most that a block of this size asks beyond its own bytes.
constexpr std::size_t kOverhead = sizeof(Header) + kAlignment;

char* g_slots = nullptr;
std::size_t g_slotsMade = 0;
/// Freed slots, used again oldest first, so that a block read after it is freed still holds kFreedByte a while.
char* g_freeSlots[kSlotCount];
std::size_t g_oldestFreeSlot = 0;
std::size_t g_freeSlotCount = 0;
std::size_t g_liveBytes = 0;

/// A page with a guard behind it. Slots are used again, since making one costs a system call. Null when all are taken.
char* TakeSlot() {
    if (g_freeSlotCount > 0) {
        char* slot = g_freeSlots[g_oldestFreeSlot];
        g_oldestFreeSlot = (g_oldestFreeSlot + 1) % kSlotCount;
        --g_freeSlotCount;
        return slot;
    }
    if (!g_slots)
        g_slots = static_cast<char*>(::VirtualAlloc(nullptr, kSlotCount * kSlotSize, MEM_RESERVE, PAGE_NOACCESS));
    if (!g_slots || g_slotsMade == kSlotCount)
        return nullptr;
    return static_cast<char*>(::VirtualAlloc(g_slots + g_slotsMade++ * kSlotSize, kPage, MEM_COMMIT, PAGE_READWRITE));
}

void ReturnSlot(char* slot) {
    g_freeSlots[(g_oldestFreeSlot + g_freeSlotCount++) % kSlotCount] = slot;
}

std::size_t RoundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

Header* HeaderOf(void* block) {
    return reinterpret_cast<Header*>((reinterpret_cast<std::uintptr_t>(block) - sizeof(Header)) / kAlignment *
                                     kAlignment);
}

void* Describe(char* block, std::size_t size, Home home, char* start) {
    new (HeaderOf(block)) Header{size, home, start};
    return block;
}

/// A block ends right at its guard, so that reading even one byte past it crashes. An object's alignment divides its
/// size, so a block that ends at a page boundary is aligned as any object in it needs.
void* Place(std::size_t size) {
    if (size + kOverhead > kPage) {
        const std::size_t usable = RoundUp(size + kOverhead, kPage);
        auto* pages = static_cast<char*>(::VirtualAlloc(nullptr, usable + kPage, MEM_RESERVE, PAGE_NOACCESS));
        if (!pages || !::VirtualAlloc(pages, usable, MEM_COMMIT, PAGE_READWRITE))
            throw std::bad_alloc{};
        return Describe(pages + usable - size, size, Home::OwnPages, pages);
    }
    if (char* slot = TakeSlot())
        return Describe(slot + kPage - size, size, Home::Slot, slot);
    auto* heap = static_cast<char*>(std::malloc(size + kOverhead));
    if (!heap)
        throw std::bad_alloc{};
    return Describe(heap + sizeof(Header), size, Home::Heap, heap);
}

}  // namespace

std::size_t ledgrove::fuzz::GetLiveHeapBytes() {
    return g_liveBytes;
}

void* operator new(std::size_t size) {
    if (size > ledgrove::fuzz::kMostMemory || (g_liveBytes += size) > ledgrove::fuzz::kMostMemory) {
        std::fputs("The input takes more than 256 MiB\n", stderr);
        std::abort();
    }
    return std::memset(Place(size), kFreshByte, size);
}

void operator delete(void* block) noexcept {
    if (!block)
        return;
    Header* header = HeaderOf(block);
    g_liveBytes -= header->size;
    std::memset(block, kFreedByte, header->size);
    switch (header->home) {
    case Home::Slot:
        ReturnSlot(header->start);
        break;
    case Home::OwnPages:
        ::VirtualFree(header->start, 0, MEM_RELEASE);
        break;
    case Home::Heap:
        std::free(header->start);
        break;
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
