// The stored form of a shape. What only the versions before 8 have is in shape_old_records.cpp.
#include <algorithm>
#include <map>

#include "core/diagramtypes/lanes/department.h"
#include "core/diagramtypes/lanes/departments.h"
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"
#include "core/document/grov_doc.h"
#include "core/lines/legacy_sizes.h"
#include "core/model/chart/chart.h"
#include "core/model/events/macro_events.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/stored_text.h"
#include "core/model/shapes/shape.h"
#include "core/model/shapes/shape_record_ids.h"
#include "core/text/areas/text_areas.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/older_text_forms.h"
#include "core/text/records/portable_text.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/geometry/point_list.h"
#include "platform/graphics/symbols/form_fit.h"
#include "platform/graphics/symbols/symbol.h"

namespace ledgrove {
namespace {

/// No shape has more text areas than this; a larger index in a file is damage.
constexpr std::uint32_t kMaxTextIndex = 1024;

/// The versions before 7 know only the first few kinds of shadow.
constexpr std::int32_t kLastOldShadowKind = 4;

/// The lanes that a shape's records name, until the lanes themselves have been read.
struct CShapeReadIds {
    // Stays at this value when the FirstLane record names no lane, because ReadLaneRecord then
    // makes no entry. ResolveDepartments looks the id up either way.
    ObjectId firstLane = kNoObjectId;
    ObjectId secondLane = kNoObjectId;
};

/// The classes that stand in for a library's, until the shapes of a pass are bound to it by GUID.
struct ProvisionalClasses {
    // A GUID has no ordering of its own, so its bytes serve as the key. The order means nothing
    // here; only equal bytes matter. The Ref keeps each class alive while the table exists.
    std::map<std::array<char, sizeof(GUID)>, Ref<CShapeClass>> byGuid;

