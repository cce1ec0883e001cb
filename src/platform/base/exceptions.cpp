// Descriptions of failures, and their translation from and to the system's codes.
#include "platform/base/exceptions.h"

#include <cstdio>
#include <new>

#include "platform/base/flags.h"

namespace ledgrove {
namespace {

// Many codes share one cause, and the exception keeps only the cause, so the exact system code
// cannot be recovered from it later.
CFileException::Cause CauseOf(DWORD error) {
    using enum CFileException::Cause;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    // This code ends a directory search, so a search that runs out reads as a file that was not
    // found.
    case ERROR_NO_MORE_FILES:
        return FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_BAD_NETPATH:
    case ERROR_FILENAME_EXCED_RANGE:
        return BadPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // A name that is already taken is reported as denied access, since Cause has no value of its
    // own for it.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return AccessDenied;
    case ERROR_INVALID_HANDLE:
        return InvalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return RemoveCurrentDir;
    case ERROR_CANNOT_MAKE:
        return DirectoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return BadSeek;
    case ERROR_CRC:
    case ERROR_NOT_READY:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return HardIo;
    case ERROR_SHARING_VIOLATION:
        return SharingViolation;
    case ERROR_LOCK_VIOLATION:
        return LockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return DiskFull;
    case ERROR_HANDLE_EOF:
        return EndOfFile;
    default:
        return Generic;
    }
}

std::string DescribeResult(HRESULT result) {
    char text[32];
    // The longest text takes 14 characters, 8 digits and the terminator, 23 of the 32 bytes.
    // E_FAIL gives "COM failure 0x80004005".
    std::snprintf(text, sizeof text, "COM failure 0x%08lX", static_cast<unsigned long>(result));
    return text;
}

}  // namespace

CArchiveException::CArchiveException(Cause cause)
    : CException("archive failure, cause " + std::to_string(ToUnderlying(cause))), m_cause(cause) {}

// The base class is initialised before the members, so the message is built from `path` before it
// is moved into m_path.
CFileException::CFileException(Cause cause, std::string path)
    : CException("file failure, cause " + std::to_string(ToUnderlying(cause)) + " " + path),
      m_cause(cause),
      m_path(std::move(path)) {}

CFileException CFileException::FromSystemError(DWORD error, std::string path) {
    return CFileException{CauseOf(error), std::move(path)};
}

COleException::COleException(HRESULT result) : CException(DescribeResult(result)), m_result(result) {}

void ThrowArchiveException(CArchiveException::Cause cause) {
    throw CArchiveException{cause};
}

void ThrowIfFailed(HRESULT result) {
    // FAILED looks at the sign only, so S_FALSE and other success codes pass without a word.
    if (FAILED(result))
        throw COleException{result};
}

HRESULT ResultFromCaughtException() noexcept {
    try {
        // Rethrowing lets the handlers below sort the exception by type. With no exception being
        // handled, this statement ends the process.
        throw;
    } catch (const COleException& failure) {
        // COleException and CMemoryException derive from CException, so their handlers must stay
        // above its handler, or both would come out as E_FAIL.
        return failure.GetResult();
    } catch (const CMemoryException&) {
        return E_OUTOFMEMORY;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const CException&) {
        // File, archive and user exceptions end here; their cause does not reach the caller.
        return E_FAIL;
    } catch (...) {
        // What is left derives neither from CException nor from std::bad_alloc, for example a
        // std::logic_error.
        return E_UNEXPECTED;
    }
}

}  // namespace ledgrove
