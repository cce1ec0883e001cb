// What the tools and trackers ask of the view under a window handle: its mapping, its chart, and the main window.
#pragma once

#include <algorithm>
#include <array>

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/framework/window.h"
#include "ui/common/main_window_messages.h"
#include "ui/tools/trackers/xor_draw.h"
#include "ui/view/grov_view.h"

namespace ledgrove::tool_view {

inline CGrovView* ViewOf(HWND window) {
    return window ? dynamic_cast<CGrovView*>(CWnd::FromHandle(window)) : nullptr;
}

inline CChart* ChartOf(HWND window) {
    const CGrovView* view = ViewOf(window);
    return view ? view->GetChart() : nullptr;
}

inline Point ToClient(HWND window, Point logical) {
    std::array points{logical};
    ViewLogicalToClient(window, points);
    return points[0];
}

inline Point ToLogical(HWND window, Point client) {
    std::array points{client};
    ViewClientToLogical(window, points);
    return points[0];
}

/// The handle's half-size in logical units of the window's view.
inline int HandleUnits(HWND window) {
    std::array points{Point{0, 0}, Point{kHandleHalfSize, 0}};
    ViewClientToLogical(window, points);
    return std::max(1, points[1].x - points[0].x);
}

/// The tool state changed: the main window brings its command user interface up to date.
inline void SendToolStateChanged() {
    if (const HWND main = Port<ViewPort>::Get().GetMainWindow())
        ::SendMessageA(main, main_window_messages::kRefreshCommandUI, 0, 0);
}

/// A rectangle of one point.
constexpr Rect PointRect(Point point) {
    return {point.x, point.y, point.x, point.y};
}

}  // namespace ledgrove::tool_view
