// Hands each request of the port to its reader or writer.
#include "filters/older/older_filter.h"

#include "core/data/fields/field_passes.h"
#include "core/data/values/field_settings.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/records/memory_archive.h"
#include "filters/older/definitions/shape_definitions.h"
#include "filters/older/items/item_reader.h"
#include "filters/older/linked_chart_importer.h"
#include "filters/older/reading/chart_readers.h"
#include "filters/older/writing/chart_writers.h"

namespace ledgrove {

// Passes each request on to a free function of the older readers and writers and keeps no state
// between calls. Whole bodies are read by the version in the header, or straight as version 7,
// while writing goes by the version set in the archive. A version 7 read empties the document of
// its charts first.
void OlderFilter::ReadVersion7(CGrovDoc& document, CMemoryArchive& ar) {
    document.RemoveAllCharts();
    older::ReadOldBody(document.AddChart(document.GetDefaultComponentName() + "1"), ar, older::ReadMode::Load);
}

void OlderFilter::ReadOlderChart(CChart& chart, CMemoryArchive& ar, const DocSettingsBlock& header) {
    older::ReadChartBody(chart, ar, header, older::ReadMode::Load);
}

void OlderFilter::WriteOlderChart(CChart& chart, CMemoryArchive& ar) {
    // Declared ahead of the switch so that it lives until the chosen writer has returned.
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    switch (ar.GetVersion()) {
    case 7:
        return older::WriteOldBody(chart, ar);
    case 6:
    case 5:
        return older::WriteVersion5(chart, ar);
    // Takes whatever is not 5, 6 or 7, so version 4 and version 2 archives also go to the version
    // 3 writer.
    default:
        return older::WriteVersion3(chart, ar);
    }
}

CObjectRef OlderFilter::ReadObjectItem(CMemoryArchive& ar) {
    return older::ReadLegacyObject3(ar);
}

bool OlderFilter::HasDefaultLinks(const CChart& chart) {
    return older::HasDefaultLinks(chart);
}

void OlderFilter::ImportLinks(CChart& chart, CMemoryArchive&, const DocSettingsBlock&) {
    // Needs the chart and its document alone; the archive and the header are not used.
    older::CLinkedChartImporter{chart.GetDocument()}.ImportLinks(chart);
}

void OlderFilter::WriteVersion6Class(CMemoryArchive& ar, const CShape& shape) {
    older::WriteVersion6Class(ar, shape);
}

Version6Class OlderFilter::ReadVersion6Class(CMemoryArchive& ar) {
    return older::ReadVersion6Class(ar);
}

}  // namespace ledgrove
