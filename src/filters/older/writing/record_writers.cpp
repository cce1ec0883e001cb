// The bodies of versions 5 and 7, which are made of records.
#include "core/data/fields/field_storage.h"
#include "core/data/simulation/runplan_data.h"
#include "core/document/grov_doc.h"
#include "core/lines/connections/connection.h"
#include "core/model/chart/chart.h"
#include "core/model/guides/guidelines.h"
#include "core/model/layers/layer.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/object_record.h"
#include "core/model/styles/font_style.h"
#include "core/text/fonts/older_font_forms.h"
#include "filters/older/blocks/chart_parts.h"
#include "filters/older/writing/chart_writers.h"
#include "filters/older/writing/compacted_fonts.h"
#include "filters/older/writing/stored_master_items.h"

namespace ledgrove::older {
namespace {

constexpr int kFirstVersionOfObjectRecords = 6;
constexpr std::uint16_t kPrintOptionsForm = 3;

// Takes the objects of one layer in the order of the walk and drops those that cannot be saved in
// the given version. Callers rely on that order, because it becomes the order of the records in
// the file.
CObjectSet GetSavedObjects(const CChart& chart, int layer, int version) {
    CObjectIterator walk{chart, LayerMode::All, false};
    walk.SetSingleLayer(layer);
    CObjectSet objects;
    for (CDiagramObject& object : walk) {
        if (object.CanSaveInVersion(version))
            objects.Append(object);
    }
    return objects;
}

// Measured from the origin, not from the area's own left and top. An area from 100 to 900 across
// gives an extent of 900, not 800.
Size GetDrawingExtent(const CChart& chart) {
    const Rect area = chart.GetPageLayout().GetDrawingArea();
    return {area.right, area.bottom};
}

FixedBlock BuildVersion5Block(const CChart& chart) {
    FixedBlock block{chart5::kSize};
    EncodePreamble<std::int32_t>(block, chart.GetDocument().GetOptions().saveDate);
    block.Set(chart5::kMarks, EncodeMarks(chart));
    block.Set(chart5::kGuidelinesOn, chart.GetGuidelinesOn());
    block.Set(chart5::kPage, EncodePage(chart));
    block.Set(chart5::kPageGrid, EncodePageGrid(chart, GetDrawingExtent(chart)));
    block.Set(chart5::kWork, EncodeWork(chart));
    return block;
}

/// Adds the font of the shapes' numbers to the table.
FixedBlock BuildLegacySettings(const CChart& chart, CFontTable& fonts) {
    FixedBlock marksBlock = EncodeMarks(chart);
    // The number stored here is an index into the compact table, and the call may add an entry to
    // it. The block must therefore be built before the font list is written.
    marksBlock.Set(marks::kNumberFont, fonts.FindOrAdd(chart.GetNumberFontStyle().GetTextFormat()));
    marksBlock.Set(marks::kNumberColor, chart.GetNumberFontStyle().color);

    FixedBlock page = EncodePage(chart);
    // Overrides the byte that EncodePage stored, so this must come after it.
    page.Set(page::kSetupByte, StoredUnit::Inches);

    FixedBlock block{chart7::kSize};
    block.Set(chart7::kMarks, marksBlock);
    block.Set(chart7::kGuidelinesOn, chart.GetGuidelinesOn());
    block.Set(chart7::kPage, page);
    block.Set(chart7::kPageGrid, EncodePageGrid(chart, GetDrawingExtent(chart)));
    block.Set(chart7::kWork, EncodeWork(chart));
    return block;
}

/// The records before the first object.
void WriteOpening(const CChart& chart, CMemoryArchive& ar, const CFontTable& fonts, BodyRecord blockId,
                  const FixedBlock& block) {
    const CGrovDoc& document = chart.GetDocument();
    ar.WriteRecord(BodyRecord::Protection, [&] { document.WriteProtectionRecord(ar); });
    ar.WriteRecord(BodyRecord::FontList, [&] { WriteFonts(ar, fonts, FontRecordForm::Bits32); });
    // The block was encoded without the archive, so the archive learns only here of values that
    // were cut. ConfirmWarning, at the end of each body, comes after this.
    NoteIfCut(ar, block);
    ar.WriteRecord(blockId, [&] { ar.WriteBytes(block.GetBytes()); });
    ar.WriteRecord(BodyRecord::DefaultFormats, [&] { document.WriteDefaultFormats(ar); });
    ar.WriteRecord(BodyRecord::StyleLists, [&] { document.WriteStyleLists(ar); });
    ar.WriteRecord(BodyRecord::Guidelines, [&] { chart.GetGuidelines().WriteOld(ar); });
    ar.WriteRecord(BodyRecord::FieldTemplates,
                   [&] { WriteFieldTemplates(ar.GetFile(), document.GetFieldTemplates()); });
    ar.WriteValueRecord<std::uint32_t>(BodyRecord::NextObjectId, document.GetNextObjectId());
}

void WriteObjects(CMemoryArchive& ar, const CObjectSet& objects) {
    for (const CDiagramObject& object : objects)
        ar.WriteRecord(BodyRecord::Object, [&] { WriteObjectRecord(object, ar); });
}

// Versions 5 and 7 share this. It walks the master layer as well as the others, and takes the
// connections from their host objects.
void WriteConnectionsAndExternalId(const CChart& chart, CMemoryArchive& ar) {
    std::vector<CConnection*> connections;
    for (const CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers})
        std::ranges::copy(HostConnections(object), std::back_inserter(connections));
    // Sorting by id makes the order of the records independent of the order in which the objects
    // were walked.
    std::ranges::sort(connections, {}, &CConnection::GetId);
    for (const CConnection* const connection : connections) {
        ar.WriteRecord(BodyRecord::Connection, [&] {
            // The host comes before the attached object, first for the two ids and then for the
            // two points. A reader can tell them apart only by this order.
            ar.Write<ObjectId>(connection->GetHost().GetId());
            ar.Write<ObjectId>(connection->GetAttached().GetId());
            connection->GetHostPoint().Write(ar);
            connection->GetAttachedPoint().Write(ar);
        });
    }
    // An id of 0 means that there is none, and then no record is written.
    if (const std::int32_t id = chart.GetDocument().GetOptions().externalId; id != 0)
        ar.WriteValueRecord<std::int32_t>(BodyRecord::ExternalId, id);
}

// The names of the objects' property lists go into the table together with the chart's own, but
// the lists that follow it are the chart's alone.
void WriteProperties(const CChart& chart, CMemoryArchive& ar, const CObjectSet& objects) {
    CPropertyNameTable names;
    chart.GetPropertyLists().AddPropertyListNames(names);
    for (const CDiagramObject& object : objects) {
        if (const CPropertyLists* const lists = object.FindPropertyLists())
            lists->AddPropertyListNames(names);
    }
    // The name table can be written only once all names have been added, and it precedes the
    // lists.
    names.Write(ar);
    chart.GetPropertyLists().Write(ar);
}

void WriteVersion7Closing(const CChart& chart, CMemoryArchive& ar, const CObjectSet& objects) {
    ar.WriteRecord(BodyRecord::CurrentLayer, [&] {
        ar.Write<std::int32_t>(chart.GetCurrentLayerIndex());
        ar.WriteBool(chart.GetEditAllLayers());
    });
    ar.WriteValueRecord<std::int32_t>(BodyRecord::Reserved, 0);
    ar.WriteRecord(BodyRecord::MasterItemOptions, [&] {
        ar.WriteBool<std::uint8_t>(true);  // a short date
        ar.WriteBool<std::uint8_t>(true);  // on the master layer
        // This is the local date at the moment of saving, not one kept in the document.
        ar.WriteElements<std::int32_t>(BreakDownDate(GetLocalOleDate()));
    });
    ar.WriteRecord(BodyRecord::ChartProperties, [&] { WriteProperties(chart, ar, objects); });
    ar.WriteRecord(BodyRecord::Simulation, [&] { chart.GetSimulationData().Serialize(ar); });
    // The third value carries two things. With notes on, a format byte of 0 is stored as 1 and a
    // byte of 4 stays 4; with notes off, 0 is stored whatever the byte is.
    ar.WriteRecord(BodyRecord::PrintOptions, [&] {
        const DocOptions& options = chart.GetDocument().GetOptions();
        const PageSetup& setup = chart.GetPageLayout().GetSetup();
        ar.Write<std::uint16_t>(kPrintOptionsForm);
        ar.WriteBool<std::uint16_t>(options.skipBlankPages);
        // Version 7 takes the format byte as the switch for printing notes.
        ar.Write<std::uint16_t>(setup.printNotes ? std::max<std::uint16_t>(options.olderFormatByte, 1) : 0);
        ar.WriteBool<std::uint16_t>(setup.scaleMode == PageScaleMode::FixedScale);
    });
    ar.WriteRecord(BodyRecord::End);
}

}  // namespace

