// The tab bar: tabs kept, measured, scrolled and selected; the layer tabs built from the chart. Its painting has a
// file of its own.
#include "ui/splitter/tab_bar.h"

#include <algorithm>

#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/splitters_ids.h"
#include "ui/common/tab_command_ui.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Keeps a row of tabs as rectangles already laid out in client coordinates, so scrolling,
// inserting and deleting all work by shifting those rectangles sideways. Mouse handlers turn a
// point into a scroll button, a tab or a gap, then call the scrolling and selection methods or
// start a drag. The owner learns of a selection or a finished drag through WM_NOTIFY. The layer
// bar rebuilds its row whenever it no longer matches the chart. The index below is shared by all
// bars: a right click stores it before the menu opens, so that the handler of the chosen command
// can read it.
int g_contextTabIndex = -1;

/// Between each tab and the next.
constexpr int kTabGap = 1;
/// Around a tab's text.
constexpr int kTabPadding = 16;
/// From the scroll buttons to the first tab.
constexpr int kFirstTabOffset = 6;

/// The update of a tab's command works the bar through this.
class TabUpdateHost final : public TabCommandHost {
public:
    // Keeps a reference to the bar, so the host must not outlive it; RunTabUpdate makes one on the
    // stack for a single update.
    explicit TabUpdateHost(CTabBar& bar) : m_bar(bar) {}
    void EnableTab(int index, bool enable) override { m_bar.EnableTab(index, enable); }
    void SelectTab(int index, bool notify) override { m_bar.SelectTab(index, notify); }

private:
    CTabBar& m_bar;
};

}  // namespace

// The metrics are read before any window exists because InsertTab places tabs by them.
CTabBar::CTabBar() : m_tabFont(GetDefaultGUIFont()) {
    ReadColors();
    ReadMetrics();
    m_fontHandle = m_tabFont.Get();
}

CTabBar::~CTabBar() = default;

int CTabBar::GetContextTabIndex() {
    return g_contextTabIndex;
}

void CTabBar::SetContextTabIndex(int index) {
    g_contextTabIndex = index;
}

void CTabBar::ReadColors() {
    m_windowFrame = GetSafeSysColor(COLOR_WINDOWFRAME);
    m_buttonFace = GetSafeSysColor(COLOR_BTNFACE);
    m_buttonShadow = GetSafeSysColor(COLOR_BTNSHADOW);
    m_buttonHighlight = GetSafeSysColor(COLOR_BTNHIGHLIGHT);
    m_buttonText = GetSafeSysColor(COLOR_BTNTEXT);
    m_window = GetSafeSysColor(COLOR_WINDOW);
}

void CTabBar::ReadMetrics() {
    m_tabBottom = ::GetSystemMetrics(SM_CYHSCROLL) - 1;
    // Left, top, right, bottom of both buttons together. With a thumb width and a scroll bar
    // height of 17 this is 1, 2, 36, 16, so the first tab starts at 36 + 6 = 42.
    m_scrollButtons = {1, 2, 2 * ::GetSystemMetrics(SM_CXHTHUMB) + 2, ::GetSystemMetrics(SM_CYHSCROLL) - 1};
}

bool CTabBar::Create(CWnd& parent, DWORD style, UINT id) {
    m_windowStyle = style;
    // Whatever side the caller asks for is masked out and replaced by the bottom, while
    // m_windowStyle keeps the style as it was passed.
    return CControlBar::Create(parent, (style & ~kBarSideMask) | static_cast<DWORD>(BarSide::Bottom), id);
}

// Ignores both arguments and asks for a width of 32767, in effect as wide as the frame allows. The
// height is the larger of the text height plus 2 and the scroll bar height, plus 3: a text height
// of 13 and a scroll bar of 17 give 20.
Size CTabBar::CalcFixedLayout(bool, bool) {
    if (m_hWnd)
        ModifyStyle(kBarSideMask, static_cast<DWORD>(BarSide::Bottom));
    TEXTMETRICA metrics{};
    {
        const WindowDC screen;
        // Declared after the DC and therefore destroyed before it, so the font is out of the DC by
        // the time the DC is released.
        const ScopedSelect font{screen, m_tabFont.Get()};
        ::GetTextMetricsA(screen, &metrics);
    }
    return {32767, std::max(static_cast<int>(metrics.tmHeight) + 2, ::GetSystemMetrics(SM_CYHSCROLL)) + 3};
}

