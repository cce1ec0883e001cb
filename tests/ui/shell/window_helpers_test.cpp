// The small services over windows.
#include <gmock/gmock.h>

#include "platform/framework/window.h"
#include "support/windows.h"
#include "ui/common/window_helpers.h"

namespace ledgrove {
namespace {

TEST(ModuleDirectory, EndsInABackslashAtTheRootOfADriveToo) {
    EXPECT_EQ(FolderOfPath("C:\\program\\ledgrove.dll"), "C:\\program\\");
    EXPECT_EQ(FolderOfPath("C:\\ledgrove.dll"), "C:\\");
    // A path with a drive but no backslash still gets one: "C:" alone would mean the current
    // folder of that drive, not its root.
    EXPECT_EQ(FolderOfPath("C:ledgrove.dll"), "C:\\");
    EXPECT_EQ(FolderOfPath("ledgrove.dll"), "\\");
    EXPECT_EQ(GlobalFreeIfNotNull(nullptr), nullptr);
}

TEST(Windows, TheTopLevelWindowDecidesAndEditChildrenAreFoundDownTheFirstChildren) {
    const HWND top =
        ::CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    const HWND middle = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 100, 100, top, nullptr, nullptr, nullptr);
    const HWND edit = ::CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 50, 20, middle, nullptr, nullptr, nullptr);
    EXPECT_TRUE(IsTopLevelEnabled(edit));
    ::EnableWindow(top, FALSE);
    // Disabling a parent leaves the child's own enabled state as it was, so asking the edit alone
    // would still give true.
    EXPECT_FALSE(IsTopLevelEnabled(edit));
    EXPECT_EQ(FindEditChild(top), edit);
    // The search starts below the window given, so an edit does not find itself.
    EXPECT_EQ(FindEditChild(edit), nullptr);
    // Class names are compared without regard to case, and a null window simply has no match.
    EXPECT_TRUE(IsWindowClass(edit, "edit"));
    EXPECT_FALSE(IsWindowClass(nullptr, "Edit"));

    // A system menu of another size than nine is left alone.
    const HMENU menu = ::GetSystemMenu(top, FALSE);
    const int items = ::GetMenuItemCount(menu);
    // Fills the menu up to nine entries; the tenth after it makes the size that must be left
    // alone.
    while (::GetMenuItemCount(menu) < 9)
        ::AppendMenuA(menu, MF_STRING, 0xF200 + ::GetMenuItemCount(menu), "extra");
    ::AppendMenuA(menu, MF_STRING, 0xF300, "tenth");
    TrimSystemMenu(top);
    EXPECT_EQ(::GetMenuItemCount(menu), 10);
    ::DeleteMenu(menu, 0xF300, MF_BYCOMMAND);
    TrimSystemMenu(top);
    EXPECT_LT(::GetMenuItemCount(menu), 9);
    // GetMenuState answers -1 for an entry that does not exist.
    EXPECT_EQ(::GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(::GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_GT(items, 0);
    ::DestroyWindow(top);
}

}  // namespace
}  // namespace ledgrove
