// Resolving handles, and allocating along chains of segments.
#include "filters/qor/heap/heap.h"

#include <algorithm>

#include "platform/base/exceptions.h"
#include "platform/base/flags.h"

namespace ledgrove::qor {
namespace {

// Keeps blocks in numbered segments and reaches them by handles that pack slot and offset. An
// allocation takes the first segment of a chain with room, and adds a segment at the chain's end
// when there is none. Segments link to each other by slot number, with 0 as the end, and these
// links are followed for allocating, freeing and claiming alike. The running total of segment
// sizes changes only where a segment enters or leaves the map, which keeps the limit on the whole
// heap reliable.
constexpr std::size_t kSmallestSegment = 1000;
/// What a new segment has beyond the block that it is made for.
constexpr std::size_t kSegmentOverhead = 24;
constexpr int kOffsetShift = 16;

std::size_t OffsetOf(QorHandle handle) {
    return ToUnderlying(handle) >> kOffsetShift;
}

// Slot 10 and offset 0x20 give 0x0020000A.
QorHandle MakeHandle(int slot, std::size_t offset) {
    return static_cast<QorHandle>(offset << kOffsetShift | static_cast<std::size_t>(slot));
}

void CheckFitsSegment(std::size_t size) {
    if (size > QorSegment::kMaxSize)
        throw CMemoryException{};
}

}  // namespace

const QorSegment& QorHeap::SegmentOf(QorHandle handle) const {
    const auto found = m_segments.find(SlotOf(handle));
    if (found == m_segments.end())
        ThrowArchiveException();
    return found->second;
}

QorRecord QorHeap::At(QorHandle handle) const {
    return SegmentOf(handle).GetBlock(OffsetOf(handle));
}

std::optional<QorRecord> QorHeap::Find(QorHandle handle) const {
    return handle == QorHandle::Null ? std::nullopt : std::optional{At(handle)};
}

std::string QorHeap::Text(QorHandle handle) const {
    return handle == QorHandle::Null ? std::string{} : At(handle).GetText();
}

// A count of zero or less gives an empty array before the handle is resolved, so a bad handle goes
// unnoticed there.
QorArray QorHeap::Array(QorHandle handle, std::int64_t count, std::size_t entrySize) const {
    if (handle == QorHandle::Null || count <= 0)
        return {};
    return {At(handle), static_cast<std::size_t>(count), entrySize};
}

// Null entries are left out, so a position in the result need not be the index in the table.
std::vector<QorRecord> QorHeap::Records(const QorRecord& owner, Table<> table) const {
    std::vector<QorRecord> records;
    for (const QorRecord entry : Entries(owner, table)) {
        if (const auto record = Find(entry.Get(kHandleEntry)))
            records.push_back(*record);
    }
    return records;
}

std::vector<int> QorHeap::SlotsOf(Chain chain) const {
    std::vector<int> slots;
    for (auto at = m_segments.find(ToUnderlying(chain)); at != m_segments.end();) {
        // A chain without a circle visits each segment at most once, so one more step after as
        // many slots as there are segments proves a circle.
        if (slots.size() == m_segments.size())
            ThrowArchiveException();  // the links run in a circle
        slots.push_back(at->first);
        const int next = at->second.GetNext();
        // A link to an empty slot ends the list quietly; ClaimMainChain relies on this to find
        // where the chain goes on in another heap.
        at = next == 0 ? m_segments.end() : m_segments.find(next);
    }
    return slots;
}

int QorHeap::GrowChain(const std::vector<int>& slots, std::size_t blockSize) {
    std::uint16_t total = slots.empty() ? kSmallestSegment : 0;
    for (const int slot : slots)
        total = static_cast<std::uint16_t>(total + m_segments.at(slot).GetSize());
    // The new segment is to be twice as large as the chain so far, or large enough for the block.
    // For a chain of 2000 bytes and a block of 5001, the choice is between 4000 and 5001 + 1 + 24
    // = 5026, so 5026 is taken.
    const std::size_t wanted = std::max(std::size_t{total} * 2, blockSize + blockSize % 2 + kSegmentOverhead);
    const QorSegment segment{std::clamp(wanted, kSmallestSegment, QorSegment::kMaxSize)};

    // Finds the first gap from the main chain's own slot upwards: with 10, 11 and 13 taken,
    // starting at 10, it is 12. The first segment of an empty main chain thus gets the slot that
    // names the chain.
    int slot = ToUnderlying(m_mainChain);
    for (auto at = m_segments.lower_bound(slot); at != m_segments.end() && at->first == slot; ++at)
        ++slot;
    // A handle has 16 bits for the slot and SlotOf reads them as signed, so a higher number would
    // come back negative.
    if (slot > INT16_MAX)
        throw CMemoryException{};
    SetSegment(slot, segment);
    if (!slots.empty()) {
        m_segments.at(slots.back()).SetNext(slot);
        segment.SetPrevious(slots.back());
    }
    return slot;
}

QorHandle QorHeap::Alloc(std::size_t size, std::optional<Chain> chain) {
    if (size == 0)
        return QorHandle::Null;
    CheckFitsSegment(size);
    const auto allocIn = [&](int slot) {
        const std::optional<std::size_t> offset = m_segments.at(slot).Alloc(size);
        return offset ? MakeHandle(slot, *offset) : QorHandle::Null;
    };

    const std::vector<int> slots = SlotsOf(chain.value_or(m_mainChain));
    QorHandle handle = QorHandle::Null;
    for (auto slot = slots.begin(); slot != slots.end() && handle == QorHandle::Null; ++slot)
        handle = allocIn(*slot);
    if (handle == QorHandle::Null)
        handle = allocIn(GrowChain(slots, size));
    if (handle == QorHandle::Null)
        throw CMemoryException{};
    // A reused block may still hold old bytes, and callers count on zeros.
    At(handle).Fill(0);
    return handle;
}

QorHandle QorHeap::Store(ByteSpan bytes, std::optional<Chain> chain) {
    const QorHandle handle = Alloc(bytes.size(), chain);
    if (handle != QorHandle::Null)
        At(handle).SetBytes(0, bytes);
    return handle;
}

QorHandle QorHeap::StoreText(std::string_view text, std::optional<Chain> chain) {
    // The extra byte is the terminator, already zero from Alloc. An empty text therefore still
    // gets a block of its own, whereas Store answers null for no bytes.
    const QorHandle handle = Alloc(text.size() + 1, chain);
    At(handle).SetBytes(0, AsBytes(text));
    return handle;
}

QorHandle QorHeap::Realloc(QorHandle handle, std::size_t size, std::optional<Chain> chain) {
    if (handle == QorHandle::Null)
        return Alloc(size, chain);
    if (size == 0) {
        Free(handle);
        return QorHandle::Null;
    }
    CheckFitsSegment(size);
    const QorRecord old = At(handle);
    const std::size_t kept = std::min(old.GetSize(), size);
    if (SegmentOf(handle).Resize(OffsetOf(handle), size)) {
        // The block is looked up again because its size has changed. Growing from 10 to 16 bytes
        // keeps the first 10 and clears the rest.
        At(handle).From(kept).Fill(0);
        return handle;
    }
    // The block's own slot serves as the chain's name, so the search runs from that segment to the
    // end and leaves out the segments before it.
    const QorHandle moved = Alloc(size, static_cast<Chain>(SlotOf(handle)));
    // The copy must come before Free, which gives the old bytes up for reuse.
    At(moved).SetBytes(0, old.GetBytes().first(kept));
    Free(handle);
    return moved;
}

void QorHeap::Free(QorHandle handle) {
    if (handle != QorHandle::Null)
        SegmentOf(handle).Free(OffsetOf(handle));
}

QorRecord QorHeap::NewRecord(const QorRecord& owner, HandleField field, std::size_t size, std::optional<Chain> chain) {
    const QorHandle handle = Alloc(size, chain);
    // The handle that the field held before is overwritten, not freed; a caller that replaces a
    // block has to free it first.
    owner.Set(field, handle);
    return Find(handle).value_or(QorRecord{}).Slice(0, size);
}

QorRecord QorHeap::Extend(const QorRecord& owner, HandleField field, std::size_t count, std::size_t entrySize,
                          std::optional<Chain> chain) {
    // With 3 entries of 8 bytes, the block grows to 32 and the new entry starts at 24.
    const QorHandle handle = Realloc(owner.Get(field), (count + 1) * entrySize, chain);
    owner.Set(field, handle);
    const QorRecord entry = At(handle).Slice(count * entrySize, entrySize);
    // Realloc clears only what lies beyond the old block, which may have been longer than its
    // entries and so have left stale bytes here.
    entry.Fill(0);
    return entry;
}

void QorHeap::SetSegment(int slot, QorSegment segment) {
    // Subtracting from the limit cannot wrap, since the total never exceeds it.
    if (segment.GetSize() > kMaxSize - m_size)
        throw CMemoryException{};
    // Negative slots are refused, so Chain::Freed can never name a segment.
    if (slot < 0 || !m_segments.emplace(slot, segment).second)
        ThrowArchiveException();
    m_size += segment.GetSize();
}

QorSegment QorHeap::TakeSegment(int slot) {
    QorSegment segment = m_segments.at(slot);
    m_segments.erase(slot);
    m_size -= segment.GetSize();
    return segment;
}

void QorHeap::ClaimMainChain(QorHeap& other) {
    const std::vector<int> slots = SlotsOf(m_mainChain);
    if (slots.empty())
        return;
    // Starts at the link that leads out of this heap. Each segment taken is gone from the other
    // heap, so a circle of links ends at the check below.
    for (int slot = m_segments.at(slots.back()).GetNext(); slot != 0; slot = m_segments.at(slot).GetNext()) {
        if (!other.m_segments.contains(slot))
            break;
        SetSegment(slot, other.TakeSegment(slot));
    }
}

void QorHeap::FreeSegmentChain(Chain chain) {
    // The slots are listed in full before the first segment goes, because the links are stored in
    // the segments themselves. A chain whose first slot is empty frees nothing.
    for (const int slot : SlotsOf(chain))
        TakeSegment(slot);
}

void QorHeap::ClearFreeBlocks() const {
    for (const auto& [slot, segment] : m_segments)
        segment.ClearFreeBlocks();
}

}  // namespace ledgrove::qor
