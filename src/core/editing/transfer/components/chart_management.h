// What the list of a document's contents does to a chart: naming, opening, renaming and deleting it.
#pragma once

#include <string>
#include <string_view>

namespace ledgrove {

class CChart;
class CGrovDoc;

/// With regard to case.
bool ChartNameExists(const CGrovDoc& document, std::string_view name);
/// The base with a number, in place of any that it has, above those of all charts that are so named.
std::string MakeUniqueChartName(std::string_view base, const CGrovDoc& document);

bool OpenChartWindow(CChart& chart);

/// False for a protected chart, and for the name of another one.
bool RenameChart(CChart& chart, std::string_view name);

/// Ends the document's undo history. Its only chart is replaced by an empty one. False for a protected chart, and when
/// the macro host does not let go of it.
bool DeleteChart(CChart& chart);

}  // namespace ledgrove
