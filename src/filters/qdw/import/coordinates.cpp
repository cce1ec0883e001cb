// The arithmetic of nested coordinate spaces.
#include "filters/qdw/import/coordinates.h"

#include <cmath>
#include <ranges>

#include "platform/graphics/geometry/position.h"

namespace ledgrove::qdw {
namespace {

/// Far beyond any drawing, and far below where sums of coordinates overflow.
constexpr int kLargestCoordinate = 1 << 21;

int Scale(int value, int to, int from) {
    // An extent of zero has no ratio, so the value stays as it is. The product is formed in double
    // because value * to may exceed an int; 100 from an extent of 200 to one of 300 gives 150.
    const double scaled = from == 0 ? value : static_cast<double>(value) * to / from;
    return std::clamp(RoundToCoordinate(scaled), -kLargestCoordinate, kLargestCoordinate);
}

}  // namespace

Point Rotate(Point point, int rotation) {
    if (rotation % kFullTurn == 0)
        return point;
    // The two vectors are the images of the x and y axes, so their weighted sum is the turned
    // point.
    const PointF turn = CPosition2D::Direction(-rotation);
    return ToPoint(turn * point.x + Perpendicular(turn) * point.y);
}

Space Space::Of(const ObjectRecord& record) {
    const Rect box = record[ObjectRecord::kBox];
    const Rect insets = record[ObjectRecord::kInsets];
    const Point extra = record[ObjectRecord::kExtraSize];
    // The size inside the space is this one plus the extra size. A box 100 wide with insets of 5
    // has 90 outside; an extra 90 makes 180 inside, and Stretch halves distances.
    const Size inner{box.Width() - insets.left - insets.right, box.Height() - insets.top - insets.bottom};
    return {record[ObjectRecord::kOrigin],
            {inner.cx + extra.x, inner.cy + extra.y},
            inner,
            record[ObjectRecord::kRotation],
            record[ObjectRecord::kShift]};
}

Point Space::Stretch(Point point) const {
    return {Scale(point.x, sizeOutside.cx, size.cx), Scale(point.y, sizeOutside.cy, size.cy)};
}

Coordinates::Level::Level(Coordinates& coordinates, const Space& space) : m_coordinates{coordinates} {
    // Ten levels may be open, and the eleventh throws. Nothing has been pushed by then, and the
    // destructor of a level that failed to construct does not run, so m_levels stays balanced.
    if (coordinates.m_levels.size() == kDeepestNesting)
        ThrowArchiveException();
    coordinates.m_levels.push_back(space);
}

void Coordinates::SetFileUnits(int unitsPerInch) {
    // Negative values are ignored too, as Convert divides by this number.
    if (unitsPerInch > 0)
        m_fileUnits = unitsPerInch;
}

int Coordinates::Convert(int length, int unitsPerInch) const {
    return Scale(length, unitsPerInch, m_fileUnits);
}

Point Coordinates::ApplyGroupLevels(Point point) const {
    // The innermost level was pushed last and must be applied first. Units are converted at the
    // end because the levels are measured in the file's units.
    for (const Space& level : m_levels | std::views::reverse)
        point = level.Map(point);
    return Convert(point);
}

Point Coordinates::PlaceUpright(Point point) const {
    for (const Space& level : m_levels | std::views::reverse)
        point = level.Place(point);
    return Convert(point);
}

Rect Coordinates::PlaceUpright(const Rect& rect) const {
    return Rect::FromCorners(PlaceUpright(rect.TopLeft()), PlaceUpright(rect.BottomRight()));
}

}  // namespace ledgrove::qdw
