// The bytes under a compound file that lives in memory.
#pragma once

#include "platform/base/com/com_object.h"
#include "platform/base/io/bytes.h"

namespace ledgrove {

/// Grows by doubling, where global memory is copied each time the file takes another sector, so building a file in
/// memory costs what it holds. Like global memory it holds at most 4 GiB, and its new bytes are zeros. Its bytes are
/// shared with those who asked for them until the file changes, and only then copied.
class MemoryLockBytes final : public ComObject<ILockBytes> {
public:
    MemoryLockBytes() = default;
    explicit MemoryLockBytes(SharedBytes bytes) : m_bytes{std::move(bytes)} {}

    /// What the file holds now; it stays so when the file changes.
    SharedBytes Share() const { return m_bytes; }

    STDMETHODIMP ReadAt(ULARGE_INTEGER offset, void* buffer, ULONG count, ULONG* read) override;
    STDMETHODIMP WriteAt(ULARGE_INTEGER offset, const void* buffer, ULONG count, ULONG* written) override;
    STDMETHODIMP Flush() override { return S_OK; }
    STDMETHODIMP SetSize(ULARGE_INTEGER size) override;
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP Stat(STATSTG* status, DWORD flags) override;

private:
    /// The bytes, grown or cut to the size, and copied first unless they are this object's alone. Throws bad_alloc.
    Bytes& Change(std::size_t size);

    /// What the file holds.
    SharedBytes m_bytes = std::make_shared<const Bytes>();
    /// The same bytes when this object made them, which it may change while nobody else holds them.
    std::shared_ptr<Bytes> m_own;
};

}  // namespace ledgrove
