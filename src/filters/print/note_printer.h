// Fills pages with the notes of a chart's shapes.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/geometry/primitives.h"

namespace ledgrove {

class CChart;
class CDrawInfo;
class CRichText;
class CShape;

/// Each line is printed exactly once, and every page takes at least one.
class NotePrinter {
public:
    /// In the order of the shapes' numbers. `page` is the size inside the margins.
    NotePrinter(CChart& chart, Size page);
    /// The note of one shape of the chart.
    NotePrinter(CChart& chart, Size page, const CShape& shape);

    bool HasMore() const { return m_nextNote < m_shapes.size(); }
    /// Draws from the logical origin.
    void PrintNotePage(CDrawInfo& info);

private:
    std::unique_ptr<CRichText> MakeHeading() const;
    /// Draws the next lines of the current note from `y` on, and answers where they end.
    int PrintLines(CDrawInfo& info, int y);

    CChart& m_chart;
    Size m_page;
    std::vector<const CShape*> m_shapes;
    std::size_t m_nextNote = 0;
    /// Above 0 when the note was begun on an earlier page.
    int m_nextLine = 0;
};

}  // namespace ledgrove
