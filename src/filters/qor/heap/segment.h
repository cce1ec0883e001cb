// One segment of a heap: a memory image with a header, blocks and a free list.
#pragma once

#include <optional>

#include "filters/qor/heap/record.h"

namespace ledgrove::qor {

/// A view, as QorRecord is. Blocks are named by the offset of their data. An image whose sizes or links make no sense
/// throws CArchiveException when they are followed.
class QorSegment {
public:
    static constexpr std::size_t kHeaderSize = 12;
    static constexpr std::size_t kMaxSize = 65500;

    /// An empty segment.
    explicit QorSegment(std::size_t size);
    /// A stored one.
    explicit QorSegment(Bytes image);

    ByteSpan GetImage() const { return m_image.GetBytes(); }
    std::size_t GetSize() const { return m_image.GetSize(); }

    /// The slots of its neighbours in a chain; 0 for none.
    int GetPrevious() const;
    int GetNext() const;
    void SetPrevious(int slot) const;
    void SetNext(int slot) const;

    QorRecord GetBlock(std::size_t data) const;
    /// First fit. Nothing when there is no room, or the segment is closed to allocation.
    std::optional<std::size_t> Alloc(std::size_t size) const;
    void Free(std::size_t data) const;
    /// Answers whether the block could take the new size where it lies.
    bool Resize(std::size_t data, std::size_t size) const;
    void ClearFreeBlocks() const;

private:
    struct Extent {
        std::size_t start = 0;
        std::size_t size = 0;

        std::size_t End() const { return start + size; }
        explicit operator bool() const { return start != 0; }
    };
    /// The nearest free blocks on either side of a block.
    struct Neighbours {
        Extent before;
        Extent after;
    };

    Extent ExtentAt(std::size_t start) const;
    Extent BlockOf(std::size_t data) const;
    /// The first free block for an empty extent.
    Extent NextFree(Extent free) const;
    Neighbours FreeAround(Extent block) const;
    void SetSize(Extent block) const;
    void Link(Extent before, Extent after) const;
    /// Writes a free block and links it between two others.
    void PutFree(Extent before, Extent free, Extent after) const;

    QorRecord m_image;
};

}  // namespace ledgrove::qor
