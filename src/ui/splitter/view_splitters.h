// The client of a diagram window: up to two rows and two columns of diagram views, a ruler along the top of each
// pane column and the left of each pane row, and the layer tabs at the left end of the horizontal scroll bars.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/observable.h"
#include "ui/splitter/split_window.h"

namespace ledgrove {

class CChart;
class CRuler;
class CTabBar;

/// Keeps one ruler per pane row and per pane column in step with splitting, joining and resizing.
class CRulerSplitter : public CRLSplitterWnd {
public:
    static constexpr UINT kFirstHorzRuler = 2000;
    static constexpr UINT kFirstVertRuler = 3000;

    CRulerSplitter();
    ~CRulerSplitter() override;

    bool Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context);

    void ShowRulers(bool show);
    bool AreRulersShown() const { return m_rulersShown; }
    /// On every diagram window.
    static void ShowRulersInAll(bool show);
    static const std::vector<CRulerSplitter*>& GetAll();

    /// The ruler beside the view's pane row (column), or null when the view is not a pane here.
    CRuler* GetRowRuler(const CWnd& view) const;
    CRuler* GetColumnRuler(const CWnd& view) const;

    void RecalcLayoutEx(bool scrollBarsOnly) override;
    bool SplitRow(int y) override;
    bool SplitColumn(int x) override;
    void DeleteRow(int row) override;
    void DeleteColumn(int column) override;
    void TrackRowSize(int y, int row) override;
    void TrackColumnSize(int x, int column) override;

protected:
    /// Makes an unattached ruler; none here.
    virtual CRuler* CreateRuler() { return nullptr; }

private:
    bool CreateRulerWindow(UINT id, bool horizontal, CWnd* pane);
    CRuler* GetRuler(UINT id) const;

    bool m_rulersShown = true;
};

/// Adds the tab bar in the horizontal scroll bars' strip.
class CTabRulerSplitter : public CRulerSplitter {
public:
    static constexpr UINT kTabBarId = 0xE824;
    static constexpr int kDefaultTabAreaWidth = 150;

    ~CTabRulerSplitter() override;

    /// False when the splitter or its tab bar cannot be made.
    bool Create(CWnd& parent, int maxRows, int maxColumns, Size minPane, CCreateContext* context);

    CWnd* GetTabBar() const override;
    CTabBar* GetTabBarObject() const { return m_tabBar.get(); }
    void RecalcLayoutEx(bool scrollBarsOnly) override;

protected:
    virtual std::unique_ptr<CTabBar> CreateTabBar();
    Rect GetHScrollBarRect() const override;
    Rect GetVScrollBarRect() const override;
    void ResetTabArea() override;
    HDWP PositionTabBar(HDWP deferred) override;
    void InitTabArea() override;

    std::unique_ptr<CTabBar> m_tabBar;
    /// In client pixels; `right` holds the tab area's width.
    Rect m_tabBarRect;
    bool m_firstLayoutPending = true;
};

/// The splitter of a diagram window.
class CGrovSplitter final : public CTabRulerSplitter, private Observer {
public:
    static constexpr int kMaxPanes = 2;
    static constexpr Size kMinPane{10, 10};

    CGrovSplitter();
    ~CGrovSplitter() override;

    /// Makes the splitter the client of `frame` with the frame's view as its first pane.
    static CGrovSplitter* CreateClient(CFrameWnd& frame, CCreateContext* context);

    bool CreateView(int row, int column, Size initial, CCreateContext* context) override;
    void StartTracking(int hit) override;
    /// The first pane zoomed by `ratio`: the first column and row grow with it, so that it shows the same part.
    void ScaleFirstPane(double ratio);

    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT& result) override;

protected:
    CRuler* CreateRuler() override;
    std::unique_ptr<CTabBar> CreateTabBar() override;

private:
    /// The chart whose layers the tabs show: the active pane's, else the first pane's.
    CChart* GetTabsChart() const;
    /// The rulers setting changed.
    void OnSubjectChanged(Observable& subject) override;
};

}  // namespace ledgrove
