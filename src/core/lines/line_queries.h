// Finds the lines of a chart that stand in some relation to a place or an object.
#pragma once

#include <span>
#include <vector>

#include "core/lines/line_types.h"

namespace ledgrove {

class CChart;
class CLine;
class CObjectSet;

/// The lines of the chart's layers whose bounds meet the area, in drawing order.
std::vector<CLine*> FindLinesIn(const CChart& chart, const Rect& area);

/// Every line that has an end where one of these lies, and some that do not; in drawing order, each once.
std::vector<CLine*> FindLinesAtEnds(const CChart& chart, std::span<const CLineEndInfo> ends);

/// The line whose drawn path comes nearest to the point; null when the chart has none.
CLine* FindLineNearPoint(const CChart& chart, Point point);

enum class BranchFilter { All, Unselected };

/// Adds the Cause and Effect lines that end on the object, in drawing order.
void CollectBranchLines(const CDiagramObject& object, CObjectSet& branches, BranchFilter filter = BranchFilter::All);

/// Adds the branches of the branches of the object on which the line ends.
void CollectSubBranchLines(const CLine& line, CObjectSet& branches, BranchFilter filter = BranchFilter::All);

}  // namespace ledgrove