int CTabBar::TextWidth(const std::string& text) const {
    const WindowDC dc(m_hWnd);
    const ScopedSelect font{dc, m_tabFont.Get()};
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

Rect CTabBar::GetTabsRect() const {
    Rect rect = m_hWnd ? GetClientRect() : Rect{};
    rect.bottom -= 2;
    return rect;
}

// Keeping the tabs.

int CTabBar::InsertTab(int index, const std::string& text, UINT itemValue, bool replace, bool special) {
    if (index < 0)
        return -1;
    index = std::min(index, GetTabCount());
    // There is nothing to replace at the end of the row, so the call becomes an append.
    if (replace && index == GetTabCount())
        replace = false;
    // The place comes from the left neighbour's current rectangle, so a tab added to a scrolled
    // row lands in scrolled coordinates. After a tab ending at 98 the new one starts at 99.
    const int left = (m_tabs.empty() || index == 0) ? m_scrollButtons.right + kFirstTabOffset
                                                    : m_tabs[static_cast<std::size_t>(index) - 1]->rect.right + kTabGap;
    const int width = TextWidth(text) + kTabPadding;
    auto item = std::make_unique<CTabItem>();
    item->rect = {left, 0, left + width, m_tabBottom};
    item->text = text;
    item->itemValue = itemValue;
    item->special = special;
    // The tabs after it move over by the new one's width; a replaced one gives its own width back.
    int shift = width + kTabGap;
    // The gap cancels out: replacing a tab 56 wide with one 70 wide moves the rest by 71 - 57 =
    // 14. A narrower tab gives a negative shift and pulls them left.
    if (replace)
        shift -= m_tabs[static_cast<std::size_t>(index)]->rect.Width() + kTabGap;
    // Runs before the vector changes, so the indices still mean the old row; a replaced tab is
    // itself left out of the shift.
    for (int i = replace ? index + 1 : index; i < GetTabCount(); ++i) {
        Rect& rect = m_tabs[static_cast<std::size_t>(i)]->rect;
        rect = rect.Translated({shift, 0});
    }
    if (replace)
        m_tabs[static_cast<std::size_t>(index)] = std::move(item);
    else
        m_tabs.insert(m_tabs.begin() + index, std::move(item));
    if (m_hWnd)
        Invalidate(true);
    return index;
}

int CTabBar::DeleteTab(int index) {
    if (index < 0 || index >= GetTabCount())
        return -1;
    // Taken before the erase destroys the item; the tabs that follow close up by this width and
    // the gap.
    const int width = m_tabs[static_cast<std::size_t>(index)]->rect.Width();
    m_tabs.erase(m_tabs.begin() + index);
    for (int i = index; i < GetTabCount(); ++i) {
        Rect& rect = m_tabs[static_cast<std::size_t>(i)]->rect;
        rect = rect.Translated({-(width + kTabGap), 0});
    }
    if (m_hWnd)
        Invalidate(true);
    return index;
}

void CTabBar::DeleteAllTabs() {
    m_tabs.clear();
    // With no tabs left, the next one inserted starts at the unscrolled place again, so the scroll
    // position has to go back to 0 too.
    m_firstVisible = 0;
}

// Measures the row again by replacing each tab with a copy of itself, from left to right, so each
// one is placed against a neighbour that is already right. Needed when the metrics change.
void CTabBar::RecalcTabs() {
    const int selection = GetCurSel();
    m_firstVisible = 0;
    for (int i = 0; i < GetTabCount(); ++i) {
        // A copy and not a reference, because InsertTab destroys this item when it replaces it.
        const CTabItem old = *m_tabs[static_cast<std::size_t>(i)];
        // Measured again from the start of the row.
        InsertTab(i, old.text, old.itemValue, true, old.special);
        if (old.disabled)
            EnableTab(i, false);
    }
    // Replacing the tabs cleared their selected flags, so the selection is made anew; this also
    // scrolls it into view and notifies the owner.
    if (selection >= 0)
        SelectTab(selection, true);
    m_scrollResetPending = true;
    if (m_hWnd)
        Invalidate(true);
}

// Returns the index only when the state changed; -1 means either a bad index or a tab that was
// already as asked. The selected flag is not touched, so a selected tab stays selected when it is
// disabled.
int CTabBar::EnableTab(int index, bool enable) {
    if (index < 0 || index >= GetTabCount())
        return -1;
    CTabItem& tab = *m_tabs[static_cast<std::size_t>(index)];
    if (tab.disabled == !enable)
        return -1;
    tab.disabled = !enable;
    if (m_hWnd)
        Invalidate(true);
    return index;
}

int CTabBar::GetCurSel() const {
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_tabs[static_cast<std::size_t>(i)]->selected)
            return i;
    }
    return -1;
}

