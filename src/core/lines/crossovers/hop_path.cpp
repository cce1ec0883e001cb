// The path of a line with a hop or a gap at its crossings.
#include "core/lines/crossovers/hop_path.h"

#include <algorithm>
#include <cstdlib>

#include "core/lines/line.h"

namespace ledgrove {
namespace {

/// The vector at a right angle to the chord, of the same length, toward the side on which a hop rises.
Point RiseOf(Point chord) {
    if (chord.x < 0 || (chord.x == 0 && chord.y < 0))
        chord = -chord;
    return {chord.y, -chord.x};
}

Point Half(Point vector) {
    return {vector.x / 2, vector.y / 2};
}

/// The device's current point is the hop's entry.
void AddHop(CDevice& device, CrossoverStyle style, const Segment& chord, Point centre) {
    const Point way = chord.GetVector();
    const Point rise = Half(RiseOf(way));
    switch (style) {
    case CrossoverStyle::Arc: {
        const bool runsForward = way.x >= std::abs(way.y) || way.y >= std::abs(way.x);
        device.ArcTo(chord.from, chord.to, centre,
                     runsForward ? ArcDirection::Clockwise : ArcDirection::Counterclockwise);
        break;
    }
    case CrossoverStyle::Square:
        device.PolylineTo(std::array{chord.from + rise, chord.to + rise, chord.to});
        break;
    case CrossoverStyle::Triangle:
        device.PolylineTo(std::array{MiddleOf(chord.from, chord.to) + rise, chord.to});
        break;
    default:
        device.MoveTo(chord.to);
        break;
    }
}

/// Walks along a path, cutting a circle out of it around each crossing.
class HopWalk {
public:
    HopWalk(Path path, CrossoverStyle style, int radius) : m_path(path), m_style(style), m_radius(radius) {
        m_device.MoveTo(path.front());
        m_run = {path.front()};
    }

    /// A crossing is passed over when its hop would run into the one before, or off either end of the line.
    void Hop(const CCrossover& crossing) {
        const auto segmentEnd = static_cast<std::size_t>(crossing.place.segment);
        if (segmentEnd < m_next || segmentEnd >= m_path.size())
            return;
        RunTo(segmentEnd);

        const Point centre = crossing.point;
        const auto isOutside = [&](Point point) {
            return DistanceSquared(point, centre) >= std::int64_t{m_radius} * m_radius;
        };
        const auto before = std::find_if(m_run.rbegin(), m_run.rend(), isOutside);
        const auto after = std::find_if(m_path.begin() + segmentEnd, m_path.end(), isOutside);
        if (before == m_run.rend() || after == m_path.end())
            return;
        const Point lastInside = before == m_run.rbegin() ? centre : *(before - 1);
        const Point nextInside = after == m_path.begin() + segmentEnd ? centre : *(after - 1);
        const Segment chord{IntersectSegmentCircle({lastInside, *before}, centre, m_radius),
                            IntersectSegmentCircle({nextInside, *after}, centre, m_radius)};

        m_run.erase(before.base(), m_run.end());
        m_run.push_back(chord.from);
        DrawRun();
        AddHop(m_device, m_style, chord, centre);
        m_run = {chord.to};
        m_next = after - m_path.begin();
    }

    CPolyPoints Finish() {
        RunTo(m_path.size());
        DrawRun();
        return m_device.GetPath();
    }

private:
    void RunTo(std::size_t end) {
        m_run.insert(m_run.end(), m_path.begin() + m_next, m_path.begin() + end);
        m_next = end;
    }

    void DrawRun() {
        DropRepeatedPoints(m_run);
        m_device.PolylineTo(std::span{m_run}.subspan(1));
    }

    Path m_path;
    CrossoverStyle m_style;
    int m_radius;
    CDevice m_device;
    CPtsArray m_run;         ///< The device's current point, and the points after it that are not drawn yet.
    std::size_t m_next = 1;  ///< The first point of the path that the walk has not reached.
};

}  // namespace

bool ShowsCrossing(const CLine& line, const CCrossover& crossing) {
    if (line.IsFatLine() || line.IsOffPageMarked() || line.GetRoutingStyle() == RoutingStyle::CauseAndEffect)
        return false;
    switch (line.GetFormat().crossoverStyle) {
    case CrossoverStyle::Arc:
    case CrossoverStyle::Square:
    case CrossoverStyle::Triangle:
        return crossing.isUpper;
    case CrossoverStyle::Gap:
        return !crossing.isUpper;
    default:
        return false;
    }
}

Rect GetHopBounds(const CLine& line, const CCrossover& crossing) {
    // The corners of a square hop on a slanting segment reach furthest: less than one and a half radii.
    const int reach = line.GetFormat().GetHopRadius() * 3 / 2;
    return Rect::FromCorners(crossing.point, crossing.point)
        .Inflated(reach)
        .Inflated(std::max(line.GetFormat().pen.width, 0));
}

CPolyPoints BuildHopPath(const CLine& line) {
    if (line.IsEmpty())
        return {};
    HopWalk walk{line.GetPolyline(), line.GetFormat().crossoverStyle, line.GetFormat().GetHopRadius()};
    for (const CCrossover& crossing : line.GetCrossings()) {
        if (ShowsCrossing(line, crossing))
            walk.Hop(crossing);
    }
    return walk.Finish();
}

void DrawCrossoverSample(HDC dc, Point centre, int radius, Point from, Point to, CrossoverStyle style) {
    if (style != CrossoverStyle::Arc && style != CrossoverStyle::Square && style != CrossoverStyle::Triangle)
        return;
    const Segment chord{MovePointAlong(centre, from - centre, radius), MovePointAlong(centre, to - centre, radius)};
    CDevice device;
    device.MoveTo(chord.from);
    AddHop(device, style, chord, centre);

    std::vector<POINT> points;
    for (const Point point : device.GetPath().points)
        points.push_back(ToWin32(point));
    PolyDraw(dc, points.data(), device.GetPath().types.data(), static_cast<int>(points.size()));
}

}  // namespace ledgrove
