// The splitter's panes, shared scroll bars, active pane, drawing and keyboard split.
#include "platform/framework/splitter.h"

#include <algorithm>

#include "platform/framework/input_state.h"
#include "platform/framework/view.h"

namespace ledgrove {

CSplitterWnd::CSplitterWnd() = default;

// The splitter starts with a single pane, while the row and column records are made for the
// greatest number, so that later splits find theirs in place. The view class and document of the
// context are kept for panes that are made later without a context.
bool CSplitterWnd::CreateDynamic(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context,
                                 DWORD style, UINT id) {
    // Pane ids leave room for 16 rows of 16 columns, the same bounds that IsChildPane checks.
    m_maxRows = std::clamp(maxRows, 1, 16);
    m_maxColumns = std::clamp(maxColumns, 1, 16);
    m_rowInfo.assign(static_cast<std::size_t>(m_maxRows), CRowColInfo{minPane.cy, 0, 0});
    m_columnInfo.assign(static_cast<std::size_t>(m_maxColumns), CRowColInfo{minPane.cx, 0, 0});
    if (context) {
        m_newView = context->newView;
        m_document = context->currentDocument;
    }
    // The scroll bars are windows of their own that the panes share, not the splitter's.
    m_hasHScroll = (style & WS_HSCROLL) != 0;
    m_hasVScroll = (style & WS_VSCROLL) != 0;
    style &= ~static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL);
    // Being static, the window class is registered by the first call and shared by all later
    // splitters.
    static const std::string windowClass =
        RegisterWindowClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                            reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    if (!CreateEx(0, windowClass, "", style | WS_CLIPCHILDREN, Rect{}, parent.GetSafeHwnd(), id))
        return false;
    if (m_hasHScroll && !CreateScrollBarCtrl(SBS_HORZ, kFirstHorzScrollBar))
        return false;
    if (m_hasVScroll && !CreateScrollBarCtrl(SBS_VERT, kFirstVertScrollBar))
        return false;
    // The size box is needed only when both scroll bars exist and leave a corner between them.
    if (m_hasHScroll && m_hasVScroll && !CreateScrollBarCtrl(SBS_SIZEBOX, kSizeBox))
        return false;
    // The counts come before the view: IsChildPane turns away a pane outside them, so a view that
    // asks for its shared scroll bar while it is being made would get none.
    m_rows = m_columns = 1;
    return CreateView(0, 0, Size{}, context);
}

// The id is what ties a bar to its column or row, for GetPaneScrollBar as well as for
// OnScrollMessage. The size of one pixel is only a start.
bool CSplitterWnd::CreateScrollBarCtrl(DWORD style, UINT id) {
    return ::CreateWindowExA(0, "SCROLLBAR", "", style | WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleA(nullptr),
                             nullptr) != nullptr;
}

// A null context is replaced by one built here from the remembered view class and document; the
// document of the active pane, if it has one, takes precedence. Fails when no view class is known.
bool CSplitterWnd::CreateView(int row, int column, Size initial, CCreateContext* context) {
    CCreateContext own;
    if (!context) {
        own.newView = m_newView;
        own.currentDocument = m_document;
        // The new pane may take over what the pane that was split shows.
        own.currentFrame = GetParentFrame();
        if (const auto* active = dynamic_cast<CView*>(GetActivePane()); active && active->GetDocument())
            own.currentDocument = active->GetDocument();
        context = &own;
    }
    if (!context->newView)
        return false;
    return CFrameWnd::CreateViewIn(*this, *context, IdFromRowCol(row, column), Rect::FromSize({}, initial)) != nullptr;
}

void CSplitterWnd::DeletePane(int row, int column) {
    if (CWnd* pane = GetPane(row, column))
        pane->DestroyWindow();
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    if (!m_hWnd)
        return nullptr;
    return CWnd::FromHandle(GetDlgItem(static_cast<int>(IdFromRowCol(row, column))));
}

