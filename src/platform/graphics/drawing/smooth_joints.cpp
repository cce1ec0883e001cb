// Traces the nearly straight joints of a wide line again with round joints.
#include "platform/graphics/drawing/smooth_joints.h"

#include <cmath>
#include <vector>

namespace ledgrove {
namespace {

/// In device units: how far a round joint may fall short of a mitre's tip and still look the same.
constexpr double kUnseenDifference = 0.25;

}  // namespace

bool IsSmoothJoint(POINT before, POINT at, POINT after, int width) {
    const double inX = at.x - before.x;
    const double inY = at.y - before.y;
    const double outX = after.x - at.x;
    const double outY = after.y - at.y;
    const double along = inX * outX + inY * outY;
    if (along <= 0)
        return false;
    const double cosine = along / (std::hypot(inX, inY) * std::hypot(outX, outY));
    // The mitre's tip lies width / 2 / cos(bend / 2) from the joint, a round joint's edge width / 2.
    const double halfBendCosine = std::sqrt((1 + cosine) / 2);
    return width / 2.0 * (1 / halfBendCosine - 1) <= kUnseenDifference;
}

void RetraceSmoothJoints(HDC dc, HPEN roundPen, std::span<const POINT> points, bool closed, int width) {
    if (closed && points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
        points = points.first(points.size() - 1);
    const std::size_t count = points.size();
    if (count < 3)
        return;
    const auto isSmooth = [&](std::size_t index) {
        if (!closed && (index == 0 || index + 1 == count))
            return false;
        return IsSmoothJoint(points[(index + count - 1) % count], points[index], points[(index + 1) % count], width);
    };
    // A closed figure is walked from a sharp joint round to it again; an open one from end to end.
    std::size_t start = 0;
    while (closed && start < count && isSmooth(start))
        ++start;
    const ScopedSelect selected{dc, roundPen};
    if (start == count) {
        const ScopedSelect hollow{dc, GetStockObject(NULL_BRUSH)};
        Polygon(dc, points.data(), static_cast<int>(count));
        return;
    }
    const std::size_t steps = closed ? count : count - 1;
    std::vector<POINT> stretch{points[start]};
    for (std::size_t step = 1; step <= steps; ++step) {
        const std::size_t index = (start + step) % count;
        stretch.push_back(points[index]);
        if (isSmooth(index))
            continue;
        if (stretch.size() > 2)
            Polyline(dc, stretch.data(), static_cast<int>(stretch.size()));
        stretch.assign(1, points[index]);
    }
}

}  // namespace ledgrove
