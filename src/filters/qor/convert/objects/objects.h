// The steps that fill a chart with the objects of a Qor process chart, in the order in which they must run.
#pragma once

#include "filters/qor/convert/import_state.h"

namespace ledgrove::qor {

/// A department for each lane, and a shape for each item.
void QorImportLanes(ChartImport& chart);
/// A connector for each route, with a label when it leaves a decision.
void QorImportLines(ChartImport& chart);
/// The free texts, pictures, embedded items and drawn figures.
void QorImportGraphics(ChartImport& chart);
/// Ties those of them that belong to a shape, a connector or another graphic to it.
void QorAttachLabels(const ChartImport& chart);

}  // namespace ledgrove::qor
