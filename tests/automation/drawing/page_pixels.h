// A chart's first page as the page renderer draws it on paper, as pixels that two drawings compare by.
#pragma once

#include <cstdint>
#include <vector>

namespace ledgrove {
class CChart;
}

namespace ledgrove::test {

/// The first page at 60 pixels to the inch, on paper of the layout's size and orientation.
std::vector<std::uint32_t> DrawPage(CChart& chart);

}  // namespace ledgrove::test
