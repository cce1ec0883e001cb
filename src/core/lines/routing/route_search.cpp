// A depth-first search for a cheap right-angle path among obstacles.
#include "core/lines/routing/route_search.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/geometry/sides.h"

namespace ledgrove {
namespace {

constexpr int kBandTries = 7;

}  // namespace

// The bound counts the obstacles that hold the end as crossings before any leg has run into them.
// The space and the limits are kept as references and have to outlive the search.
CRouteSearch::CRouteSearch(SearchSpace& space, const SearchLimits& limits, Point end, Side endSide)
    : m_space(space),
      m_limits(limits),
      m_end(end),
      m_endSide(endSide),
      m_endPenalty(SearchSpace::kCrossingCost * space.CountHolding(end)) {}

void CRouteSearch::SetBest(std::vector<Point> path) {
    m_best = std::move(path);
    // Prices the path as the search does: three legs and one crossing give 3 + 6 = 9. An empty
    // path would leave the bound at 0, and no step could get under it.
    m_bound = 0;
    for (std::size_t i = 1; i < m_best.size(); ++i) {
        const Axes axes{.swapped = m_best[i - 1].x == m_best[i].x};
        const Point from = axes(m_best[i - 1]);
        m_bound += 1 + m_space.Crossings(axes, from.x, axes(m_best[i]).x, from.y);
    }
}

void CRouteSearch::Run(Point origin, Point start, Side direction) {
    // Only the origin goes into the path; the start is just where the first leg is measured from.
    // The step count, the best path and its bound carry over, so that several runs share one
    // budget and compete with each other.
    m_path = {origin};
    m_cost = 0;
    if (m_limits.clock)
        m_startTick = m_limits.clock();
    Search(start, direction);
}

void CRouteSearch::Search(Point point, Side direction) {
    const Axes axes{.swapped = !IsSideways(direction)};
    Leg leg{axes, axes(point), axes(direction), axes(m_end), axes(m_endSide), {}};
    if (!Bound(leg) || !MayGoOn())
        return;
    leg.span = MakeSpan(leg);
    Step(leg);
}

/// Whether the fewest legs that could still reach the end would beat the best path.
bool CRouteSearch::Bound(const Leg& leg) const {
    // To an end that is averted or on another level, a path goes over, across and then in. With a
    // cost of 2, no end penalty and a best of 5, three more legs only equal the best, so the
    // branch is dropped.
    int legsNeeded = 3;
    if (!IsSideways(leg.endSide))
        legsNeeded = 2;
    else if (leg.endSide != leg.direction && leg.from.y == leg.end.y)
        legsNeeded = 1;
    return m_endPenalty + m_cost + legsNeeded < m_bound;
}

bool CRouteSearch::MayGoOn() {
    if (m_steps >= m_limits.steps)
        return false;
    if (m_limits.clock && m_limits.clock() - m_startTick > SearchLimits::kPatience) {
        if (m_limits.timed)
            return false;
        // The flag is set on the first pass, so a long search reports itself once and then goes
        // on, at most up to the step limit.
        if (!std::exchange(m_toldSlow, true) && m_limits.onSlow)
            m_limits.onSlow();
    }
    ++m_steps;
    return true;
}

CSearchSpan CRouteSearch::MakeSpan(const Leg& leg) {
    const int low = std::min(leg.from.x, leg.end.x);
    const int high = std::max(leg.from.x, leg.end.x);
    // Leaves room to go round: for a leg from 0 to an end at 100 that is 300 away crosswise, with
    // a gap of 20, the reach is 300 and the outer range is -300 to 400.
    const int reach = std::max<int>({high - low, std::abs(leg.end.y - leg.from.y), 2 * m_space.GetGap(leg.axes)});
    CSearchSpan span{low, high, low - reach, high + reach};
    m_space.ClipSpan(leg.axes, span, leg.from);
    return span;
}

void CRouteSearch::Step(const Leg& leg) {
    ++m_depth;
    ++m_cost;
    // Deeper steps fill other slots, so this reference and its list stay intact while Expand walks
    // through them.
    Turns& turns = FindTurns(leg);
    if (m_depth >= kMaxDepth) {
        m_cost += kGiveUpCost;
    } else {
        // TurnsBack reads the first candidate, so the test for an empty list has to come first.
        if (turns.candidates.empty() || TurnsBack(leg, turns))
            turns.candidates.push_back(MakeDirect(leg, FallbackPosition(leg)));
        Expand(leg, turns);
    }
    m_cost += turns.failedTries;
    if (m_path.back() == m_end && m_cost < m_bound) {
        m_best = m_path;
        m_bound = m_cost;
    }
    --m_depth;
}

/// Leaves the path and its cost as the last candidate made them.
void CRouteSearch::Expand(const Leg& leg, const Turns& turns) {
    const std::size_t baseLength = m_path.size();
    const int baseCost = m_cost;
    const Side nextDirection = leg.axes(leg.end.y <= leg.from.y ? Side::Top : Side::Bottom);
    for (const Candidate& candidate : turns.candidates) {
        const Point corner = leg.axes(Point{candidate.position, leg.from.y});
        // The searches below the previous candidate may have lengthened the path, so it is cut
        // back first.
        m_path.resize(baseLength);
        m_path.push_back(corner);
        m_cost = baseCost + candidate.cost;
        if (turns.isFinal)
            break;
        Search(corner, nextDirection);
    }
}

/// Looks for gaps in the band that the next leg has to cross, halving the band until there is one.
CRouteSearch::Turns& CRouteSearch::FindTurns(const Leg& leg) {
    const CSearchSpan& span = leg.span;
    Rect band{span.outerLow, std::min(leg.from.y, leg.end.y), span.outerHigh, std::max(leg.from.y, leg.end.y)};
    Turns& turns = m_turns[static_cast<std::size_t>(m_depth)];
    turns.candidates.clear();
    turns.isFinal = false;
    turns.failedTries = 0;
    for (; turns.failedTries < kBandTries; ++turns.failedTries) {
        // This is a copy, because Clip changes the list and the space keeps its own for later
        // steps.
        m_gaps = m_space.BuildBlocked(leg.axes, band, SearchSpace::Exempt::HoldingEither, leg.from, leg.end);
        CIntervalList& gaps = *m_gaps;
        gaps.Clip(span.innerLow, span.innerHigh, m_space.GetGap(leg.axes));
        if (gaps.CountFree(span.outerLow, span.outerHigh) > 0) {
            if (!IsSideways(leg.endSide))
                AddTurnsToCrosswiseEnd(leg, gaps, turns);
            else if (leg.endSide == leg.direction)
                AddTurnsToAvertedEnd(leg, gaps, turns);
            else
                AddTurnsToFacingEnd(leg, gaps, turns);
            break;
        }
        // The part next to this leg is kept: from level 0 to 800, the second try looks at 0 to 400
        // and the third at 0 to 200.
        const int half = (band.bottom - band.top) / 2;
        if (leg.end.y > leg.from.y)
            band.bottom = band.top + half;
        else
            band.top = band.bottom - half;
    }
    return turns;
}

/// The end is entered in the direction of this leg.
void CRouteSearch::AddTurnsToFacingEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns) {
    if (leg.from.y != leg.end.y) {
        MakeCandidates(turns.candidates, gaps, leg.end.x, nullptr);
        return;
    }
    turns.candidates.push_back(MakeDirect(leg, leg.end.x));
    // Settled before MakeCandidates, which reorders the whole list. Once the path has a corner,
    // the direct leg is taken even through obstacles.
    turns.isFinal = turns.candidates.front().cost == 0 || m_path.size() > 1;
    if (!turns.isFinal)
        MakeCandidates(turns.candidates, gaps, leg.end.x, &leg.span);
}