    // The first request for a GUID finds the empty Ref that operator[] has just put in the map,
    // and fills it with a new class. Later requests get the same object, so shapes with equal
    // GUIDs share one class.
    CShapeClass& Get(const GUID& guid) {
        Ref<CShapeClass>& shapeClass = byGuid[std::bit_cast<std::array<char, sizeof(GUID)>>(guid)];
        if (!shapeClass) {
            shapeClass = MakeRef<CShapeClass>();
            shapeClass->SetGuid(guid);
        }
        return *shapeClass;
    }
};

// A shape may be in no lane; it then stores kNoObjectId, which ReadLaneRecord ignores for the
// first lane.
ObjectId IdOf(const CDiagramObject* lane) {
    return lane ? lane->GetId() : kNoObjectId;
}

// Bounds the index before SetTextArea grows the list of texts to reach it. The value is taken as
// unsigned, so a stored -1 arrives as 4294967295 and throws like any other large number; 1024
// still passes and 1025 does not.
int CheckTextIndex(std::uint32_t index) {
    if (index > kMaxTextIndex)
        ThrowArchiveException();
    return static_cast<int>(index);
}

}  // namespace

// Three layouts come out of this, for versions below 7, for 7, and from 8 on. The parts differ
// mostly in which records they use, and ReadRecord and its helpers take the current ones back in
// by id. A change to the content of a record has to be made on both sides.
void CShape::Write(CMemoryArchive& ar) const {
    const int version = ar.GetVersion();
    const bool isCurrent = version >= kShapeClassVersion;
    const auto classFlags = m_shapeClass ? m_shapeClass->GetFlags() : Flags<ShapeClassFlag>{};
    // Starts from the class's flags and replaces two bits with the shape's own state. The
    // unchanged classFlags are kept apart because the ClassFlags record further down stores them
    // as they are.
    auto options = classFlags;
    options.Set(ShapeClassFlag::UsesDefaultFormat, UsesDefaultAttributes());
    options.Set(ShapeClassFlag::KeepAspectRatio, HasOption(ObjectOption::KeepAspectRatio));

    WriteNote(ar);
    if (version < kShapeSymbolVersion)
        WriteOldLook(ar);
    WriteShadow(ar);
    if (isCurrent) {
        ar.WriteRecord(ShapeRecord::Number, [&] { WriteCounters(ar, m_number); });
    } else {
        // Older versions get the number as finished text, with a flag for whether it shows. From
        // version 8 on the counters themselves are stored, and the text can be formed from them
        // again.
        ar.WriteRecord(ShapeRecord::OldNumber, [&] {
            ar.Write<std::uint32_t>(IsNumberShown());
            WriteLengthPrefixedString(ar, FormatNumber());
        });
    }
    ar.WriteValueRecord<std::uint16_t>(ShapeRecord::Options, static_cast<std::uint16_t>(options.ToBits()));

    if (version < kShapeSymbolVersion) {
        ar.WriteRecord(ShapeRecord::OldBounds, [&] { WriteRect(ar, GetOldBounds()); });
    } else {
        ar.WriteRecord(ShapeRecord::ThreeD, [&] {
            ar.Write<std::int32_t>(m_effects.threeD.stockType);
            // Version 7 counts the depth in other units, so it is multiplied by kOldDepthStep.
            // Widening to 64 bits first keeps the product from overflowing before Saturate brings
            // it into range.
            ar.Write<std::int32_t>(Saturate(std::int64_t{m_effects.threeD.depth} * (isCurrent ? 1 : kOldDepthStep)));
        });
        if (isCurrent) {
            WriteTexts(ar);
            // Copied data leaves its lanes behind.
            if (GetSymbol())
                ar.WriteRecord(ShapeRecord::Position, [&] { (ar.IsCopy() ? GetPosition() : m_position).Write(ar); });
            if (HasRecords())
                ar.WriteRecord(ShapeRecord::NamedRecords, [&] { m_records->Write(ar); });
        } else {
            WriteOldTextAndSymbol(ar);
        }
        ar.WriteValueRecord<std::uint16_t>(ShapeRecord::ClassFlags, static_cast<std::uint16_t>(classFlags.ToBits()));
        ar.WriteValueRecord<std::uint16_t>(ShapeRecord::ConnectionOptions,
                                           static_cast<std::uint16_t>(m_connectionOptions.ToBits()));
    }
    if (isCurrent) {
        // These two write the lanes and the class GUID, which have a place only from version 8 on.
        // They must come before End, since reading End gives a shape that still has no class the
        // one of its library entry.
        WriteLanes(ar);
        WriteOwnParts(ar);
    }
    // End closes the shape's own records, and the common ones of the base follow it, the first
    // text among them.
    ar.WriteRecord(ShapeRecord::End);
    CDiagramObject::Write(ar);
}

// Without a note no record is written at all, so a reader meets nothing to set.
void CShape::WriteNote(CMemoryArchive& ar) const {
    if (!m_note)
        return;
    if (ar.GetVersion() >= kShapeClassVersion)
        ar.WriteRecord(ShapeRecord::Note, [&] { m_note->Write(ar); });
    else
        ar.WriteRecord(ShapeRecord::OldNote, [&] { WriteOldRichText(*m_note, ar); });
}

void CShape::WriteShadow(CMemoryArchive& ar) const {
    // Works on a copy, so that saving to an old version does not change the shape. Below version 7
    // a kind such as 6 is replaced by kind 1 with offset 1 and only the color is kept; kind 4
    // still goes out unchanged.
    CShadowEffect shadow = m_effects.shadow;
    if (ar.GetVersion() < kShapeSymbolVersion && shadow.kind > kLastOldShadowKind)
        shadow = {.kind = 1, .offset = 1, .color = shadow.color};
    ar.WriteRecord(ShapeRecord::Shadow, [&] {
        ar.Write<std::uint32_t>(shadow.color);
        ar.Write<std::int32_t>(shadow.kind);
        // Before version 8 the file holds a width instead of the index that the shape keeps. The
        // offset 1 put in for an unknown kind is an index too, and is converted here as well.
        ar.Write<std::int32_t>(ar.GetVersion() < kShapeClassVersion ? StemWidthFromIndex(shadow.offset)
                                                                    : shadow.offset);
    });
}

// Spreads the texts over records by their index. With texts at 0, 1, 2 and 4, gap stops at 3, so
// FurtherTexts gets 1 and 2, and IndexedTexts gets 4. Index 0 is left to the base.
void CShape::WriteTexts(CMemoryArchive& ar) const {
    if (m_textAreas)
        ar.WriteRecord(ShapeRecord::TextAreas, [&] { m_textAreas->Write(ar); });

    // The first text is among the common records. The plain list of the others ends at the first area without text.
    int gap = 1;
    while (HasTextArea(gap))
        ++gap;
    if (gap > 1) {
        ar.WriteRecord(ShapeRecord::FurtherTexts, [&] {
            // The texts start at index 1, so this count is also the index of the last one, which
            // is how ReadTextRecord uses it.
            ar.Write<std::int32_t>(gap - 1);
            for (int index = 1; index < gap; ++index)
                m_texts[index]->Write(ar);
        });
    }
    std::vector<int> afterGap;
    // The area at gap has no text, so whatever is found from here on lies behind a hole and cannot
    // be placed by counting.
    for (int index = gap; index < std::ssize(m_texts); ++index) {
        if (HasTextArea(index))
            afterGap.push_back(index);
    }
    if (afterGap.empty())
        return;
    ar.WriteRecord(ShapeRecord::IndexedTexts, [&] {
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(afterGap.size()));
        // Each text is preceded by its index. It is in the portable form, so its reader is
        // ReadRichTextWithFonts and not ReadStoredText as for the plain list.
        for (const int index : afterGap) {
            ar.Write<std::int32_t>(index);
            WritePortableRichText(*m_texts[index], ar);
        }
    });
}

