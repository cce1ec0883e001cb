// A command bar's window: its items, its tool tips, and docking and floating it. Its layout, the running of its
// items and its command updates have files of their own.
#include "platform/controls/bars/bar_window.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <unordered_map>

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_measures.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {
namespace bar_measures {

Metrics GetMetrics() {
    Metrics metrics;
    const bool large = CTBarApp::GetCurrent() && CTBarApp::GetCurrent()->UsesLargeImages();
    metrics.image = large ? Size{32, 30} : Size{16, 15};
    metrics.button = {metrics.image.cx + ScaleToScreen(7), metrics.image.cy + ScaleToScreen(7)};
    return metrics;
}

HFONT BarFont() {
    static const GdiFont font = GetDefaultGUIFont();
    return font;
}

bool ShowsText(const CBarItem& item) {
    return !item.GetText().empty() || (item.GetStyle() & bar_item_style::kTextOnly) != 0;
}

std::string FaceText(const CBarItem& item) {
    if (!item.GetText().empty())
        return item.GetText();
    CTBarApp* app = CTBarApp::GetCurrent();
    return app ? app->GetCommandTip(item.GetCommandId()) : std::string{};
}

}  // namespace bar_measures

using namespace bar_measures;

namespace {

constexpr const char* kBarClass = "GrovCommandBar";
constexpr const char* kFloatClass = "GrovCommandBarFrame";

}  // namespace

UINT_PTR CBarWnd::ToolTipId(int index, int sub) {
    return static_cast<UINT_PTR>(index) | (static_cast<UINT_PTR>(sub + 1) << 16);
}

std::pair<int, int> CBarWnd::FromToolTipId(UINT_PTR id) {
    return {static_cast<int>(id & 0xFFFF), static_cast<int>(id >> 16) - 1};
}

/// A floating bar's small frame, or the frame of a drop-down: it holds the bar's window as its client.
class CBarFloatFrame final : public CWnd {
public:
    /// Makes the frame, which its window owns; null when the system fails.
    static HWND Make(CBarWnd& bar, DWORD exStyle, DWORD style) {
        auto frame = std::make_unique<CBarFloatFrame>(bar);
        if (!frame->CreateEx(exStyle, kFloatClass, bar.m_name, style, Rect{0, 0, 10, 10}, bar.m_manager.GetFrame(), 0))
            return nullptr;
        const HWND window = frame->GetSafeHwnd();
        HandOverToWindow(std::move(frame));
        return window;
    }

    explicit CBarFloatFrame(CBarWnd& bar) : m_bar(bar) {}

    bool OnWndMsg(Message& message) override {
        static constexpr MessageEntry<CBarFloatFrame> kMessages[] = {
            On<WM_SIZE, &CBarFloatFrame::OnSize>(),
            On<WM_SIZING, &CBarFloatFrame::OnSizing>(),
            On<WM_EXITSIZEMOVE, &CBarFloatFrame::OnExitSizeMove>(),
            On<WM_NCLBUTTONDOWN, &CBarFloatFrame::OnNcLButtonDown>(),
            On<WM_NCLBUTTONDBLCLK, &CBarFloatFrame::OnNcLButtonDblClk>(),
            On<WM_MOUSEACTIVATE, &CBarFloatFrame::OnMouseActivate>(),
            On<WM_NCACTIVATE, &CBarFloatFrame::OnNcActivate>(),
            On<WM_CLOSE, &CBarFloatFrame::OnClose>(),
            On<WM_ACTIVATE, &CBarFloatFrame::OnActivate>(),
            On<WM_COMMAND, &CBarFloatFrame::OnCommandMessage>(),
        };
        // Until the bar holds the frame, while it is made, the system's handling answers.
        return m_bar.m_floatFrame == m_hWnd && (Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message));
    }

private:
    LRESULT OnSize(WPARAM, LPARAM lParam) {
        if (m_bar.m_hWnd) {
            m_bar.m_floatWidth = LOWORD(lParam);
            ::MoveWindow(m_bar.m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            m_bar.ApplyLayout();
        }
        return 0;
    }

    // The frame's height follows the rows that its width gives the items.
    LRESULT OnSizing(WPARAM wParam, LPARAM lParam) {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        RECT edges{0, 0, 0, 0};
        AdjustWindowRectEx(&edges, GetStyle(), FALSE, GetExStyle());
        const int width = std::max<int>(rect->right - rect->left - (edges.right - edges.left), ScaleToScreen(30));
        const Size size = m_bar.CalcSize(DockSide::Floating, width);
        rect->right = rect->left + size.cx + (edges.right - edges.left);
        const int height = size.cy + (edges.bottom - edges.top);
        if (wParam == WMSZ_TOP || wParam == WMSZ_TOPLEFT || wParam == WMSZ_TOPRIGHT) {
            rect->top = rect->bottom - height;
        } else {
            rect->bottom = rect->top + height;
        }
        return TRUE;
    }

    void OnExitSizeMove() {
        const Rect place = GetWindowRect();
        m_bar.m_floatPlace = place.TopLeft();
        // A floating bar dropped by its caption at an edge of its frame docks there.
        const Point cursor = InputState::Get().GetCursorPos();
        m_bar.m_grabOffset = {cursor.x - place.left, cursor.y - place.top};
        // The system activates a window whose caption is pressed; moved or sized, the bar gives the activation
        // back to the window that owns it, so that the keys go on reaching the document and Alt+F4 closes the
        // program rather than the bar.
        const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
        const bool wasActive = GetActiveWindow() == m_hWnd;
        m_bar.DragBarTo(cursor, true);
        if (wasActive && owner && ::IsWindow(owner) && GetActiveWindow() != owner)
            SetActiveWindow(owner);
    }

    // The caption moves the bar without activating it, as the system's handling of a press there would.
    bool OnNcLButtonDown(Message& message) {
        if (message.wParam != HTCAPTION)
            return false;
        SendMessage(WM_SYSCOMMAND, SC_MOVE | HTCAPTION, message.lParam);
        message.result = 0;
        return true;
    }

    // A double click on the caption docks the bar again where it was docked before, as one on its gripper floats
    // it. The frame goes with the docking: nothing of it is touched after.
    bool OnNcLButtonDblClk(Message& message) {
        if (message.wParam != HTCAPTION || m_bar.m_dropped)
            return false;
        message.result = 0;
        CBarWnd& bar = m_bar;
        bar.Dock(bar.m_lastDockedSide, bar.m_row, bar.m_offset);
        return true;
    }

    // A click on a bar's buttons or caption leaves the main window active, as a toolbar of its own does; a control
    // of the bar, which takes typing, activates the small frame.
    LRESULT OnMouseActivate(WPARAM, LPARAM) {
        const HWND under = InputState::Get().WindowFromPoint(InputState::Get().GetCursorPos());
        const HWND bar = m_bar.m_hWnd;
        return under && under != m_hWnd && under != bar && IsChild(bar, under) ? MA_ACTIVATE : MA_NOACTIVATE;
    }

    LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam) {
        return DefWindowProc(WM_NCACTIVATE, DrawsActiveWithOwner(m_hWnd, wParam, lParam), 0);
    }

    void OnClose() {
        // Alt+F4 in a box of a drop-down closes the drop-down, whose loop would go on with its frame hidden.
        if (m_bar.m_dropped) {
            m_bar.CloseDropDown();
            return;
        }
        // The menu bar is never hidden: closing its frame leaves it where it is.
        if (!m_bar.IsMenuBar())
            m_bar.Show(false);
    }

    /// Closes a drop-down that loses the activation, and leaves the rest to the system.
    bool OnActivate(Message& message) {
        if (LOWORD(message.wParam) == WA_INACTIVE && m_bar.m_dropped)
            m_bar.CloseDropDown();
        return false;
    }

    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam) {
        return ::SendMessageA(m_bar.m_hWnd, WM_COMMAND, wParam, lParam);
    }

    CBarWnd& m_bar;
};