// Flattens the layers into one run of objects, since this version writes no layer records. The
// order of the set is the order in the file: the first layer, the master items, then the other
// layers.
void WriteVersion5(CChart& chart, CMemoryArchive& ar) {
    CObjectSet objects;
    std::uint32_t number = 0;
    // The loop runs at least once, so that a chart without layers still gets its master items.
    for (int layer = 0; layer < std::max(chart.GetLayerCount(), 1); ++layer) {
        for (CDiagramObject& object : GetSavedObjects(chart, layer, kFirstVersionOfObjectRecords)) {
            // A template keeps none of its own objects, yet the master items are still added
            // below.
            if (!chart.GetDocument().IsTemplate() && !object.AsSnapSheet()) {
                // Numbers rise only for objects that are kept and run on across the layers. If two
                // layers keep 3 and 2 objects, they get 0 to 2 and 3 to 4. The master items take
                // no number from this count.
                object.SetLegacyNumber(number++);
                objects.Append(object);
            }
        }
        if (layer == 0)
            objects.AddAll(RegisterMasterItems(chart, ar));
    }

    // The set must be complete by now, because only the texts of its objects are moved to the
    // compact table. The object lives until the function ends, so the texts are moved back even
    // when writing throws.
    CompactedFonts fonts{chart.GetFontTable(), objects};
    WriteOpening(chart, ar, fonts.GetTable(), BodyRecord::Version5Block, BuildVersion5Block(chart));
    WriteObjects(ar, objects);
    WriteConnectionsAndExternalId(chart, ar);
    ar.WriteRecord(BodyRecord::End);
    // Comes last, so that one question covers everything that was moved or cut while the body was
    // written.
    ar.ConfirmWarning();
}

