// Owners of Windows handles and of global memory blocks.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/base/io/bytes.h"
#include "platform/base/scope.h"
#include "platform/base/system/win32.h"

namespace ledgrove {

template <auto Close>
struct HandleCloser {
    template <class Handle>
    void operator()(Handle handle) const noexcept {
        Close(handle);
    }
};

/// Owns a handle that `Close` gives back: `UniqueHandle<HMENU, DestroyMenu>`.
template <class Handle, auto Close>
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<Handle>, HandleCloser<Close>>;

using KernelHandle = UniqueHandle<HANDLE, CloseHandle>;
using LibraryHandle = UniqueHandle<HMODULE, FreeLibrary>;

/// Memory from the COM task allocator.
template <class T>
using TaskMemory = std::unique_ptr<T, HandleCloser<CoTaskMemFree>>;

/// Takes the result of CreateFile and its like; INVALID_HANDLE_VALUE gives an empty owner.
inline KernelHandle AdoptFileHandle(HANDLE handle) {
    return KernelHandle{handle == INVALID_HANDLE_VALUE ? nullptr : handle};
}

/// The function of that name or ordinal in a library, or null.
template <class Function>
Function* FindExport(HMODULE library, const char* name) {
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

/// Owns a movable global memory block, as the clipboard and OLE exchange them.
class GlobalBlock {
public:
    GlobalBlock() = default;
    /// Takes the block over.
    explicit GlobalBlock(HGLOBAL block) : m_block(block) {}

    /// A zero-filled block. Throws CMemoryException.
    static GlobalBlock Allocate(std::size_t size);
    static GlobalBlock FromBytes(ByteSpan bytes);

    HGLOBAL Get() const { return m_block.get(); }
    /// Hands the block to the caller, or to the system call that takes it.
    [[nodiscard]] HGLOBAL Detach() { return m_block.release(); }
    explicit operator bool() const { return m_block != nullptr; }

private:
    UniqueHandle<HGLOBAL, GlobalFree> m_block;
};

/// The bytes of a global block, locked for as long as this lives. Empty for a null or bad handle.
class LockedGlobal : NonCopyable {
public:
    explicit LockedGlobal(HGLOBAL block);
    ~LockedGlobal();

    MutableByteSpan GetBytes() const { return m_bytes; }

private:
    HGLOBAL m_block;
    MutableByteSpan m_bytes;
};

/// A copy of a global block's bytes; the block stays the caller's.
Bytes ReadGlobal(HGLOBAL block);

}  // namespace ledgrove
