// A row of slanted tabs with two scroll buttons at its left end, and the bar whose tabs are the layers of the chart
// that the active view shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/control_bar.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

class CChart;

/// One tab: its place, which moves as the row scrolls, its text and the command id of its update.
struct CTabItem {
    Rect rect;
    std::string text;
    UINT itemValue = 0;
    bool selected = false;
    bool disabled = false;
    /// Drawn yellow, and never selected.
    bool special = false;

    void Select() { selected = true; }
    void Deselect() { selected = false; }
};

class CTabBar : public CControlBar {
public:
    /// The notification that the user selected a tab.
    static constexpr UINT kSelectionNotification = 1;
    struct SelectionNotification {
        NMHDR header;
        std::int32_t selection;
    };
    /// The notification that the user dragged a tab to another place in the row: the tab at `from` is to stand at
    /// `to`, the others keeping their order. The bar itself moves nothing; its owner rebuilds the tabs.
    static constexpr UINT kMoveNotification = 2;
    struct MoveNotification {
        NMHDR header;
        std::int32_t from;
        std::int32_t to;
    };
    enum Direction : int { kBack = 0, kForward = 1 };

    CTabBar();
    ~CTabBar() override;

    bool Create(CWnd& parent, DWORD style, UINT id);

    virtual int InsertTab(int index, const std::string& text, UINT itemValue, bool replace, bool special);
    virtual void RecalcTabs();
    virtual int DeleteTab(int index);
    void DeleteAllTabs();
    int EnableTab(int index, bool enable);
    int SelectTab(int index, bool notify);
    int GetCurSel() const;
    int GetTabCount() const { return static_cast<int>(m_tabs.size()); }
    const CTabItem& GetTab(int index) const { return *m_tabs[static_cast<std::size_t>(index)]; }
    int GetFirstVisible() const { return m_firstVisible; }
    Rect GetScrollButtonArea() const { return m_scrollButtons; }
    bool CanScroll(int direction) const;
    void ScrollTabs(int direction);
    virtual Rect GetTabsRect() const;
    /// The tab under a client point, or -1; the scroll button under it that can scroll, or -1.
    int HitTestTab(Point point) const;
    /// Where a tab dragged to the client x would stand: the gap between tabs nearest to it, 0 before the first and the
    /// tab count after the last.
    int HitTestGap(int x) const;
    /// The gap that a tab being dragged would drop into, or -1 when no tab is dragged.
    int GetDropGap() const { return m_dragging ? m_dropGap : -1; }
    int HitTestScrollButton(Point point) const;

    /// The tab that was right-clicked last in any tab bar, -1 for none; the layer menu acts on it.
    static int GetContextTabIndex();
    /// As a right click on that tab leaves it.
    static void SetContextTabIndex(int index);

    Size CalcFixedLayout(bool stretch, bool horizontal) override;
    void DoPaint(HDC dc) override;
    bool OnWndMsg(Message& message) override;

protected:
    virtual void DrawBackground(HDC dc);
    virtual void DrawTabs(HDC dc);
    virtual void DrawTab(HDC dc, int index);
    virtual void NotifyOwner(UINT code);
    /// The menu of a right click; null for none.
    virtual HMENU LoadContextMenu() { return nullptr; }
    void DrawScrollButton(HDC dc, int which, bool pressed);

    std::vector<std::unique_ptr<CTabItem>> m_tabs;
    bool m_firstPaintPending = true;

private:
    void ReadColors();
    void ReadMetrics();
    int TextWidth(const std::string& text) const;
    void InvalidateTab(int index);
    void RunTabUpdate(int index);
    void OnSize();
    LRESULT OnSetFont(WPARAM font, LPARAM);
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnNoText(WPARAM, LPARAM) { return 0; }
    LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return TRUE; }
    void OnSettingChange();
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnLButtonUp(const MouseEvent& mouse);
    void OnCaptureChanged();
    LRESULT OnKeyDown(WPARAM key, LPARAM);
    void EndDrag();
    void DrawDropMark(HDC dc) const;
    void OnRButtonDown(const MouseEvent& mouse);
    void OnSysColorChange();

    bool m_backEnabled = false;
    bool m_forwardEnabled = false;
    COLORREF m_windowFrame = 0;
    COLORREF m_buttonFace = 0;
    COLORREF m_buttonShadow = 0;
    COLORREF m_buttonHighlight = 0;
    COLORREF m_buttonText = 0;
    COLORREF m_window = 0;
    bool m_colorsStale = false;
    int m_tabBottom = 0;
    Rect m_scrollButtons;
    int m_firstVisible = 0;
    bool m_buttonHeld = false;
    int m_heldButton = 0;
    bool m_heldShownPressed = false;
    GdiFont m_tabFont;
    DWORD m_windowStyle = 0;
    HFONT m_fontHandle = nullptr;
    bool m_scrollResetPending = false;
    /// A press on a tab that may become a drag of it, and the gap it would drop into.
    int m_pressedTab = -1;
    Point m_pressPoint;
    bool m_dragging = false;
    int m_dropGap = -1;
};

/// The tabs of the layers of the chart in the frame's active view.
class CLayerTabBar final : public CTabBar {
public:
    void OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler) override;

protected:
    HMENU LoadContextMenu() override;

private:
    const CChart* m_chart = nullptr;
    std::int64_t m_layerChangeCount = -1;
};

}  // namespace ledgrove
