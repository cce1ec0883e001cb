// The rectangles that a right-angle route goes around.
#pragma once

#include <utility>
#include <vector>

#include "platform/graphics/geometry/position.h"

namespace ledgrove {

/// An obstacle is this much larger than its object on every side.
inline constexpr int kObstacleMargin = 8;

class ObstacleIndex {
public:
    virtual ~ObstacleIndex() = default;

    /// Appends every obstacle that touches the area, edges included, once and in any order. It may append others too.
    virtual void Find(const Rect& area, std::vector<Rect>& found) const = 0;
};

/// A few obstacles, which are not worth an index.
class ObstacleList final : public ObstacleIndex {
public:
    explicit ObstacleList(std::vector<Rect> obstacles = {}) : m_obstacles(std::move(obstacles)) {}

    void Find(const Rect& /*area*/, std::vector<Rect>& found) const override {
        found.insert(found.end(), m_obstacles.begin(), m_obstacles.end());
    }

private:
    std::vector<Rect> m_obstacles;
};

}  // namespace ledgrove
