// The output window and its control.
#include "ui/shell/output_window.h"

#include <algorithm>

#include "core/model/events/macro_events.h"
#include "core/ports/application_event_port.h"
#include "platform/controls/painting.h"
#include "platform/framework/paint_context.h"

namespace ledgrove {
namespace {

// Keeps lines of output in named categories and shows one category at a time, with a tab for each
// below a list. The control's own data is the master copy and its child windows mirror it: most
// changes edit the data and then call Refill, while a new line in the current category is appended
// directly. Line identifiers travel as item data of the list, so a double click can report its
// line through a callback that all the controls share. The docking window wraps one control,
// passes calls on to it and registers itself so that it can be found by its frame.
constexpr UINT kTabsId = 1;
constexpr UINT kListId = 2;
/// The bar's height below its frame, and its title's strip.
constexpr char kTitle[] = "Output Window";

// There is one callback for the whole program, so a later SetCallback replaces the earlier one for
// every control.
COutputWnd::LineCallback g_lineCallback = nullptr;

std::vector<COutputWindow*>& AllOutputWindows() {
    // The pointers do not own anything. The constructor adds a window and the destructor takes it
    // out, so an entry is valid as long as it is listed.
    static std::vector<COutputWindow*> windows;
    return windows;
}

/// Every output control tells the macro projects of the user's action on a line.
void NotifyOutputLine(std::uint32_t lineId, std::int16_t* flag) {
    std::int16_t ignored = 0;
    // Without a flag the event gets the local zero, and the notification below says through its
    // second argument whether there was one.
    FireOutputLineEvent(lineId, flag ? *flag : ignored);
    RaiseOutputWindowNotify(static_cast<std::int32_t>(lineId), flag != nullptr);
}

HFONT InterfaceFont() {
    return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

}  // namespace

// --- The control ---

void COutputWnd::SetCallback(LineCallback callback) {
    g_lineCallback = callback;
}

bool COutputWnd::Create(HWND parent, const Rect& rect) {
    const std::string windowClass =
        RegisterWindowClass(0, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_WINDOW));
    if (!CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, 0))
        return false;
    // LBS_NOTIFY makes the list send the double click that OnCommandFromList waits for.
    // LBS_NOINTEGRALHEIGHT lets it take exactly the height that LayOut gives it, with no gap above
    // the tabs.
    if (!m_tabs.Create(WS_VISIBLE | WS_CLIPSIBLINGS | TCS_BOTTOM, {}, m_hWnd, kTabsId) ||
        !m_list.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, {}, m_hWnd, kListId,
                       WS_EX_CLIENTEDGE))
        return false;
    for (CWnd* child : {static_cast<CWnd*>(&m_tabs), static_cast<CWnd*>(&m_list)})
        child->SetFont(InterfaceFont(), false);
    LayOut();
    // Categories and lines may have been added before the windows existed; this brings them in.
    Refill();
    return true;
}

COutputWnd::Category* COutputWnd::FindCategory(const std::string& name) {
    const auto found = std::ranges::find(m_categories, name, &Category::name);
    // The pointer leads into the vector, so it is good only until a category is added or removed.
    return found == m_categories.end() ? nullptr : &*found;
}

const COutputWnd::Category* COutputWnd::FindCategory(const std::string& name) const {
    const auto found = std::ranges::find(m_categories, name, &Category::name);
    return found == m_categories.end() ? nullptr : &*found;
}

void COutputWnd::AddCategory(const std::string& name) {
    // Names are unique, which lets the other methods use a name as the key. Adding a known one
    // changes nothing.
    if (FindCategory(name))
        return;
    m_categories.push_back({name, {}});
    Refill();
}

void COutputWnd::RemoveCategory(const std::string& name) {
    const auto found = std::ranges::find(m_categories, name, &Category::name);
    if (found == m_categories.end())
        return;
    const auto index = static_cast<std::size_t>(found - m_categories.begin());
    m_categories.erase(found);
    // Keeps the same category current where possible. With three categories and the third current
    // (2), removing the first gives 1, the same category. Removing the current one shows the
    // category that moves into its place, or the one before it if it was the last. Removing the
    // sole category leaves 0 with an empty vector, which the readers check for.
    if (m_current > index || m_current >= m_categories.size())
        m_current = m_current > 0 ? m_current - 1 : 0;
    Refill();
}

void COutputWnd::SetCurrentCategory(const std::string& name) {
    const auto found = std::ranges::find(m_categories, name, &Category::name);
    if (found == m_categories.end())
        return;
    m_current = static_cast<std::size_t>(found - m_categories.begin());
    Refill();
}

