// Where a connection touches one of the two objects that it joins.
#include "core/lines/connections/attach_point.h"

#include "core/lines/geometry/sides.h"
#include "platform/base/io/archive.h"

namespace ledgrove {
namespace {

// A side or an anchor is the low byte of the first word. The offset of `OnSide` is the four bytes that follow it.
constexpr int kByteBits = 8;
// `NearLine` shares its first word between two signed 16-bit numbers, x in the low half and y in
// the high half, so each must lie within -32768 to 32767.
constexpr int kHalfWordBits = 16;
constexpr int kWordBits = 32;

// Going through an unsigned byte leaves the upper three bytes zero: `None`, -1, is held as 255,
// and `GetAnchor` turns that byte back into -1.
std::int32_t AnchorWord(Anchor anchor) {
    return static_cast<std::uint8_t>(anchor);
}

}  // namespace

Point GetSidePoint(Anchor anchor, const Rect& rect) {
    const Point centre = rect.Center();
    switch (anchor) {
    case Anchor::Top:
        return {centre.x, rect.top};
    case Anchor::Right:
        return {rect.right, centre.y};
    case Anchor::Bottom:
        return {centre.x, rect.bottom};
    case Anchor::Left:
        return {rect.left, centre.y};
    case Anchor::TopLeft:
        return {rect.left, rect.top};
    case Anchor::BottomLeft:
        return {rect.left, rect.bottom};
    case Anchor::TopRight:
        return {rect.right, rect.top};
    case Anchor::BottomRight:
        return {rect.right, rect.bottom};
    default:
        return centre;
    }
}

CAttachPoint CAttachPoint::InFrame(Point thousandths) {
    return CAttachPoint{AttachKind::InFrame, {thousandths.x, thousandths.y}};
}

CAttachPoint CAttachPoint::OnSegment(SegmentPlace place, int overall) {
    return CAttachPoint{AttachKind::OnSegment, {place.segment, place.position, overall}};
}

CAttachPoint CAttachPoint::AtLineEnd(LineEnd end) {
    return CAttachPoint{AttachKind::AtLineEnd, {static_cast<std::int32_t>(end)}};
}

CAttachPoint CAttachPoint::AtAnchor(Anchor anchor) {
    return CAttachPoint{AttachKind::AtAnchor, {AnchorWord(anchor)}};
}

CAttachPoint CAttachPoint::Carried(std::int32_t anchorKey) {
    return CAttachPoint{AttachKind::Carried, {anchorKey}};
}

CAttachPoint CAttachPoint::BesideLine(const PathOffset& place) {
    return CAttachPoint{AttachKind::BesideLine, {place.distance, place.offset, static_cast<std::int32_t>(place.from)}};
}

// Packs five bytes into a 64-bit number and splits it over two words. Side 2 with offset 300 gives
// 300 * 256 + 2 = 76802 in the first word; the second holds the top byte of the offset, here 0.
CAttachPoint CAttachPoint::OnSide(Side side, int offset) {
    const std::uint64_t bytes =
        std::uint64_t{static_cast<std::uint32_t>(offset)} << kByteBits | static_cast<std::uint8_t>(side);
    return CAttachPoint{AttachKind::OnSide,
                        {static_cast<std::int32_t>(bytes), static_cast<std::int32_t>(bytes >> kWordBits)}};
}

CAttachPoint CAttachPoint::FromCentre(Anchor anchor, Point offset) {
    return CAttachPoint{AttachKind::FromCentre, {AnchorWord(anchor), offset.x, offset.y}};
}

CAttachPoint CAttachPoint::NearLine(Point thousandths, Point offset) {
    // Each half is cut to 16 unsigned bits first, since the sign bits of a negative x would
    // otherwise overwrite y. The point (500, 250) gives 250 * 65536 + 500 = 16384500.
    const std::uint32_t halves = std::uint32_t{static_cast<std::uint16_t>(thousandths.y)} << kHalfWordBits |
                                 static_cast<std::uint16_t>(thousandths.x);
    return CAttachPoint{AttachKind::NearLine, {static_cast<std::int32_t>(halves), offset.x, offset.y}};
}

Point CAttachPoint::GetFramePoint() const {
    // The narrowing casts bring back the sign of each half.
    if (m_kind == AttachKind::NearLine)
        return {static_cast<std::int16_t>(m_data[0]), static_cast<std::int16_t>(m_data[0] >> kHalfWordBits)};
    return {m_data[0], m_data[1]};
}

SegmentPlace CAttachPoint::GetSegmentPlace() const {
    return {m_data[0], m_data[1]};
}

int CAttachPoint::GetOverallPosition() const {
    return m_data[2];
}

LineEnd CAttachPoint::GetLineEnd() const {
    return static_cast<LineEnd>(m_data[0]);
}

Anchor CAttachPoint::GetAnchor() const {
    return static_cast<Anchor>(static_cast<std::int8_t>(m_data[0]));
}

// `GetAnchor` looks at the low byte alone, so this works for `OnSide` too, where the other bytes
// of the word belong to the offset.
Side CAttachPoint::GetSide() const {
    const auto side = static_cast<Side>(GetAnchor());
    return IsRealSide(side) ? side : Side::Any;
}

// Joins the two words again and shifts the side out. The first word passes through an unsigned
// type, because a negative one would be widened with ones over the bits of the second.
int CAttachPoint::GetSideOffset() const {
    const std::uint64_t bytes =
        std::uint64_t{static_cast<std::uint32_t>(m_data[1])} << kWordBits | static_cast<std::uint32_t>(m_data[0]);
    return static_cast<std::int32_t>(bytes >> kByteBits);
}

std::int32_t CAttachPoint::GetAnchorKey() const {
    return m_data[0];
}

// A stored end other than `Destination` counts as `Source`, so the result holds one of the two
// listed ends.
PathOffset CAttachPoint::GetPathOffset() const {
    const bool fromDestination = static_cast<LineEnd>(m_data[2]) == LineEnd::Destination;
    return {m_data[0], m_data[1], fromDestination ? LineEnd::Destination : LineEnd::Source};
}

Point CAttachPoint::GetOffset() const {
    return {m_data[1], m_data[2]};
}

// Mirrors `Write`: the kind, then all three words, even those that the kind leaves unused. The
// layout must agree with `kStoredSize`, from which the stored size of a connection is worked out.
CAttachPoint CAttachPoint::Read(CArchive& ar) {
    CAttachPoint point{ar.Read<AttachKind>()};
    for (std::int32_t& word : point.m_data)
        word = ar.Read<std::int32_t>();
    return point;
}

void CAttachPoint::Write(CArchive& ar) const {
    ar.Write<AttachKind>(m_kind);
    ar.WriteElements<std::int32_t>(m_data);
}

}  // namespace ledgrove
