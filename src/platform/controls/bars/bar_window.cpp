// A command bar's window: its layout, tool tips, drop-downs and floating frame.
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

/// The buttons that a row of the overflow's drop-down holds.
constexpr int kOverflowRowButtons = 10;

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

/// In the bar's font, which does not change; each text is measured once, since every layout of a bar measures its
/// texts and a screen context with a font selected costs the window system several requests.
Size TextExtent(const std::string& text) {
    static std::unordered_map<std::string, Size> measured;
    if (const auto found = measured.find(text); found != measured.end())
        return found->second;
    const WindowDC screen;
    const ScopedSelect selected{screen, BarFont()};
    RECT area{};
    DrawTextA(screen, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_CALCRECT);
    return measured[text] = Size{area.right - area.left, area.bottom - area.top};
}

void RegisterBarClasses();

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
    ApplyLayout();
    m_manager.RequestLayout();
}

std::vector<Rect> CBarWnd::LayOutItems(DockSide side, int wrapWidth, Size* total) const {
    Metrics metrics = GetMetrics();
    if (m_menuBar) {
        // Titles as high as a menu bar's, whatever the buttons' size.
        metrics.button.cy = std::max(GetSystemMetrics(SM_CYMENU), TextExtent("Ag").cy + ScaleToScreen(6));
        side = IsHorizontalSide(side) ? side : DockSide::Top;
    }
    const bool horizontal = IsHorizontalSide(side) || m_dropped;
    const int start = (!m_dropped && side != DockSide::Floating) ? metrics.gripper : 0;
    std::vector<Rect> rects;
    Point place =
        horizontal ? Point{metrics.border + start, metrics.border} : Point{metrics.border, metrics.border + start};
    int rowExtent = metrics.button.cy;
    int widest = 0;
    bool breakNext = false;
    // Each item's size along the bar and across it.
    for (const auto& item : m_items) {
        if (!item->IsVisible()) {
            rects.push_back(Rect::FromSize(place, {}));
            continue;
        }
        Size size = metrics.button;
        switch (item->GetKind()) {
        case BarItemKind::Separator:
            size = horizontal ? Size{metrics.separator, metrics.button.cy} : Size{metrics.button.cx, metrics.separator};
            break;
        case BarItemKind::Control:
            if (!horizontal) {
                size = {0, 0};
            } else if (const HWND control = item->GetControlWindow()) {
                RECT area{};
                ::GetWindowRect(control, &area);
                const LRESULT ideal =
                    item->GetControlDef().width == 0 ? ::SendMessageA(control, kWellGetSize, 0, 0) : 0;
                size = ideal ? Size{LOWORD(ideal), HIWORD(ideal)}
                             : Size{ScaleToScreen(item->GetControlDef().width), metrics.button.cy};
            }
            break;
        case BarItemKind::Group:
            if (const auto buttons = static_cast<int>(item->GetGroupItems().size()); buttons > 0) {
                // The group's buttons one after the other, then the arrow that drops down the rest; across a
                // vertical bar the arrow stands at their right, as a drop-down button's does.
                size = horizontal ? Size{buttons * metrics.button.cx + metrics.arrow, metrics.button.cy}
                                  : Size{metrics.button.cx + metrics.arrow, buttons * metrics.button.cy};
            } else {
                size.cx += metrics.arrow;
            }
            break;
        default:
            if (ShowsText(*item))
                size.cx = TextExtent(FaceText(*item)).cx + ScaleToScreen(14);
            if (item->GetKind() == BarItemKind::ComboButton)
                size.cx += metrics.arrow + ScaleToScreen(2);
            else if (item->HasDropDown() && item->GetText().empty())
                size.cx += metrics.arrow;
            break;
        }
        if (horizontal) {
            const bool separator = item->GetKind() == BarItemKind::Separator;
            const bool fits =
                wrapWidth <= 0 || place.x + size.cx <= wrapWidth - metrics.border || place.x <= metrics.border + start;
            // Where a row breaks, a separator takes no room: one that does not fit is the break itself, and one that
            // would end a row before the break goes.
            if (separator && !fits) {
                rects.push_back(Rect::FromSize(place, {}));
                breakNext = true;
                continue;
            }
            if (std::exchange(breakNext, false) || !fits) {
                if (!rects.empty() && m_items[rects.size() - 1]->GetKind() == BarItemKind::Separator)
                    rects.back() = Rect::FromSize(rects.back().TopLeft(), {});
                place = {metrics.border + start, place.y + rowExtent};
                rowExtent = metrics.button.cy;
            }
            rects.push_back(Rect::FromSize(place, size));
            place.x += size.cx;
            rowExtent = std::max(rowExtent, size.cy);
            if (!separator)
                widest = std::max(widest, place.x);
        } else {
            rects.push_back(Rect::FromSize(place, size));
            place.y += size.cy;
            widest = std::max(widest, metrics.border + size.cx);
        }
    }
    if (total) {
        *total = horizontal ? Size{std::max(widest, start + 2 * metrics.border + metrics.button.cx) + metrics.border,
                                   place.y + rowExtent + metrics.border}
                            : Size{std::max(widest + metrics.border, metrics.button.cx + 2 * metrics.border),
                                   place.y + metrics.border};
    }
    return rects;
}

