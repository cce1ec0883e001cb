// The OrgChart lines that share an end, and so leave their parent along one common middle segment.
#pragma once

#include <span>
#include <vector>

#include "core/lines/line_types.h"

namespace ledgrove {

class CChart;
class CLine;

/// Whether the line has four points, and an end that is described exactly as one of these.
bool SharesEnd(const LineEnds& ends, const CLine& line);

/// Made for one operation: it does not keep its lines alive.
class CLineSet {
public:
    static constexpr std::size_t kPointCount = 4;

    /// The line itself first, then those that share an end with it.
    CLineSet(const CChart& chart, CLine& line);
    CLineSet(const CChart& chart, const LineEnds& ends);

    std::span<CLine* const> GetLines() const { return m_lines; }

    /// Moves the middle leg of a route of four points to where the set's first line has its own.
    void AlignRoute(std::vector<Point>& route) const;
    /// Moves every line's middle leg to where that line has its own.
    void AlignToLine(const CLine& line);
    /// The coordinate is an x when the first line's middle leg is vertical, else a y.
    void SetMiddle(int coordinate);

private:
    std::vector<CLine*> m_lines;
};

}  // namespace ledgrove
