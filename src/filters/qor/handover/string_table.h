// The document's string table, into which the texts of each chart's own table are merged.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

/// The index of the first equal text, with regard to case.
std::optional<int> QorFindString(const QorDocEntry& document, std::string_view text);
/// Appends the text, unused as yet, when the table lacks it.
int QorInternString(QorDocEntry& document, std::string_view text);
void QorMergeChartStrings(QorDocEntry& document, QorChartEntry& chart);
/// From the chart's table to the document's, where it counts a use. An index outside the chart's table stays.
int QorMapChartString(QorDocEntry& document, const QorChartEntry& chart, int index);

}  // namespace ledgrove::qor
