// The body of version 7.
#include "core/data/simulation/runplan_data.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/lanes/older_swimlanes.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart.h"
#include "core/model/embedded/legacy_sheet_data.h"
#include "core/model/embedded/snap_sheet.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/page/page_layout.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/object_record.h"
#include "core/model/scripts/event_script.h"
#include "core/model/shapes/shape.h"
#include "filters/older/reading/record_reader.h"
#include "platform/base/text/resource_strings.h"
#include "resources/chart_ids.h"

namespace ledgrove::older {
namespace {

/// The meanings of the first settings of the sheet that held the swimlanes.
enum SheetSetting : std::size_t { kIsHorizontal, kLaneMargin, kDefaultLaneSize, kHeaderWidth, kPageHeaders };
// Position of a lane's size among the values of its sheet entry.
constexpr std::size_t kLaneSizeValue = 2;
// Bit in an anchor's first value that marks an object as reaching over more than one lane.
constexpr std::int32_t kSpansLanesFlag = 0x01000000;

OlderSwimlanes DescribeSwimlanes(const CSnapSheet& sheet, const CLegacySheetData& data) {
    OlderSwimlanes swimlanes;
    // The setting tells of horizontal lanes and is turned round here: 0 gives vertical lanes, any
    // other value horizontal ones.
    swimlanes.vertical = data.settings[kIsHorizontal] == 0;
    swimlanes.laneMargin = data.settings[kLaneMargin];
    swimlanes.defaultLaneSize = data.settings[kDefaultLaneSize];
    swimlanes.headerWidth = data.settings[kHeaderWidth];
    swimlanes.pageHeaders = data.settings[kPageHeaders] != 0;
    sheet.GetAttributes(swimlanes.attributes);
    for (const CLegacySheetData::Entry& entry : data.entries)
        swimlanes.lanes.push_back({entry.text, entry.values[kLaneSizeValue]});
    for (const auto& [key, anchor] : data.anchors) {
        // A first value of 0x01000003 has the flag set and spans lanes; 0x00000003 does not. The
        // offset is packed in one wide value and taken over bit for bit as a point, so both must
        // have the same size.
        swimlanes.memberships[key] = {.firstLane = anchor.pair[0],
                                      .spans = (anchor.first & kSpansLanesFlag) != 0,
                                      .secondLane = anchor.pair[1],
                                      .secondOffset = std::bit_cast<Point>(anchor.wide[1])};
    }
    return swimlanes;
}

/// A shape with a negative width or height is a mirrored one.
bool LiesWithinLimits(const CDiagramObject& object) {
    constexpr int kFarthestBeforeOrigin = -4 * kUnitsPerInch;
    const CPosition2D position = object.GetPosition();
    const Rect bounds = object.GetBounds();
    return (object.AsShape() || (position.width >= 0 && position.height >= 0)) &&
           bounds.right >= kFarthestBeforeOrigin && bounds.top >= kFarthestBeforeOrigin &&
           bounds.right <= kDrawingBounds.right && bounds.bottom <= kDrawingBounds.bottom;
}

// Handles the records peculiar to version 7 and leaves the rest to `RecordReader`. Swimlanes,
// property ids and the current layer are only collected while reading, because they concern
// objects that may come later. `Read` applies them between the shared closing steps.
class Version7Reader final : RecordReader {
public:
    Version7Reader(CChart& chart, CMemoryArchive& ar, ReadMode mode) : RecordReader{chart, ar, mode} {
        // Nothing in the block's decoding sets these flags, so each master item counts as shown.
        m_shownMasterItems.fill(true);
    }

    void Read() {
        m_ar.ReadFamily(BodyRecord::End, [this](BodyRecord id) { return ReadRecord(id); });
        MergeTables();
        RemapProperties();
        AdoptShapeClasses();
        if (m_swimlanes) {
            m_chart.GetDepartments().ReadOlderFormat(*m_swimlanes);
            // Must come before `ResolveReferences`: the memberships and connections name objects
            // by their stored ids, which an import replaces there.
            AssignShapesToOldLanes(m_chart, m_connections, m_chart.GetIdMap(), *m_swimlanes);
        }
        ResolveReferences();
        PlaceMasterItems();
        // Follows `PlaceMasterItems`, since the walk covers the master layer and would miss items
        // not yet placed on it.
        DropInheritedScriptPasswords();
        // Checked against the layers that are left after placing the master items. With two
        // layers, a stored index of 2 is out of range and the chart keeps its own choice.
        if (m_currentLayer >= kMasterLayer && m_currentLayer < m_chart.GetLayerCount())
            m_chart.SetCurrentLayerIndex(m_currentLayer);
        FormatLabels(true);
        if (m_swimlanes)
            ConvertSwimlaneHeaderShapes(m_chart);
        // The script that is removed belongs to the document, so an import leaves it in place.
        if (m_swimlanes && !IsImport())
            RemoveSwimlaneWizardScript(m_document);
        FinishLayout();
    }

private:
    bool ShowsNumbers() const override {
        // Numbers are also shown when the document's default shape format asks for them, though
        // the mark itself is 0. Without that attribute the mark decides.
        return RecordReader::ShowsNumbers() ||
               m_document.GetDefaultAttributes(DefaultAttributes::Shape).GetAttribute(Attribute::NumberShown, false);
    }

