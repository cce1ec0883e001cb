// Typed reading or writing of a file, for one pass.
#pragma once

#include <limits>

#include "platform/base/exceptions.h"
#include "platform/base/io/bytes.h"
#include "platform/base/io/file.h"

namespace ledgrove {

enum class ArchiveMode { Store, Load };

/// The reads and writes are those of ByteSource and ByteSink. An archive has no buffer and no position of its own, so
/// callers may read, write and seek its file at any time, and there is nothing to flush or close.
class CArchive : public ByteSource, public ByteSink, NonCopyable {
public:
    CArchive(CFile& file, ArchiveMode mode) : m_file(file), m_memory(dynamic_cast<CMemFile*>(&file)), m_mode(mode) {}
    virtual ~CArchive() = default;

    bool IsLoading() const { return m_mode == ArchiveMode::Load; }
    bool IsStoring() const { return m_mode == ArchiveMode::Store; }
    ArchiveMode GetMode() const { return m_mode; }
    CFile& GetFile() const { return m_file; }

    /// Up to the end of the open record, when there is one; else up to the end of the file.
    std::size_t BytesLeft() const final;
    void ReadInto(MutableByteSpan buffer) final;
    void Skip(std::size_t count) final;
    void WriteBytes(ByteSpan bytes) final;

protected:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    std::size_t GetFilePosition() const { return m_memory ? m_memory->GetPosition() : m_file.GetPosition(); }
    void SeekFile(std::size_t position) {
        if (m_memory) {
            m_memory->SeekTo(position);
        } else {
            m_file.SeekTo(position);
        }
    }

    /// The file position that reads may not pass.
    std::size_t m_readLimit = kNoLimit;

private:
    CFile& m_file;
    /// The same file when it lies in memory, which is read and written without a virtual call for each value.
    CMemFile* m_memory;
    ArchiveMode m_mode;
};

}  // namespace ledgrove
