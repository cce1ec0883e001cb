// Whole compound files in memory, which is where a document reads and builds its file.
#pragma once

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"
#include "platform/base/io/compound_check.h"

namespace ledgrove {

/// A new compound file whose bytes can be taken while elements of it are open.
class CompoundImageBuilder {
public:
    CompoundImageBuilder();

    const ComPtr<IStorage>& GetStorage() const { return m_storage; }
    /// Commits the storage, and answers the file.
    Bytes Commit() const;

private:
    ComPtr<ILockBytes> m_bytes;
    ComPtr<IStorage> m_storage;
};

}  // namespace ledgrove
