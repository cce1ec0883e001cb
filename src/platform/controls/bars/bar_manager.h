// The command bars of one frame: their list, their docking along the frame's four sides, the floating ones, the
// saved layout and the customisation mode.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

/// The id of the bars that the user makes, which the saved state brings back as the user's.
constexpr UINT kUserBarId = 1152;

class CBarMgr : NonCopyable {
public:
    /// `frame` is the window whose client area the bars dock in and which receives their commands.
    explicit CBarMgr(HWND frame);
    ~CBarMgr();

    HWND GetFrame() const { return m_frame; }
    /// The window that the bars' commands and docking belong to when it is not the frame itself (an in-place
    /// frame); null gives them back to the frame.
    void BindToWindow(HWND window);
    HWND GetCommandWindow() const { return m_bound ? m_bound : m_frame; }

    CBarWnd& CreateBar(UINT barId);
    /// Destroys the bar.
    void DeleteBar(CBarWnd& bar);
    const std::vector<std::unique_ptr<CBarWnd>>& GetBars() const { return m_bars; }
    CBarWnd* FindByIndex(int index) const;
    CBarWnd* FindByID(UINT barId) const;
    /// A floating bar's place for a new bar: below the last new one, on the frame.
    Point GetNewToolBarPosition();
    /// Shows a new bar docked at a side: after the last bar of the side's last row when it fits there, else in a row
    /// of its own after the others; `offset` is the least distance from the side's start.
    void ShowNewBarDocked(CBarWnd& bar, DockSide side, int offset);

    /// Places the docked bars that show along the sides of `free` (the frame's client pixels) and answers what is
    /// left for the view. The frame calls it whenever it lays itself out.
    Rect LayOut(const Rect& free);
    /// A frame of the framework lays out its bars by WM_SIZEPARENT to each child: the first bar to hear it places
    /// them all and takes their room from the layout's free rectangle; the others find it done.
    void OnSizeParent(SizeParentParams& layout);
    /// The idle update that a frame of the framework sends its children: a docked bar updates itself, and the first
    /// of them the floating bars, which are not the frame's children.
    void OnIdleUpdate(CBarWnd& bar);
    /// The last layout's area at each side, in the frame's client pixels.
    Rect GetDockArea(DockSide side) const;
    /// Called when a bar's place or size changed, for the frame to lay itself out again. Without one, a frame of the
    /// framework lays itself out (RecalcLayout).
    void SetLayoutHandler(std::function<void()> handler) { m_onLayout = std::move(handler); }
    void RequestLayout() const;
    /// Every bar measures itself again, and the frame lays them out: after a bar was added, shown or taken away.
    void RecalcBars();

    /// The accelerators whose keys the tool tips name.
    void SetAccelerators(HACCEL accelerators) { m_accelerators = accelerators; }
    /// "Ctrl+S" for a command that a key of the accelerators runs; empty when none does.
    std::string GetShortcutText(CommandId id) const;

    /// The updates of every bar through the frame's command route.
    void UpdateCommands(CCmdTarget& target);
    /// The object of the command window, whose route the idle updates ask; null for a window of no such object.
    CCmdTarget* GetCommandTarget() const;
    /// Sends the command to the command window, as a menu does.
    void RunCommand(CommandId id) const;

    /// The user's bars (those not built in) that the last session saved come back.
    void RestoreUserToolbars();
    /// Saves every bar's state, and which user bars exist.
    void SaveState();
    /// The registry key of the bars, below HKEY_CURRENT_USER.
    void SetRegistryKey(std::string key) { m_registryKey = std::move(key); }
    const std::string& GetRegistryKey() const { return m_registryKey; }

    /// Closes an open drop-down or menu of the bars.
    void CancelPopup();
    void SetOpenDropDown(CBarWnd* bar) { m_openDropDown = bar; }
    /// The bar dropped down now, or null.
    CBarWnd* GetOpenDropDown() const { return m_openDropDown; }

    bool IsCustomizing() const { return m_customizing; }
    void SetCustomizing(bool customizing);
    /// The bar whose window lies at a screen point, or null.
    CBarWnd* BarFromPoint(Point screen) const;
    /// The docked bar that a screen point lies just past the end of, within reach pixels along the bar, or null: where
    /// an item let go there goes on the bar after its last one.
    CBarWnd* BarEndingBefore(Point screen, int reach) const;

private:
    HWND m_frame;
    HWND m_bound = nullptr;
    std::vector<std::unique_ptr<CBarWnd>> m_bars;
    std::function<void()> m_onLayout;
    HACCEL m_accelerators = nullptr;
    std::string m_registryKey;
    CBarWnd* m_openDropDown = nullptr;
    bool m_customizing = false;
    int m_newBars = 0;
    Rect m_dockAreas[4];
    int m_nextUserBar = 1;
    const SizeParentParams* m_lastLayout = nullptr;
    HDWP m_lastDeferred = nullptr;
    Rect m_lastFree;
};

/// A window that keeps command bars of its own: the bars dock on it, or on the frame of the program that it is edited
/// in, and send it their commands.
class CBarFrame {
public:
    /// Null while the window keeps none.
    virtual CBarMgr* GetBarManager() const = 0;

protected:
    ~CBarFrame() = default;
};

/// The bars that the window keeps, or null.
CBarMgr* BarManagerOf(HWND window);

}  // namespace ledgrove