std::string COutputWnd::GetCurrentCategory() const {
    // An empty name means that there are no categories.
    return m_current < m_categories.size() ? m_categories[m_current].name : std::string{};
}

std::uint32_t COutputWnd::AddLine(const std::string& text, int kind, const std::string& category) {
    // Makes sure that the category exists, so the lookup below cannot return null.
    AddCategory(category);
    // The number runs across all categories of the control and is not given back when a line is
    // removed, so an old identifier does not come to mean another line.
    const std::uint32_t id = m_nextLineId++;
    FindCategory(category)->lines.push_back({id, text, kind});
    // A line for the shown category is appended without a Refill, which would rebuild the list
    // each time. A line for another category waits in the data until its tab is chosen.
    if (GetCurrentCategory() == category && m_list.IsWindow()) {
        const int row = m_list.AddString(text);
        m_list.SetItemData(row, static_cast<LPARAM>(id));
        // Scrolls so that the newest line is in view.
        m_list.SetTopIndex(row);
    }
    return id;
}

void COutputWnd::RemoveLine(std::uint32_t lineId) {
    // The caller gives no category, so each one is searched.
    for (Category& category : m_categories)
        std::erase_if(category.lines, [lineId](const Line& line) { return line.id == lineId; });
    Refill();
}

void COutputWnd::ClearCategory(const std::string& name) {
    if (Category* category = FindCategory(name)) {
        category->lines.clear();
        Refill();
    }
}

void COutputWnd::Replace(std::uint32_t lineId, const std::string& text) {
    for (Category& category : m_categories) {
        for (Line& line : category.lines) {
            if (line.id == lineId) {
                line.text = text;
                Refill();
                // An identifier belongs to one line, so the search can stop here. An unknown one
                // changes nothing and causes no redraw.
                return;
            }
        }
    }
}

std::optional<std::vector<std::string>> COutputWnd::GetOutputPane(const std::string& name) const {
    const Category* category = FindCategory(name);
    // No value means that the category does not exist; an existing one without lines gives an
    // empty vector.
    if (!category)
        return std::nullopt;
    std::vector<std::string> texts;
    for (const Line& line : category->lines)
        texts.push_back(line.text);
    return texts;
}

std::optional<std::vector<std::string>> COutputWnd::GetOutputPane(int index, std::string& name) const {
    if (index < 0 || index >= GetCategoryCount())
        return std::nullopt;
    // The name is written only for a valid index. As names are unique, the lookup by name below
    // finds this same category.
    name = m_categories[static_cast<std::size_t>(index)].name;
    return GetOutputPane(name);
}

void COutputWnd::Refill() {
    // Before Create there is nothing to fill. The data is kept, and Create calls this again.
    if (!m_tabs.IsWindow() || !m_list.IsWindow())
        return;
    m_tabs.DeleteAllItems();
    for (std::size_t index = 0; index < m_categories.size(); ++index)
        m_tabs.InsertItem(static_cast<int>(index), m_categories[index].name);
    // Setting the selection from code sends no TCN_SELCHANGE, so this does not come back through
    // OnNotifyFromTabs.
    m_tabs.SetCurSel(static_cast<int>(m_current));
    // Drawing is off while the list is emptied and filled, which avoids flicker. Turning it on
    // again repaints nothing by itself, hence the Invalidate that follows.
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    m_list.ResetContent();
    if (m_current < m_categories.size()) {
        // The identifier goes with the row as its item data, since a row number alone changes when
        // lines are removed.
        for (const Line& line : m_categories[m_current].lines)
            m_list.SetItemData(m_list.AddString(line.text), static_cast<LPARAM>(line.id));
    }
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    m_list.Invalidate(true);
    // The strip's height is measured from the first tab, which may just have appeared or gone.
    LayOut();
}

void COutputWnd::LayOut() {
    if (!m_tabs.IsWindow() || !m_list.IsWindow())
        return;
    const Rect client = GetClientRect();
    // The strip of tabs below the lines takes the height of a tab, and a little for its edge.
    const Rect tab = m_tabs.GetItemRect(0);
    // With no tabs the measured height is 0 and 20 is used. For a client 120 high and a tab of 18,
    // the strip takes 22: the list covers 0 to 98 and the tabs 98 to 120. The minimum keeps the
    // list's height from going below zero in a very small window.
    const int tabHeight = tab.Height() > 0 ? tab.Height() : 20;
    const int tabsHeight = std::min(client.Height(), tabHeight + 4);
    m_list.MoveWindow({0, 0, client.Width(), client.Height() - tabsHeight});
    m_tabs.MoveWindow({0, client.Height() - tabsHeight, client.Width(), client.Height()});
}