    bool ReadRecord(BodyRecord id) {
        switch (id) {
        case BodyRecord::Version7Block:
            DecodeBlock(FixedBlock{m_ar.ReadBytes(chart7::kSize)});
            return true;
        case BodyRecord::Object:
            // An object record may yield no object; the record still counts as taken.
            if (const CObjectRef object = ReadObjectRecord(m_ar))
                Accept(*object);
            return true;
        case BodyRecord::CurrentLayer:
            // Kept for the end, because layers may still be added by later records.
            m_currentLayer = m_ar.Read<std::int32_t>();
            m_chart.SetEditAllLayers(m_ar.ReadBool());
            return true;
        case BodyRecord::ChartProperties:
            ReadProperties(m_chart.GetPropertyLists());
            return true;
        case BodyRecord::DocumentProperties:
            ReadDocumentProperties();
            return true;
        case BodyRecord::Simulation:
            // An import does not read the data but still answers true, so the record is passed
            // over and not reported as unknown.
            if (!IsImport())
                m_document.GetSimulationData().Serialize(m_ar);
            return true;
        case BodyRecord::PrintOptions:
            ReadPrintOptions();
            return true;
        case BodyRecord::HimetricExtent:
            m_document.GetOptions().serverExtent = ReadRect(m_ar);
            return true;
        default:
            return ReadCommonRecord(id);
        }
    }

    void DecodeBlock(const FixedBlock& block) {
        m_marks = block.Get(chart7::kMarks);
        DecodeIndicators(m_marks, m_chart);
        m_chart.GetSettings().guidelinesOn = block.Get(chart7::kGuidelinesOn) != 0;
        DecodePage(block.Get(chart7::kPage), m_chart);
        // The durations that follow were written by this work time.
        DecodeWorkTime(block.Get(chart7::kWork), m_chart);
        InstallWorkTime();
    }

    void Accept(CDiagramObject& object) {
        // A sheet of the older class is never inserted. Its data becomes the swimlanes, and a
        // later sheet with data replaces those of an earlier one.
        if (const CSnapSheet* const sheet = object.AsSnapSheet(); sheet && sheet->IsOlderSheetClass()) {
            if (sheet->GetLegacyData())
                m_swimlanes = DescribeSwimlanes(*sheet, *sheet->GetLegacyData());
        } else if (CGroup* const group = object.AsGroup()) {
            // Attached members leave the group and are accepted as objects of their own, ahead of
            // it. Nested groups are taken apart by the same call. The group itself is inserted
            // without the test of limits.
            for (CDiagramObject& member : group->TakeAttachedMembers())
                Accept(member);
            Insert(object, m_layer);
        } else if (!m_ar.IsDefaultObject(object) && LiesWithinLimits(object)) {
            // Default objects stay with the archive. One that lies outside the limits is dropped
            // here and so takes no part in the closing steps.
            Insert(object, m_layer);
        }
    }

    void ReadPrintOptions() {
        m_ar.Skip(2 * sizeof(std::uint16_t));
        PageSetup setup = m_chart.GetPageLayout().GetSetup();
        setup.printNotes = m_ar.ReadBool<std::uint16_t>();
        // A set flag forces fixed scale on a single page. A clear one leaves the scale and page
        // counts that the page block gave, if it was read before.
        if (m_ar.ReadBool<std::uint16_t>()) {
            setup.scaleMode = PageScaleMode::FixedScale;
            setup.pagesAcross = setup.pagesDown = 1;
        }
        m_chart.GetPageLayout().SetSetup(setup);
    }

    void ReadProperties(CPropertyLists& lists) {
        CPropertyNameTable names;
        // The names stand before the lists in the record. Their ids are gathered over chart and
        // document records, so that one remapping at the end serves both.
        names.Read(m_ar);
        lists.Read(m_ar);
        m_propertyIds.merge(MergeNameTable(names));
    }

    /// An import needs only the names.
    void ReadDocumentProperties() {
        CPropertyLists unused;
        ReadProperties(IsImport() ? unused : m_document.GetPropertyLists());
    }

    // Waits until the records are read, as an object can come before the names that its properties
    // use. An import leaves the document's own lists out, since they do not use the file's ids.
    void RemapProperties() {
        if (!IsImport())
            m_document.GetPropertyLists().RemapIds(m_propertyIds);
        m_chart.GetPropertyLists().RemapIds(m_propertyIds);
        for (const CDiagramObject& object : m_objects) {
            if (CPropertyLists* const lists = object.FindPropertyLists())
                lists->RemapIds(m_propertyIds);
        }
    }

    /// Every shape came with a class of its own; equal ones become one class of the library.
    void AdoptShapeClasses() {
        for (CDiagramObject& object : m_objects) {
            CShape* const shape = object.AsShape();
            if (!shape)
                continue;
            CShapeClass& shapeClass = *shape->GetShapeClass();
            // The class takes the name of its shape, or a general name from the resources when the
            // shape has none.
            shapeClass.SetName(shape->GetName().empty() ? LoadResString(IDS_CONVERTED_SHAPE_NAME) : shape->GetName());
            CShapeLibEntry& entry = m_ar.GetShapeLibEntry(*shape);
            entry.SetShapeClass(shapeClass);
            // The entry answered by the library may be an equal one that was there before, so the
            // shape has to be pointed at that class and not at the one it brought.
            shape->SetShapeClass(&m_chart.GetShapeClassList().AddEntry(entry).GetShapeClass());
        }
    }

    /// The writer stores the document's password with every object's script that has none of its own.
    void DropInheritedScriptPasswords() {
        for (CDiagramObject& object : CObjectIterator{m_chart, IteratorKind::MasterAndLayers})
            DropInheritedScriptPassword(object, m_document);
    }

    // Stays 0 when the file has no record of the current layer.
    int m_currentLayer = 0;
    PropertyIdMap m_propertyIds;
    // Empty unless a sheet with older data was met; each swimlane step of `Read` depends on it.
    std::optional<OlderSwimlanes> m_swimlanes;
};

}  // namespace

void ReadOldBody(CChart& chart, CMemoryArchive& ar, ReadMode mode) {
    Version7Reader{chart, ar, mode}.Read();
}

}  // namespace ledgrove::older
