// Writes the copy of a chart, and makes a new chart from one.
#include "core/editing/transfer/components/chart_copy.h"

#include <tuple>

#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/format/contents_header.h"
#include "core/document/format/document_body.h"
#include "core/document/grov_doc.h"
#include "core/document/storage/project_storages.h"
#include "core/document/storage/stream_names.h"
#include "core/editing/transfer/formats/transfer_stream.h"
#include "core/editing/transfer/object_transfer.h"
#include "core/model/chart/chart.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"

namespace ledgrove {

namespace {

// Stores a chart together with its diagram class and the tables that its ids refer to, and
// rebuilds it in a document under new ids. Writer and reader must agree on the class index, the
// stream and the layout of the records. The class record has to precede the chart, which is
// created with that class, while property names follow it. The reader therefore gathers the tables
// first and translates ids only after the whole stream is read. Until that is done, a guard
// removes the new chart if anything throws.
constexpr int kCopiedClassIndex = 0;

/// The class may have gained shapes in the other document since this one got it.
void AddMissingShapeClasses(CDiagramClass& known, IStorage& storage) {
    CGrovDoc& document = known.GetDocument();
    const auto copied = MakeRef<CDiagramClass>(document.GetDiagramClassList(), GUID{});
    std::ignore = copied->Load(kCopiedClassIndex, storage);  // a transfer, not a file of the person's
    CShapeClassList& library = known.GetShapeClassList();
    for (const Ref<CShapeLibEntry>& entry : copied->GetShapeClassList().GetEntries()) {
        // Shapes are matched by GUID, and those already known stay as they are. If the document
        // has A and B and the copy has B and C, only C is added. It is cloned because the loaded
        // class is a temporary one.
        if (!library.FindClassByGuid(entry->GetShapeClass().GetGuid()))
            library.AppendEntry(*entry->Clone(&document, NewGuid::No, WithProject::No));
    }
}

CDiagramClass& FindOrTakeDiagramClass(CGrovDoc& document, const GUID& guid, IStorage& storage) {
    CDiagramClass* const known = document.GetDiagramClassList().FindByGuid(guid);
    // An unknown class is taken over whole from the storage. A known one is kept and only gains
    // shapes.
    if (!known)
        return document.GetDiagramClassList().AddFromTransfer(storage);
    AddMissingShapeClasses(*known, storage);
    return *known;
}

/// Makes the objects of a chart that was just read the document's own.
void AdoptCopiedObjects(CChart& chart, const CTransferReadContext& tables) {
    CObjectSet objects;
    for (const auto& [id, object] : chart.GetIdMap())
        objects.Append(*object);
    // Sorting by the old ids makes the new ones be handed out in that same order, whatever the
    // order of the map. The objects were gathered in a set first, so that no id changes while the
    // map is walked.
    objects.Sort([](const CDiagramObject& a, const CDiagramObject& b) { return a.GetId() < b.GetId(); });
    for (CDiagramObject& object : objects)
        object.SetId(chart.GetDocument().TakeObjectId());
    // The map still has the old ids as its keys until it is rebuilt.
    chart.RebuildIdMap();

    if (tables.fieldTemplates)
        MergeTransferFields(chart, *tables.fieldTemplates, objects);
    const PropertyIdMap propertyIds = MergeNameTable(tables.propertyNames);
    const auto adoptLists = [&](CPropertyLists* lists) {
        // An empty map means that no id needs translating, but the lists must be bound again all
        // the same.
        if (lists && !propertyIds.empty())
            lists->RemapIds(propertyIds);
        if (lists)
            lists->Rebind();
    };
    adoptLists(&chart.GetPropertyLists());
    for (const CDiagramObject& object : objects)
        adoptLists(object.FindPropertyLists());
    chart.UpdateFields(std::nullopt);
    chart.GetDocument().RebindTexts(chart);
    // Laid out as a chart that is opened: a legend, for one, was read before the totals that give its size.
    chart.UpdateLayout(true);
    chart.SetModifiedFlag();
}

/// The ids of property names hold only within one process.
void WriteChartPropertyNames(CMemoryArchive& ar, const CChart& chart) {
    CPropertyNameTable names;
    chart.GetPropertyLists().AddPropertyListNames(names);
    for (const auto& [id, object] : chart.GetIdMap()) {
        if (const CPropertyLists* lists = object->FindPropertyLists())
            lists->AddPropertyListNames(names);
    }
    // Without names no record is written, and the reader then finds an empty table.
    if (!names.IsEmpty())
        ar.WriteRecord(DocumentRecord::PropertyLists, [&] { names.Write(ar); });
}

}  // namespace

void WriteComponentContents(CChart& chart, IStorage& storage) {
    CGrovDoc& document = chart.GetDocument();
    CDiagramClass& diagramClass = chart.GetDiagramClass();
    const std::string projectName = diagramClass.GetTemplateName();
    diagramClass.Save(kCopiedClassIndex, storage);
    // The project lies in a substorage named after the class's template. It is copied only when
    // the document has a root storage to take it from.
    if (IStorage* const root = document.GetRootStorage())
        CopySubStorage(*root, projectName, storage, projectName);

    CMemFile file;
    CMemoryArchive ar{file, ArchiveMode::Store, &document};
    ar.SetCopy();
    WriteContentsHeader(ar);
    ar.WriteRecord(DocumentRecord::DiagramClass, [&] { ar.WriteGuid(diagramClass.GetGuid()); });
    WriteTransferTables(ar);
    ar.WriteRecord(DocumentRecord::Chart, [&] {
        // The reader skips this number by its size, so its width can't change here alone.
        ar.Write<std::uint32_t>(chart.GetSequenceNumber());
        ar.WriteString(chart.GetName());
        chart.WriteBody(ar);
    });
    WriteChartPropertyNames(ar, chart);
    ar.WriteRecord(DocumentRecord::End);
    WriteStream(storage, kContentsStream, file.GetBytes());
}

CChart* ReadComponentContents(CGrovDoc& document, IStorage& storage, std::string_view name,
                              std::optional<std::string_view> onlyNamed) {
    CChart* chart = nullptr;
    // The lambda captures the pointer by reference, so it sees a chart that is created later. It
    // does nothing as long as there is none.
    ScopeExit removeChart{[&] {
        if (chart)
            document.RemoveChart(*document.GetChartIndex(*chart));
    }};
    CMemFile file{ReadStream(storage, kContentsStream).value_or(Bytes{})};
    CMemoryArchive ar{file, ArchiveMode::Load, &document};
    ar.SetCopy();
    ar.SetComponentCopy();
    ReadContentsHeader(ar);

    CTransferReadContext tables;
    CDiagramClass* diagramClass = nullptr;
    ar.ReadFamily(DocumentRecord::End, [&](DocumentRecord id) {
        switch (id) {
        case DocumentRecord::DiagramClass:
            diagramClass = &FindOrTakeDiagramClass(document, ar.ReadGuid(), storage);
            return true;
        case DocumentRecord::PropertyLists:
            tables.propertyNames.Read(ar);
            return true;
        case DocumentRecord::Chart:
            ar.Skip(sizeof(std::uint32_t));  // the sequence number, which the document gives anew
            // Without a wanted name the stored one is compared with itself, so the first chart
            // matches. With "B" wanted and charts A and B stored, A is passed over and B is read.
            // Once a chart is read, later ones are ignored.
            if (const std::string stored = ar.ReadString(); !chart && stored == onlyNamed.value_or(stored)) {
                chart = &document.AddChart(name, diagramClass);
                chart->ReadBody(ar);
            }
            return true;
        default:
            return ReadTransferTable(ar, id, tables);
        }
    });
    // Damaged records don't stop the reading at once. They are counted, and the throw here makes
    // the guard take the chart out again.
    if (ar.GetBadRecordCount() > 0)
        ThrowArchiveException();
    ar.DoPostReadCleanup();
    if (chart)
        AdoptCopiedObjects(*chart, tables);
    removeChart.Dismiss();
    return chart;
}

}  // namespace ledgrove
