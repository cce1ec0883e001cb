// A chart in a document that no window shows.
#include "ui/dialogs/scratch_chart.h"

#include "core/app/grov_app.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "platform/base/text/resource_strings.h"
#include "resources/document_ids.h"

namespace ledgrove {

CScratchChart::CScratchChart(const CDiagramClass* diagramClass) {
    const ScopedEventsOff eventsOff;
    CGrovDoc* const current = GetGrovApp().GetCurrentDocument();
    m_document = std::make_unique<CGrovDoc>();
    GetGrovApp().SetCurrentDocument(current);
    if (!m_document->OnNewDocument())
        return;
    CDiagramClass* own =
        diagramClass ? &m_document->GetDiagramClassList().FindOrAddDiagramClass(diagramClass->GetTypeGuid()) : nullptr;
    m_chart = &m_document->AddChart(LoadResString(IDS_DEFAULT_COMPONENT_NAME) + "1", own);
}

CScratchChart::~CScratchChart() {
    const ScopedEventsOff eventsOff;
    if (m_chart)
        m_document->RemoveAllCharts();
    m_document.reset();
}

}  // namespace ledgrove
