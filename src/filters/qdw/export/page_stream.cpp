// Numbers the objects as they are written, and resolves the references to them.
#include "filters/qdw/export/page_stream.h"

#include <utility>

#include "platform/base/scope.h"

namespace ledgrove::qdw {

// Opens a new stretch once the last has references, because a table follows all records of its
// stretch. Record A, a reference and record B thus give one stretch with A and the table, and a
// second with B.
PageStream::Stretch& PageStream::GetOpenStretch() {
    return m_stretches.empty() || !m_stretches.back().table.empty() ? m_stretches.emplace_back() : m_stretches.back();
}

void PageStream::Write(RecordId id, ByteSpan body) {
    WriteRecord(GetOpenStretch().records, id, body);
}

void PageStream::WritePoints(std::span<const Point> points) {
    ByteWriter body;
    for (const Point point : points)
        body.WriteBytes(Pack(ObjectRecord::ToShort(point.x), ObjectRecord::ToShort(point.y)));
    Write(RecordId::Points, body.GetBytes());
}

void PageStream::WritePage(std::uint32_t index) {
    Write(RecordId::Page, Pack(index));
    // A text that opens a page must not count as the label of the previous page's last figure.
    m_canTakeLabel = false;
}

PageStream::Number PageStream::TakeNumber() {
    // Every figure uses up a slot, introduced or not, since a reader counts them all. The exchange
    // below lets only the first one stand for the object.
    const Number number{m_scope, m_scopes[m_scope].slotCount++};
    if (const CDiagramObject* object = std::exchange(m_introduced, nullptr))
        m_numbers[object] = number;
    return number;
}

void PageStream::WriteFigure(const ObjectRecord& record) {
    Write(RecordId::Object, record.GetBytes());
    TakeNumber();
    ++m_scopes[m_scope].memberCount;
    m_canTakeLabel = true;
}

void PageStream::WriteTextFrame(const ObjectRecord& record) {
    Write(RecordId::Object, record.GetBytes());
    // The first text after a figure is its label and takes no slot; a second one does. Both count
    // as members.
    if (!std::exchange(m_canTakeLabel, false))
        ++m_scopes[m_scope].slotCount;
    ++m_scopes[m_scope].memberCount;
}

void PageStream::WriteGroup(ObjectRecord record, std::span<const Reference> references,
                            const std::function<void()>& writeMembers) {
    // The record has a stretch of its own, since it can be written only when the members have been counted.
    const std::size_t place = m_stretches.size();
    // Found again by index, as writing the members may reallocate the vector.
    m_stretches.emplace_back();
    for (const Reference& reference : references)
        AddReference(reference);
    // Needed even without references: the members would otherwise land in the group's own stretch,
    // ahead of its record.
    m_stretches.emplace_back();

    ++m_scopes[m_scope].memberCount;
    // Taken before the scope changes, since the group's number belongs to the scope around it.
    const Number own = TakeNumber();
    m_scopes.push_back({own});
    const ScopedValue<std::size_t> inside{m_scope, m_scopes.size() - 1};
    writeMembers();

    if (!std::in_range<std::uint16_t>(m_scopes[m_scope].memberCount))
        throw TooLargeException{};
    record.Set(ObjectRecord::kMemberCount, static_cast<std::uint16_t>(m_scopes[m_scope].memberCount));
    WriteRecord(m_stretches[place].records, RecordId::Object, record.GetBytes());
}

void PageStream::AddReference(const Reference& reference) {
    (m_stretches.empty() ? m_stretches.emplace_back() : m_stretches.back()).table.emplace_back(reference, m_scope);
}

// Climbs from the object's scope through the enclosing groups. An object at slot 3 of a group that
// is itself slot 5 of the file is 5 seen from the file, but has no number seen from an unrelated
// group.
std::uint32_t PageStream::FindNumber(const CDiagramObject* object, std::size_t scope) const {
    const auto found = m_numbers.find(object);
    if (found == m_numbers.end())
        return kNoObjectNumber;
    Number number = found->second;
    while (number.scope != scope && number.scope != 0)
        number = m_scopes[number.scope].own;
    return number.scope == scope ? number.slot : kNoObjectNumber;
}

void PageStream::CopyTo(ByteSink& out) const {
    for (const Stretch& stretch : m_stretches) {
        out.WriteBytes(stretch.records.GetBytes());
        ByteWriter table;
        for (const auto& [reference, scope] : stretch.table)
            table.WriteBytes(Pack(reference.kind, FindNumber(reference.object, scope), reference.value));
        if (!stretch.table.empty())
            WriteRecord(out, RecordId::Connections, table.GetBytes());
    }
}

}  // namespace ledgrove::qdw