HWND CBarWnd::MakeFloatFrame(DWORD exStyle, DWORD style) {
    return CBarFloatFrame::Make(*this, exStyle, style);
}

namespace {

void RegisterBarClasses() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        RegisterControlClasses();
        const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
        CWnd::RegisterNamedWindowClass(kBarClass, CS_DBLCLKS, arrow);
        CWnd::RegisterNamedWindowClass(kFloatClass, CS_DBLCLKS, arrow, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return true;
    }();
    static_cast<void>(registered);
}

}  // namespace

CBarWnd::CBarWnd(CBarMgr& manager, UINT barId) : m_manager(manager), m_barId(barId) {
    RegisterBarClasses();
}

CBarWnd::~CBarWnd() {
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    if (m_floatFrame)
        ::DestroyWindow(std::exchange(m_floatFrame, nullptr));
}

void CBarWnd::SetName(std::string name, bool byUser) {
    m_name = std::move(name);
    m_nameByUser = m_nameByUser || byUser;
    if (m_definition)
        m_definition->SetName(m_name);
    if (m_floatFrame)
        ::SetWindowTextA(m_floatFrame, m_name.c_str());
}

void CBarWnd::SetBuiltIn(std::unique_ptr<IGrovBuiltInCommandBar> definition) {
    m_definition = std::move(definition);
    Reset();
}

