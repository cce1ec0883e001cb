// ledgrove-samples FOLDER: writes the sample documents, and what is exported from them, into a folder, and the
// templates that are missing into the program's own template folder.
#include "core/document/grov_doc.h"
#include "filters/web/web_exporter.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/atomic_file.h"
#include "platform/base/paths/paths.h"
#include "platform/base/text/resource_strings.h"
#include "platform/graphics/drawing/gdi.h"
#include "platform/graphics/images/png_writer.h"
#include "resources/document_ids.h"
#include "samples/charts/program.h"
#include "samples/charts/sample_files.h"
#include "samples/charts/specimens.h"
#include "samples/macros/sample_macros.h"

namespace ledgrove::samples {
namespace {

void ExportWeb(const std::string& path, const std::string& folder) {
    CGrovDoc document;
    if (!document.OnOpenDocument(path))
        throw CException{"could not open " + path};
    document.SetPathName(path);
    std::vector<CComponentItem> items;
    for (CChart& chart : document.GetCharts())
        items.emplace_back(chart);
    ThrowIfFailed(ExportWebPages(document, items, folder).status);
}

void WriteSamples(const std::string& folder) {
    ::CreateDirectoryA(folder.c_str(), nullptr);
    {
        SampleMacroHost macros;
        WriteSampleDocuments(folder, [&](CGrovDoc& document) { AddOrderProcessMacros(macros, document); });
    }
    ExportWeb(JoinPath(folder, "order-process.gro"), JoinPath(folder, "web"));

    const BitmapCanvas sheet{kSpecimenSheetSize};
    DrawSpecimens(sheet, Rect::FromSize({}, kSpecimenSheetSize));
    WriteFileAtomically(JoinPath(folder, "specimens.png"), EncodePng(sheet));

    // The editor beside this program browses this folder when no template folder is set.
    WriteTemplateDocuments(GetOwnFolder() + LoadResString(IDS_TEMPLATE_FOLDER));
}

}  // namespace
}  // namespace ledgrove::samples

int main(int argc, char** argv) {
    return ledgrove::samples::RunWithFolder(argc, argv, ledgrove::samples::WriteSamples);
}
