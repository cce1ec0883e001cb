// A command bar's layout: where each item goes along the side that the bar is docked at, what fits, and what lies under
// a point.
#include "platform/controls/bars/bar_window.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <unordered_map>

#include <commctrl.h>

#include "platform/base/text/resource_strings.h"
#include "platform/controls/bar_combos.h"
#include "platform/controls/bars/bar_app.h"
#include "platform/controls/bars/bar_manager.h"
#include "platform/controls/bars/bar_measures.h"
#include "platform/controls/bars/menu_bar.h"
#include "platform/controls/color_well.h"
#include "platform/controls/colors.h"
#include "platform/controls/control_class.h"
#include "platform/controls/painting.h"
#include "platform/framework/frame.h"
#include "platform/framework/input_state.h"
#include "platform/graphics/drawing/gdi.h"

namespace ledgrove {

using namespace bar_measures;

namespace {

/// In the bar's font, which does not change; each text is measured once, since every layout of a bar measures its
/// texts and a screen context with a font selected costs the window system several requests.
Size TextExtent(const std::string& text) {
    static std::unordered_map<std::string, Size> measured;
    if (const auto found = measured.find(text); found != measured.end())
        return found->second;
    const WindowDC screen;
    const ScopedSelect selected{screen, BarFont()};
    RECT area{};
    DrawTextA(screen, text.c_str(), static_cast<int>(text.size()), &area, DT_SINGLELINE | DT_CALCRECT);
    return measured[text] = Size{area.right - area.left, area.bottom - area.top};
}

}  // namespace

std::vector<Rect> CBarWnd::LayOutItems(DockSide side, int wrapWidth, Size* total) const {
    Metrics metrics = GetMetrics();
    if (m_menuBar) {
        // Titles as high as a menu bar's, whatever the buttons' size.
        metrics.button.cy = std::max(GetSystemMetrics(SM_CYMENU), TextExtent("Ag").cy + ScaleToScreen(6));
        side = IsHorizontalSide(side) ? side : DockSide::Top;
    }
    const bool horizontal = IsHorizontalSide(side) || m_dropped;
    const int start = (!m_dropped && side != DockSide::Floating) ? metrics.gripper : 0;
    std::vector<Rect> rects;
    Point place =
        horizontal ? Point{metrics.border + start, metrics.border} : Point{metrics.border, metrics.border + start};
    int rowExtent = metrics.button.cy;
    int widest = 0;
    bool breakNext = false;
    // Each item's size along the bar and across it.
    for (const auto& item : m_items) {
        if (!item->IsVisible()) {
            rects.push_back(Rect::FromSize(place, {}));
            continue;
        }
        Size size = metrics.button;
        switch (item->GetKind()) {
        case BarItemKind::Separator:
            size = horizontal ? Size{metrics.separator, metrics.button.cy} : Size{metrics.button.cx, metrics.separator};
            break;
        case BarItemKind::Control:
            if (!horizontal) {
                size = {0, 0};
            } else if (const HWND control = item->GetControlWindow()) {
                RECT area{};
                ::GetWindowRect(control, &area);
                const LRESULT ideal =
                    item->GetControlDef().width == 0 ? ::SendMessageA(control, kWellGetSize, 0, 0) : 0;
                size = ideal ? Size{LOWORD(ideal), HIWORD(ideal)}
                             : Size{ScaleToScreen(item->GetControlDef().width), metrics.button.cy};
            }
            break;
        case BarItemKind::Group:
            if (const auto buttons = static_cast<int>(item->GetGroupItems().size()); buttons > 0) {
                // The group's buttons one after the other, then the arrow that drops down the rest; across a
                // vertical bar the arrow stands at their right, as a drop-down button's does.
                size = horizontal ? Size{buttons * metrics.button.cx + metrics.arrow, metrics.button.cy}
                                  : Size{metrics.button.cx + metrics.arrow, buttons * metrics.button.cy};
            } else {
                size.cx += metrics.arrow;
            }
            break;
        default:
            if (ShowsText(*item))
                size.cx = TextExtent(FaceText(*item)).cx + ScaleToScreen(14);
            if (item->GetKind() == BarItemKind::ComboButton)
                size.cx += metrics.arrow + ScaleToScreen(2);
            else if (item->HasDropDown() && item->GetText().empty())
                size.cx += metrics.arrow;
            break;
        }
        if (horizontal) {
            const bool separator = item->GetKind() == BarItemKind::Separator;
            const bool fits =
                wrapWidth <= 0 || place.x + size.cx <= wrapWidth - metrics.border || place.x <= metrics.border + start;
            // Where a row breaks, a separator takes no room: one that does not fit is the break itself, and one that
            // would end a row before the break goes.
            if (separator && !fits) {
                rects.push_back(Rect::FromSize(place, {}));
                breakNext = true;
                continue;
            }
            if (std::exchange(breakNext, false) || !fits) {
                if (!rects.empty() && m_items[rects.size() - 1]->GetKind() == BarItemKind::Separator)
                    rects.back() = Rect::FromSize(rects.back().TopLeft(), {});
                place = {metrics.border + start, place.y + rowExtent};
                rowExtent = metrics.button.cy;
            }
            rects.push_back(Rect::FromSize(place, size));
            place.x += size.cx;
            rowExtent = std::max(rowExtent, size.cy);
            if (!separator)
                widest = std::max(widest, place.x);
        } else {
            rects.push_back(Rect::FromSize(place, size));
            place.y += size.cy;
            widest = std::max(widest, metrics.border + size.cx);
        }
    }
    if (total) {
        *total = horizontal ? Size{std::max(widest, start + 2 * metrics.border + metrics.button.cx) + metrics.border,
                                   place.y + rowExtent + metrics.border}
                            : Size{std::max(widest + metrics.border, metrics.button.cx + 2 * metrics.border),
                                   place.y + metrics.border};
    }
    return rects;
}

Size CBarWnd::CalcSize(DockSide side, int floatWidth) const {
    Size total;
    LayOutItems(side, floatWidth, &total);
    return total;
}

void CBarWnd::ApplyLayout() {
    if (!m_hWnd)
        return;
    const bool horizontal = IsHorizontalSide(m_side) || m_dropped;
    // A menu bar docked across the frame wraps its titles at the window's width.
    int wrap = IsFloating() ? m_floatWidth : 0;
    if (m_menuBar && horizontal && !IsFloating() && !m_dropped) {
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        wrap = client.right;
    }
    auto rects = LayOutItems(m_side, wrap, nullptr);
    if (horizontal && !IsFloating()) {
        // The items of the far end move there, in their order, when the row leaves room.
        RECT client{};
        ::GetClientRect(m_hWnd, &client);
        int end = client.right - GetMetrics().border;
        for (std::size_t i = m_items.size(); i-- > 0;) {
            if ((m_items[i]->GetStyle() & bar_item_style::kAtFarEnd) == 0)
                break;
            const int shift = end - rects[i].right;
            if (shift > 0)
                rects[i] = rects[i].Translated({shift, 0});
            end = rects[i].left;
        }
    }
    HideWhatDoesNotFit(rects, horizontal);
    const Size button = GetMetrics().button;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        CBarItem& item = *m_items[i];
        item.SetRect(rects[i]);
        const bool hidden = m_firstHidden >= 0 && static_cast<int>(i) >= m_firstHidden;
        if (item.GetKind() == BarItemKind::Group) {
            Point place = rects[i].TopLeft();
            for (const CBarItemRef& member : item.GetGroupItems()) {
                member->SetRect(hidden ? Rect{} : Rect::FromSize(place, button));
                place = horizontal ? Point{place.x + button.cx, place.y} : Point{place.x, place.y + button.cy};
            }
        }
        if (const HWND control = item.GetControlWindow()) {
            if (horizontal && !hidden) {
                RECT area{};
                ::GetWindowRect(control, &area);
                const int height = item.GetControlDef().width == 0 ? rects[i].Height() : area.bottom - area.top;
                const int top = item.GetControlDef().width == 0
                                    ? rects[i].top
                                    : rects[i].top + std::max(0, (rects[i].Height() - ScaleToScreen(21)) / 2);
                SetWindowPos(control, nullptr, rects[i].left, top, rects[i].Width(), height,
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            } else {
                ::ShowWindow(control, SW_HIDE);
            }
        }
    }
    UpdateToolTips();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CBarWnd::HideWhatDoesNotFit(std::vector<Rect>& rects, bool horizontal) {
    m_overflow = {};
    m_firstHidden = -1;
    if (IsFloating() || m_dropped || m_menuBar || rects.empty())
        return;
    const Metrics metrics = GetMetrics();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    const int end = (horizontal ? client.right : client.bottom) - metrics.border;
    // A separator that does not fit is not missed; the bar's length leaves a last one out.
    const auto reaches = [&](int index, int limit) {
        return !m_items[index]->IsSeparator() && (horizontal ? rects[index].right : rects[index].bottom) > limit;
    };
    const int count = static_cast<int>(rects.size());
    if (std::ranges::none_of(std::views::iota(0, count), [&](int index) { return reaches(index, end); }))
        return;
    // The button takes the end of the bar; the items that would reach into it go behind it, and a separator left
    // last before it goes with them.
    const int start = end - metrics.arrow - metrics.chevrons;
    int first = count;
    for (int i = 0; i < count; ++i) {
        if (reaches(i, start)) {
            first = i;
            break;
        }
    }
    while (first > 0 && m_items[first - 1]->IsSeparator())
        --first;
    m_firstHidden = first;
    for (std::size_t i = static_cast<std::size_t>(first); i < rects.size(); ++i)
        rects[i] = {};
    m_overflow = horizontal ? Rect{start, client.top + metrics.border, end, client.bottom - metrics.border}
                            : Rect{client.left + metrics.border, start, client.right - metrics.border, end};
}

Rect CBarWnd::GripperRect() const {
    const Metrics metrics = GetMetrics();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    return IsHorizontalSide(m_side) ? Rect{0, 0, metrics.gripper + metrics.border, client.bottom}
                                    : Rect{0, 0, client.right, metrics.gripper + metrics.border};
}

std::optional<int> CBarWnd::HitTestGroup(int index, Point client) const {
    if (index < 0 || index >= GetItemCount() || m_items[index]->GetKind() != BarItemKind::Group)
        return std::nullopt;
    const CBarItemList& buttons = m_items[index]->GetGroupItems();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->GetRect().Contains(client))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

Rect CBarWnd::GroupArrowRect(const CBarItem& group) const {
    const Rect& rect = group.GetRect();
    if (group.GetGroupItems().empty())
        return rect;
    const Rect& last = group.GetGroupItems().back()->GetRect();
    return {last.right, rect.top, rect.right, rect.bottom};
}

std::optional<int> CBarWnd::HitTest(Point client) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        if (!m_items[i]->IsSeparator() && m_items[i]->GetRect().Contains(client))
            return i;
    }
    return std::nullopt;
}

}  // namespace ledgrove
