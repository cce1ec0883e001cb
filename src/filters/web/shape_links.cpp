// Where a click on an exported shape leads: its note, other diagrams, web addresses and other documents.
#include "core/app/file_types.h"
#include "core/app/grov_app.h"
#include "core/data/links/launching.h"
#include "core/data/links/link.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/shapes/shape.h"
#include "core/text/model/rich_text.h"
#include "filters/web/web_exporter.h"
#include "platform/base/io/file_checks.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/base/text/strings.h"
#include "resources/print_ids.h"

namespace ledgrove {

std::vector<WebLink> CWebPageExporter::CollectShapeLinks(const CShape& shape, std::string_view pageFile,
                                                         std::vector<std::string>& notes) {
    std::vector<WebLink> links;
    if (const CRichText* note = shape.GetNote(); note && m_options.notes) {
        notes.push_back(note->GetText());
        links.push_back({FormatText("%s#NOTE%d", {pageFile, notes.size()}), LoadResString(IDS_NOTE)});
    }
    if (const CLinkArray* own = static_cast<const CDiagramObject&>(shape).GetLinks()) {
        for (const CLink& link : own->GetAll()) {
            if (std::string target = FindLinkTarget(link); !target.empty())
                links.push_back({std::move(target), link.GetName()});
        }
    }
    return links;
}

/// Empty when the link leads to nothing that a browser could reach.
std::string CWebPageExporter::FindLinkTarget(const CLink& link) {
    const std::string path = link.GetPath();
    if (link.GetType() == LinkType::Page) {
        const auto found =
            std::ranges::find(*m_currentGroup, path, [](const CWebPageItem& item) { return item.page.label; });
        return found == m_currentGroup->end() ? "" : found->page.target;
    }
    if (link.GetType() != LinkType::File)
        return {};
    if (IsUrl(path))
        return path;
    if (!m_options.saveLinkedDocuments || !IsKnownDocumentFile(path))
        return {};
    // Saving the linked documents is no leave to reach another computer for one: the person is asked, naming it.
    if (!MayReachComputerOf(path))
        return {};
    const auto [entry, isNew] = m_run->linkedDocuments.try_emplace(ToLower(ParseFileName(path).value_or(path)));
    if (isNew)
        entry->second = ExportLinkedDocument(path);
    return entry->second;
}

std::string CWebPageExporter::ExportLinkedDocument(const std::string& path) {
    const ScopeExit restoreCurrent{
        [current = GetGrovApp().GetCurrentDocument()] { GetGrovApp().SetCurrentDocument(current); }};
    CGrovDoc linked;
    if (!linked.OnOpenDocument(path))
        return {};
    std::string startPage = linked.GetChartCount() > 0 ? ExportLinkedChart(linked.GetChart(0)) : "";
    std::ignore = linked.OnCloseDocument();  // it was opened only for this, so it cannot refuse
    return startPage;
}

std::string CWebPageExporter::ExportLinkedChart(CChart& chart) {
    WebExportOptions options = m_options;
    options.notes = true;
    CWebPageExporter nested{chart.GetDocument(), m_folder, options};
    nested.m_run = m_run;
    nested.AddItem(CComponentItem{chart});
    return nested.Export().startPage;
}

}  // namespace ledgrove
