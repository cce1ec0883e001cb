// The Entity Manager's list, its toolbar and its refresh once a second, which goes on while a run pumps the messages.
#include "ui/simulation/entity_manager.h"

#include <commctrl.h>

#include <algorithm>

#include "core/app/messages.h"
#include "core/data/simulation/entity.h"
#include "core/data/simulation/entity_undo.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/selection/selection.h"
#include "core/model/shapes/shape.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/framework/common_controls.h"
#include "platform/framework/control_bar.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/data_ids.h"
#include "ui/simulation/entity_properties.h"

namespace ledgrove {
namespace {

/// The background that the symbol images leave out.
constexpr COLORREF kTransparent = RGB(0xFF, 0x00, 0xFF);
// Pixels that Layout leaves between the lower edge of the toolbar and the top of the list.
constexpr int kListGap = 10;
// As long as the text buffer of a tooltip notification; OnNotify's copy still cuts one character
// more to make room for the terminating null.
constexpr std::size_t kTipLength = 80;
constexpr UINT kToolBarId = 0xE800;

// What a button demands of the chart and the list before IsCommandEnabled lets it act.
struct ToolButton {
    UINT id;
    bool needsUnprotected;
    bool needsSelection;
};
// The bar shows its buttons in this order. A command missing from the table counts as disabled, so
// OnCommand would swallow its click.
constexpr ToolButton kButtons[] = {
    {ID_ENTITY_NEW, true, false},  {ID_ENTITY_DELETE, true, true}, {ID_ENTITY_RUN, false, true},
    {ID_ENTITY_STOP, false, true}, {ID_ENTITY_PAUSE, false, true}, {ID_ENTITY_MOVE, true, true},
};

// The dialogs now alive, entered by the constructor and taken out by the destructor. The pointers
// own nothing.
std::vector<CEntityManagerDlg*>& Managers() {
    static std::vector<CEntityManagerDlg*> managers;
    return managers;
}

HWND MainWindow() {
    return Port<ViewPort>::Get().GetMainWindow();
}

/// The part of a command's string after its first line feed.
std::string TipOf(UINT id) {
    const std::string text = LoadResString(id);
    // "Creates an entity\nNew" gives "New"; a string without a line feed gives an empty text
    // rather than the whole string.
    const std::size_t lineFeed = text.find('\n');
    return lineFeed == std::string::npos ? std::string{} : text.substr(lineFeed + 1, kTipLength);
}

/// The number of the home shape when it shows one, else its text, else its name; control characters become spaces.
std::string DescribeHome(const CChart& chart, const CEntity& entity) {
    const CDiagramObject* home = chart.FindObjectById(entity.GetLocationId());
    if (!home)
        return LoadResString(IDS_ENTITY_NO_HOME);
    std::string text;
    if (const CShape* shape = home->AsShape(); shape && shape->IsNumberShown() && !shape->FormatNumber().empty())
        text = FormatResString(IDS_ENTITY_HOME_NUMBER, shape->FormatNumber());
    else
        text = home->GetText();
    if (text.empty())
        text = home->GetName();
    // The cast matters where char is signed: without it, bytes from 0x80 up would be negative,
    // fall below 0x20 and be wiped out of accented names.
    std::ranges::replace_if(
        text, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return text;
}

// Compares by signed difference, so that the order survives the wrap of the tick count: 5 against
// 0xFFFFFFFB differs by 10 and is later. Equal ticks are not later. It holds while the two lie
// less than 2^31 ms, about 24 days, apart.
bool IsLater(DWORD tick, DWORD than) {
    return static_cast<std::int32_t>(tick - than) > 0;
}

}  // namespace

// Null when nothing or more than one object is selected, and also when the only one is not a
// shape.
CDiagramObject* GetSingleSelectedShape(const CChart& chart) {
    const CChartSelection& selection = chart.GetSelection();
    CDiagramObject* only = selection.GetCount() == 1 ? selection.GetFirstObject() : nullptr;
    return only && only->AsShape() ? only : nullptr;
}

// The object is registered before its window exists, so FindForFrame can return a manager whose
// m_hWnd is not yet there.
CEntityManagerDlg::CEntityManagerDlg(HWND frame) : CDlgEx(kTemplateId, CWnd::FromHandle(frame)), m_frame{frame} {
    Managers().push_back(this);
}

CEntityManagerDlg::~CEntityManagerDlg() {
    std::erase(Managers(), this);
    if (m_images)
        ImageList_Destroy(m_images);
}

// A null frame stands for the main window. Nothing is created here; the result is null when that
// frame has no manager.
CEntityManagerDlg* CEntityManagerDlg::FindForFrame(HWND frame) {
    if (!frame)
        frame = MainWindow();
    const auto found = std::ranges::find(Managers(), frame, &CEntityManagerDlg::m_frame);
    return found == Managers().end() ? nullptr : *found;
}

// Once Create has succeeded the window governs the object's life: PostNcDestroy deletes it, and
// callers must not.
CEntityManagerDlg* CEntityManagerDlg::FindOrCreate(HWND frame) {
    if (!frame)
        frame = MainWindow();
    if (CEntityManagerDlg* found = FindForFrame(frame))
        return found;
    if (!frame)
        return nullptr;
    auto* manager = new CEntityManagerDlg(frame);
    if (!manager->Create(CWnd::FromHandle(frame))) {
        delete manager;
        return nullptr;
    }
    return manager;
}

void CEntityManagerDlg::Toggle() {
    CEntityManagerDlg* manager = FindOrCreate();
    if (!manager)
        return;
    // A visible manager is destroyed, not hidden, so the next toggle builds a new one. This relies
    // on a fresh dialog still being hidden here; a visible one would be closed at once.
    if (::IsWindowVisible(manager->m_hWnd))
        ::DestroyWindow(manager->m_hWnd);
    else
        manager->ShowWindow(SW_SHOW);
}

bool CEntityManagerDlg::IsShown() {
    // Looks up without creating, so that asking for the state never brings a dialog into being.
    const CEntityManagerDlg* manager = FindForFrame();
    return manager && ::IsWindowVisible(manager->m_hWnd);
}

void CEntityManagerDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_ENTITY_LIST, m_list);
}

