// Replacing blocks by blocks of another layout.
#include "filters/qor/heap/relayout.h"

namespace ledgrove::qor {
namespace {

// Replaces a block by one whose entries have another size, converting entry by entry from a copy
// of the old bytes. The owner's field is pointed at the new block before the conversion starts.
// Arrays with and without a leading count share one routine, which differs only in the size of the
// header it carries over.
constexpr Field<std::int32_t> kLeadingCount{0};
constexpr std::size_t kLeadingCountSize = sizeof(std::int32_t);

void RebuildAfter(std::size_t headerSize, QorHeap& heap, const QorRecord& owner, HandleField field, std::int64_t count,
                  const Relayout& change) {
    const QorHandle handle = owner.Get(field);
    // Nothing to convert leaves the field and its block as they are.
    if (handle == QorHandle::Null || count <= 0)
        return;
    // Allocating may reuse the freed bytes, so the old entries have to be read from a copy.
    const QorRecord oldBlock = heap.At(handle).Clone();
    // Made before the block is freed, so a count too large for the block throws while the heap is
    // still unchanged.
    const QorArray old{oldBlock.From(headerSize), static_cast<std::size_t>(count), change.oldSize};
    heap.Free(handle);

    // With a header of 4 bytes, 3 entries going from 8 to 6 bytes need 4 + 3 * 6 = 22.
    const QorRecord block = heap.NewRecord(owner, field, headerSize + old.size() * change.newSize, change.chain);
    CopyStart(oldBlock, block, headerSize);
    const QorArray entries{block.From(headerSize), old.size(), change.newSize};
    for (std::int64_t index = 0; index < count; ++index)
        change.convert(old[index], entries[index]);
}

}  // namespace

void CopyFields(const QorRecord& old, const QorRecord& record, std::initializer_list<Move> moves) {
    for (const Move& move : moves)
        record.SetBytes(move.to, old.Slice(move.from, move.size).GetBytes());
}

void CopyStart(const QorRecord& old, const QorRecord& record, std::size_t size) {
    CopyFields(old, record, {{0, 0, size}});
}

void CopyAll(const QorRecord& old, const QorRecord& record) {
    record.SetBytes(0, old.GetBytes());
}

void RebuildArray(QorHeap& heap, const QorRecord& owner, HandleField field, std::int64_t count,
                  const Relayout& change) {
    RebuildAfter(0, heap, owner, field, count, change);
}

void RebuildCountedArray(QorHeap& heap, const QorRecord& owner, HandleField field, const Relayout& change) {
    // The count lies in the block itself and travels with the copied header, so it needs no
    // separate update.
    if (const std::optional<QorRecord> block = heap.Find(owner.Get(field)))
        RebuildAfter(kLeadingCountSize, heap, owner, field, block->Get(kLeadingCount), change);
}

QorArray CountedArray(const QorHeap& heap, QorHandle handle, std::size_t entrySize) {
    const std::optional<QorRecord> block = heap.Find(handle);
    if (!block || block->Get(kLeadingCount) <= 0)
        return {};
    return {block->From(kLeadingCountSize), static_cast<std::size_t>(block->Get(kLeadingCount)), entrySize};
}

QorRecord ReplaceRecord(QorHeap& heap, const QorRecord& owner, HandleField field, std::size_t oldSize,
                        std::size_t newSize, std::optional<Chain> chain) {
    // The answer must be a copy because the block is freed next. A null field or a block shorter
    // than the old size throws before that.
    const QorRecord old = heap.At(owner.Get(field)).Slice(0, oldSize).Clone();
    heap.Free(owner.Get(field));
    // The new record starts as zeros, and the caller reaches it through the field to fill it from
    // the returned copy.
    heap.NewRecord(owner, field, newSize, chain);
    return old;
}

}  // namespace ledgrove::qor
