// One command bar: a toolbar, a menu bar or a drop-down, docked at a side of its frame or floating in a small frame
// of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/io/bytes.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"
#include "platform/controls/bars/bar_item.h"
#include "platform/framework/command_target.h"
#include "platform/framework/window.h"
#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CBarMgr;
class CTMenu;

/// The lParam of the caption activation that a floating bar's small frame gets from the window that owns it.
constexpr LPARAM kOwnerActivation = 0x4261;

/// Small frames drawn active as the window that owns them is: a floating bar's, a floating docking window's.
/// Activation passing between the owner and its small frames changes no caption.
void MarkOwnerActiveFrame(HWND frame);
/// Whether the window is such a small frame of the owner.
bool IsOwnerActiveFrame(HWND owner, HWND window);
/// The state that such a frame draws its caption in for a WM_NCACTIVATE: activation that passes to its owner or to
/// another of the owner's small frames leaves it active; passing elsewhere, the owner goes grey with it.
bool DrawsActiveWithOwner(HWND frame, WPARAM wParam, LPARAM lParam);
/// Tells each shown small frame of the owner the state to draw its caption in.
void TellOwnerActiveFrames(HWND owner, bool active);
/// Draws a small frame just made or shown as its owner is drawn now.
void DrawAsOwner(HWND frame);

/// The docking row of a menu bar: above the toolbars' rows.
constexpr int kMenuBarRow = -1;

/// Where a bar docks, as the bars' tables and saved states give it; `Floating` is no side.
enum class DockSide : std::uint32_t { Floating = 0x1, Left = 0x1000, Top = 0x2000, Right = 0x4000, Bottom = 0x8000 };

constexpr DWORD kAllSides = static_cast<DWORD>(DockSide::Left) | static_cast<DWORD>(DockSide::Top) |
                            static_cast<DWORD>(DockSide::Right) | static_cast<DWORD>(DockSide::Bottom);

/// Whether a stored word names a side: saved states and tables may hold anything.
constexpr bool IsDockSide(std::uint32_t word) {
    switch (static_cast<DockSide>(word)) {
    case DockSide::Floating:
    case DockSide::Left:
    case DockSide::Top:
    case DockSide::Right:
    case DockSide::Bottom:
        return true;
    }
    return false;
}

constexpr bool IsHorizontalSide(DockSide side) {
    return side == DockSide::Top || side == DockSide::Bottom || side == DockSide::Floating;
}

/// A bar's flags.
namespace bar_flags {
/// The items are made when the bar is made.
constexpr DWORD kBuildAtOnce = 0x1;
/// Kept out of the bars' context menu.
constexpr DWORD kNotInMenu = 0x2;
/// Listed in the Toolbars dialog while hidden.
constexpr DWORD kListedWhenHidden = 0x4;
/// Listed in the context menu while hidden.
constexpr DWORD kInMenuWhenHidden = 0x10;
/// Kept out of the Toolbars dialog.
constexpr DWORD kNotInDialog = 0x20;
/// Kept out of the context menu: a drop-down that is open.
constexpr DWORD kDroppedDown = 0x40;
}  // namespace bar_flags

/// The items that a program gives a bar of its own: the object model's built-in bars and the bars of extensions.
class IGrovBuiltInCommandBar {
public:
    virtual ~IGrovBuiltInCommandBar() = default;
    virtual int GetItemCount() const = 0;
    /// Null for an index past the end.
    virtual CBarItemRef CreateItem(int index) = 0;
    /// 0 for an index past the end.
    virtual CommandId GetItemId(int index) const = 0;
    virtual bool IsBuiltIn() const = 0;
    virtual std::string GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
};

class CBarWnd : public CWnd {
public:
    CBarWnd(CBarMgr& manager, UINT barId);
    ~CBarWnd() override;

    CBarMgr& GetManager() const { return m_manager; }
    UINT GetBarId() const { return m_barId; }
    HWND GetHwnd() const { return m_hWnd; }
    /// Makes the bar's window, hidden, as a child of the frame; a bar has none until it is first shown.
    void CreateWindowIfNeeded();

    const std::string& GetName() const { return m_name; }
    /// `byUser` marks a name that the user gave, which the saved state keeps.
    void SetName(std::string name, bool byUser);

