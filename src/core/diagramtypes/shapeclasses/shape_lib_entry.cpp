// A library entry's settings, its copies and its records.
#include "core/diagramtypes/shapeclasses/shape_lib_entry.h"

#include "core/diagramtypes/shapeclasses/shape_class_list.h"
#include "core/model/labels/shape_label_list.h"
#include "core/model/objects/object_record_list.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/shapes/shape.h"
#include "platform/graphics/geometry/point_list.h"

namespace ledgrove {
namespace {

enum class EntryRecord : std::uint32_t {
    ShapeClass = 0xC2000,
    Attributes = 0xC2001,
    PropertyLists = 0xC2002,
    Name = 0xC2003,
    SecondName = 0xC2004,
    ThirdName = 0xC2005,
    Shown = 0xC2006,
    Points = 0xC2007,
    NumberItems = 0xC2008,
    SnapSheet = 0xC2009,
    NamedRecords = 0xC200A,
    FontStyle = 0xC200B,
    End = 0xC2FFF,
};

}  // namespace

CShapeLibEntry::CShapeLibEntry() : CShapeLibEntry{MakeRef<CShapeClass>()} {}

CShapeLibEntry::CShapeLibEntry(Ref<CShapeClass> shapeClass) : m_shapeClass{std::move(shapeClass)} {}

CShapeLibEntry::~CShapeLibEntry() {
    SetShown(false);
}

void CShapeLibEntry::SetShapeClass(CShapeClass& shapeClass) {
    if (m_shapeClass == &shapeClass)
        return;
    const Ref<CShapeClass> previous = std::exchange(m_shapeClass, &shapeClass);
    if (m_owner)
        m_owner->Adopt(shapeClass);
    if (m_shown) {
        previous->ReleaseUse();
        shapeClass.AddUse();
    }
}

void CShapeLibEntry::SetShown(bool shown) {
    if (shown == m_shown)
        return;
    // The entry counts as shown while its use is released, so that it stays in the list whatever becomes of its class.
    if (shown)
        m_shapeClass->AddUse();
    else
        m_shapeClass->ReleaseUse();
    m_shown = shown;
}

const std::string& CShapeLibEntry::GetName(EntryName which) const {
    return m_names[ToUnderlying(which)];
}

void CShapeLibEntry::SetName(std::string name, EntryName which) {
    m_names[ToUnderlying(which)] = std::move(name);
}

void CShapeLibEntry::GiveNamesTo(CDiagramObject& object) const {
    object.SetString(ObjectString::Name, GetName(EntryName::First));
    object.SetString(ObjectString::Second, GetName(EntryName::Second));
    object.SetString(ObjectString::Third, GetName(EntryName::Third));
}

CFontStyle& CShapeLibEntry::GetFontStyle() {
    if (!m_fontStyle)
        m_fontStyle = std::make_unique<CFontStyle>();
    return *m_fontStyle;
}

CShapeLabelList& CShapeLibEntry::GetNumberItems() {
    if (!m_numberItems)
        m_numberItems = std::make_unique<CShapeLabelList>();
    return *m_numberItems;
}

void CShapeLibEntry::SetSnapSheet(bool has, std::string name) {
    m_hasSnapSheet = has;
    m_snapSheetName = std::move(name);
}

int CShapeLibEntry::GetRecordCount() const {
    return static_cast<int>(m_records.size());
}

CObjectRecord* CShapeLibEntry::GetRecord(int index) const {
    return index >= 0 && index < GetRecordCount() ? m_records[index].get() : nullptr;
}

void CShapeLibEntry::AddRecord(const CObjectRecord& record) {
    m_records.push_back(std::make_unique<CObjectRecord>(record));
}

void CShapeLibEntry::ClearRecords() {
    m_records.clear();
}

void CShapeLibEntry::StorePropertyLists(CShape& shape) {
    CMemFile file;
    if (const CPropertyLists* lists = shape.FindPropertyLists(); lists && !lists->IsEmpty()) {
        // By name: the entry outlives the process whose ids the names have.
        CMemoryArchive ar{file, ArchiveMode::Store, shape.GetDocument()};
        lists->WriteNamed(ar);
    }
    m_propertyLists = file.TakeBytes();
}

void CShapeLibEntry::ApplyPropertyLists(CShape& shape, bool rebind) const {
    if (m_propertyLists.empty())
        return;
    CMemFile file{m_propertyLists};
    CMemoryArchive ar{file, ArchiveMode::Load, shape.GetDocument()};
    shape.GetPropertyLists().ReadNamed(ar);
    if (rebind)
        shape.GetPropertyLists().Rebind();
}

void CShapeLibEntry::CheckPropertyLists(CGrovDoc* document) const {
    CMemFile file{m_propertyLists};
    CMemoryArchive ar{file, ArchiveMode::Load, document};
    CPropertyLists{}.ReadNamed(ar);
}

CGrovDoc* CShapeLibEntry::GetDocument() const {
    return m_owner ? m_owner->GetDocument() : nullptr;
}

bool CShapeLibEntry::IsEqual(const CShapeLibEntry& other) const {
    return HasSameSettings(other) && m_shapeClass->IsEqual(*other.m_shapeClass, CompareGuid::No);
}

bool CShapeLibEntry::HasSameSettings(const CShapeLibEntry& other) const {
    return GetName() == other.GetName() && m_attributes.Equals(other.m_attributes) &&
           m_hasSnapSheet == other.m_hasSnapSheet && m_snapSheetName == other.m_snapSheetName;
}

Ref<CShapeLibEntry> CShapeLibEntry::Clone(CGrovDoc* document, NewGuid newGuid, WithProject withProject) const {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, document};
    Write(out);
    file.SeekToBegin();
    CMemoryArchive in{file, ArchiveMode::Load, document};
    const auto copy = MakeRef<CShapeLibEntry>();
    copy->Read(in);

