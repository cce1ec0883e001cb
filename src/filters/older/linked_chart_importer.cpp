// Follows the page links of older charts from file to file.
#include "filters/older/linked_chart_importer.h"

#include "core/data/links/link_array.h"
#include "core/document/format/contents_header.h"
#include "core/document/grov_doc.h"
#include "core/document/storage/compound_image.h"
#include "core/document/storage/stream_names.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "filters/older/reading/chart_readers.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/strings.h"

namespace ledgrove::older {
namespace {

/// In upper case.
std::string GetFullTarget(const CLink& link, const std::string& chartPath) {
    std::string path = link.GetPath();
    if (SplitPathComponents(path).drive.empty() && !IsUncPath(path))
        ResolveRelativePath(path, chartPath);
    return ToUpper(path);
}

void ImportContents(Bytes contents, CChart& chart) {
    CMemFile file{std::move(contents)};
    CMemoryArchive ar{file, ArchiveMode::Load, &chart.GetDocument()};
    ar.SetCopy();
    ReadChartBody(chart, ar, ReadContentsHeader(ar).value_or(DocSettingsBlock{}), ReadMode::Import);
    ar.DoPostReadCleanup();
}

void ImportBytes(Bytes bytes, CChart& chart) {
    if (!IsCompoundImage(bytes))
        return ImportContents(std::move(bytes), chart);
    const ComPtr<IStorage> root = OpenCompoundImage(bytes);
    const auto items = chart.GetDocument().KeepItemsIn(*root);
    ImportContents(ReadStream(*root, kContentsStream).value_or(Bytes{}), chart);
}

}  // namespace

bool HasDefaultLinks(const CChart& chart) {
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (object.AsShape() && object.AsShape()->GetDefaultLink())
            return true;
    }
    return false;
}

void CLinkedChartImporter::ImportLinks(CChart& chart) {
    m_importedPaths.push_back(ToUpper(m_document.GetOpenPath()));
    ImportLinks(chart, m_document.GetOpenPath());
}

void CLinkedChartImporter::ImportLinks(CChart& chart, const std::string& chartPath) {
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::AllLayers}) {
        if (!object.AsShape())
            continue;
        for (CLink& link : object.GetLinks()->GetAll()) {
            if (link.GetType() != LinkType::Page)
                continue;
            const std::string path = GetFullTarget(link, chartPath);
            if (IsStringInArray(m_importedPaths, path) || !CFileRef::FileExists(path))
                continue;
            if (const CChart* const imported = ImportFile(path))
                link.SetChart(*imported);
        }
    }
}

CChart* CLinkedChartImporter::ImportFile(const std::string& path) {
    m_importedPaths.push_back(path);
    CChart& chart = m_document.AddChart(SplitPathComponents(path).name);
    try {
        ImportBytes(ReadWholeFile(path), chart);
    } catch (const CException&) {
        m_document.RemoveChart(*m_document.GetChartIndex(chart));
        return nullptr;
    }
    if (HasDefaultLinks(chart))
        ImportLinks(chart, path);
    return &chart;
}

}  // namespace ledgrove::older
