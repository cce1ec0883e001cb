// Copies the settings of a Qor process chart, and its document's default styles.
#pragma once

#include "filters/qor/convert/import_state.h"

namespace ledgrove::qor {

/// The pages, the look of the lanes and the off-page connectors. It comes before the chart's objects.
void QorImportChartSettings(const ChartImport& chart);
/// What new objects start with. It comes after the chart's objects, which must not get any of it.
void QorImportDefaultStyles(const ChartImport& chart);

}  // namespace ledgrove::qor
