// A removed member leaves a hole, and holes are closed in bulk: that keeps the order without shifting at every removal.
#include "core/model/objects/object_set.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include "core/model/selection/selection.h"

#include <boost/unordered/unordered_flat_map.hpp>

namespace ledgrove {
namespace {

/// Up to this many slots are searched faster than they are indexed.
constexpr std::size_t kSmallSet = 16;

}  // namespace

/// An object that was appended twice is in it twice. Each member's first slot is found by open addressing, so that a
/// lookup reads one run of slots; the further slots of a member held more than once are rare, and kept apart.
struct CObjectSet::Index {
    boost::unordered_flat_map<const CDiagramObject*, Serial> firsts;
    std::unordered_multimap<const CDiagramObject*, Serial> further;

    [[nodiscard]] bool Contains(const CDiagramObject& object) const { return firsts.contains(&object); }

    /// Serials rise, so that the first one kept stays the lowest.
    void Add(const CDiagramObject& object, Serial serial) {
        if (!firsts.try_emplace(&object, serial).second)
            further.emplace(&object, serial);
    }

    [[nodiscard]] std::optional<Serial> FindFirst(const CDiagramObject& object) const {
        const auto found = firsts.find(&object);
        return found == firsts.end() ? std::nullopt : std::optional{found->second};
    }