    DockSide GetDockingSide() const { return m_side; }
    void SetDockingSide(DockSide side) { m_side = side; }
    /// The sides (DockSide bits) at which a drag may dock the bar; dropped elsewhere it floats.
    DWORD GetAllowedSides() const { return m_allowedSides; }
    void SetAllowedSides(DWORD sides) { m_allowedSides = sides; }
    /// A command that finds the bar as its id does, so that a button of that command drops it down; 0 for none.
    CommandId GetOwnCommand() const { return m_ownCommand; }
    void SetOwnCommand(CommandId id) { m_ownCommand = id; }
    DWORD GetFlags() const { return m_flags; }
    void SetFlags(DWORD flags) { m_flags = flags; }
    /// Non-zero keeps the bar out of the lists: a drop-down in use, a bar of a frame that is not active.
    DWORD GetExclusion() const { return m_exclusion; }
    void SetExclusion(DWORD exclusion) { m_exclusion = exclusion; }

    /// The built-in items: command ids, 0 for a separator. With `named`, each button shows its command's name, as the
    /// entries of a list that a button drops down do, also where the command has an image.
    void SetStaticItems(std::vector<CommandId> ids, bool named = false) {
        m_staticItems = std::move(ids);
        m_staticItemsNamed = named;
    }
    bool HasStaticItems() const { return !m_staticItems.empty(); }
    /// Shows a definition's items; the bar owns it.
    void SetBuiltIn(std::unique_ptr<IGrovBuiltInCommandBar> definition);
    IGrovBuiltInCommandBar* GetBuiltIn() const { return m_definition.get(); }
    bool IsBuiltInBar() const { return HasStaticItems() || m_definition != nullptr; }
    /// Makes the items again from the static list or the definition.
    void Reset();
    /// Whether a built-in bar has made its items yet; it makes them when first shown.
    bool AreItemsBuilt() const { return m_itemsBuilt; }

    /// Whether the bar is to be shown: its state before its window exists.
    bool IsMarkedShown() const { return m_markedShown; }
    void MarkShown(bool shown) { m_markedShown = shown; }
    void Show(bool show);
    bool IsUp() const;

    // Items.
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CBarItem& GetItem(int index) const { return *m_items.at(index); }
    const CBarItemList& GetItems() const { return m_items; }
    std::optional<int> FindByCommandID(CommandId id) const;
    /// At the end for an index past it.
    void InsertItem(int index, CBarItemRef item);
    void RemoveItem(int index);
    void RemoveAllItems();
    /// Lays the items out again and repaints.
    void ForceRecalc();
    /// Holds the bar's layouts back while many of its items change: each one lays out the bar and its frame, which
    /// asks the window server for every window of the frame. One layout follows at the end, if any was asked for.
    class [[nodiscard]] RecalcHold : ledgrove::NonCopyable {
    public:
        explicit RecalcHold(CBarWnd& bar) : m_bar{bar} { ++bar.m_recalcHolds; }
        ~RecalcHold() {
            if (--m_bar.m_recalcHolds == 0 && std::exchange(m_bar.m_recalcAsked, false))
                m_bar.ForceRecalc();
        }

    private:
        CBarWnd& m_bar;
    };

    // Place.
    /// The size that the bar takes docked at a side, or floating `floatWidth` pixels wide (0: in one row).
    Size CalcSize(DockSide side, int floatWidth = 0) const;
    /// Docked: the row from the frame's edge and the offset along it. Floating: the frame's screen rectangle.
    int GetDockRow() const { return m_row; }
    int GetDockOffset() const { return m_offset; }
    void SetDockPlace(int row, int offset) {
        m_row = row;
        m_offset = offset;
    }
    /// Where the bar lies: in the frame's client pixels when docked, on the screen when floating.
    Rect GetPositionRect() const;
    void Dock(DockSide side, int row, int offset);
    void Float(Point screenTopLeft);
    bool IsFloating() const { return m_side == DockSide::Floating; }
    /// The small frame around a floating bar or a dropped-down one.
    HWND GetFloatFrame() const { return m_floatFrame; }

    // State. `sectionKey` is below HKEY_CURRENT_USER.
    void SaveStateToRegistry();
    /// False, with the bar as it was, when nothing is saved or the saved state does not read.
    bool RestoreStateFromRegistry();
    void DeleteRegKey();
    /// The bar's key below the bars' section.
    const std::string& GetRegistryName() const { return m_registryName; }
    void SetRegistryName(std::string name) { m_registryName = std::move(name); }
    Bytes SaveState() const;
    bool LoadState(ByteSpan bytes);

