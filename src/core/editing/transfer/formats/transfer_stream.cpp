// Writes and reads the records of copied objects, in the current form and in that of earlier releases.
#include "core/editing/transfer/formats/transfer_stream.h"

#include "core/data/fields/field_passes.h"
#include "core/data/fields/field_storage.h"
#include "core/diagramtypes/shapeclasses/shape_class_transfer.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/format/contents_header.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/stored_text.h"
#include "core/model/shapes/shape.h"
#include "core/text/fonts/font_table.h"
#include "core/text/fonts/older_font_forms.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/file.h"

namespace ledgrove {

namespace {

/// What only the content of earlier releases has.
enum class OlderTransferRecord : std::uint32_t {
    FontList = 0x10003,
    FieldTemplates = 0x10004,
    Connection = 0x10009,
    FontTable = 0x10103,
};

// Clears the low twelve bits, so that ids that differ only there compare as one family: 0x10003
// and 0x10103 both give 0x10000.
constexpr std::uint32_t FamilyOf(auto id) {
    constexpr std::uint32_t kIdsOfAFamily = 0xFFF;
    return static_cast<std::uint32_t>(id) & ~kIdsOfAFamily;
}

// Tells damage from novelty. An id outside these families makes the reader throw, while an unknown
// id inside one goes to OnUnknownRecord. The family of the document records is admitted only in
// current streams.
bool MayStandInTransfer(std::uint32_t id, bool isCurrent) {
    return FamilyOf(id) == FamilyOf(ChartRecord::End) || FamilyOf(id) == FamilyOf(ChartRecord::FormerDiagramType) ||
           (isCurrent && FamilyOf(id) == FamilyOf(DocumentRecord::End));
}

/// The ids of property names hold only within one process.
void WritePropertyNamesOf(CMemoryArchive& ar, const CObjectSet& objects) {
    // One table gathers the names of the whole set, so that a single record serves all the
    // objects. The reader matches it to its own ids in InsertTransferData.
    CPropertyNameTable names;
    for (const CDiagramObject& object : objects) {
        if (const CPropertyLists* lists = object.FindPropertyLists())
            lists->AddPropertyListNames(names);
    }
    if (!names.IsEmpty())
        ar.WriteRecord(ChartRecord::PropertyLists, [&] { names.Write(ar); });
}

// Answers false when no reader took the open record, which the caller then reports as unknown. The
// same id is looked at as a document record first and as a chart record after that.
bool ReadCurrentTransferRecord(CMemoryArchive& ar, CTransferReadContext& data) {
    if (ar.RecID<DocumentRecord>() == DocumentRecord::ShapeLibrary) {
        ReadShapeClasses(ar, data.shapeClasses);
        return true;
    }
    // The order and the short circuit matter: a table that was read must not be offered to the
    // object reader too, as its content is consumed by then.
    return ReadTransferTable(ar, ar.RecID<DocumentRecord>(), data) ||
           data.ReadObjectsRecord(ar, ar.RecID<ChartRecord>());
}

/// Such content has no library: each shape brought its own definition.
void CollectOlderDefinitions(CMemoryArchive& ar, CTransferReadContext& data) {
    // The archive is asked for the definition of each object, so this can run only when the
    // objects have been read and while the archive still exists.
    for (CDiagramObject& object : data.objects) {
        if (CShapeLibEntry* const entry = ar.FindShapeLibEntry(object))
            data.shapeClasses.AppendEntry(*entry);
    }
}

// Fonts of earlier releases go into a table of their own in the data, not into that of the
// archive. The texts therefore keep the numbers of that table until ApplyTransferFonts merges it
// and renumbers them.
bool ReadOlderTransferRecord(CMemoryArchive& ar, CTransferReadContext& data) {
    switch (ar.RecID<OlderTransferRecord>()) {
    case OlderTransferRecord::FontList:
        // The table is made anew for each font record, so a later one would replace what an
        // earlier one gave.
        data.fontTable = std::make_unique<CFontTable>();
        ReadFonts(ar, *data.fontTable, FontRecordForm::Bits32);
        return true;
    case OlderTransferRecord::FontTable:
        data.fontTable = std::make_unique<CFontTable>();
        ReadVersion7Fonts(ar, *data.fontTable);
        return true;
    case OlderTransferRecord::FieldTemplates:
        data.fieldTemplates = ReadFieldTemplates(ar.GetFile());
        return true;
    case OlderTransferRecord::Connection:
        data.connections.push_back(ReadConnection(ar));
        return true;
    }
    // Reached by ids that are none of the cases above, since each of those returns.
    return data.ReadObjectsRecord(ar, ar.RecID<ChartRecord>());
}

}  // namespace

// The tables stand ahead of the objects because a reader needs the fonts before it meets the texts
// that refer to them. The archive must have a document.
void WriteTransferTables(CMemoryArchive& ar) {
    const CGrovDoc& document = *ar.GetDocument();
    ar.WriteRecord(DocumentRecord::FontTable, [&] { document.GetFontTable().Write(ar); });
    ar.WriteRecord(DocumentRecord::FieldTemplates,
                   [&] { WriteFieldTemplates(ar.GetFile(), document.GetFieldTemplates()); });
}

bool ReadTransferTable(CMemoryArchive& ar, DocumentRecord id, CTransferReadContext& data) {
    switch (id) {
    case DocumentRecord::FontTable: {
        CFontTable& fonts = ar.GetTable<CFontTable>();
        // Emptied first, so that fonts from before do not mix with those of the record.
        fonts.RemoveAll();
        fonts.Read(ar);
        // This path leaves data.fontTable alone: the fonts are settled while the texts are read,
        // and ApplyTransferFonts has nothing left to do for them.
        SetSourceFonts(ar, fonts);
        return true;
    }
    case DocumentRecord::FieldTemplates:
        data.fieldTemplates = ReadFieldTemplates(ar.GetFile());
        return true;
    default:
        return false;
    }
}

// The order is tables, shape classes, objects, property names, end. An empty set gives a valid
// stream of the two tables and the end record.
void WriteTransferContent(CMemoryArchive& ar, CChart& chart, const CObjectSet& objects) {
    WriteTransferTables(ar);
    if (!objects.IsEmpty()) {
        // The expanded set serves all three writers below, so that the classes and names of
        // whatever is written as an object come along with it.
        const CObjectSet all = objects.CopyExpanded();
        ar.WriteRecord(DocumentRecord::ShapeLibrary, [&] { WriteShapeClassesOf(ar, all); });
        chart.WriteObjects(ar, all, true);
        WritePropertyNamesOf(ar, all);
    }
    ar.WriteRecord(DocumentRecord::End);
}

// Reads record by record up to the end record, then settles what needs all of them. The data is
// filled as it goes, so after an exception it may be partly filled and must not be inserted.
void ReadTransferContent(CMemoryArchive& ar, CTransferReadContext& data) {
    ar.SetCopy();
    ReadContentsHeader(ar);
    // Known only once the header has been read. It decides which ids may stand in the stream,
    // which reader takes them and what ends it.
    const bool isCurrent = ar.GetVersion() >= kCurrentFormatVersion;
    const auto isEnd = [&] {
        return ar.RecID<ChartRecord>() == ChartRecord::End ||
               (isCurrent && ar.RecID<DocumentRecord>() == DocumentRecord::End);
    };
    for (ar.BeginRec(); !isEnd(); ar.BeginRec()) {
        // Checked before any reader touches the record, so that a stream out of step stops here.
        if (!MayStandInTransfer(ar.RecID(), isCurrent))
            ThrowArchiveException();
        // Handled here because both forms share this record.
        if (ar.RecID<ChartRecord>() == ChartRecord::PropertyLists)
            data.propertyNames.Read(ar);
        else if (!(isCurrent ? ReadCurrentTransferRecord(ar, data) : ReadOlderTransferRecord(ar, data)))
            ar.OnUnknownRecord();
        ar.EndRec();
    }
    // Closes the end record, which the loop opened but left without closing.
    ar.EndRec();
    // A single bad record refuses the whole stream, so that a paste does not bring in part of a
    // drawing.
    if (ar.GetBadRecordCount() > 0)
        ThrowArchiveException();
    if (!isCurrent)
        CollectOlderDefinitions(ar, data);
    ar.DoPostReadCleanup();
}

ComPtr<IStream> WriteNativeData(CChart& chart, const CObjectSet& objects) {
    // About what a shape with a short text, or a connector, takes: the stream of a large copy is then written once into
    // its room, where growing it would copy it into each larger block that it outgrows, each mapped afresh. It is
    // written into global memory, which a paste then reads as it is, where a copy of megabytes would be made for it.
    constexpr std::size_t kBytesPerObject = 512;
    // The count is widened before it is multiplied, so the product is formed in size_t: 2000
    // objects reserve 1,024,000 bytes.
    CGlobalFile file{static_cast<std::size_t>(objects.GetCount()) * kBytesPerObject};
    CMemoryArchive ar{file, ArchiveMode::Store, &chart.GetDocument()};
    // Marks the archive as carrying a copy; ReadTransferContent does the same at the other end.
    ar.SetCopy();
    WriteContentsHeader(ar);
    WriteTransferContent(ar, chart, objects);
    return file.TakeStream();
}

void ReadNativeData(CChart& chart, ByteSpan stream, CTransferReadContext& data) {
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    // The file borrows the bytes, so the caller must keep them in place and unchanged until this
    // returns.
    CMemFile file{CMemFile::Borrow{}, stream};
    CMemoryArchive ar{file, ArchiveMode::Load, &chart.GetDocument()};
    ar.SetChart(&chart);
    ReadTransferContent(ar, data);
}

}  // namespace ledgrove
