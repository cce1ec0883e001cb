// The sample documents. Each function fills a new document that has no charts yet.
#pragma once

namespace ledgrove {
class CChart;
class CGrovDoc;
}  // namespace ledgrove

namespace ledgrove::samples {

/// A process map in three swimlanes, with a second page that one step links to.
void BuildOrderProcess(CGrovDoc& document);
/// Its first page without the link, for the formats that hold one chart.
void BuildOrderPageAlone(CGrovDoc& document);
void BuildOrgChart(CGrovDoc& document);
void BuildCauseAndEffect(CGrovDoc& document);
/// Every routing style, with labels, hops and off-page markers.
void BuildConnectors(CGrovDoc& document);

/// The templates: a process map of three empty lanes with a legend of time and cost, the heads of an organisation,
/// and the head and bones of a cause-and-effect diagram.
void BuildProcessMapTemplate(CGrovDoc& document);
void BuildOrgChartTemplate(CGrovDoc& document);
void BuildCauseAndEffectTemplate(CGrovDoc& document);

/// The benchmark chart, in one transaction: `count` steps in a square, each joined to its right neighbour and every
/// tenth to a step further down.
CChart& BuildGrid(CGrovDoc& document, int count);

}  // namespace ledgrove::samples
