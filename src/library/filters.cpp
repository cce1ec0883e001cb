// Hands each request of a document to the filter of its format.
#include "library/filters.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "filters/qdw/converter.h"
#include "filters/qor/convert/import.h"
#include "resources/app_ids.h"

namespace ledgrove {

// Forwards each request to one of two converters and keeps no state: Qor documents go to the qor
// functions, legacy drawings to CLegacyDrawingConverter. The Form argument tells it whether the
// data is a whole file or a transfer, which is pasted into a given chart.
bool Filters::IsQorDocument(const std::string& path) {
    return qor::IsQorDocument(path);
}

bool Filters::ImportQorDocument(const std::string& path, CGrovDoc& document, bool /*readOnly*/) {
    return qor::QorImportDocument(path, document);
}

bool Filters::ImportLegacyDrawing(CFile& file, CGrovDoc& document) {
    if (CLegacyDrawingConverter::Import(file, document, CLegacyDrawingConverter::Form::File))
        return true;
    // Only this import shows a message on failure; the other methods just return the converter's
    // answer.
    ShowErrorMessage(IDS_CANNOT_READ_FILE, document.GetOpenPath());
    return false;
}

bool Filters::PasteLegacyDrawing(CFile& file, CChart& chart) {
    return CLegacyDrawingConverter::Import(file, chart.GetDocument(), CLegacyDrawingConverter::Form::Transfer, &chart);
}

bool Filters::CopyLegacyDrawing(CFile& file, CGrovDoc& document) {
    return CLegacyDrawingConverter::ExportSelection(file, document);
}

bool Filters::ExportLegacyDrawing(CFile& file, CGrovDoc& document) {
    return CLegacyDrawingConverter::Export(file, document, {});
}

}  // namespace ledgrove
