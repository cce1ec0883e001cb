// Typed reading or writing of a file, for one pass.
#include "platform/base/io/archive.h"

#include <algorithm>

namespace ledgrove {

using Cause = CArchiveException::Cause;

std::size_t CArchive::BytesLeft() const {
    const std::size_t end = std::min(m_readLimit, m_file.GetLength());
    return end - std::min(end, m_file.GetPosition());
}

void CArchive::ReadInto(MutableByteSpan buffer) {
    if (!IsLoading())
        ThrowArchiveException(Cause::WriteOnly);
    if (buffer.empty())
        return;
    if (m_file.GetPosition() + buffer.size() > m_readLimit || m_file.Read(buffer) != buffer.size())
        ThrowArchiveException(Cause::EndOfFile);
}

void CArchive::Skip(std::size_t count) {
    if (count > BytesLeft())
        ThrowArchiveException(Cause::EndOfFile);
    m_file.SeekTo(m_file.GetPosition() + count);
}

void CArchive::WriteBytes(ByteSpan bytes) {
    if (!IsStoring())
        ThrowArchiveException(Cause::ReadOnly);
    m_file.Write(bytes);
}

}  // namespace ledgrove
