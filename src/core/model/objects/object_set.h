// An ordered set of diagram objects that keeps its members alive.
#pragma once

#include "core/model/objects/diagram_object.h"

#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace ledgrove {

class CSelection;

/// A plain list of objects, for those who need no membership test.
using CObjectArray = std::vector<CObjectRef>;

enum class BoundsOption : std::uint32_t {
    DrawBounds = 1,  ///< All that is drawn, instead of the positions.
    NoMargin = 2,    ///< Without the eighth of an inch on every side.
};

/// Members stand in the order in which they were added. Adding, testing and removing never search the set; the index
/// behind them is built on first need, so a set that serves as a list does not pay for it.
///
/// The set may change under a loop over it: removed members are skipped and appended ones are reached.
class CObjectSet {
public:
    class Iterator;

    CObjectSet();
    explicit CObjectSet(CDiagramObject& object);
    explicit CObjectSet(const CSelection& selection);
    CObjectSet(const CObjectSet& other);
    CObjectSet(CObjectSet&& other) noexcept;
    CObjectSet& operator=(const CObjectSet& other);
    CObjectSet& operator=(CObjectSet&& other) noexcept;
    ~CObjectSet();

    [[nodiscard]] int GetCount() const { return m_count; }
    [[nodiscard]] bool IsEmpty() const { return m_count == 0; }
    /// Null for an index outside the set.
    [[nodiscard]] CDiagramObject* GetAt(int index) const;
    [[nodiscard]] bool Contains(const CDiagramObject& object) const;

    /// Does not ask whether the object is a member already.
    void Append(CDiagramObject& object);
    /// True when the object was added, false when it was a member already.
    bool AddUnique(CDiagramObject& object);
    void AddAll(const CObjectSet& other);
    /// False when the object was no member.
    bool Remove(const CDiagramObject& object);
    void RemoveAll();
    void SetFromSelection(const CSelection& selection);
    void Reserve(int count);

    /// Members that `less` does not tell apart keep their order.
    void Sort(const std::function<bool(const CDiagramObject&, const CDiagramObject&)>& less);
    [[nodiscard]] Rect GetBounds(Flags<BoundsOption> options = {}) const;
    /// The members, each group followed by its own.
    [[nodiscard]] CObjectSet CopyExpanded() const;

    [[nodiscard]] Iterator begin() const;
    [[nodiscard]] Iterator end() const;

private:
    /// Rises along the slots, and names a slot however the holes before it are closed.
    using Serial = std::uint64_t;

    struct Slot {
        CObjectRef object;  ///< Null where a member was removed.
        Serial serial;
    };
    struct Index;

    [[nodiscard]] std::size_t FindSlot(Serial serial) const;
    [[nodiscard]] std::size_t FindSlot(const CDiagramObject& object) const;
    [[nodiscard]] std::size_t SkipHoles(std::size_t slot) const;
    void CloseHoles() const;

    mutable std::vector<Slot> m_slots;    ///< The last is never a hole.
    mutable std::size_t m_firstSlot = 0;  ///< Only holes lie before it.
    mutable std::unique_ptr<Index> m_index;
    Serial m_nextSerial = 0;
    int m_count = 0;
};

class CObjectSet::Iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = CDiagramObject;
    using difference_type = std::ptrdiff_t;
    using pointer = CDiagramObject*;
    using reference = CDiagramObject&;

    Iterator() = default;

    CDiagramObject& operator*() const { return *m_object; }
    CDiagramObject* operator->() const { return m_object; }
    Iterator& operator++();
    Iterator operator++(int) {
        const Iterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const Iterator& other) const { return m_object == other.m_object && m_serial == other.m_serial; }

private:
    friend class CObjectSet;

    /// Stands on the first member from `slot` on, or at the end.
    Iterator(const CObjectSet& set, std::size_t slot);

    const CObjectSet* m_set = nullptr;
    CDiagramObject* m_object = nullptr;
    std::size_t m_slot = 0;
    Serial m_serial = 0;
};

inline CObjectSet::Iterator CObjectSet::begin() const {
    return {*this, m_firstSlot};
}

inline CObjectSet::Iterator CObjectSet::end() const {
    return {};
}

}  // namespace ledgrove
