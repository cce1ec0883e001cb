// The gallery bar: its pages, its tabs and its layout.
#include "ui/palettes/gallery_bar.h"

#include <commctrl.h>
#include <algorithm>

#include "platform/base/text/resource_strings.h"
#include "resources/palettes_ids.h"

namespace ledgrove {
namespace {

constexpr UINT kTabsId = 1;
/// The bar's width beside its frame: two columns of the catalogue's cells and a scroll bar.
constexpr int kDefaultWidth = 206;
constexpr int kTitleHeight = 20;
constexpr int kTabsHeight = 24;

std::vector<CGalleryBar*>& AllGalleryBars() {
    static std::vector<CGalleryBar*> bars;
    return bars;
}

HFONT InterfaceFont() {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

CGalleryBar::CGalleryBar(CFrameWnd& owner) : m_owner{owner}, m_width{kDefaultWidth} {
    AllGalleryBars().push_back(this);
}

CGalleryBar::~CGalleryBar() {
    std::erase(AllGalleryBars(), this);
    if (IsWindow())
        DestroyWindow();
}

CGalleryBar* CGalleryBar::FindForFrame(HWND frame) {
    for (CGalleryBar* bar : AllGalleryBars()) {
        if (bar->m_owner.GetSafeHwnd() == frame)
            return bar;
    }
    return nullptr;
}

bool CGalleryBar::Create(bool visible) {
    if (IsWindow())
        return true;
    if (!CControlBar::Create(m_owner, (visible ? WS_VISIBLE : 0) | WS_CLIPCHILDREN | static_cast<DWORD>(BarSide::Left),
                             kBarId))
        return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_tabs = ::CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER, 0, 0, 0,
                               0, m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabsId)),
                               ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(InterfaceFont()), FALSE);
    m_title = LoadResString(IDS_SHAPES_BAR_TITLE);
    SetWindowText(m_title);
    LayOut();
    m_owner.RecalcLayout();
    return m_tabs != nullptr;
}