void CBarWnd::Reset() {
    const RecalcHold hold{*this};
    m_itemsBuilt = true;
    RemoveAllItems();
    CTBarApp* app = CTBarApp::GetCurrent();
    if (m_definition) {
        for (int i = 0; i < m_definition->GetItemCount(); ++i) {
            if (auto item = m_definition->CreateItem(i))
                InsertItem(GetItemCount(), std::move(item));
        }
    } else {
        for (const CommandId id : m_staticItems) {
            auto item = id == 0 ? CreateBarSeparator() : app ? app->CreateItem(id) : CreateBarBtn(id, 0);
            if (item && m_staticItemsNamed && app && item->GetKind() == BarItemKind::Button && !ShowsText(*item))
                item->SetText(app->GetCommandTip(id));
            if (item)
                InsertItem(GetItemCount(), std::move(item));
        }
    }
}

std::optional<int> CBarWnd::FindByCommandID(CommandId id) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!m_items[i]->IsSeparator() && m_items[i]->GetCommandId() == id)
            return i;
    }
    return std::nullopt;
}

void CBarWnd::InsertItem(int index, CBarItemRef item) {
    if (!m_itemsBuilt && IsBuiltInBar())
        Reset();
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, std::move(item));
    if (m_hWnd)
        MakeControl(*m_items[index]);
    ForceRecalc();
}

void CBarWnd::RemoveItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    if (const HWND control = m_items[index]->GetControlWindow())
        ::DestroyWindow(control);
    m_items.erase(m_items.begin() + index);
    m_hot = m_pressed = m_hotSub = m_pressedSub = -1;
    ForceRecalc();
}

void CBarWnd::RemoveAllItems() {
    const RecalcHold hold{*this};
    while (GetItemCount() > 0)
        RemoveItem(GetItemCount() - 1);
}

void CBarWnd::MakeControl(CBarItem& item) {
    if (item.GetKind() != BarItemKind::Control || item.GetControlWindow())
        return;
    const BarControlDef& control = item.GetControlDef();
    const int height =
        control.dropHeight > 0 ? ScaleToScreen(control.dropHeight) : ScaleToScreen(std::max(control.height, 15));
    const HWND window =
        CreateWindowExA(0, control.windowClass.c_str(), "", WS_CHILD | (control.windowStyle & ~WS_VISIBLE), 0, 0,
                        ScaleToScreen(control.width), height, m_hWnd,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.GetCommandId())), GetOwnModule(), nullptr);
    if (!window)
        return;
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(BarFont()), FALSE);
    item.SetControlWindow(window);
}

