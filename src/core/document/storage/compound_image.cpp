// Builds a compound file in memory.
#include "core/document/storage/compound_image.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"

namespace ledgrove {

CompoundImageBuilder::CompoundImageBuilder() {
    ThrowIfFailed(::CreateILockBytesOnHGlobal(nullptr, TRUE, m_bytes.Put()));
    ThrowIfFailed(::StgCreateDocfileOnILockBytes(m_bytes.Get(), STGM_CREATE | kStorageReadWrite, 0, m_storage.Put()));
}

Bytes CompoundImageBuilder::Commit() const {
    ThrowIfFailed(m_storage->Commit(STGC_DEFAULT));
    STATSTG status{};
    ThrowIfFailed(m_bytes->Stat(&status, STATFLAG_NONAME));
    Bytes image(status.cbSize.LowPart);
    ULONG read = 0;
    ThrowIfFailed(m_bytes->ReadAt({}, image.data(), status.cbSize.LowPart, &read));
    return image;
}

}  // namespace ledgrove