Size CBarWnd::CalcSize(DockSide side, int floatWidth) const {
    Size total;
    LayOutItems(side, floatWidth, &total);
    return total;
}

void CBarWnd::ApplyLayout() {
    if (!m_hWnd)
        return;
    const bool horizontal = IsHorizontalSide(m_side) || m_dropped;
    // A menu bar docked across the frame wraps its titles at the window's width.
    int wrap = IsFloating() ? m_floatWidth : 0;
    if (m_menuBar && horizontal && !IsFloating() && !m_dropped) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        wrap = client.right;
    }
    auto rects = LayOutItems(m_side, wrap, nullptr);
    if (horizontal && !IsFloating()) {
        // The items of the far end move there, in their order, when the row leaves room.
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        int end = client.right - GetMetrics().border;
        for (std::size_t i = m_items.size(); i-- > 0;) {
            if ((m_items[i]->GetStyle() & bar_item_style::kAtFarEnd) == 0)
                break;
            const int shift = end - rects[i].right;
            if (shift > 0)
                rects[i] = rects[i].Translated({shift, 0});
            end = rects[i].left;
        }
    }
    HideWhatDoesNotFit(rects, horizontal);
    const Size button = GetMetrics().button;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CBarItem& item = *m_items[i];
        item.SetRect(rects[i]);
        const bool hidden = m_firstHidden >= 0 && static_cast<int>(i) >= m_firstHidden;
        if (item.GetKind() == BarItemKind::Group) {
            Point place = rects[i].TopLeft();
            for (const CBarItemRef& member : item.GetGroupItems()) {
                member->SetRect(hidden ? Rect{} : Rect::FromSize(place, button));
                place = horizontal ? Point{place.x + button.cx, place.y} : Point{place.x, place.y + button.cy};
            }
        }
        if (const HWND control = item.GetControlWindow()) {
            if (horizontal && !hidden) {
                RECT area{};
                ::GetWindowRect(control, &area);
                const int height = item.GetControlDef().width == 0 ? rects[i].Height() : area.bottom - area.top;
                const int top = item.GetControlDef().width == 0
                                    ? rects[i].top
                                    : rects[i].top + std::max(0, (rects[i].Height() - ScaleToScreen(21)) / 2);
                SetWindowPos(control, nullptr, rects[i].left, top, rects[i].Width(), height,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            } else {
                ::ShowWindow(control, SW_HIDE);
            }
        }
    }
    UpdateToolTips();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBarWnd::HideWhatDoesNotFit(std::vector<Rect>& rects, bool horizontal) {
    m_overflow = {};
    m_firstHidden = -1;
    if (IsFloating() || m_dropped || m_menuBar || rects.empty())
        return;
    const Metrics metrics = GetMetrics();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int end = (horizontal ? client.right : client.bottom) - metrics.border;
    // A separator that does not fit is not missed; the bar's length leaves a last one out.
    const auto reaches = [&](int index, int limit) {
        return !m_items[index]->IsSeparator() && (horizontal ? rects[index].right : rects[index].bottom) > limit;
    };
    const int count = static_cast<int>(rects.size());
    if (std::ranges::none_of(std::views::iota(0, count), [&](int index) { return reaches(index, end); }))
        return;
    // The button takes the end of the bar; the items that would reach into it go behind it, and a separator left
    // last before it goes with them.
    const int start = end - metrics.arrow - metrics.chevrons;
    int first = count;
    for (int i = 0; i < count; ++i) {
        if (reaches(i, start)) {
            first = i;
            break;
        }
    }
    while (first > 0 && m_items[first - 1]->IsSeparator())
        --first;
    m_firstHidden = first;
    for (std::size_t i = static_cast<std::size_t>(first); i < rects.size(); ++i)
        rects[i] = {};
    m_overflow = horizontal ? Rect{start, client.top + metrics.border, end, client.bottom - metrics.border}
                            : Rect{client.left + metrics.border, start, client.right - metrics.border, end};
}

