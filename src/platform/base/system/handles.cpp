// Global memory blocks.
#include "platform/base/system/handles.h"

#include <algorithm>

#include "platform/base/exceptions.h"

namespace ledgrove {

GlobalBlock GlobalBlock::Allocate(std::size_t size) {
    GlobalBlock block{::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size)};
    if (!block)
        throw CMemoryException{};
    return block;
}

GlobalBlock GlobalBlock::FromBytes(ByteSpan bytes) {
    GlobalBlock block = Allocate(bytes.size());
    const LockedGlobal locked{block.Get()};
    if (locked.GetBytes().size() < bytes.size())
        throw CMemoryException{};
    std::ranges::copy(bytes, locked.GetBytes().begin());
    return block;
}

LockedGlobal::LockedGlobal(HGLOBAL block) : m_block(block) {
    if (void* data = block ? ::GlobalLock(block) : nullptr)
        m_bytes = {static_cast<std::uint8_t*>(data), ::GlobalSize(block)};
}

LockedGlobal::~LockedGlobal() {
    if (m_bytes.data())
        ::GlobalUnlock(m_block);
}

Bytes ReadGlobal(HGLOBAL block) {
    return ToBytes(LockedGlobal{block}.GetBytes());
}

}  // namespace ledgrove
