// A heap of a Qor document: segments in numbered slots, whose blocks refer to each other by handle.
#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "filters/qor/heap/segment.h"

namespace ledgrove::qor {

/// Segments are linked into chains, which keep related records together. A chain is named by its first slot.
enum class Chain : std::int16_t {
    Document = 0,  ///< the main chain of a document's heap
    Chart = 10,    ///< the main chain of a chart's heap, which uses no lower slot
    Freed = -1,
};

constexpr int SlotOf(QorHandle handle) {
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(handle));
}

/// Everything in a heap came from a file: a bad handle, count or link throws CArchiveException, and a block that no
/// segment can hold throws CMemoryException.
class QorHeap {
public:
    /// Bounds what a small file can unpack to.
    static constexpr std::size_t kMaxSize = 256 << 20;

    explicit QorHeap(Chain mainChain) : m_mainChain{mainChain} {}
    QorHeap(QorHeap&&) = default;
    QorHeap& operator=(QorHeap&&) = default;

    // --- Reading ---

    /// The whole block, which may be a few bytes longer than was asked for. The null handle is a bad one.
    QorRecord At(QorHandle handle) const;
    /// Nothing for the null handle.
    std::optional<QorRecord> Find(QorHandle handle) const;
    /// Empty for the null handle, as are the arrays and tables.
    std::string Text(QorHandle handle) const;
    QorArray Array(QorHandle handle, std::int64_t count, std::size_t entrySize) const;

    template <class Count>
    QorArray Entries(const QorRecord& owner, Table<Count> table) const {
        return Array(owner.Get(table.entries), owner.Get(table.count), table.entrySize);
    }
    /// The record that an entry of a table of handles names; nothing for a null entry or an index outside the table.
    template <class Count>
    std::optional<QorRecord> FindIn(const QorRecord& owner, Table<Count> table, std::int64_t index) const {
        const QorArray handles = Entries(owner, table);
        return handles.Has(index) ? Find(handles[index].Get(kHandleEntry)) : std::nullopt;
    }
    /// All records that a table of handles names.
    std::vector<QorRecord> Records(const QorRecord& owner, Table<> table) const;

    // --- Allocating: in the main chain unless another is named. New bytes are zero; size 0 gives the null handle. ---

    QorHandle Alloc(std::size_t size, std::optional<Chain> chain = {});
    QorHandle Store(ByteSpan bytes, std::optional<Chain> chain = {});
    QorHandle StoreText(std::string_view text, std::optional<Chain> chain = {});
    /// A block that has to move stays in its own chain; `chain` serves the null handle.
    [[nodiscard]] QorHandle Realloc(QorHandle handle, std::size_t size, std::optional<Chain> chain = {});
    /// Ignores the null handle.
    void Free(QorHandle handle);

    /// Allocates a block, puts its handle into a field and answers it.
    QorRecord NewRecord(const QorRecord& owner, HandleField field, std::size_t size, std::optional<Chain> chain = {});
    /// Adds an entry of zeros to a table and answers it. Views of the table's entries go stale.
    template <class Count>
    QorRecord Append(const QorRecord& owner, Table<Count> table, std::optional<Chain> chain = {}) {
        const std::size_t count = Entries(owner, table).size();
        const QorRecord entry = Extend(owner, table.entries, count, table.entrySize, chain);
        owner.Set(table.count, static_cast<Count>(count + 1));
        return entry;
    }

    // --- Segments ---

    const std::map<int, QorSegment>& GetSegments() const { return m_segments; }
    std::size_t GetSize() const { return m_size; }
    /// The slot must be empty.
    void SetSegment(int slot, QorSegment segment);
    /// Moves those segments of the main chain that lie in another heap into the same slots of this one.
    void ClaimMainChain(QorHeap& other);
    void FreeSegmentChain(Chain chain);
    /// Zeroes the free space, so that it packs well and tells nothing.
    void ClearFreeBlocks() const;

private:
    const QorSegment& SegmentOf(QorHandle handle) const;
    /// The occupied slots along the links.
    std::vector<int> SlotsOf(Chain chain) const;
    /// Answers the slot of a new segment at the chain's end.
    int GrowChain(const std::vector<int>& slots, std::size_t blockSize);
    QorSegment TakeSegment(int slot);
    QorRecord Extend(const QorRecord& owner, HandleField field, std::size_t count, std::size_t entrySize,
                     std::optional<Chain> chain);

    Chain m_mainChain;
    std::map<int, QorSegment> m_segments;
    std::size_t m_size = 0;
};

}  // namespace ledgrove::qor
