// Where a scroll bar's request moves a position: a line or a page either way, to either end, or to the thumb.
#pragma once

#include "platform/base/system/win32.h"

#include <cstdint>
#include <optional>

namespace ledgrove {

/// How far a scroll bar's requests move, in the units of the position.
struct ScrollSteps {
    std::int64_t line = 1;
    std::int64_t page = 1;
    /// Where Top and Bottom go.
    std::int64_t first = 0;
    std::int64_t last = 0;
};

/// The position that the request (the low word of WM_HSCROLL's or WM_VSCROLL's wParam) moves `position` to, the
/// thumb standing at `track`; nothing for a request that moves nothing, such as the end of a scroll.
constexpr std::optional<std::int64_t> ScrollRequestTarget(WORD request, std::int64_t position, std::int64_t track,
                                                          const ScrollSteps& steps) {
    switch (request) {
    case SB_LINEUP:
        return position - steps.line;
    case SB_LINEDOWN:
        return position + steps.line;
    case SB_PAGEUP:
        return position - steps.page;
    case SB_PAGEDOWN:
        return position + steps.page;
    case SB_TOP:
        return steps.first;
    case SB_BOTTOM:
        return steps.last;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        return track;
    default:
        return std::nullopt;
    }
}

}  // namespace ledgrove
