// A window split into rows and columns of view panes that share scroll bars per column and per row. The splitter
// keeps its records, metrics and tracking state open to its subclasses, which lay the window out, hit-test it and
// track its bars themselves; this class makes the panes and scroll bars, routes the scroll bars to the panes, keeps
// the active pane, draws split boxes, bars and the inverted tracker, and starts a split from the keyboard.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/framework/frame.h"

namespace ledgrove {

class CView;

/// Where a pane lies in its splitter.
struct PanePlace {
    int row = 0;
    int column = 0;
};

class CSplitterWnd : public CWnd {
public:
    /// One row's or column's sizes in pixels.
    struct CRowColInfo {
        int minSize = 0;
        int idealSize = 0;
        int currentSize = 0;
    };

    /// What lies under a point: the split boxes at the scroll bars' ends, a bar after a row or a column, or the
    /// intersection of two bars.
    enum HitCode : int {
        kNoHit = 0,
        kRowSplitBox = 1,
        kColumnSplitBox = 2,
        kBothSplitBoxes = 3,
        kFirstRowBar = 101,
        kLastRowBar = 115,
        kFirstColumnBar = 201,
        kLastColumnBar = 215,
        kFirstIntersection = 301,
        kLastIntersection = 525,
    };
    /// How `OnDrawSplitter` draws.
    enum class SplitType { Box, Bar, Intersection };

    static constexpr UINT kFirstHorzScrollBar = 0xEA00;
    static constexpr UINT kFirstVertScrollBar = 0xEA10;
    static constexpr UINT kSizeBox = 0xEA20;
    /// A pane's control id is the first pane's, this many for each row above it, and one for each column before it.
    static constexpr UINT kPanesPerRow = 16;
    /// The style bit that lets the user split and join panes.
    static constexpr DWORD kDynamicSplit = 0x0001;

    CSplitterWnd();

    static UINT IdFromRowCol(int row, int column) {
        return frame_ids::kFirstPane + kPanesPerRow * static_cast<UINT>(row) + static_cast<UINT>(column);
    }
    /// The row and column of a pane from its control id.
    static PanePlace RowColFromId(UINT id) {
        const int offset = static_cast<int>(id) - static_cast<int>(frame_ids::kFirstPane);
        return {offset / static_cast<int>(kPanesPerRow), offset % static_cast<int>(kPanesPerRow)};
    }

    /// Creates the window with one pane, the view of `context` (or, without a context, one of the kind the
    /// splitter makes when it splits). `style` carries WS_HSCROLL and WS_VSCROLL for shared scroll bars and
    /// kDynamicSplit.
    bool CreateDynamic(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context, DWORD style,
                       UINT id);

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    int GetMaxRowCount() const { return m_maxRows; }
    int GetMaxColumnCount() const { return m_maxColumns; }
    const CRowColInfo& GetRowInfo(int row) const { return m_rowInfo[static_cast<std::size_t>(row)]; }
    const CRowColInfo& GetColumnInfo(int column) const { return m_columnInfo[static_cast<std::size_t>(column)]; }
    bool IsTracking() const { return m_tracking; }

    /// The pane's object, or null when there is none.
    CWnd* GetPane(int row, int column) const;
    /// Whether `window` is one of the panes, and where.
    bool IsChildPane(const CWnd& window, int* row = nullptr, int* column = nullptr) const;
    /// The frame's active view when it is one of the panes, else the pane with the focus; null when neither.
    CWnd* GetActivePane(int* row = nullptr, int* column = nullptr) const;
    /// Makes the pane (or `window`, when given) the frame's active view and gives it the focus.
    void SetActivePane(int row, int column, CWnd* window = nullptr);

    /// The shared scroll bar that a pane uses for SB_HORZ or SB_VERT, or null when the pane is not in a splitter
    /// with such bars.
    static HWND GetPaneScrollBar(const CWnd& pane, int bar);

    /// Starts tracking from the keyboard: a bar when the panes are split, else the split boxes; false when the
    /// splitter can split no further.
    bool DoKeyboardSplit();

    // What the subclasses build.
    virtual bool SplitRow(int y) = 0;
    virtual bool SplitColumn(int x) = 0;
    virtual void DeleteRow(int row) = 0;
    virtual void DeleteColumn(int column) = 0;
    virtual int HitTest(Point client) const = 0;
    virtual void GetHitRect(int hit, Rect& tracker) = 0;
    virtual void StartTracking(int hit) = 0;
    virtual void StopTracking(bool accept) = 0;
    virtual void SetSplitCursor(int hit) = 0;
    /// The bar after `row` was dragged to `y` (client pixels): its ideal size follows; a row dragged below its
    /// minimum, or its neighbour, is joined away.
    virtual void TrackRowSize(int y, int row);
    virtual void TrackColumnSize(int x, int column);
    /// Follows the pointer while tracking (client pixels).
    virtual void TrackTo(Point client) = 0;

    /// The first pane's zoom changed by `ratio` while the window is split.
    virtual void ScaleFirstPane(double /*ratio*/) {}

    /// Makes the pane's view. `context` null: a view of the splitter's kind over the active pane's document.
    virtual bool CreateView(int row, int column, Size initial, CCreateContext* context);

    bool OnWndMsg(Message& message) override;

protected:
    /// The client area less the borders and less the shared scroll bars.
    Rect GetInsideRect() const;
    bool CreateScrollBarCtrl(DWORD style, UINT id);
    /// Draws a box, bar or intersection; without a context, invalidates its place.
    virtual void OnDrawSplitter(HDC dc, SplitType type, const Rect& rect);
    /// Inverts the tracker's rectangle on the window.
    virtual void OnInvertTracker(const Rect& rect);
    /// Draws (or, without a context, invalidates) every bar up to the given extent of the inside rectangle.
    void DrawAllSplitBars(HDC dc, int insideRight, int insideBottom);
    /// Deletes the pane's view.
    void DeletePane(int row, int column);

    int m_maxRows = 1;
    int m_maxColumns = 1;
    int m_rows = 0;
    int m_columns = 0;
    /// The bar between panes, the share of a pane's border that it covers, the room between panes.
    int m_barWidth = 7;
    int m_barHeight = 7;
    int m_borderShare = 0;
    int m_gapWidth = 7;
    int m_gapHeight = 7;
    /// The border around the whole splitter.
    int m_borderWidth = 2;
    int m_borderHeight = 2;
    bool m_hasHScroll = false;
    bool m_hasVScroll = false;
    std::vector<CRowColInfo> m_columnInfo;
    std::vector<CRowColInfo> m_rowInfo;

    bool m_tracking = false;
    bool m_tracking2 = false;
    Point m_trackOffset;
    Rect m_trackLimit;
    Rect m_tracker;
    Rect m_tracker2;
    int m_hitTracked = kNoHit;
    /// Where the arrow keys have moved the pointer during a keyboard split, in client pixels.
    Point m_keyboardPoint;

    /// Makes the views of panes that a split adds.
    std::function<std::unique_ptr<CView>()> m_newView;
    CDocument* m_document = nullptr;

private:
    LRESULT OnScrollMessage(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(const KeyEvent& key);
    void OnCancelMode();
};

}  // namespace ledgrove
