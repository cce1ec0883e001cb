// Steps along a path.
#include "core/data/simulation/run_path.h"

#include "core/model/chart/chart.h"
#include "core/model/objects/object_set.h"

namespace ledgrove {

using Kind = PathCursor::Kind;

// An unset id or a missing chart answers null without a search.
CDiagramObject* CRunPath::Find(ObjectId id) const {
    return m_chart && id != kNoObjectId ? m_chart->FindObjectById(id) : nullptr;
}

void CRunPath::SetOrigin(const CDiagramObject* origin) {
    m_origin = origin ? origin->GetId() : kNoObjectId;
}

void CRunPath::SetDestination(const CDiagramObject* destination) {
    m_destination = destination ? destination->GetId() : kNoObjectId;
}

void CRunPath::AddLine(const CDiagramObject& line, bool atFront) {
    // Adding at the front lets a caller that climbs from the destination back to the origin still
    // end up with the lines in forward order.
    m_lines.insert(atFront ? m_lines.begin() : m_lines.end(), line.GetId());
}

CObjectSet CRunPath::GetLines() const {
    CObjectSet lines;
    // Lines that are no longer found are left out, so the set can be smaller than the list of ids.
    for (const ObjectId id : m_lines) {
        if (CDiagramObject* line = Find(id))
            lines.AddUnique(*line);
    }
    return lines;
}

// The order of the lines counts too. The ids are compared without a lookup, so paths whose objects
// are gone can still be equal.
bool CRunPath::Equals(const CRunPath& other) const {
    return m_origin == other.m_origin && m_destination == other.m_destination && m_lines == other.m_lines;
}

CDiagramObject* CRunPath::Next(PathCursor& cursor) const {
    // The cursor is set to End before anything else, so that each return that does not set it
    // again finishes the enumeration.
    const auto [kind, line] = std::exchange(cursor, {});
    if (kind == Kind::Origin)
        cursor = {Kind::PastLines};
    if (kind == Kind::Origin || kind == Kind::PastLines)
        return GetDestination();
    if (kind != Kind::Line || line >= m_lines.size())
        return nullptr;
    cursor = line + 1 < m_lines.size() ? PathCursor{Kind::Line, line + 1} : PathCursor{Kind::PastLines};
    return Find(m_lines[line]);
}

CDiagramObject* CRunPath::Prev(PathCursor& cursor) const {
    const auto before = [](std::size_t line) {
        return line > 0 ? PathCursor{Kind::Line, line - 1} : PathCursor{Kind::PastLines};
    };
    const auto [kind, line] = std::exchange(cursor, {});
    // PastLines stands for the origin here but for the destination in Next, so a cursor must not
    // change direction on the way.
    if (kind == Kind::PastLines)
        return GetOrigin();
    if (kind == Kind::Destination) {
        cursor = before(m_lines.size());
        return GetDestination();
    }
    if (kind != Kind::Line || line >= m_lines.size())
        return nullptr;
    cursor = before(line);
    return Find(m_lines[line]);
}

CDiagramObject* CRunPath::ObjectBefore(const CDiagramObject& object) const {
    PathCursor cursor{Kind::Origin};
    CDiagramObject* previous = nullptr;
    while (CDiagramObject* current = Next(cursor)) {
        if (current == &object)
            return previous;
        previous = current;
    }
    return nullptr;
}

}  // namespace ledgrove
