// Set operations by Boost.Polygon, whose whole-number arithmetic is robust against any input.
#include "platform/graphics/geometry/boolean_geometry.h"

#include <algorithm>

#include <boost/polygon/polygon.hpp>

#include "platform/graphics/geometry/outline.h"

namespace ledgrove::BooleanGeometry {
namespace {

namespace bp = boost::polygon;
using namespace bp::operators;

using Area = bp::polygon_set_data<int>;
using Vertex = bp::point_data<int>;
using Patch = bp::polygon_with_holes_data<int>;

/// Areas are kept finer than logical units, so that crossings are exact enough and a cut can be thinner than a unit.
constexpr double kFineness = 16;
constexpr double kLimit = 1 << 28;
/// How far the polygon that stands for a curve may stray from it, in logical units.
constexpr double kCurveTolerance = 1;

FlatFigures Flatten(const CPolyGeometry& geometry) {
    return Outline{geometry}.Flatten(kCurveTolerance);
}

/// Adds one to the winding number within a ring that runs in `direction`, and takes one off within any other.
void Wind(Area& area, std::span<const PointF> ring, bp::direction_1d direction) {
    std::vector<Vertex> vertices;
    for (const PointF point : ring) {
        const Vertex vertex{RoundToCoordinate(std::clamp(point.x * kFineness, -kLimit, kLimit)),
                            RoundToCoordinate(std::clamp(point.y * kFineness, -kLimit, kLimit))};
        if (vertices.empty() || vertices.back() != vertex)
            vertices.push_back(vertex);
    }
    if (vertices.size() >= 3)
        area.insert_vertex_sequence(vertices.begin(), vertices.end(), direction, false);
}

/// Boost keeps what has a positive winding number. The even-odd area is the exclusive-or of the areas wound at least
/// once, twice and so on in either direction; each is found by taking windings off a frame around everything.
Area ToArea(const FlatFigures& figures, Holes holes = Holes::Keep) {
    const Rect box = GetFigureBounds(figures).value_or(Rect{}).Inflated(1);
    const std::array frame{ToPointF(box.TopLeft()), ToPointF({box.right, box.top}), ToPointF(box.BottomRight()),
                           ToPointF({box.left, box.bottom})};
    Area area;
    for (const bp::direction_1d direction : {bp::COUNTERCLOCKWISE, bp::CLOCKWISE}) {
        Area wound;
        for (const FlatFigure& figure : figures)
            Wind(wound, figure.points, direction);
        for (Area level = wound; level.clean(), !level.empty(); level = wound) {
            if (holes == Holes::Keep)
                area ^= level;
            else
                area |= level;
            Wind(wound, frame, bp::CLOCKWISE);  // takes one off: to Boost, whose y grows upward, it runs the other way
        }
    }
    return area;
}

/// Drops the vertices at which a ring goes straight on or straight back, as it does where a cut ends inside it.
void DropFlatVertices(CPtsArray& ring) {
    for (std::size_t before = 0; before != ring.size() && ring.size() >= 3;) {
        before = ring.size();
        CPtsArray kept;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Point previous = kept.empty() ? ring.back() : kept.back();
            const Point next = i + 1 < ring.size() || kept.empty() ? ring[(i + 1) % ring.size()] : kept.front();
            if (Cross(ToPointF(ring[i] - previous), ToPointF(next - ring[i])) != 0)
                kept.push_back(ring[i]);
        }
        ring = std::move(kept);
    }
}

template <class Ring>
void AddRing(CPolyGeometry& geometry, const Ring& ring) {
    CPtsArray points;
    for (const Vertex& vertex : ring)
        points.push_back(ToPoint({vertex.x() / kFineness, vertex.y() / kFineness}));
    DropFlatVertices(points);
    if (points.size() >= 3)
        geometry.Add(CGeometry{points, true});
}

std::vector<Patch> GetPatches(const Area& area) {
    std::vector<Patch> patches;
    area.get(patches);
    return patches;
}

CPolyGeometry ToGeometry(std::span<const Patch> patches) {
    CPolyGeometry geometry;
    for (const Patch& patch : patches) {
        AddRing(geometry, patch);
        for (auto hole = patch.begin_holes(); hole != patch.end_holes(); ++hole)
            AddRing(geometry, *hole);
    }
    return geometry;
}

/// A band along the figures that is too thin to show once coordinates are rounded.
Area MakeCut(const FlatFigures& cutter) {
    constexpr double kHalfWidth = 0.25;
    Area cut;
    for (const FlatFigure& figure : cutter) {
        ForEachSegment(figure, [&](PointF from, PointF to) {
            const PointF along = UnitVector(to - from) * kHalfWidth;
            const PointF across = Perpendicular(along);
            Wind(cut,
                 std::array{from - along - across, to + along - across, to + along + across, from - along + across},
                 bp::COUNTERCLOCKWISE);
        });
    }
    return cut;
}

/// The fractions of the way at which the cutter crosses a segment, ascending.
std::vector<double> FindCuts(PointF from, PointF to, const FlatFigures& cutter) {
    std::vector<double> cuts;
    for (const FlatFigure& figure : cutter) {
        ForEachSegment(figure, [&](PointF start, PointF end) {
            const double skew = Cross(to - from, end - start);
            if (skew == 0)
                return;
            const double here = Cross(start - from, end - start) / skew;
            const double there = Cross(start - from, to - from) / skew;
            if (here >= 0 && here < 1 && there >= 0 && there <= 1)
                cuts.push_back(here);
        });
    }
    std::ranges::sort(cuts);
    return cuts;
}

void SliceLine(const FlatFigure& line, const FlatFigures& cutter, std::vector<CPolyGeometry>& pieces) {
    CPtsArray piece{ToPoint(line.points.front())};
    const auto finishAt = [&](Point point) {
        piece.push_back(point);
        DropRepeatedPoints(piece);
        if (piece.size() > 1)
            pieces.emplace_back(CGeometry{piece});
        piece = {point};
    };
    ForEachSegment(line, [&](PointF from, PointF to) {
        for (const double cut : FindCuts(from, to, cutter))
            finishAt(ToPoint(Lerp(from, to, cut)));
        piece.push_back(ToPoint(to));
    });
    finishAt(piece.back());
}

}  // namespace

