// The splitter that the diagram windows are built on: its own layout, painting, hit test and tracking, a layout that
// can be suspended while panes are made and renumbered, and a tab area that shares the horizontal scroll bars' strip
// behind a split box of its own.
#pragma once

#include "platform/framework/splitter.h"

namespace ledgrove {

class CRLSplitterWnd : public CSplitterWnd {
public:
    /// The tab split box between the tab area and the scroll bars.
    static constexpr int kTabSplitBox = 4;
    /// The style every such splitter has: a visible child with both scroll bars that the user may split.
    static constexpr DWORD kSplitterStyle = 0x50300001;

    /// A dynamic splitter with both scroll bars, the child id 0xE900.
    bool Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context);

    void SetTabAreaShown(bool shown);
    bool IsTabAreaShown() const { return m_tabAreaShown; }
    int GetTabAreaWidth() const { return m_tabAreaWidth; }
    /// The tab split box, in client pixels.
    Rect GetTabSplitBox() const { return {m_tabAreaWidth, m_tabAreaTop, m_tabBoxRight, m_tabAreaBottom}; }

    /// Row 0's height and column 0's width where the window is split that way, else 0; the saved layouts keep them.
    void GetSplitPositions(int& row, int& column) const;
    void SetSplitPositions(int row, int column);

    /// Lays the window out; `scrollBarsOnly` only the strip of the horizontal scroll bars and the tab bar.
    virtual void RecalcLayoutEx(bool scrollBarsOnly);

    bool SplitRow(int y) override;
    bool SplitColumn(int x) override;
    void DeleteRow(int row) override;
    void DeleteColumn(int column) override;
    int HitTest(Point client) const override;
    void GetHitRect(int hit, Rect& tracker) override;
    void StartTracking(int hit) override;
    void StopTracking(bool accept) override;
    void SetSplitCursor(int hit) override;
    void TrackTo(Point client) override;

    bool OnWndMsg(Message& message) override;

protected:
    virtual Rect GetHScrollBarRect() const;
    virtual Rect GetVScrollBarRect() const;
    virtual CWnd* GetTabBar() const { return nullptr; }
    virtual void ResetTabArea() {}
    virtual int SetTabAreaWidth(int width);
    /// Adds the tab bar's move to the layout's deferred moves; answers the handle to go on with.
    virtual HDWP PositionTabBar(HDWP deferred) { return deferred; }
    /// Called before the layout narrows the tab area.
    virtual void InitTabArea() {}

    /// Tells the main window that a gesture started or ended.
    static void TellMainWindow(UINT message);
    /// The inside rectangle and the client rectangle less the borders.
    Rect GetBorderedClient() const { return GetClientRect().Inflated(-m_borderWidth, -m_borderHeight); }

    bool m_tabAreaShown = false;
    bool m_layoutSuspended = false;
    bool m_tabBarPlaced = false;
    int m_tabAreaWidth = 0;
    int m_tabAreaTop = 0;
    int m_tabBoxRight = 0;
    int m_tabAreaBottom = 0;
    bool m_tabBoxTracking = false;

private:
    /// Shares `size` among the records with a gap between them.
    static void Distribute(std::vector<CRowColInfo>& records, int count, int size, int gap);
    void FitTabArea(const Rect& inside);
    HDWP Place(HDWP deferred, HWND window, Rect rect, bool scrollBar) const;
    void Paint(PaintContext& paint);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnLButtonUp();
    void OnLButtonDblClk(const MouseEvent& mouse);
    bool OnSetCursor(Message& message);
    LRESULT OnSize(WPARAM type, LPARAM size);
    LRESULT OnSettingsMessage(WPARAM, LPARAM);
    LRESULT OnSysCommand(WPARAM command, LPARAM);
};

}  // namespace ledgrove
