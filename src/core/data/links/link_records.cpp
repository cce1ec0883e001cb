// The stored forms of links: the present one, and that of versions 6 and 7.
#include "core/data/links/link_array.h"
#include "platform/base/io/record_archive.h"

namespace ledgrove {
namespace {

// Writes and reads links as tagged records, and also reads the older layout of fixed fields. A
// link is stored as one target record, a settings record and an end record, and an array puts its
// count before them. The older form splits a link into a body and a tail, and the type code in the
// tail has the last word on the type. Both array readers add the links first, then choose the
// default and update the shape once.
enum class LinkRecord : std::uint32_t {
    Settings = 0x39A0001,
    Page = 0x39A0002,
    File = 0x39A0003,
    End = 0x39A0FFF,
};

enum class LegacyTypeCode : std::uint8_t { Page = 0, OtherPage = 1, File = 2, OtherFile = 3, Dropped = 4 };

/// A link in the older form: two empty strings, and its fixed fields.
constexpr std::size_t kLeastLegacyLinkSize = 20;

LinkType ToLinkType(LegacyTypeCode code) {
    switch (code) {
    case LegacyTypeCode::Page:
    case LegacyTypeCode::OtherPage:
    case LegacyTypeCode::Dropped:
        return LinkType::Page;
    case LegacyTypeCode::File:
    case LegacyTypeCode::OtherFile:
        return LinkType::File;
    }
    return static_cast<LinkType>(code);
}

}  // namespace

void CLink::Write(CArchiveEx& ar) const {
    // The type is not stored by itself: the kind of target record tells it. Whatever is not a file
    // goes out as a page record, so it comes back with the page type.
    if (m_data.type == LinkType::File)
        ar.WriteRecord(LinkRecord::File, [&] { m_data.file.Write(ar); });
    else
        ar.WriteStringRecord(LinkRecord::Page, m_data.type == LinkType::Page ? GetPath() : m_data.chartName);
    // The fields have no tags of their own. Their order and widths must match the Settings case in
    // `CLink::Read`, including the 16 bits for each flag.
    ar.WriteRecord(LinkRecord::Settings, [&] {
        ar.Write<LinkKeys>(m_data.keys);
        ar.WriteString(m_data.name);
        ar.WriteBool<std::int16_t>(m_data.isDefault);
        ar.WriteBool<std::int16_t>(m_data.accumulateData);
        ar.WriteString(m_data.snapSheetName);
    });
    ar.WriteRecord(LinkRecord::End);
}

// Each case fills only its own fields, so the cases do not depend on the order of the records, and
// a part without a record keeps its initial value.
std::unique_ptr<CLink> CLink::Read(CArchiveEx& ar) {
    auto link = std::make_unique<CLink>();
    Data& data = link->m_data;
    const auto readRecord = [&](LinkRecord id) {
        switch (id) {
        case LinkRecord::Settings:
            data.keys = ar.Read<LinkKeys>();
            data.name = ar.ReadString();
            data.isDefault = ar.ReadBool<std::int16_t>();
            data.accumulateData = ar.ReadBool<std::int16_t>();
            data.snapSheetName = ar.ReadString();
            return true;
        case LinkRecord::Page:
            data.type = LinkType::Page;
            data.chartName = ar.ReadString();
            return true;
        case LinkRecord::File:
            data.type = LinkType::File;
            data.file.Read(ar);
            return true;
        default:
            return false;
        }
    };
    ar.ReadRecords(LinkRecord::End, readRecord, [](std::uint32_t) { return false; });
    return link;
}

std::unique_ptr<CLink> CLink::ReadLegacy(CArchive& ar) {
    auto link = std::make_unique<CLink>();
    // The target comes first in the data, but it is held back until the type that follows it has
    // been read and set.
    const std::string target = ar.ReadString();
    ar.Skip(1);
    link->m_data.accumulateData = ar.ReadBool<std::uint8_t>();
    link->m_data.type = ar.ReadBool<std::uint8_t>() ? LinkType::File : LinkType::Page;
    link->SetTarget(target);
    ar.Skip(2);
    // The high half is stored first. Reading it in a statement of its own fixes the order, because
    // the operands of `|` may be evaluated in either order. Halves of 1 and 2 give 0x100000002.
    const CFileRef::FileTime high = ar.Read<std::uint32_t>();
    link->m_data.file.SetFileTime(high << 32 | ar.Read<std::uint32_t>());
    return link;
}

bool CLink::ReadLegacyTail(CArchive& ar) {
    m_data.name = ar.ReadString();
    m_data.keys = ar.Read<LinkKeys>();
    const auto code = ar.Read<LegacyTypeCode>();
    ChangeLegacyType(ToLinkType(code));
    // A dropped link has been read to its end by now, so the next one starts at the right byte
    // even though the caller discards this one.
    return code != LegacyTypeCode::Dropped;
}

/// The target moves with the type.
void CLink::ChangeLegacyType(LinkType type) {
    // The type changes before the target moves, so `SetDefaultIfNone` below already sees a page
    // link. The owner is tested because tails are also read for links that are not in an array
    // yet.
    const LinkType old = std::exchange(m_data.type, type);
    if (old == LinkType::File && type == LinkType::Page) {
        m_data.chartName = std::exchange(m_data.file, {}).GetPath();
        if (m_owner)
            m_owner->SetDefaultIfNone(*this);
    } else if (old == LinkType::Page && type == LinkType::File) {
        m_data.file.SetPath(std::exchange(m_data.chartName, {}));
        m_data.isDefault = false;
    }
}

void CLinkArray::Write(CArchiveEx& ar) const {
    ar.Write<std::int32_t>(GetCount());
    for (const CLink& link : GetAll())
        link.Write(ar);
}

void CLinkArray::Read(CArchiveEx& ar, CGrovDoc* document) {
    // A link has at least its end record, so one record header is the least size that the count is
    // checked against.
    for (std::size_t left = ar.ReadCheckedCount(CArchiveEx::kRecordHeaderSize); left > 0; --left) {
        auto link = CLink::Read(ar);
        if (document && m_object)
            link->ApplySnapSheetName(*m_object);
        Append(std::move(link));
    }
    ChooseDefault();
    UpdateOwnerShape();
}

void CLinkArray::ReadLegacy(CArchive& ar) {
    // The shape's own item has given it this link already.
    if (GetCount() == 1)
        GetFirst()->ReadLegacyTail(ar);
    // The least size is made up of 13 bytes of fixed fields in the body (1 + 1 + 1 + 2 + 8), 5 in
    // the tail (4 + 1) and one for each of the two empty strings, 20 in all.
    for (std::size_t left = ar.ReadCheckedCount(kLeastLegacyLinkSize); left > 0; --left) {
        auto link = CLink::ReadLegacy(ar);
        if (link->ReadLegacyTail(ar))
            Append(std::move(link));
    }
    ChooseDefault();
    UpdateOwnerShape();
}

}  // namespace ledgrove
