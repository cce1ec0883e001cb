// The gallery bar and its gallery: pages, tabs and their layout.
#include "ui/palettes/gallery_bar.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/editing/commands/command_ids.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/color_well.h"
#include "platform/controls/painting.h"
#include "platform/framework/common_controls.h"
#include "resources/commands_ids.h"
#include "resources/dialogs_ids.h"
#include "resources/format_ids.h"
#include "resources/palettes_ids.h"
#include "ui/commands/format_wells.h"
#include "ui/common/command_table.h"
#include "ui/dialogs/font/font_gallery_page.h"
#include "ui/palettes/gallery_page.h"

namespace ledgrove {
namespace {

// Keeps page windows under one strip of tabs and places that gallery in a docking bar. m_pages
// holds the pages in tab order, hidden ones included, and m_current the page in view; after a
// change, RebuildTabs, LayOut and ShowCurrent bring the strip and the windows into line with them.
// The bar builds its attribute pages from the tables below, and other pages come in through
// AddPage. A saved state is read by RestoreChildWindowState and waits in m_savedTabs until
// InitWindow has created the pages that it speaks of.
constexpr UINT kTabsId = 1;

/// The edge of the pages along which the alignment lays the tabs; across the top when it names none.
TabEdge EdgeOf(DWORD alignment) {
    // The order counts when an alignment has more than one of these bits: the first match wins, so
    // left goes before top.
    static constexpr std::pair<DWORD, TabEdge> kEdges[] = {
        {gallery_alignment::kTabsLeft, TabEdge::Left},
        {gallery_alignment::kTabsAbove, TabEdge::Top},
        {gallery_alignment::kTabsRight, TabEdge::Right},
        {gallery_alignment::kTabsBelow, TabEdge::Bottom},
    };
    for (const auto& [bit, edge] : kEdges) {
        if ((alignment & bit) != 0)
            return edge;
    }
    return TabEdge::Top;
}

// Compares the whole value, not single bits, so that an alignment read from a saved state is taken
// only if it is exactly one of the four.
bool IsGalleryAlignment(DWORD alignment) {
    using namespace gallery_alignment;
    return alignment == kLeft || alignment == kRight || alignment == kTop || alignment == kBottom;
}
/// The bar's width beside its frame: the widest well, the shadows' seven cells, or two columns of the catalogue's
/// cells and a scroll bar, with the tabs down its side.
constexpr int kDefaultWidth = 256;

/// The saved state of the tabs.
constexpr std::uint32_t kStateVersion = 0x40002;
// Each record is an id, a length in bytes and then that many bytes, which lets a reader step over
// a record that it does not know.
constexpr std::uint32_t kTabsRecord = 0xE000001;
constexpr std::uint32_t kAlignmentRecord = 0xE000002;
constexpr std::uint32_t kEndRecord = 0xE000FFF;
// Four 32-bit values for each tab, 16 bytes: enabled, current, tab id and selected well. Saving
// and restoring must keep to this order.
constexpr std::uint32_t kTabStateSize = 4 * sizeof(std::int32_t);

/// A well of an attribute page: its window class, its control id, which names its title too, and, for a colour well,
/// its style.
struct WellSpec {
    const char* windowClass;
    CommandId id;
    /// 0 for the title of the control's command.
    ResourceId title = 0;
    DWORD style = 0;
};

/// A button under a well: the well's index on its page, the button's text and the command that it sends the well.
struct WellButtonSpec {
    int well;
    ResourceId text;
    UINT id;
};

/// The colour wells offer the automatic colour and more colours as the format toolbar's do; the fill's well shows its
/// automatic colour as a fill takes it, the window's colour.
constexpr DWORD kSpecialColors = kColorWellAutomatic | kColorWellMoreColors;
constexpr DWORD kFillSpecialColors = kSpecialColors | kColorWellFill;

/// The attribute pages, in the order of their tabs; the text page comes second.
struct AttributePageSpec {
    ResourceId title;
    CommandId command;
    std::array<WellSpec, 3> wells;
    // How many of the three places are used. The line ends page fills two, and the third stays
    // empty and must not be made into a well.
    int wellCount;
    std::array<WellButtonSpec, 4> buttons;
    int buttonCount;
};
// Counted from 0, so the text page is created just before the second entry below: fill, text,
// line, line ends, shadow.
constexpr int kTextPagePosition = 1;
constexpr AttributePageSpec kAttributePages[] = {
    {IDS_GALLERY_FILL_TAB,
     cmd::kFill,
     {{{kColorWellClass, IDS_CMD_FILL_COLOR_CONTROL, 0, kFillSpecialColors},
       {"VRNSF_PatternWell", well_ids::kPattern},
       {kGradientWellClass, well_ids::kGradient, IDS_GRADIENT_GALLERY}}},
     3,
     {{{2, IDS_FILL_TO, well_commands::kSecondColor},
       {2, IDS_FILL_FROM, well_commands::kFirstColor},
       {1, IDS_FILL_BACKGROUND, well_commands::kSecondColor},
       {1, IDS_FILL_COLOR, well_commands::kFirstColor}}},
     4},
    {IDS_GALLERY_LINE_TAB,
     cmd::kLineAndBorder,
     {{{"VRNSF_LineStyleWell", well_ids::kLineStyle},
       {"VRNSF_LineWidthWell", well_ids::kLineWeight},
       {kColorWellClass, IDS_CMD_LINE_COLOR_CONTROL, 0, kSpecialColors}}},
     3,
     {},
     0},
    {IDS_LINE_ENDS_TAB,
     cmd::kArrowheads,
     {{{"VRNSF_ArrowWell", well_ids::kSourceArrow}, {"VRNSF_ArrowWell", well_ids::kDestinationArrow}}},
     2,
     {},
     0},
    {IDS_GALLERY_SHADOW_TAB,
     cmd::kShadowAnd3DDialog,
     {{{"VRNSF_ShadowWell", well_ids::kShadow}, {"VRNSF_3DWell", well_ids::kThreeD}}},
     2,
     {},
     0},
};

}  // namespace

// The gallery.

bool CGalleryWnd::Create(HWND parent) {
    const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, {0, 0, 200, 200}, parent, 0))
        return false;
    if (!m_strip.Create(m_hWnd, kTabsId))
        return false;
    // SetAlignment also works before there is a window, so the edge is taken from m_alignment
    // here, ahead of the first layout.
    m_strip.SetEdge(EdgeOf(m_alignment));
    m_strip.SetSelectHandler([this](int position) { OnTabClicked(position); });
    LayOut();
    return true;
}

