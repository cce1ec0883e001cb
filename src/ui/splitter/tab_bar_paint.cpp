// How the tab bar is drawn: its background, its tabs and its scroll buttons.
#include "ui/splitter/tab_bar.h"

#include <algorithm>

#include "core/model/chart/chart.h"
#include "core/model/layers/layer.h"
#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/base/text/resource_strings.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/graphics/drawing/gdi.h"
#include "resources/splitters_ids.h"
#include "ui/common/tab_command_ui.h"
#include "ui/view/grov_view.h"

namespace ledgrove {

namespace {

// Paints the bar through one PaintCache device context that is flushed once everything is drawn.
// Painting also settles state: DoPaint picks a first tab if none is chosen and refreshes the
// cached colours, and DrawTabs corrects the scroll position before it draws a tab. The colours
// must be read before DrawTabs, because DrawTab and DrawScrollButton build their pens and brushes
// from them. Unselected tabs come first, then the selected one over them, then the drop mark and
// the scroll buttons.
void Polyline(HDC dc, std::initializer_list<POINT> points) {
    ::Polyline(dc, points.begin(), static_cast<int>(points.size()));
}

}  // namespace

void CTabBar::DoPaint(HDC target) {
    // A bar whose owner has chosen no tab yet shows the first one.
    if (m_firstPaintPending && !m_tabs.empty() && GetCurSel() < 0)
        SelectTab(0, false);
    // The flag stays set, because DrawTabs tests it to bring the selected tab into view and clears
    // it there.
    if (m_scrollResetPending)
        m_firstVisible = 0;
    PaintCache cache(GetClientRect(), target);
    const HDC dc = cache.GetDC();
    DrawBackground(dc);
    // The background asks the system for its colour directly, so the cached colours are needed
    // only from here on.
    if (m_colorsStale) {
        ReadColors();
        m_colorsStale = false;
    }
    DrawTabs(dc);
    cache.Flush();
}

void CTabBar::DrawBackground(HDC dc) {
    Rect client = GetClientRect();
    SolidRect(dc, client, GetSafeSysColor(COLOR_BTNFACE));
}

void CTabBar::DrawTabs(HDC dc) {
    const int selection = GetCurSel();
    // Without a selection the scroll buttons are not drawn either, and the pending flags wait for
    // a later paint.
    if (selection < 0 || m_tabs.empty())
        return;
    const Rect tabs = GetTabsRect();
    if (m_firstVisible > GetTabCount())
        m_scrollResetPending = true;
    if (m_scrollResetPending || m_firstPaintPending) {
        m_scrollResetPending = m_firstPaintPending = false;
        // Back to the start of the row, then on until the selected tab shows: whole, or, wider than the room, from
        // its left edge, as selecting it shows it.
        while (m_firstVisible > 0)
            ScrollTabs(kBack);
        while (m_tabs[static_cast<std::size_t>(selection)]->rect.right > tabs.right && m_firstVisible < selection) {
            const int before = m_firstVisible;
            ScrollTabs(kForward);
            // ScrollTabs may leave the row where it is; without this test the loop would then
            // never end.
            if (before == m_firstVisible)
                break;
        }
    }
    // The horizontal run of a tab's slanted edge on either side of its rectangle's corner: a
    // height of 22 gives 5. DrawTab uses the same formula.
    const int slant = (tabs.Height() - 2) / 4;
    // The row is pulled back whenever one more tab would fit.
    while (m_firstVisible != 0 &&
           m_tabs.back()->rect.right + m_tabs[static_cast<std::size_t>(m_firstVisible) - 1]->rect.Width() + slant <
               tabs.right) {
        // With the last tab ending at 300, a hidden neighbour 60 wide, a slant of 5 and room up to
        // 400, 365 is less than 400 and the row moves back by one tab.
        ScrollTabs(kBack);
    }
    for (int i = 0; i < GetTabCount(); ++i) {
        // The index is taken again from the tabs' positions: the first tab that starts right of
        // the scroll buttons. If none does, the old index stays.
        if (m_tabs[static_cast<std::size_t>(i)]->rect.left > m_scrollButtons.right) {
            m_firstVisible = i;
            break;
        }
    }
    for (int i = 0; i < GetTabCount(); ++i) {
        if (i != selection)
            DrawTab(dc, i);
    }
    // Slanted edges reach into the neighbouring tabs, so the selected tab has to come last to
    // cover theirs.
    DrawTab(dc, selection);
    DrawDropMark(dc);
    if (m_buttonHeld) {
        DrawScrollButton(dc, m_heldButton, m_heldShownPressed);
        // Subtracting from 1 gives the other button only while the two button numbers are 0 and 1.
        DrawScrollButton(dc, 1 - m_heldButton, false);
    } else {
        DrawScrollButton(dc, kBack, false);
        DrawScrollButton(dc, kForward, false);
    }
}

void CTabBar::DrawTab(HDC dc, int index) {
    const CTabItem& tab = *m_tabs[static_cast<std::size_t>(index)];
    const Rect tabs = GetTabsRect();
    const int s = (tabs.Height() - 2) / 4;
    const int l = tab.rect.left;
    const int t = tab.rect.top;
    const int r = tab.rect.right;
    const int b = tab.rect.bottom;
    // The left slant begins s pixels before the rectangle, so a tab is skipped only when that part
    // is out of view too.
    if (l - s > tabs.right)
        return;
    // Nothing is drawn over the scroll buttons.
    const ScopedSaveDC saved{dc};
    ::IntersectClipRect(dc, m_scrollButtons.right + 1, 0, tabs.right, tabs.bottom + 2);
    const Rect shown = tab.rect.Intersection(tabs);
    // A tab 80 wide with 30 pixels in view counts as partly shown and gets no right edge; with 4
    // or fewer in view it does not count.
    const bool partly = !shown.IsEmpty() && shown.Width() < tab.rect.Width() && shown.Width() > 4;

    // One-pixel pens, each selected for the lines that it draws.
    const GdiPen text{m_buttonText, 1};
    const GdiPen highlight{m_buttonHighlight, 1};
    const GdiPen shadow{m_buttonShadow, 1};
    const GdiPen windowPen{m_window, 1};
    // The pen is deselected again when each call returns, so none is still in the device context
    // when the pens are destroyed.
    const auto lines = [dc](HPEN pen, std::initializer_list<POINT> points) {
        const ScopedSelect selected{dc, pen};
        Polyline(dc, points);
    };

    if (!tab.selected) {
        lines(text, {{l - s, t}, {l + s, b}});
        lines(highlight, {{l - s + 1, t}, {l + s + 1, b}});
        lines(shadow, {{r + s - 1, t - 3}, {r - s - 1, b}});
    }
    lines(text, {{l + s, b}, {r - s, b}});
    if (!partly) {
        // The last tab has its right edge drawn to the top. Others stop about halfway, where the
        // next tab's left edge crosses.
        if (index == GetTabCount() - 1)
            lines(text, {{r - s, b}, {r, (t + b) / 2 - 2}, {r + s, t - 1}});
        else
            lines(text, {{r - s, b}, {r, (t + b) / 2 - 2}});
    }
    if (tab.selected || tab.special) {
        // Selection wins over the special mark: yellow shows only on a special tab that is not
        // selected.
        const GdiBrush fill{tab.selected ? m_window : RGB(255, 255, 0)};
        {
            const ScopedSelect brush{dc, fill};
            const ScopedSelect pen{dc, text};
            const POINT corners[] = {{l - s, t - 1}, {l + s, b}, {r - s, b}, {r + s, t - 1}};
            ::Polygon(dc, corners, 4);
        }
        // The polygon was closed with a text-coloured line along its top, which these two rows of
        // window colour paint over.
        if (tab.selected) {
            // The selected tab joins the pane above.
            lines(windowPen, {{l - s + 1, t - 1}, {r + s, t - 1}});
            lines(windowPen, {{l - s + 1, t}, {r + s, t}});
        }
    }

    const ScopedSelect font{dc, m_tabFont.Get()};
    const ScopedBkMode transparent{dc, TRANSPARENT};
    SIZE size{};
    ::GetTextExtentPoint32A(dc, tab.text.c_str(), static_cast<int>(tab.text.size()), &size);
    // Text wider than the tab starts left of it: 60 pixels of text in a 40 pixel tab begin at l -
    // 10, and the clip rectangle cuts both ends.
    const int x = l + (r - l) / 2 - size.cx / 2;
    const int y = t + (b - t) / 2 - size.cy / 2;
    RECT clip = ToWin32(tab.rect);
    const auto draw = [&](int atX, COLORREF color) {
        const ScopedTextColor ink{dc, color};
        ::ExtTextOutA(dc, atX, y, ETO_CLIPPED, &clip, tab.text.c_str(), static_cast<UINT>(tab.text.size()), nullptr);
    };
    if (tab.disabled) {
        // The highlight copy lies one pixel to the right and must come first, so that the shadow
        // copy on top gives the engraved look.
        draw(x + 1, m_buttonHighlight);
        draw(x, m_buttonShadow);
    } else {
        draw(x, GetSafeSysColor(COLOR_WINDOWTEXT));
    }
}

void CTabBar::DrawScrollButton(HDC dc, int which, bool pressed) {
    const Rect client = GetClientRect();
    const int middle = (m_scrollButtons.left + m_scrollButtons.right) / 2;
    const Rect rect = which == kBack ? Rect{m_scrollButtons.left, client.top + 1, middle, client.bottom}
                                     : Rect{middle, client.top + 1, m_scrollButtons.right, client.bottom};
    // Painting also records whether each direction can scroll, in the member for that button.
    const bool can = CanScroll(which);
    (which == kBack ? m_backEnabled : m_forwardEnabled) = can;
    if (pressed)
        DrawButtonDown(dc, rect);
    else
        DrawButtonUp(dc, rect);
    Point centre = rect.Center();
    centre.y -= 1;
    // A pressed arrow moves right and down with the button face: a centre of (20, 9) becomes (21,
    // 10).
    if (pressed)
        centre = {centre.x + 1, centre.y + 1};
    const COLORREF color = can ? m_buttonText : m_buttonShadow;
    const GdiBrush brush{color};
    const GdiPen pen{color, 1};
    const ScopedSelect brushSelected{dc, brush};
    const ScopedSelect penSelected{dc, pen};
    const int cx = centre.x;
    const int cy = centre.y;
    if (which == kBack) {
        const POINT arrow[] = {{cx - 2, cy}, {cx + 1, cy + 3}, {cx + 1, cy - 3}};
        ::Polygon(dc, arrow, 3);
    } else {
        const POINT arrow[] = {{cx + 2, cy}, {cx - 1, cy + 3}, {cx - 1, cy - 3}};
        ::Polygon(dc, arrow, 3);
    }
}

}  // namespace ledgrove