Rect CBarWnd::GripperRect() const {
    const Metrics metrics = GetMetrics();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return IsHorizontalSide(m_side) ? Rect{0, 0, metrics.gripper + metrics.border, client.bottom}
                                    : Rect{0, 0, client.right, metrics.gripper + metrics.border};
}

std::optional<int> CBarWnd::HitTestGroup(int index, Point client) const {
    if (index < 0 || index >= GetItemCount() || m_items[index]->GetKind() != BarItemKind::Group)
        return std::nullopt;
    const CBarItemList& buttons = m_items[index]->GetGroupItems();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->GetRect().Contains(client))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

Rect CBarWnd::GroupArrowRect(const CBarItem& group) const {
    const Rect& rect = group.GetRect();
    if (group.GetGroupItems().empty())
        return rect;
    const Rect& last = group.GetGroupItems().back()->GetRect();
    return {last.right, rect.top, rect.right, rect.bottom};
}

std::optional<int> CBarWnd::HitTest(Point client) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!m_items[i]->IsSeparator() && m_items[i]->GetRect().Contains(client))
            return i;
    }
    return std::nullopt;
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

bool& DoubleClickRun() {
    static bool doubleClick = false;
    return doubleClick;
}

bool CBarWnd::IsDoubleClickRun() {
    return DoubleClickRun();
}

void CBarWnd::RunItem(int index, int sub) {
    if (index < 0 || index >= GetItemCount())
        return;
    CBarItem& item = *m_items[index];
    if (sub >= 0) {
        // A button of a group runs its own command.
        const CBarItemList& buttons = item.GetGroupItems();
        if (sub >= static_cast<int>(buttons.size()) || !buttons[sub]->IsEnabled())
            return;
        const CommandId command = buttons[sub]->GetFaceCommand();
        if (m_dropped)
            CloseDropDown();
        const ScopedValue<bool> doubleClick{DoubleClickRun(), m_pressByDoubleClick};
        m_manager.RunCommand(command);
        return;
    }
    if (!item.IsEnabled())
        return;
    if (m_menuBar && m_menuBar->RunOwnItem(item))
        return;
    if (item.GetKind() == BarItemKind::PopupButton || item.GetKind() == BarItemKind::Group) {
        DropDown(index);
        return;
    }
    const CommandId command = item.GetFaceCommand();
    if (m_dropped)
        CloseDropDown();
    const ScopedValue<bool> doubleClick{DoubleClickRun(), m_pressByDoubleClick};
    m_manager.RunCommand(command);
}