CGalleryWnd::Page* CGalleryWnd::Find(HWND page) {
    // The pointer leads into m_pages and is good only until a page is added, removed or moved.
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    return found == m_pages.end() ? nullptr : &*found;
}

const CGalleryWnd::Page* CGalleryWnd::Find(HWND page) const {
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    return found == m_pages.end() ? nullptr : &*found;
}

void CGalleryWnd::Add(HWND page, const std::string& title, int marker, bool select) {
    if (!page)
        return;
    // Adding a page that is already known renames it and shows it again; its place, marker and id
    // stay as they were.
    if (Page* existing = Find(page)) {
        existing->title = title;
        existing->shown = true;
    } else {
        // Ids are given out in the order of adding, and a saved state names its tabs by them.
        // Changing the order in which CreatePages adds its pages would make older states point to
        // other tabs.
        m_pages.push_back({page, title, marker, true, m_nextId++});
    }
    // The first page becomes current even when its caller did not ask for that.
    if (select || !m_current)
        m_current = page;
    RebuildTabs();
    LayOut();
}

bool CGalleryWnd::Remove(HWND page) {
    // Takes away shown pages only; a hidden one needs RemoveHidden.
    const Page* found = Find(page);
    if (!found || !found->shown)
        return false;
    // The entry goes before the window is destroyed, so that whatever the destruction sets off no
    // longer finds the page here.
    std::erase_if(m_pages, [&](const Page& each) { return each.window == page; });
    if (::IsWindow(page))
        ::DestroyWindow(page);
    // RebuildTabs picks the first shown page when none is current.
    if (m_current == page)
        m_current = nullptr;
    RebuildTabs();
    LayOut();
    return true;
}

