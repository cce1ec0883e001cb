// A chart's body in the current file format.
#include "core/model/chart/chart.h"

#include "core/data/fields/field_passes.h"
#include "core/diagramtypes/diagram_class.h"
#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/grov_doc.h"
#include "core/model/chart/chart_data.h"
#include "core/model/chart/chart_record_ids.h"
#include "core/model/events/macro_events.h"
#include "core/model/objects/group.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/object_record.h"
#include "core/model/shapes/shape.h"
#include "platform/base/scope.h"

#include <algorithm>

namespace ledgrove {

namespace {

using enum ChartRecord;

constexpr std::uint8_t kMostHoursPerDay = 24;
constexpr std::uint8_t kMostDaysPerWeek = 7;

// Compares ids without their low twelve bits. 0x10200 gives 0x10000, as End does, and 0x100026
// gives 0x100000, the family of the former records; 0x11005 gives 0x11000 and belongs to neither.
bool IsChartFamily(std::uint32_t id) {
    constexpr std::uint32_t kFamilyMask = 0xFFFFF000;
    const auto isFamilyOf = [&](ChartRecord member) {
        return (id & kFamilyMask) == (ToUnderlying(member) & kFamilyMask);
    };
    return isFamilyOf(End) || isFamilyOf(FormerDiagramType);
}

void WriteEach(CMemoryArchive& ar, ChartRecord id, const CObjectList& objects) {
    for (const CDiagramObject& object : objects) {
        ar.WriteRecord(id, [&] { WriteObjectRecord(object, ar); });
    }
}

// The values carry no tags, so their order and widths are the format. ReadMarkings must change in
// step, and it also reads the former markings record.
void WriteMarkings(CArchive& ar, const ChartSettings& settings) {
    ar.Write<NodeStyle>(settings.nodeStyle);
    ar.Write<std::uint32_t>(settings.nodeColor);
    ar.Write<LinkMarking>(settings.linkMarking);
    ar.WriteBool<std::uint8_t>(settings.noNoteShadow);
    ar.WriteElements<std::int16_t>(settings.numberPositions);
    for (const IndicatorText* text : {&settings.linkIndicator, &settings.noteIndicator}) {
        ar.WriteElements<char>(text->GetStored());
    }
}

void ReadMarkings(CArchive& ar, ChartSettings& settings) {
    settings.nodeStyle = ar.Read<NodeStyle>();
    settings.nodeColor = ar.Read<std::uint32_t>();
    settings.linkMarking = ar.Read<LinkMarking>();
    settings.noNoteShadow = ar.ReadBool<std::uint8_t>();
    for (std::int16_t& position : settings.numberPositions) {
        position = ar.Read<std::int16_t>();
    }
    for (IndicatorText* text : {&settings.linkIndicator, &settings.noteIndicator}) {
        *text = IndicatorText{ar.ReadChars(sizeof(IndicatorText::Stored))};
    }
}

void WriteFieldOptions(CArchive& ar, const ChartSettings& settings) {
    ar.Write<std::uint16_t>(settings.fieldDisplay.ToWord());
    ar.Write<std::uint8_t>(settings.hoursPerDay);
    ar.Write<std::uint8_t>(settings.daysPerWeek);
}

void ReadFieldOptions(CArchive& ar, ChartSettings& settings) {
    settings.fieldDisplay = FieldDisplay::FromWord(ar.Read<std::uint16_t>());
    // Values from a file are brought into range: 0 hours become 1 and 30 become 24, while 0 days
    // become 1 and 9 become 7. The work time used to read durations thus never rests on a zero.
    settings.hoursPerDay = std::clamp<std::uint8_t>(ar.Read<std::uint8_t>(), 1, kMostHoursPerDay);
    settings.daysPerWeek = std::clamp<std::uint8_t>(ar.Read<std::uint8_t>(), 1, kMostDaysPerWeek);
}

void WriteFieldFont(CArchive& ar, const ChartSettings& settings) {
    CFontStyle font;
    // The settings hold only the plain fields, whereas reading and writing belong to the full
    // style, so the fields pass through a temporary one. Both directions must name the same
    // version.
    static_cast<FontStyleFields&>(font) = settings.fieldFont;
    font.Write(ar, FontStyleVersion::BulletSize);
}

void ReadFieldFont(CArchive& ar, ChartSettings& settings) {
    CFontStyle font;
    font.Read(ar, FontStyleVersion::BulletSize);
    settings.fieldFont = font;
}

// Returns false for an id it does not handle, and has then read nothing from the archive.
// ReadMemberRecord keeps to the same rule, which lets ReadBodyRecord try one after the other.
bool ReadSettingsRecord(CArchive& ar, ChartRecord id, ChartSettings& settings) {
    switch (id) {
    case Markings:
    case FormerMarkings:
        ReadMarkings(ar, settings);
        return true;
    case ZigzagStep:
        settings.zigzagStep = ReadSize(ar);
        return true;
    case FieldOptions:
        ReadFieldOptions(ar, settings);
        return true;
    case FieldFont:
        ReadFieldFont(ar, settings);
        return true;
    default:
        return false;
    }
}

/// The records that a member of the chart reads for itself.
bool ReadMemberRecord(CMemoryArchive& ar, ChartRecord id, CChart& chart) {
    switch (id) {
    case Guidelines:
        // Cleared first, so that the guidelines read replace those the chart already has.
        chart.GetGuidelines().RemoveAll();
        chart.GetGuidelines().Read(ar);
        return true;
    case PageLayout:
        chart.GetPageLayout().Read(ar);
        return true;
    case Departments:
        chart.GetDepartments().Read(ar);
        return true;
    case EventHandlers:
        chart.GetEventHandlers().Read(ar);
        return true;
    case Connections:
        chart.GetConnections().ReadAll(ar);
        return true;
    case PropertyLists:
        chart.GetPropertyLists().Read(ar);
        return true;
    case OffPageConnectors:
        chart.GetOffPageConnectors().Read(ar);
        return true;
    case NumberTextItems:
        chart.GetNumberTextItems().Read(ar);
        return true;
    default:
        return false;
    }
}

/// A record that names no class of the document leaves the chart's class as it is.
void ReadDiagramClass(CArchive& ar, ChartRecord id, CChart& chart) {
    const CDiagramClassList& classes = chart.GetDocument().GetDiagramClassList();
    // The former type record holds a GUID, the two others a 32-bit template number. The value is
    // read from the archive whether or not a class matches it.
    CDiagramClass* const found = id == FormerDiagramType ? classes.FindByTypeGuid(ar.ReadGuid())
                                                         : classes.FindByTemplateNumber(ar.Read<std::int32_t>());
    if (found) {
        chart.SetDiagramClass(*found);
    }
}

void ReadObjectInto(CMemoryArchive& ar, CChart& chart, int layerIndex) {
    // Durations are read by the chart's work time, so the field options have to be known by now;
    // WriteBody puts them ahead of the objects.
    const ScopedWorkTime workTime{GetWorkTime(chart)};
    // A record that yields no object is passed over, and reading goes on with the next.
    if (const CObjectRef object = ReadObjectRecord(ar)) {
        chart.InsertObject(*object, layerIndex, true);
    }
}

void ResolveDepartmentAttachments(CMemoryArchive& ar, CChart& chart) {
    // Settling attachments on load is no change made by the user, so no events come of it.
    const ScopedEventsOff eventsOff;
    for (CDiagramObject& object : CObjectIterator{chart, IteratorKind::MasterAndLayers}) {
        if (CShape* const shape = object.AsShape()) {
            shape->ResolveDepartments(ar, chart);
        } else if (object.IsKindOf(ObjectType::TextBlock)) {
            // It is stored with its place on the page, and without its lane.
            chart.GetDepartments().UpdateShapeDepartments(object);
        }
    }
}

}  // namespace

// The order of the records matters to ReadBody: field options come before the objects, and each
// layer before its own objects. Optional parts are left out when disabled, empty or at their
// default.
void CChart::WriteBody(CMemoryArchive& ar) {
    const CChartData& data = *m_data;
    ar.WriteRecord(Guidelines, [&] { data.guidelines.Write(ar); });
    ar.WriteRecord(CurrentLayer, [&] {
        // An index below zero is written as 0, the first ordinary layer.
        ar.Write<std::int32_t>(std::max(GetCurrentLayerIndex(), 0));
        ar.WriteBool(m_editAllLayers);
    });
    ar.WriteRecord(PageLayout, [&] { data.pageLayout.Write(ar); });
    ar.WriteRecord(NextNumber, [&] { WriteCounters(ar, m_nextNumber); });
    ar.WriteStringRecord(Title, m_title);
    if (m_departments->IsEnabled()) {
        ar.WriteRecord(Departments, [&] { m_departments->Write(ar); });
    }
    ar.WriteRecord(EventHandlers, [&] { data.eventHandlers.Write(ar); });
    ar.WriteRecord(FieldOptions, [&] { WriteFieldOptions(ar, m_settings); });
    if (m_settings.fieldFont != FontStyleFields{}) {
        ar.WriteRecord(FieldFont, [&] { WriteFieldFont(ar, m_settings); });
    }
    WriteLayersAndObjects(ar);
    ar.WriteRecord(Connections, [&] { data.connections.WriteAll(ar); });
    ar.WriteRecord(PropertyLists, [&] { data.propertyLists.Write(ar); });
    ar.WriteRecord(OffPageConnectors, [&] { data.offPageConnectors.Write(ar); });
    if (data.numberTextItems && !data.numberTextItems->IsEmpty()) {
        ar.WriteRecord(NumberTextItems, [&] { data.numberTextItems->Write(ar); });
    }
    // A copy carries no class, so a chart that reads it keeps its own.
    if (!ar.IsCopy()) {
        ar.WriteValueRecord<std::int32_t>(DiagramClass, m_diagramClass->GetTemplateNumber());
    }
    ar.WriteRecord(Markings, [&] { WriteMarkings(ar, m_settings); });
    ar.WriteRecord(ZigzagStep, [&] { WriteSize(ar, m_settings.zigzagStep); });
    ar.WriteRecord(End);
}

void CChart::WriteLayersAndObjects(CMemoryArchive& ar) const {
    // The same work time as in ReadObjectInto; durations written by one and read by another would
    // change.
    const ScopedWorkTime workTime{GetWorkTime(*this)};
    const CLayer& master = GetMasterLayer();
    ar.WriteRecord(MasterLayer, [&] {
        master.Write(ar);
        // The master layer's objects lie inside its record, with no Object record around each, so
        // the reader needs their count.
        ar.Write<std::int32_t>(master.GetCount());
        for (const CDiagramObject& object : master) {
            WriteObjectRecord(object, ar);
        }
    });
    for (const auto& layer : m_layers) {
        // Objects do not name their layer. They belong to the Layer record last written before
        // them.
        ar.WriteRecord(Layer, [&] { layer->Write(ar); });
        WriteEach(ar, Object, *layer);
    }
    if (m_departments->IsEnabled()) {
        WriteEach(ar, Department, *m_departments);
    }
    // Groups come after the objects they may hold; their members are resolved by id in
    // FinishReading.
    WriteEach(ar, Group, m_data->groups);
}

void CChart::ReadBody(CMemoryArchive& ar) {
    ar.SetChart(this);
    // Whatever the chart held in its layers and departments goes first, so the body is read into
    // an empty chart.
    DeleteAllLayers(true);
    CreateDepartments();
    if (m_title.empty()) {
        // A body without a title record leaves the chart titled by its name; a Title record
        // overwrites this.
        m_title = m_name;
    }
    // A damaged body leaves a chart that can still be used, and destroyed.
    const ScopeExit keepLayersSound{[this] {
        if (m_layers.empty()) {
            AddDefaultLayer();
        }
        // A stored index of 5 in a chart that ends up with three layers becomes 0.
        if (m_currentLayer < 0 || m_currentLayer >= GetLayerCount()) {
            m_currentLayer = 0;
        }
    }};
    // Objects that come before any Layer record go to layer 0, which InsertObject creates if there
    // is none.
    int insertLayer = 0;
    const auto readRecord = [&](ChartRecord id) {
        const bool taken = ReadBodyRecord(ar, id, insertLayer);
        // An unknown id of the chart's own families is reported as not taken. An id outside them
        // is a sign of damage: the archive is told, and the record counts as dealt with.
        if (!taken && !IsChartFamily(ToUnderlying(id))) {
            ar.OnBadRecord();
            return true;
        }
        return taken;
    };
    ar.ReadRecords(End, readRecord);
    FinishReading(ar);
}

bool CChart::ReadBodyRecord(CMemoryArchive& ar, ChartRecord id, int& insertLayer) {
    switch (id) {
    case CurrentLayer:
        // This record is written before the layers, so the index cannot yet be held against their
        // number. ReadBody does that when it ends.
        SetCurrentLayerIndex(ar.Read<std::int32_t>());
        m_editAllLayers = ar.ReadBool();
        return true;
    case NextNumber:
        m_nextNumber = ReadCounters(ar);
        return true;
    case Title:
        m_title = ar.ReadString();
        return true;
    case MasterLayer:
        GetMasterLayer().Read(ar);
        for (std::size_t count = ar.ReadCheckedCount(CArchiveEx::kRecordHeaderSize); count > 0; --count) {
            ReadObjectInto(ar, *this, kMasterLayer);
        }
        return true;
    case Layer:
        // Kept by the caller between records, so that the objects that follow go to this layer.
        insertLayer = ReadLayer(ar);
        return true;
    case Object:
    case Department:
    case Group:
        // Departments and groups pass the current layer too, but InsertObject files them by kind
        // in their own lists.
        ReadObjectInto(ar, *this, insertLayer);
        return true;
    case DiagramClass:
    case FormerDiagramClass:
    case FormerDiagramType:
        ReadDiagramClass(ar, id, *this);
        return true;
    default:
        return ReadMemberRecord(ar, id, *this) || ReadSettingsRecord(ar, id, m_settings);
    }
}

// Holds the steps that need the whole body. Connections and groups refer to objects by id, which
// can be looked up only once the objects have been read and registered, and departments settle
// before shapes are attached to them.
void CChart::FinishReading(CMemoryArchive& ar) {
    GetShapeClassList().BindChartShapes(*this);
    GetConnections().FixupAfterRead([this](ObjectId id) { return LookUp(m_idMap, id); });
    m_departments->SettleAfterRead();
    ResolveDepartmentAttachments(ar, *this);
    for (CDiagramObject& group : m_data->groups) {
        group.AsGroup()->ResolveMembers(m_idMap);
    }
    // Comes last, when connections, lanes and groups are in place. Only objects with a pending
    // layout are laid out again.
    RecalcFlaggedObjects(false);
}

}  // namespace ledgrove
