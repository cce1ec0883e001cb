// A depth-first search for a cheap right-angle path among obstacles.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/lines/routing/search_space.h"

namespace ledgrove {

/// When a search gives up and takes the best route that it has.
struct SearchLimits {
    /// The search is exponential among many obstacles. Counting steps ends it at the same route on every machine.
    static constexpr int kDefaultSteps = 20'000;
    /// How long a user who is drawing or dragging is kept waiting, in milliseconds.
    static constexpr std::uint32_t kPatience = 800;

    int steps = kDefaultSteps;
    /// Milliseconds from any origin. Without a clock, the next two members have no effect.
    std::function<std::uint32_t()> clock{};
    /// The search ends when the patience does.
    bool timed = false;
    /// Called once, when a search that is not timed outlasts the patience.
    std::function<void()> onSlow{};
};

/// A path costs 1 for each leg, 6 for each obstacle that it runs into and 1 for each band in which it finds no gap.
class CRouteSearch {
public:
    /// `end` is entered from `endSide`: the last leg of a path to a left side runs to the right.
    CRouteSearch(SearchSpace& space, const SearchLimits& limits, Point end, Side endSide);

    /// Takes a complete path as the best so far, so that only cheaper ones are looked for.
    void SetBest(std::vector<Point> path);
    /// Looks for paths that begin at `origin`, pass `start` and leave it in the direction.
    void Run(Point origin, Point start, Side direction);

    /// Empty when no path is known.
    const std::vector<Point>& GetBest() const { return m_best; }
    int GetStepCount() const { return m_steps; }

private:
    /// The leg that a step chooses the length of, in the axes in which it runs along x.
    struct Leg {
        Axes axes;
        Point from;
        Side direction;
        Point end;
        Side endSide;
        CSearchSpan span;
    };

    /// The places at which a leg may end. A final one is the end point itself, and the only one taken.
    struct Turns {
        CCandidateList candidates;
        bool isFinal = false;
        int failedTries = 0;
    };

    void Search(Point point, Side direction);
    bool Bound(const Leg& leg) const;
    bool MayGoOn();
    CSearchSpan MakeSpan(const Leg& leg);
    void Step(const Leg& leg);
    void Expand(const Leg& leg, const Turns& turns);

    /// Fills the turns of the current depth.
    Turns& FindTurns(const Leg& leg);
    void AddTurnsToFacingEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns);
    void AddTurnsToAvertedEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns);
    void AddTurnsToCrosswiseEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns);
    bool TurnsBack(const Leg& leg, const Turns& turns) const;
    int FallbackPosition(const Leg& leg) const;
    Candidate MakeDirect(const Leg& leg, int position);

    static constexpr int kGiveUpCost = 50;
    static constexpr int kMaxDepth = 15;

    SearchSpace& m_space;
    const SearchLimits& m_limits;
    Point m_end;
    Side m_endSide;
    int m_endPenalty;

    std::vector<Point> m_path;  ///< In page coordinates, as is the best path.
    int m_cost = 0;
    int m_depth = 0;
    std::vector<Point> m_best;
    int m_bound = kGiveUpCost;
    /// The turns of each depth of the search, and the gaps of the band that the current one crosses, kept for the
    /// next step of that depth so that a search does not allocate at every step.
    std::vector<Turns> m_turns = std::vector<Turns>(kMaxDepth + 1);
    std::optional<CIntervalList> m_gaps;

    int m_steps = 0;
    std::uint32_t m_startTick = 0;
    bool m_toldSlow = false;
};

}  // namespace ledgrove
