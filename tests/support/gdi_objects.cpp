// Counting the GDI objects of the process.
#include "support/gdi_objects.h"

#include <cstdint>

#include <gtest/gtest.h>
#include <windows.h>

namespace ledgrove::test {

int CountGdiObjects() {
    constexpr std::uintptr_t kHandleIndexes = 0x10000;
    int count = static_cast<int>(::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS));
    if (count == 0) {  // Wine does not count, but knows a handle by its index alone
        for (std::uintptr_t index = 1; index < kHandleIndexes; ++index)
            count += ::GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0;
    }
    return count;
}

void ExpectRepeatingLeavesNoGdiObjects(const std::function<void()>& action) {
    action();
    const int held = CountGdiObjects();
    for (int round = 0; round < 3; ++round)
        action();
    EXPECT_EQ(CountGdiObjects(), held) << "GDI objects left by three rounds";
}

}  // namespace ledgrove::test