    void RemoveFirst(const CDiagramObject& object) {
        const auto found = firsts.find(&object);
        if (found == firsts.end())
            return;
        const auto [first, last] = further.equal_range(&object);
        if (first == last) {
            firsts.erase(found);
            return;
        }
        const auto next = std::ranges::min_element(first, last, {}, [](const auto& entry) { return entry.second; });
        found->second = next->second;
        further.erase(next);
    }
};

CObjectSet::CObjectSet() = default;

CObjectSet::CObjectSet(CDiagramObject& object) {
    Append(object);
}

CObjectSet::CObjectSet(const CSelection& selection) : CObjectSet{selection.GetObjects()} {}

CObjectSet::CObjectSet(const CObjectSet& other) {
    Reserve(other.GetCount());
    for (CDiagramObject& object : other)
        Append(object);
}

CObjectSet::CObjectSet(CObjectSet&& other) noexcept {
    *this = std::move(other);
}

CObjectSet& CObjectSet::operator=(const CObjectSet& other) {
    return *this = CObjectSet{other};
}

CObjectSet& CObjectSet::operator=(CObjectSet&& other) noexcept {
    // The former members are released last, when the set is whole again.
    const std::vector<Slot> former = std::exchange(m_slots, std::exchange(other.m_slots, {}));
    m_firstSlot = std::exchange(other.m_firstSlot, 0);
    m_index = std::exchange(other.m_index, nullptr);
    m_count = std::exchange(other.m_count, 0);
    m_nextSerial = std::max(m_nextSerial, other.m_nextSerial);
    return *this;
}

CObjectSet::~CObjectSet() = default;

CDiagramObject* CObjectSet::GetAt(int index) const {
    if (index < 0 || index >= m_count)
        return nullptr;
    const auto count = static_cast<std::size_t>(m_count);
    if (index == m_count - 1)
        return m_slots.back().object.Get();
    if (index > 0 && m_firstSlot + count != m_slots.size())
        CloseHoles();
    return m_slots[m_firstSlot + static_cast<std::size_t>(index)].object.Get();
}

bool CObjectSet::Contains(const CDiagramObject& object) const {
    if (m_index)
        return m_index->Contains(object);
    return FindSlot(object) != m_slots.size();
}

void CObjectSet::Append(CDiagramObject& object) {
    m_slots.push_back({&object, m_nextSerial++});
    ++m_count;
    if (m_index)
        m_index->Add(object, m_slots.back().serial);
}

bool CObjectSet::AddUnique(CDiagramObject& object) {
    if (Contains(object))
        return false;
    Append(object);
    return true;
}

void CObjectSet::AddAll(const CObjectSet& other) {
    for (CDiagramObject& object : other)
        AddUnique(object);
}

bool CObjectSet::Remove(const CDiagramObject& object) {
    const std::size_t slot = FindSlot(object);
    if (slot == m_slots.size())
        return false;
    if (m_index)
        m_index->RemoveFirst(object);
    const CObjectRef removed = std::move(m_slots[slot].object);
    --m_count;

    while (!m_slots.empty() && !m_slots.back().object)
        m_slots.pop_back();
    m_firstSlot = SkipHoles(std::min(m_firstSlot, m_slots.size()));
    if (m_slots.size() > 2 * static_cast<std::size_t>(m_count))
        CloseHoles();
    return true;
}

void CObjectSet::RemoveAll() {
    *this = CObjectSet{};
}

void CObjectSet::SetFromSelection(const CSelection& selection) {
    *this = selection.GetObjects();
}

void CObjectSet::Reserve(int count) {
    const auto room = static_cast<std::size_t>(std::max(count, 0));
    // Never less than doubling: a caller that asks for one more each time still grows the set in few steps.
    if (room > m_slots.capacity())
        m_slots.reserve(std::max(room, 2 * m_slots.capacity()));
    // The table's own reserve would also shrink a table that has more room.
    if (m_index && room > m_index->firsts.max_load())
        m_index->firsts.reserve(room);
}

void CObjectSet::Sort(const std::function<bool(const CDiagramObject&, const CDiagramObject&)>& less) {
    CloseHoles();
    m_index.reset();
    std::ranges::stable_sort(m_slots, [&](const Slot& a, const Slot& b) { return less(*a.object, *b.object); });
    for (Slot& slot : m_slots)
        slot.serial = m_nextSerial++;
}

Rect CObjectSet::GetBounds(Flags<BoundsOption> options) const {
    std::optional<Rect> hull;
    for (const CDiagramObject& object : *this) {
        const Rect bounds = options.Has(BoundsOption::DrawBounds) ? object.GetDrawBounds() : object.GetBounds();
        hull = hull ? hull->Hull(bounds) : bounds;
    }
    return hull.value_or(Rect{}).Inflated(options.Has(BoundsOption::NoMargin) ? 0 : kUnitsPerInch / 8);
}

CObjectSet CObjectSet::CopyExpanded() const {
    CObjectSet expanded;
    expanded.Reserve(m_count);
    for (CDiagramObject& object : *this) {
        expanded.AddUnique(object);
        CObjectSet members;
        object.GetMembers(members);
        expanded.AddAll(members);
    }
    return expanded;
}

/// The first slot whose serial is not below the given one.
std::size_t CObjectSet::FindSlot(Serial serial) const {
    return static_cast<std::size_t>(std::ranges::lower_bound(m_slots, serial, {}, &Slot::serial) - m_slots.begin());
}

/// The number of slots when the object is no member.
std::size_t CObjectSet::FindSlot(const CDiagramObject& object) const {
    if (!m_index && m_slots.size() <= kSmallSet) {
        const auto found = std::ranges::find_if(m_slots, [&](const Slot& slot) { return slot.object == &object; });
        return static_cast<std::size_t>(found - m_slots.begin());
    }
    if (!m_index) {
        auto index = std::make_unique<Index>();
        // As much room as the slots have: a set that was given room for its members, or grows, keeps growing.
        index->firsts.reserve(m_slots.capacity());
        for (const Slot& slot : m_slots) {
            if (slot.object)
                index->Add(*slot.object, slot.serial);
        }
        m_index = std::move(index);
    }
    const std::optional<Serial> found = m_index->FindFirst(object);
    return found ? FindSlot(*found) : m_slots.size();
}

std::size_t CObjectSet::SkipHoles(std::size_t slot) const {
    while (slot < m_slots.size() && !m_slots[slot].object)
        ++slot;
    return slot;
}

void CObjectSet::CloseHoles() const {
    std::erase_if(m_slots, [](const Slot& slot) { return !slot.object; });
    m_firstSlot = 0;
}

CObjectSet::Iterator::Iterator(const CObjectSet& set, std::size_t slot) : m_set{&set}, m_slot{set.SkipHoles(slot)} {
    if (m_slot < set.m_slots.size()) {
        m_object = set.m_slots[m_slot].object.Get();
        m_serial = set.m_slots[m_slot].serial;
    }
}

CObjectSet::Iterator& CObjectSet::Iterator::operator++() {
    const bool slotsStayed = m_slot < m_set->m_slots.size() && m_set->m_slots[m_slot].serial == m_serial;
    return *this = Iterator{*m_set, slotsStayed ? m_slot + 1 : m_set->FindSlot(m_serial + 1)};
}

}  // namespace ledgrove
