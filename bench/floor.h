// The yardstick: a chart's rectangles, texts, polylines and arrowheads drawn with bare GDI calls.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {
class CChart;
}

namespace ledgrove::bench {

class FloorPicture {
public:
    /// Works out every pixel position beforehand, for the chart's pages stretched over `pixels`.
    FloorPicture(const CChart& chart, Size pixels);

    void Draw(HDC dc) const;

private:
    struct Step {
        Rect frame;
        std::string text;
    };
    struct Connector {
        std::vector<POINT> route;
        std::array<POINT, 3> head;
    };

    std::vector<Step> m_steps;
    std::vector<Connector> m_connectors;
    int m_fontHeight;
};

}  // namespace ledgrove::bench
