// Brings the records of an older file to the current layout, one version at a time, as they are read.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

/// The records in the document's heap. It comes first.
void QorUpgradeDocument(QorDocEntry& document);
/// A chart's window records.
void QorUpgradeChartRecord(QorDocEntry& document, QorChartEntry& chart);
/// The records in a chart's heap.
void QorUpgradeChart(QorDocEntry& document, QorChartEntry& chart);

}  // namespace ledgrove::qor