void CShape::WriteLanes(CMemoryArchive& ar) const {
    ar.WriteValueRecord<std::uint32_t>(ShapeRecord::FirstLane, IdOf(GetDepartment()));
    // The flags go out before the early return, so that a reader learns from them whether the
    // shape is stretched. The second lane, its offset and the skipped lanes are stored only for a
    // stretched shape.
    ar.WriteValueRecord<std::uint32_t>(ShapeRecord::LaneFlags, m_laneFlags.ToBits());
    if (!m_laneFlags.Has(LaneFlag::Stretched))
        return;
    ar.WriteValueRecord<std::uint32_t>(ShapeRecord::SecondLane, IdOf(GetSecondDepartment()));
    ar.WriteRecord(ShapeRecord::SecondLaneOffset, [&] { WritePoint(ar, GetSecondDepartmentOffset()); });
    const std::vector<std::string>& skipped = GetDepartmentNames();
    if (skipped.empty())
        return;
    ar.WriteRecord(ShapeRecord::SkippedLanes, [&] {
        ar.Write<std::uint32_t>(static_cast<std::uint32_t>(skipped.size()));
        for (const std::string& name : skipped)
            ar.WriteString(name);
    });
}

void CShape::WriteOwnParts(CMemoryArchive& ar) const {
    ar.WriteRecord(ShapeRecord::ControlPoints, [&] { WritePoints(ar, m_controlPoints); });
    // Written even for a shape without a class, which then stores an empty GUID.
    ar.WriteRecord(ShapeRecord::ClassGuid, [&] { ar.WriteGuid(m_shapeClass ? m_shapeClass->GetGuid() : GUID{}); });
    if (m_symbol)
        ar.WriteRecord(ShapeRecord::Symbol, [&] { m_symbol->Write(ar); });
    if (!m_attributes.IsEmpty())
        ar.WriteRecord(ShapeRecord::Attributes, [&] { m_attributes.Write(ar); });
    // An unset name leaves the record out, while a name that is set but empty is still written.
    if (const std::optional<std::string>& snapSheet = GetSnapSheetName())
        ar.WriteStringRecord(ShapeRecord::SnapSheetName, *snapSheet);
    if (m_labels && !m_labels->IsEmpty())
        ar.WriteRecord(ShapeRecord::Labels, [&] { m_labels->Write(ar); });
    if (m_formFit)
        ar.WriteRecord(ShapeRecord::FormFit, [&] { m_formFit->Write(ar); });
}