void CTabBar::InvalidateTab(int index) {
    if (!m_hWnd)
        return;
    const Rect tabs = GetTabsRect();
    Rect rect = m_tabs[static_cast<std::size_t>(index)]->rect;
    // A tab's slanted sides reach beyond its rectangle, so the area is widened by a quarter of the
    // height plus 2: 6 pixels on each side for a height of 16.
    const int widen = rect.Height() / 4 + 2;
    rect = {rect.left - widen, rect.top - 1, std::min(rect.right + widen, tabs.right), rect.bottom + 1};
    InvalidateRect(rect, true);
}

// Returns the index that is selected afterwards, or -1. A disabled tab leaves the selection alone,
// and a tab that is already selected returns early with no scrolling and no notification.
int CTabBar::SelectTab(int index, bool notify) {
    if (index < 0 || index >= GetTabCount())
        return -1;
    CTabItem& tab = *m_tabs[static_cast<std::size_t>(index)];
    if (tab.disabled)
        return GetCurSel();
    if (tab.selected)
        return index;
    // The old tab is deselected before the new one is selected, because GetCurSel reports the
    // first selected tab it finds and at most one may be marked.
    if (const int previous = GetCurSel(); previous >= 0) {
        InvalidateTab(previous);
        m_tabs[static_cast<std::size_t>(previous)]->Deselect();
    }
    tab.Select();
    InvalidateTab(index);
    RunTabUpdate(index);
    // Brought into view: whole when it fits, else its left edge.
    const Rect tabs = GetTabsRect();
    const int room = tabs.Width() - m_scrollButtons.Width();
    // With tabs.right at 300, a tab 80 wide is scrolled until its left edge is at 220 or less. One
    // too wide for the room counts as 0, so only its left edge has to come in; asking for all of
    // it could never succeed.
    const int width = tab.rect.Width() < room ? tab.rect.Width() : 0;
    // Bounds the loop to one step per tab; the check inside also ends it once ScrollTabs can move
    // the row no further.
    int guard = GetTabCount();
    while (tab.rect.left > tabs.right - width && guard-- > 0) {
        const int before = tab.rect.left;
        ScrollTabs(kForward);
        if (tab.rect.left == before)
            break;
    }
    // Comes last because the message is sent synchronously and the owner may rebuild the tabs
    // while handling it, which would leave the tab reference dangling.
    if (notify)
        NotifyOwner(kSelectionNotification);
    return index;
}

void CTabBar::RunTabUpdate(int index) {
    const UINT id = m_tabs[static_cast<std::size_t>(index)]->itemValue;
    // A tab without a command has no update to run.
    if (id == 0)
        return;
    CWnd* owner = GetParent();
    // The parent is used when it is itself a frame; a bar placed inside another window falls back
    // to the frame above it.
    CFrameWnd* frame = dynamic_cast<CFrameWnd*>(owner);
    if (!frame)
        frame = GetParentFrame();
    TabUpdateHost host(*this);
    UpdateTabCmdUI(frame, host, index, static_cast<CommandId>(id));
}

