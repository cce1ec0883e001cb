// Whole compound files in memory, which is where a document reads and builds its file.
#pragma once

#include "platform/base/bytes.h"
#include "platform/base/com/com_ptr.h"

namespace ledgrove {

/// Whether the bytes open with the signature of a compound file.
bool IsCompoundImage(ByteSpan image);
/// Throws CArchiveException unless every chain and every directory entry of the file lies inside it, once. The system
/// reads a cut-off file as if zeros followed, and can loop for ever on a damaged one.
void CheckCompoundImage(ByteSpan image);
/// A storage over a copy of the checked bytes.
ComPtr<IStorage> OpenCompoundImage(ByteSpan image);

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