/// The end is entered against the direction of this leg, so the path has to pass it and turn round.
void CRouteSearch::AddTurnsToAvertedEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns) {
    int position = leg.end.x;
    if (leg.from.y != leg.end.y) {
        const int gap = m_space.GetGap(leg.axes);
        // One gap past the farther point leaves room to turn round: a leg to the right from 0,
        // with the end at 100 and a gap of 20, goes to 120.
        position = leg.direction == Side::Right ? std::max(leg.from.x, leg.end.x) + gap
                                                : std::min(leg.from.x, leg.end.x) - gap;
    }
    turns.candidates.push_back(MakeDirect(leg, position));
    turns.isFinal = turns.candidates.front().cost == 0 && position == leg.end.x;
    if (!turns.isFinal)
        MakeCandidates(turns.candidates, gaps, leg.end.x, nullptr);
}

/// The end is entered at a right angle to this leg.
void CRouteSearch::AddTurnsToCrosswiseEnd(const Leg& leg, const CIntervalList& gaps, Turns& turns) {
    // The first try covers all levels up to the end. If it is free at the end's position, the turn
    // there is the only one tried.
    if (turns.failedTries == 0 && gaps.IsFree(leg.end.x) && m_path.size() > 1) {
        turns.candidates.push_back(MakeDirect(leg, leg.end.x));
        return;
    }
    const bool liesAhead = leg.direction == Side::Right ? leg.end.x >= leg.from.x : leg.end.x <= leg.from.x;
    const bool facesLeg = leg.endSide == Side::Top ? leg.from.y <= leg.end.y : leg.from.y >= leg.end.y;
    if (liesAhead && facesLeg)
        turns.candidates.push_back(MakeDirect(leg, leg.end.x));
    MakeCandidates(turns.candidates, gaps, leg.end.x, &leg.span);
}

bool CRouteSearch::TurnsBack(const Leg& leg, const Turns& turns) const {
    // A first turn at the corner before the last would run back over the leg just made.
    return m_path.size() > 2 &&
           leg.axes(m_path[m_path.size() - 2]) == Point{turns.candidates.front().position, leg.from.y};
}

int CRouteSearch::FallbackPosition(const Leg& leg) const {
    if (!IsSideways(leg.endSide))
        return leg.end.x;
    if (leg.endSide == leg.direction) {
        const int gap = m_space.GetGap(leg.axes);
        return leg.from.x < leg.end.x ? leg.end.x + gap : leg.end.x - gap;
    }
    return leg.from.y == leg.end.y ? leg.end.x : leg.from.x + (leg.end.x - leg.from.x) / 2;
}

Candidate CRouteSearch::MakeDirect(const Leg& leg, int position) {
    return {.position = position, .cost = m_space.Crossings(leg.axes, leg.from.x, position, leg.from.y)};
}

}  // namespace ledgrove
