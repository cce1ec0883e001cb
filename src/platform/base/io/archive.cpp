// Typed reading or writing of a file, for one pass.
#include "platform/base/io/archive.h"

#include <algorithm>
#include <cstring>

namespace ledgrove {

using Cause = CArchiveException::Cause;

namespace {

/// Most reads are of one value, whose copy the compiler then makes in place.
void CopyBytes(std::uint8_t* target, const std::uint8_t* source, std::size_t count) {
    switch (count) {
    case sizeof(std::uint8_t):
        *target = *source;
        break;
    case sizeof(std::uint16_t):
        std::memcpy(target, source, sizeof(std::uint16_t));
        break;
    case sizeof(std::uint32_t):
        std::memcpy(target, source, sizeof(std::uint32_t));
        break;
    case sizeof(std::uint64_t):
        std::memcpy(target, source, sizeof(std::uint64_t));
        break;
    default:
        std::memcpy(target, source, count);
    }
}

}  // namespace

void CArchive::ReadInto(MutableByteSpan buffer) {
    if (!IsLoading())
        ThrowArchiveException(Cause::WriteOnly);
    if (buffer.empty())
        return;
    if (const std::uint8_t* const bytes = TakeFromMemory(buffer.size())) {
        CopyBytes(buffer.data(), bytes, buffer.size());
        return;
    }
    // What stays is a read from another kind of file, or one that fails.
    if (m_file.GetPosition() + buffer.size() > m_readLimit || m_file.Read(buffer) != buffer.size())
        ThrowArchiveException(Cause::EndOfFile);
}

void CArchive::Skip(std::size_t count) {
    if (count > BytesLeft())
        ThrowArchiveException(Cause::EndOfFile);
    SeekFile(GetFilePosition() + count);
}

void CArchive::WriteBytes(ByteSpan bytes) {
    if (!IsStoring())
        ThrowArchiveException(Cause::ReadOnly);
    if (m_memory) {
        m_memory->Write(bytes);
    } else {
        m_file.Write(bytes);
    }
}

}  // namespace ledgrove