void WriteOldBody(CChart& chart, CMemoryArchive& ar) {
    std::vector<CObjectSet> layers;
    CObjectSet objects;
    // All layers are collected before anything is written, because the font list precedes the
    // first object and must cover every layer. The sets are also kept one by one, so that each
    // layer's objects can follow its own record.
    for (int layer = 0; layer < chart.GetLayerCount(); ++layer)
        objects.AddAll(layers.emplace_back(GetSavedObjects(chart, layer, ar.GetVersion())));

    CompactedFonts fonts{chart.GetFontTable(), objects};
    // The settings block is an argument, so it is complete before WriteOpening starts. A font that
    // it adds to the table is thus in the font list.
    WriteOpening(chart, ar, fonts.GetTable(), BodyRecord::Version7Block, BuildLegacySettings(chart, fonts.GetTable()));
    for (int layer = 0; layer < chart.GetLayerCount(); ++layer) {
        ar.WriteRecord(BodyRecord::Layer, [&] { chart.GetLayer(layer)->Write(ar); });
        // The sets were added in the order of the layers, so the same index fits both.
        WriteObjects(ar, layers[layer]);
    }
    WriteConnectionsAndExternalId(chart, ar);
    WriteVersion7Closing(chart, ar, objects);
    ar.ConfirmWarning();
}

}  // namespace ledgrove::older
