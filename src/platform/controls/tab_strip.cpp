// The tab strip: its rows of tabs, their painting in the system's colours, and the pointer's hot tab and clicks.
#include "platform/controls/tab_strip.h"

#include <algorithm>
#include <numeric>

#include "platform/controls/painting.h"
#include "platform/framework/message.h"
#include "platform/framework/paint_context.h"

namespace ledgrove {
namespace {

/// Room around a tab's name, along the strip and across it, at 96 dots per inch.
constexpr int kNamePadding = 6;
constexpr int kRowPadding = 4;
/// How far the strip's first tab lies from its end, and how far an unselected tab sits back from the pages.
constexpr int kInset = 2;
constexpr int kShortestTab = 24;
/// Tenths of a degree: names read upward down the left side and downward down the right side.
constexpr LONG kUpward = 900;
constexpr LONG kDownward = 2700;

GdiFont MakeTurnedFont(const GdiFont& level, LONG escapement) {
    LOGFONTA description{};
    ::GetObjectA(level.Get(), sizeof description, &description);
    description.lfEscapement = escapement;
    description.lfOrientation = escapement;
    // Only outline fonts turn.
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    return GdiFont{description};
}

}  // namespace

bool CTabStrip::Create(HWND parent, UINT id) {
    static const std::string windowClass = RegisterWindowClass(
        CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    return CreateEx(0, windowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, {0, 0, 0, 0}, parent, id);
}

void CTabStrip::SetEdge(TabEdge edge) {
    if (edge == m_edge)
        return;
    m_edge = edge;
    if (IsWindow())
        Invalidate();
}

void CTabStrip::SetTabs(std::vector<std::string> titles, int selected) {
    m_titles = std::move(titles);
    m_measures.reset();
    m_selected = selected >= 0 && selected < GetCount() ? selected : -1;
    m_hot = -1;
    if (IsWindow())
        Invalidate();
}

void CTabStrip::SetCurSel(int index) {
    const int selected = index >= 0 && index < GetCount() ? index : -1;
    if (selected == m_selected)
        return;
    m_selected = selected;
    if (IsWindow())
        Invalidate();
}

const CTabStrip::Measures& CTabStrip::GetMeasures() const {
    if (m_measures)
        return *m_measures;
    const GdiFont font = GetDefaultGUIFont();
    const WindowDC screen;
    const ScopedSelect selected{screen, font};
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(screen, &metrics);
    Measures& measures = m_measures.emplace();
    measures.rowThickness = metrics.tmHeight + 2 * ScaleToScreen(kRowPadding);
    measures.tabLengths.reserve(m_titles.size());
    for (const std::string& title : m_titles) {
        SIZE extent{};
        ::GetTextExtentPoint32A(screen, title.c_str(), static_cast<int>(title.size()), &extent);
        measures.tabLengths.push_back(
            std::max<int>(ScaleToScreen(kShortestTab), extent.cx + 2 * ScaleToScreen(kNamePadding)));
    }
    return measures;
}

std::vector<CTabStrip::Place> CTabStrip::LayOutTabs(int length) const {
    const int inset = ScaleToScreen(kInset);
    const int usable = std::max(1, length - 2 * inset);
    std::vector<int> lengths = GetMeasures().tabLengths;
    for (int& each : lengths)
        each = std::min(each, usable);
    // Fill each row as far as it goes.
    std::vector<std::vector<int>> rows;
    int used = usable;
    for (int index = 0; index < GetCount(); ++index) {
        if (rows.empty() || used + lengths[static_cast<std::size_t>(index)] > usable) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(index);
        used += lengths[static_cast<std::size_t>(index)];
    }
    // The selected tab's row comes next to the pages.
    const auto selectedRow =
        std::ranges::find_if(rows, [&](const auto& row) { return std::ranges::find(row, m_selected) != row.end(); });
    if (selectedRow != rows.end())
        std::rotate(rows.begin(), selectedRow, std::next(selectedRow));
    std::vector<Place> places(m_titles.size());
    const int thickness = GetMeasures().rowThickness;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::vector<int>& tabs = rows[row];
        const int natural = std::accumulate(tabs.begin(), tabs.end(), 0, [&](int sum, int index) {
            return sum + lengths[static_cast<std::size_t>(index)];
        });
        // With more than one row, every row runs the strip's whole length.
        const int spare = rows.size() > 1 ? std::max(0, usable - natural) : 0;
        int along = inset;
        for (std::size_t position = 0; position < tabs.size(); ++position) {
            const auto index = static_cast<std::size_t>(tabs[position]);
            const int share = spare / static_cast<int>(tabs.size()) +
                              (static_cast<int>(position) < spare % static_cast<int>(tabs.size()) ? 1 : 0);
            const int across = static_cast<int>(row) * thickness;
            const bool selected = tabs[position] == m_selected;
            places[index] = {along, along + lengths[index] + share, across + (selected ? 0 : inset),
                             across + thickness};
            along += lengths[index] + share;
        }
    }
    // The selected tab stands out a little beside its neighbours.
    if (m_selected >= 0) {
        Place& selected = places[static_cast<std::size_t>(m_selected)];
        selected.alongStart = std::max(0, selected.alongStart - inset);
        selected.alongEnd = std::min(length, selected.alongEnd + inset);
    }
    return places;
}

int CTabStrip::GetThickness(int length) const {
    const int inset = ScaleToScreen(kInset);
    const int usable = std::max(1, length - 2 * inset);
    int rows = 1;
    int used = 0;
    for (const int each : GetMeasures().tabLengths) {
        const int tab = std::min(each, usable);
        if (used > 0 && used + tab > usable) {
            ++rows;
            used = 0;
        }
        used += tab;
    }
    return rows * GetMeasures().rowThickness + inset;
}

int CTabStrip::StripLength() const {
    const Rect client = GetClientRect();
    return IsVerticalEdge(m_edge) ? client.Height() : client.Width();
}

Rect CTabStrip::ToClient(const Place& place) const {
    const Rect client = GetClientRect();
    switch (m_edge) {
    case TabEdge::Top:
        return {place.alongStart, client.bottom - place.acrossEnd, place.alongEnd, client.bottom - place.acrossStart};
    case TabEdge::Bottom:
        return {place.alongStart, place.acrossStart, place.alongEnd, place.acrossEnd};
    case TabEdge::Left:
        return {client.right - place.acrossEnd, place.alongStart, client.right - place.acrossStart, place.alongEnd};
    case TabEdge::Right:
        return {place.acrossStart, place.alongStart, place.acrossEnd, place.alongEnd};
    }
    return {};
}

Rect CTabStrip::GetTabRect(int index) const {
    if (!IsWindow() || index < 0 || index >= GetCount())
        return {};
    return ToClient(LayOutTabs(StripLength())[static_cast<std::size_t>(index)]);
}

int CTabStrip::HitTest(Point point) const {
    if (!IsWindow())
        return -1;
    const std::vector<Place> places = LayOutTabs(StripLength());
    // The selected tab overlaps its neighbours, so it is asked first.
    if (m_selected >= 0 && ToClient(places[static_cast<std::size_t>(m_selected)]).Contains(point))
        return m_selected;
    for (int index = 0; index < GetCount(); ++index) {
        if (ToClient(places[static_cast<std::size_t>(index)]).Contains(point))
            return index;
    }
    return -1;
}

void CTabStrip::DrawTab(HDC dc, int index, const Rect& rect, HFONT font) const {
    const bool selected = index == m_selected;
    SolidRect(dc, rect, GetSafeSysColor(COLOR_BTNFACE));
    // Every edge but the one towards the pages.
    static constexpr std::pair<TabEdge, UINT> kOpenTowardsPages[] = {
        {TabEdge::Top, BF_LEFT | BF_TOP | BF_RIGHT},
        {TabEdge::Bottom, BF_LEFT | BF_BOTTOM | BF_RIGHT},
        {TabEdge::Left, BF_LEFT | BF_TOP | BF_BOTTOM},
        {TabEdge::Right, BF_TOP | BF_RIGHT | BF_BOTTOM},
    };
    const auto sides = std::ranges::find(kOpenTowardsPages, m_edge, &std::pair<TabEdge, UINT>::first);
    RECT frame = ToWin32(rect);
    ::DrawEdge(dc, &frame, EDGE_RAISED, sides->second | BF_SOFT);
    // A hot tab shows a bar of the selection's colour along its outer edge, as a hot button shows its frame.
    const Rect inside = rect.Inflated(-ScaleToScreen(2), -ScaleToScreen(2));
    if (index == m_hot && !selected)
        SolidRect(dc, BandAlong(inside, m_edge, std::max(2, ScaleToScreen(2))), GetSafeSysColor(COLOR_HIGHLIGHT));
    const ScopedSelect selectedFont{dc, font};
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, GetSafeSysColor(COLOR_BTNTEXT));
    const std::string& title = m_titles[static_cast<std::size_t>(index)];
    if (!IsVerticalEdge(m_edge)) {
        RECT text = ToWin32(inside);
        ::DrawTextA(dc, title.c_str(), static_cast<int>(title.size()), &text,
                    DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        return;
    }
    // A turned name is measured level, then set from the corner where its first letter starts.
    SIZE extent{};
    ::GetTextExtentPoint32A(dc, title.c_str(), static_cast<int>(title.size()), &extent);
    TEXTMETRICA metrics{};
    ::GetTextMetricsA(dc, &metrics);
    const Point middle = inside.Center();
    const int length = std::min<int>(extent.cx, inside.Height());
    const int height = metrics.tmHeight;
    const Point start = m_edge == TabEdge::Left ? Point{middle.x - height / 2, middle.y + length / 2}
                                                : Point{middle.x + height / 2 + height % 2, middle.y - length / 2};
    const RECT clip = ToWin32(inside);
    ::ExtTextOutA(dc, start.x, start.y, ETO_CLIPPED, &clip, title.c_str(), static_cast<UINT>(title.size()), nullptr);
}

void CTabStrip::OnPaint(PaintContext& paint) {
    const HDC dc = paint.GetDC();
    const Rect client = GetClientRect();
    SolidRect(dc, client, GetSafeSysColor(COLOR_BTNFACE));
    // The line where the strip meets its pages, lit from the top left as a raised page's edge is.
    const TabEdge pages = OppositeEdge(m_edge);
    const bool lit = pages == TabEdge::Bottom || pages == TabEdge::Right;
    SolidRect(dc, BandAlong(client, pages, 1), GetSafeSysColor(lit ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW));
    const GdiFont level = GetDefaultGUIFont();
    const GdiFont turned =
        IsVerticalEdge(m_edge) ? MakeTurnedFont(level, m_edge == TabEdge::Left ? kUpward : kDownward) : GdiFont{};
    const HFONT font = IsVerticalEdge(m_edge) ? turned.Get() : level.Get();
    const std::vector<Place> places = LayOutTabs(StripLength());
    for (int index = 0; index < GetCount(); ++index) {
        if (index != m_selected)
            DrawTab(dc, index, ToClient(places[static_cast<std::size_t>(index)]), font);
    }
    // Drawn last, over its neighbours and over the line, so that it joins the pages.
    if (m_selected >= 0)
        DrawTab(dc, m_selected, ToClient(places[static_cast<std::size_t>(m_selected)]), font);
}

void CTabStrip::OnLButtonDown(const MouseEvent& mouse) {
    const int index = HitTest(mouse.point);
    if (index < 0)
        return;
    SetCurSel(index);
    if (m_onSelect)
        m_onSelect(index);
}

void CTabStrip::SetHot(int index) {
    if (index == m_hot)
        return;
    if (m_hot < 0 && index >= 0) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
    }
    m_hot = index;
    Invalidate();
}

void CTabStrip::OnMouseMove(const MouseEvent& mouse) {
    SetHot(HitTest(mouse.point));
}

void CTabStrip::OnMouseLeave() {
    SetHot(-1);
}

bool CTabStrip::OnWndMsg(Message& message) {
    if (message.id == WM_ERASEBKGND) {
        message.result = 1;
        return true;
    }
    static constexpr MessageEntry<CTabStrip> kMessages[] = {
        On<WM_PAINT, &CTabStrip::OnPaint>(),
        On<WM_LBUTTONDOWN, &CTabStrip::OnLButtonDown>(),
        On<WM_LBUTTONDBLCLK, &CTabStrip::OnLButtonDown>(),
        On<WM_MOUSEMOVE, &CTabStrip::OnMouseMove>(),
        On<WM_MOUSELEAVE, &CTabStrip::OnMouseLeave>(),
    };
    return Dispatch(*this, kMessages, message) || CWnd::OnWndMsg(message);
}

}  // namespace ledgrove
