// The gallery bar and its gallery: pages, tabs and their layout.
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
constexpr int kTabsHeight = 24;

std::vector<CGalleryBar*>& AllGalleryBars() {
    static std::vector<CGalleryBar*> bars;
    return bars;
}

}  // namespace

// The gallery.

bool CGalleryWnd::Create(HWND parent) {
    const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 200}, parent, 0))
        return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
    ::InitCommonControlsEx(&controls);
    m_tabs = ::CreateWindowExA(
        0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TCS_FOCUSNEVER | TCS_MULTILINE, 0, 0, 0, 0,
        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kTabsId)), ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(m_tabs, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    LayOut();
    return m_tabs != nullptr;
}

CGalleryWnd::Page* CGalleryWnd::Find(HWND page) {
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    return found == m_pages.end() ? nullptr : &*found;
}

void CGalleryWnd::Add(HWND page, const std::string& title, int marker, bool select) {
    if (!page)
        return;
    if (Page* existing = Find(page)) {
        existing->title = title;
        existing->shown = true;
    } else {
        m_pages.push_back({page, title, marker, true});
    }
    if (select || !m_current)
        m_current = page;
    RebuildTabs();
    LayOut();
}

bool CGalleryWnd::Remove(HWND page) {
    const Page* found = Find(page);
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

bool CGalleryWnd::RemoveHidden(HWND page) {
    const Page* found = Find(page);
    if (!found || found->shown)
        return false;
    std::erase_if(m_pages, [&](const Page& each) { return each.window == page; });
    if (::IsWindow(page))
        ::DestroyWindow(page);
    return true;
}

void CGalleryWnd::ShowPane(HWND page, bool show) {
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

void CGalleryWnd::RenamePane(HWND page, const std::string& title) {
    if (Page* found = Find(page)) {
        found->title = title;
        RebuildTabs();
    }
}

void CGalleryWnd::SetCurSel(HWND page) {
    const Page* found = Find(page);
    if (!found || !found->shown)
        return;
    m_current = page;
    RebuildTabs();
    ShowCurrent();
}

std::vector<HWND> CGalleryWnd::GetPages() const {
    std::vector<HWND> pages;
    for (const Page& page : m_pages) {
        if (page.shown)
            pages.push_back(page.window);
    }
    return pages;
}

void CGalleryWnd::RebuildTabs() {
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

Rect CGalleryWnd::GetPageRect() const {
    const Rect client = GetClientRect();
    // The tabs take as many rows as their names need at this width.
    int tabsHeight = kTabsHeight;
    if (m_tabs && ::SendMessageA(m_tabs, TCM_GETITEMCOUNT, 0, 0) > 0) {
        RECT display{0, 0, client.right, client.bottom};
        ::SendMessageA(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
        tabsHeight = std::max(kTabsHeight, static_cast<int>(display.top));
    }
    return {0, tabsHeight + 2, client.right, std::max<int>(tabsHeight + 2, client.bottom)};
}

void CGalleryWnd::LayOut() {
    if (!IsWindow() || !m_tabs)
        return;
    const Rect client = GetClientRect();
    ::MoveWindow(m_tabs, 0, 2, client.right, client.bottom - 2, TRUE);
    const Rect pages = GetPageRect();
    ::MoveWindow(m_tabs, 0, 2, client.right, pages.top - 2, TRUE);
    for (const Page& page : m_pages)
        ::MoveWindow(page.window, pages.left, pages.top, pages.Width(), pages.Height(), TRUE);
    ShowCurrent();
}

void CGalleryWnd::ShowCurrent() {
    for (const Page& page : m_pages)
        ::ShowWindow(page.window, page.shown && page.window == m_current ? SW_SHOWNA : SW_HIDE);
}

LRESULT CGalleryWnd::OnNotifyFromTabs(WPARAM, LPARAM details) {
    const auto* header = reinterpret_cast<const NMHDR*>(details);
    if (header->hwndFrom != m_tabs || header->code != TCN_SELCHANGE)
        return 0;
    const auto selected = ::SendMessageA(m_tabs, TCM_GETCURSEL, 0, 0);
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    if (selected >= 0 && ::SendMessageA(m_tabs, TCM_GETITEMA, selected, reinterpret_cast<LPARAM>(&item))) {
        m_current = reinterpret_cast<HWND>(item.lParam);
        ShowCurrent();
        // The page's content hears that it is now the one in use.
        if (const HWND content = ::GetWindow(m_current, GW_CHILD))
            ::SetFocus(content);
    }
    return 0;
}

bool CGalleryWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGalleryWnd> kMessages[] = {
        On<WM_SIZE, &CGalleryWnd::LayOut>(),
        On<WM_NOTIFY, &CGalleryWnd::OnNotifyFromTabs>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// The bar.

CGalleryBar::CGalleryBar(CFrameWnd& owner) : CDockingWindow(&owner, "Gallery") {
    AllGalleryBars().push_back(this);
    SetTitle(LoadResString(IDS_SHAPES_BAR_TITLE));
    DockingPosition position;
    position.side = DockSide::Left;
    position.floatRect = {60, 120, 60 + kDefaultWidth, 620};
    position.horizontalSize = {600, 220};
    position.verticalSize = {kDefaultWidth, 500};
    SetPositionInfo(position);
}

CGalleryBar::~CGalleryBar() {
    if (m_gallery.IsWindow())
        m_gallery.DestroyWindow();
    std::erase(AllGalleryBars(), this);
}

CGalleryBar* CGalleryBar::FindForFrame(HWND frame) {
    for (CGalleryBar* bar : AllGalleryBars()) {
        if (bar->GetOwnerFrame() && bar->GetOwnerFrame()->GetSafeHwnd() == frame)
            return bar;
    }
    return nullptr;
}

HWND CGalleryBar::OnCreateWindow() {
    m_gallery.Create(m_hWnd);
    return m_gallery.GetSafeHwnd();
}

HWND CGalleryBar::CreatePaletteWindow() {
    MaybeCreate();
    if (!m_gallery.IsWindow())
        return nullptr;
    static const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
    const Rect pages = m_gallery.GetPageRect();
    return ::CreateWindowExA(WS_EX_CLIENTEDGE, windowClass.c_str(), "", WS_CHILD | WS_CLIPCHILDREN, pages.left,
                             pages.top, std::max(10, pages.Width()), std::max(10, pages.Height()),
                             m_gallery.GetSafeHwnd(), nullptr, ::GetModuleHandleA(nullptr), nullptr);
}

void CGalleryBar::AddPage(HWND page, const std::string& title, int marker, bool select) {
    if (!m_gallery.IsWindow())
        return;
    m_gallery.Add(page, title, marker, select);
    if (select && !GetVisibleState())
        SetVisibleState(true);
}

void CGalleryBar::ShowPane(HWND page, bool show) {
    m_gallery.ShowPane(page, show);
    if (show && !GetVisibleState())
        SetVisibleState(true);
}

}  // namespace ledgrove
