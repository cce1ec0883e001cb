// The rhythms of the line styles.
#include "platform/graphics/drawing/dashes.h"

namespace ledgrove {
namespace {

/// Drawn and skipped lengths in turn.
std::span<const double> GetRhythm(LineStyle style) {
    // Each rhythm needs an even number of lengths: even positions are drawn, so wrapping round
    // must lead from a gap to a dash.
    static constexpr double kDash[]{6, 3};
    static constexpr double kDot[]{1.5, 2.5};
    static constexpr double kDashDot[]{7, 2.5, 1.5, 2.5};
    static constexpr double kDashDotDot[]{7, 2.5, 1.5, 2.5, 1.5, 2.5};
    switch (style) {
    case LineStyle::Dot:
        return kDot;
    case LineStyle::DashDot:
        return kDashDot;
    case LineStyle::DashDotDot:
        return kDashDotDot;
    default:
        return kDash;
    }
}

}  // namespace

FlatFigures CutIntoDashes(const FlatFigure& figure, LineStyle style, double unit) {
    constexpr double kMostUnits = 100'000;
    double length = 0;
    ForEachSegment(figure, [&](PointF from, PointF to) { length += Length(to - from); });
    // The upper bound limits how many pieces a figure can yield. Written as a negation, the test
    // also sends back a figure whose length is not a number.
    if (!(length > 0 && length < kMostUnits * unit))
        return {figure};

    const std::span<const double> rhythm = GetRhythm(style);
    FlatFigures dashes{{{figure.points.front()}}};
    std::size_t beat = 0;
    double left = rhythm.front() * unit;  // of the beat, from the start of the segment
    const auto drawing = [&] { return beat % 2 == 0; };
    ForEachSegment(figure, [&](PointF from, PointF to) {
        const double segment = Length(to - from);
        // With dashes of 6 and 3 at unit 1, a segment of 10 is cut at 6 and 9. `left` is then 15,
        // and 5 units of the new dash carry over.
        while (left < segment) {
            if (!drawing())
                dashes.emplace_back();
            dashes.back().points.push_back(Lerp(from, to, left / segment));
            beat = (beat + 1) % rhythm.size();
            left += rhythm[beat] * unit;
        }
        // The corner joins the open dash, which thus bends round it.
        if (drawing())
            dashes.back().points.push_back(to);
        left -= segment;
    });
    return dashes;
}

}  // namespace ledgrove
