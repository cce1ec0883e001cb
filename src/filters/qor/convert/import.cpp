// The order of a Qor import: the shape library, each chart, and last what the sibling application's components keep.
#include "filters/qor/convert/import.h"

#include "core/app/messages.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/document/components/doc_component.h"
#include "core/document/components/doc_components.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/undo/transactions.h"
#include "filters/qor/convert/activities.h"
#include "filters/qor/convert/library/templates.h"
#include "filters/qor/convert/objects/objects.h"
#include "filters/qor/convert/settings/chart_settings.h"
#include "filters/qor/convert/settings/window_layout.h"
#include "filters/qor/file/reader.h"
#include "filters/qor/handover/handover.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "resources/app_ids.h"

namespace ledgrove::qor {
namespace {

// Reads a Qor file and rebuilds its content in a target document, all or nothing. The entry point
// opens the source and hands it to an Importer, which carries the shared import state through
// templates, charts and component storage. Process charts become real charts, while setup and
// report charts become components, and only if the activity component works. Window positions are
// gathered along the way and handed to the document at the end.
constexpr char kDocumentComponentName[] = "CQorDoc";
constexpr std::string_view kChartComponentStream = "Contents";
constexpr std::int32_t kAlignToRulers = 1;

class Importer {
public:
    // The component is probed once, here, and the answer decides for the whole import whether
    // anything is kept for the sibling application.
    Importer(QorDocEntry& source, CGrovDoc& target) : m_import{source, target, ProbeActivityComponent()} {}

    void Run() {
        CGrovDoc& target = m_import.target;
        const CDocComponent* const holder =
            m_import.hasComponents ? AddComponent(kDocumentClass, kDocumentComponentName) : nullptr;
        CDiagramClass& diagramClass = target.GetDiagramClassList().FindOrAddDiagramClass(kProcessChartType);
        // Templates go into the diagram class before the first chart is added with that class.
        QorImportTemplates(m_import, diagramClass);

        for (QorChartEntry& chart : m_import.source.charts) {
            // Setup and report charts are passed over when the components do not work, and charts
            // of other kinds in any case.
            const ChartKind kind = chart.GetKind();
            if (kind == ChartKind::Process)
                ImportProcessChart(chart, diagramClass);
            else if (m_import.hasComponents && (kind == ChartKind::Setup || kind == ChartKind::Report))
                AddChartComponent(chart);
        }

        // The storage is null when the document refused the component, and the save is still
        // called.
        if (m_import.hasComponents)
            QorSaveToStorage(m_import.source, target, holder ? holder->GetStorage() : nullptr);
        target.BroadcastToCharts(std::nullopt);
        target.GetOptions().alignToRulers = kAlignToRulers;
        // Taken after the loop, since each imported chart may add its windows to the builder.
        target.GetWindowLayout() = m_windows.GetLayout();
    }

private:
    void ImportProcessChart(QorChartEntry& source, CDiagramClass& diagramClass) {
        CChart& target = m_import.target.AddChart(source.name, &diagramClass);
        ChartImport chart{m_import, source, target};
        QorImportChartSettings(chart);
        QorImportLanes(chart);
        // The layout is updated after the lanes and again after the lines, so that each later step
        // meets a chart whose earlier parts are laid out.
        target.UpdateLayout(true);
        QorImportLines(chart);
        target.UpdateLayout(true);
        QorImportGraphics(chart);
        QorAttachLabels(chart);
        QorImportDefaultStyles(chart);
        if (m_import.hasComponents)
            QorAttachChartData(source, GetSiblingProperties(target.GetPropertyLists()));
        target.UpdateLayout(true);
        m_windows.QorImportWindows(source, target.GetSequenceNumber());
    }

    /// Null when the document refuses it, as it does a name that is taken.
    const CDocComponent* AddComponent(const CLSID& classId, const std::string& name) const try {
        return &m_import.target.GetComponents().AddStorage(classId, name);
    } catch (const COleException&) {
        return nullptr;
    }

    void AddChartComponent(const QorChartEntry& chart) {
        const bool isSetup = chart.GetKind() == ChartKind::Setup;
        const CDocComponent* const component = AddComponent(isSetup ? kSetupChartClass : kReportChartClass, chart.name);
        // Without a storage there is nowhere to write, and the chart's windows are left out too.
        if (!component || !component->GetStorage())
            return;
        ByteWriter contents;
        // The stream starts with the chart's index in 32 bits, and a setup chart adds whether it
        // is the active one. With 2 as the active setup, setup chart 2 writes 2 and true; a report
        // chart writes its index alone.
        contents.Write<std::int32_t>(chart.index);
        if (isSetup)
            contents.WriteBool(chart.index == m_import.source.GetInfo().Get(doc_info::kActiveSetup));
        WriteStream(*component->GetStorage(), kChartComponentStream, contents.GetBytes());

        // The list has at least the component just added. Run adds the document's own component
        // before those of the charts, and that order matters to which one is first here.
        const CDocComponent& holder = *m_import.target.GetComponents().GetAll().front();
        m_windows.QorImportWindows(chart, static_cast<std::uint32_t>(holder.GetNumber()));
    }

    DocumentImport m_import;
    // Must stay declared after m_import, because members are initialised in that order and this
    // one reads it.
    WindowLayoutBuilder m_windows{m_import.source, m_import.hasComponents};
};

}  // namespace

bool IsQorDocument(const std::string& path) {
    return QorProbeFile(path);
}

bool QorImportDocument(const std::string& path, CGrovDoc& document) try {
    QorDocEntry source = QorOpenDocument(path);
    const CNoUndoTransaction building{document};
    Importer{source, document}.Run();
    return true;
} catch (const std::exception&) {
    // The handler runs after the locals of the try block are destroyed, so the transaction has
    // ended by now. Every chart goes, not just those of this import, so the caller should pass a
    // document without charts to keep.
    document.RemoveAllCharts();
    ShowErrorMessage(IDS_CANNOT_READ_FILE, path);
    return false;
}

}  // namespace ledgrove::qor
