// Writes and reads the records of a current document's "Contents" stream.
#include "core/document/format/document_body.h"

#include "core/data/fields/field_storage.h"
#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/document/doc_data.h"
#include "core/model/chart/chart.h"
#include "core/model/objects/object_iterator.h"
#include "core/model/records/memory_archive.h"
#include "core/ports/document_port.h"

#include <algorithm>

namespace ledgrove {
namespace {

using Record = DocumentRecord;

// Turns the parts of a document that lie outside its charts into a run of tagged records and back.
// Writing follows a fixed order and closes with an End record; reading takes records in the order
// found and offers each to ReadDefault, ReadOption and ReadPart in turn until one knows its id.
// Tables like the ones below tie record ids to default attributes and fonts, so that writer and
// reader share one list. Work that needs the charts is queued as clean-ups on the archive.
template <class Role>
struct DefaultRecord {
    Record id;
    Role role;
};

// Both in the order of writing.
constexpr DefaultRecord<DefaultAttributes> kAttributeRecords[] = {
    {Record::DepartmentAttributes, DefaultAttributes::Department},
    {Record::LaneBodyAttributes, DefaultAttributes::LaneBody},
    {Record::LaneLineAttributes, DefaultAttributes::LaneLines},
    {Record::ShapeAttributes, DefaultAttributes::Shape},
    {Record::FigureAttributes, DefaultAttributes::Figure},
    {Record::PolygonAttributes, DefaultAttributes::Polygon},
    {Record::LineLabelAttributes, DefaultAttributes::LineLabel},
    {Record::LineAttributes, DefaultAttributes::Line},
};
constexpr DefaultRecord<DefaultFont> kFontRecords[] = {
    {Record::ShapeFont, DefaultFont::Shape},
    {Record::DepartmentFont, DefaultFont::Department},
    {Record::LegendFont, DefaultFont::Legend},
    {Record::LineLabelFont, DefaultFont::LineLabel},
    {Record::ShapeNumberFont, DefaultFont::ShapeNumber},
    {Record::TextBlockFont, DefaultFont::TextBlock},
};

/// Two empty names.
constexpr std::size_t kSmallestPaletteSize = 2;

/// The document's, then each chart's with those of its objects and groups.
void ForEachPropertyLists(CGrovDoc& document, const std::function<void(CPropertyLists&)>& visit) {
    // Generic, because the object iterator and the group list are different types. Objects without
    // property lists give null and are passed over.
    const auto visitObjects = [&](auto&& objects) {
        for (const CDiagramObject& object : objects) {
            if (CPropertyLists* lists = object.FindPropertyLists())
                visit(*lists);
        }
    };
    visit(document.GetPropertyLists());
    for (const CChart& chart : document.GetCharts()) {
        visit(chart.GetPropertyLists());
        visitObjects(CObjectIterator{chart, IteratorKind::MasterAndLayers});
        visitObjects(chart.GetGroupList());
    }
}

/// Once the charts are read, their lists and those of their objects take the ids that the document's table gives.
void ResolvePropertyLists(CGrovDoc& document, const PropertyIdMap& ids) {
    ForEachPropertyLists(document, [&](CPropertyLists& lists) { lists.RemapIds(ids); });
}

}  // namespace

// Keeps references only, so the document and the archive must outlive this object.
DocumentBody::DocumentBody(CGrovDoc& document, CMemoryArchive& ar)
    : m_document{document}, m_data{*document.m_data}, m_ar{ar} {}

void DocumentBody::WriteBodyV8() {
    CMemoryArchive& ar = m_ar;
    DocOptions& options = m_document.GetOptions();
    // The date and the window layout are brought up to date before the first record, because both
    // are written further down.
    options.saveDate = GetLocalOleDate();
    Port<DocumentPort>::Get().CaptureWindowLayout(m_document, m_data.windowLayout);

    // A null type is left out, and a reader that meets no such record leaves the document's type
    // as it was.
    if (m_data.diagramType != GUID{})
        ar.WriteRecord(Record::DiagramType, [&] { ar.WriteGuid(m_data.diagramType); });
    if (m_document.IsProtected())
        ar.WriteRecord(Record::Protection, [&] { m_document.WriteProtectionRecord(ar); });
    ar.WriteRecord(Record::EventHandlers, [&] { m_data.eventHandlers.Write(ar); });
    ar.WriteValueRecord<std::uint32_t>(Record::NextTemplateNumber, m_data.diagramClasses.GetNextTemplateNumber());
    ar.WriteStringRecord(Record::VbaCodeName, options.vbaCodeName);
    ar.WriteValueRecord<std::uint16_t>(Record::TemplateUpdateCheck, options.templateUpdateCheck);
    ar.WriteValueRecord<double>(Record::CreationDate, options.creationDate);
    ar.WriteValueRecord<double>(Record::SaveDate, options.saveDate);
    ar.WriteRecord(Record::FontTable, [&] { m_data.fonts.Write(ar); });
    // Serialize serves both directions, and ReadPart makes the same call; the archive's mode tells
    // which is meant.
    ar.WriteRecord(Record::Simulation, [&] { m_data.simulation.Serialize(ar); });
    ar.WriteRecord(Record::DefaultFormats, [&] { m_document.WriteDefaultFormats(ar); });
    ar.WriteRecord(Record::StyleLists, [&] { m_document.WriteStyleLists(ar); });
    ar.WriteValueRecord<std::uint32_t>(Record::NextObjectId, m_document.GetNextObjectId());
    ar.WriteRecord(Record::CurrentControl, [&] { m_data.vbaHelper.Write(ar); });
    WriteDefaults();
    // The templates go straight to the archive's file in a form of their own, which is why
    // ReadPart hands their reader a separate file.
    ar.WriteRecord(Record::FieldTemplates, [&] { WriteFieldTemplates(ar.GetFile(), m_data.fieldTemplates); });
    WritePropertyListSection();
    // An embedded document stores no window layout, nor does one whose layout lists no windows.
    if (!m_document.IsEmbedded() && !m_data.windowLayout.windows.empty())
        ar.WriteRecord(Record::WindowLayout, [&] { m_data.windowLayout.Write(ar); });
    ar.WriteValueRecord<std::int32_t>(Record::AlignToRulers, options.alignToRulers);
    ar.WriteRecord(Record::ServerExtent, [&] { WriteRect(ar, options.serverExtent); });
    ar.WriteValueRecord<std::uint32_t>(Record::ShapeProjectCount, m_data.shapeProjectCount);
    ar.WriteRecord(Record::Palettes, [&] { WritePalettes(); });
    ar.WriteValueRecord<std::int32_t>(Record::SelectedPalette, options.selectedPalette);
    // Must stay last: ReadBodyV8 stops at this id and would not see a record after it.
    ar.WriteRecord(Record::End);
}

void DocumentBody::ReadBodyV8() {
    for (auto id = m_ar.BeginRec<Record>(); id != Record::End; id = m_ar.BeginRec<Record>()) {
        // A reader consumes the record's data only when it knows the id and otherwise returns
        // false with nothing read, so the next one can still try.
        const bool taken = ReadDefault(id) || ReadOption(id) || ReadPart(id);
        // An id outside the family's range counts as damage, one inside it that nobody took as
        // merely unknown. So 0x43B000 is bad, while 0x42B004, which has no name here, is unknown.
        // A Chart record is in range but belongs in a chart's own stream, so it is unknown too.
        if (id < Record::Chart || id > Record::End)
            m_ar.OnBadRecord();
        else if (!taken)
            m_ar.OnUnknownRecord();
        m_ar.EndRec();
    }
    // The loop ends with the End record still open; this closes it.
    m_ar.EndRec();

    // Captures the document and not this object, which may be a temporary that is gone when the
    // clean-ups run, as it is in CGrovDoc::ReadContents.
    m_ar.AddPostReadCleanup([&document = m_document] {
        for (CChart& chart : document.GetCharts())
            document.RebindTexts(chart, nullptr, nullptr, TextRepaint::None);
    });
}

// Takes the records that hold a single value. The type given to each Read must have the width that
// WriteBodyV8 used for that record.
bool DocumentBody::ReadOption(Record id) {
    DocOptions& options = m_document.GetOptions();
    switch (id) {
    case Record::DiagramType:
        m_data.diagramType = m_ar.ReadGuid();
        return true;
    case Record::NextObjectId:
        m_document.SetNextObjectId(m_ar.Read<std::uint32_t>());
        return true;
    case Record::NextTemplateNumber:
        m_data.diagramClasses.SetNextTemplateNumber(m_ar.Read<std::uint32_t>());
        return true;
    case Record::ShapeProjectCount:
        m_data.shapeProjectCount = m_ar.Read<std::uint32_t>();
        return true;
    case Record::VbaCodeName:
        options.vbaCodeName = m_ar.ReadString();
        return true;
    case Record::TemplateUpdateCheck:
        // Stored as a 16-bit number but kept as a truth value.
        options.templateUpdateCheck = m_ar.ReadBool<std::uint16_t>();
        return true;
    case Record::CreationDate:
        options.creationDate = m_ar.Read<double>();
        return true;
    case Record::SaveDate:
        options.saveDate = m_ar.Read<double>();
        return true;
    case Record::AlignToRulers:
        options.alignToRulers = m_ar.Read<std::int32_t>();
        return true;
    case Record::ServerExtent:
        options.serverExtent = ReadRect(m_ar);
        return true;
    case Record::SelectedPalette:
        options.selectedPalette = m_ar.Read<std::int32_t>();
        return true;
    default:
        return false;
    }
}

bool DocumentBody::ReadPart(Record id) {
    switch (id) {
    case Record::Protection:
        m_document.ReadProtectionRecord(m_ar);
        return true;
    case Record::EventHandlers:
        m_data.eventHandlers.Read(m_ar);
        return true;
    case Record::FontTable:
        // The stored table replaces the document's fonts instead of adding to them; they are
        // validated once all have been read.
        m_data.fonts.RemoveAll();
        m_data.fonts.Read(m_ar);
        m_data.fonts.ValidateFonts();
        return true;
    case Record::Simulation:
        m_data.simulation.Serialize(m_ar);
        return true;
    // Both records hold style records with ids of their own, so one reader serves the two.
    case Record::DefaultFormats:
    case Record::StyleLists:
        m_document.ReadStyleRecords(m_ar);
        return true;
    case Record::CurrentControl:
        m_data.vbaHelper.Read(m_ar);
        return true;
    case Record::FieldTemplates: {
        // The rest of the record becomes a file of its own, so the template reader meets its end
        // where the record ends.
        CMemFile chunks{m_ar.ReadRest()};
        m_data.fieldTemplates = ReadFieldTemplates(chunks);
        return true;
    }
    case Record::PropertyLists:
        ReadPropertyListSection();
        return true;
    case Record::ShapeLibrary:
        // Emptied first, so that the stored classes do not join those already in the list.
        m_document.GetFirstDiagramClass().GetShapeClassList().RemoveAll();
        m_document.GetFirstDiagramClass().GetShapeClassList().Read(m_ar);
        return true;
    case Record::WindowLayout:
        m_data.windowLayout.Read(m_ar);
        return true;
    case Record::Palettes:
        ReadPalettes();
        return true;
    default:
        return false;
    }
}

void DocumentBody::WriteDefaults() {
    for (const auto& record : kAttributeRecords)
        m_ar.WriteRecord(record.id, [&] { m_document.GetDefaultAttributes(record.role).Write(m_ar); });
    for (const auto& record : kFontRecords) {
        // ReadDefault must name the same font style version, as the record does not say which one
        // it holds.
        m_ar.WriteRecord(record.id,
                         [&] { m_document.GetDefaultFontStyle(record.role).Write(m_ar, FontStyleVersion::Rotation); });
    }
}

// Searches the attribute table, then the font table. LegendFont, for one, is missing from the
// first and found in the second, which gives the role Legend; DiagramType is in neither and
// returns false.
bool DocumentBody::ReadDefault(Record id) {
    if (const auto* record = std::ranges::find(kAttributeRecords, id, &DefaultRecord<DefaultAttributes>::id);
        record != std::end(kAttributeRecords)) {
        m_document.GetDefaultAttributes(record->role) = CAttributeSet::Read(m_ar);
        return true;
    }
    if (const auto* record = std::ranges::find(kFontRecords, id, &DefaultRecord<DefaultFont>::id);
        record != std::end(kFontRecords)) {
        m_document.GetDefaultFontStyle(record->role).Read(m_ar, FontStyleVersion::Rotation);
        return true;
    }
    return false;
}

// Gathers the names used by the document, its charts and their objects into one table. That takes
// a full pass before writing, since the names stand ahead of the lists; without names there is no
// record at all.
void DocumentBody::WritePropertyListSection() {
    CPropertyNameTable names;
    ForEachPropertyLists(m_document, [&](const CPropertyLists& lists) { lists.AddPropertyListNames(names); });
    if (names.IsEmpty())
        return;
    m_ar.WriteRecord(Record::PropertyLists, [&] {
        names.Write(m_ar);
        m_data.propertyLists.Write(m_ar);
    });
}

void DocumentBody::ReadPropertyListSection() {
    CPropertyNameTable names;
    names.Read(m_ar);
    m_data.propertyLists.Read(m_ar);
    // The name table is merged now, while the lambda is being made, because `names` is gone when
    // the clean-up runs. The resulting ids travel in the lambda and are applied once the charts
    // exist.
    m_ar.AddPostReadCleanup(
        [&document = m_document, ids = MergeNameTable(names)] { ResolvePropertyLists(document, ids); });
}

void DocumentBody::WritePalettes() {
    m_ar.Write<std::int32_t>(static_cast<std::int32_t>(m_data.palettes.size()));
    for (const PaletteName& palette : m_data.palettes) {
        m_ar.WriteString(palette.collection);
        m_ar.WriteString(palette.subject);
    }
}

void DocumentBody::ReadPalettes() {
    // Passes on the fewest bytes a palette can take, one for each empty name. Ten remaining bytes,
    // for example, could hold five palettes at most.
    m_data.palettes.resize(m_ar.ReadCheckedCount(kSmallestPaletteSize));
    // Braces evaluate their items from left to right, so the collection is read before the
    // subject, as written. Arguments in a function call would have no such order.
    for (PaletteName& palette : m_data.palettes)
        palette = {m_ar.ReadString(), m_ar.ReadString()};
}

}  // namespace ledgrove
