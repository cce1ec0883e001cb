// The snap-sheet names of a chart: any shape may carry one, and no two shapes carry the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ledgrove {

class CChart;
class CShape;

/// The names live in the shapes, so this is only a view of the chart.
class CSnapSheetData {
public:
    explicit CSnapSheetData(CChart& chart) : m_chart(chart) {}

    /// Case counts. Null when no shape carries the name.
    CShape* FindShapeBySnapSheet(std::string_view name) const;
    /// Those that are not empty, in z-order.
    std::vector<std::string> CollectSnapSheetNames() const;
    int CountSnapSheetNames() const;

    /// Takes the name from the shape that has it. One undo step.
    void AssignSnapSheetName(CShape& shape, std::string name) const;
    void RemoveSnapSheetName(CShape& shape) const;

private:
    CChart& m_chart;
};

}  // namespace ledgrove
