// The values that lines, routers and line tools exchange.
#pragma once

#include <cstdint>
#include <vector>

#include "core/lines/connections/attach_point.h"

namespace ledgrove {

class CDiagramObject;

/// By the index of a segment's first point, 1 where the segment was placed by hand and 0 elsewhere: a byte a segment,
/// where a vector of bools takes 40 bytes of every line and of every copy of its route.
using SegmentFlags = std::vector<std::uint8_t>;

/// How a line's points are computed. The edited styles keep what they can of a route that was changed by hand.
enum class RoutingStyle : std::int32_t {
    Direct = 0,
    RightAngle = 1,
    Curved = 2,
    RightAngleEdited = 3,
    CurvedEdited = 4,
    OrgChart = 5,
    OrgChartEdited = 6,
    CauseAndEffect = 7,
    LightningBolt = 8,
    Free = 9,  ///< Placed point by point, and never routed.
};

constexpr bool IsRightAngle(RoutingStyle style) {
    return style == RoutingStyle::RightAngle || style == RoutingStyle::RightAngleEdited;
}

/// The points of a curved line are Bezier control points.
constexpr bool IsCurved(RoutingStyle style) {
    return style == RoutingStyle::Curved || style == RoutingStyle::CurvedEdited;
}

constexpr bool IsOrgChart(RoutingStyle style) {
    return style == RoutingStyle::OrgChart || style == RoutingStyle::OrgChartEdited;
}

/// Whether every segment is horizontal or vertical.
constexpr bool IsOrthogonal(RoutingStyle style) {
    return IsRightAngle(style) || IsOrgChart(style);
}

/// What a line shows where it crosses another. The upper line hops; the lower one leaves a gap.
enum class CrossoverStyle : std::int32_t { None = 0, Arc = 1, Gap = 2, Square = 3, Triangle = 4 };

/// How far the two corners of a lightning bolt lie from its middle.
struct BoltOffsets {
    int along = 0;
    int across = 0;

    friend constexpr bool operator==(const BoltOffsets&, const BoltOffsets&) = default;
};

/// One end of a line, as it is or as it is to become.
struct CLineEndInfo {
    CDiagramObject* object = nullptr;  ///< What the end rests on; null for a free end.
    Point point{};
    Point attachData{};     ///< For `AttachKind::InFrame`, the point in thousandths of the object's frame.
    Side side = Side::Any;  ///< The side of its object from which the end leaves.
    AttachKind kind = AttachKind::None;

    friend constexpr bool operator==(const CLineEndInfo&, const CLineEndInfo&) = default;
};

/// Both ends of a line.
struct LineEnds {
    CLineEndInfo source;
    CLineEndInfo destination;

    constexpr CLineEndInfo& operator[](LineEnd end) { return end == LineEnd::Source ? source : destination; }
    constexpr const CLineEndInfo& operator[](LineEnd end) const {
        return end == LineEnd::Source ? source : destination;
    }
};

}  // namespace ledgrove