bool CEntityManagerDlg::OnInitDialog() {
    // SetUpList and Refresh work on m_list, which DoDataExchange attaches, so the exchange must
    // have run before them. SetUpList also has to precede Refresh, which fills the columns and
    // uses the image size set there.
    const bool result = CDlgEx::OnInitDialog();
    CreateToolBar();
    SetUpList();
    Refresh();
    ::SetTimer(m_hWnd, kRefreshTimer, kRefreshPeriod, nullptr);
    return result;
}

void CEntityManagerDlg::CreateToolBar() {
    m_toolBar =
        CreateChildControl(TOOLBARCLASSNAMEA, "", WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_TOP,
                           {}, m_hWnd, kToolBarId, nullptr);
    ::SendMessageA(m_toolBar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    ::SendMessageA(m_toolBar, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    ::SendMessageA(m_toolBar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_MIXEDBUTTONS);
    // The buttons point into these strings, so they must live until TB_ADDBUTTONSA has been sent.
    // The vector is filled before any address is taken, since its growth would move the strings.
    std::vector<std::string> texts;
    for (const ToolButton& button : kButtons)
        texts.push_back(TipOf(button.id));
    std::vector<TBBUTTON> buttons;
    for (std::size_t index = 0; index < std::size(kButtons); ++index) {
        TBBUTTON button{};
        // The bar shows text alone: no button has an image, and the bitmap size was set to zero
        // above.
        button.iBitmap = I_IMAGENONE;
        button.idCommand = static_cast<int>(kButtons[index].id);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_SHOWTEXT;
        button.iString = reinterpret_cast<INT_PTR>(texts[index].c_str());
        buttons.push_back(button);
    }
    ::SendMessageA(m_toolBar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    ::SendMessageA(m_toolBar, TB_AUTOSIZE, 0, 0);

    // Everything moves down below the bar, and the window grows by its height.
    RECT bar;
    ::GetWindowRect(m_toolBar, &bar);
    // With a bar 28 pixels high, a control at y = 7 goes to 35 and a window 200 high becomes 228.
    const int height = bar.bottom - bar.top;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_toolBar)
            continue;
        RECT place;
        ::GetWindowRect(child, &place);
        // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its
        // parent's client coordinates.
        POINT corner{place.left, place.top};
        ::ScreenToClient(m_hWnd, &corner);
        ::SetWindowPos(child, nullptr, corner.x, corner.y + height, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, window.bottom - window.top + height,
                   SWP_NOMOVE | SWP_NOZORDER);
    UpdateButtons();
}

void CEntityManagerDlg::SetUpList() {
    const HWND list = m_list.GetSafeHwnd();
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client;
    ::GetClientRect(list, &client);
    // At least 1, so that a list too low for a whole row still gives a usable divisor.
    const int perPage = std::max(1, ListView_GetCountPerPage(list));
    // One row more than fits is counted, for the heading. A client height of 200 with 10 rows
    // gives 200 / 11 = 18 pixels; 90 with one row gives 45, cut to 32.
    m_imageSize = std::clamp(static_cast<int>(client.bottom) / (perPage + 1), 12, 32);
    MakeImageList();
    const UINT headings[] = {IDS_ENTITY_NAME, IDS_ENTITY_STATE_COLUMN, IDS_ENTITY_HOME_COLUMN};
    // Shares of the client width, adding up to 1: a width of 300 gives 120, 60 and 120. They are
    // applied once, not at each resize.
    const double widths[] = {0.4, 0.2, 0.4};
    for (int column = 0; column < 3; ++column) {
        std::string heading = LoadResString(headings[column]);
        LVCOLUMNA item{};
        item.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
        item.fmt = LVCFMT_LEFT;
        item.cx = static_cast<int>(client.right * widths[column]);
        item.pszText = heading.data();
        ::SendMessageA(list, LVM_INSERTCOLUMNA, column, reinterpret_cast<LPARAM>(&item));
    }
}

// Leaves the new list of images empty, so whoever calls this while rows are shown must add an
// image for each row again, as Refresh does.
void CEntityManagerDlg::MakeImageList() {
    if (m_images)
        ImageList_Destroy(m_images);
    // The mask is what lets ImageList_AddMasked leave out the background colour.
    m_images = ImageList_Create(m_imageSize, m_imageSize, ILC_COLOR24 | ILC_MASK, 0, 1);
    ListView_SetImageList(m_list.GetSafeHwnd(), m_images, LVSIL_SMALL);
}

// Null when the active chart is not the one listed, as after a switch of charts before the next
// refresh. The commands go through here, so that they do not apply one chart's rows to another.
CChart* CEntityManagerDlg::GetChart() const {
    CChart* active = GetActiveChart();
    return active && active == m_shownChart ? active : nullptr;
}

// Brings the list up to date from the change ticks: rows are rebuilt only when the set of entities
// may have changed, otherwise just the cells that are behind are written.
void CEntityManagerDlg::Refresh() {
    const HWND list = m_list.GetSafeHwnd();
    CChart* chart = GetActiveChart();
    const CRunplanData* data = chart ? &chart->GetSimulationData() : nullptr;
    // The rows leave out deleted entities, so the last comparison settles only if GetEntityCount
    // leaves them out as well; otherwise each refresh would rebuild.
    const bool rebuild = chart != m_shownChart ||
                         (data && IsLater(data->GetEntityList().GetChangeTick(), m_lastRefresh)) ||
                         m_rows.size() != static_cast<std::size_t>(data ? data->GetEntityCount() : 0);
    if (rebuild) {
        m_shownChart = chart;
        // This drops the user's selection too, one more reason not to rebuild without need.
        ListView_DeleteAllItems(list);
        m_rows.clear();
        if (data) {
            for (const Ref<CEntity>& entity : data->GetEntityList()) {
                if (entity->IsDeleted())
                    continue;
                std::string name = entity->GetName();
                LVITEMA item{};
                item.mask = LVIF_TEXT | LVIF_PARAM;
                // The size before the push is the new row's index, so item index, lParam and
                // position in m_rows agree. The rest of the class relies on this; a control that
                // sorted its items would break it.
                item.iItem = static_cast<int>(m_rows.size());
                item.pszText = name.data();
                item.lParam = static_cast<LPARAM>(m_rows.size());
                ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
                m_rows.push_back(entity);
            }
        }
    }
    if (!chart) {
        m_lastRefresh = ::GetTickCount();
        return;
    }
    // The images stand in the list's order: a changed symbol makes the list of images anew.
    const bool newImages = rebuild || std::ranges::any_of(m_rows, [&](const Ref<CEntity>& entity) {
                               return IsLater(entity->GetChangeTick(EntityChange::Symbol), m_lastRefresh);
                           });
    if (newImages)
        MakeImageList();

    const WindowDC screen;
    const MemoryDC memory{screen};
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const CEntity& entity = *m_rows[row];
        const int index = static_cast<int>(row);
        if (newImages) {
            // Made from the screen's context, because a new memory context holds a monochrome
            // bitmap and would give a monochrome one.
            const GdiBitmap bitmap{::CreateCompatibleBitmap(screen, m_imageSize, m_imageSize)};
            {
                // The inner block deselects the bitmap before ImageList_AddMasked, which needs one
                // that is not selected into any context.
                const ScopedSelect selected{memory, bitmap};
                entity.RenderSymbolBitmap(memory, kTransparent, {m_imageSize, m_imageSize});
            }
            LVITEMA item{};
            item.mask = LVIF_IMAGE;
            item.iItem = index;
            item.iImage = ImageList_AddMasked(m_images, bitmap, kTransparent);
            ::SendMessageA(list, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
        }
        // After a rebuild the name is already there, put in with the item itself.
        if (!rebuild && IsLater(entity.GetChangeTick(EntityChange::Name), m_lastRefresh)) {
            std::string name = entity.GetName();
            ListView_SetItemText(list, index, 0, name.data());
        }
        if (rebuild || IsLater(entity.GetChangeTick(EntityChange::State), m_lastRefresh)) {
            std::string state = entity.GetStateText();
            ListView_SetItemText(list, index, 1, state.data());
        }
        // The home's text comes from another object, whose edits the ticks tested above do not
        // cover, so it is composed on each refresh and compared with the cell.
        std::string home = DescribeHome(*chart, entity);
        char shown[256] = {};
        ListView_GetItemText(list, index, 2, shown, sizeof shown);
        if (home != shown)
            ListView_SetItemText(list, index, 2, home.data());
        ListView_Update(list, index);
    }
    m_lastRefresh = ::GetTickCount();
}

// Appends to what the caller passes in and returns how many were added. Rows can be older than the
// chart by up to one refresh, hence the test for deleted entities.
int CEntityManagerDlg::GetSelectedEntities(EntityRefs& entities) const {
    const HWND list = m_list.GetSafeHwnd();
    int count = 0;
    int index = -1;
    while ((index = ListView_GetNextItem(list, index, LVNI_SELECTED)) >= 0) {
        if (static_cast<std::size_t>(index) < m_rows.size() && !m_rows[index]->IsDeleted()) {
            entities.push_back(m_rows[index]);
            ++count;
        }
    }
    return count;
}

// Needs a listed chart for every command, so a true result also tells OnCommand that GetChart is
// not null.
bool CEntityManagerDlg::IsCommandEnabled(UINT id) const {
    const CChart* chart = GetChart();
    const auto button = std::ranges::find(kButtons, id, &ToolButton::id);
    if (button == std::end(kButtons) || !chart)
        return false;
    if (button->needsUnprotected && chart->IsProtected())
        return false;
    return !button->needsSelection || ListView_GetSelectedCount(m_list.GetSafeHwnd()) > 0;
}

void CEntityManagerDlg::UpdateButtons() {
    for (const ToolButton& button : kButtons)
        ::SendMessageA(m_toolBar, TB_ENABLEBUTTON, button.id, MAKELPARAM(IsCommandEnabled(button.id), 0));
}

// Needs exactly one selected shape as the home and otherwise does nothing. Protection is not
// tested here but by IsCommandEnabled, before OnCommand calls this.
void CEntityManagerDlg::OnNewEntity() {
    CChart* chart = GetChart();
    CDiagramObject* shape = chart ? GetSingleSelectedShape(*chart) : nullptr;
    if (!shape)
        return;
    const Ref<CEntity> entity = CreateEntity(*shape);
    // The edit has to begin before the entity joins the chart's data. If it cannot, the entity is
    // simply released with the local reference.
    CEntityTransaction edit{*shape->GetChart(), IDS_UNDO_NEW_ENTITY, EntityEdit::Insert, *entity};
    if (!edit.Begin())
        return;
    chart->GetSimulationData().AddEntity(*entity);
    edit.End();
    Refresh();
}

void CEntityManagerDlg::OnDeleteEntities() {
    CChart* chart = GetChart();
    EntityRefs selected;
    // Protection is tested again because the Delete key comes here through OnNotify, without
    // passing IsCommandEnabled.
    if (!chart || chart->IsProtected() || GetSelectedEntities(selected) == 0)
        return;
    CRunplanData& data = chart->GetSimulationData();
    // Held across the whole edit and released even when the edit could not begin, so that Lock and
    // Unlock stay paired.
    data.Lock();
    {
        CChartTransaction edit{*chart, IDS_UNDO_DELETE_ENTITIES};
        if (edit.Begin()) {
            for (const Ref<CEntity>& entity : selected) {
                // One edit for each entity inside the common one; an entity whose edit cannot
                // begin is passed over and the others are still deleted.
                CEntityTransaction removal{*chart, IDS_UNDO_DELETE_ENTITIES, EntityEdit::Delete, *entity};
                if (!removal.Begin())
                    continue;
                ClearEntity(*entity);
                removal.End();
            }
            edit.End();
        }
    }
    // The entities leave the list once the edit is closed, so that where they stood and the legends' totals that
    // counted them are repainted at once.
    data.Unlock();
    Refresh();
}

void CEntityManagerDlg::EditProperties(const EntityRefs& entities) {
    const CChart* chart = GetChart();
    if (!chart || entities.empty())
        return;
    CEntityPropertiesDlg dialog{entities, chart->GetSimulationData().GetEntityList(), CWnd::FromHandle(MainWindow())};
    // The modal loop still delivers the timer, so m_rows may be rebuilt meanwhile. The caller's
    // own references keep the entities alive, and the chart is not used after this.
    dialog.DoModal();
    Refresh();
}

void CEntityManagerDlg::Rename(CEntity& entity, const std::string& name) {
    // An unchanged name makes no undo step.
    if (name == entity.GetName())
        return;
    // Serves as a sequence of one for ChangeEntities and keeps the entity alive should m_rows be
    // cleared during the change.
    const Ref<CEntity> renamed{&entity};
    if (CChart* chart = entity.GetChart())
        ChangeEntities(*chart, IDS_UNDO_RENAME_ENTITY, {&renamed, 1}, [&] { entity.SetName(name); });
    Refresh();
}

// Does not call the base class, so that Enter opens the properties instead of closing the dialog.
// The run is stopped first.
void CEntityManagerDlg::OnOK() {
    EntityRefs selected;
    CChart* chart = GetChart();
    if (!chart || GetSelectedEntities(selected) == 0)
        return;
    StopRunplan(chart->GetDocument());
    EditProperties(selected);
}

// The dialog is modeless, so it is closed by destroying its window rather than by ending a modal
// loop.
void CEntityManagerDlg::OnCancel() {
    ::DestroyWindow(m_hWnd);
}

// Called last, after the window is gone; nothing may touch the object afterwards. It must
// therefore have been made with new, as FindOrCreate does.
void CEntityManagerDlg::PostNcDestroy() {
    delete this;
}

bool CEntityManagerDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Toolbar clicks are told apart by the sender's window; the other commands, such as OK and
    // Cancel, go on to the base class.
    if (lParam && reinterpret_cast<HWND>(lParam) == m_toolBar) {
        if (!IsCommandEnabled(id))
            return true;
        // Not null here, since IsCommandEnabled has just required it.
        CChart* chart = GetChart();
        EntityRefs selected;
        GetSelectedEntities(selected);
        switch (id) {
        case ID_ENTITY_NEW:
            OnNewEntity();
            break;
        case ID_ENTITY_DELETE:
            OnDeleteEntities();
            break;
        case ID_ENTITY_RUN:
            ExecuteRunplan(chart->GetDocument(), selected);
            break;
        case ID_ENTITY_STOP:
            StopRunplan(chart->GetDocument(), selected);
            break;
        case ID_ENTITY_PAUSE:
            PauseRunplan(chart->GetDocument(), selected);
            break;
        default:
            // Moving entities by hand has no tool yet.
            break;
        }
        return true;
    }
    return CDlgEx::OnCommand(wParam, lParam);
}

bool CEntityManagerDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
    if (header.code == TTN_GETDISPINFOA) {
        auto& tip = *reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // For a toolbar's tooltip, idFrom is the command of the button under the pointer.
        const std::string text = TipOf(static_cast<UINT>(header.idFrom));
        lstrcpynA(tip.szText, text.c_str(), sizeof tip.szText);
        ::SetWindowPos(header.hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
        result = 0;
        return true;
    }
    if (header.idFrom != IDC_ENTITY_LIST)
        return CDlgEx::OnNotify(wParam, lParam, result);
    switch (header.code) {
    case NM_DBLCLK: {
        LVHITTESTINFO hit{};
        ::GetCursorPos(&hit.pt);
        ::ScreenToClient(header.hwndFrom, &hit.pt);
        const int index = ListView_HitTest(header.hwndFrom, &hit);
        // Only a click on an item counts; one on the empty part of the list opens nothing.
        if (index >= 0 && (hit.flags & LVHT_ONITEM) && static_cast<std::size_t>(index) < m_rows.size())
            EditProperties({m_rows[index]});
        result = 0;
        return true;
    }
    case LVN_ENDLABELEDITA: {
        const auto& edit = *reinterpret_cast<const NMLVDISPINFOA*>(lParam);
        // The text is null when the user cancelled the edit, and the name then stays. The cast
        // turns a negative value into a huge one, which fails the bound.
        if (edit.item.pszText && static_cast<std::size_t>(edit.item.lParam) < m_rows.size()) {
            Rename(*m_rows[edit.item.lParam], edit.item.pszText);
        } else if (edit.item.pszText && edit.item.iItem >= 0 &&
                   static_cast<std::size_t>(edit.item.iItem) < m_rows.size()) {
            Rename(*m_rows[edit.item.iItem], edit.item.pszText);
        }
        // Zero makes the control discard its own edit; the new name reaches the row through the
        // Refresh in Rename.
        result = 0;
        return true;
    }
    case LVN_KEYDOWN: {
        const auto& key = *reinterpret_cast<const NMLVKEYDOWN*>(lParam);
        EntityRefs selected;
        if (GetSelectedEntities(selected) > 0) {
            if (key.wVKey == VK_RETURN)
                EditProperties(selected);
            else if (key.wVKey == VK_DELETE)
                OnDeleteEntities();
        }
        result = 0;
        return true;
    }
    case LVN_ITEMCHANGED:
        UpdateButtons();
        // Lets the notification travel on, as the buttons were only brought up to date.
        return false;
    default:
        return CDlgEx::OnNotify(wParam, lParam, result);
    }
}

// Sizes can arrive before the controls exist, hence the first test. The list keeps its left margin
// on the right and below: 300 by 400 with margin 7 and the bar ending at 28 puts it at y = 38, 286
// wide and 355 high.
void CEntityManagerDlg::Layout(int width, int height) {
    if (!m_list.GetSafeHwnd() || !m_toolBar)
        return;
    RECT list;
    ::GetWindowRect(m_list.GetSafeHwnd(), &list);
    POINT corner{list.left, list.top};
    ::ScreenToClient(m_hWnd, &corner);
    ::SendMessageA(m_toolBar, TB_AUTOSIZE, 0, 0);
    RECT bar;
    ::GetWindowRect(m_toolBar, &bar);
    POINT barBottom{bar.left, bar.bottom};
    ::ScreenToClient(m_hWnd, &barBottom);
    const int margin = corner.x;
    const int top = barBottom.y + kListGap;
    ::MoveWindow(m_list.GetSafeHwnd(), margin, top, std::max(0, width - 2 * margin), std::max(0, height - margin - top),
                 TRUE);
}

bool CEntityManagerDlg::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CEntityManagerDlg> kMessages[] = {
        On<WM_TIMER, &CEntityManagerDlg::OnTimer>(),
        On<WM_SIZE, &CEntityManagerDlg::OnSize>(),
        On<WM_DESTROY, &CEntityManagerDlg::OnDestroy>(),
    };
    // A handler that returns false passes the message on to the base class, as OnSize and
    // OnDestroy do.
    return Dispatch(*this, kMessages, message) || CDlgEx::OnWndMsg(message);
}

bool CEntityManagerDlg::OnTimer(Message& message) {
    if (message.wParam != kRefreshTimer)
        return false;
    // Must come before UpdateButtons: it moves m_shownChart to the active chart, without which
    // GetChart would be null after a switch and all buttons stay disabled.
    Refresh();
    UpdateButtons();
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0);
    return true;
}

bool CEntityManagerDlg::OnSize(Message& message) {
    Layout(LOWORD(message.lParam), HIWORD(message.lParam));
    return false;
}

bool CEntityManagerDlg::OnDestroy(Message&) {
    ::KillTimer(m_hWnd, kRefreshTimer);
    // Releases the entities while the window is going; the object itself lives on until
    // PostNcDestroy.
    m_rows.clear();
    return false;
}

}  // namespace ledgrove
