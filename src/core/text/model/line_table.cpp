// Finding places in the lines of a rich text.
#include "core/text/model/line_table.h"

#include <numeric>

namespace ledgrove {

int CRTLineTable::FindLine(int position) const {
    const auto after =
        std::ranges::upper_bound(lines, position, {}, [](const CRTLine& line) { return line.range.first; });
    return std::max(static_cast<int>(after - lines.begin()) - 1, 0);
}

int CRTLineTable::FindLineAtY(int y) const {
    const auto after = std::ranges::upper_bound(lines, y, {}, &CRTLine::top);
    return std::max(static_cast<int>(after - lines.begin()) - 1, 0);
}

int CRTLineTable::GetWidth(TextRange range) const {
    // Summed in 64 bits, since many advances could overflow an int before the limit is applied.
    // The range is not clamped here and must lie within the advances.
    const std::int64_t width =
        std::accumulate(advances.begin() + range.first, advances.begin() + range.end, std::int64_t{0});
    return LimitTextExtent(width);
}

}  // namespace ledgrove
