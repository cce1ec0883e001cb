// A tool's options bar: a small command bar of its sub-tools that ends in the Finished button. It floats near the top
// left of the frame, or docks where the last tool's bar was, and closing its small frame finishes the tool.
#include "ui/tools/tool.h"

#include <commctrl.h>

#include "core/app/preferences.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_window.h"
#include "platform/framework/window.h"
#include "ui/tools/tool_manager.h"

namespace ledgrove {
namespace {

/// From the top-right corner of the documents' area, past the windows' scroll bars, where a bar without a place of its
/// own comes up: the top-left corner is where a page begins and work is done.
constexpr int kBarInset = 20;
constexpr UINT_PTR kFloatFrameSubclass = 0x0B4;

/// Closing the bar's small frame finishes the tool rather than hiding the bar.
LRESULT CALLBACK FloatFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR frame) {
    if (message == WM_CLOSE) {
        ::PostMessageA(reinterpret_cast<HWND>(frame), WM_COMMAND, tool_commands::kFinished, 0);
        return 0;
    }
    if (message == WM_NCDESTROY)
        ::RemoveWindowSubclass(window, FloatFrameProc, kFloatFrameSubclass);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

DockSide SideOfState(std::uint32_t state) {
    if (state & ToUnderlying(DockSide::Floating))
        return DockSide::Floating;
    if (state & ToUnderlying(DockSide::Left))
        return DockSide::Left;
    if (state & ToUnderlying(DockSide::Right))
        return DockSide::Right;
    return (state & 0xF001U) < ToUnderlying(DockSide::Bottom) ? DockSide::Top : DockSide::Bottom;
}

}  // namespace

bool CTool::IsOptionsBarAlive() const {
    // The frame's bars may have gone before the tool.
    const CBarMgr* bars = m_optionsBar ? BarManagerOf(GetFrame()) : nullptr;
    if (!bars)
        return false;
    for (const auto& bar : bars->GetBars()) {
        if (bar.get() == m_optionsBar)
            return true;
    }
    return false;
}

void CTool::SetOptionsBar(UINT titleId, std::vector<CommandId> items) {
    // A bar of the Finished button alone shows only while the user wants it.
    m_barTitle = items.empty() && !GetPreferences().showFinishedDialog ? 0 : titleId;
    m_barItems = std::move(items);
}

CBarWnd* CTool::GetOptionsBar() {
    if (!HasOptionsBar())
        return nullptr;
    if (m_optionsBar)
        return m_optionsBar;
    CBarMgr* bars = BarManagerOf(GetFrame());
    if (!bars)
        return nullptr;
    CBarWnd& bar = bars->CreateBar(m_barTitle);
    // The user neither lists nor customises it: it comes and goes with its tool.
    bar.SetFlags(bar_flags::kNotInMenu | bar_flags::kNotInDialog);
    bar.SetName(m_barTitleText.empty() ? LoadResString(m_barTitle) : m_barTitleText, false);
    m_optionsBar = &bar;
    SetOptionsBarItems(m_barItems);
    return m_optionsBar;
}

void CTool::SetOptionsBarItems(std::vector<CommandId> ids) {
    m_barItems = std::move(ids);
    if (!m_optionsBar && !GetOptionsBar())
        return;
    std::vector<CommandId> items = m_barItems;
    items.push_back(0);
    items.push_back(m_finishCommand);
    m_optionsBar->SetStaticItems(std::move(items));
    m_optionsBar->Reset();
}

void CTool::ShowOptionsBar(std::uint32_t dockState, const std::optional<Rect>& rect) {
    CBarWnd* bar = GetOptionsBar();
    if (!bar)
        return;
    const HWND frame = GetFrame();
    std::optional<Rect> place = rect;
    if (!place)
        place = m_tools.GetSavedBarRect();
    RECT client{};
    ::GetClientRect(frame, &client);
    // The menu bar and the docked bars lie inside the frame's client area here, so a new bar goes in at the corner of
    // the documents' area below them, not over the menu.
    const HWND documents = ::FindWindowExA(frame, nullptr, "MDICLIENT", nullptr);
    RECT corner = client;
    if (documents && ::IsWindowVisible(documents)) {
        ::GetWindowRect(documents, &corner);
        ::MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&corner), 2);
    }
    POINT origin{corner.right - kBarInset - ::GetSystemMetrics(SM_CXVSCROLL), corner.top + kBarInset};
    ::ClientToScreen(frame, &origin);
    Point position = place ? place->TopLeft() : FromWin32(origin);
    if (place) {
        // A bar wider than its old place stays inside the frame's right edge.
        POINT right{client.right - kBarInset, client.top};
        ::ClientToScreen(frame, &right);
        const int width = bar->CalcSize(DockSide::Floating).cx;
        if (width > place->Width() && position.x + width > right.x)
            position.x = right.x - width;
    }
    bar->CreateWindowIfNeeded();
    const bool inPlace = m_tools.IsInPlace();
    const DockSide side = inPlace ? DockSide::Floating : SideOfState(dockState);
    if (side == DockSide::Floating) {
        bar->Float(position);
        // At the corner the bar's right edge is what is placed, and its width is known once it floats.
        if (const HWND floating = bar->GetFloatFrame(); floating && !place) {
            RECT shown{};
            ::GetWindowRect(floating, &shown);
            bar->Float({position.x - (shown.right - shown.left), position.y});
        }
    } else
        bar->Dock(side, 0, 0);
    bar->Show(true);
    if (CBarMgr* bars = BarManagerOf(frame))
        bars->RecalcBars();
    if (const HWND floating = bar->GetFloatFrame())
        ::SetWindowSubclass(floating, FloatFrameProc, kFloatFrameSubclass, reinterpret_cast<DWORD_PTR>(frame));
}

