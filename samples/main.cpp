// ledgrove-samples FOLDER: writes the sample documents, and what is exported from them, into a folder.
#include "core/document/grov_doc.h"
#include "filters/web/web_exporter.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/paths.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/png_writer.h"
#include "samples/charts/program.h"
#include "samples/charts/sample_charts.h"
#include "samples/charts/specimens.h"

namespace ledgrove::samples {
namespace {

void Save(CGrovDoc& document, const std::string& path) {
    if (!document.OnSaveDocument(path))
        throw CException{"could not write " + path};
    document.SetPathName(path);
}

void ExportWeb(CGrovDoc& document, const std::string& folder) {
    std::vector<CComponentItem> items;
    for (CChart& chart : document.GetCharts())
        items.emplace_back(chart);
    ThrowIfFailed(ExportWebPages(document, items, folder).status);
}

void WriteSamples(const std::string& folder) {
    const std::pair<const char*, void (*)(CGrovDoc&)> documents[] = {
        {"order-process.gro", BuildOrderProcess},
        {"org-chart.gro", BuildOrgChart},
        {"cause-and-effect.gro", BuildCauseAndEffect},
        {"connectors.gro", BuildConnectors},
    };
    ::CreateDirectoryA(folder.c_str(), nullptr);
    for (const auto& [name, build] : documents) {
        CGrovDoc document;
        document.OnNewDocument();
        build(document);
        Save(document, JoinPath(folder, name));
        if (build == BuildOrderProcess)
            ExportWeb(document, JoinPath(folder, "web"));
    }

    const BitmapCanvas sheet{kSpecimenSheetSize};
    DrawSpecimens(sheet, Rect::FromSize({}, kSpecimenSheetSize));
    WriteFileAtomically(JoinPath(folder, "specimens.png"), EncodePng(sheet));
}

}  // namespace
}  // namespace ledgrove::samples

int main(int argc, char** argv) {
    return ledgrove::samples::RunWithFolder(argc, argv, ledgrove::samples::WriteSamples);
}