    /// The idle update: each item's state through the command route of the frame.
    void UpdateCommands(CCmdTarget& target);
    /// The menu bar that this bar shows, or null: its titles drop their pop-ups through it, it takes the whole row
    /// and keeps its items out of the saved state.
    void SetMenuBar(CTMenu* menu);
    CTMenu* GetMenuBar() const { return m_menuBar; }
    bool IsMenuBar() const { return m_menuBar != nullptr; }
    /// The item drawn raised as under the pointer, or -1.
    int GetHotItem() const { return m_hot; }
    void SetHotItem(int index);
    /// The item drawn sunk as with its drop-down open, or -1.
    void SetOpenItem(int index);

    /// The item that a CCmdUI stands for while this bar updates it, and that bar; null for any other.
    static CBarItem* GetCmdUIItem(const CCmdUI& ui);
    static CBarWnd* GetCmdUIBar(const CCmdUI& ui);
    /// Whether the command that runs now was started by a double click on a button.
    static bool IsDoubleClickRun();

    /// Drops down the item's menu or bar under it, and runs what is chosen. Answers when the drop-down closes.
    void DropDown(int index);
    /// Shows the bar as the drop-down of another bar's item, below `anchor` (screen pixels), until it closes; its rows
    /// break at `width` pixels (0: one row).
    void RunAsDropDown(const Rect& anchor, int width = 0);
    /// Ends a drop-down that is open.
    void CloseDropDown();

    /// The item at a client point.
    std::optional<int> HitTest(Point client) const;
    /// Runs an item's command as a press does; `sub` picks a button of a group, -1 the item itself.
    void RunItem(int index, int sub = -1);
    /// The button at the end of a docked bar that its side cuts short, which offers the items that do not fit; empty
    /// while every item fits.
    const Rect& GetOverflowRect() const { return m_overflow; }
    /// The first item that does not fit, or nothing while every item fits.
    std::optional<int> GetFirstHiddenItem() const {
        return m_firstHidden >= 0 ? std::optional{m_firstHidden} : std::nullopt;
    }
    /// Drops down a bar of the items that do not fit, boxes included, below the overflow button (beside it on a bar
    /// down a side), where they work as on the bar; answers when it closes.
    void ShowOverflow();
    /// The button of a group at a client point; nothing on its arrow, on another item or for a group without buttons.
    std::optional<int> HitTestGroup(int index, Point client) const;
    /// The tool tip of an item: the command's tip, with its shortcut key when the options ask for it.
    std::string GetTipText(const CBarItem& item) const;
    /// Whether the bar's tips may show now.
    bool AreToolTipsActive() const { return m_tipsActive; }

private:
    friend class CBarFloatFrame;

    void CreateBarWindow(HWND parent, bool child);
    /// A small frame that holds the bar's window, floating or dropped down; null when the system fails.
    HWND MakeFloatFrame(DWORD exStyle, DWORD style);
    bool OnWndMsg(Message& message) override;
    DWORD OnHelpHitTest(Point client) override;
    std::vector<Rect> LayOutItems(DockSide side, int wrapWidth, Size* total) const;
    void ApplyLayout();
    void UpdateToolTips();
    /// Puts the bar's window, a child of the frame, beside the frame's other bars in the order of its siblings.
    void PlaceAmongBars() const;
    /// The tips show as the options say, unless a drop-down of the bar keeps them away.
    void ActivateToolTips();
    /// A tool tip's id: the item's index, and one more than the button of a group in the high word (0 for the item).
    static UINT_PTR ToolTipId(int index, int sub);
    static std::pair<int, int> FromToolTipId(UINT_PTR id);
    void Paint(HDC dc) const;
    void UpdateItem(CCmdTarget& target, CBarItem& item, bool& changed);
    /// Whether the bar that a pop-up button drops down has an item that can be used.
    bool OffersAnything(CCmdTarget& target, const CBarItem& popup) const;
    void PaintItem(HDC dc, const CBarItem& item, int index) const;
    /// A button's face: its edge, its image or text, and the arrow of a drop-down.
    struct FaceState {
        bool enabled;
        bool checked;
        bool pressed;
        bool open;
        bool hot;
    };
    void PaintFace(HDC dc, const CBarItem& item, const Rect& rect, const FaceState& state) const;
    void PaintGroup(HDC dc, const CBarItem& group, int index) const;
    void PaintOverflow(HDC dc) const;
    /// Puts the items from `first` on away behind the overflow button, when the bar's window is too short for them.
    void HideWhatDoesNotFit(std::vector<Rect>& rects, bool horizontal);
    /// The part of a group with buttons that drops down its bar.
    Rect GroupArrowRect(const CBarItem& group) const;
    void PaintMenuTitle(HDC dc, const CBarItem& item, int index) const;
    void PaintChildButton(HDC dc, const CBarItem& item, int index) const;
    void MakeControl(CBarItem& item);
    /// Whether a box of the bar has its list open: a press on that list is no press outside the bar.
    bool HoldsOpenList() const;
    bool HasGripper() const { return !IsFloating() && !m_dropped; }
    Rect GripperRect() const;

