// The rulers of the splitter's panes, the tab bar in the scroll bars' strip, and the diagram window's own splitter.
#include "ui/splitter/view_splitters.h"

#include <algorithm>
#include <cmath>

#include "core/model/chart/chart.h"
#include "core/model/layers/layer_undo.h"
#include "core/model/selection/selection.h"
#include "core/model/undo/transactions.h"
#include "core/model/undo/undo_manager.h"
#include "resources/splitters_ids.h"
#include "ui/splitter/ruler.h"
#include "ui/splitter/tab_bar.h"
#include "ui/view/grov_view.h"

namespace ledgrove {
namespace {

// Keeps a ruler beside each pane row and column, puts the tab bar into the scroll bar strip and
// turns tab notices into layer changes. The base splitter places the panes first, and the layout
// here then takes room from the outer panes for the rulers. Rulers are found by child window id,
// first id plus row or column, so splitting and deleting must keep those ids gapless. Layout is
// suspended while panes and rulers are out of step, then run once. Living splitters are listed in
// a static vector that does not own them, through which rulers are shown or hidden everywhere.
std::vector<CRulerSplitter*>& Splitters() {
    static std::vector<CRulerSplitter*> splitters;
    return splitters;
}

// Gives null for a null pane and for one that is not a scroll view, so callers test the result.
CScrollViewEx* AsScrollView(CWnd* pane) {
    return dynamic_cast<CScrollViewEx*>(pane);
}

/// The pane's window rectangle in the splitter's client pixels.
Rect PaneRect(const CWnd& splitter, const CWnd& pane) {
    return splitter.ScreenToClient(pane.GetWindowRect());
}

}  // namespace

// --- Rulers ---

CRulerSplitter::CRulerSplitter() {
    Splitters().push_back(this);
}

CRulerSplitter::~CRulerSplitter() {
    // Without this, ShowRulersInAll would call into a destroyed splitter.
    std::erase(Splitters(), this);
}

const std::vector<CRulerSplitter*>& CRulerSplitter::GetAll() {
    return Splitters();
}

bool CRulerSplitter::Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context) {
    // A layout during the base creation would run before the rulers exist.
    m_layoutSuspended = true;
    const bool made = CRLSplitterWnd::Create(parent, maxRows, maxColumns, minPane, context);
    if (made) {
        CWnd* pane = GetPane(0, 0);
        CreateRulerWindow(kFirstHorzRuler, true, pane);
        CreateRulerWindow(kFirstVertRuler, false, pane);
    }
    m_layoutSuspended = false;
    if (!made)
        return false;
    // The ruler's thickness is also the minimum that TrackColumnSize compares with when a bar is
    // dragged. Without a ruler the sizes stay as they were.
    if (CRuler* ruler = GetRuler(kFirstHorzRuler))
        m_columnInfo[0].idealSize = m_columnInfo[0].minSize = ruler->GetThickness();
    if (CRuler* ruler = GetRuler(kFirstVertRuler))
        m_rowInfo[0].idealSize = m_rowInfo[0].minSize = ruler->GetThickness();
    return true;
}

// Makes a ruler and its window. No pointer is kept on success: GetRuler finds the ruler by its id.
// If the window cannot be made, the ruler is deleted here.
bool CRulerSplitter::CreateRulerWindow(UINT id, bool horizontal, CWnd* pane) {
    CRuler* ruler = CreateRuler();
    if (!ruler)
        return false;
    ruler->SetHorizontal(horizontal);
    if (!ruler->Create(*this, AsScrollView(pane), CRuler::kRulerStyle, id)) {
        delete ruler;
        return false;
    }
    ruler->SetHorizontal(horizontal);
    // A ruler made by a split while rulers are off must start hidden like the rest.
    if (!m_rulersShown)
        ruler->ShowWindow(SW_HIDE);
    return true;
}

