// Sequences of bytes with a position: in memory, on disk, in global memory or in a COM stream.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/com/com_ptr.h"
#include "platform/base/io/bytes.h"
#include "platform/base/scope.h"
#include "platform/base/system/handles.h"

namespace ledgrove {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

/// Failures throw CFileException. Nothing here buffers: parse and build whole files in a CMemFile.
class CFile : NonCopyable {
public:
    virtual ~CFile() = default;

    /// Answers how many bytes were read: fewer than asked only at the end.
    virtual std::size_t Read(MutableByteSpan buffer) = 0;
    virtual void Write(ByteSpan bytes) = 0;

    virtual std::size_t GetPosition() const = 0;
    /// The position may lie behind the end; a write there fills the gap.
    virtual void SeekTo(std::size_t position) = 0;
    virtual std::size_t GetLength() const = 0;

    /// Answers the new position.
    std::size_t Seek(std::int64_t offset, SeekOrigin origin);
    void SeekToBegin() { SeekTo(0); }

    std::size_t BytesLeft() const;
    Bytes ReadToEnd();
};

class CMemFile final : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(Bytes bytes) : m_bytes(std::move(bytes)) {}
    explicit CMemFile(ByteSpan bytes) : m_bytes(ToBytes(bytes)) {}
    /// Reads bytes that their owner keeps, unchanged, for as long as the file lives, without a copy of them; the
    /// first write copies them.
    struct Borrow {};
    CMemFile(Borrow, ByteSpan bytes) : m_borrowed(bytes), m_isBorrowed(true) {}

    std::size_t Read(MutableByteSpan buffer) override;
    void Write(ByteSpan bytes) override;
    std::size_t GetPosition() const override { return m_position; }
    void SeekTo(std::size_t position) override { m_position = position; }
    std::size_t GetLength() const override { return GetContents().size(); }

    /// What the file holds, borrowed or its own.
    ByteSpan GetContents() const { return m_isBorrowed ? m_borrowed : ByteSpan{m_bytes}; }
    /// Throws for a file that borrows its bytes.
    const Bytes& GetBytes() const;
    /// Makes room for that many bytes in all, so that writing them copies nothing twice.
    void Reserve(std::size_t size);
    /// Leaves the file empty.
    Bytes TakeBytes();

private:
    /// Copies borrowed bytes, before a change.
    void Own();

    Bytes m_bytes;
    ByteSpan m_borrowed;
    bool m_isBorrowed = false;
    std::size_t m_position = 0;
};

class CDiskFile final : public CFile {
public:
    enum class Access {
        Read,    ///< an existing file, which others may read and write meanwhile
        Create,  ///< a new or emptied file; see AtomicFile for replacing a user's file
    };

    CDiskFile(std::string path, Access access);

    std::size_t Read(MutableByteSpan buffer) override;
    void Write(ByteSpan bytes) override;
    std::size_t GetPosition() const override;
    void SeekTo(std::size_t position) override;
    std::size_t GetLength() const override;

    /// Waits until what was written is on the disk.
    void Flush();
    /// The system's handle of the open file.
    HANDLE GetHandle() const { return m_handle.get(); }

private:
    void Check(BOOL succeeded) const;

    std::string m_path;
    KernelHandle m_handle;
};

class CStreamFile final : public CFile {
public:
    explicit CStreamFile(ComPtr<IStream> stream) : m_stream(std::move(stream)) {}
    /// Over a global memory block, which stays the caller's.
    explicit CStreamFile(const GlobalBlock& block);

    std::size_t Read(MutableByteSpan buffer) override;
    void Write(ByteSpan bytes) override;
    std::size_t GetPosition() const override;
    void SeekTo(std::size_t position) override;
    std::size_t GetLength() const override;

private:
    ComPtr<IStream> m_stream;
};

/// Written straight into global memory that a stream owns, in place of bytes of its own that a receiver of global
/// memory would be given a copy of: the stream then holds exactly what was written, and lends its memory as it is.
class CGlobalFile final : public CFile {
public:
    /// With room for that many bytes; writing beyond it takes more.
    explicit CGlobalFile(std::size_t room = 0);
    ~CGlobalFile() override;

    std::size_t Read(MutableByteSpan buffer) override;
    void Write(ByteSpan bytes) override;
    std::size_t GetPosition() const override { return m_position; }
    void SeekTo(std::size_t position) override { m_position = position; }
    std::size_t GetLength() const override { return m_length; }

    /// The stream, its memory cut to what was written; the file is empty afterwards.
    ComPtr<IStream> TakeStream();

private:
    void Lock();
    void Unlock();
    /// At least that many bytes in all, and never less than doubling, so that a long file moves in few steps.
    void MakeRoom(std::size_t size);

    ComPtr<IStream> m_stream;
    HGLOBAL m_block = nullptr;
    std::uint8_t* m_data = nullptr;
    std::size_t m_room = 0;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
};

/// The global memory of a stream that CreateStreamOnHGlobal made, which stays the stream's.
HGLOBAL GetStreamGlobal(IStream& stream);

/// Throws CFileException.
Bytes ReadWholeFile(const std::string& path);

}  // namespace ledgrove
