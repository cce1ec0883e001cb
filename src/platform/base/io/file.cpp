// Files in memory, on disk and in COM streams.
#include "platform/base/io/file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/base/exceptions.h"

namespace ledgrove {
namespace {

/// The low word of a storage result is the Win32 error that it stands for.
void CheckStream(HRESULT result) {
    // Success codes other than S_OK, such as S_FALSE, pass.
    if (FAILED(result))
        throw CFileException::FromSystemError(HRESULT_CODE(result));
}

/// The longest single value that a write copies.
constexpr std::size_t kLongestValue = sizeof(std::uint64_t);

LARGE_INTEGER ToOffset(std::size_t position) {
    return {.QuadPart = static_cast<LONGLONG>(position)};
}

}  // namespace

// Only a target before the beginning is refused. In a file of 100 bytes, -10 from the end gives
// 90, while -101 gives -1 and throws before the cast could turn it into a huge position.
std::size_t CFile::Seek(std::int64_t offset, SeekOrigin origin) {
    const std::size_t base = origin == SeekOrigin::Begin ? 0 : origin == SeekOrigin::End ? GetLength() : GetPosition();
    const std::int64_t target = static_cast<std::int64_t>(base) + offset;
    if (target < 0)
        throw CFileException{CFileException::Cause::BadSeek};
    SeekTo(static_cast<std::size_t>(target));
    return static_cast<std::size_t>(target);
}

std::size_t CFile::BytesLeft() const {
    const std::size_t length = GetLength();
    // The smaller value keeps the subtraction from wrapping when the position lies behind the end:
    // length 10 and position 15 leave 0.
    return length - std::min(length, GetPosition());
}

// Starts at the current position, not at the beginning, and cuts the buffer to what Read
// delivered, so no unread zeros stay at its end.
Bytes CFile::ReadToEnd() {
    Bytes bytes(BytesLeft());
    if (!bytes.empty())
        bytes.resize(Read(bytes));
    return bytes;
}

std::size_t CMemFile::Read(MutableByteSpan buffer) {
    const ByteSpan contents = GetContents();
    // Catches a position behind the end too, so the subtraction below cannot wrap.
    if (m_position >= contents.size() || buffer.empty())
        return 0;
    const std::size_t count = std::min(buffer.size(), contents.size() - m_position);
    std::memcpy(buffer.data(), contents.data() + m_position, count);
    m_position += count;
    return count;
}

const Bytes& CMemFile::GetBytes() const {
    if (m_isBorrowed)
        throw CException{"a file in memory that borrows its bytes has none of its own"};
    return m_bytes;
}

// Changes where GetContents looks, but not the position, so a write goes on where reading stopped.
// Does nothing for a file that owns its bytes.
void CMemFile::Own() {
    if (m_isBorrowed) {
        m_bytes = ToBytes(m_borrowed);
        m_borrowed = {};
        m_isBorrowed = false;
    }
}

void CMemFile::Reserve(std::size_t size) {
    // Must come first: taking over the borrowed bytes replaces m_bytes, and the reserved room
    // would go with it.
    Own();
    m_bytes.reserve(size);
}

void CMemFile::Write(ByteSpan bytes) {
    // An empty write changes nothing: borrowed bytes stay borrowed, and a gap behind the end stays
    // unfilled.
    if (bytes.empty())
        return;
    Own();
    if (m_position == m_bytes.size()) {
        // Appending copies once, where growing first would also clear what is then overwritten. Most writes are of
        // one value, which is cheaper to copy byte by byte than through a call.
        if (bytes.size() <= kLongestValue) {
            for (const std::uint8_t byte : bytes)
                m_bytes.push_back(byte);
        } else {
            m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        }
        m_position = m_bytes.size();
        return;
    }
    // Covers overwriting and gaps. With 4 bytes held and the position at 10, writing 3 grows the
    // file to 13, and the resize sets bytes 4 to 9 to zero.
    const std::size_t end = m_position + bytes.size();
    if (end > m_bytes.size())
        m_bytes.resize(end);
    std::memcpy(m_bytes.data() + m_position, bytes.data(), bytes.size());
    m_position = end;
}

// A borrowing file hands out a copy, and its owner's bytes stay untouched.
Bytes CMemFile::TakeBytes() {
    Own();
    m_position = 0;
    return std::exchange(m_bytes, {});
}

// A file being created is shared with nobody, so other attempts to open it fail until this handle
// closes.
CDiskFile::CDiskFile(std::string path, Access access) : m_path(std::move(path)) {
    const bool reading = access == Access::Read;
    m_handle = AdoptFileHandle(::CreateFileA(m_path.c_str(), reading ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE,
                                             reading ? FILE_SHARE_READ | FILE_SHARE_WRITE : 0, nullptr,
                                             reading ? OPEN_EXISTING : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    Check(m_handle != nullptr);
}

void CDiskFile::Check(BOOL succeeded) const {
    if (!succeeded) {
        // Taken before anything else runs, as another system call could replace the error.
        const DWORD error = ::GetLastError();
        throw CFileException::FromSystemError(error, m_path);
    }
}

std::size_t CDiskFile::Read(MutableByteSpan buffer) {
    DWORD count = 0;
    Check(::ReadFile(m_handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &count, nullptr));
    return count;
}

void CDiskFile::Write(ByteSpan bytes) {
    if (bytes.empty())
        return;
    DWORD count = 0;
    Check(::WriteFile(m_handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr));
    // WriteFile can succeed and still write less than asked; that counts as a full disk.
    if (count != bytes.size())
        throw CFileException{CFileException::Cause::DiskFull, m_path};
}

std::size_t CDiskFile::GetPosition() const {
    LARGE_INTEGER position{};
    // Moving by nothing from the current place only reports it.
    Check(::SetFilePointerEx(m_handle.get(), {}, &position, FILE_CURRENT));
    return static_cast<std::size_t>(position.QuadPart);
}

void CDiskFile::SeekTo(std::size_t position) {
    Check(::SetFilePointerEx(m_handle.get(), ToOffset(position), nullptr, FILE_BEGIN));
}

std::size_t CDiskFile::GetLength() const {
    LARGE_INTEGER length{};
    Check(::GetFileSizeEx(m_handle.get(), &length));
    return static_cast<std::size_t>(length.QuadPart);
}

void CDiskFile::Flush() {
    Check(::FlushFileBuffers(m_handle.get()));
}

CStreamFile::CStreamFile(const GlobalBlock& block) {
    // FALSE keeps the stream from freeing the block when it is released.
    ThrowIfFailed(::CreateStreamOnHGlobal(block.Get(), FALSE, m_stream.Put()));
}

std::size_t CStreamFile::Read(MutableByteSpan buffer) {
    if (buffer.empty())
        return 0;
    ULONG count = 0;
    CheckStream(m_stream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &count));
    return count;
}

void CStreamFile::Write(ByteSpan bytes) {
    if (bytes.empty())
        return;
    ULONG count = 0;
    CheckStream(m_stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &count));
    if (count != bytes.size())
        throw CFileException{CFileException::Cause::DiskFull};
}

std::size_t CStreamFile::GetPosition() const {
    ULARGE_INTEGER position{};
    CheckStream(m_stream->Seek({}, STREAM_SEEK_CUR, &position));
    return static_cast<std::size_t>(position.QuadPart);
}

void CStreamFile::SeekTo(std::size_t position) {
    CheckStream(m_stream->Seek(ToOffset(position), STREAM_SEEK_SET, nullptr));
}

std::size_t CStreamFile::GetLength() const {
    STATSTG status{};
    // Without this flag the system may allocate a name that the caller has to free.
    CheckStream(m_stream->Stat(&status, STATFLAG_NONAME));
    return static_cast<std::size_t>(status.cbSize.QuadPart);
}

CGlobalFile::CGlobalFile(std::size_t room) {
    ThrowIfFailed(::CreateStreamOnHGlobal(nullptr, TRUE, m_stream.Put()));
    // Must precede MakeRoom, which locks this block. With no room asked for, MakeRoom returns at
    // once and nothing is locked yet.
    m_block = GetStreamGlobal(*m_stream);
    MakeRoom(room);
}

CGlobalFile::~CGlobalFile() {
    // Runs before the members are destroyed, so the lock is given back while the stream still
    // holds the block.
    Unlock();
}

void CGlobalFile::Lock() {
    // A block without room is not locked, and one that is locked already is not locked again, so a
    // single Unlock always suffices.
    if (m_room > 0 && !m_data) {
        m_data = static_cast<std::uint8_t*>(::GlobalLock(m_block));
        if (!m_data)
            throw CMemoryException{};
    }
}

void CGlobalFile::Unlock() {
    // Clearing the pointer makes a second call harmless.
    if (std::exchange(m_data, nullptr))
        ::GlobalUnlock(m_block);
}

void CGlobalFile::MakeRoom(std::size_t size) {
    if (size <= m_room)
        return;
    // With 64 bytes of room, a need for 65 gives 128, and a need for 200 gives 200.
    const std::size_t room = std::max(size, 2 * m_room);
    // The system may move the block as it grows, which it does only while nobody holds it locked.
    Unlock();
    if (FAILED(m_stream->SetSize({.QuadPart = room})))
        throw CMemoryException{};
    // Set before Lock, which does nothing while the room is 0. Locking again also fetches the
    // block's address, which may have changed.
    m_room = room;
    Lock();
}

std::size_t CGlobalFile::Read(MutableByteSpan buffer) {
    // Bounded by the length, not the room, so bytes never written are not handed out.
    if (m_position >= m_length || buffer.empty())
        return 0;
    const std::size_t count = std::min(buffer.size(), m_length - m_position);
    std::memcpy(buffer.data(), m_data + m_position, count);
    m_position += count;
    return count;
}

void CGlobalFile::Write(ByteSpan bytes) {
    if (bytes.empty())
        return;
    // Room is made before any address is formed from m_data, because growing can move the block.
    const std::size_t end = m_position + bytes.size();
    if (end > m_room)
        MakeRoom(end);
    // A write behind the end fills the gap: the room beyond the end holds whatever the system left there.
    if (m_position > m_length)
        std::memset(m_data + m_length, 0, m_position - m_length);
    // Most writes are of one value, which is cheaper to copy byte by byte than through a call.
    std::uint8_t* const target = m_data + m_position;
    if (bytes.size() <= kLongestValue) {
        for (std::size_t index = 0; index < bytes.size(); ++index)
            target[index] = bytes[index];
    } else {
        std::memcpy(target, bytes.data(), bytes.size());
    }
    m_position = end;
    // Overwriting earlier bytes leaves the length as it is.
    if (end > m_length)
        m_length = end;
}

// Writes go to the memory directly and never move the stream's own position, so the receiver
// starts reading at the beginning.
ComPtr<IStream> CGlobalFile::TakeStream() {
    Unlock();
    // Cuts off spare room: 128 bytes of room with 100 written become 100. The lock must be gone by
    // then, as the block is resized.
    CheckStream(m_stream->SetSize({.QuadPart = m_length}));
    // With the room at 0, the next write has to go through MakeRoom, which locks the new block.
    m_room = m_length = m_position = 0;
    ComPtr<IStream> stream = std::exchange(m_stream, nullptr);
    // Left empty, and usable: a file that writes again starts a stream of its own.
    ThrowIfFailed(::CreateStreamOnHGlobal(nullptr, TRUE, m_stream.Put()));
    // The old handle belongs to the stream being returned and must not be used here again.
    m_block = GetStreamGlobal(*m_stream);
    return stream;
}

HGLOBAL GetStreamGlobal(IStream& stream) {
    HGLOBAL block = nullptr;
    ThrowIfFailed(::GetHGlobalFromStream(&stream, &block));
    return block;
}

Bytes ReadWholeFile(const std::string& path) {
    return CDiskFile{path, CDiskFile::Access::Read}.ReadToEnd();
}

}  // namespace ledgrove
