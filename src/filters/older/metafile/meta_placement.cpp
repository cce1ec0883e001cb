// The mapping of a metafile's coordinates.
#include "filters/older/metafile/meta_placement.h"

#include "platform/base/flags.h"

namespace ledgrove {
namespace {

// Maps window coordinates into the destination in two steps: a point is first scaled into
// m_unturned, then turned and mirrored about the centre of that rectangle. The constructor chooses
// m_unturned so that the turned picture covers the destination. FitRectToAspect stands apart and
// works on the destination before a placement is made. BitmapSeams carries the right edge of one
// column of bands over to the next.
constexpr std::uint8_t kTurnBits = 3;
constexpr std::int64_t kRatioUnit = 1000;

TurnCode GetTurnOnly(TurnCode code) {
    return static_cast<TurnCode>(ToUnderlying(code) & kTurnBits);
}

int MapCoordinate(int value, int origin, int extent, int start, int length) {
    // With origin 0, extent 100, start 10 and length 200, the value 50 lands at 10 + 50 * 200 /
    // 100 = 110.
    return extent == 0 ? value : SaturatedSum(start, MulDiv(SaturatedDifference(value, origin), length, extent));
}

int ScaleLength(int value, int extent, int length) {
    return extent == 0 ? value : Saturate(std::int64_t{length} * value / extent);
}

}  // namespace

Point RotatePointByCode(Point point, Point centre, TurnCode turn) {
    Point offset = point - centre;
    // Each pass is a quarter turn, clockwise where y grows downwards: the offset (10, 0) becomes
    // (0, 10).
    for (int quarter = 0; quarter < ToUnderlying(GetTurnOnly(turn)); ++quarter)
        offset = {(-offset).y, offset.x};
    // What remains must be one mirror or none. Both mirrors together, or an unknown bit, give back
    // the point without even the turn.
    const auto mirror = static_cast<TurnCode>(ToUnderlying(turn) & ~kTurnBits);
    if (mirror == TurnCode::MirrorTopToBottom)
        offset.y = (-offset).y;
    else if (mirror == TurnCode::MirrorLeftToRight)
        offset.x = (-offset).x;
    else if (mirror != TurnCode::None)
        return point;
    return centre + offset;
}

Rect FitRectToAspect(Size naturalSize, const Rect& rect) {
    // The ratio is kept in thousandths: 200 by 100 gives 2000. A zero height gives 0, which leaves
    // the rectangle as it is.
    const std::int64_t ratio = naturalSize.cy == 0 ? 0 : naturalSize.cx * kRatioUnit / naturalSize.cy;
    if (ratio <= 0 || rect.IsEmpty())
        return rect;
    // For that ratio a rectangle of 300 by 100 is too wide: (100 * 2000 / 1000 - 300) / 2 = -50
    // takes 50 off either side.
    if (ratio < rect.Width() * kRatioUnit / rect.Height())
        return rect.Inflated(Saturate((rect.Height() * ratio / kRatioUnit - rect.Width()) / 2), 0);
    return rect.Inflated(0, Saturate((rect.Width() * kRatioUnit / ratio - rect.Height()) / 2));
}

MetaPlacement::MetaPlacement(const Rect& destination, TurnCode turn) : m_unturned{destination}, m_turn{turn} {
    // A quarter turn swaps width and height, so the picture is first laid out in the destination
    // turned about its own centre. A destination of 200 by 100 gives an m_unturned of 100 by 200.
    if (GetTurnOnly(turn) == TurnCode::Quarter || GetTurnOnly(turn) == TurnCode::ThreeQuarters) {
        const Point centre = destination.Center();
        m_unturned = Rect::FromCorners(RotatePointByCode(destination.TopLeft(), centre, TurnCode::Quarter),
                                       RotatePointByCode(destination.BottomRight(), centre, TurnCode::Quarter));
    }
}

Point MetaPlacement::TransformPoint(Point point) const {
    if (windowExtent == Size{})
        return point;
    const Point mapped{MapCoordinate(point.x, windowOrigin.x, windowExtent.cx, m_unturned.left, m_unturned.Width()),
                       MapCoordinate(point.y, windowOrigin.y, windowExtent.cy, m_unturned.top, m_unturned.Height())};
    return RotatePointByCode(mapped, m_unturned.Center(), m_turn);
}

Size MetaPlacement::ScaleSize(Size size) const {
    return {ScaleLength(size.cx, windowExtent.cx, m_unturned.Width()),
            ScaleLength(size.cy, windowExtent.cy, m_unturned.Height())};
}

Rect BitmapSeams::Close(Rect band) {
    // A new left edge starts a new column, which takes over the right edge of the one before.
    // Bands stacked under each other share their left edge, and so the same previous edge.
    if (!m_column)
        m_column = {band.left, band.right, std::nullopt};
    else if (band.left != m_column->left)
        m_column = {band.left, band.right, m_column->right};
    m_column->right = band.right;
    // If the previous column ended at 99 and this band starts at 101, its left edge moves to 100.
    if (m_column->previousRight)
        band.left = std::min(band.left, SaturatedSum(*m_column->previousRight, 1));
    return band;
}

}  // namespace ledgrove
