// Giving records a new layout: whole blocks are replaced, and their fields carried over.
#pragma once

#include <functional>
#include <initializer_list>

#include "filters/qor/heap/heap.h"

namespace ledgrove::qor {

/// Bytes that go from an old record to a new one unchanged.
struct Move {
    std::size_t from;
    std::size_t to;
    std::size_t size;
};
void CopyFields(const QorRecord& old, const QorRecord& record, std::initializer_list<Move> moves);
void CopyStart(const QorRecord& old, const QorRecord& record, std::size_t size);

/// Fills a new record of zeros from a copy of the old one.
using Convert = std::function<void(const QorRecord& old, const QorRecord& record)>;
/// The conversion that only adds zeros at the end.
void CopyAll(const QorRecord& old, const QorRecord& record);

/// How each entry of a block changes.
struct Relayout {
    std::size_t oldSize;
    std::size_t newSize;
    Convert convert = CopyAll;
    /// Where the new block goes, if not into the heap's main chain.
    std::optional<Chain> chain;
};

/// Replaces the block of `count` entries that a field names, and frees the old one. No entries, or the null handle,
/// change nothing.
void RebuildArray(QorHeap& heap, const QorRecord& owner, HandleField field, std::int64_t count, const Relayout& change);
/// The same for a block that starts with its own 32-bit count.
void RebuildCountedArray(QorHeap& heap, const QorRecord& owner, HandleField field, const Relayout& change);
QorArray CountedArray(const QorHeap& heap, QorHandle handle, std::size_t entrySize);

/// `table` has the old size of an entry.
template <class Count>
void RebuildTable(QorHeap& heap, const QorRecord& owner, Table<Count> table, std::size_t newSize,
                  Convert convert = CopyAll, std::optional<Chain> chain = {}) {
    RebuildArray(heap, owner, table.entries, owner.Get(table.count),
                 {table.entrySize, newSize, std::move(convert), chain});
}

/// Replaces a single record, which must be there, by one of zeros. Answers a copy of the old one.
QorRecord ReplaceRecord(QorHeap& heap, const QorRecord& owner, HandleField field, std::size_t oldSize,
                        std::size_t newSize, std::optional<Chain> chain = {});

/// A table as an older version had it.
template <class Count>
constexpr Table<Count> WithEntrySize(Table<Count> table, std::size_t entrySize) {
    return {table.count, table.entries, entrySize};
}

}  // namespace ledgrove::qor
