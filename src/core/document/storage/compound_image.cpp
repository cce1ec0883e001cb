// Builds a compound file in memory.
#include "core/document/storage/compound_image.h"

#include "platform/base/exceptions.h"
#include "platform/base/io/storage.h"

namespace ledgrove {

// Lays a writable compound storage over a byte array in memory; Commit has to flush the storage
// before the array's bytes are shared.
CompoundImageBuilder::CompoundImageBuilder() {
    ThrowIfFailed(::StgCreateDocfileOnILockBytes(m_bytes.Get(), STGM_CREATE | kStorageReadWrite, 0, m_storage.Put()));
}

SharedBytes CompoundImageBuilder::Commit() const {
    ThrowIfFailed(m_storage->Commit(STGC_DEFAULT));
    return m_bytes->Share();
}

}  // namespace ledgrove