void CBarWnd::CreateBarWindow(HWND parent, bool child) {
    const DWORD style = (child ? WS_CHILD : WS_POPUP) | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    if (!CreateEx(0, kBarClass, m_name, style, Rect{0, 0, 10, 10}, parent, 0))
        return;
    if (child && parent == m_manager.GetFrame())
        PlaceAmongBars();
    m_toolTip = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0,
                                m_hWnd, nullptr, GetOwnModule(), nullptr);
    for (const auto& item : m_items)
        MakeControl(*item);
}

void CBarWnd::PlaceAmongBars() const {
    // The frame lays its children out in their order: a window made or given back to it comes first, and a bar there
    // would take its room before the status bar. It goes beside the bars that are there already instead.
    const HWND frame = m_manager.GetFrame();
    for (const auto& bar : m_manager.GetBars()) {
        if (bar.get() != this && bar->m_hWnd && ::GetParent(bar->m_hWnd) == frame) {
            SetWindowPos(m_hWnd, bar->m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            return;
        }
    }
}

void CBarWnd::CreateWindowIfNeeded() {
    if (!m_hWnd)
        CreateBarWindow(m_manager.GetFrame(), true);
}

void CBarWnd::Show(bool show) {
    m_markedShown = show;
    if (show && !m_itemsBuilt && IsBuiltInBar())
        Reset();
    if (show && !m_hWnd) {
        CreateBarWindow(m_manager.GetFrame(), true);
        if (IsFloating()) {
            const Point place = m_floatPlace;
            m_side = DockSide::Top;
            Float(place);
        }
    }
    if (!m_hWnd)
        return;
    ApplyLayout();
    const HWND outer = IsFloating() ? m_floatFrame : m_hWnd;
    if (IsFloating())
        ::ShowWindow(m_hWnd, SW_SHOWNA);
    if (show && IsFloating())
        RaiseOwnedWindow(m_floatFrame);
    else
        ::ShowWindow(outer, show ? SW_SHOWNA : SW_HIDE);
    m_manager.RequestLayout();
}

bool CBarWnd::IsUp() const {
    const HWND outer = IsFloating() ? m_floatFrame : m_hWnd;
    return outer && ::IsWindowVisible(outer) != FALSE;
}

void CBarWnd::ForceRecalc() {
    if (!m_hWnd)
        return;
    if (m_recalcHolds > 0) {
        m_recalcAsked = true;
        return;
    }
    ApplyLayout();
    m_manager.RequestLayout();
}

std::string CBarWnd::GetTipText(const CBarItem& item) const {
    CTBarApp* app = CTBarApp::GetCurrent();
    if (!app)
        return {};
    std::string tip = app->GetCommandTip(item.GetCommandId());
    const std::string shortcut =
        app->GetOptions().shortcutsInTips ? m_manager.GetShortcutText(item.GetFaceCommand()) : std::string{};
    if (!tip.empty() && !shortcut.empty())
        tip += " (" + shortcut + ")";
    return tip;
}

void CBarWnd::UpdateToolTips() {
    if (!m_toolTip)
        return;
    const int count = static_cast<int>(::SendMessageA(m_toolTip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = count - 1; i >= 0; --i) {
        TTTOOLINFOA info{};
        info.cbSize = sizeof(info);
        if (::SendMessageA(m_toolTip, TTM_ENUMTOOLSA, i, reinterpret_cast<LPARAM>(&info)))
            ::SendMessageA(m_toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    }
    // A menu bar's titles say what they are themselves.
    const auto addTool = [this](UINT_PTR id, const Rect& rect) {
        TTTOOLINFOA info{};
        info.cbSize = sizeof(info);
        info.hwnd = m_hWnd;
        info.uId = id;
        info.rect = ToWin32(rect);
        info.lpszText = LPSTR_TEXTCALLBACKA;
        ::SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
    };
    for (int i = 0; i < GetItemCount() && !m_menuBar; ++i) {
        const CBarItem& item = *m_items[i];
        if (item.IsSeparator())
            continue;
        // A group's buttons each have their own tip; its arrow has the group's.
        static const CBarItemList none;
        const CBarItemList& buttons = item.GetKind() == BarItemKind::Group ? item.GetGroupItems() : none;
        for (std::size_t sub = 0; sub < buttons.size(); ++sub)
            addTool(ToolTipId(i, static_cast<int>(sub)), buttons[sub]->GetRect());
        addTool(ToolTipId(i, -1), buttons.empty() ? item.GetRect() : GroupArrowRect(item));
    }
    ActivateToolTips();
}

void CBarWnd::ActivateToolTips() {
    const CTBarApp* app = CTBarApp::GetCurrent();
    m_tipsActive = m_tipsAway == 0 && (!app || app->GetOptions().toolTips);
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_ACTIVATE, m_tipsActive, 0);
}

void CBarWnd::SetMenuBar(CTMenu* menu) {
    m_menuBar = menu;
    ForceRecalc();
}

void CBarWnd::SetHotItem(int index) {
    if (index == m_hot && m_hotSub < 0)
        return;
    m_hot = index;
    m_hotSub = -1;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBarWnd::SetOpenItem(int index) {
    m_pressed = index;
    m_hot = index;
    m_pressedSub = m_hotSub = -1;
    m_dropOpen = index >= 0;
    if (m_hWnd) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        ::UpdateWindow(m_hWnd);
    }
}

void CBarWnd::Dock(DockSide side, int row, int offset) {
    if (side == DockSide::Floating)
        return;
    m_side = side;
    m_row = row;
    m_offset = offset;
    if (m_hWnd && m_floatFrame) {
        SetParentWindow(m_hWnd, m_manager.GetFrame());
        PlaceAmongBars();
        ::DestroyWindow(std::exchange(m_floatFrame, nullptr));
        if (m_markedShown)
            ::ShowWindow(m_hWnd, SW_SHOWNA);
    }
    ApplyLayout();
    m_manager.RequestLayout();
}

void CBarWnd::Float(Point screenTopLeft) {
    m_floatPlace = screenTopLeft;
    const bool wasFloating = IsFloating() && m_floatFrame;
    if (!IsFloating())
        m_lastDockedSide = m_side;
    m_side = DockSide::Floating;
    if (!m_hWnd)
        return;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    if (!wasFloating) {
        m_floatFrame = CBarFloatFrame::Make(*this, WS_EX_TOOLWINDOW, style);
        MarkOwnerActiveFrame(m_floatFrame);
        SetParentWindow(m_hWnd, m_floatFrame);
    }
    const Size size = CalcSize(DockSide::Floating, m_floatWidth);
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_TOOLWINDOW);
    SetWindowPos(m_floatFrame, nullptr, screenTopLeft.x, screenTopLeft.y, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // Let go near the screen's edge, the bar stays whole on the screen (as large as its frame has made itself).
    RECT placed{};
    ::GetWindowRect(m_floatFrame, &placed);
    if (const Rect kept = KeptOnScreen(FromWin32(placed)); kept.TopLeft() != FromWin32(placed).TopLeft()) {
        m_floatPlace = kept.TopLeft();
        SetWindowPos(m_floatFrame, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (m_markedShown) {
        ::ShowWindow(m_hWnd, SW_SHOWNA);
        RaiseOwnedWindow(m_floatFrame);
        DrawAsOwner(m_floatFrame);
    }
    m_manager.RequestLayout();
}

Rect CBarWnd::GetPositionRect() const {
    if (!m_hWnd)
        return {};
    RECT area{};
    if (IsFloating() && m_floatFrame) {
        ::GetWindowRect(m_floatFrame, &area);
        return FromWin32(area);
    }
    ::GetWindowRect(m_hWnd, &area);
    MapWindowPoints(nullptr, m_manager.GetFrame(), reinterpret_cast<POINT*>(&area), 2);
    return FromWin32(area);
}

}  // namespace ledgrove