CPolyGeometry Union(std::span<const CPolyGeometry> areas, Holes holes) {
    Area all;
    for (const CPolyGeometry& area : areas)
        all |= ToArea(Flatten(area), holes);
    if (holes == Holes::Keep)
        return ToGeometry(GetPatches(all));
    Area filled;  // which also swallows what lies within a hole
    for (const Patch& patch : GetPatches(all))
        filled.insert(bp::polygon_data<int>{patch.begin(), patch.end()});
    return ToGeometry(GetPatches(filled));
}

CPolyGeometry Intersect(std::span<const CPolyGeometry> areas) {
    if (areas.empty())
        return {};
    Area common = ToArea(Flatten(areas.front()));
    for (const CPolyGeometry& area : areas.subspan(1))
        common &= ToArea(Flatten(area));
    return ToGeometry(GetPatches(common));
}

CPolyGeometry Intersect(const CPolyGeometry& first, const CPolyGeometry& second) {
    return Intersect(std::array{first, second});
}

std::vector<CPolyGeometry> Slice(const CPolyGeometry& geometry, const CPolyGeometry& cutter) {
    const FlatFigures blade = Flatten(cutter);
    FlatFigures closed;
    FlatFigures open;
    for (FlatFigure& figure : Flatten(geometry))
        (figure.closed ? closed : open).push_back(std::move(figure));

    Area area = ToArea(closed);
    const std::size_t uncutPieces = GetPatches(area).size() + open.size();
    area -= MakeCut(blade);

    std::vector<CPolyGeometry> pieces;
    for (const Patch& patch : GetPatches(area)) {
        if (CPolyGeometry piece = ToGeometry({&patch, 1}); !piece.empty())
            pieces.push_back(std::move(piece));
    }
    for (const FlatFigure& line : open)
        SliceLine(line, blade, pieces);
    return pieces.size() > uncutPieces ? pieces : std::vector{geometry};
}

}  // namespace ledgrove::BooleanGeometry