// Reverses the numbering of pane ids, 16 to a row: an offset of 35 from the first pane is row 2,
// column 3. The outputs are written only when the answer is true.
bool CSplitterWnd::IsChildPane(const CWnd& window, int* row, int* column) const {
    if (!window.IsWindow() || ::GetParent(window.GetSafeHwnd()) != m_hWnd)
        return false;
    // The subtraction is unsigned, so an id below the first pane wraps to a huge value and fails
    // the range check along with ids that are too high.
    const UINT pane = static_cast<UINT>(window.GetDlgCtrlID()) - frame_ids::kFirstPane;
    if (pane >= 16 * 16 || static_cast<int>(pane / 16) >= m_rows || static_cast<int>(pane % 16) >= m_columns)
        return false;
    if (row)
        *row = static_cast<int>(pane / 16);
    if (column)
        *column = static_cast<int>(pane % 16);
    return true;
}

// The frame's active view is asked first, and the focus window only when the frame has none.
// Either must be a direct child of the splitter: focus in a control inside a pane gives null.
CWnd* CSplitterWnd::GetActivePane(int* row, int* column) const {
    CWnd* pane = nullptr;
    if (const CFrameWnd* frame = GetParentFrame())
        pane = frame->GetActiveView();
    if (!pane)
        pane = CWnd::FromHandle(::GetFocus());
    if (!pane || !IsChildPane(*pane, row, column))
        return nullptr;
    return pane;
}

// A given window takes precedence over the row and column. Only a view is reported to the frame,
// but any pane receives the focus.
void CSplitterWnd::SetActivePane(int row, int column, CWnd* window) {
    CWnd* pane = window ? window : GetPane(row, column);
    if (!pane)
        return;
    if (CFrameWnd* frame = GetParentFrame(); frame && dynamic_cast<CView*>(pane))
        frame->SetActiveView(static_cast<CView*>(pane));
    pane->SetFocus();
}

// Panes of one column share a horizontal bar and panes of one row a vertical one: the pane at row
// 1, column 2 gets horizontal bar 2 and vertical bar 1. Null means that the pane is not in a
// splitter or that the splitter has no such bar.
HWND CSplitterWnd::GetPaneScrollBar(const CWnd& pane, int bar) {
    const auto* splitter = dynamic_cast<const CSplitterWnd*>(pane.GetParent());
    int row = 0;
    int column = 0;
    if (!splitter || !splitter->IsChildPane(pane, &row, &column))
        return nullptr;
    if (bar == SB_HORZ && splitter->m_hasHScroll)
        return splitter->GetDlgItem(static_cast<int>(kFirstHorzScrollBar) + column);
    if (bar == SB_VERT && splitter->m_hasVScroll)
        return splitter->GetDlgItem(static_cast<int>(kFirstVertScrollBar) + row);
    return nullptr;
}

Rect CSplitterWnd::GetInsideRect() const {
    Rect inside = GetClientRect().Inflated(-m_borderWidth, -m_borderHeight);
    if (m_hasVScroll)
        inside.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (m_hasHScroll)
        inside.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    return inside;
}

// Takes y in the splitter's client coordinates and turns it into a height by measuring from the
// top of the row's first pane: with that pane's client area starting at 100, a y of 160 asks for a
// height of 60.
void CSplitterWnd::TrackRowSize(int y, int row) {
    Point point{0, y};
    if (CWnd* pane = GetPane(row, 0))
        point = pane->ScreenToClient(ClientToScreen(Point{0, y}));
    auto& info = m_rowInfo[static_cast<std::size_t>(row)];
    info.idealSize = point.y;
    // A row dragged below its minimum gets an ideal size of 0, and in a dynamic splitter it is
    // deleted.
    if (point.y < info.minSize) {
        info.idealSize = 0;
        if (GetStyle() & kDynamicSplit)
            DeleteRow(row);
    } else if (row + 1 < m_rows && info.currentSize + m_rowInfo[static_cast<std::size_t>(row) + 1].currentSize <
                                       point.y + m_rowInfo[static_cast<std::size_t>(row) + 1].minSize) {
        // The next row no longer keeps its minimum. With rows of 100 and 80 and a minimum of 20, a
        // new height of 170 needs 190 where there are 180, so the next row goes.
        if (GetStyle() & kDynamicSplit)
            DeleteRow(row + 1);
    }
}