void CBarWnd::ShowOverflow() {
    if (m_firstHidden < 0 || m_overflow.IsEmpty())
        return;
    // A bar of copies of the items behind the button, with no separator at either end nor two together, in their
    // states as on the bar.
    CBarWnd hidden{m_manager, 0};
    hidden.SetName(m_name, false);
    hidden.SetDockingSide(DockSide::Floating);
    hidden.m_itemsBuilt = true;
    for (int index = m_firstHidden; index < GetItemCount(); ++index) {
        const CBarItem& item = *m_items[index];
        if (item.IsSeparator() && (hidden.m_items.empty() || hidden.m_items.back()->IsSeparator()))
            continue;
        CBarItemRef copy = item.Clone();
        copy->SetState(item.IsEnabled(), item.GetCheck());
        hidden.m_items.push_back(std::move(copy));
    }
    while (!hidden.m_items.empty() && hidden.m_items.back()->IsSeparator())
        hidden.m_items.pop_back();
    if (hidden.m_items.empty())
        return;
    // Its boxes, made with its window, show what the frame's route gives them before they show.
    hidden.CreateWindowIfNeeded();
    if (CCmdTarget* target = m_manager.GetCommandTarget())
        hidden.UpdateCommands(*target);
    // Rows of some ten buttons, or as wide as its widest item.
    const Metrics metrics = GetMetrics();
    int widest = kOverflowRowButtons * metrics.button.cx;
    for (const Rect& rect : hidden.LayOutItems(DockSide::Floating, 0, nullptr))
        widest = std::max(widest, rect.Width());
    RECT place = ToWin32(m_overflow);
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
    // Below the button on a bar across the frame, beside it on a bar down its side.
    const Rect anchor =
        IsHorizontalSide(m_side) ? FromWin32(place) : Rect{place.right, place.top, place.right, place.top};
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_POP, 0, 0);
    ++m_tipsAway;
    ActivateToolTips();
    m_overflowOpen = true;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    hidden.RunAsDropDown(anchor, widest + 2 * metrics.border);
    m_overflowOpen = false;
    --m_tipsAway;
    ActivateToolTips();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CBarWnd::HoldsOpenList() const {
    return std::ranges::any_of(m_items, [](const CBarItemRef& item) {
        const HWND control = item->GetControlWindow();
        return control && ::SendMessageA(control, CB_GETDROPPEDSTATE, 0, 0) != 0;
    });
}

void CBarWnd::DropDown(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    CBarItem& item = *m_items[index];
    if (m_menuBar && item.GetMenu()) {
        m_menuBar->TrackPopup(index, false);
        return;
    }
    // A group's bar drops down under its arrow, past its buttons.
    RECT place = ToWin32(item.GetKind() == BarItemKind::Group ? GroupArrowRect(item) : item.GetRect());
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&place), 2);
    // The button's tip would lie over what drops down: it stays away until the drop-down closes, whatever lays the
    // bar out again meanwhile.
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_POP, 0, 0);
    ++m_tipsAway;
    ActivateToolTips();
    const auto tipsBack = [this] {
        --m_tipsAway;
        ActivateToolTips();
    };
    m_pressed = index;
    m_pressedSub = m_hotSub = -1;
    m_dropOpen = true;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
    if (const HMENU menu = item.GetMenu()) {
        m_manager.SetOpenDropDown(this);
        const UINT chosen = TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_NONOTIFY, place.left, place.bottom,
                                             m_manager.GetCommandWindow(), nullptr);
        m_manager.SetOpenDropDown(nullptr);
        m_dropOpen = false;
        m_pressed = -1;
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        tipsBack();
        if (chosen)
            m_manager.RunCommand(static_cast<CommandId>(chosen));
        return;
    }
    CBarWnd* bar = m_manager.FindByID(item.GetCommandId());
    if (bar && bar != this)
        bar->RunAsDropDown(FromWin32(place));
    tipsBack();
    m_dropOpen = false;
    m_pressed = -1;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

Point DropDownPlace(const Rect& anchor, Size size) {
    // Below the button, as a menu opens, or above it where the screen ends first; never past the screen's sides.
    MONITORINFO monitor{.cbSize = sizeof(MONITORINFO)};
    const RECT button = ToWin32(anchor);
    if (!GetMonitorInfoA(MonitorFromRect(&button, MONITOR_DEFAULTTONEAREST), &monitor))
        return {anchor.left, anchor.bottom};
    const Rect work = FromWin32(monitor.rcWork);
    Point place{anchor.left, anchor.bottom};
    if (place.y + size.cy > work.bottom && anchor.top - size.cy >= work.top)
        place.y = anchor.top - size.cy;
    place.x = std::max(work.left, std::min(place.x, work.right - size.cx));
    return place;
}