void COutputWnd::OnSize() {
    LayOut();
}

bool COutputWnd::OnCommandFromList(Message& message) {
    // The handle tells the list's messages from others with the same number. False passes the rest
    // on to the base class.
    if (reinterpret_cast<HWND>(message.lParam) != m_list.GetSafeHwnd() || HIWORD(message.wParam) != LBN_DBLCLK)
        return false;
    const int row = m_list.GetCurSel();
    // A double click can come with no row selected, for which GetCurSel gives a negative number.
    if (row >= 0 && g_lineCallback) {
        std::int16_t flag = 0;
        g_lineCallback(static_cast<std::uint32_t>(m_list.GetItemData(row)), &flag);
    }
    return true;
}

LRESULT COutputWnd::OnNotifyFromTabs(WPARAM, LPARAM details) {
    const auto& header = *reinterpret_cast<const NMHDR*>(details);
    if (header.hwndFrom == m_tabs.GetSafeHwnd() && header.code == TCN_SELCHANGE) {
        const int selected = m_tabs.GetCurSel();
        if (selected >= 0) {
            // The tabs are inserted in the order of the categories, so a tab's index is the
            // category's index.
            m_current = static_cast<std::size_t>(selected);
            Refill();
        }
    }
    return 0;
}

bool COutputWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<COutputWnd> kMessages[] = {
        On<WM_SIZE, &COutputWnd::OnSize>(),
        On<WM_COMMAND, &COutputWnd::OnCommandFromList>(),
        On<WM_NOTIFY, &COutputWnd::OnNotifyFromTabs>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

// --- The window ---

COutputWindow::COutputWindow(CFrameWnd& owner) : CDockingWindow(&owner, "Output") {
    AllOutputWindows().push_back(this);
    SetTitle(kTitle);
    // Sizes at 96 dots per inch, for the screen's resolution.
    DockingPosition position;
    position.side = DockSide::Bottom;
    // The size is scaled but the corner at 100, 100 is not: at 144 dots per inch, 400 by 150
    // becomes 600 by 225 from the same corner.
    position.floatRect = {100, 100, 100 + ScaleToScreen(400), 100 + ScaleToScreen(150)};
    position.horizontalSize = {ScaleToScreen(500), ScaleToScreen(120)};
    position.verticalSize = {ScaleToScreen(240), ScaleToScreen(500)};
    SetPositionInfo(position);
    COutputWnd::SetCallback(&NotifyOutputLine);
}

COutputWindow::~COutputWindow() {
    // The control's window is destroyed while its object is still whole, before the members are
    // taken apart.
    if (m_output.IsWindow())
        m_output.DestroyWindow();
    std::erase(AllOutputWindows(), this);
}

COutputWindow* COutputWindow::FindForFrame(const CFrameWnd& frame) {
    for (COutputWindow* window : AllOutputWindows()) {
        if (window->GetOwnerFrame() == &frame)
            return window;
    }
    // Null means that no output window exists for this frame; none is made here.
    return nullptr;
}

HWND COutputWindow::OnCreateWindow() {
    m_output.Create(m_hWnd, {0, 0, 200, 200});
    SetTitle(kTitle);
    return m_output.GetSafeHwnd();
}

void COutputWindow::AddCategory(const std::string& name) {
    // The window is made first, so that a new category has tabs to appear in.
    MaybeCreate();
    m_output.AddCategory(name);
}

void COutputWindow::RemoveCategory(const std::string& name) {
    m_output.RemoveCategory(name);
}

void COutputWindow::SetCurrentCategory(const std::string& name) {
    m_output.SetCurrentCategory(name);
}

std::uint32_t COutputWindow::AddLine(const std::string& text, int kind, const std::string& category) {
    // This does not create the window. A line added earlier stays in the control's data and
    // appears when Create fills the list.
    return m_output.AddLine(text, kind, category);
}

void COutputWindow::RemoveLine(std::uint32_t lineId) {
    m_output.RemoveLine(lineId);
}

LRESULT COutputWindow::OnCtlColor(WPARAM, LPARAM) {
    // The system owns this brush, so nobody here deletes it.
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}

bool COutputWindow::OnWndMsg(Message& message) {
    static constexpr MessageEntry<COutputWindow> kMessages[] = {
        On<WM_CTLCOLORSTATIC, &COutputWindow::OnCtlColor>(),
        On<WM_CTLCOLORLISTBOX, &COutputWindow::OnCtlColor>(),
    };
    return Dispatch(*this, kMessages, message) || CDockingWindow::OnWndMsg(message);
}

}  // namespace ledgrove