// Works as TrackRowSize does, with the width measured from the left of the column's pane in row 0.
void CSplitterWnd::TrackColumnSize(int x, int column) {
    Point point{x, 0};
    if (CWnd* pane = GetPane(0, column))
        point = pane->ScreenToClient(ClientToScreen(Point{x, 0}));
    auto& info = m_columnInfo[static_cast<std::size_t>(column)];
    info.idealSize = point.x;
    if (point.x < info.minSize) {
        info.idealSize = 0;
        if (GetStyle() & kDynamicSplit)
            DeleteColumn(column);
    } else if (column + 1 < m_columns &&
               info.currentSize + m_columnInfo[static_cast<std::size_t>(column) + 1].currentSize <
                   point.x + m_columnInfo[static_cast<std::size_t>(column) + 1].minSize) {
        if (GetStyle() & kDynamicSplit)
            DeleteColumn(column + 1);
    }
}

// Drawing.

void CSplitterWnd::OnDrawSplitter(HDC dc, SplitType type, const Rect& rect) {
    // Without a device context the area is only marked for repainting, so DrawAllSplitBars called
    // with a null one invalidates every bar that it would have drawn.
    if (!dc) {
        InvalidateRect(rect, false);
        return;
    }
    RECT area = ToWin32(rect);
    ::FillRect(dc, &area, ::GetSysColorBrush(COLOR_BTNFACE));
    if (type == SplitType::Box)
        ::DrawEdge(dc, &area, EDGE_RAISED, BF_RECT);
}