// Takes one record and tells whether it was recognized. The values must be read in the order in
// which Write stores them.
bool CShape::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<ShapeRecord>()) {
    case ShapeRecord::ThreeD:
        m_effects.threeD.SetStockType(ar.Read<std::int32_t>());
        m_effects.threeD.depth = ar.Read<std::int32_t>();
        return true;
    case ShapeRecord::Shadow:
        m_effects.shadow.color = ar.Read<std::uint32_t>();
        m_effects.shadow.kind = ar.Read<std::int32_t>();
        m_effects.shadow.offset = ar.Read<std::int32_t>();
        return true;
    case ShapeRecord::Position:
        m_position = CPosition2D::Read(ar);
        // The stored size doubles as the nominal size. A NominalSize record that comes later
        // replaces it.
        SetNominalSize({m_position.width, m_position.height});
        return true;
    case ShapeRecord::NominalSize:
        SetNominalSize(ReadSize(ar));
        return true;
    case ShapeRecord::ConnectionOptions:
        m_connectionOptions = Flags<ConnectPointKind>::FromBits(ar.Read<std::uint16_t>());
        return true;
    case ShapeRecord::ControlPoints:
        m_controlPoints = ReadPoints(ar);
        return true;
    // Both ids open with the GUID, and that is all ReadClassGuid takes from either.
    case ShapeRecord::ClassGuid:
    case ShapeRecord::ClassGuidAndValue:
        ReadClassGuid(ar);
        return true;
    case ShapeRecord::Attributes:
        m_attributes = CAttributeSet::Read(ar);
        return true;
    case ShapeRecord::NamedRecords:
        GetRecordList().Read(ar);
        return true;
    case ShapeRecord::Symbol:
        SetSymbol(CSymbol::Read(ar));
        return true;
    case ShapeRecord::SnapSheetName:
        EditPlacement().snapSheetName = ar.ReadString();
        return true;
    case ShapeRecord::Labels:
        GetNumberTextItems().Read(ar);
        return true;
    case ShapeRecord::Number:
        m_number = ReadCounters(ar);
        return true;
    case ShapeRecord::FormFit:
        SetFormFit(CFormFit::Read(ar));
        return true;
    case ShapeRecord::Options:
    case ShapeRecord::ClassFlags:
        // Version 8 has them in the class and in the object's options.
        return true;
    case ShapeRecord::End:
        // The last chance to give the shape a class: if no record has set one, it comes from the
        // shape's library entry.
        if (!m_shapeClass)
            SetShapeClass(&ar.GetShapeLibEntry(*this).GetShapeClass());
        return true;
    default:
        // Each step runs only if the one before it did not know the record. False from the base
        // therefore means that none of them did.
        return ReadTextRecord(ar) || ReadLaneRecord(ar) || CDiagramObject::ReadRecord(ar);
    }
}

// With a library entry, the entry's class takes on the stored GUID and becomes the shape's class.
// Without one, the shape gets a provisional class from the archive's table, unless it already has
// a class with this GUID.
void CShape::ReadClassGuid(CMemoryArchive& ar) {
    const GUID guid = ar.ReadGuid();
    if (const CShapeLibEntry* entry = ar.FindShapeLibEntry(*this)) {
        entry->GetShapeClass().SetGuid(guid);
        SetShapeClass(&entry->GetShapeClass());
    } else if (!m_shapeClass || m_shapeClass->GetGuid() != guid) {
        SetShapeClass(&ar.GetTable<ProvisionalClasses>().Get(guid));
    }
}

