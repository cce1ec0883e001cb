// A person's choice in the pop-up menu that a window opens: the test names the command, and the next menu that opens
// on this thread chooses it with the keys, as a person moving down the menu and pressing Enter would.
#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace ledgrove::test {

class MenuChooser {
public:
    /// A command of 0 closes the menu without a choice.
    explicit MenuChooser(UINT command);
    ~MenuChooser();
    MenuChooser(const MenuChooser&) = delete;
    MenuChooser& operator=(const MenuChooser&) = delete;

    /// The texts of the items of the menu that opened, separators as empty texts; empty when none opened.
    const std::vector<std::string>& GetItems() const { return m_items; }
    /// Whether the command was among the items and could be chosen.
    bool Chose() const { return m_chose; }

private:
    static LRESULT CALLBACK OnMessage(int code, WPARAM wParam, LPARAM lParam);
    void OnMenuOpened(HWND owner, HMENU menu);

    UINT m_command;
    std::vector<std::string> m_items;
    bool m_opened = false;
    bool m_chose = false;
    HHOOK m_hook;
};

}  // namespace ledgrove::test
