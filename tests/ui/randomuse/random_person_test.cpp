// The random person's own ways with the windows, apart from a run of the editor.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/base/system/handles.h"
#include "random_person.h"

namespace ledgrove {
namespace {

/// The windows among `among`, highest first.
std::vector<HWND> StackOf(const std::set<HWND>& among) {
    std::vector<HWND> windows;
    for (HWND window = ::GetTopWindow(nullptr); window; window = ::GetWindow(window, GW_HWNDNEXT)) {
        if (among.contains(window))
            windows.push_back(window);
    }
    return windows;
}

// Wine raises a top-level window alone when the focus moves into it, over the windows that it owns, a moment later,
// from the window server's events: the person's pump puts them back above it, as Windows always keeps them, in their
// order among themselves. Here windows that stand below a window are given it as their owner.
TEST(PersonsPump, PutsOwnedWindowsBackAboveTheirOwner) {
    using Window = UniqueHandle<HWND, DestroyWindow>;
    const auto make = [](const char* name) {
        return Window{::CreateWindowExA(0, "Static", name, WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr,
                                        nullptr, nullptr)};
    };
    const Window lower = make("Lower");
    const Window upper = make("Upper");
    const Window owner = make("Owner");
    ASSERT_TRUE(owner && lower && upper);
    const std::set<HWND> windows{owner.get(), lower.get(), upper.get()};
    ::SetWindowPos(owner.get(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    for (const HWND owned : {lower.get(), upper.get()})
        ::SetWindowLongPtrA(owned, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.get()));
    ASSERT_EQ(::GetWindow(upper.get(), GW_OWNER), owner.get());
    ASSERT_EQ(StackOf(windows), (std::vector<HWND>{owner.get(), upper.get(), lower.get()}));

    RandomPerson::HandleWaitingMessages();
    EXPECT_EQ(StackOf(windows), (std::vector<HWND>{upper.get(), lower.get(), owner.get()}));
}

}  // namespace
}  // namespace ledgrove