bool CShape::ReadTextRecord(CMemoryArchive& ar) {
    // Texts need a font table, and an archive without a document has none. Their records still
    // count as recognized then, but the note becomes null and no texts are built; the text areas
    // are read all the same.
    CFontTable* fonts = ar.GetDocument() ? &ar.GetDocument()->GetFontTable() : nullptr;
    switch (ar.RecID<ShapeRecord>()) {
    case ShapeRecord::Note:
        SetNote(fonts ? ReadStoredText(ar, *fonts) : nullptr);
        // Reading a note switches its printing on. A missing note leaves the flag as it was.
        m_printNote = m_printNote || m_note;
        return true;
    case ShapeRecord::TextAreas:
        m_textAreas = std::make_unique<CTextAreas>();
        m_textAreas->Read(ar);
        return true;
    case ShapeRecord::FurtherTexts:
        // These texts carry no index; their order gives it, starting at 1. A stored 2 fills areas
        // 1 and 2, and a stored 0 fills none.
        for (int index = 1, last = CheckTextIndex(ar.Read<std::uint32_t>()); fonts && index <= last; ++index)
            SetTextArea(ReadStoredText(ar, *fonts), index);
        return true;
    case ShapeRecord::IndexedTexts:
        for (std::size_t count = ar.ReadCheckedCount(sizeof(std::uint32_t)); fonts && count > 0; --count) {
            // Checked for every entry, because SetTextArea would otherwise grow the list to
            // whatever number the file holds.
            const int index = CheckTextIndex(ar.Read<std::uint32_t>());
            SetTextArea(ReadRichTextWithFonts(ar, *fonts), index);
        }
        return true;
    default:
        return false;
    }
}

bool CShape::ReadLaneRecord(CMemoryArchive& ar) {
    switch (ar.RecID<ShapeRecord>()) {
    case ShapeRecord::FirstLane:
        // An id of kNoObjectId is dropped here, so a shape in no lane gets no entry from this
        // record.
        if (const auto id = ar.Read<ObjectId>(); id != kNoObjectId)
            ar.GetAttachment<CShapeReadIds>(this).firstLane = id;
        return true;
    case ShapeRecord::SecondLane:
        ar.GetAttachment<CShapeReadIds>(this).secondLane = ar.Read<ObjectId>();
        return true;
    case ShapeRecord::LaneFlags:
        m_laneFlags = Flags<LaneFlag>::FromBits(ar.Read<std::uint32_t>());
        return true;
    case ShapeRecord::SecondLaneOffset:
        EditPlacement().secondLaneOffset = ReadPoint(ar);
        return true;
    case ShapeRecord::SkippedLanes: {
        std::vector<std::string>& names = EditPlacement().skippedLanes;
        // Cleared first, so that the record replaces the names and does not add to them.
        names.clear();
        for (std::size_t count = ar.ReadCheckedCount(1); count > 0; --count)
            names.push_back(ar.ReadString());
        return true;
    }
    default:
        return false;
    }
}

// Turns the ids kept by ReadLaneRecord into lanes. It must run after the shape's records and the
// chart's lanes have been read, since it needs the flags, the ids and the lanes. A shape not
// marked InLane is left alone.
void CShape::ResolveDepartments(CMemoryArchive& ar, const CChart& chart) {
    if (!m_laneFlags.Has(LaneFlag::InLane))
        return;
    // A copy, not a reference, because the next line deletes the attachment that holds the ids.
    const CShapeReadIds ids = ar.GetAttachment<CShapeReadIds>(this);
    ar.DeleteAttachment<CShapeReadIds>(this);

    // Stays in force to the end of the method, so it covers the move at the end as well as the two
    // lane changes.
    const ScopedEventsOff eventsOff;
    const CDepartments& lanes = chart.GetDepartments();
    CDepartment* first = lanes.FindById(ids.firstLane);
    // An id that matches no lane falls back to the chart's first lane. The second lane is then
    // dropped too, since a stretch from a substitute lane would have no meaning.
    SetDepartment(first ? first : lanes.GetFirstLane());
    SetSecondDepartment(first && m_laneFlags.Has(LaneFlag::Stretched) ? lanes.FindById(ids.secondLane) : nullptr);

    // Copied data holds the position on the page.
    if (ar.IsCopy() && GetDepartment()) {
        // Takes the lane's origin off again, which turns the page position into one within the
        // lane. With the origin at x = 100, a shape stored at x = 140 ends at 40.
        const Point back = -GetDepartment()->GetOrigin();
        Offset(back.x, back.y);
    }
}

}  // namespace ledgrove
