// Stored forms written into memory and read back, for the tests of each format.
#pragma once

#include "platform/base/io/file.h"
#include "platform/base/io/record_archive.h"

#include <functional>

namespace ledgrove::test {

/// What `write` puts into a storing archive over memory. The archive is a record archive unless another is named.
template <class Archive = CArchiveEx, class Writer>
Bytes StoreBytes(Writer&& write) {
    CMemFile file;
    Archive ar{file, ArchiveMode::Store};
    std::invoke(write, ar);
    return file.TakeBytes();
}

/// What `read` answers from a loading archive over the bytes.
template <class Archive = CArchiveEx, class Reader>
auto LoadBytes(ByteSpan bytes, Reader&& read) {
    CMemFile file{bytes};
    Archive ar{file, ArchiveMode::Load};
    return std::invoke(read, ar);
}

}  // namespace ledgrove::test
