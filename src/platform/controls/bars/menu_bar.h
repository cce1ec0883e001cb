// A frame's menu shown as a command bar: the titles of its pop-ups are text buttons of a bar that docks and floats as
// the toolbars do, and the keyboard reaches it as it reaches a menu bar.
#pragma once

#include <optional>
#include <string>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/message.h"

namespace ledgrove {

class CBarMgr;

/// The bar id of a frame's menu bar.
constexpr UINT kMenuBarId = 59398;

/// The items that a maximized document window of an MDI frame adds to the menu bar: its icon, which opens its
/// window menu, and its minimize, restore and close buttons at the far end.
namespace menu_bar_items {
constexpr CommandId kChildMenu = 0xE1F0;
constexpr CommandId kChildMinimize = 0xE1F1;
constexpr CommandId kChildRestore = 0xE1F2;
constexpr CommandId kChildClose = 0xE1F3;
constexpr bool IsChildButton(CommandId id) {
    return id >= kChildMenu && id <= kChildClose;
}
}  // namespace menu_bar_items

/// The menu bar of a frame. Its titles open their pop-ups under them; while one is open the pointer and the arrow
/// keys move to the next. Alt or F10 alone selects the first title, and Alt with a title's underlined letter opens
/// it. The pop-ups' updates, prompts and commands reach the manager's command window as a menu's would.
class CTMenu : NonCopyable {
public:
    /// Makes the bar in the manager, docked at the top in a row of its own, from the menu's pop-ups. The menu stays
    /// the caller's.
    CTMenu(CBarMgr& manager, HMENU menu);
    ~CTMenu();

    CBarWnd& GetBar() const { return m_bar; }
    HMENU GetHMENU() const { return m_menu; }
    /// Shows another menu (the titles are made again).
    void SetMenu(HMENU menu);
    /// Makes the titles again after the menu's own popups changed.
    void Refresh() { Rebuild(); }
    int GetMenuItemCount() const;

    /// The frame's pre-translation offers it each message first: the keys of the menu bar are taken here, and true
    /// answers that the message is used up.
    bool PreTranslateMessage(const MSG& message);
    /// Whether the titles are selected from the keyboard (after Alt or F10), and which one.
    bool IsKeyboardMode() const { return m_keyboardMode; }
    void ExitKeyboardMode();
    /// Alt or F10 alone: into keyboard mode on the first title, or out of it.
    void ToggleKeyboardMode();
    /// Whether the titles show their underlined letters now.
    bool ShowsAccessKeys() const;

    /// Opens the title's pop-up and runs its menu loop, moving on to the neighbouring titles that the pointer or the
    /// arrows reach; the command chosen runs. `byKeyboard` selects the pop-up's first item.
    void TrackPopup(int index, bool byKeyboard);
    /// The title whose pop-up is open, or -1.
    int GetOpenIndex() const { return m_open; }
    /// The title whose underlined letter is `letter` (case does not matter); -1 for none.
    int FindMnemonic(char letter) const;

    /// The maximized document window of an MDI frame whose icon and buttons the menu bar shows; null for none.
    HWND GetChildWindow() const { return m_child; }
    /// Shows the icon and buttons of the frame's active document window while it is maximized, and takes them away
    /// when it is not. The bar calls it at its idle update.
    void UpdateChildButtons();
    /// Runs an item's press that the menu bar handles itself (the document window's buttons); false for others.
    bool RunOwnItem(const CBarItem& item);

    /// The menu loop's messages to the bar's window: they are the owner's too. True when `id` is one of them.
    bool OnMenuMessage(UINT id, WPARAM wParam, LPARAM lParam, LRESULT& result);

private:
    static LRESULT CALLBACK FilterHook(int code, WPARAM wParam, LPARAM lParam);
    bool OnMenuLoopMessage(const MSG& message);
    /// The title under a mouse message of the menu loop.
    std::optional<int> HitTitle(HWND bar, const Message& message) const;

    // The keys and presses that the frame offers first; each answers whether it used the message up.
    bool OnSysKeyDown(Message& message);
    bool OnSysKeyUp(Message& message);
    bool OnSysChar(Message& message);
    bool OnPressAnywhere(Message& message);
    bool OnKeyDown(Message& message);
    bool OnKeyUp(Message& message);
    bool OnChar(Message& message);
    // The menu loop's input, from its filter.
    bool OnLoopMouseMove(Message& message);
    bool OnLoopPress(Message& message);
    bool OnLoopKeyDown(Message& message);
    // The menu loop's messages to the bar's window.
    bool OnMenuSelect(Message& message);
    bool OnMenuItemImage(Message& message);
    void ForwardToOwner(Message& message) const;
    void Rebuild();
    void SetHot(int index);
    int Neighbour(int index, int step) const;

    CBarMgr& m_manager;
    CBarWnd& m_bar;
    HMENU m_menu;
    bool m_keyboardMode = false;
    bool m_altPending = false;
    /// Set while a pop-up opened from the keyboard shows its underlined letters.
    bool m_keyboardCues = false;
    int m_open = -1;
    /// The title to open when the open one closes; -1 for none.
    int m_next = -1;
    /// When the open pop-up began to show, in the system's milliseconds: a press made before it is not aimed at it.
    DWORD m_openedAt = 0;
    /// The time of the menu loop's message being handled.
    DWORD m_loopMessageTime = 0;
    /// Where the loop last saw the pointer, in screen pixels: a move to where it already was is the system's, made as
    /// a pop-up shows, and not the person's.
    Point m_pointerAt;
    bool m_nextByKeyboard = false;
    /// What the loop selected last: the pop-up and whether the item opens another.
    HMENU m_selectedMenu = nullptr;
    bool m_selectedOpensPopup = false;
    /// Escape closed the open title's own pop-up: the title stays selected for the keys, as on the system's menu bar.
    bool m_escapedToTitle = false;
    HHOOK m_hook = nullptr;
    HWND m_child = nullptr;
    /// The frame's documents' area, found by its class.
    HWND m_documents = nullptr;
};

}  // namespace ledgrove
