// Tidies a right-angle path that the search found.
#include "core/lines/routing/route_simplifier.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/geometry/paths.h"
#include "core/lines/geometry/segments.h"
#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {
namespace {

/// The axes in which the leg that starts at that point runs along y.
Axes AxesAcrossLeg(const std::vector<Point>& path, std::size_t start) {
    return {.swapped = path[start].x != path[start + 1].x};
}

void SetX(Point& pagePoint, Axes axes, int x) {
    pagePoint = axes(Point{x, axes(pagePoint).y});
}

void CutLoops(std::vector<Point>& path) {
    for (std::size_t first = 1; first < path.size(); ++first) {
        for (std::size_t second = first + 3; second < path.size(); second += 2) {
            const Axes axes = AxesAcrossLeg(path, first - 1);
            if (OverlapsStrictly(Rect::FromCorners(path[first - 1], path[first]),
                                 Rect::FromCorners(path[second - 1], path[second]))) {
                path[first] = axes(Point{axes(path[first]).x, axes(path[second]).y});
                path.erase(path.begin() + first + 1, path.begin() + second);
                second = first + 1;
            }
        }
    }
}

/// Moves the parallel legs from the one that starts at `first` onto the one that starts at `last`, if no obstacle
/// stands between any of them.
bool MergeLegs(std::vector<Point>& path, SearchSpace& space, std::size_t first, std::size_t last) {
    const Axes axes = AxesAcrossLeg(path, first);
    const Rect band = axes(GetBoundingBox(std::span{path}.subspan(first, last - first + 1)));
    const CIntervalList& gaps = space.BuildBlocked(axes, band, SearchSpace::Exempt::HoldingBoth, {band.left, band.top},
                                                   {band.right, band.bottom});
    const int x = axes(path[last]).x;
    if (!gaps.IsFree(x))
        return false;
    for (std::size_t i = first; i < last; i += 2) {
        if (gaps.IndexOf(axes(path[i]).x) != gaps.IndexOf(x))
            return false;
    }
    for (std::size_t i = first; i < last; ++i)
        SetX(path[i], axes, x);
    return true;
}

void RemoveDetours(std::vector<Point>& path, SearchSpace& space) {
    for (const std::size_t start : {1, 2}) {
        for (std::size_t first = start; first + 3 < path.size(); first += 2) {
            const std::size_t farthest = first + (path.size() - 2 - first) / 2 * 2;
            for (std::size_t last = farthest; last > first; last -= 2) {
                if (MergeLegs(path, space, first, last)) {
                    KeepOnlyCorners(path);
                    break;
                }
            }
        }
    }
}

/// Slides the leg that starts at that point, which is neither the first leg nor the last.
void SlideLeg(std::vector<Point>& path, SearchSpace& space, std::size_t start, Axes axes) {
    const Point from = axes(path[start]);
    const Point to = axes(path[start + 1]);
    const int gap = space.GetGap(axes);
    const int before = axes(path[start - 1]).x;
    const int after = axes(path[start + 2]).x;

    CSearchSpan span{std::min(before, after), std::max(before, after), std::min<int>({before, after, from.x - 2 * gap}),
                     std::max<int>({before, after, from.x + 2 * gap})};
    space.ClipSpan(axes, span, from);
    space.ClipSpan(axes, span, to);

    const Rect band{span.outerLow, std::min(from.y, to.y), span.outerHigh, std::max(from.y, to.y)};
    CIntervalList gaps =
        space.BuildBlocked(axes, band, SearchSpace::Exempt::HoldingBoth, axes(path.front()), axes(path.back()));
    gaps.Clip(span.innerLow, span.innerHigh, gap);
    CCandidateList candidates;
    MakeCandidates(candidates, gaps, from.x, &span);
    if (candidates.empty())
        return;
    SetX(path[start], axes, candidates.front().position);
    SetX(path[start + 1], axes, candidates.front().position);
}

void SlideInnerLegs(std::vector<Point>& path, SearchSpace& space) {
    // A slide can leave the next leg without length, so the directions are not read from the legs themselves.
    Axes axes = AxesAcrossLeg(path, 1);
    for (std::size_t start = 1; start + 2 < path.size(); ++start) {
        SlideLeg(path, space, start, axes);
        axes.swapped = !axes.swapped;
    }
}

/// `corner` and `end` are the path's last two points in some direction, and `anchor` is the one before them.
void RemoveJog(Point anchor, Point& corner, Point& end) {
    const Point jog = anchor - corner;
    if (std::abs(jog.x) + std::abs(jog.y) < kShortestJog) {
        corner += jog;
        end += jog;
    }
}

}  // namespace

void SimplifyRoute(std::vector<Point>& path, SearchSpace& space, LooseEnds loose) {
    // Every step below relies on horizontal and vertical legs taking turns.
    KeepOnlyCorners(path);
    CutLoops(path);
    RemoveDetours(path, space);
    if (path.size() < 4)
        return;
    SlideInnerLegs(path, space);

    const std::size_t count = path.size();
    if (loose.last)
        RemoveJog(path[count - 3], path[count - 2], path[count - 1]);
    if (loose.first && count > 4)
        RemoveJog(path[2], path[1], path[0]);
    KeepOnlyCorners(path);
}

}  // namespace ledgrove
