// The fuzzer's allocator: each block ends at a guard page, so that a read or write past its end crashes at once.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fuzz/targets.h"
#include "platform/base/system/win32.h"

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kAlignment = 16;
/// Each slot is two mappings, and Linux allows a process about 65,000.
constexpr std::size_t kSlotCount = 24'000;
constexpr std::size_t kSlotSize = 2 * kPage;
constexpr int kFreshByte = 0xCD;
constexpr int kFreedByte = 0xDD;

enum class Home : std::size_t { Slot, OwnPages, Heap };

struct alignas(kAlignment) Header {
    std::size_t size;
    Home home;
};

char* g_slots = nullptr;
std::size_t g_slotsMade = 0;
char* g_freeSlots[kSlotCount];
std::size_t g_freeSlotCount = 0;
std::size_t g_liveBytes = 0;

/// A page with a guard behind it. Slots are used again, since making one costs a system call. Null when all are taken.
char* TakeSlot() {
    if (g_freeSlotCount > 0)
        return g_freeSlots[--g_freeSlotCount];
    if (!g_slots)
        g_slots = static_cast<char*>(::VirtualAlloc(nullptr, kSlotCount * kSlotSize, MEM_RESERVE, PAGE_NOACCESS));
    if (g_slotsMade == kSlotCount)
        return nullptr;
    return static_cast<char*>(::VirtualAlloc(g_slots + g_slotsMade++ * kSlotSize, kPage, MEM_COMMIT, PAGE_READWRITE));
}

std::size_t RoundUp(std::size_t size, std::size_t step) {
    return (size + step - 1) / step * step;
}

char* PageOf(void* address) {
    return reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(address) / kPage * kPage);
}

Header* Place(std::size_t size) {
    const std::size_t whole = RoundUp(size, kAlignment) + sizeof(Header);
    if (whole > kPage) {
        const std::size_t usable = RoundUp(whole, kPage);
        auto* pages = static_cast<char*>(::VirtualAlloc(nullptr, usable + kPage, MEM_RESERVE, PAGE_NOACCESS));
        if (!pages || !::VirtualAlloc(pages, usable, MEM_COMMIT, PAGE_READWRITE))
            throw std::bad_alloc{};
        return new (pages + usable - whole) Header{size, Home::OwnPages};
    }
    if (char* slot = TakeSlot())
        return new (slot + kPage - whole) Header{size, Home::Slot};
    return new (std::malloc(whole)) Header{size, Home::Heap};
}

}  // namespace

void* operator new(std::size_t size) {
    if (size > ledgrove::fuzz::kMostMemory || (g_liveBytes += size) > ledgrove::fuzz::kMostMemory) {
        std::fputs("The input takes more than 256 MiB\n", stderr);
        std::abort();
    }
    return std::memset(Place(size) + 1, kFreshByte, size);
}

void operator delete(void* block) noexcept {
    if (!block)
        return;
    Header* header = static_cast<Header*>(block) - 1;
    g_liveBytes -= header->size;
    std::memset(block, kFreedByte, header->size);
    switch (header->home) {
    case Home::Slot:
        g_freeSlots[g_freeSlotCount++] = PageOf(header);
        break;
    case Home::OwnPages:
        ::VirtualFree(PageOf(header), 0, MEM_RELEASE);
        break;
    case Home::Heap:
        std::free(header);
        break;
    }
}

void operator delete(void* block, std::size_t) noexcept {
    operator delete(block);
}