void CTabBar::NotifyOwner(UINT code) {
    CWnd* owner = GetParent();
    if (!owner)
        return;
    SelectionNotification notification{};
    notification.header.hwndFrom = m_hWnd;
    notification.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notification.header.code = code;
    notification.selection = GetCurSel();
    owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notification));
}

// Scrolling.

bool CTabBar::CanScroll(int direction) const {
    if (m_tabs.empty())
        return false;
    const Rect client = m_hWnd ? GetClientRect() : Rect{};
    const int slant = (client.Height() - 2) / 4;
    if (direction == kBack) {
        return std::ranges::any_of(m_tabs,
                                   [&](const auto& tab) { return tab->rect.left - slant < m_scrollButtons.right; });
    }
    if (GetTabCount() < 2)
        return false;
    for (int i = 0; i < GetTabCount(); ++i) {
        // The first visible tab is left out: when it alone runs past the right edge, scrolling on
        // would push it away and not show more of it.
        if (i != m_firstVisible && m_tabs[static_cast<std::size_t>(i)]->rect.right > client.right)
            return true;
    }
    return false;
}

// Moves the row by one whole tab, never by pixels. Forward shifts by the width of the tab that
// leaves, back by the width of the tab that returns, so one step back undoes one step forward
// exactly.
void CTabBar::ScrollTabs(int direction) {
    if (m_tabs.empty())
        return;
    Rect area = GetTabsRect();
    area.bottom += 2;
    area.left = m_scrollButtons.right;
    const auto shiftAll = [this](int by) {
        for (auto& tab : m_tabs)
            tab->rect = tab->rect.Translated({by, 0});
    };
    if (direction == kForward) {
        const Rect& last = m_tabs.back()->rect;
        if (last.right + last.Height() / 4 > area.Width() && m_firstVisible < GetTabCount() - 1) {
            const int width = m_tabs[static_cast<std::size_t>(m_firstVisible)]->rect.Width();
            ++m_firstVisible;
            shiftAll(-(width + kTabGap));
        }
    } else if (m_firstVisible > 0) {
        // Decremented before the width is read, since the distance is that of the tab coming back
        // into view.
        --m_firstVisible;
        shiftAll(m_tabs[static_cast<std::size_t>(m_firstVisible)]->rect.Width() + kTabGap);
    }
    if (m_hWnd)
        InvalidateRect(area, true);
}

// Mouse.

int CTabBar::HitTestScrollButton(Point point) const {
    const Rect& area = m_scrollButtons;
    if (point.x < area.left || point.x > area.right || point.y < area.top || point.y > area.bottom)
        return -1;
    const int which = point.x > area.left + area.Width() / 2 ? kForward : kBack;
    // A button that cannot scroll counts as not hit. The result is a Direction and kBack is 0, so
    // callers must test for >= 0.
    return CanScroll(which) ? which : -1;
}

int CTabBar::HitTestTab(Point point) const {
    // Scrolled tabs keep rectangles that lie under the buttons or left of them; this keeps a click
    // there from reaching a hidden tab.
    if (m_tabs.empty() || point.x < m_scrollButtons.right + kFirstTabOffset || point.y < 1)
        return -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        const Rect& rect = m_tabs[static_cast<std::size_t>(i)]->rect;
        if (point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom)
            return i;
    }
    return -1;
}