    copy->m_shapeClass->CarryProjectOf(*m_shapeClass, withProject);
    if (newGuid == NewGuid::Yes)
        copy->m_shapeClass->MakeNewGuid();
    return copy;
}

void CShapeLibEntry::Write(CMemoryArchive& ar) const {
    ar.WriteRecord(EntryRecord::ShapeClass, [&] { m_shapeClass->Write(ar); });
    ar.WriteRecord(EntryRecord::Attributes, [&] { m_attributes.Write(ar); });
    ar.WriteStringRecord(EntryRecord::Name, GetName(EntryName::First));
    if (!m_propertyLists.empty())
        ar.WriteRecord(EntryRecord::PropertyLists, [&] { ar.WriteBytes(m_propertyLists); });
    ar.WriteStringRecord(EntryRecord::SecondName, GetName(EntryName::Second));
    ar.WriteStringRecord(EntryRecord::ThirdName, GetName(EntryName::Third));
    ar.WriteValueRecord<std::uint32_t>(EntryRecord::Shown, m_shown);
    ar.WriteRecord(EntryRecord::Points, [&] { WritePoints(ar, m_points); });
    if (m_numberItems)
        ar.WriteRecord(EntryRecord::NumberItems, [&] { m_numberItems->Write(ar); });
    ar.WriteRecord(EntryRecord::SnapSheet, [&] {
        ar.Write<std::uint32_t>(m_hasSnapSheet);
        ar.WriteString(m_snapSheetName);
    });
    if (!m_records.empty()) {
        ar.WriteRecord(EntryRecord::NamedRecords, [&] {
            ar.Write<std::int32_t>(GetRecordCount());
            for (const auto& record : m_records)
                record->Write(ar);
        });
    }
    if (m_fontStyle)
        ar.WriteRecord(EntryRecord::FontStyle, [&] { m_fontStyle->Write(ar, FontStyleVersion::Rotation); });
    ar.WriteRecord(EntryRecord::End);
}

void CShapeLibEntry::Read(CMemoryArchive& ar) {
    ar.ReadFamily(EntryRecord::End, [&](EntryRecord) { return ReadRecord(ar); });
}

bool CShapeLibEntry::ReadRecord(CMemoryArchive& ar) {
    switch (ar.RecID<EntryRecord>()) {
    case EntryRecord::ShapeClass:
        m_shapeClass->Read(ar);
        return true;
    case EntryRecord::Attributes:
        m_attributes = CAttributeSet::Read(ar);
        return true;
    case EntryRecord::PropertyLists:
        m_propertyLists = ar.ReadRest();
        CheckPropertyLists(ar.GetDocument());
        return true;
    case EntryRecord::Name:
        SetName(ar.ReadString(), EntryName::First);
        return true;
    case EntryRecord::SecondName:
        SetName(ar.ReadString(), EntryName::Second);
        return true;
    case EntryRecord::ThirdName:
        SetName(ar.ReadString(), EntryName::Third);
        return true;
    case EntryRecord::Shown:
        SetShown(ar.Read<std::uint32_t>() != 0);
        return true;
    case EntryRecord::Points:
        m_points = ReadPoints(ar);
        return true;
    case EntryRecord::NumberItems:
        GetNumberItems().Read(ar);
        return true;
    case EntryRecord::SnapSheet:
        m_hasSnapSheet = ar.Read<std::uint32_t>() != 0;
        m_snapSheetName = ar.ReadString();
        return true;
    case EntryRecord::NamedRecords:
        ClearRecords();
        for (auto count = ar.Read<std::uint32_t>(); count > 0 && ar.BytesLeft() > 0; --count)
            m_records.emplace_back(std::make_unique<CObjectRecord>())->Read(ar);
        return true;
    case EntryRecord::FontStyle:
        m_fontStyle.reset();
        GetFontStyle().Read(ar, FontStyleVersion::Rotation);
        return true;
    default:
        return false;
    }
}

}  // namespace ledgrove
