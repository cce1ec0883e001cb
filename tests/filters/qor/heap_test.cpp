// The segment heap: allocation, chains, and images that make no sense.
#include <gmock/gmock.h>

#include "filters/qor/file/packing.h"
#include "filters/qor/heap/heap.h"
#include "platform/base/exceptions.h"

namespace ledgrove::qor {
namespace {

using testing::ElementsAre;

// Checks how a segment hands out and takes back blocks, how a heap grows and walks its chains of
// segments, and how runs of equal bytes are packed. The tests work upwards, from single segments
// to heaps that keep segments in numbered slots; the packing at the end needs neither. The
// expected sizes follow from 12 bytes at the head of a segment and 2 in front of a block's data.
// Damaged images and links must end in an archive exception, and a request too large for a heap in
// a memory exception.
std::vector<std::pair<int, std::size_t>> SegmentSizes(const QorHeap& heap) {
    std::vector<std::pair<int, std::size_t>> sizes;
    for (const auto& [slot, segment] : heap.GetSegments())
        sizes.emplace_back(slot, segment.GetSize());
    return sizes;
}

TEST(QorSegmentTest, SplitsAFreeBlockOnlyWhenTheRestCanStandAlone) {
    // Requests are rounded up to an even size of at least 4. With 16 bytes free, 10 and a block
    // header take 12 and would leave 4, too few for another block, so the request gets all 14.
    // With 18 free, the 6 that remain become a block.
    const struct { std::size_t free, request, data; } cases[] = {{100, 1, 4}, {100, 5, 6}, {16, 10, 14}, {18, 10, 10}};
    for (const auto& [free, request, data] : cases) {
        const QorSegment segment{QorSegment::kHeaderSize + free};
        EXPECT_EQ(segment.GetBlock(segment.Alloc(request).value()).GetSize(), data) << free << " " << request;
    }
    EXPECT_FALSE(QorSegment{28}.Alloc(15));
}

TEST(QorSegmentTest, MergesFreedNeighboursInAnyOrder) {
    std::array order{0, 1, 2};
    do {
        const QorSegment segment{100};
        const std::size_t blocks[] = {*segment.Alloc(10), *segment.Alloc(10), *segment.Alloc(10)};
        for (const int index : order)
            segment.Free(blocks[index]);
        // 14 and 86 make the whole 100, so this fits only when the freed blocks and the rest are
        // one block again.
        EXPECT_EQ(segment.Alloc(86), 14u);
    } while (std::ranges::next_permutation(order).found);
}

TEST(QorHeapTest, ResizesInPlaceWhenItCanAndElseMovesTheData) {
    QorHeap heap{Chain::Document};
    const QorHandle first = heap.StoreText("kept");
    EXPECT_EQ(heap.Realloc(first, 40), first);
    const QorHandle second = heap.Alloc(10);
    EXPECT_EQ(heap.Realloc(first, 20), first);
    // Shrinking from 40 to 20 frees 20 bytes, which is a header and exactly these 18, in front of
    // `second`.
    const QorHandle inTail = heap.Alloc(18);
    EXPECT_LT(inTail, second);

    const QorHandle moved = heap.Realloc(first, 60);
    EXPECT_NE(moved, first);
    EXPECT_EQ(heap.Text(moved), "kept");
    EXPECT_EQ(heap.Alloc(20), first);
    EXPECT_EQ(heap.Realloc(moved, 0), QorHandle::Null);
}

TEST(QorHeapTest, GrowsAChainByTwiceItsSizeOrWhatTheBlockNeeds) {
    QorHeap heap{Chain::Chart};
    heap.SetSegment(10, QorSegment{1000});
    EXPECT_EQ(SlotOf(heap.Alloc(1500)), 11);
    EXPECT_EQ(SlotOf(heap.Alloc(65000)), 12);
    // Slot 11 gets twice 1000. Doubling is not enough for slot 12: 65000 and 14 make 65014, which
    // is rounded up.
    EXPECT_THAT(SegmentSizes(heap), ElementsAre(std::pair{10, 1000}, std::pair{11, 2000}, std::pair{12, 65024}));
    EXPECT_EQ(heap.GetSegments().at(12).GetPrevious(), 11);
    EXPECT_THROW(heap.Alloc(65490), CMemoryException);
    // Cut to 16 bits, this size would be 8 and would seem to fit.
    EXPECT_THROW(heap.Alloc(65536 + 8), CMemoryException);

    heap.FreeSegmentChain(Chain::Chart);
    EXPECT_EQ(heap.GetSize(), 0u);
}

TEST(QorHeapTest, RefusesWhatLiesOutsideABlock) {
    QorHeap heap{Chain::Document};
    const QorHandle handle = heap.Store(AsBytes("unending"));
    for (const std::uint32_t wild : {0u, 0x000E0001u, 0x000EFFFFu, 0x00040000u, 0xFFF00000u, 0x00100000u})
        EXPECT_THROW(heap.At(static_cast<QorHandle>(wild)), CArchiveException) << wild;
    EXPECT_THROW(heap.Text(handle), CArchiveException);
    // The block has eight bytes, and a four-byte field at 5 would need a ninth.
    EXPECT_THROW(heap.At(handle).Get(Field<std::uint32_t>{5}), CArchiveException);
    EXPECT_THROW(heap.Array(handle, 3, 3), CArchiveException);
    // Two entries of four bytes fill the block, so the array itself is accepted and the index
    // fails.
    EXPECT_THROW(heap.Array(handle, 2, 4)[2], CArchiveException);
    heap.Free(handle);
    EXPECT_THROW(heap.Free(handle), CArchiveException);
}

TEST(QorHeapTest, StopsAtLinksThatRunInACircle) {
    Bytes image = ToBytes(QorSegment{100}.GetImage());
    image[16] = 12;  // the free block follows itself
    // 200 bytes fit nowhere, so the search has to follow the link.
    EXPECT_THROW(QorSegment{image}.Alloc(200), CArchiveException);

    QorHeap heap{Chain::Chart};
    heap.SetSegment(10, QorSegment{100});
    heap.GetSegments().at(10).SetNext(10);
    EXPECT_THROW(heap.Alloc(4), CArchiveException);
}

TEST(QorPackingTest, PacksRunsAndEscapes) {
    // 13 starts a run and is followed by the byte and a count of up to 255. A plain 13 is
    // therefore written as a run too. Runs end after 1000 bytes of input: three times 255 and 235,
    // then two loose zeros.
    const std::pair<Bytes, Bytes> cases[] = {
        {Bytes(300, 7), {13, 7, 255, 13, 7, 45}},
        {{13, 13, 13}, {13, 13, 3}},
        {{65, 65, 65}, {65, 65, 65}},
        {Bytes(1002, 0), {13, 0, 255, 13, 0, 255, 13, 0, 255, 13, 0, 235, 0, 0}},
    };
    for (const auto& [plain, packed] : cases) {
        EXPECT_EQ(QorRleCompress(plain), packed);
        EXPECT_EQ(QorRleExpand(packed, plain.size()), plain);
    }
    EXPECT_THROW(QorRleExpand(Bytes{1, 13, 7}, 1), CArchiveException);
    // These bytes stand for nine sevens, so a size of 8 fails just as 10 does: the size must match
    // exactly.
    EXPECT_THROW(QorRleExpand(Bytes{13, 7, 9}, 8), CArchiveException);
    EXPECT_THROW(QorRleExpand(Bytes{13, 7, 9}, 10), CArchiveException);
}

}  // namespace
}  // namespace ledgrove::qor
