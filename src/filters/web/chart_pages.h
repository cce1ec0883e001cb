// The two forms in which a chart is exported. `diagram` is its export number; each answers whether the export may go
// on.
#pragma once

namespace ledgrove {

class CChart;
class CWebPageExporter;

/// One page with an image and its map for each printed page.
bool WriteChartPages(CChart& chart, CWebPageExporter& exporter, int diagram);

/// One page that shows the chart in the web-viewer applet. It needs the viewer converter, an outside component.
bool WriteViewerPage(CChart& chart, CWebPageExporter& exporter, int diagram);
bool IsViewerConverterAvailable();

}  // namespace ledgrove
