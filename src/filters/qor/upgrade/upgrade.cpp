// The order of the upgrade's steps.
#include "filters/qor/upgrade/upgrade.h"

#include "filters/qor/upgrade/steps.h"

namespace ledgrove::qor {
namespace {

// Selects the conversions that a file still needs and runs them in order. Two tables pair a target
// version with a function, and an entry runs when the document's version is below its target:
// version 21 gets the steps for 22 and 23. Window records bypass the tables, through a check of
// their own.
struct DocumentStep {
    int version;
    void (*run)(QorDocEntry&);
};
struct ChartStep {
    int version;
    ChartKind kind;
    void (*run)(QorDocEntry&, QorChartEntry&);
};

// Keep the versions ascending: the loop runs the entries as listed.
constexpr DocumentStep kDocumentSteps[] = {
    {20, UpgradeDocumentTo20},
    {21, UpgradeDocumentTo21},
    {23, UpgradeDocumentTo23},
};
// Ascending order matters within a kind only, since a chart matches the entries of one kind.
constexpr ChartStep kChartSteps[] = {
    {20, ChartKind::Process, UpgradeProcessChartTo20}, {21, ChartKind::Process, UpgradeProcessChartTo21},
    {22, ChartKind::Process, UpgradeProcessChartTo22}, {23, ChartKind::Process, UpgradeProcessChartTo23},

    {20, ChartKind::Setup, UpgradeSetupChartTo20},     {21, ChartKind::Setup, UpgradeSetupChartTo21},
    {22, ChartKind::Setup, UpgradeSetupChartTo22},     {23, ChartKind::Setup, UpgradeSetupChartTo23},

    {20, ChartKind::Report, UpgradeReportChartTo20},   {21, ChartKind::Report, UpgradeReportChartTo21},
    {22, ChartKind::Report, UpgradeReportChartTo22},
};
constexpr int kFirstWithViewBlocks = 20;

}  // namespace

void QorUpgradeDocument(QorDocEntry& document) {
    for (const DocumentStep& step : kDocumentSteps) {
        // The version is read anew for each entry, so a step that raised it would cut off the
        // later ones.
        if (document.GetVersion() < step.version)
            step.run(document);
    }
}

void QorUpgradeChartRecord(QorDocEntry& document, QorChartEntry& chart) {
    if (document.GetVersion() < kFirstWithViewBlocks && chart.GetKind() != ChartKind::Empty)
        UpgradeWindowsTo20(document, chart);
}

void QorUpgradeChart(QorDocEntry& document, QorChartEntry& chart) {
    for (const ChartStep& step : kChartSteps) {
        if (document.GetVersion() < step.version && chart.GetKind() == step.kind)
            step.run(document, chart);
    }
}

}  // namespace ledgrove::qor
