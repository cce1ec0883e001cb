// What the route search sees of its obstacles: free gaps along one axis, and the places in them at which to turn.
#include "core/lines/routing/search_space.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/geometry/segments.h"

namespace ledgrove {

// Swapping mirrors the page along its diagonal, which is its own inverse: the same call leads into
// the axes and back out.
Side Axes::operator()(Side side) const {
    if (!swapped)
        return side;
    switch (side) {
    case Side::Top:
        return Side::Left;
    case Side::Left:
        return Side::Top;
    case Side::Right:
        return Side::Bottom;
    case Side::Bottom:
        return Side::Right;
    default:
        return side;
    }
}

void CIntervalList::Block(int low, int high) {
    if (low >= high)
        return;
    // The boundaries inside the range go. Each of its ends becomes a boundary where it cuts a free interval.
    const auto first = std::ranges::lower_bound(m_boundaries, low);
    // A boundary that equals either end goes too, so no empty free interval stays behind. An odd
    // number of boundaries before a place means that it lies in a free interval: blocking 30 to 40
    // in {0, 100} gives {0, 30, 40, 100}, and blocking 0 to 40 gives {40, 100}.
    const auto last = std::ranges::upper_bound(m_boundaries, high);
    const bool cutsAtLow = (first - m_boundaries.begin()) % 2 == 1;
    const bool cutsAtHigh = (last - m_boundaries.begin()) % 2 == 1;
    auto place = m_boundaries.erase(first, last);
    // The higher end goes in first, so that the lower one can be put in front of it at the same
    // place.
    if (cutsAtHigh)
        place = m_boundaries.insert(place, high);
    if (cutsAtLow)
        m_boundaries.insert(place, low);
}

// Keeps at most one free interval at or beyond each end of the range and trims it to two gaps, so
// that its middle lies one gap from the obstacle. {0, 50, 80, 400} clipped to 60 and 100 with a
// gap of 20 becomes {10, 50, 80, 120}. Where the range reaches farther than that, the trimmed
// interval still passes its end by 1.
void CIntervalList::Clip(int low, int high, int gap) {
    if (const int index = IndexOf(high); index != std::ssize(m_boundaries) - 1) {
        const int last = index % 2 == 0 ? index : index + 1;
        m_boundaries.resize(last + 2);
        m_boundaries[last + 1] = std::max(std::min(m_boundaries[last + 1], m_boundaries[last] + 2 * gap), high + 1);
    }
    if (const int index = IndexOf(low); index != -1) {
        m_boundaries.erase(m_boundaries.begin(), m_boundaries.begin() + (index - index % 2));
        m_boundaries[0] = std::min(std::max(m_boundaries[0], m_boundaries[1] - 2 * gap), low - 1);
    }
}

int CIntervalList::IndexOf(int coordinate) const {
    // Gives -1 below the first boundary. An even index is the start of a free interval, an odd one
    // its end.
    return static_cast<int>(std::ranges::upper_bound(m_boundaries, coordinate) - m_boundaries.begin()) - 1;
}

int CIntervalList::CountFree(int low, int high) const {
    // In {0, 30, 40, 100}, the range from 10 to 50 has the indices 0 and 2 and two free ends, so
    // (2 + 1 + 1) / 2 gives 2 intervals.
    return (IndexOf(high) - IndexOf(low) + (IsFree(low) ? 1 : 0) + (IsFree(high) ? 1 : 0)) / 2;
}

void MakeCandidates(CCandidateList& candidates, const CIntervalList& gaps, int reference, const CSearchSpan* span) {
    const std::span<const int> boundaries = gaps.GetBoundaries();
    for (std::size_t i = 0; i + 1 < boundaries.size(); i += 2) {
        const int width = boundaries[i + 1] - boundaries[i];
        candidates.push_back({.position = boundaries[i] + width / 2, .cost = 0, .width = width});
    }

    const auto isInside = [&](const Candidate& candidate) {
        // Without a span all candidates count as inside, so wider gaps are preferred and the
        // reference plays no part.
        return !span || (candidate.position >= span->innerLow && candidate.position <= span->innerHigh);
    };
    const auto belongsAfter = [&](const Candidate& a, const Candidate& b) {
        if (isInside(a) != isInside(b))
            return isInside(b);
        if (isInside(a))
            return a.width < b.width;
        return std::abs(a.position - reference) > std::abs(b.position - reference);
    };
    // Not a full sort, and not a stable one: which of two equally good routes wins depends on exactly these exchanges.
    for (std::size_t stride = candidates.size() / 2 + 1; stride >= 1; --stride) {
        for (std::size_t i = 0; i + stride < candidates.size(); ++i) {
            if (belongsAfter(candidates[i], candidates[i + stride]))
                std::swap(candidates[i], candidates[i + stride]);
        }
    }
}

std::span<const Rect> SearchSpace::FindNear(Axes axes, const Rect& area) {
    // The result is a view of this one buffer, so the next call overwrites it.
    m_found.clear();
    m_obstacles.Find(axes(area), m_found);
    for (Rect& obstacle : m_found)
        obstacle = axes(ClampToWorld(obstacle));
    return m_found;
}

int SearchSpace::Crossings(Axes axes, int from, int to, int y) {
    const auto [kept, isNew] = m_crossings.try_emplace({axes.swapped, from, to, y}, 0);
    if (!isNew)
        return kept->second;
    const auto [low, high] = std::minmax(from, to);
    int cost = 0;
    for (const Rect& obstacle : FindNear(axes, {low, y, high, y})) {
        // An obstacle counts where the leg enters it, strictly between the leg's ends: from 0 to
        // 100, one from 40 to 60 costs 6, and one from -10 to 20, which holds the start, costs
        // nothing. The cost can differ in the other direction, so the key keeps the order of the
        // two ends.
        const int nearEdge = from < to ? obstacle.left : obstacle.right;
        if (obstacle.top < y && y < obstacle.bottom && low < nearEdge && nearEdge < high)
            cost += kCrossingCost;
    }
    kept->second = cost;
    return cost;
}

int SearchSpace::CountHolding(Point pagePoint) {
    const auto holdsPoint = [&](const Rect& obstacle) { return obstacle.Contains(pagePoint); };
    return static_cast<int>(std::ranges::count_if(FindNear({}, Rect::FromCorners(pagePoint, pagePoint)), holdsPoint));
}

void SearchSpace::ClipSpan(Axes axes, CSearchSpan& span, Point point) {
    const auto [kept, isNew] = m_clipped.try_emplace(
        {axes.swapped, span.innerLow, span.innerHigh, span.outerLow, span.outerHigh, point.x, point.y});
    if (!isNew) {
        span = kept->second;
        return;
    }
    for (const Rect& obstacle : FindNear(axes, {span.outerLow, point.y, span.outerHigh, point.y})) {
        if (point.y < obstacle.top || point.y > obstacle.bottom)
            continue;
        // An obstacle that holds the point along x does not clip, so a leg can start inside one.
        if (obstacle.right < point.x)
            span.outerLow = std::max<int>(span.outerLow, obstacle.right);
        if (obstacle.left > point.x)
            span.outerHigh = std::min<int>(span.outerHigh, obstacle.left);
    }
    span.innerLow = std::max(span.innerLow, span.outerLow);
    span.innerHigh = std::min(span.innerHigh, span.outerHigh);
    if (span.innerLow > span.innerHigh)
        std::swap(span.innerLow, span.innerHigh);
    kept->second = span;
}

const CIntervalList& SearchSpace::BuildBlocked(Axes axes, const Rect& band, Exempt exempt, Point first, Point second) {
    const BlockedKey key{axes.swapped, band.left, band.top, band.right, band.bottom,
                         exempt,       first.x,   first.y,  second.x,   second.y};
    const auto [kept, isNew] = m_blocked.try_emplace(key, band.left - 1, band.right + 1);
    if (!isNew)
        return kept->second;
    CIntervalList& gaps = kept->second;
    for (const Rect& obstacle : FindNear(axes, band)) {
        // An obstacle across the whole band would leave no gap at all, so it is left out of the
        // list.
        const bool spansBand = obstacle.left <= band.left && obstacle.right >= band.right;
        const bool isExempt = exempt == Exempt::HoldingEither ? obstacle.Contains(first) || obstacle.Contains(second)
                                                              : obstacle.Contains(first) && obstacle.Contains(second);
        if (OverlapsStrictly(obstacle, band) && !spansBand && !isExempt)
            gaps.Block(obstacle.left, obstacle.right);
    }
    return gaps;
}

}  // namespace ledgrove
