// The rulers along the top and the left of a diagram window's panes: a scale in the document's unit that follows its
// view's mapping exactly, a mark at the pointer, a band over the selection, and a drag that makes a guideline.
#pragma once

#include <climits>
#include <string>

#include "platform/framework/control_bar.h"
#include "ui/view/drawing_view.h"

namespace ledgrove {

class CScrollViewEx;

class CRuler : public CControlBar, public ViewRuler {
public:
    /// The style the splitter gives its rulers: a visible child that may align to any side.
    static constexpr DWORD kRulerStyle = 0x5000F000;

    CRuler();
    ~CRuler() override;

    bool Create(CWnd& parent, CScrollViewEx* view, DWORD style, UINT id);
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    bool IsHorizontalRuler() const { return m_horizontal; }
    void SetView(CScrollViewEx* view) { m_view = view; }
    CScrollViewEx* GetView() const { return m_view; }

    /// Leave two pixels free at the far end; set by the splitter.
    bool m_shortEnd = false;
    /// Draw the corner box with the unit's name; set by the splitter for the first column's ruler.
    bool m_drawCorner = false;
    /// While set, idle updates leave the band where the view put it.
    bool m_marksFrozen = false;

    /// Follows the view's visible area and the selection; `updateNow` repaints at once.
    void UpdateVisibleRect(bool updateNow);
    /// Moves the band to the rectangle's extent along the ruler (logical units).
    void SetRangeMarks(int left, int top, int right, int bottom);
    /// Moves the pointer's mark (logical units).
    void SetCursorMark(int x, int y);
    /// Repaints every ruler.
    static void InvalidateAll();

    bool HasBeenPainted() const { return !m_notYetPainted; }
    int GetCursorMark() const { return m_cursorMark; }
    std::pair<int, int> GetRangeBand() const { return {m_bandStart, m_bandEnd}; }
    static CRuler* GetActiveRuler(bool horizontal) { return horizontal ? s_activeHorizontal : s_activeVertical; }
    /// The thickness across the ruler, from the font.
    int GetThickness();

    // ViewRuler.
    void SetRangeMarks(const Rect& logical) override {
        SetRangeMarks(logical.left, logical.top, logical.right, logical.bottom);
    }
    void SetCursorMark(Point logical) override { SetCursorMark(logical.x, logical.y); }
    void SetRangeMarksFrozen(bool frozen) override { m_marksFrozen = frozen; }
    void UpdateVisibleRange() override { UpdateVisibleRect(true); }
    void InvalidateRuler() override;

    Size CalcFixedLayout(bool stretch, bool horizontal) override;
    void DoPaint(HDC dc) override;
    void OnUpdateCmdUI(CCmdTarget& target, bool disableIfNoHandler) override;
    bool OnWndMsg(Message& message) override;

    /// The tool at a client point: 1 the corner, 2 the horizontal scale, 4 the vertical scale.
    int OnToolHitTest(Point client, ToolHit& hit) const override;

protected:
    virtual Rect GetSelectionRect(CScrollViewEx& view);
    virtual std::string GetUnitLabel(bool shortName) const = 0;
    virtual int GetUnitSize(CScrollViewEx& view) = 0;
    virtual void OnRulerClick(UINT keyFlags, int x, int y);

    /// Between the ruler's client pixels and the view's logical units.
    Point LogicalToRuler(Point logical) const;
    Point RulerToLogical(Point ruler) const;

private:
    void DrawScale(HDC dc, const Rect& scale);
    void InvertBand(HDC dc) const;
    void DrawCursorMark(HDC dc) const;
    HFONT GetFont() const;
    LRESULT OnSize(WPARAM, LPARAM);
    LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
    LRESULT OnGetFont(WPARAM, LPARAM);
    LRESULT OnEraseBkgnd(WPARAM, LPARAM) { return 0; }
    void OnLButtonDown(const MouseEvent& mouse);
    void OnRButtonDown(const MouseEvent& mouse);

    bool m_horizontal = false;
    DWORD m_creationStyle = 0;
    Rect m_visibleRect;
    CScrollViewEx* m_view = nullptr;
    bool m_notYetPainted = true;
    int m_bandStart = 0;
    int m_bandEnd = 0;
    int m_cursorMark = INT_MIN;
    bool m_toolTips = false;
    std::string m_unitLabel = "in";

    static CRuler* s_activeHorizontal;
    static CRuler* s_activeVertical;
};

/// The ruler of a diagram view: the unit from the measurement setting, the band over the chart's selection, a
/// guideline dragged from a click.
class CDrawingRuler final : public CRuler {
protected:
    Rect GetSelectionRect(CScrollViewEx& view) override;
    std::string GetUnitLabel(bool shortName) const override;
    int GetUnitSize(CScrollViewEx& view) override;
    void OnRulerClick(UINT keyFlags, int x, int y) override;
};

}  // namespace ledgrove
