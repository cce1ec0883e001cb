// Groups, components and labelled composites. Members without connections become one shape; with connections they stay
// apart, so that the lines can reach them.
#include "core/model/chart/chart.h"
#include "core/model/objects/group.h"
#include "core/model/shapes/shape.h"
#include "filters/qdw/import/importer.h"

namespace ledgrove::qdw {
namespace {

constexpr std::size_t kComponentHeaderSize = 52;

bool IsConnectionTable(RecordId id) {
    return id == RecordId::Connections || id == RecordId::GroupConnections;
}

bool IsRemark(RecordId id) {
    return id == RecordId::ObjectNote || id == RecordId::ObjectMark;
}

std::uint32_t ReadCount(RecordReader& records) {
    return ByteReader{records.Read(sizeof(std::uint32_t))}.Read<std::uint32_t>();
}

/// Passes over a component's own data, and answers where the records of its picture end.
std::uint64_t EnterComponentPicture(RecordReader& records) {
    // The length must be taken before the skip, which moves on to the next record. For a header of
    // another length the answer is 0, and the caller then reads no picture.
    const bool isComponent = records.GetLength() == kComponentHeaderSize;
    records.Skip();
    if (!isComponent)
        return 0;
    while (!records.AtEnd() && records.Peek() != RecordId::ComponentPicture)
        records.Skip();
    // The length counts from behind the record that holds it, so the position is taken after
    // reading. The sum is in 64 bits and cannot wrap: position 100 and length 4294967295 give
    // 4294967395.
    const std::uint32_t length = ReadCount(records);
    return std::uint64_t{records.GetPosition()} + length;
}

/// Reads on to `end`, or up to the first connection table.
bool FindTableBefore(RecordReader& records, std::uint64_t end) {
    // On success the reader stands on the table. With an end of 0 it does not move at all.
    for (; !records.AtEnd() && records.GetPosition() < end; records.Skip()) {
        if (IsConnectionTable(records.Peek()))
            return true;
    }
    return false;
}

// Answers how many more objects follow because of this one. A labelled composite with 3 parts
// gives 4, the last being the object that ReadLabelledComposite reads after the composite itself.
std::uint32_t CountNestedObjects(const ObjectRecord& record) {
    switch (record[ObjectRecord::kKind]) {
    case ObjectKind::Group:
        return record[ObjectRecord::kMemberCount];
    case ObjectKind::ClosedComposite:
    case ObjectKind::OpenComposite:
        return record[ObjectRecord::kPartCount];
    case ObjectKind::LabelledComposite:
        return record[ObjectRecord::kPartCount] + 1;
    default:
        return 0;
    }
}

/// Whether a connection table stands among that many members, at any depth, or right behind the last.
bool HasConnections(RecordReader ahead, std::uint64_t members) {
    // The count grows by nested objects and falls by one for each member. With 2 members, of which
    // the first is a group of 3, 2 + 3 - 1 = 4 are left after its record. The reader is a copy, so
    // the import's own position stays.
    while (members > 0 && !ahead.AtEnd()) {
        const RecordId id = ahead.Peek();
        if (IsConnectionTable(id) ||
            (id == RecordId::Component && FindTableBefore(ahead, EnterComponentPicture(ahead))))
            return true;
        // A component needs no skip here, since the search above has already moved the reader past
        // its header or picture.
        if (id == RecordId::Object)
            members += CountNestedObjects(ObjectRecord{ahead.Read()});
        else if (id == RecordId::Group)
            members += ReadCount(ahead);
        else if (id != RecordId::Component)
            ahead.Skip();
        members -= id == RecordId::Object || id == RecordId::Group || id == RecordId::Component;
    }
    // A table behind the last member still belongs to this group, and CloseGroup will read it in
    // the group's scope.
    while (ahead.Peek() == RecordId::Points || IsRemark(ahead.Peek()))
        ahead.Skip();
    return IsConnectionTable(ahead.Peek());
}

// No array means that members are placed one by one; an empty array means that they are gathered.
// The two must not be confused.
std::optional<CSymbolArray> GatherSymbolsUnless(bool hasConnections) {
    return hasConnections ? std::nullopt : std::optional{CSymbolArray{}};
}

}  // namespace

CObjectArray Importer::ReadGroupDefinition() {
    const std::uint32_t count = ReadCount(m_records);
    // The level has to be a named object, so that it lasts until all members are read.
    const Coordinates::Level level{m_coordinates, {}};
    return ReadMembers({}, count);
}

CObjectArray Importer::ReadGroupObject(const ObjectRecord& record) {
    Space space = Space::Of(record);
    space.rotation = 0;
    space.shift = {};
    const Coordinates::Level level{m_coordinates, space};
    // The corner is converted after the level is opened, so by the group's coordinates and not by
    // those around it.
    return ReadMembers({.textOffset = m_coordinates.Convert(record[ObjectRecord::kBox].TopLeft())},
                       record[ObjectRecord::kMemberCount]);
}

CObjectArray Importer::ReadMembers(Scope scope, std::uint32_t count) {
    // This must be settled before the first member is read, because Place either makes a shape at
    // once or only keeps the symbol.
    scope.symbols = GatherSymbolsUnless(HasConnections(m_records, count));
    // Each call takes off one or nothing, so the unsigned count cannot pass below 0. A count that
    // is too large ends with the records.
    while (count > 0 && !m_records.AtEnd())
        count -= ReadObjectOrSkip(scope);
    return CloseGroup(scope);
}

CObjectArray Importer::ReadEmbeddedComponent() {
    const std::uint64_t end = EnterComponentPicture(m_records);
    const Coordinates::Level level{m_coordinates, {}};
    RecordReader ahead = m_records;
    Scope scope{.symbols = GatherSymbolsUnless(FindTableBefore(ahead, end))};
    // The picture ends at a position, not after a number of members, so the result of each read is
    // not needed.
    while (!m_records.AtEnd() && m_records.GetPosition() < end)
        ReadObjectOrSkip(scope);
    // Without a picture the group is not closed, and a table that follows is left to the scope
    // around it.
    return end == 0 ? CObjectArray{} : CloseGroup(scope);
}

CObjectArray Importer::ReadLabelledComposite(const ObjectRecord& record) {
    Scope scope;
    // The composite is placed while the scope has no symbol array, so it becomes a shape of its
    // own, and before the level opens, so in the outer coordinates. Only what follows is gathered.
    Place(scope, m_figures.Build(record));
    const Coordinates::Level level{m_coordinates, Space::Of(record)};
    scope.symbols.emplace();
    // Reads through fonts, flags and tables until one object has been taken.
    while (!m_records.AtEnd() && !ReadObjectOrSkip(scope)) {
    }
    return CloseGroup(scope);
}

CObjectArray Importer::CloseGroup(Scope& scope) {
    // The array must be gone from the scope before Place is called, or the joined symbol would be
    // gathered again instead of becoming a shape.
    if (const auto symbols = std::exchange(scope.symbols, std::nullopt); symbols && !symbols->empty())
        Place(scope, Figure{CreateGroup(*symbols)});
    // Trailing tables add connections, so they have to be read before the lines are connected.
    while (IsConnectionTable(m_records.Peek()) || IsRemark(m_records.Peek()))
        ReadObjectOrSkip(scope);
    ConnectLines(scope);
    return std::move(scope.members);
}

void Importer::AdoptMembers(Scope& scope, const CObjectArray& members) {
    if (&scope == &m_file)
        AddGroup(members);
    else
        scope.members.insert(scope.members.end(), members.begin(), members.end());
}

CObjectRef Importer::AddGroup(const CObjectArray& members) {
    // A group without members gives null and leaves the chart as it was.
    if (members.empty())
        return nullptr;
    CObjectSet set;
    for (const CObjectRef& member : members)
        set.Append(*member);
    const auto group = MakeRef<CGroup>();
    m_chart->AddObject(*group);
    group->AddMembers(set);
    return group;
}

}  // namespace ledgrove::qdw
