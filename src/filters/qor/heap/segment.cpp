// The block allocator inside a segment.
#include "filters/qor/heap/segment.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

// Hands out blocks inside one segment image by first fit, with all of its state kept in the image.
// A block starts with its size, and the free ones are also linked in a list that ascends by
// offset. Alloc, Free and Resize find their place in that list through NextFree or FreeAround,
// then write sizes and links back through SetSize, Link and PutFree. Blocks reached by a link or a
// data offset pass ExtentAt, so one that does not fit the image throws.
constexpr Flag kClosed{0, 0};
constexpr Field<std::uint16_t> kSegmentSize{2};
constexpr Field<std::uint16_t> kFirstFree{4};
constexpr Field<std::int16_t> kPreviousSlot{8};
constexpr Field<std::int16_t> kNextSlot{10};

// A block starts with its whole size; a free one goes on with its links.
constexpr Field<std::uint16_t> kBlockSize{0};
constexpr Field<std::uint16_t> kPreviousFree{2};
constexpr Field<std::uint16_t> kNextFree{4};
constexpr std::size_t kSizeWord = 2;
// Holds the size and both links, so that a block of this size can still go on the free list.
constexpr std::size_t kSmallestBlock = 6;

// Data is rounded up to an even size before the size word is added: 5 bytes need 6 + 2 = 8, and 0
// bytes still need 6.
std::size_t BlockSizeFor(std::size_t dataSize) {
    return std::max(dataSize + dataSize % 2 + kSizeWord, kSmallestBlock);
}

std::uint16_t ToWord(std::size_t value) {
    return static_cast<std::uint16_t>(value);
}

}  // namespace

QorSegment::QorSegment(std::size_t size) : m_image{QorRecord::Zeroed(size)} {
    m_image.Set(kSegmentSize, ToWord(size));
    PutFree({}, {kHeaderSize, size - kHeaderSize}, {});
}

QorSegment::QorSegment(Bytes image) : m_image{std::move(image)} {
    // The image's length counts as the segment's size; the stored size word is not compared with
    // it.
    if (GetSize() < kHeaderSize)
        ThrowArchiveException();
}

int QorSegment::GetPrevious() const {
    return m_image.Get(kPreviousSlot);
}

int QorSegment::GetNext() const {
    return m_image.Get(kNextSlot);
}

void QorSegment::SetPrevious(int slot) const {
    m_image.Set(kPreviousSlot, static_cast<std::int16_t>(slot));
}

void QorSegment::SetNext(int slot) const {
    m_image.Set(kNextSlot, static_cast<std::int16_t>(slot));
}

QorSegment::Extent QorSegment::ExtentAt(std::size_t start) const {
    const Extent extent{start, m_image.From(start).Get(kBlockSize)};
    if (start < kHeaderSize || extent.size < kSmallestBlock || extent.End() > GetSize())
        ThrowArchiveException();
    return extent;
}

QorSegment::Extent QorSegment::BlockOf(std::size_t data) const {
    // The minimum keeps the subtraction from wrapping: an offset of 0 or 1 gives start 0, which
    // ExtentAt rejects.
    return ExtentAt(data - std::min(data, kSizeWord));
}

QorSegment::Extent QorSegment::NextFree(Extent free) const {
    const std::size_t next = free ? m_image.From(free.start).Get(kNextFree) : m_image.Get(kFirstFree);
    if (next == 0)
        return {};
    if (next < free.End())  // the list ascends, which also bounds every walk
        ThrowArchiveException();
    return ExtentAt(next);
}

QorSegment::Neighbours QorSegment::FreeAround(Extent block) const {
    Neighbours free{{}, NextFree({})};
    // Ends with `before` as the last free block that starts below the block, and `after` as the
    // first that does not.
    while (free.after && free.after.start < block.start)
        free = {free.after, NextFree(free.after)};
    if (free.before.End() > block.start || (free.after && free.after.start < block.End()))
        ThrowArchiveException();  // the block is free already
    return free;
}

void QorSegment::SetSize(Extent block) const {
    m_image.From(block.start).Set(kBlockSize, ToWord(block.size));
}

// An empty `before` stands for the list head in the header; an empty `after` writes 0, the end of
// the list.
void QorSegment::Link(Extent before, Extent after) const {
    if (before)
        m_image.From(before.start).Set(kNextFree, ToWord(after.start));
    else
        m_image.Set(kFirstFree, ToWord(after.start));
    if (after)
        m_image.From(after.start).Set(kPreviousFree, ToWord(before.start));
}

void QorSegment::PutFree(Extent before, Extent free, Extent after) const {
    SetSize(free);
    Link(before, free);
    Link(free, after);
}

QorRecord QorSegment::GetBlock(std::size_t data) const {
    // The length comes from the stored size, so it can be more than the caller of Alloc asked for.
    return m_image.Slice(data, BlockOf(data).size - kSizeWord);
}

std::optional<std::size_t> QorSegment::Alloc(std::size_t size) const {
    if (m_image.Get(kClosed))
        return std::nullopt;
    const std::size_t needed = BlockSizeFor(size);
    Extent before;
    Extent free = NextFree({});
    while (free && free.size < needed)
        before = std::exchange(free, NextFree(free));
    if (!free)
        return std::nullopt;

    const Extent after = NextFree(free);
    // A rest too small to be a free block stays with the allocation. From 20 free bytes, 10 bytes
    // of data take 12 and leave 8, but 14 bytes need 16 and get all 20.
    if (free.size < needed + kSmallestBlock) {
        Link(before, after);
    } else {
        PutFree(before, {free.start + needed, free.size - needed}, after);
        SetSize({free.start, needed});
    }
    return free.start + kSizeWord;
}

void QorSegment::Free(std::size_t data) const {
    Extent block = BlockOf(data);
    auto [before, after] = FreeAround(block);
    // Merging with both neighbours keeps free space whole: freeing 24 to 34 between free blocks 12
    // to 24 and 34 to 50 leaves one block of 38 bytes at 12.
    if (after && after.start == block.End()) {
        block.size += after.size;
        after = NextFree(after);
    }
    if (before && before.End() == block.start) {
        SetSize({before.start, before.size + block.size});
        Link(before, after);
    } else {
        PutFree(before, block, after);
    }
}

bool QorSegment::Resize(std::size_t data, std::size_t size) const {
    const Extent block = BlockOf(data);
    const Extent resized{block.start, BlockSizeFor(size)};
    if (!NextFree({}))
        return false;
    // Too little would be left over for a free block, so the stored size stays as it is.
    if (block.size >= resized.size && block.size < resized.size + kSmallestBlock)
        return true;

    auto [before, after] = FreeAround(block);
    std::size_t room = block.size;
    if (after && after.start == block.End()) {
        room += after.size;
        after = NextFree(after);
    }
    // The room must fit exactly or leave a valid free block. With 28 needed, a room of 30 fails,
    // and nothing has been written by then.
    if (room == resized.size)
        Link(before, after);
    else if (room >= resized.size + kSmallestBlock)
        PutFree(before, {resized.End(), room - resized.size}, after);
    else
        return false;
    SetSize(resized);
    return true;
}

void QorSegment::ClearFreeBlocks() const {
    // Only the bytes behind the size and links are cleared, as the list must survive.
    for (Extent free = NextFree({}); free; free = NextFree(free))
        m_image.Slice(free.start + kSmallestBlock, free.size - kSmallestBlock).Fill(0);
}

}  // namespace ledgrove::qor
