// What the tools and trackers share beyond their host: the word to the main window that the tool changed, and a
// rectangle of one point.
#pragma once

#include "core/ports/port.h"
#include "core/ports/view_port.h"
#include "platform/graphics/geometry/primitives.h"
#include "ui/common/main_window_messages.h"

namespace ledgrove::tool_view {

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
