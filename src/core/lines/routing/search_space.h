// What the route search sees of its obstacles: free gaps along one axis, and the places in them at which to turn.
#pragma once

#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>

#include "core/lines/routing/obstacles.h"

namespace ledgrove {

/// The search works out every leg as if it ran along x; for a vertical leg it looks at the page with x and y exchanged.
/// Each conversion is its own inverse.
struct Axes {
    bool swapped = false;

    constexpr Point operator()(Point p) const { return swapped ? Point{p.y, p.x} : p; }
    constexpr Rect operator()(const Rect& r) const { return swapped ? Rect{r.top, r.left, r.bottom, r.right} : r; }
    Side operator()(Side side) const;
};

/// The inner range is the stretch that a leg wants to cover; the outer range is how far it may look.
struct CSearchSpan {
    int innerLow = 0;
    int innerHigh = 0;
    int outerLow = 0;
    int outerHigh = 0;
};

/// One axis cut into intervals by sorted boundaries: free from an even boundary up to the next, else blocked.
class CIntervalList {
public:
    /// One free interval, which excludes `high`.
    CIntervalList(int low, int high) : m_boundaries{low, high} {}

    void Block(int low, int high);
    /// Keeps the free intervals around the range, and of the outermost two no more than twice the gap outside it.
    void Clip(int low, int high, int gap);

    /// The number of the last boundary that is not above the coordinate, or -1.
    int IndexOf(int coordinate) const;
    bool IsFree(int coordinate) const { return IndexOf(coordinate) % 2 == 0; }
    int CountFree(int low, int high) const;
    std::span<const int> GetBoundaries() const { return m_boundaries; }

private:
    std::vector<int> m_boundaries;
};

/// A coordinate at which a leg may end and the next one begin.
struct Candidate {
    int position = 0;
    int cost = 0;
    int width = -1;  ///< Of the gap in whose middle it lies.
};

using CCandidateList = std::vector<Candidate>;

/// Adds the middle of each free interval and orders the whole list, the widest gap first. With a span, candidates in
/// its inner range come before the others, which go by their distance from `reference`.
void MakeCandidates(CCandidateList& candidates, const CIntervalList& gaps, int reference, const CSearchSpan* span);

/// The obstacles as seen along either axis. All coordinates passed and returned are those of the given `Axes`.
class SearchSpace {
public:
    static constexpr int kCrossingCost = 6;

    /// `gaps` is how far a leg keeps from an obstacle where there is room, along x and along y.
    SearchSpace(const ObstacleIndex& obstacles, Size gaps) : m_obstacles(obstacles), m_gaps(gaps) {}

    int GetGap(Axes axes) const { return axes.swapped ? m_gaps.cy : m_gaps.cx; }

    /// The cost of the obstacles that a leg from x = `from` to x = `to` runs into.
    int Crossings(Axes axes, int from, int to, int y);
    int CountHolding(Point pagePoint);
    /// Narrows the span to what can be reached along x from the point without running into an obstacle.
    void ClipSpan(Axes axes, CSearchSpan& span, Point point);

    /// Which obstacles `BuildBlocked` leaves out for holding its two points.
    enum class Exempt { HoldingEither, HoldingBoth };

    /// The gaps through which a leg along y can cross the band. An obstacle as wide as the band leaves no choice, and
    /// is ignored. Valid until the next call.
    const CIntervalList& BuildBlocked(Axes axes, const Rect& band, Exempt exempt, Point first, Point second);

private:
    /// Valid until the next call.
    std::span<const Rect> FindNear(Axes axes, const Rect& area);

    const ObstacleIndex& m_obstacles;
    Size m_gaps;
    std::vector<Rect> m_found;

    // The obstacles stay as they are while the space lives, and the branches of a search meet at the same corners
    // and ask the same questions again: each answer is worked out once. Among many large obstacles each question
    // finds most of them.
    // Open addressing: a search asks thousands of questions, and a tree would allocate a node for each answer.
    using CrossingsKey = std::tuple<bool, int, int, int>;
    using ClipKey = std::tuple<bool, int, int, int, int, int, int>;
    using BlockedKey = std::tuple<bool, int, int, int, int, Exempt, int, int, int, int>;
    boost::unordered_flat_map<CrossingsKey, int> m_crossings;
    boost::unordered_flat_map<ClipKey, CSearchSpan> m_clipped;
    boost::unordered_flat_map<BlockedKey, CIntervalList> m_blocked;
};

}  // namespace ledgrove
