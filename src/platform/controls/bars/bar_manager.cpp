// A frame's command bars: docking along its sides, new bars, saved layouts, shortcut texts and customisation.
#include "platform/controls/bars/bar_manager.h"

#include <algorithm>
#include <map>
#include <optional>

#include <commctrl.h>

#include "platform/base/system/registry.h"
#include "platform/base/system/window_chain.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"

namespace ledgrove {
namespace {

// CreateBar, SaveState and RestoreUserToolbars build a user bar's registry name alike, this prefix
// and a number, as in User3; a saved bar is found again only by that name.
constexpr const char* kUserBarPrefix = "User";
// Holds how many user bars were saved. Since SaveState numbers them from 1 without gaps, the count
// is also the highest number in use.
constexpr const char* kUserBarCount = "UserBars";

// The side's place in m_dockAreas. A side that is not docked gives -1, which must not be used as
// an index: GetDockArea tests for it, and LayOut passes the four docked sides only.
int SideIndex(DockSide side) {
    switch (side) {
    case DockSide::Top:
        return 0;
    case DockSide::Bottom:
        return 1;
    case DockSide::Left:
        return 2;
    case DockSide::Right:
        return 3;
    default:
        return -1;
    }
}

// The name that a shortcut text shows for a virtual key, or an empty string when the system has
// none; GetShortcutText then tries the command's next entry.
std::string KeyName(UINT key) {
    // The virtual-key codes of the digits and of the capital letters are their ASCII codes, so the
    // code is the text.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    // The function keys have consecutive codes: VK_F5 is VK_F1 + 4, which gives F5.
    if (key >= VK_F1 && key <= VK_F24)
        return "F" + std::to_string(key - VK_F1 + 1);
    const UINT scan = MapVirtualKeyA(key, MAPVK_VK_TO_VSC);
    // The extended keys: arrows, Insert, Delete, Home, End and the page keys.
    const bool extended = (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE;
    char name[64]{};
    // GetKeyNameText takes the form of a key message's lParam: the scan code from bit 16 and the
    // extended flag in bit 24. Without the flag the arrows and page keys would get the names of
    // the numeric keypad's keys, which share their scan codes.
    if (GetKeyNameTextA(static_cast<LONG>((scan << 16) | (extended ? 1u << 24 : 0u)), name, sizeof(name)) > 0)
        return name;
    return {};
}

}  // namespace

namespace {

/// The live managers: the frame's procedure leaves the chain with the last of them.
std::vector<CBarMgr*>& Managers() {
    // Local to the function, so that the list exists by the time the first manager registers
    // itself, whatever the order in which static objects are built.
    static std::vector<CBarMgr*> managers;
    return managers;
}

/// The frame's messages that the bars follow: the frame and its floating bars are drawn active or not as one, so
/// that activation passing between them changes no caption.
LRESULT FollowFrame(HWND frame, UINT id, WPARAM wParam, LPARAM lParam, WNDPROC next, void*) {
    if (id != WM_NCACTIVATE)
        return ::CallWindowProcA(next, frame, id, wParam, lParam);
    // The window that becomes active comes with the change, unless a small frame tells it.
    const bool told = lParam == kOwnerActivation;
    // A wParam of 0 alone does not make the frame inactive: the window named in lParam may belong
    // with it. When the message carries kOwnerActivation, lParam is a mark and not a window, so it
    // is not looked up and wParam decides.
    const bool active = wParam != 0 || (!told && IsOwnerActiveFrame(frame, reinterpret_cast<HWND>(lParam)));
    TellOwnerActiveFrames(frame, active);
    // The next procedure draws the caption by the state worked out here, not by the wParam that
    // came in. The mark means something only to this procedure, so 0 goes on in its place.
    return ::CallWindowProcA(next, frame, id, active, told ? 0 : lParam);
}

}  // namespace

// Null for a null handle, for a window that has no CWnd object and for one whose object is not a
// CBarFrame; a frame may also answer null itself, so callers must test the result.
CBarMgr* BarManagerOf(HWND window) {
    const auto* owner = window ? dynamic_cast<const CBarFrame*>(CWnd::FromHandle(window)) : nullptr;
    return owner ? owner->GetBarManager() : nullptr;
}

CBarMgr::CBarMgr(HWND frame) : m_frame(frame) {
    Managers().push_back(this);
    ChainWindowProc<FollowFrame>(m_frame, this);
}

CBarMgr::~CBarMgr() {
    // The manager leaves the list before the test below, which would otherwise find this one and
    // never unchain the procedure. Another manager of the same frame keeps the procedure in place.
    std::erase(Managers(), this);
    CancelPopup();
    if (std::ranges::none_of(Managers(), [&](const CBarMgr* manager) { return manager->m_frame == m_frame; }))
        UnchainWindowProc<FollowFrame>(m_frame);
}

void CBarMgr::BindToWindow(HWND window) {
    m_bound = window;
}

// The manager owns the bar. The reference stays good while other bars come and go, because the
// list holds pointers, and ends with DeleteBar or the manager.
CBarWnd& CBarMgr::CreateBar(UINT barId) {
    m_bars.push_back(std::make_unique<CBarWnd>(*this, barId));
    CBarWnd& bar = *m_bars.back();
    // Only user bars draw on the counter; another bar's name comes from its id, so it finds its
    // saved state in the next run.
    bar.SetRegistryName(barId == kUserBarId ? kUserBarPrefix + std::to_string(m_nextUserBar++)
                                            : "Bar" + std::to_string(barId));
    return bar;
}

// Destroys the bar, so the caller's reference is dead afterwards.
void CBarMgr::DeleteBar(CBarWnd& bar) {
    if (m_openDropDown == &bar)
        m_openDropDown = nullptr;
    // Read before the erase, which destroys the bar. A bar that was not shown took no room, so its
    // removal needs no new layout.
    const bool shown = bar.IsUp();
    std::erase_if(m_bars, [&](const auto& owned) { return owned.get() == &bar; });
    if (shown)
        RequestLayout();
}

CBarWnd* CBarMgr::FindByIndex(int index) const {
    return index >= 0 && index < static_cast<int>(m_bars.size()) ? m_bars[index].get() : nullptr;
}

// The bars' own ids go first, over the whole list, so a run-time bar's command that equals some
// bar's id does not hide that bar. A command of 0 means none and matches nothing.
CBarWnd* CBarMgr::FindByID(UINT barId) const {
    for (const auto& bar : m_bars) {
        if (bar->GetBarId() == barId)
            return bar.get();
    }
    // A bar that a program made at run time answers to the command that it was given.
    for (const auto& bar : m_bars) {
        if (bar->GetOwnCommand() != 0 && bar->GetOwnCommand() == barId)
            return bar.get();
    }
    return nullptr;
}

// Screen coordinates for a new bar, stepped down and right so that new ones do not cover each
// other exactly. Before scaling, the third call gives 60 + 2 * 24 = 108 from the client corner;
// the ninth is back at 60.
Point CBarMgr::GetNewToolBarPosition() {
    RECT client{};
    GetClientRect(m_frame, &client);
    MapWindowPoints(m_frame, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const int step = ScaleToScreen(24);
    const int index = m_newBars++ % 8;
    return {client.left + ScaleToScreen(60) + index * step, client.top + ScaleToScreen(60) + index * step};
}

// Docks a bar at the end of the side's last row if it fits there, otherwise in a new row after it.
// With that row ending at 300 and a bar 200 long, a side of 640 takes it at offset 300; a side of
// 480 leaves it in its own row.
void CBarMgr::ShowNewBarDocked(CBarWnd& bar, DockSide side, int offset) {
    const bool horizontal = IsHorizontalSide(side);
    std::optional<int> lastRow;
    for (const auto& other : m_bars) {
        if (other.get() != &bar && other->GetDockingSide() == side && other->IsUp())
            lastRow = std::max(lastRow.value_or(other->GetDockRow()), other->GetDockRow());
    }
    // Where the last row's bars end along the side, as they were laid out; a menu bar leaves no room beside it.
    const Rect area = GetDockArea(side);
    // Measured from the start of the dock area, as dock offsets are, hence the mapping from screen
    // to frame coordinates below.
    int end = 0;
    bool roomBeside = lastRow.has_value();
    for (const auto& other : m_bars) {
        if (other.get() == &bar || other->GetDockingSide() != side || !other->IsUp() || other->GetDockRow() != lastRow)
            continue;
        roomBeside = roomBeside && !other->IsMenuBar();
        RECT place{};
        GetWindowRect(other->GetHwnd(), &place);
        MapWindowPoints(nullptr, m_frame, reinterpret_cast<POINT*>(&place), 2);
        end = std::max(
            end, horizontal ? static_cast<int>(place.right) - area.left : static_cast<int>(place.bottom) - area.top);
    }
    RECT client{};
    GetClientRect(m_frame, &client);
    // Before the first layout the side's area is still empty, and the frame's client area stands
    // in for it.
    const int room = horizontal ? (area.Width() > 0 ? area.Width() : client.right - client.left)
                                : (area.Height() > 0 ? area.Height() : client.bottom - client.top);
    // Shown first in a row of its own, which moves none of the others, so that its items are there to measure.
    bar.SetDockingSide(side);
    bar.SetDockPlace(lastRow ? std::max(*lastRow + 1, 0) : 0, std::max(offset, 0));
    bar.Show(true);
    const Size size = bar.CalcSize(side);
    const int length = horizontal ? size.cx : size.cy;
    const int along = std::max(std::max(offset, 0), end);
    // An empty side has roomBeside false, which also guards the use of lastRow below.
    if (roomBeside && along + length <= room) {
        bar.SetDockPlace(*lastRow, along);
        RequestLayout();
    }
}

// Places every shown docked bar within the given rectangle and returns what is left. The order of
// the sides matters: top and bottom take the full width first, so left and right get only the
// height between them.
Rect CBarMgr::LayOut(const Rect& free) {
    Rect rest = free;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(m_bars.size()));
    for (const DockSide side : {DockSide::Top, DockSide::Bottom, DockSide::Left, DockSide::Right}) {
        const bool horizontal = IsHorizontalSide(side);
        // The side's shown bars by row, each row by offset.
        std::map<int, std::vector<CBarWnd*>> rows;
        for (const auto& bar : m_bars) {
            if (bar->GetDockingSide() == side && bar->IsUp())
                rows[bar->GetDockRow()].push_back(bar.get());
        }
        int taken = 0;
        const int room = horizontal ? rest.Width() : rest.Height();
        for (auto& [row, bars] : rows) {
            // A stable sort keeps bars of equal offset in the order of m_bars, so they do not
            // change places from one layout to the next.
            std::ranges::stable_sort(bars, {}, &CBarWnd::GetDockOffset);
            // A row whose bars do not fit the side goes on in a line of its own below, as many lines as it needs.
            std::vector<std::vector<CBarWnd*>> lines(1);
            int used = 0;
            // A menu bar across the frame wraps its titles onto as many rows as the side's room asks for.
            const auto sizeOf = [&](const CBarWnd& bar) {
                return bar.IsMenuBar() && horizontal ? bar.CalcSize(side, room) : bar.CalcSize(side);
            };
            for (CBarWnd* bar : bars) {
                const Size size = sizeOf(*bar);
                const int length = horizontal ? size.cx : size.cy;
                // Only lengths count here, not offsets. The test for an empty line lets a bar
                // longer than the side stay in the line it starts, instead of leaving an empty one
                // behind.
                if (!lines.back().empty() && !bar->IsMenuBar() && used + length > room) {
                    lines.emplace_back();
                    used = 0;
                }
                lines.back().push_back(bar);
                used += length;
            }
            for (const std::vector<CBarWnd*>& line : lines) {
                int thickness = 0;
                for (CBarWnd* bar : line) {
                    const Size size = sizeOf(*bar);
                    thickness = std::max(thickness, horizontal ? size.cy : size.cx);
                }
                int along = 0;
                for (CBarWnd* bar : line) {
                    const Size size = sizeOf(*bar);
                    // A menu bar takes its whole row; a bar longer than its side is cut at the side's end, where
                    // the bars of the next side begin.
                    const int length = bar->IsMenuBar()
                                           ? room - along
                                           : std::min(horizontal ? size.cx : size.cy, std::max(room - along, 1));
                    // The saved offset is a wish, held between the end of the bar before and the
                    // last place where this one still ends within the side. In a room of 600, with
                    // 300 already used, a bar 200 long that asks for 500 lands at 400. The inner
                    // max keeps the upper bound from falling below the lower, which std::clamp
                    // requires.
                    along = std::clamp(bar->GetDockOffset(), along, std::max(along, room - length));
                    Rect place;
                    switch (side) {
                    case DockSide::Top:
                        place = Rect::FromSize({rest.left + along, rest.top + taken}, {length, thickness});
                        break;
                    case DockSide::Bottom:
                        place =
                            Rect::FromSize({rest.left + along, rest.bottom - taken - thickness}, {length, thickness});
                        break;
                    case DockSide::Left:
                        place = Rect::FromSize({rest.left + taken, rest.top + along}, {thickness, length});
                        break;
                    default:
                        place = Rect::FromSize({rest.right - taken - thickness, rest.top + along}, {thickness, length});
                        break;
                    }
                    // DeferWindowPos may return a new handle, which replaces the old one, or null
                    // on failure; the batch is then lost and must not be ended.
                    if (moves) {
                        moves = DeferWindowPos(moves, bar->GetHwnd(), nullptr, place.left, place.top, place.Width(),
                                               place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
                    }
                    along += length;
                }
                taken += thickness;
            }
        }
        // Recorded even when no bar is docked there: the area then has no thickness but keeps its
        // length, which ShowNewBarDocked reads as the side's room.
        Rect& area = m_dockAreas[SideIndex(side)];
        switch (side) {
        case DockSide::Top:
            area = {rest.left, rest.top, rest.right, rest.top + taken};
            rest.top += taken;
            break;
        case DockSide::Bottom:
            area = {rest.left, rest.bottom - taken, rest.right, rest.bottom};
            rest.bottom -= taken;
            break;
        case DockSide::Left:
            area = {rest.left, rest.top, rest.left + taken, rest.bottom};
            rest.left += taken;
            break;
        default:
            area = {rest.right - taken, rest.top, rest.right, rest.bottom};
            rest.right -= taken;
            break;
        }
    }
    if (moves)
        EndDeferWindowPos(moves);
    return rest;
}

Rect CBarMgr::GetDockArea(DockSide side) const {
    const int index = SideIndex(side);
    return index < 0 ? Rect{} : m_dockAreas[index];
}

// A layout callback, when set, takes the place of the frame's own RecalcLayout.
void CBarMgr::RequestLayout() const {
    if (m_onLayout) {
        m_onLayout();
    } else if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(m_frame))) {
        frame->RecalcLayout();
    }
}

void CBarMgr::RecalcBars() {
    for (const auto& bar : m_bars)
        bar->ForceRecalc();
    RequestLayout();
}

// A repeated call in one pass is known by the same parameter block, the same deferred handle and a
// free area inside what the last layout left. An area that reaches beyond that is laid out again.
void CBarMgr::OnSizeParent(SizeParentParams& layout) {
    // Once a pass: other windows that take room between the bars (a docking window) leave less than the bars left.
    if (m_lastLayout == &layout && m_lastDeferred == layout.deferred && m_lastFree.Contains(layout.free))
        return;
    layout.free = LayOut(layout.free);
    m_lastLayout = &layout;
    m_lastDeferred = layout.deferred;
    m_lastFree = layout.free;
}

CCmdTarget* CBarMgr::GetCommandTarget() const {
    return dynamic_cast<CCmdTarget*>(CWnd::FromHandle(GetCommandWindow()));
}

void CBarMgr::OnIdleUpdate(CBarWnd& bar) {
    CCmdTarget* target = GetCommandTarget();
    if (!target)
        return;
    // The floating bars are updated along with the first shown docked bar only, so that calls for
    // the other docked bars do not repeat the work.
    bar.UpdateCommands(*target);
    const auto first =
        std::ranges::find_if(m_bars, [](const auto& each) { return each->IsUp() && !each->IsFloating(); });
    if (first == m_bars.end() || first->get() != &bar)
        return;
    for (const auto& each : m_bars) {
        if (each->IsFloating() && each->IsUp())
            each->UpdateCommands(*target);
    }
}

// The text of the first entry for the command whose key has a name, such as Ctrl+Shift+S; empty
// without a table or a match.
std::string CBarMgr::GetShortcutText(CommandId id) const {
    if (!m_accelerators)
        return {};
    // With no buffer the call returns the number of entries, which sizes the copy.
    const int count = CopyAcceleratorTableA(m_accelerators, nullptr, 0);
    std::vector<ACCEL> keys(static_cast<std::size_t>(std::max(count, 0)));
    CopyAcceleratorTableA(m_accelerators, keys.data(), count);
    for (const ACCEL& key : keys) {
        // Without FVIRTKEY the entry holds a character code, which KeyName would misread as a
        // virtual key.
        if (key.cmd != id || (key.fVirt & FVIRTKEY) == 0)
            continue;
        std::string text;
        if (key.fVirt & FCONTROL)
            text += "Ctrl+";
        if (key.fVirt & FSHIFT)
            text += "Shift+";
        if (key.fVirt & FALT)
            text += "Alt+";
        const std::string name = KeyName(key.key);
        if (!name.empty())
            return text + name;
    }
    return {};
}

void CBarMgr::UpdateCommands(CCmdTarget& target) {
    for (const auto& bar : m_bars) {
        if (bar->IsUp())
            bar->UpdateCommands(target);
    }
}

// Sent, not posted, so the command has run when this returns. The zero high word and lParam make
// it look like a menu choice.
void CBarMgr::RunCommand(CommandId id) const {
    SendMessageA(GetCommandWindow(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

void CBarMgr::RestoreUserToolbars() {
    if (m_registryKey.empty())
        return;
    const RegKey key = RegKey::OpenForReading(HKEY_CURRENT_USER, m_registryKey);
    // The stored number is bounded, so that a damaged value cannot make the loop run on; a missing
    // key counts as 0.
    const int count = std::clamp(key ? key.GetNumValue(kUserBarCount, 0) : 0, 0, 1000);
    for (int n = 1; n <= count; ++n) {
        const std::string name = kUserBarPrefix + std::to_string(n);
        if (std::ranges::any_of(m_bars, [&](const auto& bar) { return bar->GetRegistryName() == name; }))
            continue;
        CBarWnd& bar = CreateBar(kUserBarId);
        // Replaces the name that CreateBar gave, since the state is read under the registry name.
        bar.SetRegistryName(name);
        if (!bar.RestoreStateFromRegistry())
            DeleteBar(bar);
    }
    // New bars must not take a restored bar's name: after a count of 3, the next is at least
    // User4.
    m_nextUserBar = std::max(m_nextUserBar, count + 1);
}

void CBarMgr::SaveState() {
    if (m_registryKey.empty())
        return;
    // The user bars are numbered again from 1, so that deleted ones leave no gaps.
    int users = 0;
    for (const auto& bar : m_bars) {
        if (bar->GetBarId() == kUserBarId && !bar->IsBuiltInBar()) {
            // The old key goes while the bar still has its old name. Saving waits for the second
            // loop: a bar saved here as User1 would lose its state if a later bar, still named
            // User1, then deleted that key.
            bar->DeleteRegKey();
            bar->SetRegistryName(kUserBarPrefix + std::to_string(++users));
        }
    }
    for (const auto& bar : m_bars)
        bar->SaveStateToRegistry();
    const RegKey key = RegKey::OpenForWriting(HKEY_CURRENT_USER, m_registryKey);
    key.SetNumValue(kUserBarCount, users);
}

// Closes the open drop-down and ends the thread's active menu, then forgets the bar; does nothing
// harmful when none is open, as in the destructor.
void CBarMgr::CancelPopup() {
    if (m_openDropDown) {
        m_openDropDown->CloseDropDown();
        EndMenu();
    }
    m_openDropDown = nullptr;
}

void CBarMgr::SetCustomizing(bool customizing) {
    m_customizing = customizing;
    for (const auto& bar : m_bars) {
        if (bar->GetHwnd())
            InvalidateRect(bar->GetHwnd(), nullptr, FALSE);
    }
}

// Takes screen coordinates and looks at floating bars too; where bars overlap, the earlier in
// m_bars wins, not the one on top.
CBarWnd* CBarMgr::BarFromPoint(Point screen) const {
    for (const auto& bar : m_bars) {
        if (!bar->IsUp())
            continue;
        RECT area{};
        GetWindowRect(bar->GetHwnd(), &area);
        if (FromWin32(area).Contains(screen))
            return bar.get();
    }
    return nullptr;
}

// Finds the docked bar just past whose end the point lies. For a horizontal bar whose right edge
// is at 300 and a reach of 20, that is the strip from 300 to 320 at the bar's height; for a
// vertical bar it lies below.
CBarWnd* CBarMgr::BarEndingBefore(Point screen, int reach) const {
    for (const auto& bar : m_bars) {
        if (!bar->IsUp() || bar->IsFloating())
            continue;
        RECT area{};
        GetWindowRect(bar->GetHwnd(), &area);
        Rect beyond = FromWin32(area);
        if (IsHorizontalSide(bar->GetDockingSide())) {
            beyond.left = beyond.right;
            beyond.right += reach;
        } else {
            beyond.top = beyond.bottom;
            beyond.bottom += reach;
        }
        if (beyond.Contains(screen))
            return bar.get();
    }
    return nullptr;
}

}  // namespace ledgrove