void CBarWnd::RunAsDropDown(const Rect& anchor, int width) {
    if (m_dropped)
        return;
    if (!m_itemsBuilt && IsBuiltInBar())
        Reset();
    m_dropped = true;
    CreateWindowIfNeeded();
    m_floatFrame = CBarFloatFrame::Make(*this, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP | WS_BORDER);
    // A box of the drop-down takes the activation to take typing; the frame stays drawn active meanwhile.
    MarkOwnerActiveFrame(m_floatFrame);
    SetParentWindow(m_hWnd, m_floatFrame);
    SetWindowLongPtrA(m_hWnd, GWL_STYLE, (GetWindowLongPtrA(m_hWnd, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    const Size size = CalcSize(DockSide::Floating, width);
    RECT frame{0, 0, size.cx, size.cy};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_BORDER, FALSE, WS_EX_TOOLWINDOW);
    m_floatWidth = width;
    const Point place = DropDownPlace(anchor, Size{frame.right - frame.left, frame.bottom - frame.top});
    SetWindowPos(m_floatFrame, HWND_TOPMOST, place.x, place.y, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOACTIVATE);
    ::MoveWindow(m_hWnd, 0, 0, size.cx, size.cy, FALSE);
    ApplyLayout();
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    ::ShowWindow(m_floatFrame, SW_SHOWNA);
    m_manager.SetOpenDropDown(this);
    // A loop of its own, as a menu's: a press outside or Escape closes the drop-down.
    m_dropOpen = true;
    const HWND frameWindow = m_floatFrame;
    MSG message{};
    while (m_dropOpen && ::IsWindow(frameWindow) && GetMessageA(&message, nullptr, 0, 0)) {
        const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ||
                           message.message == WM_NCLBUTTONDOWN || message.message == WM_NCRBUTTONDOWN;
        if (press && message.hwnd != frameWindow && !IsChild(frameWindow, message.hwnd) && !HoldsOpenList()) {
            CloseDropDown();
            break;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
            CloseDropDown();
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
    CloseDropDown();
}

void CBarWnd::CloseDropDown() {
    if (!m_dropped)
        return;
    m_dropOpen = false;
    m_dropped = false;
    m_manager.SetOpenDropDown(nullptr);
    ::ShowWindow(m_hWnd, SW_HIDE);
    SetParentWindow(m_hWnd, m_manager.GetFrame());
    PlaceAmongBars();
    if (m_floatFrame)
        ::DestroyWindow(std::exchange(m_floatFrame, nullptr));
    m_hot = m_pressed = m_hotSub = m_pressedSub = -1;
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

CBarItem*& UpdatingItem() {
    static CBarItem* item = nullptr;
    return item;
}

const CCmdUI*& UpdatingUI() {
    static const CCmdUI* ui = nullptr;
    return ui;
}

CBarWnd*& UpdatingBar() {
    static CBarWnd* bar = nullptr;
    return bar;
}

CBarItem* CBarWnd::GetCmdUIItem(const CCmdUI& ui) {
    return UpdatingUI() == &ui ? UpdatingItem() : nullptr;
}

CBarWnd* CBarWnd::GetCmdUIBar(const CCmdUI& ui) {
    return UpdatingUI() == &ui ? UpdatingBar() : nullptr;
}

void CBarWnd::UpdateCommands(CCmdTarget& target) {
    bool changed = false;
    const ScopedValue<CBarWnd*> updatingBar{UpdatingBar(), this};
    // The list may change while a group's update fills the group.
    const CBarItemList items = m_items;
    for (const auto& item : items) {
        // The menu bar's buttons of a document window are its own.
        if (item->IsSeparator() || (m_menuBar && menu_bar_items::IsChildButton(item->GetCommandId())))
            continue;
        if (item->GetKind() == BarItemKind::Group) {
            const std::size_t before = item->GetGroupItems().size();
            UpdateItem(target, *item, changed);
            // The group's update may have given it other buttons; they are asked for their state in turn.
            const CBarItemList buttons = item->GetGroupItems();
            for (const auto& button : buttons)
                UpdateItem(target, *button, changed);
            changed = changed || before != buttons.size();
            continue;
        }
        UpdateItem(target, *item, changed);
    }
    if (changed && m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

bool CBarWnd::OffersAnything(CCmdTarget& target, const CBarItem& popup) const {
    const CBarWnd* dropDown = popup.GetMenu() ? nullptr : m_manager.FindByID(popup.GetCommandId());
    // A menu, or a bar whose items are not known yet, is taken to offer something.
    if (!dropDown || dropDown == this || dropDown->GetItemCount() == 0)
        return true;
    for (int index = 0; index < dropDown->GetItemCount(); ++index) {
        const CBarItem& item = dropDown->GetItem(index);
        if (item.IsSeparator())
            continue;
        if (item.HasDropDown())
            return true;
        CCmdUI ui{item.GetFaceCommand()};
        if (target.OnCmdMsg(CommandMessage::Update(ui)) && ui.IsEnabled())
            return true;
    }
    return false;
}

void CBarWnd::UpdateItem(CCmdTarget& target, CBarItem& item, bool& changed) {
    CCmdUI ui{item.GetFaceCommand()};
    const std::array<LONG_PTR, 3> values{item.GetValue(0), item.GetValue(1), item.GetValue(2)};
    const ScopedValue<CBarItem*> updating{UpdatingItem(), &item};
    const ScopedValue<const CCmdUI*> updatingUi{UpdatingUI(), &ui};
    const bool known = target.OnCmdMsg(CommandMessage::Update(ui));
    // A button that only drops down its bar needs no handler of its own: it can be pressed while its bar offers
    // something that can be done.
    const bool enabled =
        known ? ui.IsEnabled() : item.GetKind() == BarItemKind::PopupButton && OffersAnything(target, item);
    if (enabled != item.IsEnabled() || ui.GetCheck() != item.GetCheck() || values[0] != item.GetValue(0) ||
        values[1] != item.GetValue(1) || values[2] != item.GetValue(2)) {
        changed = true;
    }
    item.SetState(enabled, ui.GetCheck());
    if (const HWND control = item.GetControlWindow()) {
        if ((::IsWindowEnabled(control) != FALSE) != enabled)
            ::EnableWindow(control, enabled);
        // A text that the update gives is the control's to show: the zoom box's percentage.
        if (auto* zoom = dynamic_cast<CZoomCombo*>(CWnd::FromHandle(control)); zoom && ui.GetText())
            zoom->ShowUpdate(*ui.GetText());
    }
}

// --- Small frames drawn with their owner ---

namespace {

constexpr const char* kOwnerActiveFrameProperty = "LedgroveOwnerActiveFrame";

}  // namespace

void MarkOwnerActiveFrame(HWND frame) {
    SetPropA(frame, kOwnerActiveFrameProperty, reinterpret_cast<HANDLE>(1));
}

bool IsOwnerActiveFrame(HWND owner, HWND window) {
    return owner && window && window != owner && GetPropA(window, kOwnerActiveFrameProperty) &&
           GetWindow(window, GW_OWNER) == owner;
}

bool DrawsActiveWithOwner(HWND frame, WPARAM wParam, LPARAM lParam) {
    // The owner tells its own changes.
    if (lParam == kOwnerActivation)
        return wParam != 0;
    const HWND owner = GetWindow(frame, GW_OWNER);
    const auto other = reinterpret_cast<HWND>(lParam);
    const bool withOwner = other && (other == owner || IsOwnerActiveFrame(owner, other));
    if (!wParam && !withOwner && owner)
        ::SendMessageA(owner, WM_NCACTIVATE, FALSE, kOwnerActivation);
    return wParam || withOwner;
}

namespace {

struct Telling {
    HWND owner;
    bool active;
};

BOOL CALLBACK TellIfOwnerActiveFrame(HWND window, LPARAM data) {
    const auto& telling = *reinterpret_cast<const Telling*>(data);
    if (IsOwnerActiveFrame(telling.owner, window) && ::IsWindowVisible(window))
        ::SendMessageA(window, WM_NCACTIVATE, telling.active, kOwnerActivation);
    return TRUE;
}

}  // namespace

void TellOwnerActiveFrames(HWND owner, bool active) {
    Telling telling{owner, active};
    EnumThreadWindows(GetCurrentThreadId(), TellIfOwnerActiveFrame, reinterpret_cast<LPARAM>(&telling));
}

void DrawAsOwner(HWND frame) {
    const HWND owner = GetWindow(frame, GW_OWNER);
    const HWND active = GetActiveWindow();
    const bool ownerActive = active && (active == owner || IsOwnerActiveFrame(owner, active));
    ::SendMessageA(frame, WM_NCACTIVATE, ownerActive, kOwnerActivation);
}

}  // namespace ledgrove
