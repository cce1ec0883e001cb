// The entry points of the older drawing format's filter.
#include "filters/qdw/converter.h"

#include "core/app/messages.h"
#include "core/document/grov_doc.h"
#include "core/model/undo/transactions.h"
#include "core/ports/view_port.h"
#include "filters/qdw/export/exporter.h"
#include "filters/qdw/import/importer.h"
#include "platform/base/io/file.h"
#include "resources/qdw_ids.h"

namespace ledgrove {
namespace {

// Moves drawings between a document and a stream of records, as a file or as transfer data with a
// prefix of this size. Import skips the prefix and runs the importer on the records;
// ExportSelection writes it ahead of the records that Export produces.
constexpr std::size_t kTransferPrefixSize = 16;

/// The command that ends the current tool.
constexpr WPARAM kFinishedCommand = 93;

}  // namespace

bool CLegacyDrawingConverter::Import(CFile& file, CGrovDoc& document, Form form, CChart* target) {
    const Bytes bytes = file.ReadToEnd();
    // Clamped, so that data shorter than the prefix leaves an empty span instead of an invalid
    // offset.
    const std::size_t prefix = form == Form::Transfer ? std::min(kTransferPrefixSize, bytes.size()) : 0;
    const auto records = qdw::RecordReader::Open(ByteSpan{bytes}.subspan(prefix));
    // Nothing in the document has been touched yet, so a refusal leaves it as it was.
    if (!records)
        return false;

    std::optional<CNoUndoTransaction> bulk;
    if (form == Form::File)
        bulk.emplace(document);
    // A file without a target, or a transfer with no current chart, gets a new chart.
    CChart* current = !target && form == Form::Transfer ? document.GetCurrentChart() : target;
    qdw::Importer importer{*records, current ? *current : document.AddChart(qdw::MakePageName(0))};
    importer.Run();
    if (form == Form::File && importer.EndedEarly())
        document.NoteReadDamage();
    if (const HWND window = Port<ViewPort>::Get().GetMainWindow())
        SendMessageA(window, WM_COMMAND, kFinishedCommand, 0);
    return true;
}

bool CLegacyDrawingConverter::Export(CFile& file, CGrovDoc& document, ExportOptions options) {
    try {
        // The export is complete in memory before Write starts, so a drawing that is too large
        // leaves the file untouched.
        file.Write(qdw::ExportDocument(document, options.selectedOnly));
        return true;
    } catch (const qdw::TooLargeException&) {
        if (!options.quiet)
            ShowMessageById(IDS_QDW_TOO_LARGE);
        return false;
    }
}

bool CLegacyDrawingConverter::ExportSelection(CFile& file, CGrovDoc& document) {
    // Buffered, so that a refusal comes before the prefix is written.
    CMemFile records;
    if (!Export(records, document, {.selectedOnly = true, .quiet = true}))
        return false;
    const Point paper = qdw::GetLargestPaperCorner(document);
    ByteWriter prefix;
    prefix.Write<std::int32_t>(paper.x);
    prefix.Write<std::int32_t>(paper.y);
    // The two coordinates take 8 bytes, and zeros fill the other 8.
    prefix.WriteZeros(kTransferPrefixSize - prefix.GetSize());
    file.Write(prefix.GetBytes());
    file.Write(records.GetBytes());
    return true;
}

}  // namespace ledgrove
