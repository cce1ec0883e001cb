// Typed reading or writing of a file, for one pass.
#pragma once

#include <algorithm>
#include <cstring>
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

    /// The reads of ByteSource, which a file in memory answers without a call for each value.
    template <Scalar T>
    T Read() {
        if (const std::uint8_t* const bytes = TakeFromMemory(sizeof(T))) {
            T value;
            std::memcpy(&value, bytes, sizeof value);
            return value;
        }
        return ByteSource::Read<T>();
    }
    template <Scalar Stored = std::int32_t>
    bool ReadBool() {
        return Read<Stored>() != 0;
    }
    template <Scalar Stored = std::int32_t>
    std::size_t ReadCheckedCount(std::size_t elementSize) {
        return CheckCount(Read<Stored>(), elementSize);
    }

    /// Up to the end of the open record, when there is one; else up to the end of the file.
    std::size_t BytesLeft() const final {
        const std::size_t end = std::min(m_readLimit, m_memory ? m_memory->GetLength() : m_file.GetLength());
        return end - std::min(end, GetFilePosition());
    }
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

    /// The next `count` bytes of a file in memory, which are then behind the position; null when the file does not lie
    /// in memory, or the bytes are not all there to read, which ReadInto then deals with.
    const std::uint8_t* TakeFromMemory(std::size_t count) {
        if (!m_memory || !IsLoading())
            return nullptr;
        const std::size_t position = m_memory->GetPosition();
        const ByteSpan bytes = m_memory->GetContents();
        const std::size_t end = std::min(m_readLimit, bytes.size());
        if (position > end || count > end - position)
            return nullptr;
        m_memory->SeekTo(position + count);
        return bytes.data() + position;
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