void CSplitterWnd::OnInvertTracker(const Rect& rect) {
    // A half-tone band that the same call takes away again.
    static const WORD kPattern[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, kPattern);
    HBRUSH brush = ::CreatePatternBrush(bitmap);
    // The flag lets the band be drawn even while LockWindowUpdate holds back ordinary painting of
    // the window.
    HDC dc = ::GetDCEx(m_hWnd, nullptr, DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    // The old brush is kept to be selected again before the release, as a brush must not be
    // deleted while a device context holds it.
    HGDIOBJ previous = ::SelectObject(dc, brush);
    ::PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    ::DeleteObject(brush);
    ::DeleteObject(bitmap);
}

// Walks along the panes' current sizes, adding the border share on both sides of each bar. With a
// border of 2, a column of 100, a share of 1 and a bar of 5, the bar covers 103 to 108 and the
// next column starts at 109.
void CSplitterWnd::DrawAllSplitBars(HDC dc, int insideRight, int insideBottom) {
    const Rect client = GetClientRect();
    Rect rect = client;
    rect.left += m_borderWidth;
    for (int column = 0; column < m_columns - 1; ++column) {
        rect.left += m_columnInfo[static_cast<std::size_t>(column)].currentSize + m_borderShare;
        rect.right = rect.left + m_barWidth;
        // Once a bar starts beyond the inside area, the ones after it lie further out still, so
        // the walk ends.
        if (rect.left > insideRight)
            break;
        OnDrawSplitter(dc, SplitType::Bar, rect);
        rect.left = rect.right + m_borderShare;
    }
    // Back to the whole client area, so that the row bars run its full width as the column bars
    // run its full height.
    rect = client;
    rect.top += m_borderHeight;
    for (int row = 0; row < m_rows - 1; ++row) {
        rect.top += m_rowInfo[static_cast<std::size_t>(row)].currentSize + m_borderShare;
        rect.bottom = rect.top + m_barHeight;
        if (rect.top > insideBottom)
            break;
        OnDrawSplitter(dc, SplitType::Bar, rect);
        rect.top = rect.bottom + m_borderShare;
    }
}

// Keyboard.

bool CSplitterWnd::DoKeyboardSplit() {
    // Existing bars are moved in preference to making new splits: both bars at their intersection,
    // else the one there is. Only a single pane leads to the split boxes, and a splitter limited
    // to one pane has nothing to track.
    int hit = kNoHit;
    if (m_rows > 1 && m_columns > 1)
        hit = kFirstIntersection;
    else if (m_rows > 1)
        hit = kFirstRowBar;
    else if (m_columns > 1)
        hit = kFirstColumnBar;
    else if (m_maxRows > 1 && m_maxColumns > 1)
        hit = kBothSplitBoxes;
    else if (m_maxRows > 1)
        hit = kRowSplitBox;
    else if (m_maxColumns > 1)
        hit = kColumnSplitBox;
    else
        return false;
    StartTracking(hit);
    if (!m_tracking)
        return false;
    // The pointer goes to the tracker, so that the arrow keys and the mouse move it from there.
    Point point{m_tracker.Width() / 2, m_tracker.Height() / 2};
    // The middle of the tracker serves only along an axis without an offset; otherwise the
    // tracker's own edge is taken, with x from the second tracker when there are two.
    if (m_trackOffset.y != 0)
        point.y = m_tracker.top;
    if (m_trackOffset.x != 0)
        point.x = m_tracking2 ? m_tracker2.left : m_tracker.left;
    if (hit == kBothSplitBoxes) {
        point = {m_tracker2.left, m_tracker.top};
    }
    // Taking the offset off turns the tracker's edge into a pointer position: an edge at 50 with
    // an offset of -2 gives 52. OnKeyDown goes on from this point.
    point = {point.x - m_trackOffset.x, point.y - m_trackOffset.y};
    m_keyboardPoint = point;
    const Point screen = ClientToScreen(point);
    InputState::Get().SetCursorPos(screen);
    return true;
}

void CSplitterWnd::OnKeyDown(const KeyEvent& key) {
    if (!m_tracking) {
        Default();
        return;
    }
    // With Control held the arrows move by single pixels, otherwise by 15.
    const int step = IsControlDown() ? 1 : 15;
    // Steps add up from the remembered point and not from where the mouse pointer is now.
    Point point = m_keyboardPoint;
    switch (key.key) {
    case VK_RETURN:
        StopTracking(true);
        return;
    case VK_ESCAPE:
        StopTracking(false);
        return;
    case VK_LEFT:
        point.x -= step;
        break;
    case VK_RIGHT:
        point.x += step;
        break;
    case VK_UP:
        point.y -= step;
        break;
    case VK_DOWN:
        point.y += step;
        break;
    default:
        Default();
        return;
    }
    m_keyboardPoint = point;
    const Point screen = ClientToScreen(point);
    InputState::Get().SetCursorPos(screen);
    // The tracker is moved directly, without relying on a mouse message to follow the pointer's
    // new position.
    TrackTo(point);
}

// Tracking ends as with Escape, without taking over the new position, before the default handling.
void CSplitterWnd::OnCancelMode() {
    StopTracking(false);
    Default();
}

// Scroll bars: each tells every pane of its column (or row).

LRESULT CSplitterWnd::OnScrollMessage(WPARAM wParam, LPARAM lParam) {
    const MSG& current = GetCurrentMessage();
    const auto bar = reinterpret_cast<HWND>(lParam);
    // A null handle means a window's standard scroll bar and not one of the shared controls.
    if (!bar)
        return Default();
    const int id = ::GetDlgCtrlID(bar);
    const bool horizontal = current.message == WM_HSCROLL;
    // For a horizontal bar the index is a column, for a vertical one a row.
    const int index = id - static_cast<int>(horizontal ? kFirstHorzScrollBar : kFirstVertScrollBar);
    if (index < 0 || index >= 16)
        return Default();
    // The loop runs across the other direction: with two rows, the horizontal bar of column 1
    // sends its message to the panes at (0, 1) and (1, 1). The bar's handle is passed on
    // unchanged.
    const int count = horizontal ? m_rows : m_columns;
    for (int other = 0; other < count; ++other) {
        CWnd* pane = horizontal ? GetPane(other, index) : GetPane(index, other);
        if (pane)
            pane->SendMessage(current.message, wParam, lParam);
    }
    return 0;
}

bool CSplitterWnd::OnWndMsg(Message& message) {
    static constexpr MessageEntry<CSplitterWnd> kMessages[] = {
        On<WM_HSCROLL, &CSplitterWnd::OnScrollMessage>(),
        On<WM_VSCROLL, &CSplitterWnd::OnScrollMessage>(),
        On<WM_KEYDOWN, &CSplitterWnd::OnKeyDown>(),
        On<WM_CANCELMODE, &CSplitterWnd::OnCancelMode>(),
    };
    // The base class sees only the messages that no entry here has handled.
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