void CTabBar::OnLButtonDown(const MouseEvent& mouse) {
    if (const int button = HitTestScrollButton(mouse.point); button >= 0) {
        m_buttonHeld = true;
        m_heldButton = button;
        m_heldShownPressed = true;
        {
            WindowDC dc(m_hWnd);
            DrawScrollButton(dc, button, true);
        }
        ScrollTabs(button);
    } else if (const int index = HitTestTab(mouse.point); index >= 0) {
        const CTabItem& tab = *m_tabs[static_cast<std::size_t>(index)];
        if (!tab.disabled && !tab.special) {
            // The owner is notified inside this call and may rebuild the row, so the tab reference
            // is not used after it and the index is checked against the count again below.
            SelectTab(index, true);
            // The tab may be dragged to another place in the row from here.
            m_pressedTab = index;
            m_pressPoint = mouse.point;
            ::SetCapture(m_hWnd);
            const Rect client = GetClientRect();
            const int q = (client.Height() - 2) / 4;
            if (index < GetTabCount()) {
                const Rect& rect = m_tabs[static_cast<std::size_t>(index)]->rect;
                // A pressed tab that is partly cut off, slant included, is brought in by one
                // scroll step towards the side where it is cut.
                if (rect.left - q < m_scrollButtons.right)
                    ScrollTabs(kBack);
                else if (rect.right + q > client.right)
                    ScrollTabs(kForward);
            }
            Invalidate(true);
        }
    }
    Default();
}

// Counts the tabs whose middle lies at or left of x, relying on the row running from left to
// right. For tabs at 42 to 98 and 99 to 155 the middles are 70 and 127, so x = 100 gives gap 1.
int CTabBar::HitTestGap(int x) const {
    int gap = 0;
    for (const auto& tab : m_tabs) {
        if (x < (tab->rect.left + tab->rect.right) / 2)
            break;
        ++gap;
    }
    return gap;
}

void CTabBar::OnMouseMove(const MouseEvent& mouse) {
    if (m_pressedTab < 0 || !(mouse.flags & MK_LBUTTON)) {
        Default();
        return;
    }
    if (!m_dragging) {
        const Point moved = mouse.point - m_pressPoint;
        // Until the pointer has moved by the system drag distance in one direction, the press
        // stays a plain click and a shaky hand moves nothing.
        if (std::abs(moved.x) < ::GetSystemMetrics(SM_CXDRAG) && std::abs(moved.y) < ::GetSystemMetrics(SM_CYDRAG))
            return;
        m_dragging = true;
    }
    const int gap = HitTestGap(mouse.point.x);
    // Repaints only when the mark changes place. The gap is -1 before a drag, so its first move
    // always draws the mark.
    if (gap != m_dropGap) {
        m_dropGap = gap;
        Invalidate(true);
    }
}

LRESULT CTabBar::OnKeyDown(WPARAM key, LPARAM) {
    if (key == VK_ESCAPE && m_pressedTab >= 0) {
        // Escape drops the drag without notifying: with the pressed tab cleared, the button
        // release that follows finds nothing to move.
        EndDrag();
        return 0;
    }
    return Default();
}

void CTabBar::OnCaptureChanged() {
    // Covers capture taken away by another window, after which the button release might never
    // arrive here.
    if (m_pressedTab >= 0)
        EndDrag();
    Default();
}

void CTabBar::EndDrag() {
    const bool wasDragging = m_dragging;
    // Cleared before the capture is released, because ReleaseCapture sends WM_CAPTURECHANGED
    // straight back to this window and OnCaptureChanged would otherwise call EndDrag again.
    m_pressedTab = -1;
    m_dragging = false;
    m_dropGap = -1;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (wasDragging)
        Invalidate(true);
}

void CTabBar::DrawDropMark(HDC dc) const {
    if (!m_dragging || m_dropGap < 0 || m_tabs.empty())
        return;
    // A small arrow over the gap, pointing down into it.
    const int x =
        m_dropGap < GetTabCount() ? m_tabs[static_cast<std::size_t>(m_dropGap)]->rect.left : m_tabs.back()->rect.right;
    const GdiBrush brush{m_buttonText};
    const ScopedSelect brushSelected{dc, brush};
    // Without a pen the polygon is filled but gets no outline.
    const ScopedSelect noPen{dc, ::GetStockObject(NULL_PEN)};
    const POINT arrow[] = {{x - 4, 0}, {x + 5, 0}, {x, 5}};
    ::Polygon(dc, arrow, 3);
}