HWND CGalleryBar::CreatePaletteWindow() {
    if (!IsWindow() && !Create())
        return nullptr;
    static const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
    return ::CreateWindowExA(WS_EX_CLIENTEDGE, windowClass.c_str(), "", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 10, 10,
                             m_hWnd, nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

void CGalleryBar::AddPage(HWND page, const std::string& title, int marker, bool select) {
    if (!page)
        return;
    if (Page* existing = Find(page)) {
        existing->title = title;
        existing->shown = true;
    } else {
        m_pages.push_back({page, title, marker, true});
    }
    if (select || !m_current || !::IsWindow(m_current))
        m_current = page;
    RebuildTabs();
    LayOut();
}

bool CGalleryBar::Remove(HWND page) {
    Page* found = Find(page);
    if (!found || !found->shown)
        return false;
    std::erase_if(m_pages, [&](const Page& each) { return each.window == page; });
    if (::IsWindow(page))
        ::DestroyWindow(page);
    if (m_current == page)
        m_current = nullptr;
    RebuildTabs();
    LayOut();
    return true;
}

bool CGalleryBar::RemoveHidden(HWND page) {
    Page* found = Find(page);
    if (!found || found->shown)
        return false;
    std::erase_if(m_pages, [&](const Page& each) { return each.window == page; });
    if (::IsWindow(page))
        ::DestroyWindow(page);
    return true;
}

void CGalleryBar::ShowPane(HWND page, bool show) {
    Page* found = Find(page);
    if (!found || found->shown == show)
        return;
    found->shown = show;
    if (show)
        m_current = page;
    else if (m_current == page)
        m_current = nullptr;
    RebuildTabs();
    LayOut();
}

void CGalleryBar::RenamePane(HWND page, const std::string& title) {
    if (Page* found = Find(page)) {
        found->title = title;
        RebuildTabs();
    }
}

void CGalleryBar::SelectPage(HWND page) {
    Page* found = Find(page);
    if (!found || !found->shown)
        return;
    m_current = page;
    RebuildTabs();
    ShowCurrent();
}

HWND CGalleryBar::GetCurrentPage() const {
    return m_current;
}

std::vector<HWND> CGalleryBar::GetPages() const {
    std::vector<HWND> pages;
    for (const Page& page : m_pages) {
        if (page.shown)
            pages.push_back(page.window);
    }
    return pages;
}

void CGalleryBar::SetTitle(std::string title) {
    m_title = std::move(title);
}

void CGalleryBar::OnUpdateTitleBar() {
    if (!IsWindow())
        return;
    SetWindowText(m_title);
    RECT strip{0, 0, GetClientRect().right, kTitleHeight};
    ::InvalidateRect(m_hWnd, &strip, FALSE);
}

CGalleryBar::Page* CGalleryBar::Find(HWND page) {
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    return found == m_pages.end() ? nullptr : &*found;
}

void CGalleryBar::RebuildTabs() {
    if (!m_tabs)
        return;
    ::SendMessageA(m_tabs, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const Page& page : m_pages) {
        if (!page.shown)
            continue;
        if (!m_current)
            m_current = page.window;
        TCITEMA item{};
        item.mask = TCIF_TEXT | TCIF_PARAM;
        item.pszText = const_cast<char*>(page.title.c_str());
        item.lParam = reinterpret_cast<LPARAM>(page.window);
        ::SendMessageA(m_tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
        if (page.window == m_current)
            ::SendMessageA(m_tabs, TCM_SETCURSEL, index, 0);
        ++index;
    }
}

void CGalleryBar::LayOut() {
    if (!IsWindow() || !m_tabs)
        return;
    const Rect client = GetClientRect();
    // The tabs take as many rows as their names need.
    RECT tabs{0, 0, client.right, kTabsHeight};
    ::SendMessageA(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&tabs));
    const int tabsHeight = std::max(kTabsHeight, static_cast<int>(tabs.top) + 2);
    ::MoveWindow(m_tabs, 2, kTitleHeight, client.right - 4, tabsHeight, TRUE);
    const int top = kTitleHeight + tabsHeight;
    for (const Page& page : m_pages)
        ::MoveWindow(page.window, 2, top, client.right - 4, std::max(0, client.bottom - top - 2), TRUE);
    ShowCurrent();
}

void CGalleryBar::ShowCurrent() {
    for (const Page& page : m_pages)
        ::ShowWindow(page.window, page.shown && page.window == m_current ? SW_SHOWNA : SW_HIDE);
}

Size CGalleryBar::CalcFixedLayout(bool, bool horizontal) {
    return horizontal ? Size{32767, m_width} : Size{m_width, 32767};
}

void CGalleryBar::DoPaint(HDC dc) {
    const Rect client = GetClientRect();
    RECT strip{client.left, client.top, client.right, client.top + kTitleHeight};
    ::FillRect(dc, &strip, ::GetSysColorBrush(COLOR_BTNFACE));
    const HGDIOBJ oldFont = ::SelectObject(dc, InterfaceFont());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text{strip.left + 6, strip.top, strip.right - 4, strip.bottom};
    ::DrawTextA(dc, m_title.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    ::SelectObject(dc, oldFont);
    RECT edge = strip;
    ::DrawEdge(dc, &edge, EDGE_ETCHED, BF_BOTTOM);
    RECT side{client.right - 2, client.top, client.right, client.bottom};
    ::DrawEdge(dc, &side, EDGE_ETCHED, BF_RIGHT);
}

void CGalleryBar::OnSize() {
    LayOut();
    Invalidate();
}

LRESULT CGalleryBar::OnNotifyFromTabs(WPARAM, LPARAM details) {
    const auto* header = reinterpret_cast<const NMHDR*>(details);
    if (header->hwndFrom != m_tabs || header->code != TCN_SELCHANGE)
        return 0;
    const auto selected = ::SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0);
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    if (selected >= 0 && ::SendMessageA(m_tabs, TCM_GETITEMA, selected, reinterpret_cast<LPARAM>(&item))) {
        m_current = reinterpret_cast<HWND>(item.lParam);
        ShowCurrent();
        // The catalogue hears that the page's subject is now the one in use.
        ::SetFocus(::GetWindow(m_current, GW_CHILD));
    }
    return 0;
}

bool CGalleryBar::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGalleryBar> kMessages[] = {
        On<WM_NOTIFY, &CGalleryBar::OnNotifyFromTabs>(),
    };
    if (message.id == WM_SIZE) {
        CControlBar::OnWndMsg(message);
        OnSize();
        return true;
    }
    return Dispatch(*this, kMessages, message) || CControlBar::OnWndMsg(message);
}

}  // namespace ledgrove