bool CGalleryWnd::RemoveHidden(HWND page) {
    const Page* found = Find(page);
    // The counterpart of Remove for pages without a tab. As a hidden page is neither in the strip
    // nor in view, no new layout is needed.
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
    // Hiding the current page gives up its place, and RebuildTabs then moves on to the first page
    // that is still shown.
    if (!show && m_current == page)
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
    // A hidden page cannot become current, so it has to be shown first, as CGalleryBar::ShowPane
    // does.
    if (!found || !found->shown)
        return;
    m_current = page;
    RebuildTabs();
    ShowCurrent();
}

void CGalleryWnd::EnableTab(HWND page, bool enabled) {
    Page* found = Find(page);
    if (!found || found->enabled == enabled)
        return;
    // The tab stays in the strip; OnTabClicked asks for this flag and ignores clicks on a disabled
    // page.
    found->enabled = enabled;
    ::EnableWindow(page, enabled);
}

bool CGalleryWnd::IsTabEnabled(HWND page) const {
    const Page* found = Find(page);
    return found && found->enabled;
}

HWND CGalleryWnd::GetPageAt(int position) const {
    // Positions count shown pages only. With the pages A, B (hidden) and C, position 1 is C, and
    // position 2 gives null.
    int index = 0;
    for (const Page& page : m_pages) {
        if (page.shown && index++ == position)
            return page.window;
    }
    return nullptr;
}

std::int32_t CGalleryWnd::GetTabId(int position) const {
    const HWND page = GetPageAt(position);
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    // Gives 0 when there is no tab at the position.
    return page && found != m_pages.end() ? found->id : 0;
}

int CGalleryWnd::GetMarker(HWND page) const {
    const auto found = std::ranges::find(m_pages, page, &Page::window);
    // -1 stands for a window that is not a page here; the attribute pages and the text page have
    // the marker 0.
    return found == m_pages.end() ? -1 : found->marker;
}

int CGalleryWnd::FindTab(std::int32_t id) const {
    // Counts as GetPageAt does, so the result can be passed to it. A hidden page is not found and
    // gives -1, even if its id matches.
    int position = 0;
    for (const Page& page : m_pages) {
        if (!page.shown)
            continue;
        if (page.id == id)
            return position;
        ++position;
    }
    return -1;
}

void CGalleryWnd::MoveTab(int from, int to) {
    const HWND moved = GetPageAt(from);
    const HWND before = GetPageAt(to);
    if (!moved || !before || moved == before)
        return;
    const auto source = std::ranges::find(m_pages, moved, &Page::window);
    // A copy is taken because erasing invalidates the iterator; the target is likewise looked up
    // only after the erase.
    const Page page = *source;
    m_pages.erase(source);
    const auto target = std::ranges::find(m_pages, before, &Page::window);
    // Moving right inserts behind the target and moving left in front of it, so the page ends up
    // at position to. From A B C D, moving 0 to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    m_pages.insert(from < to ? std::next(target) : target, page);
    RebuildTabs();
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
    std::vector<std::string> titles;
    // Stays -1 when no shown page is current, and the strip is then given no selection.
    int selected = -1;
    for (const Page& page : m_pages) {
        if (!page.shown)
            continue;
        // Here a lost current page is replaced: the first shown page takes over. With no page
        // shown, m_current stays null.
        if (!m_current)
            m_current = page.window;
        if (page.window == m_current)
            selected = static_cast<int>(titles.size());
        titles.push_back(page.title);
    }
    m_strip.SetTabs(std::move(titles), selected);
}

Size CGalleryWnd::GetTabSize() const {
    const Rect client = GetClientRect();
    // The strip's thickness depends on the length that it has to lay its tabs along: the height at
    // a side, the width at the top or bottom.
    if (IsVerticalEdge(m_strip.GetEdge()))
        return {m_strip.GetThickness(client.Height()), client.Height()};
    return {client.Width(), m_strip.GetThickness(client.Width())};
}