void CTabBar::OnLButtonUp(const MouseEvent& mouse) {
    if (m_pressedTab >= 0) {
        // The drag state is copied first because EndDrag wipes it, and the drag is ended before
        // the owner hears of the move so that it can rebuild the tabs with no drag in progress.
        const int from = m_pressedTab;
        const bool dropped = m_dragging;
        const int gap = HitTestGap(mouse.point.x);
        EndDrag();
        // Dropped into the gap on either side of itself, the tab stays where it is.
        const int to = gap > from ? gap - 1 : gap;
        // The row may have been rebuilt with fewer tabs since the press, so the old index is
        // checked again.
        if (dropped && to != from && from < GetTabCount()) {
            MoveNotification notification{};
            notification.header.hwndFrom = m_hWnd;
            notification.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            notification.header.code = kMoveNotification;
            notification.from = from;
            notification.to = to;
            if (CWnd* owner = GetParent())
                owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                                   reinterpret_cast<LPARAM>(&notification));
        }
    }
    if (m_buttonHeld && m_heldShownPressed) {
        m_heldShownPressed = false;
        WindowDC dc(m_hWnd);
        DrawScrollButton(dc, kBack, false);
        DrawScrollButton(dc, kForward, false);
    }
    m_buttonHeld = false;
    Default();
}

void CTabBar::OnRButtonDown(const MouseEvent& mouse) {
    // Reset first, so a right click beside the tabs leaves -1 and not the tab of an earlier click.
    g_contextTabIndex = -1;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (m_tabs[static_cast<std::size_t>(i)]->rect.Contains(mouse.point)) {
            g_contextTabIndex = i;
            break;
        }
    }
    const HMENU menu = LoadContextMenu();
    if (!menu)
        return;
    if (const HMENU popup = ::GetSubMenu(menu, 0)) {
        const HWND main = Port<ViewPort>::Get().GetMainWindow();
        const Point screen = ClientToScreen(mouse.point);
        // TPM_RETURNCMD makes the call return the chosen id, or 0 when the menu is dismissed, and
        // the command is then sent to the main window by hand.
        const UINT chosen = ::TrackPopupMenuEx(popup, TPM_RIGHTBUTTON | TPM_TOPALIGN | TPM_RETURNCMD, screen.x,
                                               screen.y, main ? main : m_hWnd, nullptr);
        if (chosen && main)
            ::SendMessageA(main, WM_COMMAND, chosen, 0);
    }
    ::DestroyMenu(menu);
    Default();
}

// Other messages.

void CTabBar::OnSize() {
    Default();
    // Compares what can scroll now with the remembered button states and repaints only what
    // differs: the left half for back, the right half for forward, both when both changed.
    const bool back = CanScroll(kBack) != m_backEnabled;
    const bool forward = CanScroll(kForward) != m_forwardEnabled;
    if (!back && !forward)
        return;
    const Rect client = GetClientRect();
    const int middle = (m_scrollButtons.left + m_scrollButtons.right) / 2;
    Rect area{m_scrollButtons.left, client.top, m_scrollButtons.right, client.bottom};
    if (!forward)
        area.right = middle;
    else if (!back)
        area.left = middle;
    InvalidateRect(area, true);
    UpdateWindow();
}

LRESULT CTabBar::OnSetFont(WPARAM font, LPARAM) {
    // Kept to answer WM_GETFONT; TextWidth and CalcFixedLayout go on measuring with m_tabFont.
    m_fontHandle = reinterpret_cast<HFONT>(font);
    return 0;
}

LRESULT CTabBar::OnGetFont(WPARAM, LPARAM) {
    return reinterpret_cast<LRESULT>(m_fontHandle);
}

void CTabBar::OnSettingChange() {
    Invalidate(true);
    // Must come before RecalcTabs, which places the tabs by the button area and tab height read
    // here.
    ReadMetrics();
    RecalcTabs();
}

