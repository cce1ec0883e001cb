// Finds the places where the lines of a layer cross one another.
#include "core/lines/crossovers/crossovers.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/line.h"
#include "core/model/chart/chart.h"

namespace ledgrove {
namespace {

/// Nearer to a line's end than this, two lines meet rather than cross.
constexpr int kEndClearance = 10;
/// The same for a corner of two right-angle lines, as the sum of the distances along x and y.
constexpr int kCornerClearance = 4;
/// Positions this close to either end of a segment need a closer look.
constexpr int kPositionMargin = 2;

/// One line's part in a crossing.
struct Passage {
    const CLine* line;
    SegmentPlace place;

    Path GetPath() const { return line->GetPolyline(); }
    bool IsOnFirstSegment() const { return place.segment == 1; }
    bool IsOnLastSegment() const { return place.segment == CountSegments(GetPath()); }
    bool IsNearStart() const { return place.position <= kPositionMargin; }
    bool IsNearEnd() const { return place.position >= kEndPosition - kPositionMargin; }
    bool IsAtBend() const { return place.position == 0 || place.position == kEndPosition; }
    bool IsAtLineEnd() const { return (IsOnFirstSegment() && IsNearStart()) || (IsOnLastSegment() && IsNearEnd()); }

    bool IsNearLineEnd(Point point) const {
        const auto isNear = [&](Point end) { return DistanceSquared(point, end) < kEndClearance * kEndClearance; };
        return (IsOnFirstSegment() && isNear(GetPath().front())) || (IsOnLastSegment() && isNear(GetPath().back()));
    }

    bool IsNearCorner(Point point) const {
        const auto isNear = [&](Point corner) {
            return std::abs(point.x - corner.x) + std::abs(point.y - corner.y) < kCornerClearance;
        };
        const Segment segment = GetSegment(GetPath(), place.segment);
        return isNear(segment.from) || isNear(segment.to);
    }

    /// The segment itself, or at a bend the chord across it.
    Segment GetChord() const {
        return {GetSegment(GetPath(), place.segment - (place.position == 0 ? 1 : 0)).from,
                GetSegment(GetPath(), place.segment + (place.position == kEndPosition ? 1 : 0)).to};
    }
};

/// Whether two lines that meet at or next to a segment's end go on to each other's far side, rather than touch.
bool PassThrough(const Passage& upper, const Passage& lower) {
    if (upper.IsAtLineEnd() || lower.IsAtLineEnd())
        return false;
    const std::optional<Point> point = IntersectLines(upper.GetChord(), lower.GetChord());
    return point && std::ranges::all_of(std::array{upper, lower}, [&](const Passage& passage) {
               const Segment chord = passage.GetChord();
               return *point != chord.from && *point != chord.to &&
                      (!passage.IsAtBend() || BoxHolds(chord.GetBox(), *point));
           });
}

bool ComputeCrossover(const Passage& upper, const Passage& lower, Point point) {
    if (upper.IsNearLineEnd(point) || lower.IsNearLineEnd(point))
        return false;
    if (IsOrthogonal(upper.line->GetRoutingStyle()) && IsOrthogonal(lower.line->GetRoutingStyle()) &&
        (upper.IsNearCorner(point) || lower.IsNearCorner(point)))
        return false;
    if (upper.IsNearStart() || upper.IsNearEnd() || lower.IsNearStart() || lower.IsNearEnd())
        return PassThrough(upper, lower);
    return true;
}

/// The result depends on the two lines alone, so it does not matter which of them changed.
void FindCrossings(CLine& upper, CLine& lower) {
    const Path upperPath = upper.GetPolyline();
    const Path lowerPath = lower.GetPolyline();
    const Rect lowerBox = GetBoundingBox(lowerPath);
    std::vector<Point> found;
    for (int i = 1; i <= CountSegments(upperPath); ++i) {
        const Segment above = GetSegment(upperPath, i);
        if (i == upper.GetOffPageBreak() || !OverlapsStrictly(above.GetBox(), lowerBox))
            continue;
        for (int j = 1; j <= CountSegments(lowerPath); ++j) {
            const Segment below = GetSegment(lowerPath, j);
            if (!OverlapsStrictly(above.GetBox(), below.GetBox()) || j == lower.GetOffPageBreak())
                continue;
            const std::optional<Point> point = IntersectSegments(above, below);
            if (!point)
                continue;
            const Passage over{&upper, PositionOnSegment(upperPath, i, *point)};
            const Passage under{&lower, PositionOnSegment(lowerPath, j, *point)};
            // Both segments of a bend find a crossing that lies on it.
            const bool isKnown = (over.IsAtBend() || under.IsAtBend()) && std::ranges::count(found, *point) > 0;
            if (isKnown || !ComputeCrossover(over, under, *point))
                continue;
            found.push_back(*point);
            upper.AddCrossing({&lower, *point, over.place, true});
            lower.AddCrossing({&upper, *point, under.place, false});
        }
    }
}

void RecomputeCrossovers(CLayer& layer) {
    std::vector<CLine*> changed;
    for (CDiagramObject* object : layer.TakeStaleCrossings()) {
        if (CLine* const line = object->AsLine()) {
            line->SetFlag(ObjectFlag::CrossoversStale);
            line->FreeCrossings();
            changed.push_back(line);
        }
    }

    // A changed line keeps its flag until its turn, and leaves its pairs with flagged lines to them.
    for (CLine* line : changed) {
        for (CDiagramObject* object : layer.FindObjects(GetBoundingBox(line->GetPolyline()))) {
            CLine* const other = object->AsLine();
            if (!other || other->HasFlag(ObjectFlag::CrossoversStale))
                continue;
            if (line->GetListOrder() > other->GetListOrder())
                FindCrossings(*line, *other);
            else
                FindCrossings(*other, *line);
        }
        line->SetFlag(ObjectFlag::CrossoversStale, false);
    }
}

}  // namespace

void RecomputeCrossovers(CChart& chart) {
    for (int index = kMasterLayer; index < chart.GetLayerCount(); ++index)
        RecomputeCrossovers(*chart.GetLayer(index));
}

}  // namespace ledgrove
