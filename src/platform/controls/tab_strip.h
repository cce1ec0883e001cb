// A strip of tabs along one edge of a set of pages: across the top or the bottom with its names level, or down the
// left or the right side with its names turned to run along it. The selected tab joins the pages; the tab under the
// pointer is hot. Tabs that do not fit in one row (or column) wrap onto more, and the selected tab's row lies next to
// the pages.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/window.h"

namespace ledgrove {

class PaintContext;

/// Where the strip lies against its pages.
enum class TabEdge { Top, Bottom, Left, Right };

constexpr bool IsVerticalEdge(TabEdge edge) {
    return edge == TabEdge::Left || edge == TabEdge::Right;
}

constexpr TabEdge OppositeEdge(TabEdge edge) {
    switch (edge) {
    case TabEdge::Top:
        return TabEdge::Bottom;
    case TabEdge::Bottom:
        return TabEdge::Top;
    case TabEdge::Left:
        return TabEdge::Right;
    case TabEdge::Right:
        return TabEdge::Left;
    }
    return edge;
}

/// The band of the rectangle that is `thickness` pixels deep along its edge.
constexpr Rect BandAlong(const Rect& rect, TabEdge edge, int thickness) {
    switch (edge) {
    case TabEdge::Top:
        return {rect.left, rect.top, rect.right, rect.top + thickness};
    case TabEdge::Bottom:
        return {rect.left, rect.bottom - thickness, rect.right, rect.bottom};
    case TabEdge::Left:
        return {rect.left, rect.top, rect.left + thickness, rect.bottom};
    case TabEdge::Right:
        return {rect.right - thickness, rect.top, rect.right, rect.bottom};
    }
    return rect;
}

class CTabStrip : public CWnd {
public:
    /// Called with the tab that a click selected.
    using SelectHandler = std::function<void(int index)>;

    bool Create(HWND parent, UINT id);

    TabEdge GetEdge() const { return m_edge; }
    void SetEdge(TabEdge edge);
    /// Replaces the tabs; `selected` is -1 for none.
    void SetTabs(std::vector<std::string> titles, int selected);
    int GetCount() const { return static_cast<int>(m_titles.size()); }
    const std::string& GetTitle(int index) const { return m_titles.at(static_cast<std::size_t>(index)); }
    int GetCurSel() const { return m_selected; }
    void SetCurSel(int index);
    /// The tab under the pointer, or -1.
    int GetHot() const { return m_hot; }
    void SetSelectHandler(SelectHandler handler) { m_onSelect = std::move(handler); }

    /// How thick the strip must be, across its edge, to hold every tab when it is `length` pixels long.
    int GetThickness(int length) const;
    /// In client pixels; empty for an index beyond the tabs.
    Rect GetTabRect(int index) const;
    /// The tab at a client point, or -1.
    int HitTest(Point point) const;

    bool OnWndMsg(Message& message) override;

private:
    /// A tab's place in the strip's own terms: `along` runs with the strip, `across` from the pages outward.
    struct Place {
        int alongStart;
        int alongEnd;
        int acrossStart;
        int acrossEnd;
    };

    /// What the names need in the screen's font: measured once for each set of names, since the strip lays its tabs
    /// out at every layout of its window, paint and pointer move.
    struct Measures {
        int rowThickness = 0;
        /// Each tab's length along the strip.
        std::vector<int> tabLengths;
    };

    const Measures& GetMeasures() const;
    /// Every tab's place for a strip of that length, the rows justified when there are more than one.
    std::vector<Place> LayOutTabs(int length) const;
    Rect ToClient(const Place& place) const;
    int StripLength() const;
    void DrawTab(HDC dc, int index, const Rect& rect, HFONT font) const;
    void OnPaint(PaintContext& paint);
    void OnLButtonDown(const MouseEvent& mouse);
    void OnMouseMove(const MouseEvent& mouse);
    void OnMouseLeave();
    void SetHot(int index);

    std::vector<std::string> m_titles;
    mutable std::optional<Measures> m_measures;
    int m_selected = -1;
    int m_hot = -1;
    TabEdge m_edge = TabEdge::Top;
    SelectHandler m_onSelect;
};

}  // namespace ledgrove