void CTabBar::OnSysColorChange() {
    Default();
    m_colorsStale = true;
    m_windowFrame = m_buttonFace = m_buttonShadow = m_buttonHighlight = m_buttonText = m_window = 0;
}

bool CTabBar::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CTabBar> kMessages[] = {
        On<WM_SYSCOMMAND, &CTabBar::OnIgnored>(),
        On<WM_SIZE, &CTabBar::OnSize>(),
        On<WM_SETFONT, &CTabBar::OnSetFont>(),
        On<WM_GETFONT, &CTabBar::OnGetFont>(),
        On<WM_SETTEXT, &CTabBar::OnNoText>(),
        On<WM_GETTEXT, &CTabBar::OnNoText>(),
        On<WM_GETTEXTLENGTH, &CTabBar::OnNoText>(),
        On<WM_SETTINGCHANGE, &CTabBar::OnSettingChange>(),
        On<WM_ERASEBKGND, &CTabBar::OnEraseBkgnd>(),
        On<WM_LBUTTONDOWN, &CTabBar::OnLButtonDown>(),
        On<WM_RBUTTONDOWN, &CTabBar::OnRButtonDown>(),
        On<WM_SYSCOLORCHANGE, &CTabBar::OnSysColorChange>(),
        On<WM_LBUTTONUP, &CTabBar::OnLButtonUp>(),
        On<WM_MOUSEMOVE, &CTabBar::OnMouseMove>(),
        On<WM_CAPTURECHANGED, &CTabBar::OnCaptureChanged>(),
        On<WM_KEYDOWN, &CTabBar::OnKeyDown>(),
    };
    // Messages that the table does not handle go on to the base class.
    return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
}

// --- The layer tabs ---

void CLayerTabBar::OnUpdateCmdUI(CCmdTarget& target, bool) {
    const auto* frame = dynamic_cast<CFrameWnd*>(&target);
    const auto* view = frame ? dynamic_cast<CGrovView*>(frame->GetActiveView()) : nullptr;
    if (!view) {
        // A pane of this window, when the frame's active view is elsewhere.
        if (CWnd* parent = GetParent())
            view =
                dynamic_cast<CGrovView*>(CWnd::FromHandle(parent->GetDlgItem(static_cast<int>(frame_ids::kFirstPane))));
    }
    const CChart* chart = view ? view->GetChart() : nullptr;
    if (!chart) {
        if (GetTabCount() > 0) {
            DeleteAllTabs();
            Invalidate(true);
        }
        m_chart = nullptr;
        return;
    }
    const int current = chart->GetCurrentLayerIndex();
    // A different chart with no current layer yet leaves the present tabs as they are; the same
    // chart without one skips the rebuild but still has its tabs enabled or disabled below.
    if (current < 0 && chart != m_chart)
        return;
    if (current >= 0 && (chart != m_chart || chart->GetLayerChangeCount() != m_layerChangeCount ||
                         GetCurSel() != current || GetTabCount() != chart->GetLayerCount())) {
        DeleteAllTabs();
        for (int i = 0; i < chart->GetLayerCount(); ++i)
            InsertTab(i, chart->GetLayer(i)->GetName(), 0, false, false);
        // Selected while the new tabs are all still enabled, since SelectTab refuses a disabled
        // one; a current layer that is locked or hidden is thus still shown as selected. No
        // notification goes out, as the choice came from the chart.
        SelectTab(current, false);
        m_chart = chart;
        m_layerChangeCount = chart->GetLayerChangeCount();
        Invalidate(true);
    }
    for (int i = 0; i < chart->GetLayerCount() && i < GetTabCount(); ++i) {
        const CLayer* layer = chart->GetLayer(i);
        // Locked or hidden layers cannot be picked by a click. EnableTab repaints only on a
        // change, so running this on each update is cheap.
        EnableTab(i, !layer->IsLocked() && layer->IsVisible());
    }
}

HMENU CLayerTabBar::LoadContextMenu() {
    return ::LoadMenuA(GetResourceModule(), MAKEINTRESOURCEA(IDM_LAYER_TAB));
}

}  // namespace ledgrove