    LRESULT OnSizeParent(WPARAM, LPARAM lParam);
    void OnIdleUpdateCmdUI();
    void OnPaint();
    LRESULT OnEraseBkgnd(WPARAM, LPARAM);
    void OnSize();
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonDblClk(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnMouseLeave();
    void OnLButtonUp(const MouseEvent& mouse);
    LRESULT OnCaptureChanged(WPARAM, LPARAM lParam);
    void OnCancelMode();
    /// WM_RBUTTONUP and WM_CONTEXTMENU: the bars' menu.
    bool OnContextMenu(Message& message);
    /// A control's notification, which goes on to the command window.
    LRESULT OnControlCommand(WPARAM wParam, LPARAM lParam);
    /// The tips' questions for their texts; the rest goes on to the command window.
    LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseActivate(WPARAM, LPARAM);
    void OnDestroy();

    void PressAt(Point client);
    void MovePointer(Point client, bool buttonDown);
    void ReleaseAt(Point client);
    void DragBarTo(Point screen, bool finish);
    void DragItemTo(Point screen, bool finish);

    CBarMgr& m_manager;
    UINT m_barId;
    std::string m_name;
    bool m_nameByUser = false;
    DockSide m_side = DockSide::Top;
    /// Where a floating bar goes back to: the side that it was docked at before it floated.
    DockSide m_lastDockedSide = DockSide::Top;
    DWORD m_allowedSides = kAllSides;
    CommandId m_ownCommand = 0;
    DWORD m_flags = 0;
    DWORD m_exclusion = 0;
    std::vector<CommandId> m_staticItems;
    bool m_staticItemsNamed = false;
    std::unique_ptr<IGrovBuiltInCommandBar> m_definition;
    CBarItemList m_items;
    int m_recalcHolds = 0;
    bool m_recalcAsked = false;
    bool m_itemsBuilt = false;
    bool m_markedShown = false;
    int m_row = 0;
    int m_offset = 0;
    Point m_floatPlace{100, 100};
    int m_floatWidth = 0;
    std::string m_registryName;
    CTMenu* m_menuBar = nullptr;

    HWND m_floatFrame = nullptr;
    HWND m_toolTip = nullptr;
    /// The text of the tip shown now, which the tip control reads after the bar has answered its question.
    std::string m_tipText;
    /// While above 0, the tips stay away: a drop-down of the bar is open.
    int m_tipsAway = 0;
    bool m_tipsActive = false;
    bool m_dropped = false;
    bool m_dropOpen = false;
    Rect m_overflow;
    int m_firstHidden = -1;
    bool m_overflowOpen = false;

    int m_hot = -1;
    int m_pressed = -1;
    /// The button of the group at `m_hot` or `m_pressed`; -1 for the item itself.
    int m_hotSub = -1;
    int m_pressedSub = -1;
    bool m_pressByDoubleClick = false;
    enum class Drag { None, Item, Bar, ItemMove } m_drag = Drag::None;
    Point m_dragStart;
    Point m_grabOffset;
};

/// Where a bar dropped down from a button at `anchor` (screen pixels) goes on the screen, its frame `size` large.
Point DropDownPlace(const Rect& anchor, Size size);

}  // namespace ledgrove
