// The envelope of a stored object, the body records that all kinds share, and copying through them.
#include "core/model/records/object_record.h"

#include "core/data/fields/field_storage.h"
#include "core/data/fields/field_value_list.h"
#include "core/data/links/link_array.h"
#include "core/document/grov_doc.h"
#include "core/model/properties/property_lists.h"
#include "core/model/records/memory_archive.h"
#include "core/model/records/stored_text.h"
#include "core/model/scripts/event_script.h"
#include "core/ports/filter_port.h"
#include "core/ports/port.h"
#include "core/text/model/rich_text.h"
#include "core/text/records/older_text_forms.h"
#include "platform/base/exceptions.h"
#include "platform/graphics/drawing/draw_info.h"
#include "platform/graphics/symbols/symbol.h"

#include <array>

namespace ledgrove {
namespace {

/// The envelope of the text block that is the logo of an older file.
constexpr std::int32_t kLogoEnvelope = 5;

/// The version whose form a text has in an older record.
constexpr int kOldTextVersion = 6;

constexpr std::uint32_t kFirstBodyRecord = 0x1000;
constexpr std::uint32_t kLastBodyRecord = 0x7FFF;

// Before version 6 an object is a tagged item: this byte, then a length that tells the generation.
constexpr std::uint8_t kObjectItemTag = 5;
enum class ObjectItemLength : std::uint16_t { First = 81, FirstExtended = 104, Third = 202 };

enum class OldTypeCode : std::uint32_t { Shape = 0, Line = 1, Logo = 2, Text = 0x40, OleObject = 0x80, Other = 0xFF };

constexpr std::pair<CommonRecord, ObjectString> kStringRecords[] = {
    {CommonRecord::Name, ObjectString::Name},
    {CommonRecord::SecondString, ObjectString::Second},
    {CommonRecord::ThirdString, ObjectString::Third},
};

bool IsLogo(const CDiagramObject& object, const CMemoryArchive& ar) {
    return ar.GetDefaultObjectKind(object) == DefaultObjectKind::Logo;
}

OldTypeCode GetOldTypeCode(ObjectType type) {
    switch (type) {
    case ObjectType::Shape:
        return OldTypeCode::Shape;
    case ObjectType::Line:
        return OldTypeCode::Line;
    case ObjectType::TextBlock:
        return OldTypeCode::Text;
    case ObjectType::OleObject:
        return OldTypeCode::OleObject;
    default:
        return OldTypeCode::Other;
    }
}

/// Null for a list that is absent or damaged. The values' reader sees the record alone.
std::unique_ptr<FieldValueList> ReadStoredFieldValues(CMemoryArchive& ar) {
    CMemFile body{ar.ReadRest()};
    try {
        return ReadFieldValues(body, GetStoredValueLayout(ar.GetVersion()));
    } catch (const CArchiveException&) {
        ar.OnBadRecord();
        return nullptr;
    }
}

/// The pictures and logos of older files are text blocks without text.
bool ShowsNothing(const CDiagramObject& object) {
    const CSymbol* symbol = object.GetSymbol();
    if (object.IsKindOf(ObjectType::Shape))
        return !symbol;
    const bool isPicture = object.IsKindOf(ObjectType::TextBlock) && !symbol->HasGeometry();
    return object.IsEmpty() && !isPicture;
}

CObjectRef ReadEnvelope(CMemoryArchive& ar) {
    const auto id = ar.BeginRec<std::int32_t>();
    const ObjectType type = id == kLogoEnvelope ? ObjectType::TextBlock : static_cast<ObjectType>(id);
    CObjectRef object = CDiagramObject::CreateByType(type, ar.GetDocument());
    if (!object && ar.GetVersion() < kCurrentFormatVersion) {
        // The older versions have no other kinds: the object is lost, and the person hears of it.
        ar.OnBadRecord();
    } else if (!object) {
        // A later version's kind, passed over as its other records are.
        ar.OnUnknownRecord();
    } else if (ar.GetVersion() >= kCurrentFormatVersion) {
        object->ReadBody(ar);
    } else {
        object->ReadBodyOld(ar);
        if (ShowsNothing(*object))
            object = nullptr;
    }
    ar.EndRec();
    return object;
}

}  // namespace

void WriteObjectRecord(const CDiagramObject& object, CMemoryArchive& ar) {
    ar.WriteRecord(IsLogo(object, ar) ? kLogoEnvelope : ToUnderlying(object.GetType()), [&] {
        if (ar.GetVersion() < kCurrentFormatVersion) {
            object.WriteOld(ar);
        } else {
            object.Write(ar);
        }
    });
}

CObjectRef ReadObjectRecord(CMemoryArchive& ar) {
    std::array<std::uint8_t, sizeof kObjectItemTag + sizeof(ObjectItemLength)> ahead;
    ar.View(ahead);
    if (ByteReader item{ahead}; item.Read<std::uint8_t>() == kObjectItemTag) {
        switch (item.Read<ObjectItemLength>()) {
        case ObjectItemLength::Third:
            return Port<FilterPort>::Get().ReadObjectItem(ar);
        case ObjectItemLength::First:
        case ObjectItemLength::FirstExtended:
            return nullptr;
        }
    }
    return ReadEnvelope(ar);
}

void CDiagramObject::Write(CMemoryArchive& ar) const {
    ar.WriteValueRecord<ObjectId>(CommonRecord::UniqueId, m_id);
    if (ar.GetVersion() < kFirstCompoundVersion)
        WriteOldIdentity(ar);
    WriteContents(ar);
    if (GetExternalId() != 0)
        ar.WriteValueRecord<std::uint32_t>(CommonRecord::ExternalId, GetExternalId());
    if (ar.GetVersion() >= kFirstCompoundVersion)
        WriteAutomationData(ar);
    if (ar.GetVersion() >= kCurrentFormatVersion)
        ar.WriteValueRecord<std::int32_t>(CommonRecord::VbaObjectId, GetVbaObjectId());
    ar.WriteRecord(CommonRecord::End);
}

void CDiagramObject::WriteOldIdentity(CMemoryArchive& ar) const {
    ar.WriteValueRecord<OldTypeCode>(CommonRecord::OldTypeCode,
                                     IsLogo(*this, ar) ? OldTypeCode::Logo : GetOldTypeCode(m_type));
    ar.WriteValueRecord<std::uint32_t>(CommonRecord::LegacyNumber, m_legacyNumber);
    if (!IsKindOf(ObjectType::Shape)) {
        ar.WriteRecord(CommonRecord::OldBounds, [&] { WriteRect(ar, CDrawInfo::LPtoOlderUnits(GetBounds())); });
    }
}

void CDiagramObject::WriteContents(CMemoryArchive& ar) const {
    ar.WriteRecord(CommonRecord::FieldValues,
                   [&] { WriteFieldValues(ar.GetFile(), m_fieldValues.get(), GetStoredValueLayout(ar.GetVersion())); });
    if (const CRichText* text = GetTextCount() > 0 ? GetTextArea(0) : nullptr) {
        if (ar.GetVersion() < kCurrentFormatVersion) {
            ar.WriteRecord(CommonRecord::OldText, [&] { WriteOldRichText(*text, ar); });
        } else {
            ar.WriteRecord(CommonRecord::Text, [&] { text->Write(ar); });
        }
    }
    if (const std::optional<DefaultObjectKind> kind = ar.GetDefaultObjectKind(*this))
        ar.WriteValueRecord<DefaultObjectKind>(CommonRecord::MasterItemSlot, *kind);
    if (HasLinks())
        ar.WriteRecord(CommonRecord::Links, [&] { GetLinks()->Write(ar); });
    if (GetTextCount() > 0)
        ar.WriteValueRecord<TextSizing>(CommonRecord::TextSizing, m_textSizing);
}

void CDiagramObject::WriteAutomationData(CMemoryArchive& ar) const {
    if (const CEventScript* script = GetEventScript())
        ar.WriteRecord(CommonRecord::EventScript, [&] { script->Write(ar); });
    for (const auto& [id, which] : kStringRecords)
        ar.WriteStringRecord(id, GetString(which));
    ar.WriteValueRecord<std::uint32_t>(CommonRecord::Options, m_options.ToBits());
    if (const CPropertyLists* lists = FindPropertyLists(); lists && !lists->IsEmpty())
        ar.WriteRecord(CommonRecord::PropertyLists, [&] { lists->Write(ar); });
    ar.WriteRecord(CommonRecord::NominalSize, [&] { WriteSize(ar, m_nominalSize); });
}

bool CDiagramObject::ReadRecord(CMemoryArchive& ar) {
    if (ar.RecID<CommonRecord>() != CommonRecord::VbaObjectId)
        return ReadCommonRecord(ar);
    // A code item belongs to the original: a copy that kept its id would run the original's code.
    if (const auto id = ar.Read<std::int32_t>(); !ar.IsCopy())
        SetVbaObjectId(id);
    return true;
}

bool CDiagramObject::ReadCommonRecord(CMemoryArchive& ar) {
    const auto id = ar.RecID<CommonRecord>();
    for (const auto& [stringId, which] : kStringRecords) {
        if (id == stringId) {
            SetString(which, ar.ReadString());
            return true;
        }
    }
    switch (id) {
    case CommonRecord::UniqueId:
        m_id = ar.Read<ObjectId>();
        return true;
    case CommonRecord::LegacyNumber:
        m_legacyNumber = ar.Read<std::uint32_t>();
        return true;
    case CommonRecord::OldBounds:
        SetPosition(CPosition2D{CDrawInfo::OlderUnitstoLP(ReadRect(ar))}, PositionChange::Initial);
        return true;
    case CommonRecord::MasterItemSlot:
        ar.RegisterDefaultObject(*this, ar.Read<DefaultObjectKind>());
        return true;
    case CommonRecord::ExternalId:
        SetExternalId(ar.Read<std::uint32_t>());
        return true;
    case CommonRecord::EventScript:
        SetEventScript(NewObjectEventScript(*this));
        GetEventScript()->Read(ar);
        return true;
    case CommonRecord::Options:
        m_options = Flags<ObjectOption>::FromBits(ar.Read<std::uint32_t>());
        return true;
    case CommonRecord::PropertyLists:
        GetPropertyLists().Read(ar);
        return true;
    default:
        return ReadContentRecord(ar);
    }
}

// A kind without texts or links takes these records all the same, and skips them. Only a record of links makes a
// shape's list of them.
bool CDiagramObject::ReadContentRecord(CMemoryArchive& ar) {
    switch (ar.RecID<CommonRecord>()) {
    case CommonRecord::OldText:
        SetAutoFitAllowed(false);
        [[fallthrough]];
    case CommonRecord::Text:
        ReadFirstText(ar);
        return true;
    case CommonRecord::TextSizing:
        if (const auto sizing = ar.Read<TextSizing>(); GetTextCount() > 0)
            SetTextSizing(sizing);
        return true;
    case CommonRecord::FieldValues:
        if (auto values = ReadStoredFieldValues(ar))
            m_fieldValues = std::move(values);
        return true;
    case CommonRecord::Links:
        if (CLinkArray* const list = GetLinks())
            list->Read(ar, ar.GetDocument());
        return true;
    case CommonRecord::OldLink:
        if (CLinkArray* const list = GetLinks()) {
            if (std::unique_ptr<CLink> link = CLink::ReadLegacy(ar))
                list->Add(std::move(link));
        }
        return true;
    case CommonRecord::OldLinkDetails:
        if (CLinkArray* const list = GetLinks())
            list->ReadLegacy(ar);
        return true;
    default:
        return false;
    }
}

void CDiagramObject::ReadFirstText(CMemoryArchive& ar) {
    if (!ar.GetDocument() || GetTextCount() == 0)
        return;
    CFontTable& fonts = ar.GetDocument()->GetFontTable();
    std::unique_ptr<CRichText> text = ar.RecID<CommonRecord>() == CommonRecord::OldText
                                          ? ReadOldRichText(ar, fonts, kOldTextVersion)
                                          : ReadStoredText(ar, fonts);
    if (text)
        text->SetOwner(this);
    SetTextArea(std::move(text), 0);
}

void CDiagramObject::ReadBody(CMemoryArchive& ar) {
    ar.ReadRecords(
        CommonRecord::End, [&](CommonRecord) { return ReadRecord(ar); }, IsKnownRecordFamily);
    SetFlag(ObjectFlag::LayoutPending);
}

void CDiagramObject::ReadBodyOld(CMemoryArchive& ar) {
    const bool complete = ar.ReadRecords(
        CommonRecord::End, [&](CommonRecord) { return ReadOldRecord(ar); }, IsKnownRecordFamily);
    if (complete && ar.GetVersion() == kFirstCompoundVersion)
        AfterOldRead(ar);
    SetFlag(ObjectFlag::LayoutPending);
}

bool CDiagramObject::IsKnownRecordFamily(std::uint32_t id) {
    return id >= kFirstBodyRecord && id <= kLastBodyRecord;
}

void CDiagramObject::Serialize(CMemoryArchive& ar) {
    if (ar.IsLoading()) {
        ReadBody(ar);
    } else {
        Write(ar);
    }
}

CObjectRef CDiagramObject::Clone() const {
    CObjectRef copy = CreateByType(m_type, GetDocument());
    if (copy)
        CopyBodyTo(*copy);
    return copy;
}

void CDiagramObject::CopyBodyTo(CDiagramObject& target) const {
    CMemFile file;
    CMemoryArchive out{file, ArchiveMode::Store, GetDocument()};
    Write(out);
    file.SeekToBegin();
    CMemoryArchive in{file, ArchiveMode::Load, GetDocument()};
    target.ReadBody(in);
    target.SetVbaObjectId(kNoVbaObjectId);
}

}  // namespace ledgrove
