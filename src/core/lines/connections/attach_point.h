// Where a connection touches one of the two objects that it joins.
#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/geometry/position.h"

namespace ledgrove {

class CArchive;

enum class LineEnd : std::int32_t { Source = 0, Destination = 1 };

inline constexpr std::array kLineEnds{LineEnd::Source, LineEnd::Destination};

constexpr LineEnd OtherEnd(LineEnd end) {
    return end == LineEnd::Source ? LineEnd::Destination : LineEnd::Source;
}

/// One of the nine notable points of a rectangle. The middles of the sides have the numbers of `Side`.
enum class Anchor : std::int8_t {
    None = -1,  ///< Counts as the centre, as does every other value that is not listed.
    Centre = 0,
    Top = 1,
    Right = 2,
    Bottom = 3,
    Left = 4,
    TopLeft = 5,
    BottomLeft = 6,
    TopRight = 7,
    BottomRight = 8,
};

constexpr Anchor AnchorOf(Side side) {
    return static_cast<Anchor>(side);
}

Point GetSidePoint(Anchor anchor, const Rect& rect);

/// How the data of an attach point is read. Each has a factory of the same name in `CAttachPoint`.
enum class AttachKind : std::int32_t {
    None = -1,
    InFrame = 0,     ///< A point in thousandths of the object's frame.
    OnSegment = 1,   ///< A place on a segment of a line.
    AtLineEnd = 2,   ///< One end of a line.
    AtAnchor = 3,    ///< The middle of a side, a corner or the centre of the object's bounds.
    Carried = 5,     ///< A region of the snap sheet that carries the object.
    BesideLine = 6,  ///< A distance along a line and an offset from it.
    Nowhere = 7,     ///< No geometric point.
    OnSide = 8,      ///< A free place on one side of a shape's outline.
    FromCentre = 9,  ///< An offset from the host's centre; a text attached so has a leader line.
    NearLine = 10,   ///< An offset from a point of a line; a text attached so has a leader line.
};

/// Positions along a segment or a whole line run from 0 at the start to this at the end.
inline constexpr int kEndPosition = 200;
inline constexpr int kMiddlePosition = kEndPosition / 2;

/// A place on a path. Segment n, counted from 1, runs from point n - 1 to point n.
struct SegmentPlace {
    int segment = 0;
    int position = 0;  ///< Along the segment, 0 to kEndPosition.

    friend constexpr auto operator<=>(const SegmentPlace&, const SegmentPlace&) = default;
};

/// A place beside a path. A positive offset lies above a mainly horizontal segment and right of a mainly vertical one.
struct PathOffset {
    int distance = 0;
    int offset = 0;
    LineEnd from = LineEnd::Source;

    friend constexpr bool operator==(const PathOffset&, const PathOffset&) = default;
};

/// An attach kind and its three words of data. An accessor has a meaning only for the kinds that it names.
class CAttachPoint {
public:
    using Words = std::array<std::int32_t, 3>;
    static constexpr int kStoredSize = 16;

    constexpr CAttachPoint() = default;
    constexpr explicit CAttachPoint(AttachKind kind, Words data = {}) : m_kind(kind), m_data(data) {}

    static CAttachPoint InFrame(Point thousandths);
    /// `overall` is the position along the whole line; it finds the place again when the segment is gone.
    static CAttachPoint OnSegment(SegmentPlace place, int overall);
    static CAttachPoint AtLineEnd(LineEnd end);
    static CAttachPoint AtAnchor(Anchor anchor);
    static CAttachPoint Carried(std::int32_t anchorKey);
    static CAttachPoint BesideLine(const PathOffset& place);
    /// `offset` is measured from the left (top and bottom sides) or the top (left and right sides) of the bounds.
    static CAttachPoint OnSide(Side side, int offset);
    static CAttachPoint FromCentre(Anchor anchor, Point offset);
    /// `thousandths` is relative to the line's box, and is drawn to the nearest point of the line.
    static CAttachPoint NearLine(Point thousandths, Point offset);

    constexpr AttachKind GetKind() const { return m_kind; }
    constexpr const Words& GetWords() const { return m_data; }
    bool HasLeaderLine() const { return m_kind == AttachKind::FromCentre || m_kind == AttachKind::NearLine; }

    Point GetFramePoint() const;           ///< InFrame, NearLine.
    SegmentPlace GetSegmentPlace() const;  ///< OnSegment.
    int GetOverallPosition() const;        ///< OnSegment.
    LineEnd GetLineEnd() const;            ///< AtLineEnd.
    Anchor GetAnchor() const;              ///< AtAnchor, FromCentre.
    Side GetSide() const;                  ///< AtAnchor, OnSide; `Side::Any` unless it names a side.
    int GetSideOffset() const;             ///< OnSide.
    std::int32_t GetAnchorKey() const;     ///< Carried.
    PathOffset GetPathOffset() const;      ///< BesideLine.
    Point GetOffset() const;               ///< FromCentre, NearLine.

    static CAttachPoint Read(CArchive& ar);
    void Write(CArchive& ar) const;

    friend constexpr bool operator==(const CAttachPoint&, const CAttachPoint&) = default;

private:
    AttachKind m_kind = AttachKind::None;
    Words m_data{};
};

struct CAttachPair {
    CAttachPoint host;
    CAttachPoint attached;

    friend constexpr bool operator==(const CAttachPair&, const CAttachPair&) = default;
};

}  // namespace ledgrove
