// Whole compound files in memory, which is where a document reads and builds its file.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"
#include "platform/base/io/compound_check.h"
#include "platform/base/io/memory_lock_bytes.h"

namespace ledgrove {

/// A new compound file whose bytes can be taken while elements of it are open.
class CompoundImageBuilder {
public:
    CompoundImageBuilder();

    const ComPtr<IStorage>& GetStorage() const { return m_storage; }
    /// Commits the storage, and answers the file. Later changes to the storage leave the answer as it is.
    SharedBytes Commit() const;

private:
    ComPtr<MemoryLockBytes> m_bytes = MakeRef<MemoryLockBytes>();
    ComPtr<IStorage> m_storage;
};

}  // namespace ledgrove
