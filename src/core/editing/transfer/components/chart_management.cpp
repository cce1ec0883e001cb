// Naming, opening, renaming and deleting charts.
#include "core/editing/transfer/components/chart_management.h"

#include "core/data/textfields/text_field.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/undo/undo_manager.h"
#include "core/ports/document_port.h"
#include "core/ports/macro_port.h"
#include "core/text/editing/text_edit.h"

#include <algorithm>

namespace ledgrove {

// Checks and changes the names of a document's charts, and deletes charts in an order that keeps
// windows, macros and undo consistent. Renaming and deleting both refuse a protected chart and
// mark the document as changed only on success.
bool ChartNameExists(const CGrovDoc& document, std::string_view name) {
    return std::ranges::any_of(document.GetCharts(), [name](const CChart& chart) { return chart.GetName() == name; });
}

std::string MakeUniqueChartName(std::string_view base, const CGrovDoc& document) {
    std::vector<std::string> taken;
    for (const CChart& chart : document.GetCharts())
        taken.push_back(chart.GetName());
    return MakeNumberedName(base, taken);
}

bool OpenChartWindow(CChart& chart) {
    return Port<DocumentPort>::Get().OpenChartWindow(chart);
}

bool RenameChart(CChart& chart, std::string_view name) {
    // Comes before the other tests, since the chart would otherwise find its own name taken.
    // Nothing is marked as changed.
    if (chart.GetName() == name)
        return true;
    if (chart.IsProtected() || ChartNameExists(chart.GetDocument(), name))
        return false;
    chart.SetName(name);
    Port<DocumentPort>::Get().UpdateWindowTitles(chart);
    chart.UpdateFields(TextFieldKind::ChartName);
    chart.SetModifiedFlag();
    return true;
}

bool DeleteChart(CChart& chart) {
    if (chart.IsProtected())
        return false;
    EndTextEdit();
    // The handler runs before the macro host drops the chart's item. If the host refuses, the
    // chart stays.
    FireMacroEvent(chart, DiagramMacroEvent::OnDelete);
    if (FAILED(Port<MacroPort>::Get().RemoveChartItem(chart)))
        return false;

    CGrovDoc& document = chart.GetDocument();
    document.GetUndoManager().RemoveAll();
    // The new chart is added before the old one goes, so the document is never without a chart and
    // there is another to pass on below.
    if (document.GetChartCount() == 1)
        document.AddChart(document.GetDefaultComponentName() + "1");
    // The second argument is a chart that remains. Of A, B and C, deleting A passes B, and
    // deleting B or C passes A.
    Port<DocumentPort>::Get().CloseChartWindows(chart, document.GetChart(&document.GetChart(0) == &chart ? 1 : 0));

    // Read before the removal, after which the chart may no longer exist.
    const GUID type = chart.GetDiagramClass().GetTypeGuid();
    document.RemoveChart(*document.GetChartIndex(chart));
    document.SetModifiedFlag();
    Port<DocumentPort>::Get().OnChartRemoved(document, type);
    return true;
}

}  // namespace ledgrove