HWND CTool::GetOptionsBarWindow() const {
    if (!m_optionsBar || !m_optionsBar->IsUp())
        return nullptr;
    return m_optionsBar->IsFloating() && m_optionsBar->GetFloatFrame() ? m_optionsBar->GetFloatFrame()
                                                                       : m_optionsBar->GetHwnd();
}

std::optional<Rect> CTool::GetOptionsBarRect() const {
    const HWND shown = GetOptionsBarWindow();
    if (!shown)
        return std::nullopt;
    RECT window{};
    ::GetWindowRect(shown, &window);
    return FromWin32(window);
}

std::vector<CommandId> CTool::GetOptionsBarCommands() const {
    std::vector<CommandId> ids;
    if (!m_optionsBar)
        return ids;
    for (const auto& item : m_optionsBar->GetItems()) {
        if (item->GetCommandId() != 0)
            ids.push_back(item->GetCommandId());
    }
    return ids;
}

std::uint32_t CTool::GetOptionsBarDockState() const {
    return m_optionsBar ? ToUnderlying(m_optionsBar->GetDockingSide()) : ToUnderlying(DockSide::Floating);
}

void CTool::CloseOptionsBar() {
    if (!IsOptionsBarAlive()) {
        m_optionsBar = nullptr;
        return;
    }
    m_tools.SaveBarPlace(GetOptionsBarRect(), GetOptionsBarDockState());
    if (m_tools.IsInPlace())
        return;
    if (const HWND floating = m_optionsBar->GetFloatFrame())
        ::RemoveWindowSubclass(floating, FloatFrameProc, kFloatFrameSubclass);
    CBarWnd* bar = std::exchange(m_optionsBar, nullptr);
    bar->Show(false);
    bar->GetManager().DeleteBar(*bar);
    if (CBarMgr* bars = BarManagerOf(GetFrame()))
        bars->RecalcBars();
}

void CTool::RemoveOptionsBar() {
    CloseOptionsBar();
    m_barTitle = 0;
    m_barItems.clear();
    m_barTitleText.clear();
}

void CTool::CloseOptionsBarOnce() {
    if (m_barClosed)
        return;
    m_barClosed = true;
    CloseOptionsBar();
}

}  // namespace ledgrove
