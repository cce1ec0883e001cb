// The single steps of the upgrade. Each expects the layout that the one before it leaves.
#pragma once

#include "filters/qor/file/document.h"

namespace ledgrove::qor {

// Declares the conversions that rewrite the records of a document or a chart, grouped by the
// version whose layout they produce. Chart steps receive the document as well.
void UpgradeDocumentTo20(QorDocEntry& document);
// A chart's window records lie in the document's heap, so this needs both entries.
// QorUpgradeChartRecord calls it directly; it is in neither step table.
void UpgradeWindowsTo20(QorDocEntry& document, QorChartEntry& chart);
void UpgradeProcessChartTo20(QorDocEntry& document, QorChartEntry& chart);
void UpgradeSetupChartTo20(QorDocEntry& document, QorChartEntry& chart);
void UpgradeReportChartTo20(QorDocEntry& document, QorChartEntry& chart);

void UpgradeDocumentTo21(QorDocEntry& document);
void UpgradeProcessChartTo21(QorDocEntry& document, QorChartEntry& chart);
void UpgradeSetupChartTo21(QorDocEntry& document, QorChartEntry& chart);
void UpgradeReportChartTo21(QorDocEntry& document, QorChartEntry& chart);

// Version 22 has no document step, so the document's records go from 21 straight to 23.
void UpgradeProcessChartTo22(QorDocEntry& document, QorChartEntry& chart);
void UpgradeSetupChartTo22(QorDocEntry& document, QorChartEntry& chart);
void UpgradeReportChartTo22(QorDocEntry& document, QorChartEntry& chart);

void UpgradeDocumentTo23(QorDocEntry& document);
void UpgradeProcessChartTo23(QorDocEntry& document, QorChartEntry& chart);
void UpgradeSetupChartTo23(QorDocEntry& document, QorChartEntry& chart);

}  // namespace ledgrove::qor