Rect CGalleryWnd::GetPageRect() const {
    const Rect client = GetClientRect();
    const Size tabs = GetTabSize();
    // With tabs 24 wide at the left of a window of 256 by 500, depth is 256 and the pages get the
    // 232 along the right edge. Tabs thicker than the window leave 0, not a negative size.
    const int thickness = IsVerticalEdge(m_strip.GetEdge()) ? tabs.cx : tabs.cy;
    const int depth = IsVerticalEdge(m_strip.GetEdge()) ? client.Width() : client.Height();
    // What the tabs leave of the window.
    return BandAlong(client, OppositeEdge(m_strip.GetEdge()), std::max(0, depth - thickness));
}

void CGalleryWnd::SetAlignment(DWORD alignment) {
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    m_strip.SetEdge(EdgeOf(alignment));
    LayOut();
}

void CGalleryWnd::Hide(bool hide) {
    // Hides the pages but not the strip, and m_current is kept, so unfolding brings back the same
    // page.
    m_hidden = hide;
    LayOut();
}

void CGalleryWnd::LayOut() {
    // Can be called before the windows exist, for example by SetAlignment, and then does nothing.
    if (!IsWindow() || !m_strip.IsWindow())
        return;
    const Rect client = GetClientRect();
    const Rect pages = GetPageRect();
    const Size tabs = GetTabSize();
    const Rect strip = BandAlong(client, m_strip.GetEdge(), IsVerticalEdge(m_strip.GetEdge()) ? tabs.cx : tabs.cy);
    m_strip.MoveWindow(strip);
    m_strip.Invalidate();
    // The frame is laid out several times as the editor starts, mostly at the gallery's size of before: a page that
    // stays where it is is not moved again, which would ask the window system each time all the same.
    for (const Page& page : m_pages) {
        // GetWindowRect answers in screen coordinates, while pages is relative to the gallery.
        // Both corners are converted, so that the two can be compared.
        RECT place{};
        ::GetWindowRect(page.window, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
        if (Rect{place.left, place.top, place.right, place.bottom} != pages)
            ::MoveWindow(page.window, pages.left, pages.top, pages.Width(), pages.Height(), TRUE);
    }
    ShowCurrent();
}

void CGalleryWnd::ShowCurrent() {
    for (const Page& page : m_pages) {
        // A page is in view only if the gallery is not folded, the page has a tab and it is the
        // current one. SW_SHOWNA shows it without activating it.
        const bool visible = !m_hidden && page.shown && page.window == m_current;
        ::ShowWindow(page.window, visible ? SW_SHOWNA : SW_HIDE);
    }
}

void CGalleryWnd::OnTabClicked(int position) {
    const HWND page = GetPageAt(position);
    if (!page || !IsTabEnabled(page))
        return;
    // Set before unfolding, because the unfold handler leads back into Hide and LayOut, which show
    // whichever page is current at that moment.
    m_current = page;
    // A click on a folded gallery's tab opens it at that page.
    if (m_hidden && m_unfold)
        m_unfold();
    ShowCurrent();
    // The page's content hears that it is now the one in use.
    if (const HWND content = ::GetWindow(m_current, GW_CHILD))
        ::SetFocus(content);
}

bool CGalleryWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CGalleryWnd> kMessages[] = {
        On<WM_SIZE, &CGalleryWnd::LayOut>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// The bar.

CGalleryBar::CGalleryBar(CFrameWnd& owner) : CDockingWindow(&owner, "Gallery") {
    // Sizes at 96 dots per inch, for the screen's resolution.
    DockingPosition position;
    position.side = DockSide::Left;
    // The corner at 60, 120 is not scaled, only the extent. At 96 dots per inch the bar floats
    // from 60, 120 to 316, 620.
    position.floatRect = {60, 120, 60 + ScaleToScreen(kDefaultWidth), 120 + ScaleToScreen(500)};
    position.horizontalSize = {ScaleToScreen(600), ScaleToScreen(220)};
    position.verticalSize = {ScaleToScreen(kDefaultWidth), ScaleToScreen(500)};
    SetPositionInfo(position);
}

CGalleryBar::~CGalleryBar() {
    if (m_gallery.IsWindow())
        m_gallery.DestroyWindow();
}

CGalleryBar* GalleryBarOf(HWND frame) {
    // Null for no window as well as for a window that is not a gallery frame, so callers can pass
    // any handle.
    const auto* owner = frame ? dynamic_cast<const CGalleryFrame*>(CWnd::FromHandle(frame)) : nullptr;
    return owner ? owner->GetGalleryBar() : nullptr;
}

HWND CGalleryBar::OnCreateWindow() {
    m_gallery.Create(m_hWnd);
    // Goes through the bar's Hide and not the gallery's alone, so that the docking window unfolds
    // along with its pages.
    m_gallery.SetUnfoldHandler([this] { Hide(false); });
    return m_gallery.GetSafeHwnd();
}

HWND CGalleryBar::CreatePaletteWindow() {
    // The gallery is the parent of the new window, so the bar has to be created before that window
    // can be.
    MaybeCreate();
    if (!m_gallery.IsWindow())
        return nullptr;
    // Static, so the class is registered on the first call and its name is used again for each
    // later palette.
    static const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
    const Rect pages = m_gallery.GetPageRect();
    // At least 10 by 10, even while a folded or small bar leaves the pages no room. The window
    // becomes a page only when AddPage is called with it.
    return CreateChildControl(
        windowClass.c_str(), "", WS_CLIPCHILDREN,
        {pages.left, pages.top, pages.left + std::max(10, pages.Width()), pages.top + std::max(10, pages.Height())},
        m_gallery.GetSafeHwnd(), 0, nullptr, WS_EX_CLIENTEDGE);
}

void CGalleryBar::AddPage(HWND page, const std::string& title, int marker, bool select) {
    if (!m_gallery.IsWindow())
        return;
    m_gallery.Add(page, title, marker, select || m_selectNewPages);
    // Only an explicit select brings a closed bar into view; a page selected merely through
    // m_selectNewPages does not.
    if (select && !GetVisibleState())
        SetVisibleState(true);
}

CGalleryPage* CGalleryBar::GetAttributePage(std::size_t index) const {
    // Counts the attribute pages in the order of their creation, without the text page, and not by
    // tab position, which the user can change.
    return index < m_attributePages.size() ? m_attributePages[index].get() : nullptr;
}

CGalleryPage* CGalleryBar::PageOf(HWND window) const {
    for (const auto& page : m_attributePages) {
        if (page->GetSafeHwnd() == window)
            return page.get();
    }
    // The text page gives null too, as it is kept in m_fontPage and has no wells.
    return nullptr;
}

void CGalleryBar::CreatePages() {
    // The window classes have to be registered before AddWell creates controls of them.
    RegisterColorWellClass();
    RegisterFormatWells();
    int position = 0;
    for (const AttributePageSpec& spec : kAttributePages) {
        if (position++ == kTextPagePosition)
            CreateTextPage();
        auto page = std::make_unique<CGalleryPage>(*this, LoadResString(spec.title));
        page->SetCommandID(spec.command);
        // A page whose window cannot be created is dropped without a tab, and the pages after it
        // move up by one.
        if (!page->CreatePageWindow(m_gallery.GetSafeHwnd()))
            continue;
        // The wells come first, since each button below refers to its well by index.
        for (int index = 0; index < spec.wellCount; ++index) {
            const WellSpec& well = spec.wells[index];
            page->AddWell(well.windowClass, well.id, well.style,
                          well.title ? LoadResString(well.title) : LoadCommandTexts(well.id).toolTip);
        }
        for (int index = 0; index < spec.buttonCount; ++index) {
            const WellButtonSpec& button = spec.buttons[index];
            // The labels of the format dialog's colour boxes, without their colons, name the buttons.
            std::string text = MenuToToolTip(LoadResString(button.text));
            if (text.ends_with(':'))
                text.pop_back();
            page->AddWellButton(button.well, text, button.id);
        }
        // The gallery holds only the window and the title; the page object is owned by
        // m_attributePages.
        m_gallery.Add(page->GetSafeHwnd(), page->GetTitle(), 0, false);
        m_attributePages.push_back(std::move(page));
    }
}

void CGalleryBar::CreateTextPage() {
    auto font = std::make_unique<CFontGalleryPage>();
    // On failure the gallery simply has no text tab, and the font page is destroyed with the local
    // pointer.
    if (font->Create(m_gallery.GetSafeHwnd(), m_gallery.GetPageRect())) {
        m_gallery.Add(font->GetSafeHwnd(), font->GetWindowText(), 0, false);
        m_fontPage = std::move(font);
    }
}

void CGalleryBar::InitWindow() {
    const bool selectNew = m_selectNewPages;
    m_selectNewPages = false;
    CreatePages();
    m_selectNewPages = selectNew;
    // A bar that floats keeps the side its tabs faced; docked, the side it docks at decides.
    if (m_savedAlignment)
        m_gallery.SetAlignment(*m_savedAlignment);
    for (int position = 0; position < kSavedTabs && !m_savedTabs.empty(); ++position) {
        const TabState state = m_savedTabs.front();
        m_savedTabs.pop_front();
        // Places are settled from left to right, so a later move does not disturb an earlier one.
        // With the tabs 1 2 3 and the saved order 3 1 2, the first step moves position 2 to 0, and
        // the other two are then in place.
        if (const int at = m_gallery.FindTab(state.id); at >= 0 && at != position)
            m_gallery.MoveTab(at, position);
        const HWND page = m_gallery.GetPageAt(position);
        // Only the attribute pages keep a place; a palette's page that stands there now is left as it is.
        if (!page || m_gallery.GetMarker(page) != 0)
            continue;
        if (state.current)
            m_gallery.SetCurSel(page);
        // A selection beyond the page's wells would leave it showing none.
        if (CGalleryPage* attributes = PageOf(page);
            attributes && state.wellSelection >= 0 && state.wellSelection < attributes->GetWellCount())
            attributes->SetWellSel(state.wellSelection);
    }
    // A state with more than one tab record holds more entries than the loop takes; what is left
    // is dropped.
    m_savedTabs.clear();
}

void CGalleryBar::SaveChildWindowState(ByteSink& sink) const {
    sink.Write<std::uint32_t>(kStateVersion);
    sink.Write<std::uint32_t>(kTabsRecord);
    sink.Write<std::uint32_t>(kSavedTabs * kTabStateSize);
    // Written from the last position to the first, which RestoreChildWindowState turns round
    // again.
    for (int position = kSavedTabs - 1; position >= 0; --position) {
        const HWND page = m_gallery.IsWindow() ? m_gallery.GetPageAt(position) : nullptr;
        const bool attributes = page && m_gallery.GetMarker(page) == 0;
        const CGalleryPage* gallery = attributes ? PageOf(page) : nullptr;
        // Positions without a page, or with one of another marker, still get their four values,
        // since the record's length is fixed.
        sink.Write<std::int32_t>(attributes ? 1 : 0);
        sink.Write<std::int32_t>(attributes && m_gallery.GetCurrentPage() == page ? 1 : 0);
        sink.Write<std::int32_t>(attributes ? m_gallery.GetTabId(position) : 0);
        // -1 means that there is no well to select, as for the text page, which has a tab id but
        // no wells.
        sink.Write<std::int32_t>(gallery ? gallery->GetWellSel() : -1);
    }
    // The side that the tabs face, which a floating bar keeps; a reader that does not know the record skips it.
    sink.Write<std::uint32_t>(kAlignmentRecord);
    sink.Write<std::uint32_t>(sizeof(std::uint32_t));
    // Before the gallery has a window, the alignment restored earlier is written again, so it is
    // not lost when the bar was never opened.
    sink.Write<std::uint32_t>(m_gallery.IsWindow() ? m_gallery.GetAlignment() : m_savedAlignment.value_or(0));
    sink.Write<std::uint32_t>(kEndRecord);
    sink.Write<std::uint32_t>(0);
}

bool CGalleryBar::RestoreChildWindowState(ByteSource& source) {
    // A missing or different version is no error: the bar keeps its defaults and answers true.
    if (source.BytesLeft() < sizeof(std::uint32_t) || source.Read<std::uint32_t>() != kStateVersion)
        return true;
    std::deque<TabState> saved;
    while (source.BytesLeft() >= 2 * sizeof(std::uint32_t)) {
        const auto id = source.Read<std::uint32_t>();
        const auto length = source.Read<std::uint32_t>();
        // A length beyond the bytes left ends the reading before anything is read past the end;
        // records read up to then still count.
        if (id == kEndRecord || length > source.BytesLeft())
            break;
        if (id == kAlignmentRecord && length == sizeof(std::uint32_t)) {
            const DWORD alignment = source.Read<std::uint32_t>();
            if (IsGalleryAlignment(alignment))
                m_savedAlignment = alignment;
            continue;
        }
        // Unknown records are stepped over by their length, and so is a tab record made for
        // another number of tabs, whose values would not line up.
        if (id != kTabsRecord || length != kSavedTabs * kTabStateSize) {
            source.Skip(length);
            continue;
        }
        for (int index = 0; index < kSavedTabs; ++index) {
            TabState state{};
            state.enabled = source.Read<std::int32_t>() != 0;
            state.current = source.Read<std::int32_t>() != 0;
            state.id = source.Read<std::int32_t>();
            state.wellSelection = source.Read<std::int32_t>();
            // Stored from the last position to the first: each goes to the front.
            saved.push_front(state);
        }
    }
    // The states wait here until InitWindow applies them, while the alignment below takes effect
    // at once if the gallery has its window.
    m_savedTabs = std::move(saved);
    if (m_savedAlignment && m_gallery.IsWindow())
        m_gallery.SetAlignment(*m_savedAlignment);
    // A saved current tab is to stay in front, so pages that arrive later through AddPage no
    // longer select themselves.
    if (std::ranges::any_of(m_savedTabs, &TabState::current))
        m_selectNewPages = false;
    return true;
}

void CGalleryBar::UpdateAlignment() {
    static constexpr std::pair<DockSide, DWORD> kAlignments[] = {
        {DockSide::Left, gallery_alignment::kLeft},
        {DockSide::Right, gallery_alignment::kRight},
        {DockSide::Top, gallery_alignment::kTop},
        {DockSide::Bottom, gallery_alignment::kBottom},
    };
    // A floating bar keeps the alignment that it had.
    const auto found = std::ranges::find(kAlignments, GetDockingSide(), &std::pair<DockSide, DWORD>::first);
    // Ends early when nothing changes, which matters because this runs each time the window's
    // position changes.
    if (!m_gallery.IsWindow() || found == std::end(kAlignments) || m_gallery.GetAlignment() == found->second)
        return;
    m_gallery.SetAlignment(found->second);
    // A folded bar is as thick as its tabs, which now lie another way.
    if (IsHidden() && GetOwnerFrame())
        GetOwnerFrame()->RecalcLayout();
}

bool CGalleryBar::OnWndMsg(Message& message) {
    // The docking window handles the message first, and only then is the side it is docked at
    // read.
    const bool handled = CDockingWindow::OnWndMsg(message);
    if (message.id == WM_WINDOWPOSCHANGED)
        UpdateAlignment();
    return handled;
}

Size CGalleryBar::GetHideSize() const {
    // Floating, the bar folds as the docking window does; docked, it shrinks to the strip of tabs.
    if (!m_gallery.IsWindow() || IsFloating())
        return CDockingWindow::GetHideSize();
    return GetFoldedSizeAround(m_gallery.GetTabSize());
}

void CGalleryBar::Hide(bool hide) {
    // The gallery hides its pages first; the docking window then folds the bar around what is
    // left.
    m_gallery.Hide(hide);
    CDockingWindow::Hide(hide);
    // Docked, the tabs stay in sight to open a page again.
    if (hide && m_gallery.IsWindow() && !IsFloating())
        m_gallery.ShowWindow(SW_SHOWNA);
}

bool CGalleryBar::HasHideState() const {
    return !IsHorizontalSide(GetDockingSide());
}

void CGalleryBar::ShowPane(HWND page, bool show) {
    // Shown before it is selected, since SetCurSel ignores a page that is hidden.
    m_gallery.ShowPane(page, show);
    if (show)
        m_gallery.SetCurSel(page);
    // Showing a page also opens a closed bar, but hiding one never closes it.
    if (show && !GetVisibleState())
        SetVisibleState(true);
}

}  // namespace ledgrove
