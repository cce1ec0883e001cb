// The bytes under a compound file that lives in memory.
#include "platform/base/io/memory_lock_bytes.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace ledgrove {
namespace {

// Serves a compound file's reads and writes from a byte vector that is shared until it changes.
// Reads go straight to m_bytes, while WriteAt and SetSize go through Change, which makes a private
// copy first when somebody else may hold the vector. From then on m_bytes and m_own point to the
// same vector; bytes handed in from outside leave m_own empty, so the first change copies them.
constexpr std::uint64_t kMostBytes = std::numeric_limits<ULONG>::max();

/// A stream is written in one step and its allocation sectors after it in small ones, which should find room.
std::size_t GrownCapacity(std::size_t wanted, std::size_t capacity) {
    // From a capacity of 1000, a wanted 1200 gives max(1800, 2000) = 2000, and a wanted 10000
    // gives 15000.
    return std::max(wanted + wanted / 2, 2 * capacity);
}

}  // namespace

Bytes& MemoryLockBytes::Change(std::size_t size) {
    // Held here twice, as the bytes and as their owner, and by nobody else.
    constexpr long kOnlyHere = 2;
    // A third holder means that a result of Share is still in use, and changing the vector in
    // place would alter it.
    if (!m_own || m_own.use_count() > kOnlyHere) {
        auto copy = std::make_shared<Bytes>();
        copy->reserve(size > m_bytes->size() ? GrownCapacity(size, m_bytes->size()) : m_bytes->size());
        copy->assign(m_bytes->begin(), m_bytes->end());
        m_own = std::move(copy);
        m_bytes = m_own;
    }
    if (size > m_own->capacity())
        m_own->reserve(GrownCapacity(size, m_own->capacity()));
    m_own->resize(size);
    return *m_own;
}

STDMETHODIMP MemoryLockBytes::ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) {
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    const Bytes& bytes = *m_bytes;
    // An offset equal to the size is no error: it reads 0 bytes and answers S_OK.
    if (offset.QuadPart > bytes.size())
        return E_FAIL;
    const auto start = static_cast<std::size_t>(offset.QuadPart);
    const std::size_t taken = std::min<std::size_t>(count, bytes.size() - start);
    if (taken > 0)
        std::memcpy(buffer, bytes.data() + start, taken);
    if (read)
        *read = static_cast<ULONG>(taken);
    return S_OK;
}

STDMETHODIMP MemoryLockBytes::WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) {
    if (!buffer)
        return STG_E_INVALIDPOINTER;
    if (written)
        *written = 0;
    if (count == 0)
        return S_OK;
    // Subtracting from the limit avoids a sum that could wrap: for 16 bytes the last offset
    // allowed is 4294967279.
    if (offset.QuadPart > kMostBytes - count)
        return STG_E_MEDIUMFULL;
    try {
        const auto start = static_cast<std::size_t>(offset.QuadPart);
        // The larger size wins, so a write inside the file never cuts it: in 100 bytes, 4 at
        // offset 10 leave 100, and 4 at offset 98 make 102.
        Bytes& bytes = Change(std::max(m_bytes->size(), start + std::size_t{count}));
        std::memcpy(bytes.data() + start, buffer, count);
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
    if (written)
        *written = count;
    return S_OK;
}

STDMETHODIMP MemoryLockBytes::SetSize(ULARGE_INTEGER size) {
    if (size.QuadPart > kMostBytes)
        return STG_E_INVALIDFUNCTION;
    try {
        Change(static_cast<std::size_t>(size.QuadPart));
        return S_OK;
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
}

STDMETHODIMP MemoryLockBytes::Stat(STATSTG* status, DWORD) {
    if (!status)
        return STG_E_INVALIDPOINTER;
    *status = {};
    status->type = STGTY_LOCKBYTES;
    status->cbSize.QuadPart = m_bytes->size();
    return S_OK;
}

}  // namespace ledgrove