CRuler* CRulerSplitter::GetRuler(UINT id) const {
    if (!m_hWnd)
        return nullptr;
    // The cast also gives null when the child with this id is not a ruler.
    return dynamic_cast<CRuler*>(CWnd::FromHandle(GetDlgItem(static_cast<int>(id))));
}

CRuler* CRulerSplitter::GetRowRuler(const CWnd& view) const {
    int row = 0;
    // IsChildPane fills in the row as it tests the view: a view in row 1 leads to id 3001.
    return IsChildPane(view, &row, nullptr) ? GetRuler(kFirstVertRuler + static_cast<UINT>(row)) : nullptr;
}

CRuler* CRulerSplitter::GetColumnRuler(const CWnd& view) const {
    int column = 0;
    return IsChildPane(view, nullptr, &column) ? GetRuler(kFirstHorzRuler + static_cast<UINT>(column)) : nullptr;
}

void CRulerSplitter::ShowRulers(bool show) {
    if (show == m_rulersShown)
        return;
    // The choice is stored even before there is a window, so that CreateRulerWindow can follow it
    // later.
    m_rulersShown = show;
    if (!m_hWnd)
        return;
    for (int row = 0; row < m_rows; ++row) {
        if (CRuler* ruler = GetRuler(kFirstVertRuler + static_cast<UINT>(row)))
            ruler->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    for (int column = 0; column < m_columns; ++column) {
        if (CRuler* ruler = GetRuler(kFirstHorzRuler + static_cast<UINT>(column)))
            ruler->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    // With rulers hidden the layout stops after the base pass, which gives the panes their room
    // back.
    RecalcLayoutEx(false);
}

void CRulerSplitter::ShowRulersInAll(bool show) {
    for (CRulerSplitter* splitter : Splitters())
        splitter->ShowRulers(show);
}

void CRulerSplitter::RecalcLayoutEx(bool scrollBarsOnly) {
    if (m_layoutSuspended)
        return;
    // The base has to place the panes anew each time, since the insets below start from their
    // current rectangles and would otherwise add up with each layout.
    CRLSplitterWnd::RecalcLayoutEx(scrollBarsOnly);
    if (!GetPane(0, 0) || !m_rulersShown || scrollBarsOnly)
        return;
    // The rulers cover the panes' two-pixel edges; the first column's ruler draws the corner square.
    for (int column = 0; column < m_columns; ++column) {
        CRuler* ruler = GetRuler(kFirstHorzRuler + static_cast<UINT>(column));
        CWnd* pane = GetPane(0, column);
        if (!ruler || !pane)
            continue;
        ruler->m_drawCorner = column == 0;
        ruler->m_shortEnd = column == 0 && m_columns > 1;
        // The view is set again on each layout because deleting a column can leave a ruler beside
        // another pane.
        ruler->SetView(AsScrollView(pane));
        const Rect r = PaneRect(*this, *pane);
        const int h = ruler->GetThickness();
        const int extra = column < m_columns - 1 ? 2 : 0;
        // With two columns, a first pane at {2, 2, 200, 100} and a thickness of 18, the ruler
        // takes {0, 0, 202, 18} and the pane's top moves to 18. Only the panes of the top row lose
        // height.
        ruler->MoveWindow({r.left - 2, r.top - 2, r.right + extra, r.top - 2 + h});
        pane->MoveWindow({r.left, r.top - 2 + h, r.right, r.bottom});
    }
    for (int row = 0; row < m_rows; ++row) {
        CRuler* ruler = GetRuler(kFirstVertRuler + static_cast<UINT>(row));
        CWnd* pane = GetPane(row, 0);
        if (!ruler || !pane)
            continue;
        ruler->m_drawCorner = false;
        ruler->m_shortEnd = row == 0 && m_rows > 1;
        ruler->SetView(AsScrollView(pane));
        // Measured after the column pass, so the first pane already starts below the top ruler. In
        // the same example, with two rows, it is {2, 18, 200, 100}: the ruler takes {0, 16, 18,
        // 102} and the pane's left moves to 18. With the passes swapped, the top ruler would no
        // longer reach over the corner.
        const Rect r = PaneRect(*this, *pane);
        const int w = ruler->GetThickness();
        const int extra = row < m_rows - 1 ? 2 : 0;
        ruler->MoveWindow({r.left - 2, r.top - 2, r.left - 2 + w, r.bottom + extra});
        pane->MoveWindow({r.left - 2 + w, r.top, r.right, r.bottom});
    }
}

bool CRulerSplitter::SplitRow(int y) {
    // Holds back layouts until the new row has its ruler; the one below then places both, and also
    // runs if the split failed.
    m_layoutSuspended = true;
    bool result = CRLSplitterWnd::SplitRow(y);
    if (result)
        result = CreateRulerWindow(kFirstVertRuler + static_cast<UINT>(m_rows) - 1, false, GetPane(m_rows - 1, 0));
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
    return result;
}

bool CRulerSplitter::SplitColumn(int x) {
    m_layoutSuspended = true;
    bool result = CRLSplitterWnd::SplitColumn(x);
    if (result) {
        // The base has already counted the new column, so the last index is m_columns - 1: a
        // second column gets id 2001.
        result = CreateRulerWindow(kFirstHorzRuler + static_cast<UINT>(m_columns) - 1, true, GetPane(0, m_columns - 1));
    }
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
    return result;
}

void CRulerSplitter::DeleteRow(int row) {
    // The last remaining row cannot be deleted.
    if (m_rows <= 1 || row < 0 || row >= m_rows)
        return;
    if (row == 0) {
        // The top row survives with what the user saw below.
        for (int column = 0; column < m_columns; ++column) {
            CScrollViewEx* below = AsScrollView(GetPane(1, column));
            CScrollViewEx* above = AsScrollView(GetPane(0, column));
            if (below && above)
                above->SetZoomState(below->GetZoomState());
        }
        // The first pane row is kept, so deleting row 0 really removes row 1 once its zoom state
        // has been copied up.
        row = 1;
    }
    if (CRuler* ruler = GetRuler(kFirstVertRuler + static_cast<UINT>(row)))
        ruler->DestroyWindow();
    // Later rulers move down one id to close the gap. The deleted row's ruler must be gone first,
    // so that each id is free when it is taken: with three rows and row 1 deleted, 3002 becomes
    // 3001. m_rows still holds the old count here.
    for (int r = row + 1; r < m_rows; ++r) {
        if (CRuler* ruler = GetRuler(kFirstVertRuler + static_cast<UINT>(r)))
            ::SetWindowLongPtrA(ruler->GetSafeHwnd(), GWLP_ID, static_cast<LONG_PTR>(kFirstVertRuler + r - 1));
    }
    m_layoutSuspended = true;
    CRLSplitterWnd::DeleteRow(row);
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
}

void CRulerSplitter::DeleteColumn(int column) {
    if (m_columns <= 1 || column < 0 || column >= m_columns)
        return;
    if (column == 0) {
        for (int row = 0; row < m_rows; ++row) {
            CScrollViewEx* right = AsScrollView(GetPane(row, 1));
            CScrollViewEx* left = AsScrollView(GetPane(row, 0));
            // As with rows, the first column stays and takes over the zoom state of the column
            // that goes.
            if (right && left)
                left->SetZoomState(right->GetZoomState());
        }
        column = 1;
    }
    if (CRuler* ruler = GetRuler(kFirstHorzRuler + static_cast<UINT>(column)))
        ruler->DestroyWindow();
    // Must run before the base call, which changes m_columns. With two columns there is nothing to
    // renumber.
    for (int c = column + 1; c < m_columns; ++c) {
        if (CRuler* ruler = GetRuler(kFirstHorzRuler + static_cast<UINT>(c)))
            ::SetWindowLongPtrA(ruler->GetSafeHwnd(), GWLP_ID, static_cast<LONG_PTR>(kFirstHorzRuler + c - 1));
    }
    m_layoutSuspended = true;
    CRLSplitterWnd::DeleteColumn(column);
    m_layoutSuspended = false;
    RecalcLayoutEx(false);
}

// Applies a dragged bar, with y as the row's new height. Too small a height closes this row, and
// too large a one closes the next, but only in a dynamic splitter; otherwise just the ideal size
// changes.
void CRulerSplitter::TrackRowSize(int y, int row) {
    auto& info = m_rowInfo[static_cast<std::size_t>(row)];
    info.idealSize = y;
    const bool dynamic = (GetStyle() & kDynamicSplit) != 0;
    if (y < info.minSize) {
        info.idealSize = 0;
        if (dynamic)
            DeleteRow(row);
    } else if (row + 1 < m_rows) {
        const auto& next = m_rowInfo[static_cast<std::size_t>(row) + 1];
        // With rows of 100 and 80 and a next minimum of 10, a height of 175 deletes the next row,
        // as 180 is less than 185; a height of 160 leaves it.
        if (info.currentSize + next.currentSize < y + next.minSize && dynamic)
            DeleteRow(row + 1);
    }
}

void CRulerSplitter::TrackColumnSize(int x, int column) {
    auto& info = m_columnInfo[static_cast<std::size_t>(column)];
    info.idealSize = x;
    const bool dynamic = (GetStyle() & kDynamicSplit) != 0;
    // Below the minimum the ideal width becomes 0, which is all that happens when the splitter is
    // not dynamic.
    if (x < info.minSize) {
        info.idealSize = 0;
        if (dynamic)
            DeleteColumn(column);
    } else if (column + 1 < m_columns) {
        const auto& next = m_columnInfo[static_cast<std::size_t>(column) + 1];
        if (info.currentSize + next.currentSize < x + next.minSize && dynamic)
            DeleteColumn(column + 1);
    }
}

// --- The tab bar ---

CTabRulerSplitter::~CTabRulerSplitter() = default;

bool CTabRulerSplitter::Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context) {
    if (!CRulerSplitter::Create(parent, maxRows, maxColumns, minPane, context))
        return false;
    // The tab area needs its measurements, and the bar its window, before anything is laid out;
    // the call at the end then places everything.
    m_layoutSuspended = true;
    SetTabAreaShown(true);
    m_tabBarPlaced = true;
    ResetTabArea();
    m_layoutSuspended = false;
    // An earlier bar is destroyed before the new one is made, so that two children never share
    // kTabBarId.
    m_tabBar.reset();
    m_tabBar = CreateTabBar();
    if (!m_tabBar)
        return false;
    RecalcLayoutEx(false);
    return true;
}

std::unique_ptr<CTabBar> CTabRulerSplitter::CreateTabBar() {
    auto bar = std::make_unique<CTabBar>();
    // If the window cannot be made, the bar is freed on return and Create reports failure.
    if (!bar->Create(*this, CControlBar::kDefaultStyle, kTabBarId))
        return nullptr;
    return bar;
}

CWnd* CTabRulerSplitter::GetTabBar() const {
    return m_tabBar.get();
}

void CTabRulerSplitter::RecalcLayoutEx(bool scrollBarsOnly) {
    if (m_layoutSuspended || !m_hWnd)
        return;
    m_tabBarRect.right = m_tabAreaWidth;
    const Rect inside = GetInsideRect();
    // With no room inside the borders, the previous layout is left as it is.
    if (inside.Width() <= 1)
        return;
    const Rect bordered = GetBorderedClient();
    m_tabBarRect.bottom = m_tabAreaBottom = bordered.bottom;
    // The strip runs from one pixel above the inside's bottom to the bordered client's bottom: 380
    // and 397 give 379 to 397. It is set before the base layout so that the overrides that read it
    // get current values.
    m_tabBarRect.top = m_tabAreaTop = inside.bottom - 1;
    CRulerSplitter::RecalcLayoutEx(scrollBarsOnly);
}

void CTabRulerSplitter::ResetTabArea() {
    m_tabBarRect.left = m_borderWidth;
    m_tabAreaWidth = m_tabBarRect.right = kDefaultTabAreaWidth;
    m_tabBoxRight = m_barWidth + kDefaultTabAreaWidth;
}

void CTabRulerSplitter::InitTabArea() {
    // The first call sets the default width; later calls keep the current one.
    if (m_firstLayoutPending) {
        m_firstLayoutPending = false;
        m_tabAreaWidth = m_tabBarRect.right = kDefaultTabAreaWidth;
    } else {
        m_tabBarRect.right = m_tabAreaWidth;
    }
}

// Adds the bar's move to a batch of window moves. DeferWindowPos may return a different handle, or
// null on failure, so the caller must go on with the returned one.
HDWP CTabRulerSplitter::PositionTabBar(HDWP deferred) {
    m_tabBarRect.right = m_tabAreaWidth;
    if (!m_tabBar || !m_tabBar->IsWindow())
        return deferred;
    const Rect target{m_tabBarRect.left, m_tabBarRect.top, m_tabBarRect.right, m_tabBarRect.bottom};
    // A bar already in place adds nothing to the batch.
    if (ScreenToClient(m_tabBar->GetWindowRect()) == target || !deferred)
        return deferred;
    return ::DeferWindowPos(deferred, m_tabBar->GetSafeHwnd(), nullptr, target.left, target.top, target.Width(),
                            target.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

Rect CTabRulerSplitter::GetHScrollBarRect() const {
    Rect strip = CRLSplitterWnd::GetHScrollBarRect();
    // The scroll bar starts after the tab bar and the splitter bar: tabs from 2 to 150 and a bar
    // width of 6 move its left edge by 154.
    strip.left += m_barWidth + (m_tabBarRect.right - m_tabBarRect.left);
    return strip;
}

Rect CTabRulerSplitter::GetVScrollBarRect() const {
    return CRLSplitterWnd::GetVScrollBarRect();
}

// --- The diagram window's splitter ---

CGrovSplitter::CGrovSplitter() {
    // There is no window yet, so this only stores the setting for the rulers made later.
    ShowRulers(ledgrove::AreRulersShown());
    RulersSetting().AddObserver(*this);
}

CGrovSplitter::~CGrovSplitter() = default;

void CGrovSplitter::OnSubjectChanged(Observable&) {
    ShowRulers(ledgrove::AreRulersShown());
}

CGrovSplitter* CGrovSplitter::CreateClient(CFrameWnd& frame, CCreateContext* context) {
    auto splitter = std::make_unique<CGrovSplitter>();
    if (!splitter->Create(frame, kMaxPanes, kMaxPanes, kMinPane, context))
        return nullptr;
    CGrovSplitter* made = splitter.get();
    // From here the window owns the splitter and the returned pointer is only borrowed. Until then
    // a failed creation frees it.
    HandOverToWindow(std::move(splitter));
    return made;
}

bool CGrovSplitter::CreateView(int row, int column, Size initial, CCreateContext* context) {
    // A pane made by splitting shows the chart of the pane the user was working in.
    if (const auto* active = dynamic_cast<CGrovView*>(GetActivePane()))
        CGrovView::SetPendingViewChart(active->GetChart());
    const bool made = CRLSplitterWnd::CreateView(row, column, initial, context);
    // Cleared on failure too, so that a view made later does not pick up this chart.
    CGrovView::SetPendingViewChart(nullptr);
    // A pane made without a creation context gets its initial update here.
    if (made && !context) {
        if (auto* view = dynamic_cast<CView*>(GetPane(row, column)))
            view->OnInitialUpdate();
    }
    return made;
}

void CGrovSplitter::StartTracking(int hit) {
    // A view that fits the drawing to its window keeps its zoom while the bars move.
    if (auto* active = dynamic_cast<CScrollViewEx*>(GetActivePane()))
        active->SetZoomMode(ZoomMode::Fixed);
    CRLSplitterWnd::StartTracking(hit);
}

void CGrovSplitter::ScaleFirstPane(double ratio) {
    CWnd* pane = GetPane(0, 0);
    if (!pane)
        return;
    const Rect client = pane->GetClientRect();
    if (m_columns > 1) {
        const int w = client.Width();
        // Only the client part is scaled; the rest of the pane's size is added back unchanged. A
        // client width of 200 in a column of 220 at ratio 1.5 gives 300 - 200 + 220 = 320, not
        // 330. A single column is left alone.
        m_columnInfo[0].idealSize = static_cast<int>(std::trunc(w * ratio)) - w + m_columnInfo[0].currentSize;
    }
    if (m_rows > 1) {
        const int h = client.Height();
        m_rowInfo[0].idealSize = static_cast<int>(std::trunc(h * ratio)) - h + m_rowInfo[0].currentSize;
    }
    RecalcLayoutEx(false);
}

CRuler* CGrovSplitter::CreateRuler() {
    // CreateRulerWindow takes over this pointer and deletes it if the window cannot be made.
    return new CDrawingRuler;
}

std::unique_ptr<CTabBar> CGrovSplitter::CreateTabBar() {
    auto bar = std::make_unique<CLayerTabBar>();
    // The id must be kTabBarId, since OnNotify recognises the bar's notices by it.
    if (!bar->Create(*this, CControlBar::kDefaultStyle, kTabBarId))
        return nullptr;
    return bar;
}

CChart* CGrovSplitter::GetTabsChart() const {
    const auto* view = dynamic_cast<CGrovView*>(GetActivePane());
    // Falls back to the first pane when the active one is not a diagram view; the result can still
    // be null.
    if (!view)
        view = dynamic_cast<CGrovView*>(GetPane(0, 0));
    return view ? view->GetChart() : nullptr;
}

bool CGrovSplitter::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == kTabBarId && header->code == CTabBar::kMoveNotification) {
        // A tab dragged to another place moves its layer there, as one step that undo takes back.
        const auto* move = reinterpret_cast<const CTabBar::MoveNotification*>(lParam);
        // Without a chart nothing moves, but the notice still counts as handled.
        if (CChart* chart = GetTabsChart())
            chart->MoveLayer(move->from, move->to);
        result = 0;
        return true;
    }
    if (wParam != kTabBarId || header->code != CTabBar::kSelectionNotification)
        return CTabRulerSplitter::OnNotify(wParam, lParam, result);
    // The layer of the chosen tab becomes the chart's current layer, as one step that undo takes back.
    const auto* notification = reinterpret_cast<const CTabBar::SelectionNotification*>(lParam);
    CChart* chart = GetTabsChart();
    const int index = notification->selection;
    // Tab and layer indexes are the same numbers. Choosing the layer that is already current stops
    // here, so that it leaves no empty undo step.
    if (!chart || index < 0 || index >= chart->GetLayerCount() || index == chart->GetCurrentLayerIndex())
        return true;
    CChartTransaction edit{*chart, IDS_UNDO_CURRENT_LAYER};
    if (!edit.Begin())
        return true;
    // Views are told before the selection is dropped. Both steps are skipped when the master layer
    // is the current one.
    if (!chart->IsMasterLayerCurrent()) {
        chart->UpdateAllViews(ViewHint::BeforeChange);
        chart->GetSelection().DeselectAll();
    }
    // Recorded before the switch, because the old index is read from the chart.
    chart->GetUndoManager().Record<CLayerUndo>(*chart, chart->GetCurrentLayerIndex(), index);
    chart->SetCurrentLayerIndex(index);
    edit.End();
    result = 0;
    return true;
}

}  // namespace ledgrove
